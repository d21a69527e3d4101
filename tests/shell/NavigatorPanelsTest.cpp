// The navigator's "Current View" panels: their controls and texts, the
// option bits they show, and every click passed on to the owner (or the
// parent), with the calendar's dependent buttons enabled first.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/radiobut.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/gui/GdiCompat.h"
#include "shell/navigator/NavigatorPanels.h"
#include "tests/support/TestEnv.h"

namespace {

// One command as it looked on arrival. The source pointer is kept for comparing identity, and the
// map stays empty unless the recorder has a panel to watch.
struct Received {
  wxEventType type;
  int id;
  wxObject* source;
  std::map<int, bool> enabled;  // of the calendar's radio buttons, when it arrived
};

// Records the commands it is sent; `watch` is the panel whose radio states
// are noted on arrival.
class CRecorder {
 public:
  // The handlers do not skip the event, so a recorded command stops at this window and does not
  // bubble up to its parent. They capture this recorder and are not unbound, so it has to outlive
  // the commands sent to the window.
  void Listen(wxWindow* window) {
    window->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Record(e); });
    window->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { Record(e); });
    window->Bind(wxEVT_MENU, [this](wxCommandEvent& e) { Record(e); });
  }
  void Record(wxCommandEvent& e) {
    Received r{e.GetEventType(), e.GetId(), e.GetEventObject(), {}};
    // The enabled states must be read here, inside the handler. Read after the click has returned,
    // they could not tell whether the panel updated its radio buttons before or after passing the
    // command on. An id that is not found gets no entry.
    if (watch)
      for (int id : {1596, 1597, 1599, 1600})
        if (wxWindow* w = watch->FindWindow(id)) r.enabled[id] = w->IsEnabled();
    got.push_back(r);
  }
  std::vector<Received> got;
  wxWindow* watch = nullptr;
};

// The user's click on a check box or radio button, as the toolkit reports it.
void ClickControl(wxWindow* control) {
  wxEventType type = wxEVT_NULL;
  int value = 0;
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) {
    // In wxWidgets SetValue sends no event, so the box is first flipped to its new state and the
    // command is then sent by hand with that state in it.
    box->SetValue(!box->GetValue());
    type = wxEVT_CHECKBOX;
    value = box->GetValue();
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
    // A click can switch a radio button on but not off, so the value is fixed at true instead of
    // being flipped.
    radio->SetValue(true);
    type = wxEVT_RADIOBUTTON;
    value = 1;
  }
  wxCommandEvent event(type, control->GetId());
  event.SetEventObject(control);
  event.SetInt(value);
  // The event is handled before this call returns, so a test can look at its recorder straight
  // after the click without running the event loop.
  control->ProcessWindowEvent(event);
}

std::string Label(wxWindow* w) { return w->GetLabel().utf8_string(); }

// A missing id, or a control of another kind, records a failure as well as returning false. A
// caller that expects "not checked" therefore cannot pass because the control does not exist.
bool Checked(wxWindow* panel, int id) {
  wxWindow* w = panel->FindWindow(id);
  if (auto* box = dynamic_cast<wxCheckBox*>(w)) return box->GetValue();
  if (auto* radio = dynamic_cast<wxRadioButton*>(w)) return radio->GetValue();
  ADD_FAILURE() << "no check box or radio button " << id;
  return false;
}

}  // namespace

class NavigatorPanelsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // The frame comes first because the five panels and the owner are created as its children.
    // wxWidgets deletes children with their parent, so the plain pointers below own nothing.
    frame_ = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(20, 20), wxSize(400, 700));
    summary_ = new CPNSummaryCurViewDlg;
    ASSERT_TRUE(summary_->Create(frame_));
    journal_ = new CPNJournalCurViewDlg;
    ASSERT_TRUE(journal_->Create(frame_));
    calendar_ = new CPNCalendarCurViewDlg;
    ASSERT_TRUE(calendar_->Create(frame_));
    report_ = new CPNReportCurViewDlg;
    ASSERT_TRUE(report_->Create(frame_));
    graph_ = new CPNGraphCurViewDlg;
    ASSERT_TRUE(graph_->Create(frame_));
    owner_ = new wxWindow(frame_, wxID_ANY);
    frame_->Show();
  }
  void TearDown() override {
    // Destroying a top-level window only queues its deletion. The yield lets the event loop carry
    // it out before the base class takes down the environment.
    frame_->Destroy();
    wxYield();
    ZolmTest::TearDown();
  }

  // The panels whose check boxes and radio buttons the tests walk through. The summary panel is
  // left out; its picture buttons have tests of their own.
  std::vector<CPNCurViewDlgBase*> OptionPanels() const {
    return {journal_, calendar_, report_, graph_};
  }

  wxFrame* frame_ = nullptr;
  // Stands in for the window that gets the option commands. It is also a child of the frame, so a
  // command it let through would reach the frame's handlers too.
  wxWindow* owner_ = nullptr;
  CPNSummaryCurViewDlg* summary_ = nullptr;
  CPNJournalCurViewDlg* journal_ = nullptr;
  CPNCalendarCurViewDlg* calendar_ = nullptr;
  CPNReportCurViewDlg* report_ = nullptr;
  CPNGraphCurViewDlg* graph_ = nullptr;
};

TEST_F(NavigatorPanelsTest, ControlsIdsAndTexts) {
  struct Panel {
    CPNCurViewDlgBase* panel;
    int idd;
    std::vector<std::pair<int, std::string>> controls;
  };
  // The order of the pairs matters, because they are compared index by index with
  // GetOptionControls. The labels include the & that marks the keyboard mnemonic, since GetLabel
  // returns it.
  const Panel panels[] = {
      {journal_, 2150,
       {{1553, "Meals"}, {1554, "Workouts"}, {1555, "Health"}, {1556, "Summary"},
        {1557, "Compact Display"}}},
      {calendar_, 2174,
       {{1593, "Show &distance when available"}, {1594, "Show &weekly summary:"},
        {1599, "Weight change"}, {1600, "Workout duration"}, {1595, "Use effort colors based on:"},
        {1596, "&Longest workouts"}, {1597, "&Hardest workouts"}, {1598, "Show 6 weeks"}}},
      {report_, 2169, {{1585, "Meals"}, {1587, "Workouts"}, {1588, "Health Records"}}},
      {graph_, 2159,
       {{1561, "Meals"}, {1562, "Nutrients"}, {1563, "Workouts"}, {1564, "Health"},
        {1565, "Body Measurements"}, {1566, "Markers"}, {1567, "Custom Fields"}}},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.idd);
    EXPECT_EQ(p.idd, p.panel->GetId());
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(p.controls.size(), p.panel->GetOptionControls().size());
    for (std::size_t i = 0; i < p.controls.size(); ++i) {
      wxWindow* control = p.panel->GetOptionControls()[i];
      EXPECT_EQ(p.controls[i].first, control->GetId());
      EXPECT_EQ(p.controls[i].second, Label(control));
    }
  }
  EXPECT_EQ(2178, summary_->GetId());
  EXPECT_EQ(1613, summary_->m_btnSelectPicture->GetId());
  EXPECT_EQ("Select Picture", Label(summary_->m_btnSelectPicture));
  EXPECT_EQ(1614, summary_->m_btnDefaultPicture->GetId());
  EXPECT_EQ("Show Default Picture", Label(summary_->m_btnDefaultPicture));

  // 131 dialog units wide, white, in the user's own font (its options read
  // as large as the desktop's text, at whatever size the user sets); tall
  // enough for every control.
  for (CPNCurViewDlgBase* panel :
       std::vector<CPNCurViewDlgBase*>{summary_, journal_, calendar_, report_, graph_}) {
    // Dialog units scale with the font, so the expected width is converted by the panel itself and
    // not written as a number of pixels.
    EXPECT_EQ(panel->ConvertDialogToPixels(wxSize(131, 0)).x, panel->GetClientSize().x);
    EXPECT_EQ(*wxWHITE, panel->GetBackgroundColour());
    EXPECT_EQ(GetDefaultGuiFont().GetFaceName(), panel->GetFont().GetFaceName());
    EXPECT_EQ(GetDefaultGuiFont().GetFractionalPointSize(), panel->GetFont().GetFractionalPointSize());
    for (wxWindow* child : panel->GetChildren())
      EXPECT_EQ(GetDefaultGuiFont().GetFractionalPointSize(), child->GetFont().GetFractionalPointSize())
          << Label(child);
    // GetBottom is the last row inside the rectangle, so a control that ends flush with the client
    // area passes.
    for (wxWindow* child : panel->GetChildren())
      EXPECT_LE(child->GetRect().GetBottom(), panel->GetClientSize().y) << Label(child);
  }
}

