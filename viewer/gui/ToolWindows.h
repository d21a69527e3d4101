// The small windows a workout view opens beside its chart: the laps table,
// the figures of a range selected on the chart, and the time in each
// training zone. The view reaches them only through this interface; the
// windows themselves register a factory.
#pragma once

#include <functional>
#include <string>

class wxWindow;

namespace viewer {

class CFileView;
struct SSnapshotTexts;

enum class EToolWindow { Laps = 0, Snapshot = 1, TimeInZones = 2 };

class IViewerToolWindow {
 public:
  virtual ~IViewerToolWindow() = default;
  virtual void Show() = 0;
  // Takes the window off the screen while its view is not the active one;
  // Show brings it back as it was.
  virtual void Hide() {}
  virtual void BringForward() = 0;
  // Writes the window's screen position to the viewer's settings.
  virtual void StorePosition() = 0;
  // Destroys the window (deferred, so it may come from its own handler);
  // the view forgets the pointer at once.
  virtual void Destroy() = 0;
  // The window itself (null for one without a window).
  virtual wxWindow* GetWindow() { return nullptr; }
  // The snapshot window shows the figures of a range; others ignore them.
  virtual void SetSnapshot(const SSnapshotTexts&) {}
};

// The real laps, snapshot and time-in-zones windows as the factory, and the
// snapshot hook filling the snapshot window (the program's start-up).
void RegisterViewerToolWindows();

// Makes a window of the kind for the view, captioned, not yet shown. The
// window calls closedByUser when the user closes it with its own OK,
// Escape or close box; the view then stores its position and destroys it.
// Null when the kind cannot be made.
using ToolWindowFactory = std::function<IViewerToolWindow*(
    EToolWindow kind, CFileView& view, const std::string& caption,
    std::function<void()> closedByUser)>;

// The factory every view uses (none: the commands toggle without a window).
void SetToolWindowFactory(ToolWindowFactory factory);
const ToolWindowFactory& GetToolWindowFactory();

// What a selected range is handed to (first and last sample index as
// selected, in either order); the snapshot window fills it.
using SnapshotHook = std::function<void(CFileView& view, int start, int end)>;
void SetSnapshotHook(SnapshotHook hook);
const SnapshotHook& GetSnapshotHook();

}  // namespace viewer
