#include "platform/gui/CachedLook.h"

#include <gtest/gtest.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/frame.h>

#include "tests/support/TestEnv.h"

namespace {

// A control that counts how often the toolkit is asked for its default look.
class CCountedControl : public wxControl {
 public:
  explicit CCountedControl(wxWindow* parent) : wxControl(parent, wxID_ANY) {}
  wxVisualAttributes GetDefaultAttributes() const override {
    ++asked;
    return wxControl::GetDefaultAttributes();
  }
  mutable int asked = 0;
};

class CachedLook : public ZolmTest {};

}  // namespace

TEST_F(CachedLook, TheToolkitIsAskedOnceUntilTheColoursChange) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "look");
  auto* control = new CCachedLook<CCountedControl>(frame);
  CCountedControl plain(frame);

  const wxVisualAttributes first = control->GetDefaultAttributes();
  const wxVisualAttributes expected = plain.GetDefaultAttributes();
  EXPECT_EQ(first.font, expected.font);
  EXPECT_EQ(first.colFg, expected.colFg);
  EXPECT_EQ(first.colBg, expected.colBg);

  // A DC on the control takes its font and colours from that look: three
  // questions a DC, which the control answers from what it kept.
  for (int i = 0; i < 5; ++i) {
    wxClientDC dc(control);
    EXPECT_EQ(dc.GetFont(), expected.font);
  }
  EXPECT_EQ(control->GetFont(), expected.font);
  EXPECT_EQ(control->asked, 1);

  // A theme or colour change reaches every window: the look is asked again.
  wxSysColourChangedEvent changed;
  changed.SetEventObject(control);
  control->GetEventHandler()->ProcessEvent(changed);
  EXPECT_EQ(control->GetDefaultAttributes().colBg, expected.colBg);
  EXPECT_EQ(control->asked, 2);
  frame->Destroy();
}
