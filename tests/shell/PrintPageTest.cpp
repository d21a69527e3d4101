// The one-page layout every quick view prints: header, the stretched body,
// "Notes:" and the footer, on a recording canvas with a fake measurer; the
// print fonts live only while a job runs; and one real print to a file.
#include <gtest/gtest.h>
#include <wx/display.h>

#include <algorithm>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/toplevel.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/prntbase.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/gui/GdiCompat.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/QuickViewHost.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "tests/support/FilePrint.h"
#include "tests/support/PrintDialogAnswer.h"
#include "tests/support/TestEnv.h"

namespace {

// A view that prints a mark at two corners of its body and can have a
// subtitle; it notes what the page loop hands it.
class CPrintingView : public CQVBaseWnd {
 public:
  CPrintingView() : CQVBaseWnd(nullptr, kQVKindChart) {}
  BOOL CanPrint() override { return TRUE; }
  std::string GetSubtitle() override { return subtitle; }
  void OnPrepareDC(CPrintCanvas*, CPrintInfo* pInfo) override {
    preparedPages.push_back(pInfo->m_nCurPage);
  }
  void PrintPageBody(CPrintCanvas* pDC, int left, int top, int right, int bottom) override {
    body = PrintRect{left, top, right, bottom};
    fontSpecs.clear();
    for (const CPrintFont* f :
         {GetPrintFont(), GetPrintFontBold(), GetPrintHeaderFont(), GetPrintHeaderFontBold()})
      fontSpecs.push_back(f ? FontSpec{f->GetPointSize10(), f->GetWeight(), f->GetFaceName()}
                            : FontSpec{0, 0, ""});
    liveFontsDuringBody = CPrintFont::GetLiveCount();
    pDC->TextOut(left, top, "body origin");
    pDC->TextOut(right, bottom, "body corner");
  }

  struct FontSpec {
    int size, weight;
    std::string face;
  };
  std::string subtitle;
  std::vector<int> preparedPages;
  PrintRect body{-1, -1, -1, -1};
  std::vector<FontSpec> fontSpecs;
  int liveFontsDuringBody = 0;
};

class CHostFrame : public wxFrame, public IQuickViewHost {
 public:
  CHostFrame() : wxFrame(nullptr, wxID_ANY, "Print host", wxPoint(30, 30), wxSize(500, 400)) {
    area = new wxWindow(this, wxID_ANY);
    SetQuickViewHost(this);
  }
  ~CHostFrame() override { ResetQuickViewHost(this); }
  wxWindow* GetViewArea() const override { return area; }
  int NextChildId() override { return next++; }
  wxWindow* GetMainWindow() const override { return const_cast<CHostFrame*>(this); }
  wxWindow* area;
  int next = IQuickViewHost::kFirstChildId;
};

}  // namespace

class PrintPageTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedName_ = g_currentProfile.Name;
    g_currentProfile.Name = "Ann";
    // "Today" stands still, so the header's date cannot change under the test.
    SetClockForTest(CTime(2026, 5, 14, 23, 59, 59).GetTime());
  }
  void TearDown() override {
    g_currentProfile.Name = savedName_;
    ZolmTest::TearDown();
  }

  // Prints the view through its quick view, asking for pages 1-3.
  int PrintPages(CQuickView& view, CRecordingPrintCanvas& canvas) {
    CPrintInfo info;
    info.m_nFromPage = 1;
    info.m_nToPage = 3;
    return RunPrintLoop(view, canvas, info);
  }

  std::string savedName_;
};

TEST_F(PrintPageTest, ExactlyOnePageEvenWhenMoreAreAskedFor) {
  auto* window = new CPrintingView;
  CQuickView view(window, "Chart", FALSE);
  CRecordingPrintCanvas canvas;
  EXPECT_EQ(PrintPages(view, canvas), 1);
  EXPECT_EQ(window->preparedPages, std::vector<int>{1});
  EXPECT_TRUE(view.CanPrint());
}

