#include "controls/DateField.h"

#include <wx/button.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "core/LocaleFormat.h"
#include "platform/gui/WxText.h"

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
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                          wxTE_READONLY);
  m_button = new wxButton(this, wxID_ANY, wxString::FromUTF8("\u25BE"), wxDefaultPosition,
                          wxDefaultSize, wxBU_EXACTFIT);
  row->Add(m_text, 1, wxALIGN_CENTER_VERTICAL);
  row->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  SetSizerAndFit(row);
  m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenDropDown(); });
  ShowText();
}

CDateField::~CDateField() { CloseDropDown(); }

void CDateField::SetDate(const CTime& time) {
  m_time = time;
  ShowText();
}

wxString CDateField::GetText() const { return m_text->GetValue(); }

void CDateField::ShowText() { m_text->ChangeValue(ToWx(FormatShortDate(m_time))); }

bool CDateField::Enable(bool enable) {
  if (!enable) CloseDropDown();
  return wxPanel::Enable(enable);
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
  m_popup->SetClientSize(m_grid->GetSize());
  m_popup->Bind(EVT_ZOLM_DATE_PICKED, &CDateField::OnDayPicked, this);
  m_popup->Position(ClientToScreen(wxPoint(0, 0)), wxSize(0, GetSize().y));
  m_popup->Popup(m_grid);
}

void CDateField::CloseDropDown() {
  if (!m_popup) return;
  wxPopupTransientWindow* popup = m_popup;
  m_popup = nullptr;
  m_grid = nullptr;
  popup->Unbind(EVT_ZOLM_DATE_PICKED, &CDateField::OnDayPicked, this);
  popup->Dismiss();
  popup->Destroy();
}

void CDateField::OnDayPicked(CMonthGridEvent& event) {
  const SGridDay day = event.GetDay();
  const CTime old = m_time.IsValid() ? m_time : CTime::GetCurrentTime();
  m_time = CTime(day.year, day.month, day.day, old.GetHour(), old.GetMinute(), old.GetSecond());
  if (m_last.IsValid() && m_time > m_last)
    m_time = CTime(m_last.GetYear(), m_last.GetMonth(), m_last.GetDay(), old.GetHour(), old.GetMinute(),
                   old.GetSecond());
  ShowText();
  if (onChanged) onChanged();
  CallAfter([this] { CloseDropDown(); });
}
