// The Details page of the health editor: the body measurements and the blood
// markers in two editable grids over the record's blobs.
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>
#include <iterator>

#include "controls/SeparatorCtrl.h"
#include "core/records/HealthBlobs.h"
#include "core/text/Colors.h"
#include "core/text/TextHelpers.h"
#include "core/text/Units.h"
#include "core/db/TypedName.h"
#include "core/profile/ProfileOptions.h"
#include "core/profile/UserProfile.h"
#include "core/db/TypedNameRS.h"
#include "core/doc/ZynDoc.h"
#include "diet/health/DailyHealthDlg.h"

namespace {

constexpr DWORD kUserMarkerBit = 0x80000000u;
constexpr WORD kMarkerType = 32;
// The marker grid's columns: name, value and the value's unit.
constexpr int kUnitColumn = 2;
constexpr int kValueWidth = 60;
constexpr int kUnitWidth = 62;

OLE_COLOR Ole(COLORREF c) { return static_cast<OLE_COLOR>(c); }

}  // namespace

// --- Data sources ----------------------------------------------------------------

void CMeasureGridData::GetCellValue(CGridValue* value, int column, int row) {
  if (column == 0) {
    *value = CGridValue::Text(row >= 0 && row < kBodyMeasurementCount ? kBodyMeasurementNames[row]
                                                                       : "");
    return;
  }
  // Kept in centimetres, shown and typed in the profile's unit.
  *value = CGridValue::R4(ReadShownBodyMeasurement(m_pRecord->Body_Measurements, row).value_or(0.0f));
}

void CMeasureGridData::SetCellValue(int column, int row, const CGridValue& value) {
  if (column != 1) return;
  WriteShownBodyMeasurement(m_pRecord->Body_Measurements, row, value.GetR4());
}

float CMarkerGridData::GetValue(DWORD rowData) const {
  if (rowData & kUserMarkerBit) {
    const std::size_t index = rowData & ~kUserMarkerBit;
    return index < m_aMarkers.size() ? m_aMarkers[index].Value : 0.0f;
  }
  return ReadBuiltinMarker(m_pRecord->Blood_Markers, static_cast<int>(rowData)).value_or(0.0f);
}

void CMarkerGridData::SetValue(DWORD rowData, float value) {
  if (rowData & kUserMarkerBit) {
    const std::size_t index = rowData & ~kUserMarkerBit;
    if (index < m_aMarkers.size()) m_aMarkers[index].Value = value;
    return;
  }
  EnsureBlobFixedPart(m_pRecord->Blood_Markers, kBloodMarkersFixedSize);
  WriteBuiltinMarker(m_pRecord->Blood_Markers, static_cast<int>(rowData), value);
}

int CMarkerGridData::GetUnit(DWORD rowData) const {
  if (rowData & kUserMarkerBit) return -1;
  return ReadBuiltinMarkerUnit(m_pRecord->Blood_Markers, static_cast<int>(rowData));
}

void CMarkerGridData::SetUnit(DWORD rowData, int unit) {
  if (rowData & kUserMarkerBit) return;
  EnsureBlobFixedPart(m_pRecord->Blood_Markers, kBloodMarkersFixedSize);
  WriteBuiltinMarkerUnit(m_pRecord->Blood_Markers, static_cast<int>(rowData), unit);
}

std::vector<std::string>& CMarkerGridData::GetCellList(int column, int row) {
  m_list.clear();
  CEGridCtrl* list = m_ppList ? *m_ppList : nullptr;
  if (column != kUnitColumn || !list || row < 0 || row >= list->GetItemCount()) return m_list;
  const auto rowData = static_cast<DWORD>(list->GetItemData(row));
  if (rowData & kUserMarkerBit) return m_list;
  const int marker = static_cast<int>(rowData);
  for (int unit = 0; unit < CountBuiltinMarkerUnits(marker); ++unit)
    m_list.emplace_back(GetBuiltinMarkerUnit(marker, unit));
  return m_list;
}

void CMarkerGridData::GetCellValue(CGridValue* value, int column, int row) {
  CEGridCtrl* list = m_ppList ? *m_ppList : nullptr;
  if (!list) {
    *value = CGridValue();
    return;
  }
  if (column == 0) {
    *value = CGridValue::Text(list->GetItemText(row, 0));
    return;
  }
  const auto rowData = static_cast<DWORD>(list->GetItemData(row));
  if (column == kUnitColumn) {
    // The user's own markers have a name only, no unit.
    const int unit = GetUnit(rowData);
    *value = unit < 0 ? CGridValue() : CGridValue::I4(unit);
    return;
  }
  *value = CGridValue::R4(GetValue(rowData));
}

void CMarkerGridData::SetCellValue(int column, int row, const CGridValue& value) {
  CEGridCtrl* list = m_ppList ? *m_ppList : nullptr;
  if (!list || row < 0 || row >= list->GetItemCount()) return;
  const auto rowData = static_cast<DWORD>(list->GetItemData(row));
  if (column == 1) SetValue(rowData, value.GetR4());
  if (column == kUnitColumn) SetUnit(rowData, static_cast<int>(value.ChoiceIndex()));
}

