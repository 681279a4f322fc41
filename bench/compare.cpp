// The C++ side of bench/vs_gfortran.sh: writes the rows that bench/fortran/rows.f90 writes, with
// the same layout, to a file opened as the run opens its files, and prints its lines/s and MB/s.
//
//   bench_compare rows N FILE   N result rows (2X,I4,2X,1P,E10.3,1P,7E12.3)
//   bench_compare free N FILE   N free-format records of three doubles
//
// The values are exact in binary and computed the same way in both programs: an integer that is not
// a multiple of 3, divided by 3 and scaled by a power of two.

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "common/text_out.h"
#include "report/free_format.h"
#include "report/layout_writer.h"

namespace {

// 2^e for -1022 <= e <= 1023, built from its bits: exact, as std::ldexp(1.0, e) is, without the
// library call, which cost about a tenth of the whole run (gfortran's 2d0**e is a few
// multiplications in line).
double power_of_two(int e) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

double value(long long i, long long j) {
  const long long k = (i * 7919 + j * 104729) % 333334 * 3 + 1;  // never a multiple of 3
  const int e = static_cast<int>((i * 3 + j) % 41) - 20;
  const double v = static_cast<double>(k) / 3.0 * power_of_two(e);
  return (i + j) % 3 == 0 ? -v : v;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_compare rows|free N FILE\n");
    return 64;
  }
  const std::string mode = argv[1];
  const long long n = std::atoll(argv[2]);
  constexpr std::size_t kBlock = 1 << 16;
  auto block = std::make_unique<char[]>(kBlock);
  std::ofstream file;
  file.rdbuf()->pubsetbuf(block.get(), kBlock);
  file.open(argv[3], std::ios::out | std::ios::trunc);
  const auto start = std::chrono::steady_clock::now();
  {
    torven::TextOut out(file, torven::LineFlush::InBlocks);
    if (mode == "rows") {
      static const torven::Layout kRow{"(2X,I4,2X,1P,E10.3,1P,7E12.3)"};
      for (long long i = 1; i <= n; ++i) {
        torven::write(out, kRow,
                      {static_cast<int>(i % 10000), value(i, 1), value(i, 2), value(i, 3),
                       value(i, 4), value(i, 5), value(i, 6), value(i, 7), value(i, 8)});
      }
    } else {
      for (long long i = 1; i <= n; ++i) {
        torven::write_free(out, {value(i, 1) * 1e-13, value(i, 2) * 1e-13, value(i, 3) * 1e-13});
      }
    }
  }
  file.close();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ifstream written(argv[3], std::ios::binary | std::ios::ate);
  const auto bytes = static_cast<double>(written.tellg());
  std::printf("%.6f %.0f %.2f\n", seconds, static_cast<double>(n) / seconds, bytes / seconds / 1e6);
  return 0;
}
