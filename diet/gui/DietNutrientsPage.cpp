/*
 * Shows the daily limits of the nutrients in an editable grid and puts each edited cell straight
 * into the diet-plan record, without a save step of its own. The grid asks the page's data object
 * for a cell when it needs the value and hands the edited value back to it. The data object and
 * the image list belong to the page while the grid holds pointers to them, so the page's
 * destructor has to detach the grid first.
 */
#include "diet/gui/DietNutrientsPage.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "core/text/DrawTextFlags.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "diet/plan/DietPlanEdits.h"

// `column != 1` picks the side of the limit: false for column 1 (minimum), true for column 2
// (maximum). Without a record every limit reads as 0.
void CNutrientGridData::GetCellValue(CGridValue* value, int column, int row) {
  if (column == 0) {
    *value = CGridValue::Text(GetNutrientRowText(row));
    return;
  }
  *value = CGridValue::R4(m_pRecord == nullptr ? 0.0f
                                               : GetNutrientLimit(*m_pRecord, row, column != 1));
}

// The same side test as in GetCellValue, so a value is read back from where it was stored. The
// name column takes no edits.
void CNutrientGridData::SetCellValue(int column, int row, const CGridValue& value) {
  if (m_pRecord == nullptr || column == 0) return;
  SetNutrientLimit(*m_pRecord, row, column != 1, static_cast<float>(value.AsDouble()));
}

CDietNutrientsDlg::CDietNutrientsDlg(wxWindow* parent)
    : wxPanel(parent, 1278), m_data(&g_dietPlanRecord) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY,
                            "The daily minimum and maximum of each nutrient (empty: no limit):"),
           0, wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndGrid = new CEGridCtrl(this, kIdGrid, wxDefaultPosition, wxSize(320, 260));
  m_wndGrid->m_ctrlId = kIdGrid;
  m_wndGrid->SetImageList(&m_images, LVSIL_SMALL);
  m_wndGrid->InsertColumn(0, "Nutrient", LVCFMT_LEFT, 200);
  m_wndGrid->InsertColumn(1, "Min", LVCFMT_CENTER, 60);
  m_wndGrid->InsertColumn(2, "Max", LVCFMT_CENTER, 60);
  m_formats[0].crBack = RGB(196, 255, 228);
  m_formats[0].nFormat = DT_VCENTER | DT_SINGLELINE;
  m_editors[0].nKind = EGRID_EDIT_NONE;
  m_formats[1].crText = RGB(0, 128, 255);
  m_formats[2].crText = RGB(255, 0, 64);
  for (int column = 0; column < 3; ++column) {
    if (column > 0) {
      m_formats[column].nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
      m_editors[column].nKind = EGRID_EDIT_NUMBER;
    }
    m_wndGrid->InitColumnCells(column);
    m_wndGrid->SetColumnFormat(column, &m_formats[column]);
    m_wndGrid->SetColumnEditor(column, &m_editors[column]);
  }
  // The rows are inserted without text: the names too come from GetCellValue, once the data source
  // is attached.
  for (int row = 0; row < kNutrientLimitRowCount; ++row) {
    m_wndGrid->InsertItem(row, "");
    m_wndGrid->InsertRowCells(row);
  }
  m_wndGrid->m_pDataSource = &m_data;
  // Tall enough for every nutrient at any font: the sheet grows rather than
  // hiding the last rows below the fold.
  const int allRows = m_wndGrid->GetHeaderHeight() + kNutrientLimitRowCount * m_wndGrid->GetRowHeight() + 4;
  m_wndGrid->SetMinSize(wxSize(320, std::max(260, allRows)));
  top->Add(m_wndGrid, 1, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  SizeColumns();
  // Skip lets the grid handle its own resizing as well.
  m_wndGrid->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    SizeColumns();
  });
}

CDietNutrientsDlg::~CDietNutrientsDlg() {
  // The grid outlives the page's members: it must no longer reach them.
  if (m_wndGrid != nullptr) {
    // The edit ends while the data source is still attached; only then are the pointers cleared.
    m_wndGrid->EndEdit(false);
    m_wndGrid->m_pDataSource = nullptr;
    m_wndGrid->SetImageList(nullptr, LVSIL_SMALL);
  }
}

void CDietNutrientsDlg::SizeColumns() {
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  // The 120 is the Min and Max columns at 60 each; the name column gets the rest. A client width
  // of 320 with a 17 pixel scroll bar leaves 320 - 17 - 120 = 183. The metric can be -1 where the
  // platform has none, hence the max with 0.
  const int width = m_wndGrid->GetClientSize().GetWidth() - std::max(0, scrollBar) - 120;
  if (width > 40) m_wndGrid->SetColumnWidth(0, width);
}
