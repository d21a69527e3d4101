#include "workouts/editor/WorkoutSetDlg.h"

#include "platform/gui/TabPath.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdio>

#include "core/doc/ZynDoc.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/TypedNameCombo.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/items/gui/TypedNameDlg.h"
#include "workouts/items/gui/TypedNameExerciseDlg.h"

namespace {
constexpr int kIconEdit = 165, kIconDelete = 178, kIconAdd = 121;
}  // namespace

CWorkoutSetDlg::CWorkoutSetDlg(UINT templateId, WORD type, const std::string& title, CZynDoc* doc,
                               wxWindow* parent, const wxString& caption)
    : CDialogEx(templateId, parent, caption), m_nItemType(type), m_pDoc(doc), m_strItemTitle(title) {
  m_runItemDlg = [](CTypedNameDlg& dlg) { return dlg.ShowModal(); };
  m_top = new wxBoxSizer(wxVERTICAL);
  m_grid = new wxFlexGridSizer(2, 6, 8);
  m_grid->AddGrowableCol(1);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndItem = new CWorkoutSetCB(this, kIdItem, type == kTypeExercise ? kExerciseCacheName : kIntervalCacheName);
  auto button = [&](int id, int icon) {
    auto* b = new CButtonEx(this, id, "", wxDefaultPosition, wxSize(26, 24));
    b->SetIconResource(icon);
    return b;
  };
  m_wndAdd = button(kIdAdd, kIconAdd);
  m_wndEdit = button(kIdEdit, kIconEdit);
  m_wndDelete = button(kIdDelete, kIconDelete);
  row->Add(m_wndItem, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  row->Add(m_wndAdd, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
  row->Add(m_wndEdit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
  row->Add(m_wndDelete, 0, wxALIGN_CENTER_VERTICAL);
  AddRow(ToWx(title + ":"), row);

  BindCommand(kIdAdd, [this](wxCommandEvent&) { OnAdd(); });
  BindCommand(kIdEdit, [this](wxCommandEvent&) { OnEdit(); });
  BindCommand(kIdDelete, [this](wxCommandEvent&) { OnDelete(); });
  m_wndItem->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnSelChange(); });
}

CWorkoutSetDlg::~CWorkoutSetDlg() {
  // The chosen item heads the recently used block of the next run.
  if (m_wndItem && IsRealItemSelected()) {
    m_wndItem->CacheItem(m_wndItem->GetSelection());
    m_wndItem->SaveCachedItems();
  }
}

void CWorkoutSetDlg::AddRow(const wxString& label, wxWindow* control, int flags) {
  m_grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  m_grid->Add(control, 0, flags | wxALIGN_CENTER_VERTICAL);
}

void CWorkoutSetDlg::AddRow(const wxString& label, wxSizer* row) {
  m_grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  m_grid->Add(row, 0, wxEXPAND);
}

void CWorkoutSetDlg::FinishLayout() {
  // The item's Add, Edit and Delete buttons come after the fields in the Tab
  // order, before OK and Cancel: Tab from the item box goes on to the first
  // field, where the digits typed next belong.
  const wxWindowList& children = GetChildren();
  wxWindow* lastField = children.empty() ? nullptr : children.back();
  if (lastField && lastField != m_wndDelete) {
    MoveInTabPathOnPurpose(*m_wndAdd, *lastField);
    MoveInTabPathOnPurpose(*m_wndEdit, *m_wndAdd);
    MoveInTabPathOnPurpose(*m_wndDelete, *m_wndEdit);
  }
  m_top->Add(m_grid, 1, wxEXPAND | wxALL, 10);
  m_top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(m_top);
}

bool CWorkoutSetDlg::OnInitDialog() {
  m_wndItem->Clear();
  if (m_pDoc) FillTypedNameCombo(*m_pDoc, *m_wndItem, m_nItemType, true);
  m_wndItem->LoadCachedItems();
  // Once shown, when the toolkit has measured the box's parts.
  CallAfter([this] { FitItemBoxToEntries(); });
  CDialogEx::OnInitDialog();
  m_wndAdd->SetToolTip(ToWx("Add " + m_strItemTitle));
  m_wndEdit->SetToolTip(ToWx("Edit " + m_strItemTitle));
  m_wndDelete->SetToolTip(ToWx("Delete " + m_strItemTitle));
  EnableItemButtons(IsRealItemSelected());
  return true;
}

void CWorkoutSetDlg::FitItemBoxToEntries() {
  // The widest entry whole in the box's text area (the user's own items
  // are drawn in bold); the dialog grows with it.
  const wxFont bold = m_wndItem->GetFont().Bold();
  int widest = 0;
  for (unsigned int i = 0; i < m_wndItem->GetCount(); ++i) {
    int width = 0, height = 0;
    m_wndItem->GetTextExtent(m_wndItem->GetString(i), &width, &height, nullptr, nullptr, &bold);
    widest = std::max(widest, width);
  }
  const int area = m_wndItem->GetTextRect().width;
  const int shortfall = widest + 4 - area;
  if (area <= 0 || shortfall <= 0) return;
  m_wndItem->SetMinSize(wxSize(m_wndItem->GetSize().x + shortfall, -1));
  GetSizer()->SetSizeHints(this);
}

bool CWorkoutSetDlg::IsRealItemSelected() const {
  const int selection = m_wndItem->GetSelection();
  return selection >= 0 && GetComboItemData(*m_wndItem, static_cast<unsigned>(selection)) != 0;
}

BOOL CWorkoutSetDlg::GetSelectedItem(CTypedName& item) {
  if (!IsRealItemSelected() || m_pDoc == nullptr) return FALSE;
  const auto id = GetComboItemData(*m_wndItem, static_cast<unsigned>(m_wndItem->GetSelection()));
  return m_pDoc->m_TypedNameRS.FindExactTypedName(static_cast<WORD>(id), m_nItemType, item);
}

void CWorkoutSetDlg::SelectItemById(int id) {
  CTypedName item;
  std::string name;
  if (id != 0 && m_pDoc && m_pDoc->m_TypedNameRS.FindExactTypedName(static_cast<WORD>(id), 0, item))
    name = item.Name;
  m_wndItem->SetSelection(name.empty() ? wxNOT_FOUND : FindComboString(0, *m_wndItem, name));
}

void CWorkoutSetDlg::EnableItemButtons(BOOL enable) {
  m_wndEdit->Enable(enable != FALSE);
  m_wndDelete->Enable(enable != FALSE);
}

std::unique_ptr<CTypedNameDlg> CWorkoutSetDlg::CreateItemDlg(WORD id) {
  if (m_nItemType == kTypeExercise) return std::make_unique<CTypedNameExerciseDlg>(m_pDoc, id, this);
  return std::make_unique<CTypedNameDlg>(CTypedNameDlg::IDD, m_nItemType, id, m_pDoc, this);
}

void CWorkoutSetDlg::OnAdd() {
  std::unique_ptr<CTypedNameDlg> dlg = CreateItemDlg(0);
  dlg->SetTitle(ToWx("Add " + m_strItemTitle));
  if (m_runItemDlg(*dlg) != IDOK) return;
  const int index = m_wndItem->InsertSortedString(dlg->m_typedName.Name);
  SetComboItemData(*m_wndItem, static_cast<unsigned>(index), dlg->m_typedName.Id);
  m_wndItem->SetSelection(index);
  EnableItemButtons(TRUE);
  OnItemChanged();
}

void CWorkoutSetDlg::OnEdit() {
  if (!IsRealItemSelected()) return;
  const int selection = m_wndItem->GetSelection();
  const auto id = GetComboItemData(*m_wndItem, static_cast<unsigned>(selection));
  const std::string text = FromWx(m_wndItem->GetString(static_cast<unsigned>(selection)));
  std::unique_ptr<CTypedNameDlg> dlg = CreateItemDlg(static_cast<WORD>(id));
  dlg->SetTitle(ToWx("Edit " + text + " " + m_strItemTitle));
  if (m_runItemDlg(*dlg) != IDOK || dlg->m_typedName.Name == text) return;
  m_wndItem->Delete(static_cast<unsigned>(selection));
  const int index = m_wndItem->InsertSortedString(dlg->m_typedName.Name);
  SetComboItemData(*m_wndItem, static_cast<unsigned>(index), id);
  m_wndItem->SetSelection(index);
}

void CWorkoutSetDlg::OnDelete() {
  if (!IsRealItemSelected()) return;
  const int selection = m_wndItem->GetSelection();
  const auto id = GetComboItemData(*m_wndItem, static_cast<unsigned>(selection));
  const std::string text = FromWx(m_wndItem->GetString(static_cast<unsigned>(selection)));
  const std::string format = LoadResString(IDS_CONFIRM_DELETE_NAMED);
  char question[512];
  std::snprintf(question, sizeof question, format.c_str(), text.c_str());
  if (UiMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES) return;
  if (m_pDoc && !m_pDoc->m_Database.DeleteTypedName(static_cast<WORD>(id))) {
    UiMessageBox(LoadResString(IDS_ERR_STORE_FAILED), MB_OK | MB_ICONERROR, "", this);
    return;
  }
  m_wndItem->Delete(static_cast<unsigned>(selection));
  m_wndItem->SetSelection(wxNOT_FOUND);
  OnSelChange();
}

void CWorkoutSetDlg::OnSelChange() {
  EnableItemButtons(IsRealItemSelected());
  OnItemChanged();
}
