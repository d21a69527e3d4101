#include "platform/gui/KeyState.h"

#include <mutex>
#include <utility>

namespace {
std::mutex g_mutex;
std::function<bool(CtrlKey)> g_reader;
}  // namespace

bool IsCtrlKeyDown(CtrlKey key) {
  std::function<bool(CtrlKey)> reader;
  {
    std::lock_guard lock(g_mutex);
    reader = g_reader;
  }
  if (reader) return reader(key);
  return false;
}

void SetKeyStateForTest(std::function<bool(CtrlKey)> reader) {
  std::lock_guard lock(g_mutex);
  g_reader = std::move(reader);
}
