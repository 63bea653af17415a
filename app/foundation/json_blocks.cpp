#include "foundation/json_blocks.h"

#include <cstdlib>
#include <new>

namespace qv::JsonBlocks {
namespace {

// Shelves of 16-byte steps up to 512 bytes (single values, short lists and
// records), then of powers of two up to 8 KiB (the field lists of rooms and
// lines, the lists of a whole job).
constexpr std::size_t kGrain = 16;
constexpr std::size_t kSmall = 512;
constexpr std::size_t kSmallShelves = kSmall / kGrain;
constexpr std::size_t kLargest = 8192;
constexpr std::size_t kShelves = kSmallShelves + 4;
// What one shelf may hold; past it blocks go back to the system, so a
// thread that once built a huge record does not keep its memory for good.
constexpr std::size_t kShelfBytes = 128 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Shelf {
  FreeBlock* top;
  std::size_t count;
};

// Plain data, so it stays usable while the thread's other objects are torn
// down; `closed` then sends every block straight back to the system.
struct Shelves {
  Shelf shelf[kShelves];
  bool armed;
  bool closed;
};

// The WebAssembly core runs on one thread, and its linker allows thread-local
// storage only with the threads feature on.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define QV_PER_THREAD static
#else
#define QV_PER_THREAD thread_local
#endif

QV_PER_THREAD Shelves shelves;

void drain() noexcept {
  for (Shelf& s : shelves.shelf) {
    while (s.top) {
      FreeBlock* next = s.top->next;
      std::free(s.top);
      s.top = next;
    }
    s.count = 0;
  }
}

struct Closer {
  Closer() = default;
  Closer(const Closer&) = delete;
  Closer& operator=(const Closer&) = delete;
  ~Closer() {
    shelves.closed = true;
    drain();
  }
};

void arm() {
  QV_PER_THREAD Closer closer;
  shelves.armed = true;
}

std::size_t shelfOf(std::size_t bytes) {
  if (bytes <= kSmall) return bytes <= kGrain ? 0 : (bytes - 1) / kGrain;
  std::size_t shelf = kSmallShelves;
  for (std::size_t size = 2 * kSmall; size < bytes; size *= 2) ++shelf;
  return shelf;
}

std::size_t blockSize(std::size_t shelf) {
  return shelf < kSmallShelves ? (shelf + 1) * kGrain : (2 * kSmall) << (shelf - kSmallShelves);
}

#if defined(__SANITIZE_ADDRESS__)
// Under the address checker every block goes back at once, so a record used
// after it was dropped is still caught.
constexpr bool kKeepBlocks = false;
#else
constexpr bool kKeepBlocks = true;
#endif

}  // namespace

void* take(std::size_t bytes) {
  if (kKeepBlocks && bytes <= kLargest) {
    Shelf& s = shelves.shelf[shelfOf(bytes)];
    if (s.top) {
      FreeBlock* block = s.top;
      s.top = block->next;
      --s.count;
      return block;
    }
    bytes = blockSize(shelfOf(bytes));
  }
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (!block) throw std::bad_alloc();
  return block;
}

void give(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (kKeepBlocks && bytes <= kLargest && !shelves.closed) {
    const std::size_t shelf = shelfOf(bytes);
    Shelf& s = shelves.shelf[shelf];
    if ((s.count + 1) * blockSize(shelf) <= kShelfBytes) {
      if (!shelves.armed) arm();
      auto* free = static_cast<FreeBlock*>(block);
      free->next = s.top;
      s.top = free;
      ++s.count;
      return;
    }
  }
  std::free(block);
}

}  // namespace qv::JsonBlocks
