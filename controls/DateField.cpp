#include "controls/DateField.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "controls/Beep.h"
#include "controls/EGridTimeEdit.h"
#include "core/text/LocaleFormat.h"
#include "platform/gui/WxText.h"

// --- CDateFields ---------------------------------------------------------------

void CDateFields::SetPattern(const std::string& picture) {
  std::vector<SPart> parts;
  std::string before;
  std::string separator;
  bool quoted = false;
  bool ok = true;
  for (std::size_t i = 0; i < picture.size() && ok;) {
    const char c = picture[i];
    if (c == '\'') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted || (c != 'd' && c != 'M' && c != 'y')) {
      separator += c;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < picture.size() && picture[end] == c) ++end;
    const std::size_t count = end - i;
    // Names of days or months cannot be typed as numbers.
    if (c != 'y' && count > 2) ok = false;
    if (parts.empty())
      before = separator;
    else
      parts.back().after = separator;
    separator.clear();
    SPart part;
    part.part = c == 'd' ? kDay : c == 'M' ? kMonth : kYear;
    part.leadingZero = count >= 2;
    parts.push_back(part);
    i = end;
  }
  if (!parts.empty()) parts.back().after = separator;
  auto has = [&](EPart kind) {
    return std::count_if(parts.begin(), parts.end(), [kind](const SPart& p) { return p.part == kind; }) == 1;
  };
  if (!ok || parts.size() != 3 || !has(kDay) || !has(kMonth) || !has(kYear)) {
    parts = {{kYear, true, "-"}, {kMonth, true, "-"}, {kDay, true, ""}};
    before.clear();
  }
  m_parts = parts;
  m_before = before;
  m_field = std::clamp(m_field, 0, 2);
  m_typing = false;
  m_typed.clear();
  RestartRun();
}

void CDateFields::Set(int year, int month, int day) {
  m_year = std::clamp(year, kFirstYear, kLastYear);
  m_month = std::clamp(month, 1, 12);
  m_day = std::clamp(day, 1, 31);
  m_typing = false;
  m_typed.clear();
  RestartRun();
}

int CDateFields::Day() const { return std::min(m_day, GridDaysInMonth(m_year, m_month)); }

int CDateFields::FieldOf(EPart part) const {
  for (std::size_t i = 0; i < m_parts.size(); ++i)
    if (m_parts[i].part == part) return static_cast<int>(i);
  return 0;
}

void CDateFields::FinishTyping() {
  if (m_typing && PartOf(m_field) == kYear && !m_typed.empty()) {
    // A short year: two digits are this century's.
    int year = std::stoi(m_typed);
    if (m_typed.size() <= 2) year += 2000;
    m_year = std::clamp(year, kFirstYear, kLastYear);
  }
  m_typing = false;
  m_handedOn = false;
  m_typed.clear();
}

void CDateFields::SetActiveField(int field) {
  FinishTyping();
  m_field = std::clamp(field, 0, 2);
  RestartRun();
}

void CDateFields::RestartRun() {
  m_run.clear();
  m_runField = m_field;
  m_runYear = m_year;
  m_runMonth = m_month;
  m_runDay = m_day;
  m_lastDone = false;
}

bool CDateFields::RetypeFromFirstPart(int digit) {
  if (m_runField == 0 || m_run.find(':') == std::string::npos) return false;
  CDateFields retyped = *this;
  retyped.Set(m_runYear, m_runMonth, m_runDay);
  retyped.m_field = 0;
  retyped.RestartRun();
  for (const char key : m_run + static_cast<char>('0' + digit)) {
    if (key == ':') {
      retyped.TypeSeparator();
      continue;
    }
    // Past the last part again: no whole date either.
    if (retyped.m_lastDone) return false;
    retyped.TypeDigit(key - '0');
  }
  *this = retyped;
  return true;
}

void CDateFields::Next() {
  FinishTyping();
  if (m_field < 2)
    ++m_field;
  else
    m_lastDone = true;
}

void CDateFields::HandOn() {
  Next();
  m_handedOn = true;
}

