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

void CTimeFields::SetActiveField(int field) {
  m_field = field == 0 ? 0 : 1;
  m_pending = -1;
}

void CTimeFields::Step(int delta) {
  const int range = Limit() + 1;
  Field() = ((Field() + delta) % range + range) % range;
  m_pending = -1;
}

void CTimeFields::TypeDigit(int digit) {
  if (digit < 0 || digit > 9) return;
  bool full = false;
  if (m_pending >= 0 && m_pending * 10 + digit <= Limit()) {
    Field() = m_pending * 10 + digit;
    full = true;
  } else {
    Field() = digit;
    // Full when no second digit could follow (a 3 in the hours).
    full = digit * 10 > Limit();
  }
  m_pending = full ? -1 : digit;
  if (full && m_field == 0) m_field = 1;
}

std::string CTimeFields::Text(bool hourLeadingZero, const std::string& separator) const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, hourLeadingZero ? "%02d" : "%d", m_hours);
  std::string text = buffer;
  std::snprintf(buffer, sizeof buffer, "%02d", m_minutes);
  return text + separator + buffer;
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

void CEGridTimeEdit::SetTime(int hours, int minutes) {
  m_fields.Set(hours, minutes);
  m_fields.SetActiveField(0);
  Refresh();
}

std::string CEGridTimeEdit::GetText() const { return m_fields.Text(m_hourLeadingZero, m_separator); }

wxSize CEGridTimeEdit::DoGetBestSize() const {
  wxClientDC dc(const_cast<CEGridTimeEdit*>(this));
  dc.SetFont(GetFont());
  const wxSize text = dc.GetTextExtent(wxString::FromUTF8("00" + m_separator + "00"));
  return wxSize(text.x + 2 * kTextInset + kArrowWidth + 2, text.y + 4);
}

int CEGridTimeEdit::MinutesLeft(wxDC& dc) const {
  const std::string text = GetText();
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
  const std::string text = GetText();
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
      m_fields.SetActiveField(0);
      break;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
      m_fields.SetActiveField(1);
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
    m_fields.SetActiveField(point.x >= MinutesLeft(dc) ? 1 : 0);
  }
  Refresh();
}

void CEGridTimeEdit::OnFocus(wxFocusEvent& event) {
  Refresh();
  event.Skip();
}
