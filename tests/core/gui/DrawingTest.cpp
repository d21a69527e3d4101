/*
 * Checks the drawing helpers, text fitting, window moves and image resources by their visible
 * results. Most tests paint on a CPixelCanvas and read pixels back, where a first ink row of -1
 * means that nothing was painted. Expected colours come from the shade functions or from worked
 * values, and expected text from a second canvas drawn directly or from widths measured at run
 * time, so no font metrics are fixed here. The resource test registers pictures under ids of its
 * own and removes them again at the end.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/panel.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/gui/Drawing.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/WxText.h"
#include "tests/core/gui/PixelCanvas.h"
#include "tests/support/TestEnv.h"

namespace {

constexpr COLORREF kPaper = CPixelCanvas::kPaper;
// Three different channel values, with one at 0, so that swapped channels and clamping show up in
// the derived shades.
constexpr COLORREF kBase = RGB(0, 100, 200);

// Channel-wise distance, for the inside of gradients.
int Distance(COLORREF a, COLORREF b) {
  // The largest difference of the three channels counts, not their sum: a limit of 4 allows each
  // channel to be off by 4.
  return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                   std::abs(GetBValue(a) - GetBValue(b))});
}

// Counts the errors logged while it exists.
struct CErrorCount : wxLog {
  // SetActiveTarget returns the target it replaces, which the destructor puts back. The object
  // must therefore end before that earlier target does, which a local block ensures.
  CErrorCount() : previous(wxLog::SetActiveTarget(this)) {}
  ~CErrorCount() override { wxLog::SetActiveTarget(previous); }
  void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
    // Lower levels are more severe in wxLog, so this counts warnings as well as errors. Records
    // are not passed on to the previous target, so nothing is displayed meanwhile.
    if (level <= wxLOG_Warning) ++count;
  }
  wxLog* previous;
  int count = 0;
};

}  // namespace

class Drawing : public ZolmTest {};

TEST_F(Drawing, StyledBackgroundsFillTheirStylesAndLeaveOthersAlone) {
  const wxRect rect(0, 0, 40, 60);
  // Style numbers without a background, including ones outside the range, must leave the canvas
  // untouched.
  for (int style : {0, 12, 13, 15, 18, 99, -1}) {
    CPixelCanvas canvas(40, 60);
    FillStyledBackground(style, rect, canvas.dc(), kBase);
    EXPECT_EQ(canvas.InkRows().first, -1) << style;
  }
  CPixelCanvas solid(40, 60), style2(40, 60), style11(40, 60), style17(40, 60), style3(40, 60);
  FillStyledBackground(1, rect, solid.dc(), kBase);
  FillStyledBackground(2, rect, style2.dc(), kBase);
  FillStyledBackground(3, rect, style3.dc(), kBase);
  FillStyledBackground(11, rect, style11.dc(), kBase);
  FillStyledBackground(17, rect, style17.dc(), kBase);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {20, 30}, {39, 59}})
    EXPECT_EQ(solid.At(x, y), kBase);
  // Style 2 runs from the window colour at the top to the base colour at the bottom; style 3 runs
  // from the base colour to a darker shade.
  EXPECT_EQ(style2.At(20, 0), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(style2.At(20, 59), kBase);
  EXPECT_EQ(style3.At(20, 0), kBase);
  EXPECT_EQ(style3.At(20, 59), GetDarkerShade(kBase, 128));
  const COLORREF light128 = GetLighterShade(kBase, 128), light64 = GetLighterShade(kBase, 64);
  // The upper half, rows 0 to 29 of 60, is one flat light shade; only the lower half changes,
  // ending in the base colour.
  for (int y : {0, 15, 29}) EXPECT_EQ(style11.At(20, y), light128) << y;
  EXPECT_EQ(style11.At(20, 59), kBase);
  // The first third, rows 0 to 19, is flat. Row 20 starts again at the base colour, and the last
  // row is back at the light shade.
  for (int y : {0, 10, 19}) EXPECT_EQ(style17.At(20, y), light64) << y;
  EXPECT_EQ(style17.At(20, 20), kBase);
  EXPECT_EQ(style17.At(20, 59), light64);
  // Every style from 1 to 11, 16 and 17 paints the whole rectangle.
  for (int style : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17}) {
    CPixelCanvas canvas(40, 60);
    // The rectangle is set in from the canvas edge so that painting outside it would show. Its 50
    // rows from 5 end at 54, and its 30 columns from 5 end at 34.
    FillStyledBackground(style, wxRect(5, 5, 30, 50), canvas.dc(), kBase);
    EXPECT_EQ(canvas.InkRows(), std::make_pair(5, 54)) << style;
    EXPECT_EQ(canvas.InkColumns(30).front(), 5) << style;
    EXPECT_EQ(canvas.InkColumns(30).back(), 34) << style;
  }
}

TEST_F(Drawing, GradientTakesTheEndColourFirstAndRunsFromTheStart) {
  const COLORREF start = RGB(255, 0, 0), end = RGB(0, 0, 255);
  CPixelCanvas vertical(30, 40), horizontal(40, 30);
  // The end colour is the first argument and the start colour the second; the last argument is 1
  // for top to bottom and 0 for left to right.
  FillGradientRect(end, start, wxRect(0, 0, 30, 40), vertical.dc(), 1);
  FillGradientRect(end, start, wxRect(0, 0, 40, 30), horizontal.dc(), 0);
  EXPECT_EQ(vertical.At(15, 0), start);
  EXPECT_EQ(vertical.At(15, 39), end);
  EXPECT_EQ(vertical.At(0, 20), vertical.At(29, 20));  // one colour per row
  // Row 20 of 0 to 39 is 20/39, or about 51 %, of the way: red falls from 255 to about 124 and
  // blue rises to about 131. The tolerance of 4 leaves room for gradients drawn in steps.
  EXPECT_LE(Distance(vertical.At(15, 20), RGB(124, 0, 131)), 4);
  EXPECT_EQ(horizontal.At(0, 15), start);
  EXPECT_EQ(horizontal.At(39, 15), end);
  EXPECT_EQ(horizontal.At(20, 0), horizontal.At(20, 29));
}

TEST_F(Drawing, ShadedBarHasItsFrameAndItsHighlightAtAThird) {
  const COLORREF light = GetLighterShade(kBase, 96), dark = GetDarkerShade(kBase, 32);
  CPixelCanvas across(120, 40), down(40, 120), brighter(120, 40);
  // The last argument picks the kind of bar: 0 shades from left to right and 1 from top to bottom.
  // 4 shades like 0 but lightens the highlight a second time.
  DrawShadedBar(wxRect(10, 10, 100, 20), across.dc(), kBase, 0);
  DrawShadedBar(wxRect(10, 10, 20, 100), down.dc(), kBase, 1);
  DrawShadedBar(wxRect(10, 10, 100, 20), brighter.dc(), kBase, 4);

  // The middle of each side of the frame. The bar covers columns 10 to 109 and rows 10 to 29, so
  // the last pixels lie one before left + width and top + height.
  for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 20}, {109, 20}, {60, 10}, {60, 29}})
    EXPECT_EQ(across.At(x, y), kBase) << x << "," << y;
  EXPECT_EQ(across.At(111, 20), kPaper);
  EXPECT_LE(Distance(across.At(11, 20), kBase), 8);  // the gradient starts in the colour
  EXPECT_EQ(across.At(10 + 33, 20), light);          // 33 % of 100
  // Column 108 is the last one inside the frame, where the gradient has nearly reached its dark
  // end.
  EXPECT_LE(Distance(across.At(108, 20), dark), 2);
  EXPECT_EQ(across.At(43, 11), across.At(43, 28));  // a horizontal gradient

  EXPECT_EQ(down.At(20, 10), kBase);
  EXPECT_LE(Distance(down.At(20, 11), kBase), 8);
  EXPECT_EQ(down.At(20, 10 + 33), light);
  EXPECT_LE(Distance(down.At(20, 108), dark), 2);
  EXPECT_EQ(down.At(11, 43), down.At(28, 43));

  EXPECT_EQ(brighter.At(43, 20), GetLighterShade(light, 96));
}

TEST_F(Drawing, BevelBoxPutsLightLinesAboveAndDarkLinesRight) {
  CPixelCanvas canvas(50, 40);
  // The right and bottom edges are exclusive: the box fills columns 10 to 29 and rows 10 to 19,
  // and the bevel lies outside it.
  DrawBevelBox(kBase, canvas.dc(), RectLTRB(10, 10, 30, 20));
  // Dark is each channel less 64, held at 0: 100 gives 36 and 200 gives 136. Light is 64 more,
  // held at 255, but a channel of 0 comes out as 128. The red bevel colour at the end of the test
  // follows the same pattern.
  const COLORREF light = RGB(128, 164, 255), dark = RGB(0, 36, 136);
  for (auto [x, y] : std::vector<std::pair<int, int>>{{10, 10}, {20, 15}, {29, 19}})
    EXPECT_EQ(canvas.At(x, y), kBase);
  EXPECT_EQ(canvas.At(20, 20), kPaper);
  for (int y : {9, 8, 7}) EXPECT_EQ(canvas.At(20, y), light) << y;
  EXPECT_EQ(canvas.At(20, 6), kPaper);
  // The three dark lines stand side by side at columns 30 to 32, and each ends one row higher than
  // the one before, which gives the slanted lower corner.
  EXPECT_EQ(canvas.At(30, 15), dark);
  EXPECT_EQ(canvas.At(31, 14), dark);
  EXPECT_EQ(canvas.At(32, 13), dark);
  EXPECT_EQ(canvas.At(33, 13), kPaper);
  // End points are left out: the top line stops before the right edge, each
  // dark line before the bottom it runs to.
  EXPECT_EQ(canvas.InkColumns(9).front(), 10);
  EXPECT_EQ(canvas.At(29, 9), light);
  EXPECT_EQ(canvas.At(30, 9), dark);
  EXPECT_EQ(canvas.At(30, 19), dark);
  EXPECT_EQ(canvas.At(31, 18), dark);
  EXPECT_EQ(canvas.At(31, 19), kPaper);
  EXPECT_EQ(canvas.At(32, 7), dark);

  CBevelSet empty;
  EXPECT_FALSE(empty.IsSet());
  CPixelCanvas untouched(50, 40);
  // A set that was never given a colour draws nothing, so callers may pass it without asking IsSet
  // first.
  DrawBevel(empty, RectLTRB(10, 10, 30, 20), untouched.dc(), 3, 3);
  EXPECT_EQ(untouched.InkRows().first, -1);
  CBevelSet set;
  SetBevelColor(set, kBase);
  // Setting a second colour must replace the pens and brushes derived from the first, not only
  // m_clr.
  SetBevelColor(set, RGB(200, 0, 0));
  EXPECT_EQ(set.m_clr, RGB(200, 0, 0));
  EXPECT_EQ(set.m_penLight.GetColour(), wxColour(255, 128, 128));
  EXPECT_EQ(set.m_brDark.GetColour(), wxColour(136, 0, 0));
}

TEST_F(Drawing, BitmapsArePlacedWholeAndTheTransparentColourLeftOut) {
  // The left half is the teal that DrawTransparentBitmap leaves out and the right half is yellow.
  // The function takes no colour argument, so this teal has to match the one it uses itself.
  wxImage image(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      if (x < 2)
        image.SetRGB(x, y, 0, 128, 128);
      else
        image.SetRGB(x, y, 255, 255, 0);
  const wxBitmap bitmap(image, 24);
  CPixelCanvas plain(20, 20), transparent(20, 20);
  DrawBitmapAt(plain.dc(), bitmap, 5, 6);
  DrawTransparentBitmap(bitmap, transparent.dc(), wxPoint(5, 6));
  EXPECT_EQ(plain.At(5, 6), RGB(0, 128, 128));
  // The last pixel of the 4 x 4 bitmap placed at (5, 6); one column further is paper again, so
  // nothing is stretched.
  EXPECT_EQ(plain.At(8, 9), RGB(255, 255, 0));
  EXPECT_EQ(plain.At(9, 9), kPaper);
  for (int y = 6; y < 10; ++y) {
    EXPECT_EQ(transparent.At(5, y), kPaper);
    EXPECT_EQ(transparent.At(6, y), kPaper);
    EXPECT_EQ(transparent.At(7, y), RGB(255, 255, 0));
  }
  CPixelCanvas nothing(20, 20);
  // An invalid bitmap is skipped without drawing, in both functions.
  DrawTransparentBitmap(wxBitmap(), nothing.dc(), wxPoint(0, 0));
  DrawBitmapAt(nothing.dc(), wxBitmap(), 0, 0);
  EXPECT_EQ(nothing.InkRows().first, -1);
}

TEST_F(Drawing, ThemedCheckBoxAndBoldFonts) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Check");
  CPixelCanvas canvas(30, 30);
  EXPECT_TRUE(DrawThemedCheckBox(frame, canvas.dc(), wxRect(5, 5, 16, 16), true));
  EXPECT_NE(canvas.InkRows().first, -1);

  wxFont bold;
  // A negative height gives the character height without the internal leading; it has to survive
  // the change to bold.
  EXPECT_TRUE(CreateBoldFont(bold, CreateFontIndirect({-12, FW_NORMAL, false, false, "Arial"})));
  EXPECT_EQ(bold.GetNumericWeight(), FW_BOLD);
  EXPECT_EQ(GetLogFont(bold).height, -12);
  // An invalid source font is reported as false, whereas a null window below still yields a bold
  // font.
  EXPECT_FALSE(CreateBoldFont(bold, wxFont()));
  frame->SetFont(CreateFontIndirect({-15, FW_NORMAL, true, false, "Tahoma"}));
  ASSERT_TRUE(CreateBoldWindowFont(bold, frame));
  EXPECT_EQ(bold.GetNumericWeight(), FW_BOLD);
  EXPECT_TRUE(GetLogFont(bold).italic);
  ASSERT_TRUE(CreateBoldWindowFont(bold, nullptr));
  EXPECT_EQ(bold.GetNumericWeight(), FW_BOLD);
  frame->Destroy();
}

TEST_F(Drawing, TextEllipsisDrawsTheLongestBeginningThatFits) {
  const std::string text = "Breakfast with oatmeal";
  CPixelCanvas probe(10, 10);
  wxDC& m = probe.dc();
  const int full = m.GetTextExtent(ToWx(text)).x;
  const int narrow = m.GetTextExtent("Breakfast w").x;
  std::string expected = "...";
  // Tries every proper beginning and keeps the last that fits, dots included. The width must stay
  // strictly below the limit.
  for (size_t n = 1; n < text.size(); ++n)
    if (m.GetTextExtent(ToWx(text.substr(0, n) + "...")).x < narrow)
      expected = text.substr(0, n) + "...";
  // Makes sure that at least one character precedes the dots, so that the narrow case really tests
  // shortening.
  ASSERT_GT(expected.size(), 3u);

  struct Case {
    int width;
    std::string drawn;
  };
  // A text exactly as wide as the rectangle is drawn whole; shortening starts only below that
  // width.
  for (const Case& c : std::vector<Case>{{full, text}, {full + 20, text}, {narrow, expected}}) {
    CPixelCanvas actual(300, 30), wanted(300, 30);
    DrawTextEllipsis(actual.dc(), text, wxRect(0, 0, c.width, 30), DT_SINGLELINE | DT_NOPREFIX);
    // The expected text gets the full canvas width, so this reference drawing is not cut itself.
    DrawText(wanted.dc(), c.drawn, wxRect(0, 0, 300, 30), DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_TRUE(actual.SameAs(wanted)) << c.width << " " << c.drawn;
  }
  // Narrower than the dots: nothing outside the rectangle, at most the dots.
  const int dots = m.GetTextExtent("...").x;
  CPixelCanvas tiny(100, 30);
  DrawTextEllipsis(tiny.dc(), text, wxRect(0, 0, dots - 2, 30), DT_SINGLELINE);
  for (int y = 0; y < 30; ++y)
    for (int x : tiny.InkColumns(y)) EXPECT_LT(x, dots - 2);
}

TEST_F(Drawing, FitTextToWidthStaysInItsBufferAndBelowTheWidth) {
  CPixelCanvas probe(10, 10);
  wxDC& dc = probe.dc();
  const std::string longText(600, 'm');
  struct Case {
    std::string text;
    int width;
  };
  // Wide enough for all 600 characters, so that only the buffer limit can shorten the text. The
  // result is then the first 511 characters, without dots.
  const int wide = dc.GetTextExtent(wxString(600, 'm')).x + 10;
  for (const Case& c : std::vector<Case>{{longText, 200},
                                         {longText, 1},
                                         {longText, wide},
                                         {"Short", 500},
                                         {"Wider than that", 40}}) {
    const std::string fitted = FitTextToWidth(c.text, dc, c.width);
    const int extent = dc.GetTextExtent(ToWx(fitted)).x;
    const std::string buffered = c.text.substr(0, 511);  // what a 512-byte buffer holds
    if (dc.GetTextExtent(ToWx(buffered)).x < c.width) {
      EXPECT_EQ(fitted, buffered);
      continue;
    }
    // At least one character and the dots remain, however small the width. At width 1 the result
    // is therefore wider than asked for, which the check on the extent below allows for a single
    // kept character.
    ASSERT_GE(fitted.size(), 4u) << c.width;
    EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
    const std::string kept = fitted.substr(0, fitted.size() - 3);
    // 508 characters and three dots make 511, which leaves one byte of the 512 for the terminator.
    EXPECT_LE(kept.size(), 508u);
    EXPECT_EQ(c.text.compare(0, kept.size(), kept), 0);
    EXPECT_TRUE(extent < c.width || kept.size() == 1) << c.width;
    // One more character would reach the width.
    if (kept.size() < 508 && kept.size() < c.text.size()) {
      EXPECT_GE(dc.GetTextExtent(ToWx(c.text.substr(0, kept.size() + 1) + "...")).x, c.width);
    }
  }
}

TEST_F(Drawing, VCenteredTextCentresWrappedLines) {
  const std::string words = "one two three four five six seven";
  const wxRect rect(0, 0, 70, 200);
  CPixelCanvas plain(70, 200), centred(70, 200);
  // DrawText centres vertically only together with DT_SINGLELINE, so this wrapped text stays at
  // the top and serves as the reference position.
  DrawText(plain.dc(), words, rect, DT_WORDBREAK | DT_VCENTER);
  DrawTextVCentered(words, rect, DT_WORDBREAK | DT_VCENTER, centred.dc());
  // DT_CALCRECT writes the measured size into its rectangle and draws nothing, so it works on a
  // copy and leaves both rect and the plain canvas as they are.
  wxRect calc = rect;
  const int height = DrawText(plain.dc(), words, calc, DT_CALCRECT | DT_WORDBREAK);
  const auto [top, bottom] = plain.InkRows();
  const auto [ctop, cbottom] = centred.InkRows();
  EXPECT_LT(top, 5);
  // Half of the free height goes above the text: a height of 60 would shift it by (200 - 60) / 2 =
  // 70 rows. The first and last ink rows must move by the same amount, so the lines keep their
  // spacing.
  EXPECT_EQ(ctop - top, (200 - height) / 2);
  EXPECT_EQ(cbottom - bottom, (200 - height) / 2);
  // A single line keeps DrawText's own centring.
  CPixelCanvas one(70, 200), oneDirect(70, 200);
  DrawTextVCentered("one", rect, DT_SINGLELINE | DT_VCENTER, one.dc());
  DrawText(oneDirect.dc(), "one", rect, DT_SINGLELINE | DT_VCENTER);
  EXPECT_TRUE(one.SameAs(oneDirect));
}

TEST_F(Drawing, MoveWindowShiftsAChildWithinItsParent) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Move");
  auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 300));
  auto* child = new wxPanel(panel, wxID_ANY, wxPoint(20, 30), wxSize(40, 50));
  // The two functions take their arguments in opposite order: here the window comes first, in
  // MoveWindowHorz the distance. Both distances are relative to the present position within the
  // parent, so 30 becomes 37 and 20 becomes 15.
  MoveWindowVert(child, 7);
  EXPECT_EQ(child->GetPosition(), wxPoint(20, 37));
  MoveWindowHorz(-5, child);
  EXPECT_EQ(child->GetPosition(), wxPoint(15, 37));
  EXPECT_EQ(child->GetSize(), wxSize(40, 50));
  frame->Destroy();
}

TEST_F(Drawing, ResourcesGiveDrawnIconsAndRegisteredPictures) {
  for (int id : {IDR_APPICON, IDI_ADD, IDI_BMR, IDI_HEALTH, IDI_EDIT, IDI_DELETE, IDI_PASSWORD}) {
    const wxBitmap icon = LoadIconResource(id);
    ASSERT_TRUE(icon.IsOk()) << id;
    EXPECT_EQ(icon.GetSize(), wxSize(32, 32)) << id;
    const wxImage image = icon.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha()) << id;
    EXPECT_EQ(image.GetAlpha(0, 0), 0) << id;  // corners are transparent
    EXPECT_EQ(LoadIconResource(id, wxSize(16, 16)).GetSize(), wxSize(16, 16)) << id;
  }
  EXPECT_FALSE(LoadIconResource(4242).IsOk());
  EXPECT_FALSE(LoadBitmapResource(4242).IsOk());

  // The image handlers must be registered before a picture can be saved or loaded as PNG.
  wxInitAllImageHandlers();
  wxImage picture(6, 3);
  picture.SetRGB(wxRect(0, 0, 6, 3), 10, 200, 30);
  wxMemoryOutputStream out;
  ASSERT_TRUE(picture.SaveFile(out, wxBITMAP_TYPE_PNG));
  std::vector<unsigned char> png(out.GetSize());
  out.CopyTo(png.data(), png.size());
  static const unsigned char kNotAPicture[] = {'n', 'o', 'p', 'e'};

  wxImage loaded;
  EXPECT_FALSE(LoadImageResource(777, loaded));
  RegisterImageResource(777, png);
  ASSERT_TRUE(LoadImageResource(777, loaded));
  EXPECT_EQ(loaded.GetSize(), wxSize(6, 3));
  EXPECT_EQ(loaded.GetGreen(2, 1), 200);
  {
    // The block limits the counter to this one load and gives the earlier log target back
    // afterwards.
    CErrorCount errors;  // bytes that are no picture raise no error box
    // Registering under an id in use replaces the earlier bytes. The load then fails and does not
    // fall back to the picture that was there.
    RegisterImageResource(777, kNotAPicture);
    EXPECT_FALSE(LoadImageResource(777, loaded));
    EXPECT_EQ(errors.count, 0);
  }

  const std::string file = home().Root() + "/picture.png";
  ASSERT_TRUE(picture.SaveFile(ToWx(file), wxBITMAP_TYPE_PNG));
  RegisterImageResourceFile(778, file);
  EXPECT_TRUE(LoadImageResource(778, loaded));
  // Registration takes the path of a missing file; the failure appears only as a false result when
  // the picture is loaded.
  RegisterImageResourceFile(778, home().Root() + "/missing.png");
  EXPECT_FALSE(LoadImageResource(778, loaded));
  // Registrations outlast the local objects of a test, so they are removed here to keep later
  // tests in the same process from finding these ids.
  UnregisterImageResource(777);
  UnregisterImageResource(778);
  EXPECT_TRUE(GetImageResourceBytes(777).empty());
}