TEST_F(PrintPageTest, HeaderBodyNotesAndFooterLandWhereThePageLayoutPutsThem) {
  auto* window = new CPrintingView;
  CQuickView view(window, "Chart", FALSE);
  CRecordingPrintCanvas canvas;  // A4, printable area 2050 x 2920
  const PrintRect draw = canvas.GetDrawRect();
  const std::string face = MapFaceName("MS Sans Serif");
  ASSERT_EQ(PrintPages(view, canvas), 1);

  const auto* title = canvas.Find("Halvetra - Ann");
  ASSERT_TRUE(title);
  EXPECT_EQ(std::pair(title->pageX, title->pageY), std::pair(100, -100));
  EXPECT_EQ(title->pointSize10, 100);
  EXPECT_EQ(title->weight, FW_BOLD);
  EXPECT_EQ(title->face, face);
  EXPECT_EQ(title->colour, RGB(0, 0, 0));

  const std::string today = FormatShortDate(CTime::GetCurrentTime());
  const auto* date = canvas.Find(today);
  ASSERT_TRUE(date) << today;
  EXPECT_EQ(date->pageY, -100);
  EXPECT_EQ(date->pointSize10, 100);
  EXPECT_EQ(date->weight, FW_NORMAL);
  EXPECT_EQ(date->pageX + static_cast<int>(today.size()) * 20, draw.right - 100);

  // The body: 800 x 400 stretched over (page width - 2 cm) x 10 cm.
  EXPECT_EQ(window->body, (PrintRect{0, 0, 800, 400}));
  const auto* origin = canvas.Find("body origin");
  const auto* corner = canvas.Find("body corner");
  ASSERT_TRUE(origin && corner);
  EXPECT_EQ(std::pair(origin->pageX, origin->pageY), std::pair(100, -225));
  EXPECT_EQ(std::pair(corner->pageX, corner->pageY), std::pair(2000, -1225));

  const auto* notes = canvas.Find("Notes:");
  ASSERT_TRUE(notes);
  EXPECT_EQ(std::pair(notes->pageX, notes->pageY), std::pair(100, -1300));
  EXPECT_EQ(notes->pointSize10, 100);
  EXPECT_EQ(notes->weight, FW_NORMAL);

  // The footer: one line, the centred text's height plus 1 cm above the
  // printable area's bottom.
  const std::string legal = LoadResString(IDS_LEGAL_NOTICE);
  const std::string web = LoadResString(IDS_WEB_ADDRESS);
  const int footerY = draw.bottom + 100 * 254 / 720 + 100;
  const auto* left = canvas.Find(legal);
  const auto* centre = canvas.Find(web);
  const auto* page = canvas.Find("Page 1");
  ASSERT_TRUE(left && centre && page);
  EXPECT_EQ(std::pair(left->pageX, left->pageY), std::pair(100, footerY));
  EXPECT_EQ(centre->pageY, footerY);
  // The web address as near the middle as the notice and the page number
  // let it be, clear of both by two widths of "M".
  const int webWidth = static_cast<int>(web.size()) * 20;
  EXPECT_EQ(centre->pageX, std::max((draw.Width() - webWidth) / 2,
                                    100 + static_cast<int>(legal.size()) * 20 + 40));
  EXPECT_LE(centre->pageX + webWidth + 40, page->pageX);
  EXPECT_EQ(page->pageY, footerY);
  EXPECT_EQ(page->pageX + 6 * 20, draw.right - 100);
  for (const auto* t : {left, centre, page}) EXPECT_EQ(t->pointSize10, 100);

  // Without a subtitle there is no third header line.
  for (const auto& t : canvas.texts) EXPECT_NE(t.pageY, -150) << t.text;
  EXPECT_EQ(canvas.texts.size(), 8u);
}

