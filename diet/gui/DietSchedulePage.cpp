/*
 * Edits the meals of a usual day in a list that belongs to the page, one entry at a time in a
 * small dialog. Adding and editing hand the dialog a local entry by reference; only after IDOK
 * does that entry go into the schedule, and the list is then refilled with the index the schedule
 * returns selected. The settings are reached only in Save, which first checks the number of meals
 * and then asks about the total. Load has to run before the list has anything to show.
 */
#include "diet/gui/DietSchedulePage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>

#include "controls/ButtonEx.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/ControlEvents.h"
#include "controls/EGridTimeEdit.h"
#include "controls/EditEx.h"
#include "controls/ListCtrlEx.h"
#include "controls/ReportListExtents.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

// A type outside the name table, such as the -1 of an entry without a type, gives an empty name
// instead of reading past the table.
std::string MealTypeName(int type) {
  if (type < 0 || type >= static_cast<int>(g_mealTypeNames.size())) return {};
  return g_mealTypeNames[type];
}

}  // namespace

// --- The entry dialog -------------------------------------------------------------

CMealScheduleDlg::CMealScheduleDlg(SMEALSCHEDULEENTRY& entry, wxWindow* parent)
    : CDialogEx(409, parent, "Meal Schedule"), m_entry(entry) {
  // The entry is kept as a reference, so the caller's variable must outlive the dialog.
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 2, 6, 8);
  grid->Add(new wxStaticText(this, wxID_ANY, "Meal:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndType = new wxChoice(this, kIdType, wxDefaultPosition, wxSize(160, -1));
  grid->Add(m_wndType);
  grid->Add(new wxStaticText(this, wxID_ANY, "Time:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndTime = new CEGridTimeEdit(this, kIdTime, wxDefaultPosition, wxSize(90, -1));
  m_wndTime->UseTimeOfDayClock();
  grid->Add(m_wndTime);
  grid->Add(new wxStaticText(this, wxID_ANY, "Energy (%):"), 0, wxALIGN_CENTER_VERTICAL);
  auto* percent = new wxBoxSizer(wxHORIZONTAL);
  m_wndPercent = new CEditEx(this, kIdPercent, wxEmptyString, wxDefaultPosition, wxSize(60, -1));
  // Three characters are enough for 100, the top of the spin button's range.
  m_wndPercent->SetMaxLength(3);
  percent->Add(m_wndPercent, 0, wxALIGN_CENTER_VERTICAL);
  auto* spin = new CDecSpinButtonCtrl(this, kIdSpin);
  spin->SetBuddy(m_wndPercent);  // steps the whole number shown by ones
  spin->SetDecimalPlaces(0);
  m_wndSpin = spin;
  m_wndSpin->SetRange(0, 100);
  percent->Add(m_wndSpin, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(percent);
  top->Add(grid, 0, wxALL, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  // The box follows g_mealTypeOrder, so a position in it is not a type number. Each item carries
  // its type as client data, and OnOK reads it back from there. An entry whose type matches none
  // of the items leaves the box without a selection.
  for (int type : g_mealTypeOrder) {
    m_wndType->Append(wxString::FromUTF8(MealTypeName(type)),
                      reinterpret_cast<void*>(static_cast<std::intptr_t>(type)));
    if (type == m_entry.nMealType) m_wndType->SetSelection(m_wndType->GetCount() - 1);
  }
  // A new entry (no share yet) opens on the time of day now, as a time field does.
  if (m_entry.nPercent != 0) {
    // Minutes since midnight split into hour and minute: 750 gives 12 and 30.
    m_wndTime->SetTime(m_entry.nMinutes / 60, m_entry.nMinutes % 60);
  } else {
    const CTime now = CTime::GetCurrentTime();
    m_wndTime->SetTime(now.GetHour(), now.GetMinute());
  }
  // A share of 0 leaves the field empty, to be typed in.
  if (m_entry.nPercent != 0) {
    m_wndPercent->ChangeValue(wxString::Format("%d", m_entry.nPercent));
  }
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  if (parent != nullptr) CentreOnParent();
}

// All changes go into a copy first, so a refused or cancelled dialog leaves the caller's entry as
// it was.
void CMealScheduleDlg::OnOK() {
  SMEALSCHEDULEENTRY edited = m_entry;
  const int selection = m_wndType->GetSelection();
  // No selection becomes -1 and is left to CheckMealScheduleEntry to judge, as is the share.
  edited.nMealType = selection == wxNOT_FOUND
                         ? -1
                         : static_cast<int>(reinterpret_cast<std::intptr_t>(
                               m_wndType->GetClientData(static_cast<unsigned>(selection))));
  edited.nMinutes = m_wndTime->GetMinutesOfDay();
  long percent = 0;
  const wxString text = m_wndPercent->GetValue().Strip(wxString::both);
  // Empty text, text that is no whole number and values beyond 1000 either way all count as 0. The
  // check below therefore sees one plain value for them, and the cast to 32 bits cannot overflow.
  if (!text.ToLong(&percent) || percent < -1000 || percent > 1000) percent = 0;
  edited.nPercent = static_cast<int32_t>(percent);
  int field = 0;
  // `field` tells which control the message is about: 0 puts the focus on the meal box, any other
  // value on the share.
  const std::string message = CheckMealScheduleEntry(edited, field);
  if (!message.empty()) {
    UiMessageBox(message, MB_OK | MB_ICONEXCLAMATION, "", this);
    if (field == 0)
      m_wndType->SetFocus();
    else
      m_wndPercent->SetFocus();
    return;
  }
  m_entry = edited;
  CloseDialog(IDOK);
}

// --- The page ----------------------------------------------------------------------

CDietScheduleDlg::CDietScheduleDlg(wxWindow* parent) : wxPanel(parent, 2189) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY,
                            "The meals of a usual day, with their time and their share of the "
                            "day's energy:"),
           0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndList = new CListCtrlEx(this, kIdList, wxDefaultPosition, wxSize(280, 200));
  m_wndList->ModifyListStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  m_wndList->InsertColumn(0, "Meal", LVCFMT_LEFT, 100);
  m_wndList->InsertColumn(1, "Time", LVCFMT_LEFT, 75);
  m_wndList->InsertColumn(2, "Energy %", LVCFMT_LEFT, 75);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_wndList, 1, wxEXPAND | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  m_wndAdd = new CButtonEx(this, kIdAdd, "Add");
  m_wndAdd->SetIconResource(121);
  m_wndEdit = new CButtonEx(this, kIdEdit, "Edit");
  m_wndEdit->SetIconResource(165);
  m_wndDelete = new CButtonEx(this, kIdDelete, "Delete");
  m_wndDelete->SetIconResource(178);
  for (CButtonEx* button : {m_wndAdd, m_wndEdit, m_wndDelete})
    buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 6);
  row->Add(buttons, 0);
  top->Add(row, 1, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kIdEdit);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
  // CallAfter opens the modal dialog once the list has finished handling the double click, not
  // from inside its event.
  m_wndList->Bind(EVT_ZOLM_LIST_DBLCLK, [this](CListViewEvent& event) {
    // Only a double click on an item edits; empty space does nothing.
    if (event.iItem >= 0) CallAfter([this] { OnEdit(); });
  });
}

void CDietScheduleDlg::Load() {
  m_schedule.Load();
  FillList(0);
}

// Rebuilds all rows from the schedule, so row numbers and schedule indexes stay the same; OnEdit
// and OnDelete rely on that. `select` may lie past the end: with three entries, 5 selects row 2.
void CDietScheduleDlg::FillList(int select) {
  m_wndList->DeleteAllItems();
  const auto& entries = m_schedule.Entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SMEALSCHEDULEENTRY& entry = entries[i];
    const int item = m_wndList->InsertItem(static_cast<int>(i), MealTypeName(entry.nMealType));
    // Held to 0 to 1439, the minutes of one day, so that CTime gets a valid hour: 1500 would show
    // as 23:59. The stored entry is not changed. The date is only a filler for formatting a time
    // of day.
    const int minutes = std::min(1439, std::max(0, static_cast<int>(entry.nMinutes)));
    m_wndList->SetItemText(item, 1,
                           FormatTimeOfDayShort(CTime(2000, 1, 1, minutes / 60, minutes % 60, 0)));
    m_wndList->SetItemText(item, 2, std::to_string(entry.nPercent));
  }
  // Each column as wide as its title and its names at any font.
  for (int column = 0; column < 3; ++column) WidenReportColumn(*m_wndList, column);
  // An empty list has nothing to select, edit or delete, so both buttons go grey.
  const bool any = !entries.empty();
  m_wndEdit->Enable(any);
  m_wndDelete->Enable(any);
  if (any) m_wndList->SelectSingleItem(std::min(select, static_cast<int>(entries.size()) - 1));
}

int CDietScheduleDlg::Selected() const { return m_wndList->GetNextItem(-1, LVNI_SELECTED); }

void CDietScheduleDlg::OnAdd() {
  // Tested before the dialog opens, so nobody fills in a meal that cannot be added.
  if (!m_schedule.CanAdd()) {
    UiMessageBox("Please limit the number of meal to 8.", MB_OK | MB_ICONEXCLAMATION, "", this);
    return;
  }
  // The type -1 starts the dialog without a chosen meal, and the share 0 marks the entry as new
  // there.
  SMEALSCHEDULEENTRY entry{-1, 720, 0};
  CMealScheduleDlg dialog(entry, this);
  if (dialog.ShowModal() != IDOK) return;
  FillList(m_schedule.Insert(entry));
}

void CDietScheduleDlg::OnEdit() {
  const int index = Selected();
  // Nothing selected gives an index below 0. The upper test keeps the index inside the schedule.
  if (index < 0 || index >= m_schedule.Count()) return;
  SMEALSCHEDULEENTRY entry = m_schedule.Entries()[index];
  CMealScheduleDlg dialog(entry, this);
  if (dialog.ShowModal() != IDOK) return;
  // The row to select is the one Replace returns, not the old index.
  FillList(m_schedule.Replace(index, entry));
}

void CDietScheduleDlg::OnDelete() {
  const int index = Selected();
  if (index < 0 || index >= m_schedule.Count()) return;
  // "No" is the default button, so a stray Return deletes nothing.
  if (UiMessageBox("Are you sure you want to delete this entry?", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "",
                   this) != IDYES)
    return;
  m_schedule.Remove(index);
  FillList(0);
}

// Too many meals refuses the save outright, while an unusual total is only a question that OK
// overrides. The count comes first, so the user is not asked about a list that is refused anyway.
bool CDietScheduleDlg::Save() {
  const std::string tooMany = m_schedule.CountMessage();
  if (!tooMany.empty()) {
    UiMessageBox(tooMany, MB_OK | MB_ICONEXCLAMATION, "", this);
    return false;
  }
  const std::string question = m_schedule.TotalQuestion();
  if (!question.empty() &&
      UiMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION, "", this) != IDOK)
    return false;
  // WriteTo fills a copy of the global record, and its result decides whether the copy is stored
  // at all.
  CTypedName record = g_mealScheduleRecord;
  // A failed store has shown its message; the schedule in use is the edited
  // one all the same.
  if (m_schedule.WriteTo(record)) SaveMealSchedule(record);
  return true;
}
