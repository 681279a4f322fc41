#pragma once
// Counts every allocation of the benchmark program that includes it (include it in one source of
// the program only: it replaces the global operator new and delete).

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<long long> g_allocations{0};

}  // namespace bench

// Kept out of line so that the compiler does not pair the malloc and free inside with the new and
// delete expressions of the callers.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
