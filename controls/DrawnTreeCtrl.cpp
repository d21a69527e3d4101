#include "controls/DrawnTreeCtrl.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

#include "controls/DrawnTexts.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"
#include "platform/gui/ScrollBars.h"

wxDEFINE_EVENT(EVT_ZOLM_TREE_CLICK, CDrawnTreeEvent);
wxDEFINE_EVENT(EVT_ZOLM_TREE_DCLICK, CDrawnTreeEvent);
wxDEFINE_EVENT(EVT_ZOLM_TREE_RCLICK, CDrawnTreeEvent);

namespace {

// Where the parts of a row lie, from the row's left edge plus the level's
// indent.
constexpr int kGlyphX = 4;
constexpr int kIconX = 21;
constexpr int kTextX = 41;
constexpr int kTextEndMargin = 2;  // the selection's edge beside the text

}  // namespace

struct CDrawnTreeCtrl::SNode {
  Item parent = 0;
  std::string text;
  int image = -1;
  int selectedImage = -1;
  std::int64_t data = 0;
  bool expanded = false;
  std::vector<Item> children;
  // The row's height as last laid out, and the tree's width then (-1: to
  // lay out).
  int height = 0;
  int heightAtWidth = -1;
};

CDrawnTreeCtrl::CDrawnTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxVScrolledWindow(parent, id, pos, size, style | wxVSCROLL | wxWANTS_CHARS) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  m_itemHeight = std::max(18, GetCharHeight() + 4);
  // Rows past the bottom show a scroll bar, not a last line cut short.
  KeepScrollBarsInSight(*this);
  SetRowCount(0);
  // A narrower or wider tree wraps its texts anew.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    if (GetClientSize().x != m_laidOutWidth) UpdateRowHeights();
  });
  Bind(wxEVT_PAINT, &CDrawnTreeCtrl::OnPaint, this);
  // The rows' texts answer the layout check as drawn, a cut one with the
  // tooltip the pointer over it shows.
  // A last row the bottom cuts is scrolled to, not cut.
  SetPaintedTextHook(this, [this](wxDC& dc) { DrawRows(dc, true); },
                     [this](const wxPoint& point) { return GetTipAt(point); });
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnLeftDown(event); });
  Bind(wxEVT_LEFT_DCLICK, [this](wxMouseEvent& event) { OnLeftDoubleClick(event); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& event) { OnRightDown(event); });
  Bind(wxEVT_KEY_DOWN, &CDrawnTreeCtrl::OnKeyDown, this);
  Bind(wxEVT_MOTION, &CDrawnTreeCtrl::OnMotion, this);
  // The selection's colours follow the focus.
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    Refresh(false);
  });
  Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    Refresh(false);
  });
}

CDrawnTreeCtrl::~CDrawnTreeCtrl() = default;

CDrawnTreeCtrl::SNode* CDrawnTreeCtrl::Node(Item item) const {
  if (item == 0 || item > m_nodes.size()) return nullptr;
  return m_nodes[item - 1].get();
}

bool CDrawnTreeCtrl::IsValid(Item item) const { return Node(item) != nullptr; }

CDrawnTreeCtrl::Item CDrawnTreeCtrl::AppendItem(Item parent, const std::string& text, int image,
                                                int selectedImage, std::int64_t data) {
  if (parent != 0 && !Node(parent)) return 0;
  auto node = std::make_unique<SNode>();
  node->parent = parent;
  node->text = text;
  node->image = image;
  node->selectedImage = selectedImage;
  node->data = data;
  m_nodes.push_back(std::move(node));
  const Item item = m_nodes.size();
  (parent ? Node(parent)->children : m_top).push_back(item);
  Rebuild();
  return item;
}

void CDrawnTreeCtrl::DeleteItem(Item item) {
  SNode* node = Node(item);
  if (!node) return;
  for (Item child : std::vector<Item>(node->children)) DeleteItem(child);
  std::vector<Item>& siblings = node->parent ? Node(node->parent)->children : m_top;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), item), siblings.end());
  if (m_selected == item) m_selected = 0;
  m_nodes[item - 1].reset();
  Rebuild();
}

void CDrawnTreeCtrl::DeleteAllItems() {
  m_nodes.clear();
  m_top.clear();
  m_selected = 0;
  Rebuild();
}

std::string CDrawnTreeCtrl::GetItemText(Item item) const {
  const SNode* node = Node(item);
  return node ? node->text : std::string();
}

void CDrawnTreeCtrl::SetItemText(Item item, const std::string& text) {
  if (SNode* node = Node(item)) {
    node->text = text;
    node->heightAtWidth = -1;
    UpdateRowHeights();
    Refresh(false);
  }
}

int CDrawnTreeCtrl::GetItemImage(Item item) const {
  const SNode* node = Node(item);
  return node ? node->image : -1;
}

