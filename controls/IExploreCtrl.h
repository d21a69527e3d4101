// A one-line hyperlink label: blue underlined text on the button face with
// the hand cursor. A click opens the target (or, without one, the label's
// own text) in the user's browser or default application, or, in
// notify-only mode, only tells the owner (EVT_ZOLM_LINK_CLICKED, code 0,
// the label's id) on the press.
#pragma once

#include <wx/control.h>
#include <wx/font.h>
#include <wx/weakref.h>

#include <functional>
#include <string>

#include "platform/WinTypes.h"

class wxDC;

class CIExploreCtrl : public wxControl {
 public:
  // The longest text a click opens or the label paints.
  static constexpr std::size_t kMaxText = 255;

  CIExploreCtrl() = default;
  // staticStyle: SS_LEFT, SS_CENTER or SS_RIGHT (controls/StaticEx.h).
  CIExploreCtrl(wxWindow* parent, wxWindowID id, const wxString& text,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                DWORD staticStyle = 0);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& text,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              DWORD staticStyle = 0);

  void SetLabel(const wxString& text) override;
  DWORD GetStaticStyle() const { return m_dwStyle; }
  void SetStaticStyle(DWORD style);

  // The window told in notify-only mode instead of the parent.
  void SetOwner(wxWindow* owner) { m_owner = owner; }

  // Paints the label on dc at the window's client size.
  void Draw(wxDC& dc);

  // Opens what a click opens: web addresses in the browser, anything else
  // with the default application, as one argument and never through a shell.
  void Open();

  // Tests replace the browser: the fake receives each web address.
  using BrowserHook = std::function<bool(const std::string& url)>;
  static void SetBrowserHookForTest(BrowserHook hook);  // empty: the real browser

  wxFont m_font;             // the parent's font, underlined
  std::string m_strTarget;   // what a click opens; empty: the label's text
  BOOL m_bNotifyOnly = FALSE;

 protected:
  // The label's text in the link font: a sizer gives the link room for all
  // of it.
  wxSize DoGetBestClientSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);

  DWORD m_dwStyle = 0;
  wxWeakRef<wxWindow> m_owner;
};

// Whether text is a web address (http, https or ftp, or starting "www.").
bool IsWebAddress(std::string_view text);
