// Where the viewer's main window was, kept under the viewer's key
// "Software\Quorvel\Quorvel Viewer"\"Position": "x", "y", "cx", "cy" and
// "Show" (3 maximised, 5 shown).
#pragma once

#include <optional>

inline constexpr const char* kViewerKey = "Software\\Quorvel\\Quorvel Viewer";
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowNormal = 5;

struct SWindowPlacement {
  bool maximized = false;
  bool minimized = false;
  int x = 0, y = 0, cx = 0, cy = 0;  // the window's rectangle
};

// What leaving the window stores: maximised "Show" 3 only; minimised "Show"
// 5 only (the stored rectangle stays); otherwise the rectangle and "Show" 5.
struct SPlacementValues {
  int show = kShowNormal;
  bool hasRect = false;
  int x = 0, y = 0, cx = 0, cy = 0;
};
SPlacementValues ComputePlacementToSave(const SWindowPlacement& window);

// Writes them in one write of the store; the errno.
int SavePlacement(const SPlacementValues& values);

// What the start uses: the stored rectangle when all four values exist, and
// whether to maximise (a stored 3; 0, 5, 6 or nothing shows normally).
struct SStoredPlacement {
  std::optional<SPlacementValues> rect;
  bool maximize = false;
};
SStoredPlacement LoadPlacement();
