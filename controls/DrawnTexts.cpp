#include "controls/DrawnTexts.h"

#include <wx/window.h>

#include <map>

namespace {

std::map<const wxWindow*, DrawnTextHook>& DrawnTextHooks() {
  static std::map<const wxWindow*, DrawnTextHook> hooks;
  return hooks;
}

}  // namespace

void SetDrawnTextHook(wxWindow* window, DrawnTextHook hook) {
  if (window == nullptr) return;
  const bool known = DrawnTextHooks().count(window) != 0;
  if (!hook) {
    DrawnTextHooks().erase(window);
    return;
  }
  DrawnTextHooks()[window] = std::move(hook);
  if (!known)
    window->Bind(wxEVT_DESTROY, [window](wxWindowDestroyEvent& event) {
      event.Skip();
      if (event.GetEventObject() == window) DrawnTextHooks().erase(window);
    });
}

std::vector<SDrawnText> GetDrawnTexts(const wxWindow* window) {
  const auto found = DrawnTextHooks().find(window);
  return found == DrawnTextHooks().end() ? std::vector<SDrawnText>() : found->second();
}
