#include "controls/DrawnTexts.h"

#include "controls/WindowHooks.h"

namespace {

CWindowHooks<wxWindow, DrawnTextHook>& DrawnTextHooks() {
  static CWindowHooks<wxWindow, DrawnTextHook> hooks;
  return hooks;
}

}  // namespace

void SetDrawnTextHook(wxWindow* window, DrawnTextHook hook) {
  const bool empty = !hook;
  DrawnTextHooks().Set(window, std::move(hook), empty);
}

std::vector<SDrawnText> GetDrawnTexts(const wxWindow* window) {
  const DrawnTextHook* hook = DrawnTextHooks().Find(window);
  return hook == nullptr ? std::vector<SDrawnText>() : (*hook)();
}