TEST_F(NavigatorPanelsTest, SetOptionsChecksTheBoxesOfTheBits) {
  struct Case {
    CPNCurViewDlgBase* panel;
    int bit;  // -1: none
    int id;   // the box it checks
  };
  std::vector<Case> cases;
  // Journal boxes follow the bits in order: bit 3, for example, belongs to id 1556.
  for (int n = 0; n < 5; ++n) cases.push_back({journal_, n, 1553 + n});
  cases.push_back({report_, 0, 1585});
  // Here bit and id do not run in step: bits 0, 2 and 3 belong to 1585, 1587 and 1588.
  cases.push_back({report_, 2, 1587});
  cases.push_back({report_, 3, 1588});
  for (int n = 0; n < 7; ++n) cases.push_back({graph_, n, 1561 + n});

  // The cases hold base class pointers, so the matching member is found by comparing pointers and
  // SetOptions is called through its own type. The calendar is not handled here; a call with it
  // would do nothing.
  auto setOptions = [&](CPNCurViewDlgBase* panel, int flags) {
    if (panel == journal_) journal_->SetOptions(flags);
    if (panel == report_) report_->SetOptions(flags);
    if (panel == graph_) graph_->SetOptions(flags);
  };
  for (const Case& c : cases) {
    // One bit at a time: for the graph, bit 2 gives the value 4 and may check 1563 alone. Moving
    // on to the next bit also shows that the box of the previous one is cleared.
    setOptions(c.panel, 1 << c.bit);
    for (wxWindow* control : c.panel->GetOptionControls())
      EXPECT_EQ(control->GetId() == c.id, Checked(c.panel, control->GetId()))
          << "bit " << c.bit << " box " << control->GetId();
  }
  // Only the low eight bits count; report bit 1 has no box.
  for (CPNCurViewDlgBase* panel : std::vector<CPNCurViewDlgBase*>{journal_, report_, graph_}) {
    // Fills the boxes first, so that the next call has something to clear. Starting from empty
    // boxes, 0x100 would prove nothing.
    setOptions(panel, 0xFF);
    setOptions(panel, 0x100);
    for (wxWindow* control : panel->GetOptionControls())
      EXPECT_FALSE(Checked(panel, control->GetId())) << control->GetId();
  }
  report_->SetOptions(0x02);
  for (int id : {1585, 1587, 1588}) EXPECT_FALSE(Checked(report_, id));
}

TEST_F(NavigatorPanelsTest, CalendarOptionsAndDependentButtons) {
  struct Case {
    int flags;
    // Ids left out of a case are not tested in it.
    std::map<int, bool> checked;
    bool weeklyEnabled, effortEnabled;
  };
  // The flags as bits: 0x96 has 1, 2, 4 and 7, for 1594, 1595, 1597 and 1600. 0x56 has bit 6 in
  // place of 7, and so 1599 in place of 1600. 0x29 has 0, 3 and 5, for 1593, 1596 and 1598. The
  // last case is 0x10C: bits 2 and 3, plus bit 8, which lies above the low eight.
  const Case cases[] = {
      // Weekly summary with workout duration, effort colours by hardest workouts.
      {0x96,
       {{1593, false}, {1594, true}, {1600, true}, {1599, false}, {1595, true}, {1597, true},
        {1596, false}, {1598, false}},
       true, true},
      {0x56, {{1594, true}, {1599, true}, {1600, false}, {1595, true}}, true, true},
      {0x29, {{1593, true}, {1594, false}, {1595, false}, {1596, true}, {1598, true}}, false,
       false},
      {0x104 | 0x08, {{1594, false}, {1595, true}, {1596, true}}, false, true},
  };
  for (const Case& c : cases) {
    calendar_->SetOptions(c.flags);
    for (const auto& [id, on] : c.checked)
      EXPECT_EQ(on, Checked(calendar_, id)) << std::hex << c.flags << std::dec << " " << id;
    // Box 1594 governs the radio buttons 1599 and 1600, and box 1595 governs 1596 and 1597. Being
    // enabled is separate from being checked: with 0x29 the button 1596 is checked although its
    // pair is disabled.
    EXPECT_EQ(c.weeklyEnabled, calendar_->FindWindow(1599)->IsEnabled()) << std::hex << c.flags;
    EXPECT_EQ(c.weeklyEnabled, calendar_->FindWindow(1600)->IsEnabled());
    EXPECT_EQ(c.effortEnabled, calendar_->FindWindow(1596)->IsEnabled());
    EXPECT_EQ(c.effortEnabled, calendar_->FindWindow(1597)->IsEnabled());
  }
}

