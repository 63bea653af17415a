#pragma once

#include <cstddef>

namespace qv {

// The memory of JSON records. An estimate builds and drops a few thousand
// small records on every keystroke, all of a handful of sizes; keeping the
// dropped blocks on this thread's shelves and handing them out again makes
// that a pointer swap instead of a trip through the system allocator.
namespace JsonBlocks {

void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;

}  // namespace JsonBlocks

template <typename T>
struct JsonAllocator {
  using value_type = T;

  JsonAllocator() noexcept = default;
  template <typename U>
  JsonAllocator(const JsonAllocator<U>&) noexcept {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t n) { return static_cast<T*>(JsonBlocks::take(n * sizeof(T))); }
  void deallocate(T* block, std::size_t n) noexcept { JsonBlocks::give(block, n * sizeof(T)); }

  template <typename U>
  bool operator==(const JsonAllocator<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const JsonAllocator<U>&) const noexcept {
    return false;
  }
};

}  // namespace qv
