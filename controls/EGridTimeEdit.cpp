#include "controls/EGridTimeEdit.h"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <cstdio>

#include "controls/EGridSpin.h"
#include "core/LocaleFormat.h"
#include "core/gui/GdiCompat.h"

// --- CTimeFields -------------------------------------------------------------

void CTimeFields::Set(int hours, int minutes) {
  m_hours = std::clamp(hours, 0, 23);
  m_minutes = std::clamp(minutes, 0, 59);
  m_pending = -1;
}

void CTimeFields::SetTwelveHour(bool twelveHour) {
  m_twelveHour = twelveHour;
  if (!m_twelveHour && m_field == 2) m_field = 1;
  m_pending = -1;
}

void CTimeFields::SetAfternoon(bool afternoon) {
  if (afternoon != (m_hours >= 12)) m_hours = (m_hours + 12) % 24;
  m_pending = -1;
}

void CTimeFields::SetActiveField(int field) {
  m_field = field <= 0 ? 0 : (field >= 2 && m_twelveHour ? 2 : 1);
  m_pending = -1;
}

void CTimeFields::Step(int delta) {
  if (m_field == 2) {
    SetAfternoon(m_hours < 12);
    return;
  }
  // The hours step round the whole day, so 11 PM steps on to 12 AM.
  const int range = m_field == 0 ? 24 : 60;
  Field() = ((Field() + delta) % range + range) % range;
  m_pending = -1;
}

void CTimeFields::TypeDigit(int digit) {
  if (digit < 0 || digit > 9 || m_field == 2) return;
  bool full = false;
  int value = digit;
  if (m_pending >= 0 && m_pending * 10 + digit <= Limit()) {
    value = m_pending * 10 + digit;
    full = true;
  } else {
    // Full when no second digit could follow (a 3 in the hours).
    full = digit * 10 > Limit();
  }
  if (m_field == 0 && m_twelveHour) {
    // 1-12 on the dial, in the half of the day shown.
    const bool afternoon = m_hours >= 12;
    m_hours = value % 12 + (afternoon ? 12 : 0);
  } else {
    Field() = value;
  }
  m_pending = full ? -1 : digit;
  if (full && m_field == 0) m_field = 1;
}

std::string CTimeFields::Text(bool hourLeadingZero, const std::string& separator,
                              const std::string& am, const std::string& pm) const {
  char buffer[16];
  const int shown = m_twelveHour ? (m_hours % 12 == 0 ? 12 : m_hours % 12) : m_hours;
  std::snprintf(buffer, sizeof buffer, hourLeadingZero ? "%02d" : "%d", shown);
  std::string text = buffer;
  std::snprintf(buffer, sizeof buffer, "%02d", m_minutes);
  text += separator + buffer;
  if (m_twelveHour) text += " " + (m_hours >= 12 ? pm : am);
  return text;
}

// --- CEGridTimeEdit ----------------------------------------------------------

namespace {

constexpr int kTextInset = 3;

}  // namespace

CEGridTimeEdit::CEGridTimeEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, id, pos, size, style | wxWANTS_CHARS);
  // The pattern tells the leading zero and the separator: "HH:mm" or "H:mm".
  const std::string pattern = GetTimeFieldPattern(false);
  m_hourLeadingZero = pattern.rfind("HH", 0) == 0;
  const std::size_t start = pattern.find_first_not_of('H');
  const std::size_t end = pattern.rfind("mm");
  if (start != std::string::npos && end != std::string::npos && end > start)
    m_separator = pattern.substr(start, end - start);
  Bind(wxEVT_PAINT, &CEGridTimeEdit::OnPaint, this);
  Bind(wxEVT_KEY_DOWN, &CEGridTimeEdit::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CEGridTimeEdit::OnChar, this);
  Bind(wxEVT_LEFT_DOWN, &CEGridTimeEdit::OnLeftDown, this);
  Bind(wxEVT_SET_FOCUS, &CEGridTimeEdit::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CEGridTimeEdit::OnFocus, this);
}

void CEGridTimeEdit::UseTimeOfDayClock() {
  const std::string pattern = GetTimeOfDayPattern();
  const bool twelve = pattern.find('t') != std::string::npos;
  m_fields.SetTwelveHour(twelve);
  if (twelve) {
    m_hourLeadingZero = pattern.rfind("hh", 0) == 0;
    // The locale's markers, from its own times of day.
    auto marker = [](int hour, const char* fallback) {
      const std::string text = FormatTimeOfDayShort(CTime(2000, 1, 1, hour, 0, 0));
      const std::size_t last = text.find_last_of("0123456789");
      std::string tail = last == std::string::npos ? "" : text.substr(last + 1);
      const std::size_t start = tail.find_first_not_of(' ');
      tail = start == std::string::npos ? "" : tail.substr(start);
      return tail.empty() ? std::string(fallback) : tail;
    };
    m_am = marker(1, "AM");
    m_pm = marker(13, "PM");
  }
  InvalidateBestSize();
  Refresh();
}

void CEGridTimeEdit::SetTime(int hours, int minutes) {
  m_fields.Set(hours, minutes);
  m_fields.SetActiveField(0);
  Refresh();
}

