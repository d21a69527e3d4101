/*
 * Decides which window values to keep, writes them to the registry and reads them back for the
 * next start. The hasRect flag set by ComputePlacementToSave tells SavePlacement whether to touch
 * the stored rectangle. LoadPlacement reads the rectangle and the maximised state independently.
 */
#include "viewer/Placement.h"

#include <cstdint>
#include <string>

#include "platform/Registry.h"

namespace {
const std::string kPositionKey = std::string(kViewerKey) + "\\Position";
}

SPlacementValues ComputePlacementToSave(const SWindowPlacement& window) {
  SPlacementValues values;
  if (window.maximized) {
    values.show = kShowMaximized;
  } else if (!window.minimized) {
    values.hasRect = true;
    values.x = window.x;
    values.y = window.y;
    values.cx = window.cx;
    values.cy = window.cy;
  }
  return values;
}

int SavePlacement(const SPlacementValues& values) {
  // Begun before the key is created so that every write belongs to the batch; the result of End is
  // what the caller gets.
  CRegWriteBatch batch;
  HKEY key;
  if (int error = RegCreateKey(HKEY_CURRENT_USER, kPositionKey, key); error != 0) return error;
  if (values.hasRect) {
    // A negative position survives the unsigned store: -8 is written as 0xFFFFFFF8, and the cast
    // in LoadPlacement makes it -8 again.
    RegSetDword(key, "x", static_cast<DWORD>(values.x));
    RegSetDword(key, "y", static_cast<DWORD>(values.y));
    RegSetDword(key, "cx", static_cast<DWORD>(values.cx));
    RegSetDword(key, "cy", static_cast<DWORD>(values.cy));
  }
  RegSetDword(key, "Show", static_cast<DWORD>(values.show));
  return batch.End();
}

SStoredPlacement LoadPlacement() {
  SStoredPlacement stored;
  HKEY key;
  if (RegOpenKey(HKEY_CURRENT_USER, kPositionKey, key) != 0) return stored;
  DWORD show = 0;
  if (RegGetDword(key, "Show", show) == RegRead::Ok) stored.maximize = show == kShowMaximized;
  DWORD v[4] = {};
  const char* names[4] = {"x", "y", "cx", "cy"};
  // One unreadable value drops the whole rectangle, but the maximise flag read above is still
  // returned.
  for (int i = 0; i < 4; ++i)
    if (RegGetDword(key, names[i], v[i]) != RegRead::Ok) return stored;
  SPlacementValues rect;
  rect.hasRect = true;
  rect.x = static_cast<std::int32_t>(v[0]);
  rect.y = static_cast<std::int32_t>(v[1]);
  rect.cx = static_cast<std::int32_t>(v[2]);
  rect.cy = static_cast<std::int32_t>(v[3]);
  stored.rect = rect;
  return stored;
}
