// The small list of a workout's attached exercise files on the workout
// editor's General page (control 2207): one row per file, in the order
// heart-rate file, .gpb track, .gpbx track. A row's item data is
// (kind << 16) | found, kind 0 heart rate, 1 .gpb, 2 .gpbx; a missing file
// is drawn grey and its actions are replaced by a message. A double-click
// sends the main action of the row's kind, a right-click opens the kind's
// menu; both reach the list's parent as menu commands.
#pragma once

#include <wx/imaglist.h>
#include <wx/menu.h>

#include <functional>
#include <memory>

#include "controls/ListCtrlEx.h"

class CFilesListCtrl : public CListCtrlEx {
 public:
  enum { kHeartRate = 0, kGps = 1, kGpbx = 2 };
  static constexpr COLORREF kMissingColor = RGB(128, 128, 128);

  CFilesListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  ~CFilesListCtrl() override;

  // Makes `images` the rows' pictures; the list keeps them.
  void SetRowImages(std::unique_ptr<wxImageList> images);

  static int KindOf(LPARAM data) { return static_cast<int>((static_cast<DWORD>(data) >> 16) & 0xFFFF); }
  static bool IsFound(LPARAM data) { return (static_cast<DWORD>(data) & 0xFFFF) != 0; }

  // The menu of the first selected row of a found file (null: none, or a
  // missing file, whose message is then shown).
  std::unique_ptr<wxMenu> BuildContextMenu();
  // The main command of a row's kind: 1062, 116, 124 (0 for another kind).
  static int MainCommandOf(int kind);

  // Mouse input as the window takes it (public for tests to replay).
  void OnLButtonDblClk(wxMouseEvent& event) override;
  void OnRButtonUp(wxMouseEvent& event) override;
  void OnContextMenu(const wxPoint& screenPoint);

  // Shows the menu at a point of the list; tests replace it.
  std::function<void(wxMenu&, const wxPoint&)> m_showMenu;

 protected:
  COLORREF GetItemTextColor(int nItem) override;

 private:
  void ShowMissing(int row);
  std::unique_ptr<wxImageList> m_images;
  void SendCommand(int id);
};
