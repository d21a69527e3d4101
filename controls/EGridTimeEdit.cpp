#include "controls/EGridTimeEdit.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcbuffer.h>

#include <algorithm>
#include <cstdio>

#include "controls/DrawnTexts.h"
#include "controls/EGridSpin.h"
#include "core/text/LocaleFormat.h"
#include "core/gui/DrawnTextRecording.h"
#include "core/gui/GdiCompat.h"

// --- CTimeFields -------------------------------------------------------------

EFieldKey FieldKeyOf(int keyCode) {
  switch (keyCode) {
    case WXK_UP:
    case WXK_NUMPAD_UP: return EFieldKey::kUp;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: return EFieldKey::kDown;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT: return EFieldKey::kLeft;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT: return EFieldKey::kRight;
    case WXK_BACK:
    case WXK_DELETE: return EFieldKey::kBackspace;
    default: return EFieldKey::kNone;
  }
}

void CTimeFields::SetMaxHours(int maxHours) {
  m_maxHours = std::max(23, maxHours);
  Set(m_hours, m_minutes, m_seconds);
}

void CTimeFields::Set(int hours, int minutes, int seconds) {
  m_hours = std::clamp(hours, 0, m_twelveHour ? 23 : m_maxHours);
  m_minutes = std::clamp(minutes, 0, 59);
  // Seconds not shown are kept all the same: the value stays what it was
  // given until the user changes it.
  m_seconds = std::clamp(seconds, 0, 59);
  m_pending = -1;
  m_handedOn = false;
  m_long = SLongHours();
  EndHhmmTyping();
}

