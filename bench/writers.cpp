// Throughput of the report writers: result-table rows through the layout writer, WRREAL numbers
// and free-format records, all written to an in-memory stream that is reused. The counter
// allocs_per_value checks that writing allocates nothing per value.

#include <benchmark/benchmark.h>

#include <array>
#include <ostream>
#include <streambuf>

#include "allocation_count.h"
#include "common/text_out.h"
#include "report/free_format.h"
#include "report/layout_writer.h"
#include "report/report_helpers.h"

namespace {

// A stream buffer over a fixed array that starts again from the front when it is full.
class RingBuf : public std::streambuf {
 public:
  RingBuf() { setp(data_.data(), data_.data() + data_.size()); }

 protected:
  int_type overflow(int_type c) override {
    setp(data_.data(), data_.data() + data_.size());
    if (!traits_type::eq_int_type(c, traits_type::eof())) sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }

 private:
  std::array<char, 1 << 16> data_{};
};

struct Sink {
  RingBuf buf;
  std::ostream os{&buf};
  torven::TextOut out{os};
};

// Writes one line per iteration with `write_line(out, x, line)`, x a value that changes from line
// to line, and reports lines and values per second and the allocations per value.
template <typename WriteLine>
void run_lines(benchmark::State& state, long long values_per_line, WriteLine write_line) {
  Sink sink;
  double x = 1.2345;
  long long lines = 0;
  const long long before = bench::g_allocations.load();
  for (auto _ : state) {
    write_line(sink.out, x, lines);
    x *= 1.0001;
    ++lines;
  }
  const long long allocations = bench::g_allocations.load() - before;
  const long long values = lines * values_per_line;
  using benchmark::Counter;
  state.counters["lines"] = Counter(static_cast<double>(lines), Counter::kIsRate);
  state.counters["values"] = Counter(static_cast<double>(values), Counter::kIsRate);
  state.counters["allocs_per_value"] =
      static_cast<double>(allocations) / static_cast<double>(values > 0 ? values : 1);
}

// One row of a result table: an integer and six reals.
void BM_LayoutRow(benchmark::State& state) {
  static const torven::Layout kRow{"(5X,I4,1X,1P,6E10.3)"};
  run_lines(state, 7, [](torven::TextOut& out, double x, long long line) {
    const int station = static_cast<int>(line % 400);
    torven::write(out, kRow, {station, x, -x, x * 1e-3, x * 1e5, x * 7.0, -x * 1e-12});
  });
}
BENCHMARK(BM_LayoutRow);

// An echo line built from helper calls: 5 blanks, an integer, two WRREAL numbers.
void BM_HelperLine(benchmark::State& state) {
  run_lines(state, 3, [](torven::TextOut& out, double x, long long line) {
    torven::WRBLNK(out, 5);
    torven::WRINT(out, 5, line % 1000);
    torven::WRBLNK(out, 1);
    torven::WRREAL(out, 14, 5, x * 1e-2);
    torven::WRREAL(out, 14, 5, x * 1e2);
    torven::WREOL(out);
  });
}
BENCHMARK(BM_HelperLine);

// A free-format record of three doubles (a plot-file row).
void BM_FreeRecord(benchmark::State& state) {
  run_lines(state, 3, [](torven::TextOut& out, double x, long long /*line*/) {
    torven::write_free(out, {x, -x * 1e3, x * 1e-20});
  });
}
BENCHMARK(BM_FreeRecord);

}  // namespace
