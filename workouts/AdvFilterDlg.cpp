#include "workouts/AdvFilterDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "controls/ControlEvents.h"
#include "core/text/LocaleFormat.h"
#include "core/text/TextHelpers.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "workouts/items/SetRules.h"

namespace {

constexpr const char* kCriteriaTexts[] = {"Is",           "Is not",
                                          "Is less than", "Is less than or equal to",
                                          "Is more than", "Is more than or equal to"};
constexpr char kSpecifyCriteria[] = "Please specify a criteria.";
constexpr char kSpecifyValue[] = "Please specify a value.";
constexpr char kSpecifyDuration[] = "Please specify the duration.";

}  // namespace


CAdvFieldCombo::CAdvFieldCombo(wxWindow* parent, wxWindowID id)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(170, -1), 0, nullptr,
                           wxCB_READONLY) {
  m_fontBold = GetFont().Bold();
}

void CAdvFieldCombo::SetEntries(std::vector<std::pair<std::string, int>> entries) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    if (a.second == 0 || b.second == 0) return a.second == 0 && b.second != 0;
    return CompareNoCase(a.first, b.first) < 0;
  });
  Clear();
  m_data.clear();
  for (const auto& [text, data] : entries) {
    Append(ToWx(text));
    m_data.push_back(data);
  }
}

int CAdvFieldCombo::GetEntryData(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < m_data.size() ? m_data[index] : 0;
}

int CAdvFieldCombo::FindData(int data) const {
  for (std::size_t i = 0; i < m_data.size(); ++i)
    if (m_data[i] == data) return static_cast<int>(i);
  return -1;
}

void CAdvFieldCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  if (item == wxNOT_FOUND) return;
  const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0 && !(flags & wxODCB_PAINTING_CONTROL);
  dc.SetFont(IsBoldEntry(item) ? m_fontBold : GetFont());
  dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
  const int y = rect.y + (rect.height - dc.GetCharHeight()) / 2;
  dc.DrawText(GetString(item), rect.x + 2, std::max(rect.y + 1, y));
}

