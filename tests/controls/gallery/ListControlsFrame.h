// The gallery's frame of the lists: the owner-drawn report list (alternate
// rows, an image list, check boxes, a sort arrow and a selected row), a
// recently-used list with its light blue block and separator, a
// recently-used combo box with "None", and the editable grid (borders, a
// blank zero, a duration and a choice cell, and an open number editor with
// its spin). Part of the gallery header.
#pragma once

#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "controls/CachedComboBox.h"
#include "controls/CachedListCtrl.h"
#include "controls/EGridCtrl.h"
#include "controls/ListCtrlEx.h"
#include "controls/ListViewHelpers.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"

namespace gallery {

// A recently-used list that paints its rows as the lists of the diary do:
// the block's background, the text, the separator under the block.
class CGalleryCachedList : public CCachedListCtrl {
 public:
  CGalleryCachedList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
      : CCachedListCtrl(parent, id, HKEY(), pos, size) {}

 protected:
  void DrawItem(DRAWITEMSTRUCT* dis) override {
    DrawItemBackground(dis);
    wxRect label;
    if (GetSubItemRect(dis->itemID, 0, LVIR_LABEL, label)) {
      label.Deflate(6, 0);
      DrawText(*dis->hDC, GetItemText(dis->itemID, 0), label,
               DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    DrawCacheSeparator(dis);
  }
};

// A report list of the diary's kind with check boxes: the owner-drawn base
// leaves the state icon to its subclasses, so column 0 is painted here: the
// box in the first 16 pixels, then the image and the text.
class CGalleryReportList : public CListCtrlEx {
 public:
  using CListCtrlEx::CListCtrlEx;

 protected:
  void DrawSubItem(wxDC& dc, int nItem, int nColumn, UINT itemState) override {
    if (nColumn != 0) {
      CListCtrlEx::DrawSubItem(dc, nItem, nColumn, itemState);
      return;
    }
    wxRect cell;
    if (!GetSubItemRect(nItem, 0, LVIR_BOUNDS, cell)) return;
    cell.width = GetColumnWidth(0);
    DrawThemedCheckBox(this, dc, wxRect(cell.x, cell.y + (cell.height - 16) / 2, 16, 16), GetCheck(nItem));
    int x = cell.x + 16 + 2;
    if (wxImageList* images = GetImageList(LVSIL_SMALL); images != nullptr) {
      const int image = GetItemImage(nItem);
      if (image >= 0 && image < images->GetImageCount())
        images->Draw(image, dc, x, cell.y + (cell.height - images->GetSize().y) / 2,
                     wxIMAGELIST_DRAW_TRANSPARENT);
      x += images->GetSize().x;
    }
    const wxRect text = RectLTRB(x + 6, cell.y, RectRight(cell), RectBottom(cell));
    if (text.width > 0)
      DrawText(dc, GetItemText(nItem, 0), text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
};

// The grid's values: a nutrient-like table of amounts, durations and a
// choice.
class CGalleryGridData : public CEGridDataSource {
 public:
  CGalleryGridData() {
    m_list = {"Low", "Medium", "High"};
    const char* names[] = {"Carbohydrate", "Protein", "Fat", "Fiber"};
    for (int row = 0; row < 4; ++row) m_values[{0, row}] = CGridValue::Text(names[row]);
    m_values[{1, 0}] = CGridValue::R4(52.5f);
    m_values[{1, 1}] = CGridValue::R4(0.0f);  // blank: a zero without bShowZero
    m_values[{1, 2}] = CGridValue::R4(12.0f);
    m_values[{1, 3}] = CGridValue::R4(4.0f);
    m_values[{2, 0}] = CGridValue::R4(90.0f);
    m_values[{2, 1}] = CGridValue::R4(45.0f);
    m_values[{2, 2}] = CGridValue::R4(0.0f);
    m_values[{2, 3}] = CGridValue::R4(150.0f);
    for (int row = 0; row < 4; ++row) m_values[{3, row}] = CGridValue::I4(row % 3);
  }
  void GetCellValue(CGridValue* value, int column, int row) override {
    const auto it = m_values.find({column, row});
    *value = it != m_values.end() ? it->second : CGridValue();
  }
  void SetCellValue(int column, int row, const CGridValue& value) override {
    m_values[{column, row}] = value;
  }

 private:
  std::map<std::pair<int, int>, CGridValue> m_values;
};

class CListControlsFrame : public wxFrame {
 public:
  explicit CListControlsFrame(wxWindow* parent)
      : wxFrame(parent, wxID_ANY, "Lists and grid", wxDefaultPosition, wxDefaultSize,
                wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT) {
    auto* panel = new wxPanel(this);
    panel->SetBackgroundColour(GetSysWxColour(COLOR_BTNFACE));

    // The report list with its own colours.
    Heading(panel, "Report list (CListCtrlEx)", 10, 8);
    m_images.Create(16, 16, true, 3);
    for (COLORREF clr : {RGB(70, 130, 180), RGB(200, 80, 60), RGB(60, 160, 90)}) {
      wxBitmap bitmap(16, 16, 24);
      {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(255, 255, 255)));
        dc.Clear();
        CAliasingOff aliasing(dc);
        FillSolidRect(dc, wxRect(2, 2, 12, 12), clr);
      }
      m_images.Add(bitmap);
    }
    m_list = new CGalleryReportList(panel, 3001, wxPoint(10, 28), wxSize(330, 170));
    m_list->ModifyListStyle(0, LVS_SHOWSELALWAYS);
    m_list->SetExtendedStyle(LVS_EX_CHECKBOXES);
    m_list->SetImageList(&m_images, LVSIL_SMALL);
    m_list->m_clrAltRow = RGB(204, 204, 255);
    m_list->InsertColumn(0, "Name", LVCFMT_LEFT, 140);
    m_list->InsertColumn(1, "Count", LVCFMT_RIGHT, 70);
    m_list->InsertColumn(2, "Note", LVCFMT_CENTER, 100);
    const char* names[] = {"Running", "Cycling", "Swimming", "Rowing", "Walking", "Hiking", "Yoga"};
    for (int i = 0; i < 7; ++i) {
      m_list->InsertItem(i, names[i], i % 3);
      m_list->SetItemText(i, 1, std::to_string((i + 1) * 3));
      m_list->SetItemText(i, 2, i % 2 == 0 ? "outdoor" : "indoor");
      m_list->SetCheck(i, i % 3 == 0);
    }
    SetHeaderSortArrow(*m_list, true, 1);
    m_list->SelectSingleItem(2);

    // The recently-used list and combo box.
    Heading(panel, "Recently used (CCachedListCtrl, CCachedComboBox)", 360, 8);
    m_cached = new CGalleryCachedList(panel, 3002, wxPoint(360, 28), wxSize(220, 170));
    m_cached->InsertColumn(0, "Activity", LVCFMT_LEFT, 196);
    m_cached->ModifyListStyle(0, LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS);
    for (const char* name : {"Aerobics", "Boxing", "Climbing", "Dancing", "Golf", "Running", "Tennis"}) {
      LVITEM item;
      item.mask = LVIF_TEXT;
      item.pszText = name;
      m_cached->InsertSortedItem(item);
    }
    m_cached->CacheItem(m_cached->FindItemText(0, "Tennis"));
    m_cached->CacheItem(m_cached->FindItemText(0, "Running"));
    m_cached->SetItemState(4, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    m_combo = new CCachedComboBox(panel, 3003, HKEY(), "GalleryCombo", 5, wxPoint(600, 28),
                                  wxSize(180, -1));
    m_combo->m_bShowNone = true;
    m_combo->Append("");
    for (const char* name : {"Apple", "Banana", "Cherry", "Grape"}) m_combo->InsertSortedString(name);
    m_combo->CacheItem(m_combo->FindString("Grape"));
    m_combo->SetSelection(m_combo->FindString("Apple"));

    // The editable grid with an open number editor.
    Heading(panel, "Editable grid (CEGridCtrl)", 10, 210);
    m_grid = new CEGridCtrl(panel, 3004, wxPoint(10, 230), wxSize(440, 120));
    m_grid->m_gridStyle = 1;
    const char* headings[] = {"Nutrient", "Grams", "Time", "Level"};
    const int widths[] = {130, 90, 90, 100};
    for (int column = 0; column < 4; ++column) {
      m_grid->InsertColumn(column, headings[column], LVCFMT_LEFT, widths[column]);
      m_grid->InitColumnCells(column);
    }
    m_nameFormat.nFormat = DT_SINGLELINE | DT_VCENTER;
    m_nameFormat.crBack = RGB(240, 240, 240);
    m_numberFormat.nFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    m_timeFormat = m_numberFormat;
    m_timeFormat.bDuration = TRUE;
    m_nameEditor.nKind = EGRID_EDIT_NONE;
    m_timeEditor.nKind = EGRID_EDIT_DURATION;
    m_listEditor.nKind = EGRID_EDIT_LIST;
    m_grid->SetColumnFormat(0, &m_nameFormat);
    m_grid->SetColumnEditor(0, &m_nameEditor);
    m_grid->SetColumnFormat(1, &m_numberFormat);
    m_grid->SetColumnFormat(2, &m_timeFormat);
    m_grid->SetColumnEditor(2, &m_timeEditor);
    m_grid->SetColumnFormat(3, &m_numberFormat);
    m_grid->SetColumnEditor(3, &m_listEditor);
    for (int row = 0; row < 4; ++row) {
      m_grid->InsertItem(row, "");
      m_grid->InsertRowCells(row);
    }
    m_grid->m_pDataSource = &m_gridData;

    SetClientSize(800, 365);
  }

  ~CListControlsFrame() override { m_grid->m_pDataSource = nullptr; }

  // Opens what the picture shows open: the grid's number editor.
  void OpenEditors() { m_grid->BeginEdit(0, 1); }

  CListCtrlEx* GetReportList() const { return m_list; }
  CCachedListCtrl* GetCachedList() const { return m_cached; }
  CCachedComboBox* GetCachedCombo() const { return m_combo; }
  CEGridCtrl* GetGrid() const { return m_grid; }

 private:
  static void Heading(wxWindow* parent, const wxString& text, int x, int y) {
    auto* label = new wxStaticText(parent, wxID_ANY, text, wxPoint(x, y));
    label->SetForegroundColour(GetSysWxColour(COLOR_WINDOWTEXT));
  }

  wxImageList m_images;
  CListCtrlEx* m_list = nullptr;
  CGalleryCachedList* m_cached = nullptr;
  CCachedComboBox* m_combo = nullptr;
  CEGridCtrl* m_grid = nullptr;
  CGalleryGridData m_gridData;
  SEGRIDFORMAT m_nameFormat, m_numberFormat, m_timeFormat;
  SEGRIDEDITOR m_nameEditor, m_timeEditor, m_listEditor;
};

}  // namespace gallery
