// The start's heap room against glibc's own allocator, which the tests' build
// replaces with the sanitizers' (support/OptimisedCodegen.cmake builds this
// without them and runs it): the room is new heap marked for huge pages, the
// blocks made afterwards fill it before the heap grows, and freeing them
// gives it back to the allocator, not to the system.
#include "platform/StartHeap.cpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

int g_failures = 0;

void Expect(bool condition, const char* what) {
  if (condition) return;
  std::printf("FAILED: %s\n", what);
  ++g_failures;
}

// The flags of the mapping that holds `address`, from /proc/self/smaps, and
// whether it is the heap; empty flags when no mapping holds it.
struct SMapping {
  std::string flags;
  bool heap = false;
};

SMapping MappingOf(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  SMapping found;
  while (std::getline(smaps, line)) {
    unsigned long low = 0, high = 0;
    // A mapping's first line starts "low-high "; the lines of its figures
    // start with a word and a colon.
    if (std::sscanf(line.c_str(), "%lx-%lx ", &low, &high) == 2) {
      inside = at >= low && at < high;
      if (inside) found.heap = line.find("[heap]") != std::string::npos;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) {
      found.flags = line.substr(8);
      return found;
    }
  }
  return found;
}

bool Within(const void* pointer, const SStartHeap& room) {
  const auto* at = static_cast<const char*>(pointer);
  return at >= room.begin && at < room.end;
}

}  // namespace

int main() {
  const std::size_t bytes = std::size_t{4} << 20;
  const SStartHeap room = ReserveStartHeap(bytes);
  Expect(room.begin != nullptr && room.end - room.begin == static_cast<std::ptrdiff_t>(bytes),
         "the room has the size asked for");
  Expect(reinterpret_cast<std::uintptr_t>(room.begin) % (std::uintptr_t{2} << 20) == 0,
         "the room starts at a huge page's boundary");
  const SMapping mapping = MappingOf(room.begin);
  Expect(mapping.heap, "the room is on the heap");
  // A kernel built without transparent huge pages refuses the hint; the room
  // is ordinary heap there.
  if (std::ifstream("/sys/kernel/mm/transparent_hugepage/enabled").good())
    Expect(mapping.flags.find(" hg") != std::string::npos, "the room is marked for huge pages");
  Expect(MappingOf(room.end - 1).flags == mapping.flags, "the whole room is one mapping");

  // Blocks of the size the start makes, 3 MB of them: they come from the room
  // (and the ordinary heap below it), and the heap does not grow for them.
  void* const breakBefore = sbrk(0);
  std::vector<void*> blocks;
  for (int i = 0; i < 3 * 16; ++i) blocks.push_back(std::malloc(64 * 1024));
  int inRoom = 0;
  for (void* block : blocks) inRoom += Within(block, room) ? 1 : 0;
  Expect(inRoom >= 16, "the blocks fill the room");
  Expect(sbrk(0) == breakBefore, "the heap did not grow while the room had space");
  std::memset(blocks.back(), 1, 64 * 1024);
  for (void* block : blocks) std::free(block);
  Expect(MappingOf(room.begin).flags == mapping.flags && sbrk(0) == breakBefore,
         "freed blocks stay in the room, which is not trimmed");

  const SStartHeap again = ReserveStartHeap(bytes);
  Expect(again.begin == nullptr && again.end == nullptr, "a second reservation does nothing");

  if (g_failures == 0) std::puts("the start's heap room behaves");
  return g_failures == 0 ? 0 : 1;
}