CAdvFilterDlg::CAdvFilterDlg(CZynDoc* doc, wxWindow* parent)
    : CDialogEx(IDD, parent, "Advanced Workout Filter"), m_pDoc(doc) {
  m_filter.bOnlyWithValues = 1;
  m_filter.bIgnoreActivityFilter = 0;
  m_filter.nConditions = 0;
  m_strDurationPattern = GetTimeFieldPattern(g_currentProfile.UseSeconds != 0);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Show workouts:"), 0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndMatchAll = new wxRadioButton(this, kIdMatchAll, "that match all the conditions below",
                                    wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_wndMatchAny = new wxRadioButton(this, kIdMatchAny, "that match at least one of the conditions below");
  top->Add(m_wndMatchAll, 0, wxLEFT | wxTOP, 16);
  top->Add(m_wndMatchAny, 0, wxLEFT | wxTOP, 16);

  auto* grid = new wxFlexGridSizer(3, 6, 8);
  for (const char* heading : {"Field", "Criteria", "Value"}) grid->Add(new wxStaticText(this, wxID_ANY, heading));
  for (int i = 0; i < kAdvFilterRows; ++i) {
    SRow& row = m_rows[i];
    row.field = new CAdvFieldCombo(this, kRowIds[i][0]);
    row.criteria = new wxChoice(this, kRowIds[i][1], wxDefaultPosition, wxSize(170, -1));
    row.values = new wxChoice(this, kRowIds[i][2], wxDefaultPosition, wxSize(170, -1));
    row.number = new CNumEdit(TRUE, this, kRowIds[i][3], wxEmptyString, wxDefaultPosition, wxSize(170, -1));
    row.duration = new CEGridTimeEdit(this, kRowIds[i][4], wxDefaultPosition, wxSize(170, -1));
    row.duration->SetShowSeconds(g_currentProfile.UseSeconds != 0);
    grid->Add(row.field);
    grid->Add(row.criteria);
    // The value list, the number box and the duration share one place.
    auto* value = new wxBoxSizer(wxHORIZONTAL);
    value->Add(row.values);
    value->Add(row.number);
    value->Add(row.duration);
    grid->Add(value);
    row.field->Bind(wxEVT_COMBOBOX, [this, i](wxCommandEvent&) { OnFieldChange(i); });
  }
  top->Add(grid, 0, wxALL, 10);

  m_wndOnlyWithValues = new wxCheckBox(
      this, kIdOnlyWithValues, "Only show workouts that have some specified values for the fields above.");
  top->Add(m_wndOnlyWithValues, 0, wxLEFT | wxRIGHT, 10);
  // GTK cannot lay a link over part of a check box's text: the sentence is
  // the check box, the link and a label side by side.
  auto* ignore = new wxBoxSizer(wxHORIZONTAL);
  m_wndIgnoreActivities = new wxCheckBox(this, kIdIgnoreActivities, "Ignore the");
  m_wndIgnoreActivities->SetName("Ignore the activity filter and search all workouts.");
  m_wndIgnoreActivities->SetToolTip("Ignore the activity filter and search all workouts.");
  m_wndLink = new CIExploreCtrl(this, kIdActivityLink, "activity filter");
  m_wndLink->m_bNotifyOnly = TRUE;
  m_wndLink->SetOwner(this);
  m_wndIgnoreTail = new wxStaticText(this, wxID_ANY, "and search all workouts.");
  ignore->Add(m_wndIgnoreActivities, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  ignore->Add(m_wndLink, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  ignore->Add(m_wndIgnoreTail, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(ignore, 0, wxALL, 10);

  auto* buttons = MakeOkCancelRow();
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CAdvFilterDlg::OnOK", [this] { OnOK(); }); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(EVT_ZOLM_LINK_CLICKED, [this](wxCommandEvent&) { OnActivityLink(); }, kIdActivityLink);
}

bool CAdvFilterDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_fontBold = GetFont().Bold();
  m_customFields.clear();
  if (m_pDoc) {
    CTypedName record;
    for (BOOL found = m_pDoc->m_TypedNameRS.FindFirstTypedNameByType(kTypeCustomField, "Name", record);
         found; found = m_pDoc->m_TypedNameRS.FindNextTypedName(record))
      if (record.Name_Flags & kNameFlagInUse) m_customFields.push_back(record);
    m_pDoc->m_TypedNameRS.Close();
  }
  for (SRow& row : m_rows) {
    row.field->m_fontBold = m_fontBold;
    FillFieldList(row);
    row.duration->SetTotalSeconds(0);
    row.number->Hide();
    row.duration->Hide();
    row.criteria->Disable();
  }
  m_wndOnlyWithValues->SetValue(m_filter.bOnlyWithValues != 0);
  m_wndIgnoreActivities->SetValue(m_filter.bIgnoreActivityFilter != 0);
  m_nRadio = 0;
  if (m_filter.nConditions != 0) {
    m_nRadio = m_filter.bMatchAll ? 0 : 1;
    for (int i = 0; i < kAdvFilterRows; ++i)
      if (!m_filter.aCond[i].bEmpty) RestoreRow(i, m_filter.aCond[i]);
  }
  (m_nRadio == 0 ? m_wndMatchAll : m_wndMatchAny)->SetValue(true);
  Layout();
  return true;
}

void CAdvFilterDlg::FillFieldList(SRow& row) {
  std::vector<std::pair<std::string, int>> entries = {{"", kAdvFieldNone}};
  for (const CTypedName& field : m_customFields) entries.push_back({field.Name, MakeAdvCustomField(field.Id)});
  entries.insert(entries.end(), {{"Activity", kAdvFieldActivity},
                                 {"Workout type", kAdvFieldWorkoutType},
                                 {"Duration", kAdvFieldDuration},
                                 {"Distance", kAdvFieldDistance},
                                 {"Course", kAdvFieldCourse},
                                 {"Average HR", kAdvFieldAverageHR},
                                 {"Maximum HR", kAdvFieldMaximumHR},
                                 {"Exertion", kAdvFieldExertion},
                                 {"Rating", kAdvFieldRating},
                                 {"Energy", kAdvFieldEnergy}});
  row.field->SetEntries(std::move(entries));
}

bool CAdvFilterDlg::IsSelectionField(int field) const {
  if (!IsAdvCustomField(field)) return false;
  for (const CTypedName& f : m_customFields)
    if (f.Id == GetAdvCustomFieldId(field)) return (f.Name_Flags & kCustomFieldList) != 0;
  return false;
}

std::vector<std::string> CAdvFilterDlg::GetCustomFieldValues(int field) const {
  std::vector<std::string> items;
  for (const CTypedName& f : m_customFields)
    if (f.Id == GetAdvCustomFieldId(field)) f.GetListItems(items);
  return items;
}

void CAdvFilterDlg::SetValueEntries(SRow& row, std::vector<std::pair<std::string, std::intptr_t>> entries,
                                    bool sort) {
  if (sort)
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return CompareNoCase(a.first, b.first) < 0; });
  row.values->Clear();
  row.valueData.clear();
  for (const auto& [text, data] : entries) {
    row.values->Append(ToWx(text));
    row.valueData.push_back(data);
  }
}