TEST_F(PrintPageTest, SubtitleIsTheThirdHeaderLine) {
  auto* window = new CPrintingView;
  window->subtitle = "Weight - Past 30 days";
  CQuickView view(window, "Chart", FALSE);
  CRecordingPrintCanvas canvas;
  ASSERT_EQ(PrintPages(view, canvas), 1);
  const auto* subtitle = canvas.Find("Weight - Past 30 days");
  ASSERT_TRUE(subtitle);
  EXPECT_EQ(std::pair(subtitle->pageX, subtitle->pageY), std::pair(100, -150));
  EXPECT_EQ(subtitle->pointSize10, 100);
}

TEST_F(PrintPageTest, BodyWidthFollowsThePaper) {
  // Letter paper (216 mm): the body spans 2160 - 200 = 1960 units.
  auto* window = new CPrintingView;
  CQuickView view(window, "Chart", FALSE);
  CRecordingPrintCanvas canvas(PrintSize{216, 279}, PrintRect{0, 0, 2100, -2740});
  ASSERT_EQ(PrintPages(view, canvas), 1);
  const auto* corner = canvas.Find("body corner");
  ASSERT_TRUE(corner);
  EXPECT_EQ(std::pair(corner->pageX, corner->pageY), std::pair(100 + 1960, -1225));
}

TEST_F(PrintPageTest, PrintFontsExistOnlyWhileAJobRuns) {
  auto* window = new CPrintingView;
  CQuickView view(window, "Chart", FALSE);
  const int before = CPrintFont::GetLiveCount();
  EXPECT_EQ(window->GetPrintFont(), nullptr);

  CRecordingPrintCanvas canvas;
  ASSERT_EQ(PrintPages(view, canvas), 1);
  const struct {
    int size, weight;
  } expected[] = {{90, FW_NORMAL}, {90, FW_BOLD}, {100, FW_NORMAL}, {100, FW_BOLD}};
  ASSERT_EQ(window->fontSpecs.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(window->fontSpecs[i].size, expected[i].size) << i;
    EXPECT_EQ(window->fontSpecs[i].weight, expected[i].weight) << i;
    EXPECT_EQ(window->fontSpecs[i].face, MapFaceName("MS Sans Serif")) << i;
  }
  EXPECT_EQ(window->liveFontsDuringBody, before + 4);
  EXPECT_EQ(CPrintFont::GetLiveCount(), before);
  for (const CPrintFont* f : {window->GetPrintFont(), window->GetPrintFontBold(),
                              window->GetPrintHeaderFont(), window->GetPrintHeaderFontBold()})
    EXPECT_EQ(f, nullptr);
}

TEST_F(PrintPageTest, PrinterCanvasMapsFarCoordinatesWithoutOverflow) {
  // A high-resolution printer: far-off points (a body drawing past the page)
  // still map linearly onto device pixels.
  wxBitmap bitmap(8, 8);
  wxMemoryDC dc(bitmap);
  CWxPrintCanvas canvas(dc, wxSize(2400, 2400), PrintSize{210, 297}, wxSize(19370, 27590));
  EXPECT_EQ(canvas.ToDevice(2540, -2540), wxPoint(24000, 24000));
  EXPECT_EQ(canvas.ToDevice(1000000, -1000000), wxPoint(9448819, 9448819));
}

TEST_F(PrintPageTest, TheToolkitsDialogOffersOnlyThePagesTheViewHas) {
  // The toolkit's printers ask for the page range before their dialog, ahead
  // of the preparation they run later.
  auto* window = new CPrintingView;
  CQuickView view(window, "Chart", FALSE);
  CPrintableWxPrintout printout(view, "Chart");
  int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
  printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
  EXPECT_EQ(std::vector<int>({minPage, maxPage, fromPage, toPage}),
            std::vector<int>({1, 1, 1, 1}));
}

// A list that learns its pages only while it prints them (three here), as
// the report views do: it offers no page range and stops by itself.
class CThreePagePrintable : public IPrintable {
 public:
  bool OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->m_bNoPageNums = true;
    m_done = false;
    return true;
  }
  void OnBeginPrinting(CPrintCanvas*, CPrintInfo*) override { m_next = 0; }
  void OnPrepareDC(CPrintCanvas*, CPrintInfo* pInfo) override { pInfo->m_bContinuePrinting = !m_done; }
  void OnPrint(CPrintCanvas* pDC, CPrintInfo*) override {
    pDC->TextOut(0, 0, "row");
    m_done = ++m_next == 3;
    if (pDC->GetDC() != nullptr) ++m_drawnPages;
  }
  void OnEndPrinting(CPrintCanvas*, CPrintInfo*) override {}
  int m_drawnPages = 0;

 private:
  int m_next = 0;
  bool m_done = false;
};