std::int64_t CDrawnTreeCtrl::GetItemData(Item item) const {
  const SNode* node = Node(item);
  return node ? node->data : 0;
}

CDrawnTreeCtrl::Item CDrawnTreeCtrl::GetItemParent(Item item) const {
  const SNode* node = Node(item);
  return node ? node->parent : 0;
}

bool CDrawnTreeCtrl::ItemHasChildren(Item item) const {
  const SNode* node = Node(item);
  return node && !node->children.empty();
}

std::vector<CDrawnTreeCtrl::Item> CDrawnTreeCtrl::GetChildren(Item parent) const {
  if (parent == 0) return m_top;
  const SNode* node = Node(parent);
  return node ? node->children : std::vector<Item>();
}

CDrawnTreeCtrl::Item CDrawnTreeCtrl::GetTopmostAncestor(Item item) const {
  if (!Node(item)) return 0;
  while (Node(item)->parent) item = Node(item)->parent;
  return item;
}

int CDrawnTreeCtrl::GetCount() const {
  return static_cast<int>(std::count_if(m_nodes.begin(), m_nodes.end(), [](const auto& n) { return n != nullptr; }));
}

int CDrawnTreeCtrl::GetItemLevel(Item item) const {
  int level = 0;
  for (const SNode* node = Node(item); node && node->parent; node = Node(node->parent)) ++level;
  return level;
}

void CDrawnTreeCtrl::Expand(Item item) {
  if (SNode* node = Node(item); node && !node->expanded) {
    node->expanded = true;
    Rebuild();
  }
}

void CDrawnTreeCtrl::Collapse(Item item) {
  if (SNode* node = Node(item); node && node->expanded) {
    node->expanded = false;
    Rebuild();
  }
}

void CDrawnTreeCtrl::Toggle(Item item) {
  if (IsExpanded(item))
    Collapse(item);
  else
    Expand(item);
}

bool CDrawnTreeCtrl::IsExpanded(Item item) const {
  const SNode* node = Node(item);
  return node && node->expanded;
}

void CDrawnTreeCtrl::EnsureVisible(Item item) {
  if (!Node(item)) return;
  for (Item parent = Node(item)->parent; parent; parent = Node(parent)->parent) Expand(parent);
  const auto at = std::find(m_rows.begin(), m_rows.end(), item);
  if (at == m_rows.end()) return;
  const size_t row = static_cast<size_t>(at - m_rows.begin());
  if (!IsRowVisible(row)) ScrollToRow(row);
}

void CDrawnTreeCtrl::SelectItem(Item item) {
  if (item != 0 && !Node(item)) item = 0;
  if (m_selected == item) return;
  m_selected = item;
  Refresh(false);
}

void CDrawnTreeCtrl::AddRows(Item parent) {
  for (Item item : GetChildren(parent)) {
    m_rows.push_back(item);
    if (Node(item)->expanded) AddRows(item);
  }
}

void CDrawnTreeCtrl::Rebuild() {
  m_rows.clear();
  AddRows(0);
  m_laidOutWidth = GetClientSize().x;
  m_heights.clear();
  for (Item item : m_rows) m_heights.push_back(MeasureRowHeight(item));
  SetRowCount(m_rows.size());
  Refresh(false);
}

void CDrawnTreeCtrl::UpdateRowHeights() {
  m_laidOutWidth = GetClientSize().x;
  std::vector<int> heights;
  for (Item item : m_rows) heights.push_back(MeasureRowHeight(item));
  if (heights == m_heights) return;
  m_heights = std::move(heights);
  RefreshAll();
}

CDrawnTreeCtrl::SLabelLayout CDrawnTreeCtrl::LayOutLabel(Item item) const {
  SLabelLayout layout;
  const wxFont font = GetItemFont(item);
  const int width = GetItemTextArea(item, wxRect(0, 0, GetClientSize().x, m_itemHeight)).width;
  const auto measure = [this, &font](std::string_view part) {
    int w = 0;
    GetTextExtent(wxString::FromUTF8(part.data(), part.size()), &w, nullptr, nullptr, nullptr, &font);
    return w;
  };
  const std::vector<std::string> lines = LayOutDrawText(GetItemLabel(item), width, DT_WORDBREAK | DT_NOPREFIX, measure);
  layout.lines = std::max<int>(1, static_cast<int>(lines.size()));
  for (const std::string& line : lines) layout.widest = std::max(layout.widest, measure(line));
  int height = 0;
  GetTextExtent("Ag", nullptr, &height, nullptr, nullptr, &font);
  layout.lineHeight = height;
  layout.room = width;
  return layout;
}