void CAdvFilterDlg::ShowValueControl(SRow& row, int which) {
  row.values->Show(which == 0);
  row.number->Show(which == 1);
  row.duration->Show(which == 2);
  Layout();
}

void CAdvFilterDlg::OnFieldChange(int index) {
  SRow& row = m_rows[index];
  const int selection = row.field->GetSelection();
  if (selection == wxNOT_FOUND) {
    row.criteria->Disable();
    return;
  }
  row.criteria->Enable();
  row.values->Clear();
  row.valueData.clear();
  row.number->ChangeValue(wxEmptyString);
  row.duration->SetTotalSeconds(0);
  const int field = row.field->GetEntryData(selection);
  auto setCriteria = [&](int count) {
    row.criteria->Clear();
    for (int i = 0; i < count; ++i) row.criteria->Append(kCriteriaTexts[i]);
  };
  auto fixedList = [&](const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::intptr_t>> entries;
    for (std::size_t i = 0; i < names.size(); ++i) entries.push_back({names[i], static_cast<std::intptr_t>(i)});
    SetValueEntries(row, std::move(entries), false);
  };
  switch (field) {
    case kAdvFieldNone:
      row.criteria->Clear();
      ShowValueControl(row, 0);
      return;
    case kAdvFieldActivity:
    case kAdvFieldCourse: {
      CWaitCursorGuard wait;
      setCriteria(2);
      std::vector<std::pair<std::string, std::intptr_t>> entries;
      if (m_pDoc) {
        const WORD type = field == kAdvFieldActivity ? kTypeActivity : kTypeCourse;
        for (const auto& item : m_pDoc->GetTypedNameComboItems(type, false)) entries.push_back({item.text, item.data});
        if (field == kAdvFieldActivity)
          for (int a = 1; a <= 30 && static_cast<std::size_t>(a) < m_pDoc->m_astrActivityNames.size(); ++a)
            entries.push_back({m_pDoc->m_astrActivityNames[a], -a});
      }
      SetValueEntries(row, std::move(entries), true);
      ShowValueControl(row, 0);
      return;
    }
    case kAdvFieldWorkoutType:
      setCriteria(2);
      fixedList({"Cardio-vascular", "Strenth training"});
      ShowValueControl(row, 0);
      return;
    case kAdvFieldExertion:
    case kAdvFieldRating:
    case kAdvFieldEnergy:
      setCriteria(2);
      if (m_pDoc)
        fixedList(field == kAdvFieldExertion ? m_pDoc->m_astrEffortNames
                  : field == kAdvFieldRating ? m_pDoc->m_astrRatingNames
                                             : m_pDoc->m_astrEnergyLevelNames);
      ShowValueControl(row, 0);
      return;
    case kAdvFieldDuration:
      setCriteria(6);
      ShowValueControl(row, 2);
      return;
    default:
      if (IsSelectionField(field)) {
        setCriteria(2);
        fixedList(GetCustomFieldValues(field));
        ShowValueControl(row, 0);
      } else {
        setCriteria(6);
        ShowValueControl(row, 1);
      }
      return;
  }
}