void CTimeFields::SetTotalSeconds(long long seconds) {
  const long long most = m_twelveHour ? 23 : m_maxHours;
  seconds = std::clamp<long long>(seconds, 0, (most + 1) * 3600 - 1);
  Set(static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

void CTimeFields::SetTwelveHour(bool twelveHour) {
  const bool onMarker = IsMarkerField(m_field);
  m_twelveHour = twelveHour;
  if (onMarker) m_field = FieldCount() - 1;
  SetActiveField(m_field);
}

void CTimeFields::SetShowSeconds(bool show) {
  const bool onMarker = IsMarkerField(m_field);
  m_showSeconds = show;
  if (onMarker) m_field = FieldCount() - 1;
  SetActiveField(m_field);
}

void CTimeFields::SetAfternoon(bool afternoon) {
  if (afternoon != (m_hours >= 12)) m_hours = (m_hours + 12) % 24;
  m_pending = -1;
  EndHhmmTyping();
}

void CTimeFields::SetActiveField(int field) {
  m_field = std::clamp(field, 0, FieldCount() - 1);
  m_pending = -1;
  m_handedOn = false;
  m_long = SLongHours();
  EndHhmmTyping();
}

void CTimeFields::Step(int delta) {
  if (IsMarkerField(m_field)) {
    SetAfternoon(m_hours < 12);
    return;
  }
  // The hours step round the whole day, so 11 PM steps on to 12 AM (a span
  // of days round its most hours).
  const int range = m_field == 0 ? (m_twelveHour ? 24 : m_maxHours + 1) : 60;
  Field() = ((Field() + delta) % range + range) % range;
  m_pending = -1;
  m_handedOn = false;
  m_long = SLongHours();
  EndHhmmTyping();
}

void CTimeFields::TypeDigit(int digit) {
  if (digit < 0 || digit > 9 || IsMarkerField(m_field)) return;
  // Where the seconds are hidden the field shows and stores hours and
  // minutes only: typing never puts seconds into the value that it would
  // not show. After the separator that follows the minutes, the seconds of
  // a time typed whole ("00:32:15") are passed over.
  if (m_hiddenSecondsTyped >= 0) {
    m_hiddenSecondsTyped = m_hiddenSecondsTyped == 0 && digit * 10 <= 59 ? 1 : -1;
    return;
  }
  // Right after the minutes filled from the hours, the minutes are still
  // the active field: digits typed on type them again ("0045" then "50" is
  // 0:50), except the two zeros that end a duration typed as hhmmss
  // ("004500" is 0:45). A first zero waits for the next digit to tell which.
  if (m_afterMinutes >= 0) {
    const bool heldZero = m_afterMinutes == 1;
    if (digit == 0 && !heldZero) {
      m_afterMinutes = 1;
      return;
    }
    m_afterMinutes = -1;
    if (heldZero && digit == 0) return;
    m_pending = heldZero ? 0 : -1;
    m_typed = heldZero ? 1 : 0;
  }
  // One digit may follow two-digit hours that handed on, and a separator
  // after it makes them three-digit hours; a second digit ends that chance.
  if (m_long.hours >= 0 && m_long.digit < 0 && m_field == 1 && m_pending < 0)
    m_long.digit = digit;
  else
    m_long = SLongHours();
  m_handedOn = false;
  int value = digit;
  int typed = 1;
  if (m_pending >= 0 && m_pending * 10 + digit <= Limit()) {
    value = m_pending * 10 + digit;
    typed = m_typed + 1;
  }
  // Full after two digits, or when no further digit could follow (a 3 in
  // the hours of a day), in every field: "0045" is 0:45 also where the
  // hours go past 99.
  const bool full = typed >= 2 || value * 10 > Limit();
  if (m_field == 0 && m_twelveHour) {
    // 1-12 on the dial, in the half of the day shown.
    const bool afternoon = m_hours >= 12;
    m_hours = value % 12 + (afternoon ? 12 : 0);
  } else {
    Field() = value;
  }
  m_pending = full ? -1 : value;
  m_typed = full ? 0 : typed;
  // A full number field hands on to the next number field.
  const int lastNumber = m_showSeconds ? 2 : 1;
  if (full && m_field == 1 && !m_showSeconds && m_fromHours && typed == 2) {
    m_afterMinutes = 0;
    m_fromHours = false;
  }
  if (full && m_field < lastNumber) {
    m_fromHours = m_field == 0;
    if (m_field == 0 && typed == 2 && !m_twelveHour && m_maxHours > 99 && m_hours * 10 <= m_maxHours)
      m_long = SLongHours{m_hours, m_minutes, -1};
    ++m_field;
    m_handedOn = true;
  }
}

void CTimeFields::Backspace() {
  m_handedOn = false;
  m_long = SLongHours();
  EndHhmmTyping();
  if (IsMarkerField(m_field)) return;
  if (m_field == 0 && m_twelveHour)
    m_hours = m_hours >= 12 ? 12 : 0;
  else
    Field() = 0;
  m_pending = -1;
}

void CTimeFields::EndHhmmTyping() {
  m_fromHours = false;
  m_hiddenSecondsTyped = -1;
  m_afterMinutes = -1;
}

void CTimeFields::TypeSeparator() {
  // Right after the minutes filled from the hours, with the seconds hidden,
  // the separator says the seconds follow: they are passed over.
  if (m_afterMinutes == 0) {
    m_afterMinutes = -1;
    m_hiddenSecondsTyped = 0;
    return;
  }
  m_afterMinutes = -1;
  if (m_hiddenSecondsTyped == 0) return;
  // On the minutes reached from the hours, with the seconds hidden: what
  // follows is the hidden seconds ("00:32:15" is 0:32 and 15 seconds).
  const bool toHiddenSeconds = m_field == 1 && !m_showSeconds && m_fromHours && m_hiddenSecondsTyped < 0;
  const bool fromHours = m_field == 0;
  // Two digits of hours that handed on, one more digit, then the separator:
  // the three digits were the hours of a span past 99 ("125:").
  if (m_long.hours >= 0 && m_long.digit >= 0) {
    const int hours = m_long.hours * 10 + m_long.digit;
    const int minutes = m_long.minutes;
    m_long = SLongHours();
    if (hours <= m_maxHours) {
      m_hours = hours;
      m_minutes = minutes;
      SetActiveField(1);
      m_fromHours = true;
      return;
    }
  }
  m_long = SLongHours();
  // Typed right after a digit that filled its field and moved on, the
  // separator is that move.
  if (m_handedOn) {
    m_handedOn = false;
    return;
  }
  if (toHiddenSeconds) {
    m_pending = -1;
    m_fromHours = false;
    m_hiddenSecondsTyped = 0;
    return;
  }
  const int lastNumber = m_showSeconds ? 2 : 1;
  SetActiveField(m_field < lastNumber ? m_field + 1 : m_field);
  if (fromHours && m_field == 1) m_fromHours = true;
}

bool CTimeFields::Paste(const std::string& text, const std::string& separator) {
  const char* const blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return false;
  const std::string value = text.substr(first, text.find_last_not_of(blanks) - first + 1);
  std::vector<std::string> parts(1);
  for (std::size_t at = 0; at < value.size();) {
    if (value[at] >= '0' && value[at] <= '9') {
      parts.back() += value[at++];
    } else if (value[at] == ':') {
      parts.emplace_back();
      ++at;
    } else if (!separator.empty() && value.compare(at, separator.size(), separator) == 0) {
      parts.emplace_back();
      at += separator.size();
    } else {
      return false;
    }
  }
  int hours = 0, minutes = 0, seconds = 0;
  if (parts.size() == 1) {
    // Digits alone, as they are typed from the hours: two to a field, the
    // seconds taken also where they are not shown.
    if (parts[0].size() > 6) return false;
    CTimeFields typed;
    typed.SetTwelveHour(m_twelveHour);
    typed.SetShowSeconds(true);
    typed.SetMaxHours(m_maxHours);
    for (char digit : parts[0]) typed.TypeDigit(digit - '0');
    hours = typed.Hours();
    minutes = typed.Minutes();
    seconds = typed.Seconds();
  } else {
    if (parts.size() > 3) return false;
    int* fields[3] = {&hours, &minutes, &seconds};
    for (std::size_t n = 0; n < parts.size(); ++n) {
      if (parts[n].empty() || parts[n].size() > (n == 0 ? 3u : 2u)) return false;
      *fields[n] = std::stoi(parts[n]);
    }
  }
  if (hours > (m_twelveHour ? 23 : m_maxHours) || minutes > 59 || seconds > 59) return false;
  // The value is what the field shows: no seconds where they are hidden.
  Set(hours, minutes, m_showSeconds ? seconds : 0);
  return true;
}

std::string CTimeFields::Text(bool hourLeadingZero, const std::string& separator,
                              const std::string& am, const std::string& pm) const {
  char buffer[16];
  const int shown = m_twelveHour ? (m_hours % 12 == 0 ? 12 : m_hours % 12) : m_hours;
  std::snprintf(buffer, sizeof buffer, hourLeadingZero ? "%02d" : "%d", shown);
  std::string text = buffer;
  std::snprintf(buffer, sizeof buffer, "%02d", m_minutes);
  text += separator + buffer;
  if (m_showSeconds) {
    std::snprintf(buffer, sizeof buffer, "%02d", m_seconds);
    text += separator + buffer;
  }
  if (m_twelveHour) text += " " + (m_hours >= 12 ? pm : am);
  return text;
}

// --- CEGridTimeEdit ----------------------------------------------------------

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
  SetPaintedTextHook(this, [this](wxDC& dc) { Draw(dc); });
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

void CEGridTimeEdit::SetTwelveHourClock(bool twelveHour) {
  m_fields.SetTwelveHour(twelveHour);
  m_hourLeadingZero = false;
  InvalidateBestSize();
  Refresh();
}

void CEGridTimeEdit::SetTime(int hours, int minutes, int seconds) {
  m_fields.Set(hours, minutes, seconds);
  m_fields.SetActiveField(0);
  Refresh();
}

void CEGridTimeEdit::SetTotalSeconds(long long seconds) {
  m_fields.SetTotalSeconds(seconds);
  m_fields.SetActiveField(0);
  Refresh();
}

void CEGridTimeEdit::SetMaxHours(int maxHours) {
  m_fields.SetMaxHours(maxHours);
  InvalidateBestSize();
  Refresh();
}

void CEGridTimeEdit::SetShowSeconds(bool show) {
  m_fields.SetShowSeconds(show);
  InvalidateBestSize();
  Refresh();
}

void CEGridTimeEdit::Changed(const CTimeFields& before) {
  Refresh();
  if (before.TotalSeconds() == m_fields.TotalSeconds()) return;
  // The toolkit's time picker's notice, with the time on a fixed day (a
  // span's hours past the day: its whole value is GetTotalSeconds).
  wxDateTime when(1, wxDateTime::Jan, 2000, static_cast<unsigned short>(m_fields.Hours() % 24),
                  static_cast<unsigned short>(m_fields.Minutes()),
                  static_cast<unsigned short>(m_fields.Seconds()));
  wxDateEvent event(this, when, wxEVT_TIME_CHANGED);
  GetEventHandler()->ProcessEvent(event);
}

std::string CEGridTimeEdit::GetText() const {
  return m_fields.Text(m_hourLeadingZero, m_separator, m_am, m_pm);
}

bool CEGridTimeEdit::PasteText(const std::string& text) {
  const CTimeFields before = m_fields;
  if (!m_fields.Paste(text, m_separator)) {
    wxBell();
    return false;
  }
  Changed(before);
  return true;
}

wxSize CEGridTimeEdit::DoGetBestSize() const {
  wxClientDC dc(const_cast<CEGridTimeEdit*>(this));
  dc.SetFont(GetFont());
  std::string widest = std::string(m_fields.MaxHours() > 99 ? 3 : 2, '0') + m_separator + "00";
  if (m_fields.ShowsSeconds()) widest += m_separator + "00";
  if (m_fields.IsTwelveHour()) widest += " " + (m_am.size() > m_pm.size() ? m_am : m_pm);
  const wxSize text = dc.GetTextExtent(wxString::FromUTF8(widest));
  return wxSize(text.x + 2 * kTextInset + kArrowWidth + 2, text.y + 4);
}

wxSize CEGridTimeEdit::GetMinSize() const {
  const wxSize given = wxControl::GetMinSize();
  // The text's own size: the toolkit's GetBestSize asks GetMinSize back.
  const wxSize best = DoGetBestSize();
  return wxSize(std::max(given.x, best.x), given.y == wxDefaultCoord ? best.y : std::max(given.y, best.y));
}

std::vector<CEGridTimeEdit::SPart> CEGridTimeEdit::Parts() const {
  // The hours, minutes and seconds from the text; the marker follows as its
  // own field.
  CTimeFields plain = m_fields;
  plain.SetTwelveHour(false);
  if (m_fields.IsTwelveHour()) plain.Set(m_fields.Hours() % 12 == 0 ? 12 : m_fields.Hours() % 12,
                                         m_fields.Minutes(), m_fields.Seconds());
  const std::string text = plain.Text(m_hourLeadingZero, m_separator);
  std::vector<SPart> parts;
  const std::size_t sepSize = m_separator.size();
  const std::size_t numbers = m_fields.ShowsSeconds() ? 3 : 2;
  std::size_t at = 0;
  for (std::size_t n = 0; n < numbers; ++n) {
    const std::size_t end = n + 1 < numbers ? text.find(m_separator, at) : text.size();
    parts.push_back({text.substr(at, end - at), static_cast<int>(n)});
    if (n + 1 < numbers) parts.push_back({m_separator, -1});
    at = end + sepSize;
  }
  if (m_fields.IsTwelveHour()) {
    parts.push_back({" ", -1});
    parts.push_back({m_fields.Hours() >= 12 ? m_pm : m_am, m_fields.FieldCount() - 1});
  }
  return parts;
}

std::vector<int> CEGridTimeEdit::PartLefts(wxDC& dc, const std::vector<SPart>& parts) {
  std::vector<int> lefts{kTextInset};
  for (const SPart& part : parts) lefts.push_back(lefts.back() + dc.GetTextExtent(wxString::FromUTF8(part.text)).x);
  return lefts;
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
  const int textHeight = dc.GetCharHeight();
  const int y = (size.y - textHeight) / 2;
  const wxColour normal = GetSysWxColour(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);

  // The text shows left of the arrows, where it is clipped: the layout
  // check reads it as one text in that area.
  const wxRect textArea(0, 0, std::max(0, size.x - kArrowWidth), size.y);
  const std::vector<SPart> parts = Parts();
  if (CDrawnTextRecording* recording = CDrawnTextRecording::Current()) {
    std::string shown;
    for (const SPart& part : parts) shown += part.text;
    recording->NoteInked(dc, shown, wxRect(wxPoint(kTextInset, y), dc.GetTextExtent(wxString::FromUTF8(shown))),
                         &textArea);
  }
  const bool focused = FindFocus() == this;
  {
    wxDCClipper clip(dc, textArea);
    const std::vector<int> lefts = PartLefts(dc, parts);
    for (std::size_t n = 0; n < parts.size(); ++n) {
      const SPart& part = parts[n];
      const int x = lefts[n];
      if (part.field >= 0 && part.field == m_fields.ActiveField() && focused) {
        CAliasingOff aliasing(dc);
        FillSolidRect(dc, wxRect(x, y, lefts[n + 1] - x, textHeight), GetSysColor(COLOR_HIGHLIGHT));
        dc.SetTextForeground(GetSysWxColour(COLOR_HIGHLIGHTTEXT));
      } else {
        dc.SetTextForeground(normal);
      }
      dc.DrawText(wxString::FromUTF8(part.text), x, y);
    }
  }

  // The arrows: an up and a down button over the right edge.
  DrawSpinArrows(this, dc, wxRect(size.x - kArrowWidth, 0, kArrowWidth, size.y), enabled);
}

void CEGridTimeEdit::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  Draw(dc);
}

void CEGridTimeEdit::OnKeyDown(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  if ((event.GetModifiers() == wxMOD_CONTROL && (code == 'V' || code == 'v')) ||
      (event.GetModifiers() == wxMOD_SHIFT && (code == WXK_INSERT || code == WXK_NUMPAD_INSERT))) {
    std::string text;
    if (wxTheClipboard->Open()) {
      if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data)) text = data.GetText().utf8_string();
      }
      wxTheClipboard->Close();
    }
    PasteText(text);
    return;
  }
  const CTimeFields before = m_fields;
  if (!ApplyFieldKey(m_fields, FieldKeyOf(event.GetKeyCode()))) {
    event.Skip();
    return;
  }
  Changed(before);
}

