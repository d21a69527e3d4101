// A drop-down list whose items carry an icon from an image list and their
// own background colour, text colour and font, described by DLITEM records
// kept in step with the items (adding, inserting, deleting, emptying).
// Items without a record of their own draw with the control's colours in
// its background style and with its font.
#pragma once

#include <wx/font.h>
#include <wx/imaglist.h>
#include <wx/odcombo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/Colors.h"

// Which optional fields of a DLITEM count.
inline constexpr UINT DLIF_IMAGE = 0x1;
inline constexpr UINT DLIF_PARAM = 0x2;
inline constexpr UINT DLIF_BACKCOLOR = 0x4;
inline constexpr UINT DLIF_TEXTCOLOR = 0x8;
inline constexpr UINT DLIF_FONT = 0x10;

struct DLITEM {
  UINT mask = 0;
  wxString pszText;      // used when inserted; the list keeps its own copy
  int iImage = 0;        // index in the control's image list
  std::intptr_t lParam = 0;  // item data
  COLORREF clrBack = 0;
  COLORREF clrText = 0;
  wxFont hFont;          // the item's font; shared, never changed by the list
};

class CDropList : public wxOwnerDrawnComboBox {
 public:
  // Item states of DrawItem, with the classic values (members, so that they
  // sit beside the list box's own owner-draw states).
  static constexpr UINT ODS_SELECTED = 0x1;
  static constexpr UINT ODS_GRAYED = 0x2;
  static constexpr UINT ODS_DISABLED = 0x4;
  static constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

  // Height of an item when m_nItemHeight is -1.
  static constexpr int kDefaultItemHeight = 14;

  CDropList();
  CDropList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0);
  // Always a list to choose from: the field cannot be typed in.
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // Inserts item's text at index (-1 or the count: at the end) and copies
  // the record to the new item; with DLIF_PARAM the item data is lParam.
  // Returns the new index, or -1 when the text could not be inserted.
  int InsertItem(const DLITEM& item, int index);

  // The record of an item; the default (all zero) for an index out of range.
  const DLITEM& GetItemRecord(int index) const;

  // Draws one item as the list and the field show it. itemState holds the
  // ODS_ values; index -1 is the field with no selection.
  void DrawItem(wxDC& dc, const wxRect& rect, int index, UINT itemState) const;

  int m_nItemHeight = -1;                // height given to each new item
  int m_nBackStyle = 1;                  // background style of items without a colour
  COLORREF m_clrBack;                    // background of items without a colour
  COLORREF m_clrText;                    // text of items without a colour
  std::vector<DLITEM> m_arrItems;        // one record per item, in order
  wxImageList* m_pImageList = nullptr;   // images of the items, not owned
  wxFont m_hFont;                        // font of items without their own

 protected:
  int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                    wxClientDataType type) override;
  void DoDeleteOneItem(unsigned int n) override;
  void DoClear() override;

  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;

 private:
  void DrawImage(wxDC& dc, int image, int x, int y, bool selected) const;

  DLITEM m_defaultItem;
  std::vector<int> m_heights;  // height of each item, in step with m_arrItems
};