// Every box and radio button reaches the owner as the same command; with no
// owner the parent gets it.
TEST_F(NavigatorPanelsTest, ClicksReachTheOwnerOrElseTheParent) {
  CRecorder atOwner, atParent;
  atOwner.Listen(owner_);
  atParent.Listen(frame_);
  for (CPNCurViewDlgBase* panel : OptionPanels()) {
    for (bool withOwner : {true, false}) {
      panel->SetOwner(withOwner ? owner_ : nullptr);
      for (wxWindow* control : panel->GetOptionControls()) {
        // Both recorders start empty for each click, so that a second delivery of the same command
        // would show up in the count.
        atOwner.got.clear();
        atParent.got.clear();
        ClickControl(control);
        CRecorder& expected = withOwner ? atOwner : atParent;
        CRecorder& other = withOwner ? atParent : atOwner;
        ASSERT_EQ(1u, expected.got.size()) << control->GetId() << " owner " << withOwner;
        EXPECT_EQ(control->GetId(), expected.got[0].id);
        // The command keeps the clicked control as its source, even though the panel passes it on.
        EXPECT_EQ(control, expected.got[0].source);
        EXPECT_EQ(dynamic_cast<wxCheckBox*>(control) ? wxEVT_CHECKBOX : wxEVT_RADIOBUTTON,
                  expected.got[0].type);
        // With an owner set, the parent must not hear the click as well; without one, nothing may
        // still go to the former owner.
        EXPECT_TRUE(other.got.empty()) << control->GetId();
      }
    }
  }
}

TEST_F(NavigatorPanelsTest, CalendarEnablesRadiosBeforeTheOwnerSeesTheClick) {
  CRecorder atOwner;
  atOwner.Listen(owner_);
  atOwner.watch = calendar_;
  calendar_->SetOwner(owner_);
  // Starts with both check boxes on and all four radio buttons enabled, so the first click on
  // either box switches its pair off.
  calendar_->SetOptions(0x96);
  struct Step {
    int id;
    std::map<int, bool> enabled;
  };
  // The two boxes go off one after the other and come back in the same order. Each step changes
  // one pair and must leave the other as it was, which shows that the pairs do not depend on each
  // other.
  const Step steps[] = {
      {1594, {{1599, false}, {1600, false}, {1596, true}, {1597, true}}},
      {1595, {{1599, false}, {1600, false}, {1596, false}, {1597, false}}},
      {1594, {{1599, true}, {1600, true}, {1596, false}, {1597, false}}},
      {1595, {{1599, true}, {1600, true}, {1596, true}, {1597, true}}},
  };
  for (const Step& step : steps) {
    atOwner.got.clear();
    ClickControl(calendar_->FindWindow(step.id));
    ASSERT_EQ(1u, atOwner.got.size());
    // Whole maps are compared, so a radio button that was not found fails the step too.
    EXPECT_EQ(step.enabled, atOwner.got[0].enabled) << step.id;
  }
}

