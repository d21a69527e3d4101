#include "controls/DecSpinButtonCtrl.h"

#include <wx/textctrl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "controls/NumEdit.h"
#include "core/text/NumberHelpers.h"
#include "platform/gui/WxText.h"

namespace {

constexpr size_t kMaxNumberText = 31;
// Spins closer together than this belong to one hold (the toolkit's repeat,
// or a held arrow key).
constexpr std::int64_t kRepeatGapMs = 600;

std::function<std::int64_t()>& TestClock() {
  static std::function<std::int64_t()> clock;
  return clock;
}

std::int64_t NowMs() {
  if (TestClock()) return TestClock()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::vector<SpinAccel> TableFor(int decimals) {
  if (decimals == 0) return {{0, 10}, {2, 100}};
  return {{0, 1}, {2, 10}, {5, 100}};
}

}  // namespace

bool StepSpinText(std::string_view text, int delta, int decimals, char32_t decimal, int lower,
                  int upper, std::string& result) {
  const std::string number = DecimalToPoint(text.substr(0, kMaxNumberText), decimal);
  float value = ParseNumberAsFloat(number);
  const float read = value;
  // Without decimals a step of tenths would not show (135 stepped by 0.1
  // still reads 135): it steps one whole.
  if (decimals <= 0 && delta != 0 && std::abs(delta) < 10) delta = delta > 0 ? 10 : -10;
  float step;
  if (std::abs(delta) >= 10) {
    value = delta > 0 ? std::ceil(value) : std::floor(value);
    step = static_cast<float>(delta / 10);
  } else {
    step = static_cast<float>(delta) / 10.0f;
  }
  float next = value + step;
  // The new value itself is held in the range, so that no step can show a
  // number outside it.
  if (next < static_cast<float>(lower)) next = static_cast<float>(lower);
  else if (next > static_cast<float>(upper)) next = static_cast<float>(upper);
  // Compared with the value read: a step that only reaches the limit from
  // a fraction (99.5 up by ones to 100) still changes the text.
  if (next == read) return false;
  result = PointToDecimal(FormatFixedDecimals(static_cast<double>(next), decimals), decimal);
  return true;
}

int SpinIncrement(const std::vector<SpinAccel>& accel, std::int64_t heldMs) {
  int increment = accel.empty() ? 1 : static_cast<int>(accel.front().increment);
  for (const SpinAccel& entry : accel)
    if (heldMs >= static_cast<std::int64_t>(entry.seconds) * 1000) increment = static_cast<int>(entry.increment);
  return increment;
}

CDecSpinButtonCtrl::CDecSpinButtonCtrl() : m_chDecimal(GetUserDecimalChar()) {}

CDecSpinButtonCtrl::CDecSpinButtonCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : CDecSpinButtonCtrl() {
  Create(parent, id, pos, size, style);
}

bool CDecSpinButtonCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                const wxSize& size, long style) {
  if (!wxSpinButton::Create(parent, id, pos, size, style)) return false;
  // The native position sits mid-range so that both arrows always work;
  // every spin is vetoed, so it never moves.
  wxSpinButton::SetRange(-1000, 1000);
  wxSpinButton::SetValue(0);
  m_nDecimals = 1;
  m_accel = TableFor(1);
  Bind(wxEVT_SPIN_UP, &CDecSpinButtonCtrl::OnSpin, this);
  Bind(wxEVT_SPIN_DOWN, &CDecSpinButtonCtrl::OnSpin, this);
  Bind(wxEVT_LEFT_DOWN, &CDecSpinButtonCtrl::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CDecSpinButtonCtrl::OnLeftUp, this);
  return true;
}

void CDecSpinButtonCtrl::SetRange32(int lower, int upper) {
  m_lower = lower;
  m_upper = upper;
}

void CDecSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  lower = m_lower;
  upper = m_upper;
}

void CDecSpinButtonCtrl::SetDecimalPlaces(int decimals) {
  m_nDecimals = decimals;
  m_accel = TableFor(decimals);
}

void CSpinHold::SetClockForTest(std::function<std::int64_t()> clock) { TestClock() = std::move(clock); }

std::int64_t CSpinHold::Spin() {
  const std::int64_t now = NowMs();
  if (m_holdStart < 0 || (!m_mouseDown && now - m_lastSpin > kRepeatGapMs)) m_holdStart = now;
  m_lastSpin = now;
  return now - m_holdStart;
}

void CSpinHold::Press() {
  m_mouseDown = true;
  m_holdStart = NowMs();
}

void CSpinHold::Release() {
  m_mouseDown = false;
  m_holdStart = -1;
}

void CDecSpinButtonCtrl::Step(int delta) {
  wxTextCtrl* buddy = m_buddy.get();
  if (buddy == nullptr) return;
  std::string text;
  if (StepSpinText(FromWx(buddy->GetValue()), delta, m_nDecimals, m_chDecimal, m_lower, m_upper, text))
    buddy->SetValue(ToWx(text));  // the buddy's change notification follows
}

void CDecSpinButtonCtrl::OnSpin(wxSpinEvent& event) {
  event.Veto();
  const int increment = SpinIncrement(m_accel, m_hold.Spin());
  Step(event.GetEventType() == wxEVT_SPIN_UP ? increment : -increment);
}

void CDecSpinButtonCtrl::OnLeftDown(wxMouseEvent& event) {
  m_hold.Press();
  event.Skip();
}

void CDecSpinButtonCtrl::OnLeftUp(wxMouseEvent& event) {
  m_hold.Release();
  event.Skip();
}
