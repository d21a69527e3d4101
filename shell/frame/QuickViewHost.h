// What a quick view needs from the main frame: the pane it lives in, the
// running control-id counter and the window its commands should reach.
// The frame base implements it and registers itself while it exists, so the
// quick-view host can be used (and tested) without the full main frame.
#pragma once

class wxWindow;

class IQuickViewHost {
 public:
  static constexpr int kFirstChildId = 100;  // the first id handed out

  virtual ~IQuickViewHost() = default;

  // The right-hand pane (the view area) quick-view windows are children of.
  virtual wxWindow* GetViewArea() const = 0;
  // The next control id for a quick-view window: kFirstChildId, then one more
  // on every call.
  virtual int NextChildId() = 0;
  // The main window: the frame that routes the views' commands.
  virtual wxWindow* GetMainWindow() const = 0;
  // True when the frame or the application handles command `id` (the
  // toolkit cannot tell): a quick view's popup menu greys the items that
  // neither the view nor the frame serves.
  virtual bool HandlesCommand(int /*id*/) const { return false; }
};

// The host in use: the one registered last, or else the application's top
// window when it implements the interface; null when there is none.
IQuickViewHost* GetQuickViewHost();
// The window a quick view's dialogs belong to: the host's main window, or
// else the view itself.
wxWindow* GetDialogParent(wxWindow* view);
// Registers `host` (null clears). A frame registers itself on construction
// and clears only its own registration on destruction.
void SetQuickViewHost(IQuickViewHost* host);
// Clears the registration when it is `host` (for destructors).
void ResetQuickViewHost(IQuickViewHost* host);
