// The diary's wait windows as the UI service makes them once start-up has
// installed them: the painted popup of long upgrade work, shown by the
// work's own updates when it processes no events, and the database check's
// window with its icon.
#include "shell/frame/WaitWindows.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/time.h>
#include <wx/weakref.h>

#include <memory>

#include "controls/WaitWnd.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Compares colour only: wxImage keeps alpha in a separate array, so two bitmaps that differ just
// in transparency count as equal. An invalid bitmap on either side gives false, even when both are
// invalid. The size test has to come first, because the byte count is taken from the first image
// and then used to read the second.
bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
  const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
  // Three bytes per pixel, red, green and blue, so a 32 by 32 image compares 3072 bytes.
  const size_t bytes = static_cast<size_t>(ia.GetWidth()) * ia.GetHeight() * 3;
  return std::equal(ia.GetData(), ia.GetData() + bytes, ib.GetData());
}

// The halving is integer division, so an odd size loses half a pixel: a 125 by 50 window has its
// centre 62, 25 from its corner.
wxPoint Centre(const wxRect& rect) { return rect.GetPosition() + rect.GetSize() / 2; }

}  // namespace

class WaitWindowsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(100, 100), wxSize(800, 600));
    frame_->Show();
    ASSERT_TRUE(PumpShown(frame_));
    service_ = std::make_unique<CWxUiService>();
    service_->SetMainWindow(frame_);
    service_->SetWaitWindowMaker(ProgramWaitWindowMaker());
  }
  // The service goes first because it was given the frame as its main window. Destroy() on a
  // top-level window only queues the deletion, and the idle pass carries it out before the base
  // class tears down.
  void TearDown() override {
    service_.reset();
    if (frame_) frame_->Destroy();
    wxTheApp->ProcessIdle();
    ZolmTest::TearDown();
  }

  // A weak reference turns null once the frame is deleted, which is what the test in TearDown
  // relies on.
  wxWeakRef<wxFrame> frame_;
  std::unique_ptr<CWxUiService> service_;
};

TEST_F(WaitWindowsTest, UpgradeWorkShowsThePaintedPopupThroughItsUpdates) {
  const int id = service_->OpenWaitWindow("", "Please wait...", "");
  auto* wait = dynamic_cast<CWaitWnd*>(service_->WaitWindow(id));
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->m_strText, "Please wait...");
  EXPECT_EQ(wait->GetParent(), frame_.get());
  EXPECT_EQ(wait->GetSize(), wxSize(125, 50));
  EXPECT_EQ(service_->DefaultParent(), frame_.get());

  // Work that handles no events: only its updates can show the popup.
  const wxLongLong limit = wxGetLocalTimeMillis() + 5000;
  // No events are pumped here, so the popup has to appear from within an update call. The five
  // second limit ends the loop if it never does, and the assertion after it then fails.
  while (!wait->IsShown() && wxGetLocalTimeMillis() < limit)
    service_->UpdateWaitWindow(id, "Please wait...", "");
  ASSERT_TRUE(wait->IsShown());
  // One pixel of slack on each axis absorbs the rounding in Centre.
  const wxPoint offset = Centre(wait->GetScreenRect()) - Centre(frame_->GetScreenRect());
  EXPECT_LE(std::abs(offset.x), 1);
  EXPECT_LE(std::abs(offset.y), 1);

  // The id stops resolving as soon as the window is closed, while the object is only required to
  // be gone after an idle pass. The weak reference can be tested then, when the raw pointer may
  // dangle.
  wxWeakRef<CWaitWnd> gone(wait);
  service_->CloseWaitWindow(id);
  EXPECT_EQ(service_->WaitWindow(id), nullptr);
  wxTheApp->ProcessIdle();
  EXPECT_FALSE(gone);
}

TEST_F(WaitWindowsTest, DatabaseCheckShowsItsCaptionLinesAndIcon) {
  const int id = service_->OpenWaitWindow("Checking Database", "Updating database...",
                                          "This may take a few seconds.");
  auto* check = dynamic_cast<CDatabaseCheckWnd*>(service_->WaitWindow(id));
  ASSERT_NE(check, nullptr);
  EXPECT_TRUE(check->IsShown());
  EXPECT_EQ(FromWx(check->GetTitle()), "Checking Database");
  EXPECT_EQ(check->GetParent(), frame_.get());
  // As large as its icon and lines need, not the toolkit's default size.
  EXPECT_EQ(check->GetClientSize(), check->GetSizer()->ComputeFittingClientSize(check));
  auto line = [&](const char* name) {
    auto* text = dynamic_cast<wxStaticText*>(check->FindWindow(name));
    return text ? text : nullptr;
  };
  ASSERT_NE(line(CDatabaseCheckWnd::kLine1Name), nullptr);
  EXPECT_EQ(FromWx(line(CDatabaseCheckWnd::kLine1Name)->GetLabelText()), "Updating database...");
  EXPECT_EQ(FromWx(line(CDatabaseCheckWnd::kLine2Name)->GetLabelText()),
            "This may take a few seconds.");

  // The program's icon 398, drawn, beside the lines and apart from them.
  wxStaticBitmap* icon = nullptr;
  for (wxWindow* child : check->GetChildren())
    if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(child)) icon = bitmap;
  ASSERT_NE(icon, nullptr);
  const wxBitmap drawn = LoadIconResource(CDatabaseCheckWnd::kIconId);
  ASSERT_TRUE(drawn.IsOk());
  EXPECT_TRUE(SamePixels(icon->GetBitmap(), drawn));
  // Taken before the text update below, so it also serves there as the old width the window must
  // not shrink under.
  const wxRect client(check->GetClientSize());
  for (const char* name : {CDatabaseCheckWnd::kLine1Name, CDatabaseCheckWnd::kLine2Name}) {
    const wxRect text = line(name)->GetRect();
    EXPECT_TRUE(client.Contains(text)) << name;
    EXPECT_FALSE(text.Intersects(icon->GetRect())) << name;
    EXPECT_GE(text.width, line(name)->GetBestSize().x) << name;
  }
  // Not a window a box would belong to.
  EXPECT_EQ(service_->DefaultParent(), frame_.get());

  service_->UpdateWaitWindow(id, "A much longer first line than the window had at first", "");
  EXPECT_GE(line(CDatabaseCheckWnd::kLine1Name)->GetSize().x,
            line(CDatabaseCheckWnd::kLine1Name)->GetBestSize().x);
  EXPECT_TRUE(client.width <= check->GetClientSize().x);
  service_->CloseWaitWindow(id);
  // This reads the raw pointer, so it must run before any idle pass.
  EXPECT_FALSE(check->IsShown());
}
