/*
 * Fills, draws and handles the input of the list from which activities are picked. Create attaches
 * font, images and column and then calls LoadActivities, which adds the built-in activities, the
 * custom ones from the database, the strength activity on top and last the recently used block. A
 * row's activity and strength flag travel packed in its item data, which FindActivityItem and
 * DrawItem unpack. Mouse and keyboard input becomes selection changes and toolkit list events for
 * the owner.
 */
#include "workouts/activity/ActivityListCtrl.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/settings.h>

#include <algorithm>

#include "controls/ListViewHelpers.h"
#include "core/system/GlobalState.h"
#include "core/text/TextHelpers.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"
#include "workouts/WorkoutFeatures.h"

namespace {

constexpr unsigned kIdsActivityColumn = 176;  // "Activity"

}  // namespace

wxBitmap MakeDisabledActivityIcon(wxImageList* masked, int index, const wxColour& grey) {
  if (masked == nullptr || index < 0 || index >= masked->GetImageCount()) return wxBitmap();
  wxImage image = masked->GetBitmap(index).ConvertToImage();
  if (!image.IsOk()) return wxBitmap();
  const bool hasMask = image.HasMask();
  const unsigned char mr = image.GetMaskRed(), mg = image.GetMaskGreen(), mb = image.GetMaskBlue();
  // Any alpha the bitmap came with is dropped for a fresh channel; the loop sets the value of each
  // pixel, so its first contents do not matter.
  if (image.HasAlpha()) image.ClearAlpha();
  image.SetAlpha();
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const unsigned char r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      // The mask test has to come before the test for black: if the mask colour is itself black,
      // the picture would otherwise be taken for background and vanish.
      if (hasMask && r == mr && g == mg && b == mb) {
        image.SetRGB(x, y, grey.Red(), grey.Green(), grey.Blue());
        image.SetAlpha(x, y, wxIMAGE_ALPHA_OPAQUE);
      } else {
        image.SetAlpha(x, y, r == 0 && g == 0 && b == 0 ? wxIMAGE_ALPHA_TRANSPARENT
                                                        : wxIMAGE_ALPHA_OPAQUE);
      }
    }
  }
  // From here the alpha channel alone decides what shows; a mask left on would hide pixels of that
  // colour.
  image.SetMask(false);
  return wxBitmap(image, 32);
}

// An Id of 5 with Name_Flags 3 gives 0x0003FFFB: -5 is 0xFFFB in 16 bits, and ActivityFromItemData
// reads -5 back. Bit 0 of the flags lands on bit 16, so this one also counts as a strength
// activity. Ids above 32768 would not survive the 16 bits.
DWORD MakeCustomActivityData(const CTypedName& activity) {
  return ((static_cast<DWORD>(activity.Name_Flags) & 0xFFFF) << 16) |
         (static_cast<DWORD>(-static_cast<int>(activity.Id)) & 0xFFFF);
}

CActivityListCtrl::CActivityListCtrl(BOOL recentFirst)
    : CCachedListCtrl(g_currentProfile.GetKey()),
      m_bRecentFirst(recentFirst),
      m_bmpStrength(LoadIconResource(kStrengthIconId, wxSize(kIconSize, kIconSize))) {}

CActivityListCtrl::~CActivityListCtrl() {
  // The window goes with the object: the block is saved while its rows are
  // still there. The image lists belong to the document.
  if (m_bRecentFirst && GetHandle() != nullptr) SaveCachedItems();
  SetImageList(nullptr, LVSIL_SMALL);
}

bool CActivityListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, DWORD listStyle, long style) {
  // Owner drawing is forced on whatever style the caller passes, because DrawItem paints the
  // icons, the bold names and the strength mark.
  if (!CCachedListCtrl::Create(parent, id, pos, size, listStyle | LVS_OWNERDRAWFIXED, style))
    return false;
  PreSubclassWindow();
  return true;
}

// Needs the window to exist, for its font and client size. The column comes before the rows, and
// the height is fitted last, since an empty list is not fitted.
void CActivityListCtrl::PreSubclassWindow() {
  CreateBoldWindowFont(m_fontBold, this);
  if (wxImageList* images = GetImages(false)) SetImageList(images, LVSIL_SMALL);
  const int width = GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  InsertColumn(0, LoadResString(kIdsActivityColumn), LVCFMT_LEFT, std::max(width, 1));
  Bind(EVT_ZOLM_LIST_ITEMCHANGED, &CActivityListCtrl::OnItemChanged, this);
  LoadActivities();
  FitHeightToRows();
}

