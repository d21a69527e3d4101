// The widgets the main frame's ribbon is built of: button bars that keep
// what each button was built from and its enabled state, the thin line that
// stands for a separator, the quick-access strip above the ribbon with the
// file button, the theme drop-down and the main accelerators.
#pragma once

class wxRibbonBar;
class wxRibbonPanel;

#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/clntdata.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/ribbon/buttonbar.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/CachedLook.h"
#include "shell/frame/MainFramePN.h"
#include "shell/frame/Themes.h"

inline constexpr int ID_HELP_FINDER = 10021;  // the ribbon's "Help"
inline constexpr int ID_APP_ABOUT = 57664;    // the file menu's "&About"

// What a ribbon button was built from; every button carries one as its
// client object.
struct CRibbonButtonInfo : wxClientData {
  CRibbonButtonInfo(const CRibbonNode* n, wxString l, bool isLarge)
      : node(n), label(std::move(l)), large(isLarge) {}
  const CRibbonNode* node;  // the model node (its text keeps the "\n")
  wxString label;           // the label as handed to the toolkit
  bool large;               // pinned to the large size class, else the medium one
  wxBitmap bitmap;          // the icon as painted (32 x 32 or 16 x 16)
  SThemedIcons shown;       // the pictures the button has now, on the theme's faces
};

// A button bar that remembers the enabled state its update handlers gave.
class CRibbonButtonBarEx : public CCachedLook<wxRibbonButtonBar> {
 public:
  explicit CRibbonButtonBarEx(wxWindow* parent) : CCachedLook(parent, wxID_ANY) {}

  void EnableButton(int id, bool enable = true) override;
  // Asks the update handlers about every button, as the quick-access strip
  // does: a request nobody answers leaves the button enabled (commands
  // nobody handles are answered by the frame, disabled).
  void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;
  bool IsButtonEnabled(int id) const;
  const CRibbonButtonInfo* GetButtonInfo(size_t index) const;
  // Hands the button at the index these pictures (and notes them in its
  // info); false, nothing done, when it has them already.
  bool SetButtonIcons(size_t index, const SThemedIcons& icons);

 private:
  std::map<int, bool> m_enabled;
};

// The thin vertical line between the two button bars of a group.
class CRibbonSeparator : public wxWindow {
 public:
  static constexpr int kWidth = 7;
  explicit CRibbonSeparator(wxWindow* parent);
  // Paints the line over the panel's colour at the window's size.
  void Draw(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
};

// The strip above the ribbon: the file button (bitmap 414, its menu) and the
// quick-access buttons. Clicks run the frame's commands; the buttons take
// their enabled state from the frame's update handlers.
class CQuickAccessStrip : public wxPanel {
 public:
  CQuickAccessStrip(CMainFramePN* frame, const CRibbonNode& quickAccess,
                    const CRibbonNode& fileMenu);

  wxBitmapButton* GetFileButton() const { return m_fileButton; }
  // The quick-access buttons in order, and the command of each.
  const std::vector<wxBitmapButton*>& GetCommandButtons() const { return m_buttons; }
  const std::vector<const CRibbonNode*>& GetCommandNodes() const { return m_nodes; }
  int GetCommand(size_t index) const { return m_nodes.at(index)->id; }
  const CRibbonNode& GetNode(size_t index) const { return *m_nodes.at(index); }
  // The file button's menu, as it pops up.
  std::unique_ptr<wxMenu> CreateFileMenu() const;
  // Runs a command as a click on the strip does.
  void RunCommand(int command, wxObject* source);

  void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

 private:
  void OnButton(wxCommandEvent& event);
  void OnFileButton(wxCommandEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnUpdateMenu(wxUpdateUIEvent& event);

  CMainFramePN* m_frame;
  const CRibbonNode& m_fileMenu;
  wxBitmapButton* m_fileButton = nullptr;
  std::vector<wxBitmapButton*> m_buttons;
  std::vector<const CRibbonNode*> m_nodes;
};

// The caption as the toolkit gets it: the "\n" of a two-line caption becomes
// its only breaking space (the other spaces do not break).
wxString RibbonButtonLabel(const std::string& caption);

// The Theme button's drop-down: radio items, the current theme's checked
// (GetCurrentThemeCommand, as the update handler checks it).
std::unique_ptr<wxMenu> CreateThemeMenu(const CRibbonNode& themeButton);

// The node of a command among the tabs' buttons (the first one), null when none.
const CRibbonNode* FindRibbonButton(const CRibbonNode& root, int command);

// The main accelerators (table 101).
std::vector<wxAcceleratorEntry> GetMainAcceleratorEntries();

// Hands every button of the ribbon its icons as they show on the faces of
// the ribbon's art (IconForFaces, DisabledIconForFaces in shell/frame/Themes.h),
// made once per theme in the cache.
void ApplyIconFacesToRibbon(wxRibbonBar& ribbon, CThemedIconCache& cache);
// The ribbon's Help button, which the toolkit's art draws itself, shows the
// program's help icon (kRibbonHelpIcon at kRibbonHelpIconSize, the size of the
// art's own sign) on the art's faces. The art remakes its own sign whenever
// its colours are set, so this follows every theme change.
inline constexpr int kRibbonHelpIcon = 355;
inline constexpr int kRibbonHelpIconSize = 12;
void ApplyHelpIconToRibbon(wxRibbonBar& ribbon);
// The bar as the pointer leaves it: neither it nor its Help and toggle
// buttons hovered. The toolkit makes the bar with Help's flag unset, so Help
// would show lit until the pointer first crossed the ribbon.
void ClearRibbonButtonHover(wxRibbonBar& ribbon);
// Closes the pop-up of every folded group that shows one, its buttons back in
// their group. The toolkit closes it only when it loses the focus, which it
// may never have had, and leaves it up over a window since widened, where the
// group has unfolded empty. True when one was closed.
bool CloseFoldedGroupPopups(wxRibbonBar& ribbon);
// Ends a group's hover highlight, and a lit button's, when the pointer is
// over none of its windows any more: the toolkit keeps them after a window
// opened over the group, or a drop-down's menu, took the pointer away.
void EndStaleGroupHover(wxRibbonPanel& group);