void CMarkerGridData::LoadCustomMarkers(CEGridCtrl* list, CZynDoc* doc) {
  m_aMarkers.clear();
  if (doc) {
    CTypedName definition;
    std::vector<std::pair<std::string, std::int16_t>> found;
    if (doc->m_TypedNameRS.FindFirstTypedNameByType(kMarkerType, "Name", definition)) {
      do {
        if (definition.Name_Flags & kNameFlagInUse)
          found.emplace_back(definition.Name, static_cast<std::int16_t>(definition.Id));
      } while (doc->m_TypedNameRS.FindNextTypedName(definition));
    }
    doc->m_TypedNameRS.Close();
    for (const auto& [name, id] : found) {
      m_aMarkers.push_back({id, 0.0f});
      if (list)
        InsertSortedRow(list, name,
                        kUserMarkerBit | static_cast<DWORD>(m_aMarkers.size() - 1));
    }
  }
  // Values of markers no longer in use are not shown (and dropped on store).
  for (const SUserMarkerValue& entry : ReadUserMarkers(m_pRecord->Blood_Markers)) {
    for (SCUSTOMMARKER& marker : m_aMarkers)
      if (static_cast<std::uint16_t>(marker.Id) == entry.id) {
        marker.Value = entry.value;
        break;
      }
  }
}

void CMarkerGridData::StoreCustomMarkers() {
  std::vector<SUserMarkerValue> values;
  for (const SCUSTOMMARKER& marker : m_aMarkers)
    values.push_back({static_cast<std::uint16_t>(marker.Id), marker.Value});
  WriteUserMarkers(m_pRecord->Blood_Markers, values);
  DropMarkerUnitsWithoutValue(m_pRecord->Blood_Markers);
}

int InsertSortedRow(CEGridCtrl* list, const std::string& name, DWORD data) {
  int row = 0;
  const int count = list->GetItemCount();
  while (row < count && CompareNoCase(list->GetItemText(row, 0), name) <= 0) ++row;
  row = list->InsertItem(row, name);
  list->SetItemData(row, static_cast<LPARAM>(data));
  list->InsertRowCells(row);
  return row;
}

// --- The page -------------------------------------------------------------------

CHealthDetailsDlg::CHealthDetailsDlg(CHealth* record)
    : m_measureData(record), m_markerData(record, &m_wndMarkers) {}