// Null without a document or when its list is of another type; callers then go on without icons.
wxImageList* CActivityListCtrl::GetImages(bool masked) const {
  if (m_pDoc == nullptr) return nullptr;
  auto* images = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList());
  if (images == nullptr) return nullptr;
  return masked ? &images->GetMaskedList() : &images->GetList();
}

bool CActivityListCtrl::IsBuiltInShown(int index) const {
  return m_bShowAll || (m_pDoc != nullptr && m_pDoc->IsActivityInFilter(index));
}

// The order of insertion makes the layout: sorted rows first, then the strength activity at row 0,
// then the recently used block. Redrawing is off meanwhile, so the list is not repainted for each
// row.
void CActivityListCtrl::LoadActivities() {
  SetRedraw(false);
  // The rows of the recently used block go with the others, so their count must not outlive them.
  m_nCachedCount = 0;
  DeleteAllItems();
  if (m_pDoc != nullptr) {
    const auto& names = m_pDoc->m_astrActivityNames;
    const int count = static_cast<int>(names.size());
    // Built-in ids start at 1, so entry 0 of the names is passed over.
    for (int index = 1; index < count; ++index) {
      if (index != kStrengthTraining) AddBuiltInActivity(index, -1, names[index], 0);
    }
    // A failing query leaves the built-in activities alone in the list.
    CTypedNameRS rs(m_pDoc->m_Database);
    CTypedName record;
    if (rs.FindFirstTypedNameByType(kTypeActivity, nullptr, record)) {
      do {
        // Records without this flag are left out even when all activities are shown;
        // AddCustomActivity then applies the filter to the rest.
        if (record.Name_Flags & 4) AddCustomActivity(record);
      } while (rs.FindNextTypedName(record));
    }
    rs.Close();
    // Guards against a shorter table of names: with 8 entries the last index is 7, and there is no
    // name to read at 8.
    if (count > kStrengthTraining)
      AddBuiltInActivity(kStrengthTraining, 0, names[kStrengthTraining], 1);
    if (m_bRecentFirst) LoadCachedItems();
  }
  SetRedraw(true);
}

int CActivityListCtrl::AddBuiltInActivity(int index, int position, const std::string& name,
                                          WORD highWord) {
  if (!IsBuiltInShown(index)) return -1;
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.pszText = name;
  item.iImage = m_pDoc != nullptr ? m_pDoc->GetActivityImage(index, nullptr) : 0;
  item.lParam = static_cast<LPARAM>(MakeBuiltInActivityData(index, highWord));
  if (position == -1) return InsertSortedItem(item);
  item.iItem = 0;
  return InsertItem(item);
}

int CActivityListCtrl::AddCustomActivity(const CTypedName& activity) {
  // Custom activities carry their filter choice in their own flags, where built-in ones ask the
  // document.
  if (!m_bShowAll && !(activity.Name_Flags & 2)) return -1;
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.pszText = activity.Name;
  item.iImage = m_pDoc != nullptr ? m_pDoc->GetTypedNameImage(activity, nullptr) : 0;
  item.lParam = static_cast<LPARAM>(MakeCustomActivityData(activity));
  return InsertSortedItem(item);
}

// The row stays where it is, so after a change of name it takes its sorted place only at the next
// LoadActivities.
int CActivityListCtrl::UpdateActivityItem(const CTypedName& activity, int row) {
  LVITEM item;
  item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
  item.iItem = row;
  item.pszText = activity.Name;
  item.iImage = m_pDoc != nullptr ? m_pDoc->GetTypedNameImage(activity, nullptr) : 0;
  item.lParam = static_cast<LPARAM>(MakeCustomActivityData(activity));
  SetItem(item);
  RedrawItems(row, row);
  return row;
}

// Compares the low word alone, so a row is found even if the activity's flags have changed since
// it was filled.
int CActivityListCtrl::FindActivityItem(std::int16_t activity) const {
  for (int row = 0; row < GetItemCount(); ++row) {
    if (ActivityFromItemData(static_cast<DWORD>(GetItemData(row))) == activity) return row;
  }
  return -1;
}

