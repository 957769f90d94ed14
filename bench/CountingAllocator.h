// A counting global allocator for the benchmarks that promise no allocation: every form of
// `operator new` adds one to `g_allocations`. Include it in exactly one source of a benchmark
// program (it defines the replaced operators).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operators below pair malloc with free; GCC takes the pairing for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

inline std::atomic<long> g_allocations{0};

inline void* CountedAllocation(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