void CAdvFilterDlg::RestoreRow(int index, const SADVFILTERCOND& cond) {
  SRow& row = m_rows[index];
  const int entry = row.field->FindData(cond.nField);
  row.field->SetSelection(entry);
  if (entry < 0) return;  // a custom field deleted since
  OnFieldChange(index);
  if (cond.nCriteria >= 0 && static_cast<unsigned>(cond.nCriteria) < row.criteria->GetCount())
    row.criteria->SetSelection(cond.nCriteria);
  auto selectData = [&](std::intptr_t data) {
    for (std::size_t i = 0; i < row.valueData.size(); ++i)
      if (row.valueData[i] == data) row.values->SetSelection(static_cast<int>(i));
  };
  auto selectIndex = [&](int i) {
    if (i >= 0 && static_cast<unsigned>(i) < row.values->GetCount()) row.values->SetSelection(i);
  };
  const auto stored = static_cast<std::intptr_t>(cond.dValue);
  switch (cond.nField) {
    case kAdvFieldActivity:
    case kAdvFieldCourse:
      selectData(stored);
      break;
    case kAdvFieldWorkoutType:
    case kAdvFieldExertion:
    case kAdvFieldRating:
    case kAdvFieldEnergy:
      selectIndex(static_cast<int>(stored));
      break;
    case kAdvFieldDuration:
      // A time of day: a span of a day or more shows its hours past the day.
      row.duration->SetTotalSeconds(SpanAsTimeOfDay(static_cast<std::int64_t>(cond.dValue)));
      break;
    default:
      if (IsSelectionField(cond.nField))
        selectIndex(static_cast<int>(stored) - 1);
      else
        row.number->ChangeValue(ToWx(FormatLocaleNumber(cond.dValue, 0)));
      break;
  }
}

void CAdvFilterDlg::Refuse(const std::string& text, wxWindow* focus) {
  UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION, "", this);
  if (focus) focus->SetFocus();
}

int CAdvFilterDlg::ReadRow(int index, SADVFILTERCOND& cond) {
  SRow& row = m_rows[index];
  cond = SADVFILTERCOND();
  const int selection = row.field->GetSelection();
  const int field = row.field->GetEntryData(selection);
  if (selection == wxNOT_FOUND || field == kAdvFieldNone) return 0;
  cond.nField = field;
  const int criteria = row.criteria->GetSelection();
  if (criteria == wxNOT_FOUND) {
    Refuse(kSpecifyCriteria, row.criteria);
    return -1;
  }
  cond.nCriteria = criteria;
  const bool selectionField = IsSelectionField(field);
  switch (field) {
    case kAdvFieldActivity:
    case kAdvFieldCourse:
    case kAdvFieldWorkoutType:
    case kAdvFieldExertion:
    case kAdvFieldRating:
    case kAdvFieldEnergy: {
      const int value = row.values->GetSelection();
      if (value == wxNOT_FOUND) {
        Refuse(kSpecifyValue, row.values);
        return -1;
      }
      if (field == kAdvFieldActivity || field == kAdvFieldCourse)
        cond.dValue = static_cast<std::int16_t>(row.valueData[static_cast<std::size_t>(value)]);
      else
        cond.dValue = value;
      break;
    }
    case kAdvFieldDuration: {
      const std::int64_t seconds = row.duration->GetTotalSeconds();
      if (seconds == 0) {
        Refuse(kSpecifyDuration, row.duration);
        return -1;
      }
      cond.dValue = static_cast<double>(seconds);
      break;
    }
    default:
      if (selectionField) {
        const int value = row.values->GetSelection();
        if (value == wxNOT_FOUND) {
          Refuse(kSpecifyValue, row.values);
          return -1;
        }
        cond.dValue = value + 1;
      } else {
        const std::string text = FromWx(row.number->GetValue());
        double value = 0;
        if (text.empty() || !ParseLocaleDouble(text, value)) {
          Refuse(kSpecifyValue, row.number);
          return -1;
        }
        cond.dValue = value;
      }
      break;
  }
  cond.bEmpty = 0;
  return 1;
}

void CAdvFilterDlg::OnOK() {
  SADVFILTER filter = m_filter;
  m_nRadio = m_wndMatchAny->GetValue() ? 1 : 0;
  filter.bMatchAll = m_nRadio == 0 ? 1 : 0;
  filter.bOnlyWithValues = m_wndOnlyWithValues->GetValue() ? 1 : 0;
  filter.bIgnoreActivityFilter = m_wndIgnoreActivities->GetValue() ? 1 : 0;
  filter.nConditions = 0;
  for (int i = 0; i < kAdvFilterRows; ++i) {
    const int read = ReadRow(i, filter.aCond[i]);
    if (read < 0) return;
    filter.nConditions += read;
  }
  m_filter = filter;
  CloseDialog(IDOK);
}

void CAdvFilterDlg::OnActivityLink() {
  wxWindow* main = GetParentWnd() ? wxGetTopLevelParent(GetParentWnd()) : nullptr;
  if (!main && wxTheApp) main = wxTheApp->GetTopWindow();
  if (!main || main == this) return;
  wxCommandEvent command(wxEVT_MENU, kCommandActivityFilter);
  command.SetEventObject(this);
  main->GetEventHandler()->ProcessEvent(command);
}