void CEGridTimeEdit::OnChar(wxKeyEvent& event) {
  const CTimeFields before = m_fields;
  const int key = event.GetUnicodeKey();
  const bool separator = key == ':' || (key != WXK_NONE && !m_separator.empty() &&
                                        wxString(static_cast<wchar_t>(key)) ==
                                            wxString::FromUTF8(m_separator).Left(1));
  if (key >= '0' && key <= '9') {
    m_fields.TypeDigit(key - '0');
  } else if (m_fields.IsTwelveHour() && (key == 'a' || key == 'A' || key == 'p' || key == 'P')) {
    m_fields.SetAfternoon(key == 'p' || key == 'P');
  } else if (separator) {
    m_fields.TypeSeparator();
  } else {
    event.Skip();
    return;
  }
  Changed(before);
}

void CEGridTimeEdit::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  const CTimeFields before = m_fields;
  const wxPoint point = event.GetPosition();
  const wxSize size = GetClientSize();
  if (point.x >= size.x - kArrowWidth) {
    m_fields.Step(point.y < size.y / 2 ? 1 : -1);
  } else {
    // The field drawn under the pointer, or the last one left of it, from
    // the positions the painting uses.
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const std::vector<SPart> parts = Parts();
    const std::vector<int> lefts = PartLefts(dc, parts);
    int field = 0;
    for (std::size_t n = 0; n < parts.size(); ++n)
      if (parts[n].field >= 0 && point.x >= lefts[n]) field = parts[n].field;
    m_fields.SetActiveField(field);
  }
  Changed(before);
}

void CEGridTimeEdit::OnFocus(wxFocusEvent& event) {
  // Leaving the field ends the typing: digits typed after coming back start
  // the active field again, as a click on it does.
  if (event.GetEventType() == wxEVT_KILL_FOCUS) m_fields.SetActiveField(m_fields.ActiveField());
  Refresh();
  event.Skip();
}
