// Room on the main heap for what the diary's start allocates, in huge pages.
//
// The start makes tens of thousands of small blocks on the main thread (the
// toolkit's theme, its widgets, the fonts), some 6 MB of new heap. Each first
// touch of a new 4 KiB page is a page fault; in a virtual machine a fault
// costs about 10 microseconds, so the heap's faults were a tenth of the start.
// ReserveStartHeap grows the main heap once, by `bytes` and the alignment,
// asks the kernel for transparent huge pages on the 2 MiB-aligned part (one
// fault then maps 2 MiB), and hands the room back to the allocator as one free
// block, which one small block held above it keeps from being trimmed.
//
// Only with glibc's allocator: under a sanitizer's, or where the heap cannot
// grow in place, it reserves nothing and changes nothing. Once per process.
#pragma once

#include <cstddef>

struct SStartHeap {
  // The range asked for huge pages; both null when nothing was reserved.
  const char* begin = nullptr;
  const char* end = nullptr;
};

// The room is made with glibc's threshold for giving a block a mapping of its
// own raised; it is then set to kStartHeapMappingThreshold, about where its
// adapting took it in the start before, and no longer adapts (setting it
// stops that): a block the free heap cannot hold gets a mapping of its own
// from that size on.
inline constexpr std::size_t kStartHeapMappingThreshold = std::size_t{1} << 20;

SStartHeap ReserveStartHeap(std::size_t bytes);