void CDateFields::TypeSeparator() {
  m_run += ':';
  if (m_handedOn) {
    m_handedOn = false;
    return;
  }
  Next();
}

void CDateFields::Step(int delta) {
  FinishTyping();
  RestartRun();
  switch (PartOf(m_field)) {
    case kDay: {
      const int days = GridDaysInMonth(m_year, m_month);
      m_day = ((Day() - 1 + delta) % days + days) % days + 1;
      break;
    }
    case kMonth:
      m_month = ((m_month - 1 + delta) % 12 + 12) % 12 + 1;
      break;
    case kYear:
      m_year = std::clamp(m_year + delta, kFirstYear, kLastYear);
      break;
  }
}

void CDateFields::TypeDigit(int digit) {
  if (digit < 0 || digit > 9) return;
  if (m_lastDone) {
    if (RetypeFromFirstPart(digit)) return;
    // The last part typed again: its keys start from here.
    RestartRun();
  }
  m_run += static_cast<char>('0' + digit);
  m_handedOn = false;
  const EPart part = PartOf(m_field);
  if (part == kYear) {
    if (!m_typing) m_typed.clear();
    m_typing = true;
    m_typed += static_cast<char>('0' + digit);
    if (m_typed.size() == 4) HandOn();
    return;
  }
  const int limit = part == kDay ? 31 : 12;
  if (m_typing && m_typed.size() == 1) {
    const int value = (m_typed[0] - '0') * 10 + digit;
    if (value >= 1 && value <= limit) {
      Value(part) = value;
      HandOn();
      return;
    }
  }
  // A first digit: alone it is the value when no second could follow.
  m_typing = true;
  m_typed = std::string(1, static_cast<char>('0' + digit));
  if (digit > 0) Value(part) = digit;
  if (digit * 10 > limit) HandOn();
}

void CDateFields::Backspace() {
  RestartRun();
  m_handedOn = false;
  if (m_typing && !m_typed.empty()) {
    m_typed.pop_back();
  } else {
    m_typing = true;
    m_typed.clear();
  }
}

bool CDateFields::Paste(const std::string& text) {
  // The numbers between separators; a letter makes it no date.
  std::vector<std::string> numbers;
  bool inNumber = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      if (!inNumber) numbers.emplace_back();
      numbers.back() += c;
      inNumber = true;
    } else {
      if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80) return false;
      inNumber = false;
    }
  }
  if (numbers.size() == 1 && numbers[0].size() == 8) {
    // Digits alone: two to a day and a month, four to the year.
    const std::string digits = numbers[0];
    numbers.clear();
    std::size_t at = 0;
    for (const SPart& part : m_parts) {
      const std::size_t width = part.part == kYear ? 4 : 2;
      numbers.push_back(digits.substr(at, width));
      at += width;
    }
  }
  if (numbers.size() != 3) return false;
  int year = 0, month = 0, day = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& number = numbers[i];
    const EPart part = m_parts[i].part;
    if (part == kYear ? number.size() != 4 && number.size() != 2 : number.size() > 2) return false;
    const int value = std::stoi(number);
    if (part == kYear)
      year = number.size() == 2 ? 2000 + value : value;
    else
      (part == kMonth ? month : day) = value;
  }
  if (year < kFirstYear || year > kLastYear || month < 1 || month > 12 || day < 1 ||
      day > GridDaysInMonth(year, month))
    return false;
  Set(year, month, day);
  return true;
}

std::string CDateFields::PartText(int field) const {
  const SPart& part = m_parts[static_cast<std::size_t>(field)];
  // A year shows its digits as typed; a day or month shows its value once a
  // digit came, and nothing after Backspace took its digits.
  if (field == m_field && m_typing && (part.part == kYear || m_typed.empty())) return m_typed;
  char buffer[16];
  const int value = part.part == kDay ? Day() : part.part == kMonth ? m_month : m_year;
  std::snprintf(buffer, sizeof buffer, part.part == kYear ? "%04d" : part.leadingZero ? "%02d" : "%d", value);
  return buffer;
}

