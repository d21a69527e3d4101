// Pictures from files and resources, the picture box's four ways of painting
// and the start-up picture window.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/weakref.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "controls/ImageCtrl.h"
#include "controls/Picture.h"
#include "controls/SplashWnd.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kPictureColour = RGB(0, 0, 160);
// Marks the pixel at (0, 0), so that a test can tell the true origin of a picture from a shifted
// painting.
constexpr COLORREF kCornerColour = RGB(10, 200, 30);

// A picture in one colour with its top-left pixel in another.
wxImage MakeImage(int width, int height) {
  wxImage image(width, height);
  image.SetRGB(wxRect(0, 0, width, height), GetRValue(kPictureColour), GetGValue(kPictureColour),
               GetBValue(kPictureColour));
  image.SetRGB(0, 0, GetRValue(kCornerColour), GetGValue(kCornerColour),
               GetBValue(kCornerColour));
  return image;
}


// The smallest rectangle holding every pixel of area that differs from back.
wxRect InkBox(const wxImage& image, const wxRect& area, COLORREF back) {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (Pixel(image, x, y) == back) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Without any differing pixel right is still -1 and the result is empty. Otherwise both corners
  // belong to the rectangle.
  return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}

// Counts what is logged while it lives (a GUI program shows errors as boxes).
class CLogCounter : public wxLog {
 public:
  // Setting a target returns the one in use, which is kept here and put back by the destructor.
  // Counters must therefore end in the reverse order of their creation.
  CLogCounter() : previous_(wxLog::SetActiveTarget(this)) {}
  ~CLogCounter() override { wxLog::SetActiveTarget(previous_); }
  int messages = 0;

 protected:
  // The record is taken here and not passed on, so no message box can open and stop the test run.
  void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }

 private:
  wxLog* previous_;
};

}  // namespace

class PictureTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // At first wxWidgets knows only its bitmap handler. Without this call the PNG, JPEG and GIF
    // files could be neither written nor read.
    wxInitAllImageHandlers();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(100, 80), wxSize(640, 480));
    frame_->Show();
  }
  void TearDown() override {
    if (frame_) frame_->Destroy();
    wxTheApp->ProcessIdle();
    ZolmTest::TearDown();
  }

  std::string Path(const std::string& name) { return home().Root() + "/" + name; }
  // Returns the full path, ready for loading. A failed save is reported with EXPECT because the
  // ASSERT macros can be used only in functions that return nothing.
  std::string WritePicture(const std::string& name, const wxImage& image,
                           wxBitmapType type = wxBITMAP_TYPE_PNG) {
    const std::string path = Path(name);
    EXPECT_TRUE(image.SaveFile(wxString::FromUTF8(path), type));
    return path;
  }
  void WriteText(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is written and closed when the statement ends. Binary
    // mode keeps the bytes as given.
    std::ofstream(Path(name), std::ios::binary) << text;
  }

  // The size of 200 by 200 is built into the expected positions of the tests, such as the centre
  // at 100. The white background makes ink and grey text easy to find.
  CImageCtrl* MakeBox() {
    auto* box = new CImageCtrl(frame_, wxID_ANY, wxPoint(0, 0), wxSize(200, 200));
    box->m_clrBack = kBack;
    return box;
  }

  wxWeakRef<wxFrame> frame_;
};

TEST_F(PictureTest, LoadsTheFourFormatsFromFiles) {
  struct Case {
    const char* name;
    wxBitmapType type;
  } const cases[] = {{"p.png", wxBITMAP_TYPE_PNG},
                     {"p.jpg", wxBITMAP_TYPE_JPEG},
                     {"p.gif", wxBITMAP_TYPE_GIF},
                     {"p.bmp", wxBITMAP_TYPE_BMP}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wxImage image = MakeImage(40, 30);
    if (c.type == wxBITMAP_TYPE_GIF) {  // GIF needs the palette of its two colours
      const unsigned char red[] = {GetRValue(kPictureColour), GetRValue(kCornerColour)};
      const unsigned char green[] = {GetGValue(kPictureColour), GetGValue(kCornerColour)};
      const unsigned char blue[] = {GetBValue(kPictureColour), GetBValue(kCornerColour)};
      image.SetPalette(wxPalette(2, red, green, blue));
    }
    const std::string path = WritePicture(c.name, image, c.type);
    PicturePtr picture;
    ASSERT_TRUE(LoadPictureFromFile(picture, path));
    ASSERT_TRUE(picture);
    // The size alone is compared, since JPEG is lossy and may change the colours.
    EXPECT_EQ(picture->GetSize(), wxSize(40, 30));
  }
}

