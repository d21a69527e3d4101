/*
 * Keeps two vectors, records and row heights, index for index with the items of a read-only
 * owner-drawn combo box. Insertions and removals pass through the three Do overrides, which change
 * both vectors together, so InsertItem only fills in a record that already exists. For painting,
 * the two draw hooks turn the base class's flags into ODS_ states and meet in DrawItem, which
 * serves list rows and the closed field alike.
 */
#include "controls/DropList.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"

CDropList::CDropList()
    : m_clrBack(GetSysColor(COLOR_WINDOW)), m_clrText(GetSysColor(COLOR_WINDOWTEXT)) {}

// Delegates first, so the colours are set before the window exists.
CDropList::CDropList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style)
    : CDropList() {
  Create(parent, id, pos, size, style);
}

bool CDropList::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style) {
  // The list starts with no choices, level with the empty vectors; wxCB_READONLY is added whatever
  // style the caller passes.
  return wxOwnerDrawnComboBox::Create(parent, id, wxEmptyString, pos, size, wxArrayString(),
                                      style | wxCB_READONLY);
}

int CDropList::InsertItem(const DLITEM& item, int index) {
  const int count = static_cast<int>(GetCount());
  if (index < -1 || index > count) return -1;
  // Insert runs DoInsertItems, which has already made a blank record and a height at the index
  // returned here. That index, not the requested one, is used from here on.
  const int inserted = Insert(item.pszText, index == -1 ? count : index);
  if (inserted < 0 || inserted >= static_cast<int>(m_arrItems.size())) return -1;
  if (item.mask & DLIF_PARAM) SetClientData(inserted, reinterpret_cast<void*>(item.lParam));
  m_arrItems[inserted] = item;
  return inserted;
}

// The reference points into m_arrItems, so inserting or deleting items can invalidate it.
const DLITEM& CDropList::GetItemRecord(int index) const {
  if (index < 0 || index >= static_cast<int>(m_arrItems.size())) return m_defaultItem;
  return m_arrItems[index];
}

int CDropList::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos,
                             void** clientData, wxClientDataType type) {
  // One at a time, so that each new item's record goes where the item went
  // (a sorted list decides that itself).
  int last = wxNOT_FOUND;
  for (unsigned int i = 0; i < items.GetCount(); ++i) {
    const wxString text = items[i];
    void* data = clientData != nullptr ? clientData[i] : nullptr;
    // Three texts at pos 2 go to 2, 3 and 4. If one fails, those before it stay, each with its
    // record and height.
    last = wxOwnerDrawnComboBox::DoInsertItems(wxArrayStringsAdapter(text), pos + i,
                                               data != nullptr ? &data : nullptr, type);
    if (last < 0) return last;
    const auto at = static_cast<std::size_t>(std::min<int>(last, m_arrItems.size()));
    m_arrItems.insert(m_arrItems.begin() + at, DLITEM());
    // The height is fixed at insertion: a later change of m_nItemHeight affects new items only.
    m_heights.insert(m_heights.begin() + at,
                     m_nItemHeight != -1 ? m_nItemHeight : kDefaultItemHeight);
  }
  return last;
}

void CDropList::DoDeleteOneItem(unsigned int n) {
  const unsigned int before = GetCount();
  wxOwnerDrawnComboBox::DoDeleteOneItem(n);
  // The vectors shrink only if the base class really removed the item; otherwise they would fall
  // out of step.
  if (GetCount() < before && n < m_arrItems.size()) {
    m_arrItems.erase(m_arrItems.begin() + n);
    m_heights.erase(m_heights.begin() + n);
  }
}

void CDropList::DoClear() {
  // Should the base class ask for a height or record while it clears, the range checks answer with
  // the defaults.
  m_arrItems.clear();
  m_heights.clear();
  wxOwnerDrawnComboBox::DoClear();
}

wxCoord CDropList::OnMeasureItem(size_t item) const {
  return item < m_heights.size() ? m_heights[item] : kDefaultItemHeight;
}

// -1 leaves the width to the base class, which measures the item's text.
wxCoord CDropList::OnMeasureItemWidth(size_t) const { return -1; }

void CDropList::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const {
  // DrawItem paints the whole item; only the field with no selection is
  // never handed to OnDrawItem, so its background is painted here.
  if ((flags & wxODCB_PAINTING_CONTROL) && item < 0) {
    UINT state = ODS_COMBOBOXEDIT;
    if (flags & wxODCB_PAINTING_SELECTED) state |= ODS_SELECTED;
    if (!IsEnabled()) state |= ODS_DISABLED;
    DrawItem(dc, rect, -1, state);
  }
}