std::string CEGridTimeEdit::GetText() const {
  return m_fields.Text(m_hourLeadingZero, m_separator, m_am, m_pm);
}

wxSize CEGridTimeEdit::DoGetBestSize() const {
  wxClientDC dc(const_cast<CEGridTimeEdit*>(this));
  dc.SetFont(GetFont());
  std::string widest = "00" + m_separator + "00";
  if (m_fields.IsTwelveHour()) widest += " " + (m_am.size() > m_pm.size() ? m_am : m_pm);
  const wxSize text = dc.GetTextExtent(wxString::FromUTF8(widest));
  return wxSize(text.x + 2 * kTextInset + kArrowWidth + 2, text.y + 4);
}

int CEGridTimeEdit::MinutesLeft(wxDC& dc) const {
  const std::string text = m_fields.Text(m_hourLeadingZero, m_separator);
  const std::size_t at = text.size() - 2;
  return kTextInset + dc.GetTextExtent(wxString::FromUTF8(text.substr(0, at))).x;
}

void CEGridTimeEdit::Draw(wxDC& dc) {
  const wxSize size = GetClientSize();
  const bool enabled = IsEnabled();
  {
    CAliasingOff aliasing(dc);
    FillSolidRect(dc, wxRect(size), GetSysColor(COLOR_WINDOW));
  }
  dc.SetFont(GetFont());
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The hours and minutes alone; the marker follows as its own field.
  const std::string text = m_fields.Text(m_hourLeadingZero, m_separator);
  const std::size_t sepAt = text.size() - 2 - m_separator.size();
  const wxString hours = wxString::FromUTF8(text.substr(0, sepAt));
  const wxString sep = wxString::FromUTF8(m_separator);
  const wxString minutes = wxString::FromUTF8(text.substr(text.size() - 2));
  const int textHeight = dc.GetCharHeight();
  const int y = (size.y - textHeight) / 2;
  const wxColour normal = GetSysWxColour(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);

  int x = kTextInset;
  const bool focused = FindFocus() == this;
  auto field = [&](const wxString& part, bool active) {
    const int width = dc.GetTextExtent(part).x;
    if (active && focused) {
      CAliasingOff aliasing(dc);
      FillSolidRect(dc, wxRect(x, y, width, textHeight), GetSysColor(COLOR_HIGHLIGHT));
      dc.SetTextForeground(GetSysWxColour(COLOR_HIGHLIGHTTEXT));
    } else {
      dc.SetTextForeground(normal);
    }
    dc.DrawText(part, x, y);
    x += width;
  };
  field(hours, m_fields.ActiveField() == 0);
  field(sep, false);
  field(minutes, m_fields.ActiveField() == 1);
  if (m_fields.IsTwelveHour()) {
    field(" ", false);
    field(wxString::FromUTF8(m_fields.Hours() >= 12 ? m_pm : m_am), m_fields.ActiveField() == 2);
  }

  // The arrows: an up and a down button over the right edge.
  DrawSpinArrows(this, dc, wxRect(size.x - kArrowWidth, 0, kArrowWidth, size.y), enabled);
}

void CEGridTimeEdit::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CEGridTimeEdit::OnKeyDown(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
      m_fields.Step(1);
      break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      m_fields.Step(-1);
      break;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
      m_fields.SetActiveField(m_fields.ActiveField() - 1);
      break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
      m_fields.SetActiveField(m_fields.ActiveField() + 1);
      break;
    default:
      event.Skip();
      return;
  }
  Refresh();
}

void CEGridTimeEdit::OnChar(wxKeyEvent& event) {
  const int key = event.GetUnicodeKey();
  if (key >= '0' && key <= '9') {
    m_fields.TypeDigit(key - '0');
  } else if (m_fields.IsTwelveHour() && (key == 'a' || key == 'A' || key == 'p' || key == 'P')) {
    m_fields.SetAfternoon(key == 'p' || key == 'P');
  } else if (key != WXK_NONE && !m_separator.empty() &&
             wxString(static_cast<wchar_t>(key)) == wxString::FromUTF8(m_separator).Left(1)) {
    m_fields.SetActiveField(1);
  } else if (key == ':') {
    m_fields.SetActiveField(1);
  } else {
    event.Skip();
    return;
  }
  Refresh();
}

void CEGridTimeEdit::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  const wxPoint point = event.GetPosition();
  const wxSize size = GetClientSize();
  if (point.x >= size.x - kArrowWidth) {
    m_fields.Step(point.y < size.y / 2 ? 1 : -1);
  } else {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int minutesLeft = MinutesLeft(dc);
    const std::string plain = m_fields.Text(m_hourLeadingZero, m_separator);
    const int markerLeft = kTextInset + dc.GetTextExtent(wxString::FromUTF8(plain + " ")).x;
    m_fields.SetActiveField(m_fields.IsTwelveHour() && point.x >= markerLeft ? 2
                            : point.x >= minutesLeft                       ? 1
                                                                           : 0);
  }
  Refresh();
}

void CEGridTimeEdit::OnFocus(wxFocusEvent& event) {
  Refresh();
  event.Skip();
}