std::string CDateFields::Text() const {
  std::string text = m_before;
  for (int i = 0; i < static_cast<int>(m_parts.size()); ++i)
    text += PartText(i) + m_parts[static_cast<std::size_t>(i)].after;
  return text;
}

int CDateFields::FieldAt(int position) const {
  for (int i = 0; i < 2; ++i)
    if (position <= FieldRange(i).second) return i;
  return 2;
}

std::pair<int, int> CDateFields::FieldRange(int field) const {
  // The separators are counted in characters, as the text box counts.
  auto length = [](const std::string& text) { return static_cast<int>(wxString::FromUTF8(text).length()); };
  int at = length(m_before);
  for (int i = 0; i < static_cast<int>(m_parts.size()); ++i) {
    const int end = at + length(PartText(i));
    if (i == field) return {at, end};
    at = end + length(m_parts[static_cast<std::size_t>(i)].after);
  }
  return {0, 0};
}

CWeekStartMonthGrid::CWeekStartMonthGrid(wxWindow* parent, wxWindowID id, int firstWeekday)
    : CMonthGrid(parent, id), m_firstWeekday(firstWeekday) {
  RebuildMonths();
}

void CWeekStartMonthGrid::SetFirstWeekday(int firstWeekday) {
  m_firstWeekday = ((firstWeekday % 7) + 7) % 7;
  RebuildMonths();
  Refresh(false);
}

CDateField::CDateField(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id), m_time(CTime::GetCurrentTime()) {
  m_fields.SetPattern(GetShortDatePatternFullYear());
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  // Typed into part by part: the box's own editing is replaced by the
  // rules' (keys and pastes that would edit the text freely are taken).
  m_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kLeastTextWidth, -1));
  FitTextBox();
  m_button = new wxButton(this, wxID_ANY, wxString::FromUTF8("\u25BE"), wxDefaultPosition,
                          wxDefaultSize, wxBU_EXACTFIT);
  row->Add(m_text, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  SetSizerAndFit(row);
  m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenDropDown(); });
  m_text->Bind(wxEVT_KEY_DOWN, &CDateField::OnKeyDown, this);
  m_text->Bind(wxEVT_CHAR, &CDateField::OnChar, this);
  m_text->Bind(wxEVT_TEXT_PASTE, [this](wxClipboardTextEvent&) {
    std::string text;
    if (wxTheClipboard->Open()) {
      wxTextDataObject data;
      if ((wxTheClipboard->IsSupported(wxDF_UNICODETEXT) || wxTheClipboard->IsSupported(wxDF_TEXT)) &&
          wxTheClipboard->GetData(data))
        text = data.GetText().utf8_string();
      wxTheClipboard->Close();
    }
    PasteText(text);
  });
  m_text->Bind(wxEVT_TEXT_CUT, [](wxClipboardTextEvent&) {});
  // A click makes the part under the pointer the active one. The toolkit
  // moves its caret (and, on a first click, selects all) as it handles the
  // press and the focus: the part is selected again once it has.
  m_text->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    event.Skip();
    long at = 0;
    if (m_text->HitTest(event.GetPosition(), &at) != wxTE_HT_UNKNOWN)
      m_fields.SetActiveField(m_fields.FieldAt(static_cast<int>(at)));
    CallAfter([this] { TakeFields(); });
  });
  m_text->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
    event.Skip();
    CallAfter([this] { ShowText(); });
  });
  m_text->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    CallAfter([this] { ShowText(); });
  });
  m_text->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    // A year left part typed is finished; a date past the last one allowed
    // becomes the last.
    m_fields.SetActiveField(m_fields.ActiveField());
    if (m_time.IsValid()) SetUserDate(m_fields.Year(), m_fields.Month(), m_fields.Day());
    ShowText();
  });
  ShowText();
}

CDateField::~CDateField() { CloseDropDown(); }

