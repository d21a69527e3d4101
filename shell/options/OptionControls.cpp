#include "shell/options/OptionControls.h"

#include <algorithm>

#include "controls/NumEdit.h"

CIntSpin::CIntSpin(wxWindow* parent, wxWindowID id, CNumEdit* buddy, int lower, int upper)
    : wxSpinButton(parent, id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS),
      m_buddy(buddy) {
  SetRange(lower, upper);
  Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
    Step(1);
    event.Veto();
  });
  Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
    Step(-1);
    event.Veto();
  });
}

void CIntSpin::Step(int delta) {
  if (!m_buddy) return;
  const int lower = GetMin(), upper = GetMax();
  int value = m_buddy->GetValue().empty() ? (delta > 0 ? lower - 1 : upper + 1) : m_buddy->GetIntValue();
  value = std::clamp(value + delta, lower, upper);
  m_buddy->SetIntValue(value);
}

void SetStaticColour(wxWindow* window, COLORREF colour) {
  window->SetForegroundColour(
      wxColour(static_cast<unsigned char>(colour & 0xFF), static_cast<unsigned char>(colour >> 8 & 0xFF),
               static_cast<unsigned char>(colour >> 16 & 0xFF)));
}
