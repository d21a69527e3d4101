#include "controls/Beep.h"

#include <wx/utils.h>

#include <utility>

namespace {

BeepHook& Hook() {
  static BeepHook hook;
  return hook;
}

}  // namespace

void MessageBeep(UINT type) {
  if (Hook()) {
    Hook()(type);
    return;
  }
  wxBell();
}

void SetBeepHookForTest(BeepHook hook) { Hook() = std::move(hook); }
