// Every heap allocation of the process counted, for the tests that check a
// hot path allocates nothing. It replaces the global operator new and
// delete: include it in one file of an executable of its own.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace kv::test {
inline std::atomic<long> AllocationsComptees{0};
}  // namespace kv::test

void* operator new(std::size_t n) {
  ++kv::test::AllocationsComptees;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++kv::test::AllocationsComptees;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
