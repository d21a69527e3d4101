// The topmost "Please wait..." popup of long work (the schema upgrade). It is
// created hidden and becomes visible only when the work lasts longer than
// 250 ms, and only while events are processed: its timer shows it. The
// owner destroys it when the work is done.
#pragma once

#include <wx/frame.h>
#include <wx/time.h>
#include <wx/timer.h>

#include <string>

class wxDC;

class CWaitWnd : public wxFrame {
 public:
  static constexpr int kShowDelayMs = 250;

  CWaitWnd();
  ~CWaitWnd() override;

  // Creates the popup hidden over parent in rect (screen coordinates) and
  // starts the timer that shows it. False when the window cannot be made.
  bool CreateWaitWindow(wxWindow* parent, const wxRect& rect);

  bool Destroy() override;

  // For work that processes no events, so the timer cannot fire: shows the
  // popup as the timer would once the delay has passed since
  // CreateWaitWindow (now is the local time in ms), and paints it. True
  // when the popup is shown.
  bool ShowIfDue(wxLongLong nowMs = wxGetLocalTimeMillis());

  // The client area inside the window's 1-pixel border (null before
  // CreateWaitWindow).
  wxWindow* GetClientWindow() const { return m_client; }
  // Paints the popup on dc at the client window's size.
  void Draw(wxDC& dc);

  std::string m_strText = "Please wait...";

 private:
  void OnTimer(wxTimerEvent& event);

  wxWindow* m_client = nullptr;
  wxTimer m_timer;
  wxLongLong m_createdMs = 0;
};