bool CHealthDetailsDlg::Create(wxWindow* parent, CZynDoc* doc) {
  if (!wxPanel::Create(parent, IDD)) return false;
  const COLORREF captionColor = GetThemeColor(3029);
  auto section = [&](const char* text) {
    auto* line = new CSeparatorCtrl(this, wxID_ANY, text, wxDefaultPosition, wxSize(200, 16));
    line->SetForegroundColour(
        wxColour(GetRValue(captionColor), GetGValue(captionColor), GetBValue(captionColor)));
    return line;
  };

  m_nameFormat.nFormat = DT_SINGLELINE | DT_VCENTER;
  m_measureFormat.nFormat = DT_SINGLELINE | DT_VCENTER;
  m_measureFormat.crText = Ole(RGB(0, 0, 255));
  m_measureFormat.crBack = Ole(RGB(204, 204, 255));
  m_markerFormat.nFormat = DT_SINGLELINE | DT_VCENTER;
  m_markerFormat.crText = Ole(RGB(192, 0, 0));
  m_markerFormat.crBack = Ole(RGB(255, 204, 204));
  m_nameEditor.nKind = EGRID_EDIT_NONE;
  m_valueEditor.nKind = EGRID_EDIT_NUMBER;
  m_unitEditor.nKind = EGRID_EDIT_LIST;

  const int width = 320;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  top->Add(left, 1, wxEXPAND | wxALL, 8);
  top->Add(right, 1, wxEXPAND | wxTOP | wxRIGHT | wxBOTTOM, 8);

  left->Add(section("Body Measurements "), 0, wxEXPAND | wxBOTTOM, 4);
  // The measurements' value column is titled with their unit, the profile's
  // length unit; each blood marker's unit stands on its row, right of its
  // value, and is chosen there where the marker is measured in more than one
  // (the value is kept as typed, with its unit).
  m_wndMeasures = new CEGridCtrl(this, kIdMeasureGrid, wxDefaultPosition, wxSize(width, 260),
                                 LVS_REPORT | LVS_OWNERDRAWFIXED);
  m_wndMeasures->m_ctrlId = kIdMeasureGrid;
  m_wndMeasures->InsertColumn(0, "Measurement", LVCFMT_LEFT, width - 60);
  m_wndMeasures->InsertColumn(1, GetBodyMeasurementUnit(), LVCFMT_LEFT, 60);
  for (int c = 0; c < 2; ++c) m_wndMeasures->InitColumnCells(c);
  for (int r = 0; r < kBodyMeasurementCount; ++r) {
    m_wndMeasures->InsertItem(r, kBodyMeasurementNames[r]);
    m_wndMeasures->SetItemData(r, r);
    m_wndMeasures->InsertRowCells(r);
  }
  m_wndMeasures->SetColumnFormat(0, &m_nameFormat);
  m_wndMeasures->SetColumnEditor(0, &m_nameEditor);
  m_wndMeasures->SetColumnFormat(1, &m_measureFormat);
  m_wndMeasures->SetColumnEditor(1, &m_valueEditor);
  m_wndMeasures->m_pDataSource = &m_measureData;
  left->Add(m_wndMeasures, 1, wxEXPAND);

  right->Add(section("Blood Markers "), 0, wxEXPAND | wxBOTTOM, 4);
  m_wndMarkers = new CEGridCtrl(this, kIdMarkerGrid, wxDefaultPosition, wxSize(width, 260),
                                LVS_REPORT | LVS_OWNERDRAWFIXED);
  m_wndMarkers->m_ctrlId = kIdMarkerGrid;
  const int scroll = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
  // The unit column holds the widest unit a marker may be typed in
  // ("mmol/L", "\u00B5mol/L") at the grid's font.
  int unitWidth = kUnitWidth;
  for (const STrackedItem& marker : kMarkerTable)
    for (int unit = 0; unit < CountBuiltinMarkerUnits(marker.bit); ++unit)
      unitWidth = std::max(
          unitWidth, m_wndMarkers->GetTextExtent(wxString::FromUTF8(GetBuiltinMarkerUnit(marker.bit, unit))).x + 12);
  m_wndMarkers->InsertColumn(0, "Marker", LVCFMT_LEFT, width - scroll - 1 - kValueWidth - unitWidth);
  m_wndMarkers->InsertColumn(1, "Value", LVCFMT_LEFT, kValueWidth);
  m_wndMarkers->InsertColumn(kUnitColumn, "Unit", LVCFMT_LEFT, unitWidth);
  for (int c = 0; c <= kUnitColumn; ++c) m_wndMarkers->InitColumnCells(c);
  // The built-in markers the profile tracks (Profile > Markers), and any
  // other this record holds a value of: no stored value is hidden.
  for (const STrackedItem& marker : kMarkerTable)
    if (IsTrackedBit(g_currentProfile.PrefMarkers, marker.bit) ||
        m_markerData.GetValue(static_cast<DWORD>(marker.bit)) != 0.0f)
      InsertSortedRow(m_wndMarkers, marker.name, static_cast<DWORD>(marker.bit));
  m_markerData.LoadCustomMarkers(m_wndMarkers, doc);
  m_wndMarkers->SetColumnFormat(0, &m_nameFormat);
  m_wndMarkers->SetColumnEditor(0, &m_nameEditor);
  m_wndMarkers->SetColumnFormat(1, &m_markerFormat);
  m_wndMarkers->SetColumnEditor(1, &m_valueEditor);
  m_wndMarkers->SetColumnFormat(kUnitColumn, &m_nameFormat);
  m_wndMarkers->SetColumnEditor(kUnitColumn, &m_unitEditor);
  m_wndMarkers->m_pDataSource = &m_markerData;
  // Tall enough for the built-in markers at any font (the user's own scroll):
  // the dialog grows rather than hiding the last values below the fold.
  const int builtinRows = m_wndMarkers->GetHeaderHeight() +
                          static_cast<int>(std::size(kMarkerTable)) * m_wndMarkers->GetRowHeight() + 4;
  m_wndMarkers->SetMinSize(wxSize(width, std::max(260, builtinRows)));
  right->Add(m_wndMarkers, 1, wxEXPAND);
  // Both grids as tall as the built-in markers need at the page's font (a
  // user's own markers scroll): at a larger font the rows grow, and a fixed
  // height would cut the list in the middle of a marker.
  const int rows = std::max<int>(kBodyMeasurementCount, static_cast<int>(std::size(kMarkerTable)));
  const int border = m_wndMarkers->GetSize().y - m_wndMarkers->GetClientSize().y;
  const int needed = m_wndMarkers->GetHeaderHeight() + rows * m_wndMarkers->GetRowHeight() + border;
  for (CEGridCtrl* grid : {m_wndMeasures, m_wndMarkers}) grid->SetMinSize(wxSize(width, std::max(260, needed)));
  SetSizer(top);
  // The name columns take the width the value columns leave.
  m_wndMeasures->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    m_wndMeasures->SetColumnWidth(0, std::max(40, m_wndMeasures->GetClientSize().x - 60));
  });
  m_wndMarkers->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    const int scroll = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    m_wndMarkers->SetColumnWidth(
        0, std::max(40, m_wndMarkers->GetClientSize().x - scroll - 1 - kValueWidth -
                            m_wndMarkers->GetColumnWidth(kUnitColumn)));
  });
  return true;
}