wxString CDateField::WidestText() const {
  // Two-digit days and months; every digit tried, as a font's digits may
  // differ in width.
  CDateFields fields = m_fields;
  fields.Set(2028, 12, 28);
  const wxString text = ToWx(fields.Text());
  wxString widest;
  int widestWidth = -1;
  for (wxChar digit = '0'; digit <= '9'; ++digit) {
    wxString candidate = text;
    for (auto it = candidate.begin(); it != candidate.end(); ++it)
      if (wxIsdigit(*it)) *it = digit;
    const int width = m_text->GetTextExtent(candidate).x;
    if (width > widestWidth) {
      widestWidth = width;
      widest = candidate;
    }
  }
  return widest;
}

void CDateField::FitTextBox() {
  // The toolkit adds the entry's own padding and border (read from its
  // style) to the text's width; a little room for the caret after the
  // last digit.
  const int needed = m_text->GetSizeFromTextSize(m_text->GetTextExtent(WidestText()).x + kCaretRoom).x;
  m_text->SetMinSize(wxSize(std::max(kLeastTextWidth, needed), -1));
}

void CDateField::SetDate(const CTime& time) {
  m_time = time;
  if (m_time.IsValid()) m_fields.Set(m_time.GetYear(), m_time.GetMonth(), m_time.GetDay());
  ShowText();
}

wxString CDateField::GetText() const { return m_text->GetValue(); }

void CDateField::ShowText() {
  if (!m_time.IsValid()) {
    m_text->ChangeValue(wxString());
    return;
  }
  m_text->ChangeValue(ToWx(m_fields.Text()));
  // The active part is shown selected while the box has the focus.
  if (wxWindow::FindFocus() == m_text) {
    const auto range = m_fields.FieldRange(m_fields.ActiveField());
    m_text->SetSelection(range.first, range.second);
  }
}

bool CDateField::Enable(bool enable) {
  if (!enable) CloseDropDown();
  return wxPanel::Enable(enable);
}

void CDateField::SetUserDate(int year, int month, int day, bool notifyAlways) {
  const CTime old = m_time.IsValid() ? m_time : CTime::GetCurrentTime();
  CTime time(year, month, day, old.GetHour(), old.GetMinute(), old.GetSecond());
  if (m_last.IsValid() && time.IsValid() && time > m_last)
    time = CTime(m_last.GetYear(), m_last.GetMonth(), m_last.GetDay(), old.GetHour(), old.GetMinute(),
                 old.GetSecond());
  if (!time.IsValid()) return;
  const bool changed = !m_time.IsValid() || time.GetTime() != m_time.GetTime();
  m_time = time;
  m_fields.Set(time.GetYear(), time.GetMonth(), time.GetDay());
  if ((changed || notifyAlways) && onChanged) onChanged();
}

void CDateField::TakeFields() {
  const CTime old = m_time.IsValid() ? m_time : CTime::GetCurrentTime();
  const CTime time(m_fields.Year(), m_fields.Month(), m_fields.Day(), old.GetHour(), old.GetMinute(),
                   old.GetSecond());
  // A date past the last one allowed waits for the focus to leave: the
  // user may be on the way to an earlier one.
  if (time.IsValid() && (!m_last.IsValid() || time <= m_last) &&
      (!m_time.IsValid() || time.GetTime() != m_time.GetTime())) {
    m_time = time;
    if (onChanged) onChanged();
  }
  ShowText();
}

bool CDateField::PasteText(const std::string& text) {
  if (!m_fields.Paste(text)) {
    MessageBeep(kSimpleBeep);
    return false;
  }
  TakeFields();
  return true;
}

void CDateField::OnKeyDown(wxKeyEvent& event) {
  const int code = event.GetKeyCode();
  // Alt+Down and F4 drop the calendar down, Home and End reach the ends.
  if ((code == WXK_DOWN && event.AltDown()) || code == WXK_F4) {
    OpenDropDown();
    return;
  }
  if (code == WXK_HOME || code == WXK_END) {
    m_fields.SetActiveField(code == WXK_HOME ? 0 : 2);
  } else if (!ApplyFieldKey(m_fields, FieldKeyOf(code))) {
    event.Skip();
    return;
  }
  TakeFields();
}

