/*
 * Offers the period types as radio buttons, with two date fields for a custom range. The type
 * number indexes the text table and the button array and also selects the control id, so all of
 * them must keep the same order. ChoosePeriod loads a CPeriod into the dialog, OnInitDialog turns
 * it into button and field states, OnRadio keeps m_nType in step with the clicks, and OnOK
 * collects the dates.
 */
#include "shell/dialogs/PeriodDlg.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/DateField.h"
#include "core/text/CalendarMath.h"
#include "core/profile/ProfileSettings.h"

namespace {

// The radio buttons' texts by type.
constexpr const char* kRadioTexts[kPeriodTypeCount] = {
    "&Today",          "This &week",               "This &month",
    "This &year",      "&Last week",               "Last m&onth",
    "Last y&ear",      "Past &7 days",             "Past &30 days",
    "Past &6 months",  "Past 1&2 months",          "Past 30 days (&by week)",
    "Past 3 mo&nths (by week)", "Past 6 mont&hs (by week)", "Past 12 months (by wee&k)",
    "Custom &period, from",     "&From start of diet"};

// These are the four "(by week)" entries of the text table. OnInitDialog hides the same range by
// number, so a type inserted before them means changing both places.
constexpr bool IsByWeek(int type) { return type >= 11 && type <= 14; }

}  // namespace

int CPeriodDlg::RadioId(int type) {
  // The ids are not continuous: types 11 to 13 have 1049 to 1051, then 1052 and 1053 belong to the
  // date fields, so type 14 maps to kHigh[3], which is 1054.
  static constexpr int kHigh[] = {1049, 1050, 1051, 1054, 1055, 1056};
  if (type >= 0 && type <= 10) return kIdFirstRadio + type;
  if (type >= 11 && type <= 16) return kHigh[type - 11];
  return wxID_ANY;
}

CPeriodDlg::CPeriodDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Choose a Period") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  for (int type = 0; type < kPeriodTypeCount; ++type) {
    auto* radio = new wxRadioButton(this, RadioId(type), wxString::FromUTF8(kRadioTexts[type]),
                                    wxDefaultPosition, wxDefaultSize, type == 0 ? wxRB_GROUP : 0);
    m_radios[static_cast<size_t>(type)] = radio;
    radio->Bind(wxEVT_RADIOBUTTON, [this, type](wxCommandEvent&) { OnRadio(type); });
    // These two are placed in rows of their own below the columns. Of the others, types 0 to 7
    // fill the left column and the rest the right one.
    if (type == kPeriodCustom || type == kPeriodFromDietStart) continue;
    (type <= 7 ? left : right)->Add(radio, 0, wxBOTTOM, 4);
  }
  // A hidden member of the group holds the check while no type is chosen:
  // GTK cannot show a group with none checked otherwise.
  m_wndNoType = new wxRadioButton(this, wxID_ANY, wxEmptyString);
  m_wndNoType->Hide();
  columns->Add(left, 0, wxRIGHT, 24);
  columns->Add(right, 0);
  top->Add(columns, 0, wxALL, 10);

  auto* custom = new wxBoxSizer(wxHORIZONTAL);
  custom->Add(m_radios[kPeriodCustom], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndFrom = new CDateField(this, kIdFrom);
  custom->Add(m_wndFrom, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  custom->Add(new wxStaticText(this, wxID_ANY, "to"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndTo = new CDateField(this, kIdTo);
  custom->Add(m_wndTo, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(custom, 0, wxLEFT | wxRIGHT, 10);
  top->Add(m_radios[kPeriodFromDietStart], 0, wxALL, 10);

  // The drop-down calendars start the week on the profile's first day.
  for (CDateField* field : {m_wndFrom, m_wndTo})
    field->onDropDown = [](CWeekStartMonthGrid& grid) {
      // Asked for at each drop-down, so the calendar follows the setting as it is then.
      grid.SetFirstWeekday(GetCalendarFirstWeekday());
    };

  auto* buttons = MakeOkCancelRow();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CPeriodDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (!m_bOfferByWeek) {
    for (int type = 11; type <= 14; ++type) GetRadio(type)->Hide();
    // Replaces whatever type the caller set, even one that is still offered.
    m_nType = kPeriodPast30Days;
  }
  // Comes before the button is checked, so a disabled radio cannot end up as the chosen one.
  if (!IsDietGoalSet()) {
    GetRadio(kPeriodFromDietStart)->Disable();
    if (m_nType == kPeriodFromDietStart) m_nType = -1;
  }
  // GetRadio indexes the array without a range check, so a type such as 17 has to become -1 first.
  if (m_nType < -1 || m_nType >= kPeriodTypeCount || (!m_bOfferByWeek && IsByWeek(m_nType)))
    m_nType = -1;
  if (m_nType >= 0)
    GetRadio(m_nType)->SetValue(true);
  else
    m_wndNoType->SetValue(true);
  // The dates are loaded for every type, so the caller's days are already there when the user
  // switches to the custom period.
  m_wndFrom->SetDate(m_from);
  m_wndTo->SetDate(m_to);
  m_wndFrom->Enable(m_nType == kPeriodCustom);
  m_wndTo->Enable(m_nType == kPeriodCustom);
  Layout();
  Fit();
  return true;
}

void CPeriodDlg::OnRadio(int type) {
  m_nType = type;
  GetRadio(type)->SetValue(true);
  m_wndFrom->Enable(type == kPeriodCustom);
  m_wndTo->Enable(type == kPeriodCustom);
}

void CPeriodDlg::OnOK() {
  // Handing back no type would leave the caller's period without days.
  if (m_nType < 0 || m_nType >= kPeriodTypeCount) return;
  // Both dates are taken whatever the type, so days entered before switching away from the custom
  // period go back to the caller too.
  m_from = m_wndFrom->GetDate();
  m_to = m_wndTo->GetDate();
  CloseDialog(IDOK);
}

int ChoosePeriod(wxWindow* parent, CPeriod& period) {
  // m_bOfferByWeek keeps its default here, so the by-week types are offered.
  CPeriodDlg dlg(parent);
  dlg.m_nType = period.type;
  dlg.m_from = period.from;
  dlg.m_to = period.to;
  const int result = dlg.ShowModal();
  if (result != IDOK) return result;
  period.type = dlg.m_nType;
  period.from = dlg.m_from;
  period.to = dlg.m_to;
  // Must follow the three assignments, so that the period is computed from the new choice and not
  // the old one.
  period.Compute();
  return result;
}
