#include "shell/options/OptionControls.h"

#include <algorithm>

#include "controls/NumEdit.h"

CIntSpin::CIntSpin(wxWindow* parent, wxWindowID id, CNumEdit* buddy, int lower, int upper)
    : wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS),
      m_buddy(buddy) {
  SetRange(lower, upper);
  // The toolkit puts its own position back after the veto. The position
  // then follows the buddy when idle: moved here, the put-back would be a
  // spin of its own the other way, and the two would answer each other for
  // ever (the dialog hung at the first click).
  Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
    event.Veto();
    StepBuddy(1);
  });
  Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
    event.Veto();
    StepBuddy(-1);
  });
  // The buddy's text changes without telling the spin (its dialog loads it
  // with ChangeValue): the spin looks at it whenever the window is idle.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent&) { FollowBuddy(); });
}

void CIntSpin::FollowBuddy() {
  if (!m_buddy) return;
  const int lower = GetMin(), upper = GetMax();
  const int value = m_buddy->GetValue().empty() ? lower : std::clamp(m_buddy->GetIntValue(), lower, upper);
  if (value != GetValue()) SetValue(value);
}

void CIntSpin::StepBuddy(int delta) {
  if (!m_buddy) return;
  const int lower = GetMin(), upper = GetMax();
  int value = m_buddy->GetValue().empty() ? (delta > 0 ? lower - 1 : upper + 1) : m_buddy->GetIntValue();
  value = std::clamp(value + delta, lower, upper);
  m_buddy->SetIntValue(value);
}

void CIntSpin::Step(int delta) {
  StepBuddy(delta);
  FollowBuddy();
}

void SetStaticColour(wxWindow* window, COLORREF colour) {
  window->SetForegroundColour(
      wxColour(static_cast<unsigned char>(colour & 0xFF), static_cast<unsigned char>(colour >> 8 & 0xFF),
               static_cast<unsigned char>(colour >> 16 & 0xFF)));
}
