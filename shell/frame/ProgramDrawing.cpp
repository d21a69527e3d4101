/*
 * Plugs the program's icon loader and wait windows into the chart and UI layers, and unplugs them
 * by passing empty values.
 */
#include "shell/frame/ProgramDrawing.h"

#include <limits>

#include "charts/gui/WxChartCanvas.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxUiService.h"
#include "shell/frame/WaitWindows.h"

wxBitmap ResolveProgramChartIcon(std::intptr_t handle) {
  // The upper bound keeps the cast to int from changing the handle.
  if (handle <= 0 || handle > std::numeric_limits<int>::max()) return wxNullBitmap;
  return LoadIconResource(static_cast<int>(handle));
}

void InstallProgramDrawing() {
  SetChartIconResolver(ResolveProgramChartIcon);
  SetUiWaitWindowMaker(ProgramWaitWindowMaker());
}

void UninstallProgramDrawing() {
  SetChartIconResolver({});
  SetUiWaitWindowMaker({});
}
