// The Options dialog: its controls as the settings leave them, the checks'
// enabling, the colours, and OK storing the settings that every workout
// window then redraws with.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>

#include <memory>
#include <string>

#include "core/text/LocaleFormat.h"
#include "core/gui/GdiCompat.h"
#include "platform/LocaleProvider.h"
#include "platform/Registry.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "viewer/HRMDoc.h"
#include "viewer/ViewerState.h"
#include "viewer/gui/FileView.h"
#include "viewer/gui/OptionsDlg.h"

using namespace viewer;

namespace {

// Runs the Options dialog against a temporary profile, without showing it modally: a test opens it
// through InitDialog, sets its controls, calls its handlers directly and reads the result from the
// registry. The fixture writes the profile before loading the viewer's state from it, since the
// dialog and the views take their settings from there. One test follows a change all the way
// through, from the controls to the stored values, to a workout view that is already open, and to
// the next opening of the dialog. The other measures the colour buttons on screen.
class OptionsDlgTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // The provider is set before the formats are initialised, so that they are built from the
    // German settings.
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    HKEY profiles, ann;
    RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles", profiles);
    RegSetDword(profiles, "ProfileID", 3);
    RegCreateKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\0003", ann);
    RegSetString(ann, "Name", "Ann");
    // The state is shared by the whole program, so it starts again from its defaults, and only
    // then reads the profile written above.
    ViewerState() = CViewerState();
    ViewerState().LoadProfile();
    frame_ = new wxFrame(nullptr, wxID_ANY, "view", wxPoint(0, 0), wxSize(900, 600));
    frame_->Show();
    PumpShown(frame_);
  }
  void TearDown() override {
    // The frame goes while the state and the formats it may use are still in place. The provider
    // is a member of this fixture, so it is unset before the fixture ends.
    frame_->Destroy();
    PumpIdle();
    SetColourPickerForTest({});
    ViewerState() = CViewerState();
    ResetLocaleFormats();
    SetLocaleProvider(nullptr);
    ZolmTest::TearDown();
  }
  static long long Stored(const std::string& name) {
    HKEY key;
    // A missing key and a missing value both give -12345, a number the tests never expect. The
    // cast to a signed type makes a stored 0xFFFFFFFF come back as -1.
    if (RegOpenKey(HKEY_CURRENT_USER, "Software\\Quorvel\\ZOLM\\Profiles\\0003\\HRM", key) != 0)
      return -12345;
    DWORD value = 0;
    return RegGetDword(key, name, value) == RegRead::Ok ? static_cast<std::int32_t>(value) : -12345;
  }
  // A dialog as it opens (its opening run, not shown modally).
  std::unique_ptr<COptionsDlg> Open() {
    auto dialog = std::make_unique<COptionsDlg>(frame_);
    dialog->InitDialog();
    return dialog;
  }
  template <typename T>
  static T* Control(wxWindow& dialog, int id) {
    // Null when the dialog has no such control, and also when the control is of another type than
    // the one asked for.
    return dynamic_cast<T*>(dialog.FindWindow(id));
  }

  CFixedLocaleProvider locale_{SLocaleAnswers::Germany()};
  wxFrame* frame_ = nullptr;
};