void CDateField::OnChar(wxKeyEvent& event) {
  const int key = event.GetUnicodeKey();
  if (event.GetKeyCode() == WXK_TAB || event.GetKeyCode() == WXK_RETURN ||
      event.GetKeyCode() == WXK_ESCAPE || key == WXK_NONE || event.ControlDown()) {
    event.Skip();
    return;
  }
  if (key >= '0' && key <= '9') {
    m_fields.TypeDigit(key - '0');
  } else if (key > ' ' && !wxIsalnum(static_cast<wxChar>(key))) {
    // Any separator sign moves on, as the locale's own does.
    m_fields.TypeSeparator();
  }
  // Other keys would edit the text freely: they are taken.
  TakeFields();
}

void CDateField::OpenDropDown() {
  if (!IsEnabled()) return;
  CloseDropDown();
  m_popup = new wxPopupTransientWindow(this, wxBORDER_SIMPLE);
  m_grid = new CWeekStartMonthGrid(m_popup, wxID_ANY, 0);
  if (onDropDown) onDropDown(*m_grid);
  if (m_time.IsValid()) {
    const SGridDay day{m_time.GetYear(), m_time.GetMonth(), m_time.GetDay()};
    m_grid->SetAnchorMonth(SGridMonth{day.year, day.month});
    m_grid->SetSelectedDay(day);
  }
  m_grid->SetSize(m_grid->GetBestSize());
  // The year arrows above the months: a year back or on, the calendar
  // stays down.
  m_yearBack = new wxButton(m_popup, wxID_ANY, wxString::FromUTF8("\u00AB"), wxDefaultPosition,
                            wxDefaultSize, wxBU_EXACTFIT);
  m_yearOn = new wxButton(m_popup, wxID_ANY, wxString::FromUTF8("\u00BB"), wxDefaultPosition,
                          wxDefaultSize, wxBU_EXACTFIT);
  m_yearBack->SetToolTip("Previous year (Ctrl+Page Up)");
  m_yearOn->SetToolTip("Next year (Ctrl+Page Down)");
  m_yearBack->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_grid) m_grid->ScrollMonths(-12);
    ShowDropDownYear();
  });
  m_yearOn->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (m_grid) m_grid->ScrollMonths(12);
    ShowDropDownYear();
  });
  // Between them the year they step, as the months move it.
  m_yearText = new wxStaticText(m_popup, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  m_yearText->SetLabel("0000");
  m_yearText->SetMinSize(m_yearText->GetBestSize());
  ShowDropDownYear();
  m_popup->Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    ShowDropDownYear();
  });
  auto* years = new wxBoxSizer(wxHORIZONTAL);
  years->Add(m_yearBack, 0);
  years->Add(m_yearText, 1, wxALIGN_CENTER_VERTICAL);
  years->Add(m_yearOn, 0);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(years, 0, wxEXPAND);
  column->Add(m_grid, 0);
  m_popup->SetSizerAndFit(column);
  m_popup->Bind(EVT_ZOLM_DATE_PICKED, &CDateField::OnDayPicked, this);
  m_popup->Position(ClientToScreen(wxPoint(0, 0)), wxSize(0, GetSize().y));
  m_popup->Popup(m_grid);
}

void CDateField::CloseDropDown() {
  if (!m_popup) return;
  wxPopupTransientWindow* popup = m_popup;
  m_popup = nullptr;
  m_grid = nullptr;
  m_yearBack = m_yearOn = nullptr;
  m_yearText = nullptr;
  popup->Unbind(EVT_ZOLM_DATE_PICKED, &CDateField::OnDayPicked, this);
  popup->Dismiss();
  popup->Destroy();
}

void CDateField::ShowDropDownYear() {
  if (!m_grid || !m_yearText) return;
  const wxString year = wxString::Format("%d", m_grid->GetAnchorMonth().year);
  if (m_yearText->GetLabel() != year) m_yearText->SetLabel(year);
}

void CDateField::OnDayPicked(CMonthGridEvent& event) {
  const SGridDay day = event.GetDay();
  SetUserDate(day.year, day.month, day.day, true);
  ShowText();
  CallAfter([this] { CloseDropDown(); });
}