void CDropList::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  UINT state = 0;
  if (flags & wxODCB_PAINTING_SELECTED) state |= ODS_SELECTED;
  if (flags & wxODCB_PAINTING_CONTROL) state |= ODS_COMBOBOXEDIT;
  if (!IsEnabled()) state |= ODS_DISABLED;
  DrawItem(dc, rect, item, state);
}

// The caller must have checked that m_pImageList is set.
void CDropList::DrawImage(wxDC& dc, int image, int x, int y, bool selected) const {
  if (!selected) {
    m_pImageList->Draw(image, dc, x, y, wxIMAGELIST_DRAW_TRANSPARENT);
    return;
  }
  // Selected: the image half covered by the selection colour, as the
  // classic image lists blend it; transparent pixels stay transparent.
  wxImage picture = m_pImageList->GetBitmap(image).ConvertToImage();
  if (!picture.IsOk()) return;
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const int hr = GetRValue(highlight), hg = GetGValue(highlight), hb = GetBValue(highlight);
  for (int py = 0; py < picture.GetHeight(); ++py) {
    for (int px = 0; px < picture.GetWidth(); ++px) {
      // Each channel is averaged as an int, so the sum cannot overflow: 200 over a highlight of
      // 100 gives 150.
      picture.SetRGB(px, py, (picture.GetRed(px, py) + hr) / 2,
                     (picture.GetGreen(px, py) + hg) / 2, (picture.GetBlue(px, py) + hb) / 2);
    }
  }
  dc.DrawBitmap(wxBitmap(picture), x, y, true);
}

void CDropList::DrawItem(wxDC& dc, const wxRect& rectItem, int index, UINT itemState) const {
  CAliasingOff aliasing(dc);
  const DLITEM& record = GetItemRecord(index);
  const bool selected = (itemState & ODS_SELECTED) != 0;
  wxRect rect = rectItem;

  // The selection colour wins over the item's own, which wins over the control's; only the last
  // uses m_nBackStyle.
  if (selected) FillStyledBackground(1, rect, dc, GetSysColor(COLOR_HIGHLIGHT));
  else if (record.mask & DLIF_BACKCOLOR) FillStyledBackground(1, rect, dc, record.clrBack);
  else FillStyledBackground(m_nBackStyle, rect, dc, m_clrBack);

  // With nothing selected, the field gets its background only.
  if (GetSelection() == wxNOT_FOUND && (itemState & ODS_COMBOBOXEDIT)) return;

  rect.x += 1;
  rect.width -= 1;
  if (m_pImageList != nullptr && (record.mask & DLIF_IMAGE)) {
    DrawImage(dc, record.iImage, rect.x, rect.y, selected);
    int width = 0, height = 0;
    m_pImageList->GetSize(0, width, height);
    // A 16-pixel-wide image puts the text 1 + 16 + 3 = 20 pixels from the item's left edge; an
    // item without DLIF_IMAGE starts its text at 1.
    rect.x += width + 3;
    rect.width -= width + 3;
  }

  const wxString text = index >= 0 && index < static_cast<int>(GetCount()) ? GetString(index)
                                                                            : wxString();
  if (text.empty()) return;
  const wxFont previous = dc.GetFont();
  // With neither font valid, the DC's current font is used.
  if ((record.mask & DLIF_FONT) && record.hFont.IsOk()) dc.SetFont(record.hFont);
  else if (m_hFont.IsOk()) dc.SetFont(m_hFont);
  COLORREF color = m_clrText;
  // Disabled comes first, so a selected item in a disabled control has grey text on the highlight.
  if (itemState & (ODS_GRAYED | ODS_DISABLED)) color = RGB(128, 128, 128);
  else if (selected) color = GetSysColor(COLOR_HIGHLIGHTTEXT);
  else if (record.mask & DLIF_TEXTCOLOR) color = record.clrText;
  dc.SetTextForeground(ToWxColour(color));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The offset depends on the control having an image list, not on this item having an image, so
  // texts in one list share the same height.
  rect.y += m_pImageList != nullptr ? 1 : -1;
  DrawText(dc, std::string(text.utf8_str()), rect, DT_NOPREFIX);
  // The returns above come before the font changes, so this single restore is enough.
  dc.SetFont(previous);
}
