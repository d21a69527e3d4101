/*
 * Edits one gear record, a CTypedName whose Blob holds a packed SGEARDATA. Both constructors end
 * in Build, which creates the controls; OnInitDialog then sets defaults, lets ShowGear replace
 * them from the block and has UpdateUnits label the figures. OnOK reads the controls into a copy,
 * checks it, packs it and stores it through the document. m_gear is replaced only after the store
 * succeeded, so a refused or failed attempt leaves both the record and the dialog as they were.
 */
#include "workouts/TrackableGearDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <climits>
#include <cmath>

#include "controls/FieldFit.h"
#include "core/text/CalendarMath.h"
#include "core/text/DayStart.h"
#include "core/profile/GearUsage.h"
#include "core/text/LocaleFormat.h"
#include "core/text/TextHelpers.h"
#include "core/system/TraceLog.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr char kPositiveValue[] = "Please enter a positive value.";
// -1 has every bit set, so the mask selects all columns for the update.
constexpr int kMaskAllColumns = -1;

// Strips spaces and tabs only; line breaks stay. Text of nothing but blanks becomes empty.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

// On false, lifespan is left untouched. Blanks give true and 0, "800" gives 800, and "-5" is
// refused.
bool ParseGearLifespan(const std::string& text, int& lifespan) {
  if (Trim(text).empty()) {
    lifespan = 0;
    return true;
  }
  int value = 0;
  if (!ParseInteger(text, value) || value < 0) return false;
  lifespan = value;
  return true;
}

// m_bNew is set in the initializer list because Build already reads it to choose the usage label
// and to hide the date.
CTrackableGearDlg::CTrackableGearDlg(CZynDoc* doc, wxWindow* parent)
    : CDialogEx(IDD_NEW, parent, "Add Gear"), m_gear(kTypeGear), m_pDoc(doc), m_bNew(true) {
  Build();
}

CTrackableGearDlg::CTrackableGearDlg(CZynDoc* doc, const CTypedName& gear, wxWindow* parent)
    : CDialogEx(IDD_EDIT, parent, "Gear"), m_gear(gear), m_pDoc(doc), m_bNew(false) {
  Build();
}