void CActivityListCtrl::SelectItem(int row) {
  if (row < 0 || row >= GetItemCount()) {
    // No such row: the selection is only taken away.
    const int selected = GetNextItem(-1, LVNI_SELECTED);
    if (selected >= 0) SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
    return;
  }
  CCachedListCtrl::SelectItem(row);
  EnsureVisible(row, false);
}

void CActivityListCtrl::FitHeightToRows() {
  const int rowHeight = GetRowHeight();
  if (GetItemCount() == 0 || rowHeight <= 0) return;
  // A rows area 150 high with rows of 17 leaves 150 % 17 = 14, so the window loses 14 and shows
  // exactly 8 rows. The check above also keeps a zero row height out of this division.
  const int rest = GetRowAreaRect().height % rowHeight;
  if (rest == 0) return;
  const wxSize size = GetSize();
  SetSize(size.x, size.y - rest);
  // Sizers lay the list out from its minimum size.
  const wxSize minimum = GetMinSize();
  // Lowered by the same amount, but not below one row; an unset minimum height is left unset.
  if (minimum.y > 0) SetMinSize(wxSize(minimum.x, std::max(minimum.y - rest, rowHeight)));
}

void CActivityListCtrl::OnSize(wxSizeEvent& event) {
  CCachedListCtrl::OnSize(event);
  // Size events can arrive before PreSubclassWindow has inserted the column.
  if (GetColumnCount() > 0) SetColumnWidth(0, std::max(GetClientSize().x, 1));
}

void CActivityListCtrl::OnLButtonDblClk(wxMouseEvent& event) {
  CCachedListCtrl::OnLButtonDblClk(event);
  if (!IsEnabled()) return;
  const int row = HitTest(event.GetPosition());
  if (row >= 0) SendActivated(row);
}

void CActivityListCtrl::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  // Enter is used up only when a row is selected; otherwise it goes on to the base class like
  // other keys.
  if (IsEnabled() && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
    const int row = GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
      SendActivated(row);
      return;
    }
  }
  CCachedListCtrl::OnKeyDown(event);
}

int FindRowByPrefix(const std::vector<std::string>& texts, const std::string& prefix, int from) {
  const int count = static_cast<int>(texts.size());
  // An empty prefix would match the first row looked at, and an empty list would make the
  // remainder below divide by zero.
  if (prefix.empty() || count == 0) return -1;
  // OnChar passes the row after the selected one, which may be one past the end: with 5 rows, 5
  // becomes 0. Starting from 3 the rows are tried in the order 3, 4, 0, 1, 2.
  from = std::clamp(from, 0, count) % count;
  for (int i = 0; i < count; ++i) {
    const int row = (from + i) % count;
    if (texts[row].size() >= prefix.size() && CompareNoCase(texts[row].substr(0, prefix.size()), prefix) == 0)
      return row;
  }
  return -1;
}

void CActivityListCtrl::OnChar(wxKeyEvent& event) {
  const wxChar typed = event.GetUnicodeKey();
  // Space, control characters and combinations with Ctrl or Alt are left to the base class; Shift
  // is let through for capitals.
  if (!IsEnabled() || typed == WXK_NONE || typed <= WXK_SPACE || typed == WXK_DELETE ||
      (event.GetModifiers() & ~wxMOD_SHIFT) != 0) {
    CCachedListCtrl::OnChar(event);
    return;
  }
  constexpr long kTypeAheadPause = 1000;  // ms
  const long stamp = event.GetTimestamp();
  // A stamp smaller than the last one also starts afresh, since the pause cannot be told from it.
  if (stamp - m_lastTyped > kTypeAheadPause || stamp < m_lastTyped) m_typed.clear();
  m_lastTyped = stamp;
  const std::string letter = FromWx(wxString(typed));
  const int selected = GetNextItem(-1, LVNI_SELECTED);
  int from = selected;
  // Typing "r" searches from the row after the selected one. A "u" soon after makes "ru" and
  // searches from the selected row itself, so the selection stays put if it still matches; a
  // second "r" instead moves on to the next name with "r".
  if (m_typed.empty() || CompareNoCase(m_typed, letter) == 0) {
    // A new name, or the same letter again: the next row that starts so.
    m_typed = letter;
    from = selected + 1;
  } else {
    m_typed += letter;
  }
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(GetItemCount()));
  for (int row = 0; row < GetItemCount(); ++row) texts.push_back(GetItemText(row, 0));
  // With nothing selected the start can be -1, which is raised to the first row.
  const int row = FindRowByPrefix(texts, m_typed, std::max(from, 0));
  if (row >= 0 && row != selected) SelectItem(row);
}

