// The view pane of the main frame, next to the page navigator. The active
// quick view's window covers it exactly: after the pane's size changes it
// is moved to the pane's client rectangle, once, 50 ms after the last
// change, so that dragging the frame's border does not re-lay the view out
// for every intermediate size.
#pragma once

#include <wx/timer.h>
#include <wx/window.h>

// What the pane asks of the main frame. The frame implements it; a pane
// without an explicit host asks its top-level window when that implements it.
class IChildViewHost {
 public:
  virtual ~IChildViewHost() = default;
  // True until the frame's second start-up stage has run.
  virtual bool IsStartingUp() const = 0;
  // The window of the active quick view, or null when there is none.
  virtual wxWindow* GetActiveQuickViewWindow() const = 0;
};

class CChildView : public wxWindow {
 public:
  static constexpr int kRelayoutDelayMs = 50;

  CChildView() = default;
  CChildView(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0);
  ~CChildView() override;
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

  // The host to ask (not owned); null asks the top-level window.
  void SetHost(IChildViewHost* host) { m_host = host; }

  wxRect m_rcClient;  // the client rectangle, refreshed on every size change

 private:
  IChildViewHost* Host() const;
  void OnSize(wxSizeEvent& event);
  void OnTimer(wxTimerEvent& event);
  void OnPaint(wxPaintEvent& event);

  IChildViewHost* m_host = nullptr;
  wxTimer m_timer{this};

  wxDECLARE_DYNAMIC_CLASS(CChildView);
};
