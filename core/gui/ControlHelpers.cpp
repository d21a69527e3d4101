/*
 * Helpers for wxWidgets controls: searching, filling and sorting item lists, cutting and drawing
 * image strips, and bringing a popup menu's items up to date. An item's data is an integer carried
 * in its untyped client-data pointer, and the search and the sort both rely on the one pair of
 * functions that writes and reads it. The image strips share a single mask colour.
 */
#include "core/gui/ControlHelpers.h"

#include <wx/bitmap.h>
#include <wx/ctrlsub.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <algorithm>

#include "platform/TextConv.h"
#include "platform/gui/WxText.h"

const unsigned char kImageMaskRed = 0, kImageMaskGreen = 128, kImageMaskBlue = 128;

namespace {

// An item container that is a control can stop redrawing while it is
// rebuilt.
class CFreezeControl {
 public:
  // A container that is not a window gives a null pointer here, and the guard then does nothing.
  explicit CFreezeControl(wxItemContainer& combo) : window_(dynamic_cast<wxWindow*>(&combo)) {
    if (window_) window_->Freeze();
  }
  ~CFreezeControl() {
    if (window_) window_->Thaw();
  }
  // A copy would call Thaw a second time for a single Freeze.
  CFreezeControl(const CFreezeControl&) = delete;
  CFreezeControl& operator=(const CFreezeControl&) = delete;

 private:
  wxWindow* window_;
};

}  // namespace

// The start index is itself tested, so a search for the next match passes the last hit plus one. A
// negative start searches from the top.
int FindComboString(int start, const wxItemContainer& combo, const std::string& text) {
  const int count = static_cast<int>(combo.GetCount());
  for (int i = std::max(start, 0); i < count; ++i)
    if (FromWx(combo.GetString(static_cast<unsigned>(i))) == text) return i;
  return -1;
}

// Items without data read as 0, so looking for 0 can match an item that was never given a value.
int FindComboItemData(int start, const wxItemContainer& combo, std::intptr_t value) {
  const int count = static_cast<int>(combo.GetCount());
  for (int i = std::max(start, 0); i < count; ++i)
    if (GetComboItemData(combo, static_cast<unsigned>(i)) == value) return i;
  return -1;
}

void FillComboStrings(wxItemContainer& combo, const std::vector<std::string>& strings,
                      bool emptyFirst) {
  CFreezeControl freeze(combo);
  combo.Clear();
  if (emptyFirst) combo.Append(wxString());
  for (const std::string& s : strings) combo.Append(ToWx(s));
}

void SetComboItemData(wxItemContainer& combo, unsigned index, std::intptr_t value) {
  combo.SetClientData(index, reinterpret_cast<void*>(value));
}

std::intptr_t GetComboItemData(const wxItemContainer& combo, unsigned index) {
  // wxWidgets lets untyped client data be read only from a container that holds some.
  if (!combo.HasClientUntypedData()) return 0;
  return reinterpret_cast<std::intptr_t>(combo.GetClientData(index));
}

void SortComboItems(wxItemContainer& combo) {
  struct SItem {
    wxString text;
    std::intptr_t data;
  };
  const unsigned count = combo.GetCount();
  std::vector<SItem> items;
  items.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    // Item texts are read as the control always read them: at most 259
    // characters.
    const std::string text = Utf8Left(FromWx(combo.GetString(i)), 259);
    items.push_back({ToWx(text), GetComboItemData(combo, i)});
  }
  // A stable sort keeps items whose texts differ only in case in their earlier order.
  std::stable_sort(items.begin(), items.end(),
                   [](const SItem& a, const SItem& b) { return a.text.CmpNoCase(b.text) < 0; });
  CFreezeControl freeze(combo);
  // Clear drops the texts, their data and the selection; the first two are put back from the
  // copies, the selection is not.
  combo.Clear();
  for (const SItem& item : items) {
    // The returned index is used rather than a counter, because a control that sorts itself may
    // insert the item elsewhere.
    const int index = combo.Append(item.text);
    SetComboItemData(combo, static_cast<unsigned>(index), item.data);
  }
}

void CollapseTreeRoots(wxTreeCtrl& tree) {
  const wxTreeItemId root = tree.GetRootItem();
  if (!root.IsOk()) return;
  tree.Freeze();
  // A hidden root cannot be collapsed itself, so its direct children are collapsed instead.
  if (tree.HasFlag(wxTR_HIDE_ROOT)) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree.GetFirstChild(root, cookie); item.IsOk();
         item = tree.GetNextChild(root, cookie))
      tree.Collapse(item);
  } else {
    tree.Collapse(root);
  }
  tree.Thaw();
}

bool CreateImageListFromBitmap(wxImageList& list, int width, int height, const wxBitmap& strip) {
  // The list is created before the strip is checked, so on a bad strip the caller still has a
  // valid, empty list.
  list.Create(width, height, true, 1);
  if (!strip.IsOk()) return false;
  // Every image of the strip gets the mask of the one colour.
  return list.Add(strip, wxColour(kImageMaskRed, kImageMaskGreen, kImageMaskBlue)) >= 0;
}

std::vector<wxBitmap> CutImageStrip(const wxBitmap& strip, int width, int height) {
  std::vector<wxBitmap> images;
  if (!strip.IsOk()) return images;
  const wxColour mask(kImageMaskRed, kImageMaskGreen, kImageMaskBlue);
  // A remainder narrower than one image is dropped: a strip 50 wide cut at 16 gives images at 0,
  // 16 and 32. The height is limited to the strip's, since a sub-bitmap must lie inside its
  // source.
  for (int x = 0; x + width <= strip.GetWidth(); x += width) {
    wxBitmap image = strip.GetSubBitmap(wxRect(x, 0, width, std::min(height, strip.GetHeight())));
    // The bitmap takes ownership of the mask, so it is not deleted here.
    image.SetMask(new wxMask(image, mask));
    images.push_back(image);
  }
  return images;
}

bool RenderImageListIcon(wxBitmap& out, wxImageList& list, int index, const wxColour& background) {
  if (index < 0 || index >= list.GetImageCount()) return false;
  wxBitmap bitmap(16, 16);
  if (!bitmap.IsOk()) return false;
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background));
    dc.Clear();
    list.Draw(index, dc, 0, 0, wxIMAGELIST_DRAW_TRANSPARENT);
    // The bitmap is released from the device context before it is handed out; the output is
    // assigned only on success.
    dc.SelectObject(wxNullBitmap);
  }
  out = bitmap;
  return true;
}

void UpdatePopupMenuItems(wxWindow& owner, wxMenu& popup, const std::set<int>& handledCommands) {
  for (wxMenuItem* item : popup.GetMenuItems()) {
    const int id = item->GetId();
    if (item->IsSeparator() || item->IsSubMenu() || id == 0 || id == wxID_SEPARATOR) continue;
    // A command nobody handles is greyed out without asking the owner.
    if (!handledCommands.count(id)) {
      item->Enable(false);
      continue;
    }
    // A handled command is enabled unless its update handler disables it.
    wxUpdateUIEvent event(id);
    event.SetEventObject(&owner);
    // The handlers run at once and leave their answers in the event. Only what they set is
    // applied, so an untouched check mark or label stays as it was.
    owner.GetEventHandler()->ProcessEvent(event);
    item->Enable(!event.GetSetEnabled() || event.GetEnabled());
    if (event.GetSetChecked() && item->IsCheckable()) item->Check(event.GetChecked());
    if (event.GetSetText()) item->SetItemLabel(event.GetText());
  }
}
