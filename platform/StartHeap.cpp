#include "platform/StartHeap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

// A sanitizer's allocator stands in for glibc's: there is no heap to reserve.
#if defined(__SANITIZE_ADDRESS__)
#define ZOLM_OWN_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || \
    __has_feature(thread_sanitizer)
#define ZOLM_OWN_ALLOCATOR 0
#endif
#endif
#if !defined(ZOLM_OWN_ALLOCATOR) && defined(__GLIBC__)
#define ZOLM_OWN_ALLOCATOR 1
#elif !defined(ZOLM_OWN_ALLOCATOR)
#define ZOLM_OWN_ALLOCATOR 0
#endif

namespace {

#if ZOLM_OWN_ALLOCATOR
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Above any room asked for, so that the room comes from the heap's top
// rather than a mapping of its own (at most half of glibc's 64 MiB heap).
constexpr int kRoomThreshold = 32 << 20;
// Large enough that no small free block of the early heap serves it: it is
// cut from the top, above the room.
constexpr std::size_t kKeeperSize = 64 * 1024;

std::uintptr_t AlignUp(std::uintptr_t value) { return (value + kHugePage - 1) & ~(kHugePage - 1); }
std::uintptr_t Address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

// Held for the whole run: while it is in use the room below it stays a free
// block of the heap instead of joining the top, which the allocator trims.
void* g_keeper = nullptr;
#endif

}  // namespace

SStartHeap ReserveStartHeap(std::size_t bytes) {
#if ZOLM_OWN_ALLOCATOR
  if (g_keeper != nullptr || bytes == 0 || bytes > kRoomThreshold / 2) return {};
  void* const breakBefore = sbrk(0);
  if (breakBefore == reinterpret_cast<void*>(-1)) return {};
  // Whatever the room's first address, its aligned part holds `bytes`.
  const std::size_t roomSize = AlignUp(bytes) + 2 * kHugePage;
  mallopt(M_MMAP_THRESHOLD, kRoomThreshold);
  void* room = std::malloc(roomSize);
  void* keeper = room != nullptr ? std::malloc(kKeeperSize) : nullptr;
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kStartHeapMappingThreshold));
  const std::uintptr_t breakAfter = Address(sbrk(0));
  // The room must be new heap, the keeper right above it: a room that came
  // from elsewhere (the heap could not grow in place) is given back unused.
  const bool inHeap = room != nullptr && keeper != nullptr &&
                      Address(room) + roomSize > Address(breakBefore) &&
                      Address(keeper) >= Address(room) + roomSize && Address(keeper) < breakAfter;
  if (!inHeap) {
    std::free(keeper);
    std::free(room);
    return {};
  }
  const std::uintptr_t begin = AlignUp(Address(room));
  const std::uintptr_t end = begin + AlignUp(bytes);
  // Only a hint: without huge pages (a kernel without them, or none free)
  // the room is ordinary heap.
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  g_keeper = keeper;
  std::free(room);
  return {reinterpret_cast<const char*>(begin), reinterpret_cast<const char*>(end)};
#else
  (void)bytes;
  return {};
#endif
}