void CActivityListCtrl::SendActivated(int row) {
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, GetId());
  activated.SetEventObject(this);
  activated.m_itemIndex = row;
  GetEventHandler()->ProcessEvent(activated);
}

void CActivityListCtrl::OnItemChanged(CListViewEvent& event) {
  event.Skip();
  // The exclusive or keeps only the bits that differ, so a change of focus alone sends nothing to
  // the owner.
  if ((event.uOldState ^ event.uNewState) & LVIS_SELECTED) {
    const bool selected = (event.uNewState & LVIS_SELECTED) != 0;
    wxListEvent news(selected ? wxEVT_LIST_ITEM_SELECTED : wxEVT_LIST_ITEM_DESELECTED, GetId());
    news.SetEventObject(this);
    news.m_itemIndex = event.iItem;
    GetEventHandler()->ProcessEvent(news);
  }
}

void CActivityListCtrl::DrawItem(DRAWITEMSTRUCT* dis) {
  if (dis->itemID < 0) return;
  LVITEMEX item;
  item.iItem = dis->itemID;
  if (!GetItem(item)) return;
  const DWORD data = static_cast<DWORD>(item.lParam);
  DrawItemBackground(dis);
  wxDC& dc = *dis->hDC;
  const wxRect& rc = dis->rcItem;
  const bool enabled = IsEnabled();
  // x moves right as the parts are drawn. With check boxes the icon starts at 17 and the text at
  // 17 + 16 + 2 = 35; without them at 0 and 18.
  int x = rc.x;
  const int top = rc.y;

  if (GetExtendedStyle() & LVS_EX_CHECKBOXES) {
    const wxRect box(x, top, kIconSize, kIconSize);
    const bool checked = GetCheck(item.iItem);
    if (!DrawThemedCheckBox(this, dc, box, checked)) {
      const wxBitmap icon = LoadIconResource(checked ? kCheckedIconId : kUncheckedIconId,
                                             wxSize(kIconSize, kIconSize));
      if (icon.IsOk()) dc.DrawBitmap(icon, x, top, true);
    }
    x += kIconSize + 1;
  }

  if (enabled) {
    wxImageList* images = GetImages(false);
    if (images != nullptr && item.iImage >= 0 && item.iImage < images->GetImageCount())
      images->Draw(item.iImage, dc, x, top, wxIMAGELIST_DRAW_TRANSPARENT);
  } else {
    // The grey icon is made anew at each paint of a disabled row, from the masked list rather than
    // the plain one.
    const wxBitmap grey = MakeDisabledActivityIcon(GetImages(true), item.iImage,
                                                   ToWxColour(GetSysColor(COLOR_GRAYTEXT)));
    if (grey.IsOk()) dc.DrawBitmap(grey, x, top, true);
  }
  x += kIconSize;

  // A negative id marks a custom activity, whose name is drawn bold if the bold font could be
  // made.
  const bool custom = ActivityFromItemData(data) < 0;
  const wxFont previous = dc.GetFont();
  dc.SetFont(custom && m_fontBold.IsOk() ? m_fontBold : GetFont());
  dc.DrawText(ToWx(item.pszText), x + 2, top + 1);
  dc.SetFont(previous);

  if (IsStrengthItemData(data) && m_bmpStrength.IsOk()) {
    const int right = rc.x + rc.width;
    if (enabled)
      dc.DrawBitmap(m_bmpStrength, right - kIconSize, top, true);
    else
      dc.DrawBitmap(m_bmpStrength.ConvertToDisabled(), right - kIconSize, top, true);
  }
  // Drawn last so that the row's own painting does not cover it.
  DrawCacheSeparator(dis);
}

IActivityList* CreateActivityListCtrl(wxWindow* parent, int id, CZynDoc* document,
                                      BOOL recentFirst, BOOL showAll) {
  auto* list = new CActivityListCtrl(recentFirst);
  // The document and the show-all flag must be set before Create, which already fills the rows.
  // Once created, the window is destroyed with its parent.
  list->m_pDoc = document;
  list->m_bShowAll = showAll;
  list->Create(parent, id, wxDefaultPosition, wxSize(220, 160));
  return list;
}