TEST_F(PrintPageTest, APrinterThatAsksForThePageCountFirstGetsTheListsRealCount) {
  // GTK's printer asks for the page count once the job has its DC and
  // before the first page; 65,535 would print that many blank pages.
  CThreePagePrintable printable;
  CPrintableWxPrintout printout(printable, "Report");
  wxBitmap bitmap(800, 1100);
  wxMemoryDC dc(bitmap);
  printout.SetDC(&dc);
  printout.SetPPIPrinter(100, 100);
  printout.SetPageSizePixels(800, 1100);
  printout.SetPageSizeMM(203, 279);
  printout.OnPreparePrinting();
  int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
  printout.GetPageInfo(&minPage, &maxPage, &fromPage, &toPage);
  EXPECT_EQ(std::vector<int>({minPage, maxPage, fromPage, toPage}), std::vector<int>({1, 3, 1, 3}));
  // Counting drew nothing, and the job itself still prints all three pages.
  EXPECT_EQ(printable.m_drawnPages, 0);
  printout.OnBeginPrinting();
  for (int page = 1; page <= maxPage; ++page) {
    ASSERT_TRUE(printout.HasPage(page)) << page;
    printout.OnPrintPage(page);
  }
  EXPECT_FALSE(printout.HasPage(4));
  printout.OnEndPrinting();
  printout.SetDC(nullptr);
  EXPECT_EQ(printable.m_drawnPages, 3);
}