TEST_F(PictureTest, AFileThatIsNoPictureFailsQuietlyAndTheBoxShowsItsText) {
  WriteText("notes.txt", "This is a text file, not a picture.\n");
  WriteText("empty.png", "");
  for (const std::string name : {"missing.png", "notes.txt", "empty.png"}) {
    SCOPED_TRACE(name);
    // Starts with a picture in place, so the check below shows that a failed load empties the
    // pointer and does not just leave it alone.
    PicturePtr picture = std::make_unique<CPicture>(MakeImage(4, 4));
    // Lives to the end of the round, so it also counts messages from the box's own attempt.
    CLogCounter log;
    EXPECT_FALSE(LoadPictureFromFile(picture, Path(name)));
    EXPECT_FALSE(picture);  // the picture held before is released
    EXPECT_EQ(log.messages, 0);

    CImageCtrl* box = MakeBox();
    // A good picture is loaded first, so the failure has to remove it. Remains of it would be blue
    // or green and would fail the checks for grey below.
    box->LoadFromFile(WritePicture("good.png", MakeImage(10, 10)));
    EXPECT_FALSE(box->LoadFromFile(Path(name)));
    EXPECT_EQ(log.messages, 0);
    const wxImage image = Render(*box);
    EXPECT_EQ(Pixel(image, 0, 0), kBack);
    EXPECT_EQ(Pixel(image, 199, 199), kBack);
    // Grey text, centred: on white every pixel of it is a grey and the
    // fully covered ones are RGB(128,128,128).
    const wxRect ink = InkBox(image, wxRect(0, 0, 200, 200), kBack);
    ASSERT_FALSE(ink.IsEmpty());
    int darkest = 255;
    for (int y = ink.GetTop(); y <= ink.GetBottom(); ++y) {
      for (int x = ink.GetLeft(); x <= ink.GetRight(); ++x) {
        const COLORREF clr = Pixel(image, x, y);
        ASSERT_EQ(GetRValue(clr), GetGValue(clr));
        ASSERT_EQ(GetGValue(clr), GetBValue(clr));
        darkest = std::min<int>(darkest, GetRValue(clr));
      }
    }
    // Thin strokes may nowhere cover a pixel fully, which leaves them a little lighter than 128,
    // so a small difference is accepted.
    EXPECT_NEAR(darkest, 128, 8);
    EXPECT_NEAR(ink.x + ink.width / 2.0, 100, 2);
    EXPECT_NEAR(ink.y + ink.height / 2.0, 100, 3);
    box->Destroy();
  }
}

TEST_F(PictureTest, ABoxNarrowerThanItsTextWrapsItWhole) {
  CImageCtrl* box = MakeBox();
  box->m_strNoPicture = "There is no picture for this exercise";
  // Much narrower than the text on one line, so the text must wrap, and still high enough for
  // several lines.
  box->SetSize(90, 120);
  const wxImage image = Render(*box);
  const wxRect ink = InkBox(image, wxRect(0, 0, 90, 120), kBack);
  ASSERT_FALSE(ink.IsEmpty());
  // Inside the box with a margin, on several lines, centred.
  EXPECT_GT(ink.x, 1);
  EXPECT_LT(ink.GetRight(), 88);
  // Ink higher than two text lines means that the text takes more than two.
  EXPECT_GT(ink.height, 2 * box->GetCharHeight());
  EXPECT_NEAR(ink.y + ink.height / 2.0, 60, 4);
  box->Destroy();
}