int CDrawnTreeCtrl::MeasureRowHeight(Item item) const {
  // Laid out once per width: a tree rebuilds its rows at each item added.
  SNode* node = Node(item);
  const int width = GetClientSize().x;
  if (node->heightAtWidth != width) {
    const SLabelLayout layout = LayOutLabel(item);
    node->height = m_itemHeight + (layout.lines - 1) * layout.lineHeight;
    node->heightAtWidth = width;
  }
  return node->height;
}

wxCoord CDrawnTreeCtrl::OnGetRowHeight(size_t row) const {
  return row < m_heights.size() ? m_heights[row] : m_itemHeight;
}

int CDrawnTreeCtrl::GetRowTop(size_t row) const {
  const size_t first = GetVisibleRowsBegin();
  int y = 0;
  for (size_t r = first; r < row; ++r) y += static_cast<int>(OnGetRowHeight(r));
  for (size_t r = row; r < first; ++r) y -= static_cast<int>(OnGetRowHeight(r));
  return y;
}

wxRect CDrawnTreeCtrl::GetItemRect(Item item) const {
  const auto at = std::find(m_rows.begin(), m_rows.end(), item);
  if (at == m_rows.end()) return wxRect();
  const size_t row = static_cast<size_t>(at - m_rows.begin());
  return wxRect(0, GetRowTop(row), GetClientSize().x, static_cast<int>(OnGetRowHeight(row)));
}

CDrawnTreeCtrl::Item CDrawnTreeCtrl::HitTest(const wxPoint& point, int* flags) const {
  if (flags) *flags = kTreeHitNowhere;
  if (point.y < 0 || point.x < 0 || point.x >= GetClientSize().x) return 0;
  size_t row = GetVisibleRowsBegin();
  for (int y = 0; row < m_rows.size(); ++row) {
    y += static_cast<int>(OnGetRowHeight(row));
    if (point.y < y) break;
  }
  if (row >= m_rows.size()) return 0;
  const Item item = m_rows[row];
  if (flags) {
    const int x = point.x - GetItemLevel(item) * kIndent;
    const SLabelLayout label = LayOutLabel(item);
    const int textWidth = std::min(label.widest, label.room);
    if (x >= kGlyphX && x < kGlyphX + kGlyphSize && ItemHasChildren(item))
      *flags = kTreeHitGlyph;
    else if (x >= kIconX && x < kIconX + 16)
      *flags = kTreeHitIcon;
    else if (x >= kTextX && x < kTextX + textWidth + 4)
      *flags = kTreeHitLabel;
    else
      *flags = kTreeHitIndent;
  }
  return item;
}