void CTrackableGearDlg::Build() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  // The grid has two columns and fills in order of adding, so each label must be followed by
  // exactly one field or row sizer; otherwise all later rows shift.
  auto label = [&](const char* text) {
    grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };

  label("Name:");
  m_wndName = new wxTextCtrl(this, kIdName, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  grid->Add(m_wndName, 1, wxEXPAND);

  label("Select what to track:");
  m_wndTrack = new wxChoice(this, kIdTrack);
  m_wndTrack->Append("Distance");
  m_wndTrack->Append("Duration");
  grid->Add(m_wndTrack, 0);

  m_wndStartLabel = new wxStaticText(this, wxID_ANY, "Date you started tracking it:");
  grid->Add(m_wndStartLabel, 0, wxALIGN_CENTER_VERTICAL);
  m_wndStart = new CDateField(this, kIdStart);
  // The calendar's weeks start on the profile's first weekday.
  m_wndStart->onDropDown = [](CWeekStartMonthGrid& grid) { grid.SetFirstWeekday(GetCalendarFirstWeekday()); };
  grid->Add(m_wndStart, 0);

  // The question differs by mode: a new gear is tracked from today, so its usage is what it has up
  // to now, while an existing gear's figure is what came before its start date.
  m_wndUsageLabel = new wxStaticText(this, wxID_ANY,
                                     m_bNew ? "Estimated usage as of today:\n(leave blank if new)"
                                            : "Usage prior to tracking date:\n(leave blank if new then)");
  grid->Add(m_wndUsageLabel, 0, wxALIGN_CENTER_VERTICAL);
  auto* usageRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndUsage = new CNumEdit(TRUE, this, kIdUsage, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
  m_wndUsageSpin = new CDecSpinButtonCtrl(this, kIdUsageSpin);
  m_wndUsageUnit = new wxStaticText(this, kIdUsageUnit, "km", wxDefaultPosition, wxSize(40, -1));
  usageRow->Add(m_wndUsage, 0, wxALIGN_CENTER_VERTICAL);
  usageRow->Add(m_wndUsageSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  usageRow->Add(m_wndUsageUnit, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(usageRow);

  label("Lifespan of that gear:\n(optional)");
  auto* lifespanRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndLifespan = new CNumEdit(FALSE, this, kIdLifespan, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
  m_wndLifespanSpin = new CDecSpinButtonCtrl(this, kIdLifespanSpin);
  m_wndLifespanUnit = new wxStaticText(this, kIdLifespanUnit, "km", wxDefaultPosition, wxSize(40, -1));
  lifespanRow->Add(m_wndLifespan, 0, wxALIGN_CENTER_VERTICAL);
  lifespanRow->Add(m_wndLifespanSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  lifespanRow->Add(m_wndLifespanUnit, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(lifespanRow);

  label("Note:");
  m_wndNote = new wxTextCtrl(this, kIdNote, wxEmptyString, wxDefaultPosition, wxSize(220, 60),
                             wxTE_MULTILINE);
  grid->Add(m_wndNote, 1, wxEXPAND);
  top->Add(grid, 1, wxEXPAND | wxALL, 10);

  auto* buttons = MakeOkCancelRow();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);

  // A new gear starts today: no date to choose.
  if (m_bNew) {
    // Hidden before SetSizerAndFit, so the fitted dialog reserves no space for them.
    m_wndStartLabel->Hide();
    m_wndStart->Hide();
  }
  SetSizerAndFit(top);

  // The spins step the number in their box by whole ones.
  const std::pair<CDecSpinButtonCtrl*, CNumEdit*> spins[] = {{m_wndUsageSpin, m_wndUsage},
                                                             {m_wndLifespanSpin, m_wndLifespan}};
  for (const auto& [spin, box] : spins) {
    spin->SetBuddy(box);
    spin->SetDecimalPlaces(0);
    // Stepping cannot go below 0, but a typed number can still be negative, so OnOK checks both
    // boxes again.
    spin->SetRange(0, kSpinMax);
  }

  // Only the unit labels change with the kind; figures already typed are not converted.
  m_wndTrack->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateUnits(); });
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CTrackableGearDlg::OnOK", [this] { OnOK(); }); },
       wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

// The order matters: the defaults come first, ShowGear overwrites them where there is a block, and
// UpdateUnits goes last because it reads the selection and m_amountUnit. It is called directly
// since SetSelection sends no choice event.
bool CTrackableGearDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndTrack->SetSelection(0);
  ShowTextWhole(*m_wndName, ToWx(m_gear.Name));
  m_wndNote->ChangeValue(ToWx(m_gear.Notes));
  m_wndStart->SetDate(GetDayStart(CTime::GetCurrentTime()));
  ShowGear();
  UpdateUnits();
  m_wndName->SetFocus();
  return true;
}

void CTrackableGearDlg::ShowGear() {
  SGEARDATA data;
  // If the block does not unpack, the defaults stand: distance, today and the profile's unit.
  if (!data.Unpack(m_gear.Blob.data(), m_gear.Blob.size())) return;
  m_wndTrack->SetSelection(data.TracksDuration() ? 1 : 0);
  m_amountUnit = data.AmountUnit();
  m_wndStart->SetDate(CTime(static_cast<std::int64_t>(data.Start)));
  m_wndUsage->ChangeValue(wxEmptyString);
  // A zero amount is shown as a blank box, in line with the labels' "leave blank"; the lifespan is
  // treated the same way.
  if (data.BaseAmount != 0) m_wndUsage->SetFloatValue(data.BaseAmount, 0);
  m_wndLifespan->ChangeValue(wxEmptyString);
  if (data.Lifespan != 0) m_wndLifespan->SetIntValue(data.Lifespan);
}

// Duration is in hours. For a distance, the gear's own unit wins over the profile's, so an old
// gear's figures keep their meaning after the profile's unit has changed.
void CTrackableGearDlg::UpdateUnits() {
  const std::string unit =
      m_wndTrack->GetSelection() == 1 ? LoadResString(IDS_HOURS_SHORT)
      : m_amountUnit < 0              ? GetDistanceUnitText()
                                      : GetDistanceUnitName(m_amountUnit);
  m_wndUsageUnit->SetLabel(ToWx(unit));
  m_wndLifespanUnit->SetLabel(ToWx(unit));
}

void CTrackableGearDlg::Refuse(const std::string& text, wxWindow* focus) {
  UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION, "", this);
  if (focus) focus->SetFocus();
}

void CTrackableGearDlg::OnOK() {
  // All edits go into a copy, so each early return below leaves m_gear unchanged.
  CTypedName gear = m_gear;
  gear.Name = Trim(FromWx(m_wndName->GetValue()));
  gear.Notes = FromWx(m_wndNote->GetValue());
  if (gear.Name.empty()) {
    Refuse(LoadResString(IDS_ENTER_NAME), m_wndName);
    return;
  }
  SGEARDATA data;
  data.Flags = m_wndTrack->GetSelection() == 1 ? kGearTracksDuration : 0;
  // A new gear takes today and ignores the hidden date field. Both cases are cut to the start of
  // the day, so the time of day does not matter.
  const CTime start = m_bNew ? GetDayStart(CTime::GetCurrentTime()) : GetDayStart(m_wndStart->GetDate());
  // The block holds the start as unsigned 32-bit seconds, which goes beyond 2038, up to 2106.
  data.Start = static_cast<std::uint32_t>(start.GetTime());
  data.BaseAmount = m_wndUsage->GetFloatValue();
  if (data.BaseAmount < 0) {
    Refuse(kPositiveValue, m_wndUsage);
    return;
  }
  int lifespan = 0;
  if (!ParseGearLifespan(FromWx(m_wndLifespan->GetValue()), lifespan)) {
    Refuse(kPositiveValue, m_wndLifespan);
    return;
  }
  data.Lifespan = lifespan;
  // A distance gear's figures keep the unit they were typed in.
  if (!data.TracksDuration()) data.SetAmountUnit(m_amountUnit < 0 ? GetProfileDistanceUnit() : m_amountUnit);
  const auto bytes = data.Pack();
  gear.Blob = BLOBEX(bytes.data(), bytes.size());

  // Stays FALSE without a document, so OK then reports a failed store and the dialog remains open.
  BOOL stored = FALSE;
  if (m_pDoc) {
    // The record's Id decides, not m_bNew: a nonzero Id updates the existing record and marks it
    // as in use, while 0 adds a new one.
    if (gear.Id != 0) {
      gear.Name_Flags |= kNameFlagInUse;
      stored = m_pDoc->m_Database.StampAndUpdateTypedName(gear, kMaskAllColumns);
    } else {
      stored = m_pDoc->AddNewTypedName(gear);
    }
  }
  if (!stored) {
    UiMessageBox(LoadResString(IDS_ERR_STORE_FAILED), MB_OK | MB_ICONERROR, "", this);
    return;
  }
  // Set before closing, since the caller reads the stored record from m_gear after IDOK.
  m_gear = gear;
  CloseDialog(IDOK);
}