TEST_F(PictureTest, ResourcesAndTheOwnSizeRectangle) {
  PicturePtr picture;
  // Nothing is registered under this number here, so loading must fail and leave the pointer
  // empty.
  EXPECT_FALSE(LoadPictureFromResource(picture, 64999));
  EXPECT_FALSE(picture);

  // An "IMAGE" resource of encoded bytes, and one that holds no picture.
  wxMemoryOutputStream encoded;
  // The picture is encoded in memory, so the resource holds the bytes of a PNG file without one
  // being written.
  ASSERT_TRUE(MakeImage(30, 20).SaveFile(encoded, wxBITMAP_TYPE_PNG));
  std::vector<unsigned char> png(encoded.GetLength());
  encoded.CopyTo(png.data(), png.size());
  static const unsigned char kNoPicture[] = "not a picture";
  // Both byte arrays live until after they are unregistered below, so the registered data stays
  // valid throughout.
  RegisterImageResource(64998, png);
  RegisterImageResource(64997, kNoPicture);
  EXPECT_TRUE(LoadPictureFromResource(picture, 64998));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->GetSize(), wxSize(30, 20));
  CImageCtrl* box = MakeBox();
  EXPECT_TRUE(box->LoadFromResource(64998));
  // Follows a successful load into the same box, so it also shows that a failure drops the earlier
  // picture.
  EXPECT_FALSE(box->LoadFromResource(64997));
  EXPECT_FALSE(box->m_pPicture);
  // The registry is reached through free functions and not through the fixture, so the entries are
  // removed here to keep them from later tests.
  UnregisterImageResource(64998);
  UnregisterImageResource(64997);

  picture = std::make_unique<CPicture>(MakeImage(20, 10));
  wxBitmap bitmap(50, 50, 24);
  {
    // The inner block ends the DC, which releases the bitmap; it should not be selected into a DC
    // while it is converted.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // An empty rectangle asks for the picture's own size at the origin. The 20 by 10 picture
    // covers columns 0 to 19 and rows 0 to 9, so (20, 5) and (5, 10) are the first pixels outside.
    DrawPicture(dc, wxRect(), picture.get());
  }
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(Pixel(image, 0, 0), kCornerColour);
  EXPECT_EQ(Pixel(image, 19, 9), kPictureColour);
  EXPECT_EQ(Pixel(image, 20, 5), kBack);
  EXPECT_EQ(Pixel(image, 5, 10), kBack);
}

