#include "run/names_file.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "common/failures.h"
#include "common/text_out.h"
#include "report/layout_writer.h"

namespace torven {
namespace {

enum class Line { Read, End, Unreadable };

// One text record without its line end (a Windows line end included). A record that the file ends
// without a line end is still a record.
Line next_record(std::istream& in, std::string& record) {
  record.clear();
  if (!std::getline(in, record)) {
    return in.bad() ? Line::Unreadable : Line::End;
  }
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return Line::Read;
}

// A path record holds no control character (a NUL from a damaged file, for example).
bool readable_path(std::string_view record) {
  for (const char c : record) {
    if (static_cast<unsigned char>(c) < 32 && c != '\t') return false;
  }
  return true;
}

// A text field of a record: cut to its width; paths also lose their trailing blanks, which the
// opening of a file ignores.
std::string path_field(const std::string& record) {
  std::string path = record.substr(0, kPathWidth);
  const auto last = path.find_last_not_of(' ');
  path.erase(last == std::string::npos ? 0 : last + 1);
  return path;
}

[[noreturn]] void names_file_ended(int record) {
  throw FatalReadError{kNamesFile, ReadErrorKind::EndOfFile,
                       "the file ends before record " + std::to_string(record) + " of 10"};
}

}  // namespace

void open_names_file(std::ifstream& names) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::exists(kNamesFile, ec)) std::ofstream{kNamesFile};
  if (!fs::is_directory(kNamesFile, ec)) names.open(kNamesFile);
  if (!names.is_open()) throw FatalReadError{kNamesFile, ReadErrorKind::CannotOpen, {}};
}

bool read_names_file(std::istream& names, NamesRecords& records, std::ostream& console) {
  std::string record;
  if (next_record(names, record) != Line::Read) names_file_ended(1);
  record.resize(kVersionWidth, ' ');
  records.VERSN = record;
  for (int skipped = 2; skipped <= 4; ++skipped) {
    if (next_record(names, record) != Line::Read) names_file_ended(skipped);
  }

  std::string* const paths[] = {&records.FINP, &records.FOUT,   &records.FPLT,
                                &records.FLOG, &records.PYFILE, &records.EPFILE};
  int number = 5;
  for (std::string* path : paths) {
    const Line line = next_record(names, record);
    if (line == Line::End) names_file_ended(number);
    if (line == Line::Unreadable || !readable_path(record)) {
      static const Layout kCreateInput{
          "(' PLEASE CREATE AN INPUT DATA FILE AND SAVE IT',/,"
          "' BEFORE COMPUTATION.  TRY IT AGAIN!')"};
      TextOut out(console);
      write(out, kCreateInput);
      out.flush();
      return false;
    }
    *path = path_field(record);
    ++number;
  }
  return true;
}

}  // namespace torven