TEST_F(PrintPageTest, FilePrintWritesOnePageToAFile) {
  auto* frame = new CHostFrame;
  frame->Show();
  {
    auto* window = new CPrintingView;
    CQuickView view(window, "Chart", TRUE);
    const wxString path = wxFileName(wxString::FromUTF8(home().Root()), "page.ps").GetFullPath();
    const SFilePrint file = PrintThroughFilePrinter([&] { return view.FilePrint(false); }, path, 1, 3);
    ASSERT_TRUE(file.printed);
    ASSERT_FALSE(file.text.empty()) << path;
    EXPECT_EQ(file.pages, 1u);
    EXPECT_EQ(CPrintFont::GetLiveCount(), 0);
  }
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

TEST_F(PrintPageTest, FilePrintPreviewRendersThePage) {
  auto* frame = new CHostFrame;
  frame->Show();
  auto* window = new CPrintingView;
  auto view = std::make_unique<CQuickView>(window, "Chart", TRUE);
  // The preview keeps the program until it is closed: the test looks while
  // it is shown, then closes it.
  // An owner near the screen's bottom: the preview still lies on the screen.
  const wxRect screen = wxDisplay(0u).GetClientArea();
  frame->Move(screen.x + 40, screen.GetBottom() - 120);
  int pages = -1;
  // Settings no print has named a file in yet, as at the program's start.
  const wxPrintDialogData saved = GetPrintDialogData();
  GetPrintDialogData() = wxPrintDialogData();
  PreviewShownHookForTest() = [&](wxPreviewFrame* preview) {
    wxYield();
    // The preview's Print proposes the view's file in the documents folder
    // to GTK's file printer, not the toolkit's output.pdf in the working folder.
    EXPECT_EQ(home().DocumentsDir() + "/Chart.pdf",
              ProposedOutputPath(preview->GetControlBar()->GetPrintPreview()->GetPrintDialogData().GetPrintData()));
    EXPECT_TRUE(screen.Contains(preview->GetRect())) << preview->GetRect().y << "+" << preview->GetRect().height;
    pages = preview->GetControlBar()->GetPrintPreview()->GetMaxPage();
    // The page was laid out on the preview's DC.
    EXPECT_EQ(window->body, (PrintRect{0, 0, 800, 400}));
    EXPECT_FALSE(frame->IsEnabled());  // the rest of the program waits
    preview->Close(true);
  };
  ASSERT_TRUE(view->FilePrintPreview());
  PreviewShownHookForTest() = nullptr;
  GetPrintDialogData() = saved;
  EXPECT_EQ(1, pages);
  EXPECT_TRUE(frame->IsEnabled());
  wxTheApp->ProcessIdle();
  view.reset();
  frame->Destroy();
  wxTheApp->ProcessIdle();
  EXPECT_EQ(CPrintFont::GetLiveCount(), 0);
}

// File > Print Preview twice under a window manager that reports no frame
// for a window it stops showing (openbox): the toolkit's library then took
// the closed preview's none for the frame of the next window, and the
// second preview was made frameless, resized through a few pixels high once
// the manager framed it (the toolkit warned of its buttons) and moved to
// the screen's corner. Both are made with the frame their owner has.
TEST_F(PrintPageTest, ASecondPreviewIsMadeWithItsOwnersFrameAsTheFirst) {
  auto* frame = new CHostFrame;
  frame->SetSize(200, 150, 900, 760);
  frame->Show();
  // The owner's frame as the manager reported it: a border and a title bar.
  wxTopLevelWindow::DecorSize framed;
  framed.left = framed.right = 1;
  framed.top = 20;
  framed.bottom = 5;
  frame->m_decorSize = framed;
  auto* window = new CPrintingView;
  auto view = std::make_unique<CQuickView>(window, "Chart", TRUE);
  std::vector<std::vector<int>> made;
  PreviewShownHookForTest() = [&](wxPreviewFrame* preview) {
    const wxTopLevelWindow::DecorSize& decor = preview->m_decorSize;
    made.push_back({decor.left, decor.right, decor.top, decor.bottom, preview->GetClientSize().x,
                    preview->GetClientSize().y});
    // Closed, the preview's frame is reported as none.
    preview->GTKUpdateDecorSize(wxTopLevelWindow::DecorSize());
    preview->Close(true);
  };
  // As File > Print Preview asks for it, over the main window.
  for (int time = 0; time < 2; ++time) {
    ASSERT_TRUE(PreviewWithToolkit(*view, frame, "Chart"));
    wxTheApp->ProcessIdle();
  }
  PreviewShownHookForTest() = nullptr;
  ASSERT_EQ(2u, made.size());
  EXPECT_EQ(std::vector<int>({1, 1, 20, 5}), std::vector<int>(made[0].begin(), made[0].begin() + 4));
  EXPECT_EQ(made[0], made[1]);
  view.reset();
  frame->Destroy();
  wxTheApp->ProcessIdle();
}

// A record editor's Print button asks for the preview: it opens centred
// over the editor, not over the button in the editor's corner.
TEST_F(PrintPageTest, APreviewAskedByAButtonOpensOverItsWindow) {
  auto* frame = new CHostFrame;
  frame->SetSize(200, 150, 900, 760);
  auto* print = new wxButton(frame, wxID_ANY, "Print", wxPoint(10, 700));
  frame->Show();
  auto* window = new CPrintingView;
  auto view = std::make_unique<CQuickView>(window, "Chart", TRUE);
  wxRect shown;
  PreviewShownHookForTest() = [&](wxPreviewFrame* preview) {
    shown = preview->GetRect();
    preview->Close(true);
  };
  ASSERT_TRUE(PreviewWithToolkit(*view, print, "Chart"));
  PreviewShownHookForTest() = nullptr;
  // 800 x 700 in the middle of the 900 x 760 window at (200, 150).
  EXPECT_EQ(std::vector<int>({shown.x, shown.y, shown.width, shown.height}), std::vector<int>({250, 180, 800, 700}));
  wxTheApp->ProcessIdle();
  view.reset();
  frame->Destroy();
  wxTheApp->ProcessIdle();
}
