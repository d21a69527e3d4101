#include "controls/TreeCtrlEx.h"

#include <wx/dcmemory.h>

#include "controls/ControlEvents.h"
#include "core/gui/Drawing.h"

namespace {

constexpr int kUnchecked = 0;
constexpr int kChecked = 1;
constexpr int kBoxSize = 16;

}  // namespace

CTreeCtrlEx::CTreeCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, DWORD treeStyle) {
  Create(parent, id, pos, size, style, treeStyle);
}

bool CTreeCtrlEx::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style, DWORD treeStyle) {
  if (!wxTreeCtrl::Create(parent, id, pos, size, style)) return false;
  BindEvents();
  if (treeStyle & TVS_CHECKBOXES) SetCheckBoxes(true);
  return true;
}

void CTreeCtrlEx::BindEvents() {
  // Bound handlers run before the tree's own, so the tree never sees a
  // press or release that lands on a box.
  Bind(wxEVT_LEFT_DOWN, &CTreeCtrlEx::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CTreeCtrlEx::OnLeftUp, this);
  Bind(wxEVT_LEFT_DCLICK, &CTreeCtrlEx::OnLeftDClick, this);
  Bind(wxEVT_CHAR, &CTreeCtrlEx::OnChar, this);
}

void CTreeCtrlEx::MakeCheckImages() {
  auto images = std::make_unique<wxImageList>(kBoxSize, kBoxSize, false, 2);
  const wxColour back = GetBackgroundColour();
  for (bool checked : {false, true}) {
    wxBitmap bitmap(kBoxSize, kBoxSize, 24);
    {
      wxMemoryDC dc(bitmap);
      FillSolidRect(dc, wxRect(0, 0, kBoxSize, kBoxSize), back);
      // A box of 13 pixels as the classic trees have, centred in its cell.
      if (!DrawThemedCheckBox(this, dc, wxRect(1, 1, 13, 13), checked)) {
        DrawRectangle(dc, wxRect(1, 1, 13, 13), *wxBLACK_PEN, *wxWHITE_BRUSH);
        if (checked) FillSolidRect(dc, wxRect(4, 4, 7, 7), RGB(0, 0, 0));
      }
    }
    images->Add(bitmap);
  }
  AssignStateImageList(images.release());
}

void CTreeCtrlEx::SetCheckBoxes(bool on) {
  if (on == m_bCheckBoxes) return;
  m_bCheckBoxes = on;
  if (on) MakeCheckImages();
  else AssignStateImageList(nullptr);
  m_pressedItem = wxTreeItemId();
  // Every item present gets a box, or loses it.
  std::vector<wxTreeItemId> pending;
  if (GetRootItem().IsOk()) pending.push_back(GetRootItem());
  while (!pending.empty()) {
    const wxTreeItemId item = pending.back();
    pending.pop_back();
    SetItemState(item, on ? kUnchecked : wxTREE_ITEMSTATE_NONE);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(item, cookie); child.IsOk();
         child = GetNextChild(item, cookie))
      pending.push_back(child);
  }
  Refresh();
}

bool CTreeCtrlEx::GetCheck(const wxTreeItemId& item) const {
  return item.IsOk() && GetItemState(item) == kChecked;
}

void CTreeCtrlEx::SetCheck(const wxTreeItemId& item, bool checked) {
  if (!item.IsOk() || !m_bCheckBoxes) return;
  SetItemState(item, checked ? kChecked : kUnchecked);
}

void CTreeCtrlEx::GiveBox(const wxTreeItemId& item) {
  if (m_bCheckBoxes && item.IsOk()) SetItemState(item, kUnchecked);
}

wxTreeItemId CTreeCtrlEx::AddRoot(const wxString& text, int image, int selImage,
                                  wxTreeItemData* data) {
  const wxTreeItemId item = wxTreeCtrl::AddRoot(text, image, selImage, data);
  GiveBox(item);
  return item;
}

wxTreeItemId CTreeCtrlEx::DoInsertItem(const wxTreeItemId& parent, size_t pos, const wxString& text,
                                       int image, int selImage, wxTreeItemData* data) {
  const wxTreeItemId item = wxTreeCtrl::DoInsertItem(parent, pos, text, image, selImage, data);
  GiveBox(item);
  return item;
}

wxTreeItemId CTreeCtrlEx::DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& idPrevious,
                                        const wxString& text, int image, int selImage,
                                        wxTreeItemData* data) {
  const wxTreeItemId item =
      wxTreeCtrl::DoInsertAfter(parent, idPrevious, text, image, selImage, data);
  GiveBox(item);
  return item;
}

wxTreeItemId CTreeCtrlEx::BoxAt(const wxPoint& point) {
  int flags = 0;
  const wxTreeItemId item = HitTest(point, flags);
  if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) return item;
  return wxTreeItemId();
}

void CTreeCtrlEx::Notify(const wxTreeItemId& item, const wxPoint& point) {
  auto* event = new wxTreeEvent(EVT_ZOLM_TREE_CHECK, this, item);
  event->SetPoint(point);
  event->SetInt(kNotifyTreeCheck);
  wxQueueEvent(GetParent(), event);
}

void CTreeCtrlEx::OnLeftDown(wxMouseEvent& event) {
  if (m_bCheckBoxes) {
    const wxTreeItemId box = BoxAt(event.GetPosition());
    if (box.IsOk()) {
      m_pressedItem = box;
      return;  // the tree neither selects nor toggles anything
    }
  }
  m_pressedItem = wxTreeItemId();
  event.Skip();
}

void CTreeCtrlEx::OnLeftUp(wxMouseEvent& event) {
  if (!m_bCheckBoxes) {
    event.Skip();
    return;
  }
  const wxTreeItemId pressed = m_pressedItem;
  m_pressedItem = wxTreeItemId();
  const wxTreeItemId box = BoxAt(event.GetPosition());
  if (pressed.IsOk() && box.IsOk() && box == pressed) {
    SetCheck(box, !GetCheck(box));
    Notify(box, event.GetPosition());
    return;
  }
  event.Skip();
}

void CTreeCtrlEx::OnLeftDClick(wxMouseEvent& event) {
  // The second press of a double click on a box is a press of its own (it
  // arrives as a press too); the tree must not expand or activate the item.
  if (m_bCheckBoxes && BoxAt(event.GetPosition()).IsOk()) {
    m_pressedItem = BoxAt(event.GetPosition());
    return;
  }
  event.Skip();
}

void CTreeCtrlEx::OnChar(wxKeyEvent& event) {
  if (m_bCheckBoxes && event.GetKeyCode() == WXK_SPACE) {
    const wxTreeItemId item = GetFocusedItem();
    if (item.IsOk()) {
      // The tree does not toggle boxes by itself here: set the new state,
      // then notify, so the parent reads what the box shows.
      SetCheck(item, !GetCheck(item));
      Notify(item, wxPoint(0, 0));
      // Consumed: the generic tree would also report Space as an
      // activation of the item, which a box's key is not.
      return;
    }
  }
  event.Skip();
}