void CDrawnTreeCtrl::DrawItemDefault(wxDC& dc, Item item, const wxRect& rect, int level, bool selected) {
  const SNode* node = Node(item);
  if (!node) return;
  const int left = rect.x + level * kIndent;
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  if (!node->children.empty()) {
    const int glyph = node->expanded ? 1 : 0;
    if (m_glyphs && glyph < m_glyphs->GetImageCount()) {
      m_glyphs->Draw(glyph, dc, left + kGlyphX, rect.y + (m_itemHeight - kGlyphSize) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
    } else {
      const wxRect box(left + kGlyphX, rect.y + (m_itemHeight - kGlyphSize) / 2, kGlyphSize, kGlyphSize);
      dc.SetPen(*wxGREY_PEN);
      dc.SetBrush(*wxWHITE_BRUSH);
      dc.DrawRectangle(box);
      dc.SetPen(*wxBLACK_PEN);
      dc.DrawLine(box.x + 2, box.y + 5, box.x + 9, box.y + 5);
      if (!node->expanded) dc.DrawLine(box.x + 5, box.y + 2, box.x + 5, box.y + 9);
    }
  }
  const int image = selected && node->selectedImage >= 0 ? node->selectedImage : node->image;
  if (m_images && image >= 0 && image < m_images->GetImageCount())
    m_images->Draw(image, dc, left + kIconX, rect.y + (m_itemHeight - 16) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
  dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  DrawItemLabel(dc, item, rect, selected);
}

void CDrawnTreeCtrl::DrawItemLabel(wxDC& dc, Item item, const wxRect& row, bool selected, int faceMargin) {
  const std::string text = GetItemLabel(item);
  const SLabelLayout label = LayOutLabel(item);
  // The first line centred in a row's designed height, the others below.
  wxRect area = GetItemTextArea(item, row);
  const int inset = std::max(0, (m_itemHeight - label.lineHeight) / 2);
  area.y += inset;
  area.height = std::max(0, area.height - 2 * inset);
  // The selection's face spans the text as shown, shortened or whole.
  const int shown = std::min(label.widest, area.width);
  if (selected && HasFocus()) {
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.DrawRectangle(area.x - faceMargin, row.y, shown + faceMargin + 2, row.height);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
  } else if (selected) {
    // Without the focus the toolkit's selection colours may be a pale grey
    // under white text: the selection keeps a grey of its own, the text
    // its colour.
    dc.SetBrush(wxBrush(wxColour(224, 224, 224)));
    dc.DrawRectangle(area.x - faceMargin, row.y, shown + faceMargin + 2, row.height);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Wrapped at blanks; a word wider than the area ends in "...".
  DrawText(dc, text, area, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX);
}

wxFont CDrawnTreeCtrl::GetItemFont(Item) const { return GetFont(); }

wxRect CDrawnTreeCtrl::GetItemTextArea(Item item, const wxRect& row) const {
  const int left = row.x + GetItemLevel(item) * kIndent + kTextX;
  return RectLTRB(left, row.y, std::max(left, RectRight(row) - kTextEndMargin), RectBottom(row));
}

bool CDrawnTreeCtrl::IsItemTextCut(Item item) const {
  if (!Node(item)) return false;
  const SLabelLayout label = LayOutLabel(item);
  return label.widest > label.room;
}

std::string CDrawnTreeCtrl::GetTipAt(const wxPoint& point) const {
  const Item item = HitTest(point, nullptr);
  return item != 0 && IsItemTextCut(item) ? GetItemLabel(item) : std::string();
}

void CDrawnTreeCtrl::OnMotion(wxMouseEvent& event) {
  event.Skip();
  const wxString tip = ToWx(GetTipAt(event.GetPosition()));
  if (!tip.empty()) {
    if (GetToolTipText() != tip) SetToolTip(tip);
  } else if (GetToolTip() != nullptr) {
    UnsetToolTip();
  }
}

void CDrawnTreeCtrl::DrawRows(wxDC& dc, bool wholeRowsOnly) {
  const wxSize size = GetClientSize();
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(0, 0, size.x, size.y);
  dc.SetFont(GetFont());
  const size_t first = GetVisibleRowsBegin();
  int y = 0;
  for (size_t row = first; row < m_rows.size(); y += static_cast<int>(OnGetRowHeight(row++))) {
    const int height = static_cast<int>(OnGetRowHeight(row));
    if (y >= size.y || (wholeRowsOnly && y + height > size.y)) break;
    const Item item = m_rows[row];
    SDrawnTreeItemDraw draw{dc, item, wxRect(0, y, size.x, height), GetItemLevel(item),
                            item == m_selected};
    dc.SetFont(GetItemFont(item));
    if (m_drawHook && m_drawHook(draw)) continue;
    DrawItemDefault(dc, item, draw.rect, draw.level, draw.selected);
  }
}

void CDrawnTreeCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawRows(dc);
}

void CDrawnTreeCtrl::SendTreeEvent(wxEventType type, const wxPoint& point) {
  CDrawnTreeEvent event(type, GetId());
  event.SetEventObject(this);
  event.point = point;
  event.item = HitTest(point, &event.hit);
  if (GetParent()) GetParent()->GetEventHandler()->ProcessEvent(event);
}

void CDrawnTreeCtrl::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  int hit = 0;
  const Item item = HitTest(event.GetPosition(), &hit);
  SelectItem(item);
  if (item && hit == kTreeHitGlyph) Toggle(item);
  SendTreeEvent(EVT_ZOLM_TREE_CLICK, event.GetPosition());
}

void CDrawnTreeCtrl::OnLeftDoubleClick(wxMouseEvent& event) {
  const Item item = HitTest(event.GetPosition(), nullptr);
  if (item && ItemHasChildren(item)) Toggle(item);
  SendTreeEvent(EVT_ZOLM_TREE_DCLICK, event.GetPosition());
}

void CDrawnTreeCtrl::OnRightDown(wxMouseEvent& event) {
  SetFocus();
  SendTreeEvent(EVT_ZOLM_TREE_RCLICK, event.GetPosition());
}

void CDrawnTreeCtrl::OnKeyDown(wxKeyEvent& event) {
  const auto at = std::find(m_rows.begin(), m_rows.end(), m_selected);
  const int row = at == m_rows.end() ? -1 : static_cast<int>(at - m_rows.begin());
  switch (event.GetKeyCode()) {
    case WXK_UP:
      if (row > 0) SelectItem(m_rows[static_cast<size_t>(row - 1)]);
      break;
    case WXK_DOWN:
      if (row + 1 < static_cast<int>(m_rows.size())) SelectItem(m_rows[static_cast<size_t>(row + 1)]);
      break;
    case WXK_LEFT:
      if (m_selected) Collapse(m_selected);
      break;
    case WXK_RIGHT:
      if (m_selected) Expand(m_selected);
      break;
    default:
      event.Skip();
      return;
  }
  if (m_selected) EnsureVisible(m_selected);
}
