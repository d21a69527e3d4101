// A small tree control of our own, drawn by itself on a vertically scrolled
// window: items with text, image, selected image and a 64-bit datum,
// appended at the end of a parent; expand, collapse, ensure visible; one
// selection; hit tests that tell the part hit (glyph, icon, label). Its
// owner may draw any item itself through a draw hook, which vetoes the
// default drawing of that item. Clicks, double clicks and right clicks
// reach the parent as CDrawnTreeEvent with the control's id. Redraw off and
// on is the window's Freeze and Thaw.
#pragma once

#include <wx/event.h>
#include <wx/font.h>
#include <wx/vscroll.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxImageList;

class CDrawnTreeCtrl;

// The part of an item a point lies on.
enum EDrawnTreeHit {
  kTreeHitNowhere = 0,
  kTreeHitGlyph = 1,   // the expand/collapse glyph
  kTreeHitIcon = 2,    // the item's image
  kTreeHitLabel = 4,   // its text
  kTreeHitIndent = 8,  // the row, left of or right of the rest
};

class CDrawnTreeEvent : public wxCommandEvent {
 public:
  CDrawnTreeEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxCommandEvent(type, id) {}
  wxEvent* Clone() const override { return new CDrawnTreeEvent(*this); }
  std::uintptr_t item = 0;  // the item hit, 0 for none
  int hit = kTreeHitNowhere;
  wxPoint point;            // in the tree's client coordinates
};
wxDECLARE_EVENT(EVT_ZOLM_TREE_CLICK, CDrawnTreeEvent);
wxDECLARE_EVENT(EVT_ZOLM_TREE_DCLICK, CDrawnTreeEvent);
wxDECLARE_EVENT(EVT_ZOLM_TREE_RCLICK, CDrawnTreeEvent);

// What the draw hook is given for one item.
struct SDrawnTreeItemDraw {
  wxDC& dc;
  std::uintptr_t item;
  wxRect rect;     // the whole row, moved by the scroll position
  int level;       // 0 for a top-level item
  bool selected;
};

class CDrawnTreeCtrl : public wxVScrolledWindow {
 public:
  using Item = std::uintptr_t;  // 0: none, or the top level as a parent
  static constexpr int kIndent = 20;
  static constexpr int kGlyphSize = 11;

  CDrawnTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE);
  ~CDrawnTreeCtrl() override;

  // Images of the items (16 x 16) and the two glyphs (0 collapsed, 1
  // expanded), not owned; without glyphs a small box with a sign is drawn.
  void SetImageList(wxImageList* images) { m_images = images; }
  void SetGlyphList(wxImageList* glyphs) { m_glyphs = glyphs; }
  wxImageList* GetImageList() const { return m_images; }
  wxImageList* GetGlyphList() const { return m_glyphs; }

  Item AppendItem(Item parent, const std::string& text, int image, int selectedImage,
                  std::int64_t data);
  void DeleteItem(Item item);
  void DeleteAllItems();
  bool IsValid(Item item) const;

  std::string GetItemText(Item item) const;
  void SetItemText(Item item, const std::string& text);
  int GetItemImage(Item item) const;
  std::int64_t GetItemData(Item item) const;
  Item GetItemParent(Item item) const;
  bool ItemHasChildren(Item item) const;
  std::vector<Item> GetChildren(Item parent) const;  // parent 0: the top level
  // The item with no parent above it (the item itself at the top level).
  Item GetTopmostAncestor(Item item) const;
  int GetCount() const;

  void Expand(Item item);
  void Collapse(Item item);
  void Toggle(Item item);
  bool IsExpanded(Item item) const;
  // Expands the item's ancestors and scrolls it into view.
  void EnsureVisible(Item item);

  Item GetSelection() const { return m_selected; }
  void SelectItem(Item item);  // 0 clears
  void ClearSelection() { SelectItem(0); }

  // The item under a client point and the part hit (flags may be null).
  Item HitTest(const wxPoint& point, int* flags) const;
  // The row of a shown item in client coordinates; empty when not shown.
  wxRect GetItemRect(Item item) const;
  int GetItemHeight() const { return m_itemHeight; }
  // The top of a row in client coordinates (rows above the first shown
  // above 0).
  int GetRowTop(size_t row) const;
  // The shown rows, in order.
  const std::vector<Item>& GetVisibleRows() const { return m_rows; }

  // The hook draws an item and returns true to skip the default drawing.
  using DrawItemHook = std::function<bool(SDrawnTreeItemDraw&)>;
  void SetDrawItemHook(DrawItemHook hook) { m_drawHook = std::move(hook); }

  // Draws the shown rows from the first one scrolled to (the paint handler
  // calls it; tests draw into a bitmap); wholeRowsOnly: not a last row the
  // bottom cuts.
  void DrawRows(wxDC& dc, bool wholeRowsOnly = false);
  // An item's text in its text area, ending in "..." where the area cuts it
  // (through the drawing helper the layout check reads); the selection's
  // face behind it when selected, from `faceMargin` pixels left of the text.
  // In the DC's font and with its colour unless selected with the focus.
  void DrawItemLabel(wxDC& dc, Item item, const wxRect& row, bool selected, int faceMargin = 2);
  // The default drawing of one item (the hook may fall back on it).
  void DrawItemDefault(wxDC& dc, Item item, const wxRect& rect, int level, bool selected);
  int GetItemLevel(Item item) const;
  // An item's text wraps at blanks onto as many lines as the tree's width
  // needs, its row growing by a line each. The item's text is cut where a
  // word runs past the tree's right edge: the drawing ends it in "...", and
  // the pointer over it shows it whole.
  bool IsItemTextCut(Item item) const;
  // What the tree shows as tooltip with the pointer at a client point: the
  // whole text of a cut item there, else nothing.
  std::string GetTipAt(const wxPoint& point) const;
  // The item's text as drawn, and its font (a derived tree may draw some
  // items in a font or form of its own).
  virtual std::string GetItemLabel(Item item) const { return GetItemText(item); }
  virtual wxFont GetItemFont(Item item) const;
  // Where an item's text starts and ends in a row: right of its level's
  // indent and its icon, left of the tree's edge less a margin.
  wxRect GetItemTextArea(Item item, const wxRect& row) const;

 protected:
  // Mouse behaviour; derived trees change it. The defaults select the item
  // hit, toggle it on its glyph, and send the event.
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnLeftDoubleClick(wxMouseEvent& event);
  virtual void OnRightDown(wxMouseEvent& event);
  // Sends one of the three events to the parent.
  void SendTreeEvent(wxEventType type, const wxPoint& point);

  wxCoord OnGetRowHeight(size_t row) const override;

 private:
  struct SNode;
  // An item's text wrapped in its text area: its lines, the widest one's
  // width, a line's height, the area's width.
  struct SLabelLayout {
    int lines = 1, widest = 0, lineHeight = 0, room = 0;
  };
  SNode* Node(Item item) const;
  SLabelLayout LayOutLabel(Item item) const;
  int MeasureRowHeight(Item item) const;
  // The rows' heights again for the tree's width.
  void UpdateRowHeights();
  void Rebuild();
  void AddRows(Item parent);
  void OnPaint(wxPaintEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnMotion(wxMouseEvent& event);

  std::vector<std::unique_ptr<SNode>> m_nodes;  // handle = index + 1; freed nodes stay null
  std::vector<Item> m_top;
  std::vector<Item> m_rows;
  Item m_selected = 0;
  wxImageList* m_images = nullptr;
  wxImageList* m_glyphs = nullptr;
  int m_itemHeight = 18;  // a row of one line
  std::vector<int> m_heights;  // of m_rows
  int m_laidOutWidth = 0;
  DrawItemHook m_drawHook;
};
