// A tree whose check boxes report their changes to the parent as they
// happen (EVT_ZOLM_TREE_CHECK, code 1, carrying the item and the point).
// A box toggles only when the left button goes down and comes up on the same
// item's box, or by Space on the current item; the parent is notified once,
// after the box shows its new state.
//
// The check boxes are a state image list of two images (unchecked, checked)
// drawn by the toolkit's renderer; every item of a tree with check boxes
// carries state 0 or 1. Without TVS_CHECKBOXES the tree is a plain tree.
#pragma once

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include <memory>

#include "platform/WinTypes.h"

// Extra style of ours, with its classic value, given apart from the wx style.
inline constexpr DWORD TVS_CHECKBOXES = 0x100;

class CTreeCtrlEx : public wxTreeCtrl {
 public:
  CTreeCtrlEx() = default;
  CTreeCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE,
              DWORD treeStyle = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE,
              DWORD treeStyle = 0);

  // Switches the check boxes on or off; items present get an unchecked box
  // (on) or none (off).
  void SetCheckBoxes(bool on);
  bool HasCheckBoxes() const { return m_bCheckBoxes; }

  // The item's box; false for an item without one.
  bool GetCheck(const wxTreeItemId& item) const;
  // Sets the box without notifying anybody.
  void SetCheck(const wxTreeItemId& item, bool checked);

  wxTreeItemId AddRoot(const wxString& text, int image = -1, int selImage = -1,
                       wxTreeItemData* data = nullptr) override;

  // The item on whose box the left button went down (none when not pressed).
  const wxTreeItemId& GetPressedItem() const { return m_pressedItem; }

 protected:
  wxTreeItemId DoInsertItem(const wxTreeItemId& parent, size_t pos, const wxString& text,
                            int image, int selImage, wxTreeItemData* data) override;
  wxTreeItemId DoInsertAfter(const wxTreeItemId& parent, const wxTreeItemId& idPrevious,
                             const wxString& text, int image, int selImage,
                             wxTreeItemData* data) override;

 private:
  void BindEvents();
  void MakeCheckImages();
  void GiveBox(const wxTreeItemId& item);
  // The item whose box lies under point, or none.
  wxTreeItemId BoxAt(const wxPoint& point);
  void Notify(const wxTreeItemId& item, const wxPoint& point);

  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnChar(wxKeyEvent& event);

  bool m_bCheckBoxes = false;
  wxTreeItemId m_pressedItem;
};
