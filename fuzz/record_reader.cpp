// Feeds arbitrary bytes to the record reader as an input file. The first bytes choose the
// variables of the records (integers, reals, texts, fixed-length texts, titles); the rest is the
// file, read record after record until the reader reports its end or a bad value.

#include "input/record_reader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "common/failures.h"

namespace {

struct Slot {
  int integer = 0;
  double real = 0.0;
  std::string text;
};

std::string to_text(long long v) {
  std::array<char, 24> buf{};
  return std::string(buf.data(), std::to_chars(buf.data(), buf.data() + buf.size(), v).ptr);
}

// The double in the first eight bytes, written in several Fortran forms of the same value
// (exponent letters E, D and none, the point moved, leading and trailing zeros), must read back
// as exactly that double; the int in the next four bytes likewise with signs and leading zeros.
void check_round_trip(const std::uint8_t* data, std::size_t size) {
  if (size < 12) return;
  double value = 0.0;
  std::memcpy(&value, data, sizeof value);
  std::int32_t integer = 0;
  std::memcpy(&integer, data + 8, sizeof integer);
  if (!std::isfinite(value)) value = 0.0;
  if (integer == INT32_MIN) integer = 0;  // its magnitude is no int

  // d.DDDe+X as to_chars writes it, taken apart into sign, digits and exponent.
  std::array<char, 64> buf{};
  const auto end =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::scientific).ptr;
  std::string sci(buf.data(), end);
  const std::string sign = sci[0] == '-' ? "-" : "";
  if (!sign.empty()) sci.erase(0, 1);
  const std::size_t e = sci.find('e');
  std::string digits = sci.substr(0, 1) + (e > 2 ? sci.substr(2, e - 2) : "");
  const long long exponent = std::stoll(sci.substr(e + 1));
  const auto frac = static_cast<long long>(digits.size()) - 1;
  const std::string signed_exp = (exponent < 0 ? "" : "+") + to_text(exponent);

  const std::string forms[] = {
      sign + sci,
      sign + sci.substr(0, e) + "D" + sci.substr(e + 1),
      sign + sci.substr(0, e) + signed_exp,
      sign + "000" + digits + ".E" + to_text(exponent - frac),
      "+" + sign + ".000" + digits + "d" + to_text(exponent + 4),
      sign + digits + "00000" + "e" + to_text(exponent - frac - 5),
      sign + "0" + digits.substr(0, 1) + "." + digits.substr(1) + "000" + signed_exp,
  };
  // A plus sign before a minus sign is no number: that form goes without the plus.
  std::string line;
  for (const std::string& f : forms) {
    line += (f.rfind("+-", 0) == 0) ? f.substr(1) : f;
    line += line.size() % 3 == 0 ? " , " : "\t";
  }
  const std::string int_text = to_text(integer);
  const std::string int_digits = integer < 0 ? int_text.substr(1) : int_text;
  line += "\n" + int_text + " +" + int_digits + ",00" + int_digits + " -0" + int_digits + "\n";

  std::istringstream in(line);
  torven::RecordReader reader(in, "round_trip.dat");
  std::array<double, std::size(forms)> reals{};
  std::array<int, 4> ints{};
  reader.read_all(reals);
  reader.read_all(ints);
  for (const double r : reals) {
    if (r != value || std::signbit(r) != std::signbit(value)) std::abort();
  }
  const long long magnitude = integer < 0 ? -static_cast<long long>(integer) : integer;
  if (ints[0] != integer || ints[1] != magnitude || ints[2] != magnitude || ints[3] != -magnitude) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check_round_trip(data, size);
  if (size < 2) return 0;
  // Byte 0: how many variables a record has (1 to 16), and in its high half n: a title line
  // comes first and after every n records (n = 0: no title lines). Then one byte per variable:
  // its kind in the low two bits, the length of a fixed-length text in the others.
  const std::size_t count = 1 + (data[0] & 0x0f);
  const unsigned title_every = data[0] >> 4;
  if (size < 1 + count) return 0;
  const std::uint8_t* kinds = data + 1;
  const std::string text(reinterpret_cast<const char*>(data + 1 + count), size - 1 - count);

  std::istringstream in(text);
  torven::RecordReader reader(in, "fuzz.dat");
  std::vector<Slot> slots(count);
  std::vector<torven::Target> targets;
  std::vector<std::size_t> widths;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t k = kinds[i];
    const std::size_t width = k >> 2;
    widths.push_back(0);
    switch (k & 3) {
      case 0:
        targets.emplace_back(slots[i].integer);
        break;
      case 1:
        targets.emplace_back(slots[i].real);
        break;
      case 2:
        targets.emplace_back(slots[i].text);
        break;
      default:
        targets.emplace_back(slots[i].text, width);
        widths.back() = width;
        break;
    }
  }
  try {
    for (unsigned record = 1;; ++record) {
      if (title_every != 0 && record % (title_every + 1) == 1) {
        if (reader.read_title().size() != 80) std::abort();
        continue;
      }
      reader.read(targets);
      for (std::size_t i = 0; i < count; ++i) {
        // A fixed-length text always has its length, once an item has been stored in it.
        if (widths[i] != 0 && !slots[i].text.empty() && slots[i].text.size() != widths[i]) {
          std::abort();
        }
      }
    }
  } catch (const torven::FatalReadError& e) {
    if (e.file != "fuzz.dat" || e.message().empty()) std::abort();
  }
  return 0;
}
