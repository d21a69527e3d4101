// A control that asks the toolkit for its default look once.
//
// wxGTK's wxControl answers GetDefaultAttributes() (the font and colours a
// control without its own takes) by asking the widget's GTK style context,
// about 40 µs a time, and asks again at every call. Every DC made on such a
// control asks three times (its font, text colour and background), and the
// ribbon makes a DC on each panel for each size it tries while it lays itself
// out: the main window's start asked about 2,800 times. The control keeps the
// answer until the look can change (a theme or colour change, which reaches
// every window as wxEVT_SYS_COLOUR_CHANGED), so the font and colours are the
// same ones, asked for once.
#pragma once

#include <optional>
#include <utility>

#include <wx/event.h>
#include <wx/window.h>

template <class Base>
class CCachedLook : public Base {
 public:
  template <class... Args>
  explicit CCachedLook(Args&&... args) : Base(std::forward<Args>(args)...) {
    this->Bind(wxEVT_SYS_COLOUR_CHANGED, &CCachedLook::OnLookChanged, this);
  }

  wxVisualAttributes GetDefaultAttributes() const override {
    if (!m_look) m_look = Base::GetDefaultAttributes();
    return *m_look;
  }

 private:
  void OnLookChanged(wxSysColourChangedEvent& event) {
    m_look.reset();
    event.Skip();  // the window's own handling, and the children's
  }

  mutable std::optional<wxVisualAttributes> m_look;
};
