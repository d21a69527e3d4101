// The Diet Plan sheet's Nutrients page: the daily minimum and maximum of
// thirteen nutrients in the editable grid, written into the profile's
// diet-plan record as each cell is edited.
#pragma once

#include <wx/imaglist.h>
#include <wx/panel.h>

#include "controls/EGridCtrl.h"

class CTypedName;

// The grid's values: column 0 the nutrient and its unit, 1 the minimum,
// 2 the maximum, read from and written to the record.
class CNutrientGridData : public CEGridDataSource {
 public:
  explicit CNutrientGridData(CTypedName* record) : m_pRecord(record) {}
  void GetCellValue(CGridValue* value, int column, int row) override;
  // Stores the limit; a limit other than 0 also marks the nutrient as
  // tracked in the profile's "PrefNutrients".
  void SetCellValue(int column, int row, const CGridValue& value) override;

 private:
  CTypedName* m_pRecord;
};

class CDietNutrientsDlg : public wxPanel {
 public:
  enum : int { kIdGrid = 1048 };
  explicit CDietNutrientsDlg(wxWindow* parent);
  ~CDietNutrientsDlg() override;

  CEGridCtrl* m_wndGrid = nullptr;
  CNutrientGridData m_data;

 private:
  void SizeColumns();

  wxImageList m_images{16, 16};
  SEGRIDFORMAT m_formats[3];
  SEGRIDEDITOR m_editors[3];
};
