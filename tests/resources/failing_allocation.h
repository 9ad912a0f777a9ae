// Makes allocations of one exact size fail, on the calling thread only, for
// tests of what a loader does when the memory for an entry cannot be had.
// The size picks out the one buffer the test means (a picture's pixels, a
// mesh's positions), whatever else the archive reader allocates meanwhile.
//
// Include it in exactly one source file of a test program: it replaces the
// global operator new and delete of the whole program. Keep such programs
// away from OpenGL: the driver loads code of its own that must not mix the
// two allocators.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocation_test {

inline std::size_t& failingSize() {
  thread_local std::size_t bytes = 0;
  return bytes;
}

// While it lives, every allocation of exactly `bytes` on this thread throws
// std::bad_alloc.
class ScopedFailingAllocation {
 public:
  explicit ScopedFailingAllocation(std::size_t bytes) : previous_(failingSize()) { failingSize() = bytes; }
  ~ScopedFailingAllocation() { failingSize() = previous_; }
  ScopedFailingAllocation(const ScopedFailingAllocation&) = delete;
  ScopedFailingAllocation& operator=(const ScopedFailingAllocation&) = delete;

 private:
  std::size_t previous_;
};

}  // namespace allocation_test

// Out of line, so that the compiler does not pair the new and delete
// expressions it sees with malloc and free.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (size != 0 && size == allocation_test::failingSize()) throw std::bad_alloc();
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
