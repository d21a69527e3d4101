// The base of the program's dialogs: centred over its parent (the main
// window when none was given) as it opens, a caption that callers can set
// before it opens, tool tips, and popup menus whose items are greyed when the
// dialog has no handler for them.
//
// A dialog builds its controls in its constructor and does its opening work
// in OnInitDialog(), which runs (once per opening) before the dialog shows.
// Command handlers bound with BindCommand() are recorded, so that popup menus
// can tell which commands the dialog handles; a dialog that handles a
// command through an event table names it with RecordCommandId().
#pragma once

#include <wx/brush.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"

class wxMenu;
class wxMenuEvent;

// Delay kinds of CToolTipCtrl::SetDelayTime.
constexpr DWORD TTDT_AUTOMATIC = 0;
constexpr DWORD TTDT_RESHOW = 1;
constexpr DWORD TTDT_AUTOPOP = 2;
constexpr DWORD TTDT_INITIAL = 3;
// Title icons of CToolTipCtrl::SetTitle (GTK tips show no icon).
constexpr int TTI_NONE = 0;
constexpr int TTI_INFO = 1;
constexpr int TTI_WARNING = 2;
constexpr int TTI_ERROR = 3;

// The tool tips of one dialog: a tip text per control. Nothing shows before
// Create(); a title becomes the first line of every tip.
class CToolTipCtrl {
 public:
  bool Create(wxWindow* owner);
  bool IsCreated() const { return m_created; }

  bool AddTool(wxWindow* tool, const wxString& text);
  void UpdateTipText(const wxString& text, wxWindow* tool);
  void DelTool(wxWindow* tool);
  void SetTitle(int icon, const wxString& title);
  // Milliseconds; the toolkit keeps one setting for all tips.
  void SetDelayTime(DWORD which, int milliseconds);
  void Activate(bool active);
  bool IsActive() const { return m_active; }

  // The tip as the control shows it ("" when none shows).
  wxString GetTipText(const wxWindow* tool) const;

 private:
  void Apply();

  struct Tool {
    wxWeakRef<wxWindow> window;
    wxString text;
  };
  std::vector<Tool> m_tools;
  wxString m_title;
  bool m_created = false;
  bool m_active = true;
};

// A dialog's closing buttons in the toolkit's own order, as every dialog of
// the program shows them (GTK: Cancel left of OK, No left of Yes): a
// standard button sizer with the affirmative button (wxID_OK, `okLabel`,
// the default one unless `makeDefault` is false) and, unless `cancelLabel`
// is empty, the negative one (wxID_CANCEL). The caller places the row and
// binds the buttons.
wxStdDialogButtonSizer* MakeStdButtonRow(wxWindow* parent, const wxString& okLabel = "OK",
                                         const wxString& cancelLabel = "Cancel", bool makeDefault = true);

class CDialogEx : public wxDialog {
 public:
  // Two-step form: Create() makes the window.
  CDialogEx();
  // templateId names the dialog (its design); parent null means the window
  // of FindDialogOwner() for centring.
  CDialogEx(UINT templateId, wxWindow* parent, const wxString& title = wxEmptyString,
            long style = wxDEFAULT_DIALOG_STYLE);
  bool Create(wxWindow* parent, const wxString& title = wxEmptyString,
              long style = wxDEFAULT_DIALOG_STYLE);

  // Stores the caption and shows it at once on a dialog that exists.
  void SetTitle(const wxString& title) override;

  // The dialog's opening work. The base loads the controls (data exchange),
  // centres the dialog over its parent and sets the caption from
  // m_strCaption when that is not empty. Derived dialogs call it first.
  virtual bool OnInitDialog();

  // The usual row of a dialog's closing buttons: the default button
  // (wxID_OK, labelled `okLabel`) and Cancel, in the toolkit's order
  // (MakeStdButtonRow). The caller places the row and binds the buttons.
  wxBoxSizer* MakeOkCancelRow(const wxString& okLabel = "OK");

  // Popup menus opened from the dialog: with m_bUpdateMenuUI set, items the
  // dialog has neither an update handler nor a command handler for are
  // greyed; the others are set as their update handlers say.
  void OnInitMenuPopup(wxMenu& popup);

  // Binds a command handler (menu item and button of that id) and records
  // the id as handled.
  template <typename Functor>
  void BindCommand(int id, Functor functor) {
    Bind(wxEVT_MENU, functor, id);
    Bind(wxEVT_BUTTON, functor, id);
    RecordCommandId(id);
  }
  template <class Class, class Handler>
  void BindCommand(int id, void (Class::*method)(wxCommandEvent&), Handler* handler) {
    Bind(wxEVT_MENU, method, handler, id);
    Bind(wxEVT_BUTTON, method, handler, id);
    RecordCommandId(id);
  }
  void RecordCommandId(int id) { m_commandIds.insert(id); }
  const std::set<int>& GetCommandIds() const { return m_commandIds; }

  bool Show(bool show = true) override;

  // Ends the dialog with `result` (IDOK, IDCANCEL...): the modal loop ends
  // when there is one; a dialog shown without one (as tests show them) keeps
  // the result as its return code and hides.
  void CloseDialog(int result);

  UINT GetTemplateId() const { return m_nIDTemplate; }
  wxWindow* GetParentWnd() const { return m_pParentWnd; }

  wxBrush m_brBackground;  // empty; a derived dialog may make it for its own colours
  wxString m_strCaption;
  bool m_bUpdateMenuUI = true;
  CToolTipCtrl m_wndToolTip;

 protected:
  void CommonConstruct();
  // Runs the opening: OnInitDialog() in the base; bases that add steps of
  // their own after the derived dialog's opening override it.
  virtual void RunInitDialog();
  // Centres the dialog over its parent, else over FindDialogOwner()'s
  // window, at its current size; m_centredRect records where.
  void CentreOverOwner();
  wxRect m_centredRect;

 private:
  void OnInitDialogEvent(wxInitDialogEvent& event);
  void OnMenuOpen(wxMenuEvent& event);

  UINT m_nIDTemplate = 0;
  wxWindow* m_pParentWnd = nullptr;
  std::set<int> m_commandIds;
  bool m_insideShow = false;
};

// Greys the items of popup that owner handles neither by an update handler
// nor by a command in commandIds; the others are set as their update
// handlers say.
void UpdateDialogPopupMenu(wxWindow& owner, wxMenu& popup, const std::set<int>& commandIds);

// The window a dialog opened without a given parent belongs to: the shown
// top-level window the user works in (a dialog that opens another one, say),
// else the application's main window; null when neither is shown.
wxWindow* FindDialogOwner();

// The work area (the screen less its panels) of the display `window` is on,
// the first display's when it is on none.
wxRect WorkAreaOfWindow(const wxWindow& window);
// A window of `size` at `at` moved onto the work area, the top-left corner
// first.
wxPoint OntoWorkArea(wxPoint at, const wxSize& size, const wxRect& work);

// Centres a top-level window over `over` (its screen rectangle), or over the
// display's work area when `over` is null or hidden, and keeps it inside
// that work area.
void CentreWindowOver(wxTopLevelWindow& window, const wxWindow* over);

// Moves a shown top-level window that now reaches past the work area of its
// display (a dialog grown by what it shows once open) back onto it, its
// top-left corner kept on it first; a window inside it stays where it is.
void KeepOnWorkArea(wxTopLevelWindow& window);