TEST_F(PictureTest, ImageCtrlPlacesThePicture) {
  // The box is 200 by 200. A picture of 400 by 300 is halved to 200 by 150 and starts at (200 -
  // 150) / 2 = 25. One of 100 by 50 is not enlarged and starts at 50 and 75. Without stretching
  // the picture sits at the top left and is cut at the box's edge.
  struct Case {
    const char* what;
    wxSize picture;
    bool stretch, keepAspect;
    wxRect expected;  // where the picture lands; the rest is background
  } const cases[] = {
      {"shrunk, aspect kept", {400, 300}, true, true, {0, 25, 200, 150}},
      {"small, centred", {100, 50}, true, true, {50, 75, 100, 50}},
      {"own size", {100, 50}, false, true, {0, 0, 100, 50}},
      {"own size, cut", {400, 300}, false, true, {0, 0, 200, 200}},
      {"stretched", {100, 50}, true, false, {0, 0, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CImageCtrl* box = MakeBox();
    box->m_bStretch = c.stretch;
    box->m_bKeepAspect = c.keepAspect;
    wxImage picture(c.picture.x, c.picture.y);
    // One colour throughout, without the marked corner of MakeImage, because all four corners are
    // compared with the same colour.
    picture.SetRGB(wxRect(c.picture), 0, 0, 160);
    ASSERT_TRUE(box->LoadFromFile(WritePicture("box.png", picture)));
    const wxImage image = Render(*box);
    const wxRect& r = c.expected;
    for (const wxPoint p : {r.GetTopLeft(), r.GetTopRight(), r.GetBottomLeft(),
                            r.GetBottomRight(), wxPoint(r.x + r.width / 2, r.y + r.height / 2)}) {
      EXPECT_EQ(Pixel(image, p.x, p.y), kPictureColour) << p.x << "," << p.y;
    }
    // The pixels just beyond each edge. Where the picture reaches the edge of the box they fall
    // outside the image and are skipped; in the stretched case that is all of them.
    const wxPoint outside[] = {{r.x - 1, r.y}, {r.x, r.y - 1}, {r.x + r.width, r.y},
                               {r.x, r.y + r.height}, {r.x + r.width - 1, r.y + r.height}};
    for (const wxPoint p : outside) {
      if (p.x < 0 || p.y < 0 || p.x >= 200 || p.y >= 200) continue;
      EXPECT_EQ(Pixel(image, p.x, p.y), kBack) << p.x << "," << p.y;
    }
    box->ClearPicture();
    EXPECT_FALSE(box->m_pPicture);
    const wxImage cleared = Render(*box);
    // Row 10 lies above the centred text, so it must be plain background after the picture has
    // gone.
    EXPECT_EQ(Pixel(cleared, r.x + r.width / 2, 10), kBack);
    EXPECT_FALSE(InkBox(cleared, wxRect(0, 90, 200, 20), kBack).IsEmpty());  // the grey text
    box->Destroy();
  }
}

TEST_F(PictureTest, SplashFramesThePictureAndWritesItsText) {
  const std::string path = WritePicture("splash.png", MakeImage(200, 100));
  auto* splash = new CSplashWnd(path, "Version 3.7.3");
  ASSERT_TRUE(splash->CreateSplash(frame_));
  EXPECT_TRUE(splash->IsShown());
  EXPECT_EQ(splash->GetTitle(), "Welcome!");
  // A 1-pixel border around the client area.
  EXPECT_EQ(splash->GetSize(), wxSize(210, 110));
  ASSERT_TRUE(splash->GetClientWindow());
  // The picture of 200 by 100 gains 5 pixels on each side: one of border outside the client window
  // and four of frame inside it, hence a client area of 208 by 108.
  EXPECT_EQ(splash->GetClientWindow()->GetRect(), wxRect(1, 1, 208, 108));
  const wxRect window = splash->GetScreenRect();
  const wxRect parent = frame_->GetScreenRect();
  EXPECT_NEAR(window.x + window.width / 2.0, parent.x + parent.width / 2.0, 1.0);
  EXPECT_NEAR(window.y + window.height / 2.0, parent.y + parent.height / 2.0, 1.0);

  const wxImage image = Render(*splash, splash->GetClientWindow()->GetClientSize());
  // Going inwards the frame has a grey ring, a blue one and two light grey ones, and the picture
  // starts at (4, 4). Its last pixel is (203, 103), and the client area ends at (207, 107).
  EXPECT_EQ(Pixel(image, 0, 0), RGB(128, 128, 128));
  EXPECT_EQ(Pixel(image, 1, 1), RGB(96, 96, 255));
  EXPECT_EQ(Pixel(image, 2, 2), RGB(192, 192, 192));
  EXPECT_EQ(Pixel(image, 3, 3), RGB(192, 192, 192));
  EXPECT_EQ(Pixel(image, 4, 4), kCornerColour);
  EXPECT_EQ(Pixel(image, 207, 107), RGB(128, 128, 128));
  EXPECT_EQ(Pixel(image, 203, 103), kPictureColour);

  // The text is white and ends 10 pixels left of and above the picture's
  // lower right corner (204, 104): its ink stays inside and reaches close.
  const wxRect ink = InkBox(image, wxRect(4, 4, 200, 100), kPictureColour);
  ASSERT_FALSE(ink.IsEmpty());
  EXPECT_LT(ink.GetRight(), 194);
  EXPECT_GE(ink.GetRight(), 194 - 3);
  EXPECT_LT(ink.GetBottom(), 94);
  // The text line has room for descenders below the baseline, but this text has none, so its ink
  // may end up to half the font height above the limit.
  EXPECT_GE(ink.GetBottom(), 94 - GetDefaultGuiFont().GetPixelSize().y / 2 - 3);
  bool white = false;
  for (int y = ink.GetTop(); y <= ink.GetBottom(); ++y) {
    for (int x = ink.GetLeft(); x <= ink.GetRight(); ++x) {
      // Edge pixels blend with the picture, so one pixel in pure white is enough to prove the
      // colour.
      white = white || Pixel(image, x, y) == RGB(255, 255, 255);
    }
  }
  EXPECT_TRUE(white);
  splash->Destroy();
}

TEST_F(PictureTest, SplashWithoutAPictureIsItsFrameOnly) {
  // A file that cannot be loaded does not stop the window from being made. Without a picture the 5
  // pixels on each side remain: 10 by 10 outside and 8 by 8 for the client window.
  auto* splash = new CSplashWnd(Path("missing.jpg"));
  EXPECT_FALSE(splash->m_pPicture);
  ASSERT_TRUE(splash->CreateSplash(frame_));
  EXPECT_EQ(splash->GetSize(), wxSize(10, 10));
  EXPECT_EQ(splash->GetClientWindow()->GetRect(), wxRect(1, 1, 8, 8));
  splash->Destroy();
}
