/*
 * Draws a workout's file rows by their found state and turns mouse input on them into menu
 * commands for the parent window. A double-click takes the row under the pointer and sends its
 * main command at once, while a right-click builds a menu for the selected row and hands it to
 * m_showMenu. Both paths test the row's item data for a missing file first and then show a message
 * instead of a command.
 */
#include "workouts/editor/FilesListCtrl.h"

#include "core/gui/ResourceImages.h"
#include "platform/UiService.h"

namespace {

const char kCannotLocate[] = "\n\nThe file cannot be located.";

void Append(wxMenu& menu, int id, const char* text, int icon = 0) {
  auto* item = new wxMenuItem(&menu, id, text);
  if (icon != 0) {
    const wxBitmap bitmap = LoadIconResource(icon, wxSize(16, 16));
    if (bitmap.IsOk()) item->SetBitmap(bitmap);
  }
  menu.Append(item);
}

}  // namespace

CFilesListCtrl::CFilesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CListCtrlEx(parent, id, pos, size, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER) {
  // The set lists' settings.
  m_cxLastWidth = 0;
  m_clrAltRow = 0;
  m_nFillStyle = 1;
  m_bNotifySelect = TRUE;
  m_bProportional = FALSE;
  m_showMenu = [this](wxMenu& menu, const wxPoint& point) {
    // The handler does not call Skip, so the opening event ends at the menu and does not travel on
    // to the windows above.
    menu.Bind(wxEVT_MENU_OPEN, [](wxMenuEvent&) {});
    PopupMenu(&menu, point);
  };
}

// The list control lets go of the images first, because m_images is destroyed before the base
// class is.
CFilesListCtrl::~CFilesListCtrl() { SetImageList(nullptr, LVSIL_SMALL); }

void CFilesListCtrl::SetRowImages(std::unique_ptr<wxImageList> images) {
  // The new images are set before the move frees the old ones, so the control does not point at
  // freed images in between.
  SetImageList(images.get(), LVSIL_SMALL);
  m_images = std::move(images);
}

COLORREF CFilesListCtrl::GetItemTextColor(int nItem) {
  return IsFound(GetItemData(nItem)) ? RGB(0, 0, 0) : kMissingColor;
}

int CFilesListCtrl::MainCommandOf(int kind) {
  switch (kind) {
    case kHeartRate: return 1062;
    case kGps: return 116;
    case kGpbx: return 124;
    default: return 0;
  }
}

void CFilesListCtrl::ShowMissing(int row) {
  UiMessageBox(GetItemText(row, 0) + kCannotLocate, MB_OK | MB_ICONEXCLAMATION, "", this);
}

void CFilesListCtrl::SendCommand(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(this);
  // ProcessEvent calls the handler directly, so the parent has dealt with the command when this
  // returns.
  GetParent()->GetEventHandler()->ProcessEvent(event);
}

void CFilesListCtrl::OnLButtonDblClk(wxMouseEvent& event) {
  CListCtrlEx::OnLButtonDblClk(event);
  const int row = HitTest(event.GetPosition());
  if (row < 0) return;
  const LPARAM data = GetItemData(row);
  if (!IsFound(data)) {
    ShowMissing(row);
    return;
  }
  if (const int id = MainCommandOf(KindOf(data))) SendCommand(id);
}

void CFilesListCtrl::OnRButtonUp(wxMouseEvent& event) {
  CListCtrlEx::OnRButtonUp(event);
  OnContextMenu(ClientToScreen(event.GetPosition()));
}

std::unique_ptr<wxMenu> CFilesListCtrl::BuildContextMenu() {
  // The menu follows the selection and not the point clicked; no selection gives null and no
  // message.
  const int row = GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return nullptr;
  const LPARAM data = GetItemData(row);
  if (!IsFound(data)) {
    ShowMissing(row);
    return nullptr;
  }
  auto menu = std::make_unique<wxMenu>();
  switch (KindOf(data)) {
    case kHeartRate:
      Append(*menu, 1062, "View", 185);
      Append(*menu, 1063, "Email", 448);
      menu->AppendSeparator();
      Append(*menu, 1072, "Open File Location");
      break;
    case kGps:
      Append(*menu, 116, "View", 450);
      Append(*menu, 117, "View Route on Map", 449);
      Append(*menu, 127, "Email", 448);
      menu->AppendSeparator();
      Append(*menu, 1072, "Open File Location");
      break;
    case kGpbx:
      Append(*menu, 124, "View Route on Map", 449);
      Append(*menu, 129, "View Heart Rate", 185);
      menu->AppendSeparator();
      Append(*menu, 125, "Export as GPX file");
      Append(*menu, 126, "Export as HTML file");
      Append(*menu, 128, "Email", 448);
      menu->AppendSeparator();
      Append(*menu, 1072, "Open File Location");
      break;
    default:
      break;
  }
  return menu;
}

void CFilesListCtrl::OnContextMenu(const wxPoint& screenPoint) {
  std::unique_ptr<wxMenu> menu = BuildContextMenu();
  // An unknown kind yields a menu without items, which is not opened.
  if (!menu || menu->GetMenuItemCount() == 0) return;
  m_showMenu(*menu, ScreenToClient(screenPoint));
}