TEST_F(NavigatorPanelsTest, PictureLinksGoToTheMainWindow) {
  CRecorder atMain, atOwner;
  atMain.Listen(frame_);
  atOwner.Listen(owner_);
  // The owner is set although it should receive nothing: this shows that the picture commands go
  // past it to the frame.
  summary_->SetOwner(owner_);
  summary_->m_btnSelectPicture->Click();
  // The second link is triggered by a mouse release inside it, with no press sent before, while
  // the first goes through Click. Both ways must end in the same kind of command.
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetPosition(wxPoint(2, 2));
  summary_->m_btnDefaultPicture->GetEventHandler()->ProcessEvent(up);
  ASSERT_EQ(2u, atMain.got.size());
  EXPECT_EQ(wxEVT_MENU, atMain.got[0].type);
  EXPECT_EQ(1613, atMain.got[0].id);
  // Unlike the option controls, the links name the panel as the source, not the button that was
  // clicked.
  EXPECT_EQ(summary_, atMain.got[0].source);
  EXPECT_EQ(wxEVT_MENU, atMain.got[1].type);
  EXPECT_EQ(1614, atMain.got[1].id);
  EXPECT_EQ(summary_, atMain.got[1].source);
  EXPECT_TRUE(atOwner.got.empty());
}

TEST_F(NavigatorPanelsTest, LinkButtonsAreBlueOnWhite) {
  CPNHyperLinkButton* link = summary_->m_btnSelectPicture;
  EXPECT_EQ(wxColour(0, 0, 255), link->GetLinkColour());
  const wxSize size = link->GetClientSize();
  ASSERT_GT(size.x, 10);
  wxBitmap bitmap(size);
  {
    // The inner block ends the life of the device context, which releases the bitmap before it is
    // converted to an image.
    wxMemoryDC dc(bitmap);
    link->Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  int white = 0, blue = 0, other = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      // Smoothed text edges are mixes of blue and white, so anything clearly bluer than it is red
      // or green counts as blue. A half mix of (128, 128, 255) passes, while a grey such as (200,
      // 200, 200) falls under other.
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      if (r == 255 && g == 255 && b == 255)
        ++white;
      else if (b > 128 && r < b && g < b)
        ++blue;
      else
        ++other;
    }
  EXPECT_GT(white, 0);
  EXPECT_GT(blue, 0);
  EXPECT_EQ(0, other);
}

// GTK paints a check box's or radio button's indicator in the control's own
// background colour when it has one: the panels' white then covers the
// ticks and dots. The controls carry none; the panel's face is white, and
// the state each shows is the bit's.
TEST_F(NavigatorPanelsTest, OptionControlsKeepTheirIndicatorsUnpainted) {
  // Each value leaves its panel with some controls set and some clear, as the checks below
  // require. For the report, 0x05 sets bits 0 and 2, which checks 1585 and 1587 and leaves 1588
  // empty.
  journal_->SetOptions(15);
  calendar_->SetOptions(150);
  report_->SetOptions(0x05);
  graph_->SetOptions(0x55);
  for (CPNCurViewDlgBase* panel : OptionPanels()) {
    EXPECT_EQ(*wxWHITE, panel->GetBackgroundColour());
    int set = 0, controls = 0;
    for (wxWindow* control : panel->GetChildren()) {
      auto* box = dynamic_cast<wxCheckBox*>(control);
      auto* radio = dynamic_cast<wxRadioButton*>(control);
      if (!box && !radio) continue;
      ++controls;
      set += (box ? box->GetValue() : radio->GetValue()) ? 1 : 0;
      // UseBgCol tells whether the control holds a background colour of its own, which is the
      // condition that makes GTK paint over the indicator.
      EXPECT_FALSE(control->UseBgCol()) << control->GetLabel();
    }
    EXPECT_GT(controls, 0);
    EXPECT_GT(set, 0);
    EXPECT_LT(set, controls);
  }
  // A panel made after others keeps its controls free of the colour too.
  auto* late = new CPNJournalCurViewDlg;
  // The parent is a panel that is already white, so a colour taken over from the parent would show
  // here. The journal panel also owns the new one, which is deleted along with the frame.
  ASSERT_TRUE(late->Create(journal_));
  for (wxWindow* control : late->GetChildren()) {
    if (dynamic_cast<wxCheckBox*>(control)) {
      EXPECT_FALSE(control->UseBgCol());
    }
  }
}