TEST_F(OptionsDlgTest, ControlsChecksColoursAndOK) {
  std::unique_ptr<COptionsDlg> dialog = Open();
  COptionsDlg& d = *dialog;
  EXPECT_EQ(d.GetTitle(), "Options");
  EXPECT_FALSE(Control<wxCheckBox>(d, COptionsDlg::kSmoothId)->GetValue());
  EXPECT_TRUE(Control<wxCheckBox>(d, COptionsDlg::kShowLapsId)->GetValue());
  EXPECT_EQ(Control<wxChoice>(d, COptionsDlg::kBackgroundId)->GetStringSelection(), "No background");
  EXPECT_FALSE(Control<wxCheckBox>(d, COptionsDlg::kMagnifyId)->GetValue());
  wxSpinCtrl* factor = Control<wxSpinCtrl>(d, COptionsDlg::kFactorId);
  EXPECT_EQ(factor->GetValue(), 2);
  EXPECT_FALSE(factor->IsEnabled());
  EXPECT_TRUE(Control<wxCheckBox>(d, COptionsDlg::kAltitudeCheckId)->GetValue());
  EXPECT_EQ(Control<wxChoice>(d, COptionsDlg::kAltitudeListId)->GetStringSelection(), "1000");
  EXPECT_TRUE(Control<wxCheckBox>(d, COptionsDlg::kPowerCheckId)->GetValue());
  EXPECT_EQ(Control<wxChoice>(d, COptionsDlg::kPowerListId)->GetStringSelection(), "1000");
  EXPECT_FALSE(Control<wxCheckBox>(d, COptionsDlg::kThickLinesId)->GetValue());
  for (int i = 0; i < kOptionColorCount; ++i) {
    EXPECT_EQ(d.GetSwatchColor(i), kDefaultCurveColors[static_cast<size_t>(i)]) << i;
    // The colour the dialog remembers and the one its swatch shows are kept apart, so both are
    // compared.
    EXPECT_EQ(FromWxColour(d.GetSwatch(i)->GetBackgroundColour()), kDefaultCurveColors[static_cast<size_t>(i)]);
  }
  bool groups[3] = {};
  for (wxWindow* child : d.GetChildren()) {
    const wxString label = child->GetLabel();
    // The captions are matched with their spaces at both ends; the order of the dialog's children
    // does not matter.
    groups[0] |= label == " Initial display when opening a file ";
    groups[1] |= label == " Magnification ";
    groups[2] |= label == " Colors ";
  }
  EXPECT_TRUE(groups[0] && groups[1] && groups[2]);

  // The factor cannot leave 2-5.
  Control<wxCheckBox>(d, COptionsDlg::kMagnifyId)->SetValue(true);
  d.OnMagnify();
  EXPECT_TRUE(factor->IsEnabled());
  // One value below the range and one above it; either must end up inside, and so must text that
  // is not a number.
  for (int typed : {0, 9}) {
    factor->SetValue(typed);
    EXPECT_GE(factor->GetValue(), 2);
    EXPECT_LE(factor->GetValue(), 5);
  }
  factor->SetValue("abc");
  EXPECT_GE(factor->GetValue(), 2);
  factor->SetValue(3);

  // Altitude unticked; power unticked and ticked again selects its first entry.
  wxCheckBox* altitude = Control<wxCheckBox>(d, COptionsDlg::kAltitudeCheckId);
  altitude->SetValue(false);
  d.OnAltitudeCheck();
  EXPECT_FALSE(Control<wxChoice>(d, COptionsDlg::kAltitudeListId)->IsEnabled());
  wxCheckBox* power = Control<wxCheckBox>(d, COptionsDlg::kPowerCheckId);
  // The list opened on "1000". Ticking the box again gives "500", so the earlier choice is not
  // brought back.
  power->SetValue(false);
  d.OnPowerCheck();
  power->SetValue(true);
  d.OnPowerCheck();
  EXPECT_EQ(Control<wxChoice>(d, COptionsDlg::kPowerListId)->GetStringSelection(), "500");

  // A colour from the picker, opened on the swatch's colour.
  COLORREF offered = 1;
  SetColourPickerForTest([&](wxWindow*, COLORREF& colour) {
    offered = colour;
    colour = 0x00FF00;
    return true;
  });
  // Button 1 belongs to the speed curve; the colour chosen here is stored below as SpeedColor.
  d.OnColorButton(1);
  EXPECT_EQ(offered, 0x000000u);
  EXPECT_EQ(d.GetSwatchColor(1), 0x00FF00u);
  EXPECT_EQ(FromWxColour(d.GetSwatch(1)->GetBackgroundColour()), 0x00FF00u);
  Control<wxCheckBox>(d, COptionsDlg::kThickLinesId)->SetValue(true);

  // A workout window open meanwhile.
  CHRMDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(std::string(ZOLM_SOURCE_DIR) + "/tests/data/hrm/s710-cycling-metric.hrm"));
  CFileView* view = new CFileView(frame_, &doc);
  view->SetSize(0, 0, 800, 500);
  // Set on the view itself, against the dialog, where smoothing is unticked.
  view->SetSmoothCurves(true);

  d.OnOK();
  EXPECT_EQ(Stored("SpeedScaleMax"), 833);
  // With altitude unticked, 250 is what is stored; the next opening reads it back as an unticked
  // box with nothing selected. Power stores the 500 chosen in its list.
  EXPECT_EQ(Stored("AltScaleMax"), 250);
  EXPECT_EQ(Stored("PowerScaleMax"), 500);
  EXPECT_EQ(Stored("SpeedColor"), 0x00FF00);
  EXPECT_EQ(Stored("UseThickLines"), 1);
  // The open view takes over the thick lines and the new speed colour, but keeps its own
  // smoothing: that setting concerns files opened later.
  view->OnUpdate(1);
  EXPECT_EQ(view->GetChart()->m_lineWidth, 2);
  EXPECT_EQ(view->GetChart()->m_series[kCurveSpeed].m_color, 0x00FF00u);
  EXPECT_TRUE(view->GetSmoothCurves());
  // The view was given the address of a local document, so it is destroyed before the document
  // goes out of scope.
  view->Destroy();

  // The next opening shows what was stored; Reset then Cancel stores nothing.
  std::unique_ptr<COptionsDlg> again = Open();
  EXPECT_TRUE(Control<wxCheckBox>(*again, COptionsDlg::kMagnifyId)->GetValue());
  EXPECT_EQ(Control<wxSpinCtrl>(*again, COptionsDlg::kFactorId)->GetValue(), 3);
  EXPECT_FALSE(Control<wxCheckBox>(*again, COptionsDlg::kAltitudeCheckId)->GetValue());
  EXPECT_FALSE(Control<wxChoice>(*again, COptionsDlg::kAltitudeListId)->IsEnabled());
  EXPECT_EQ(Control<wxChoice>(*again, COptionsDlg::kAltitudeListId)->GetSelection(), wxNOT_FOUND);
  // Reset changes only the dialog's swatches. Nothing is written without OnOK, so the stored
  // colour is still the green from before.
  again->OnReset();
  for (int i = 0; i < kOptionColorCount; ++i)
    EXPECT_EQ(again->GetSwatchColor(i), kDefaultCurveColors[static_cast<size_t>(i)]);
  EXPECT_EQ(Stored("SpeedColor"), 0x00FF00);
}

}  // namespace

namespace {

// The "Color" buttons are fitted to their caption; the caption still keeps
// room beside it inside the face, or it covers the button's border.
TEST_F(OptionsDlgTest, ColourButtonsKeepRoomBesideTheirCaption) {
  std::unique_ptr<COptionsDlg> dialog = Open();
  // The dialog is really shown here, because the buttons have their final sizes only after the
  // layout.
  dialog->Show();
  ASSERT_TRUE(PumpShown(dialog.get()));
  for (int i = 0; i < kOptionColorCount; ++i) {
    wxButton* button = Control<wxButton>(*dialog, COptionsDlg::kFirstColorButtonId + i);
    ASSERT_NE(button, nullptr) << i;
    const int caption = button->GetTextExtent(button->GetLabel()).x;
    // At least 4 pixels on each side: a caption 40 wide needs a button of 48.
    EXPECT_GE(button->GetSize().x, caption + 2 * 4) << i;
  }
}

}  // namespace
