// The print canvas's text layout (DrawText on any canvas, measured by the
// canvas) and the pages a job keeps for printing later.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/gui/RecordedPrintPages.h"
#include "platform/Folders.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "tests/support/TestEnv.h"

class RecordedPrintPagesTest : public ZolmTest {};

// A font of height 36 measures 18 units a character on the recording canvas.
TEST_F(RecordedPrintPagesTest, DrawTextLaysOutLinesOnTheCanvas) {
  CRecordingPrintCanvas canvas;
  auto font = canvas.CreateFontByHeight(36, "MS Sans Serif");
  canvas.SelectFont(font.get());

  struct Case {
    const char* name;
    std::string text;
    PrintRect rect;
    UINT format;
    std::vector<std::tuple<std::string, int, int>> lines;
  };
  const Case cases[] = {
      {"word break", "aaaa bbbb cc", {100, -100, 280, -1000}, DT_WORDBREAK,
       {{"aaaa bbbb", 100, -100}, {"cc", 100, -136}}},
      {"prefix", "Salt && &pepper", {0, 0, 1000, -100}, 0, {{"Salt & pepper", 0, 0}}},
      {"no prefix", "Salt & pepper", {0, 0, 1000, -100}, DT_NOPREFIX, {{"Salt & pepper", 0, 0}}},
      {"centre and right", "ab", {0, 0, 100, -100}, DT_CENTER, {{"ab", 32, 0}}},
      {"right", "ab", {0, 0, 100, -100}, DT_RIGHT, {{"ab", 64, 0}}},
      {"ellipsis", "abcdefghij", {0, 0, 100, -100}, DT_END_ELLIPSIS, {{"ab...", 0, 0}}},
      {"clipped below", "a\nb\nc", {0, 0, 100, -72}, 0, {{"a", 0, 0}, {"b", 0, -36}}},
      {"not clipped", "a\nb\nc", {0, 0, 100, -72}, DT_NOCLIP, {{"a", 0, 0}, {"b", 0, -36}, {"c", 0, -72}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas.texts.clear();
    canvas.DrawText(c.text, c.rect, c.format);
    std::vector<std::tuple<std::string, int, int>> drawn;
    for (const auto& t : canvas.texts) drawn.emplace_back(t.text, t.x, t.y);
    EXPECT_EQ(c.lines, drawn);
  }

  PrintRect calc{100, -100, 280, 0};
  EXPECT_EQ(72, canvas.DrawText("aaaa bbbb cc", calc, DT_CALCRECT | DT_WORDBREAK));
  EXPECT_EQ((PrintRect{100, -100, 100 + 9 * 18, -172}), calc);
  EXPECT_EQ("abcd...", canvas.FitTextToWidth("abcdefghijkl", 130));
  EXPECT_EQ("abc", canvas.FitTextToWidth("abc", 130));
  canvas.SelectFont(nullptr);
}

// The kept pages replay on another canvas with their fonts, colours and
// fills; a printable of them offers exactly those pages.
TEST_F(RecordedPrintPagesTest, PagesReplayOnAnotherCanvas) {
  CRecordingPrintCanvas measure(PrintSize{200, 280}, PrintRect{0, 0, 2000, -2800});
  CPageRecordingCanvas pages(measure);
  auto bold = pages.CreateFontByHeight(36, "MS Sans Serif", FW_BOLD);
  EXPECT_TRUE(pages.StartDoc("Job"));
  EXPECT_TRUE(pages.StartPage());
  pages.SelectFont(bold.get());
  EXPECT_EQ(18 * 5, pages.GetTextExtent("Title").cx);  // measured by the measuring canvas
  pages.TextOut(100, -100, "Title");
  pages.FillSolidRect(PrintRect{100, -200, 950, -242}, RGB(192, 192, 192));
  EXPECT_TRUE(pages.EndPage());
  EXPECT_TRUE(pages.StartPage());
  pages.SelectFont(nullptr);
  pages.TextOut(100, -200, "second");
  EXPECT_TRUE(pages.EndPage());
  EXPECT_TRUE(pages.EndDoc());
  EXPECT_EQ(2, pages.GetPageCount());
  EXPECT_EQ("Job", pages.GetDocumentName());
  EXPECT_TRUE(measure.texts.empty());  // nothing printed while laying out

  CRecordingPrintCanvas printer(PrintSize{200, 280}, PrintRect{0, 0, 2000, -2800});
  CRecordedPagesPrintable printable(pages);
  CPrintInfo info;
  EXPECT_EQ(2, RunPrintLoop(printable, printer, info));
  EXPECT_TRUE(info.m_bNoPageNums);
  ASSERT_EQ(2u, printer.texts.size());
  EXPECT_EQ("Title", printer.texts[0].text);
  EXPECT_EQ(FW_BOLD, printer.texts[0].weight);
  EXPECT_EQ(36, printer.texts[0].height);
  EXPECT_EQ(-100, printer.texts[0].y);
  EXPECT_EQ("second", printer.texts[1].text);
  EXPECT_EQ(0, printer.texts[1].pointSize10);
  ASSERT_EQ(1u, printer.fillRects.size());
  EXPECT_EQ((PrintRect{100, -200, 950, -242}), printer.fillRects[0].rect);
  EXPECT_EQ(RGB(192, 192, 192), printer.fillRects[0].colour);
  EXPECT_EQ(nullptr, printer.GetFont());
}

// The page footer: the web address centred where it is clear of the notice
// and the page number, moved aside or to the row above where it is not.
TEST_F(RecordedPrintPagesTest, FooterTextsNeverRunIntoEachOther) {
  struct Case {
    const char* name;
    std::string notice, web;
    int width;
    bool sameRow;
  };
  const Case cases[] = {
      {"room for all", "(c) Q", "www.q.example", 2000, true},
      {"long notice", std::string(40, 'n'), "www.quorvel.example", 2000, true},
      {"narrow page", std::string(40, 'n'), "www.quorvel.example", 1200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRecordingPrintCanvas canvas;
    auto font = canvas.CreateFontByHeight(36, "MS Sans Serif");
    canvas.SelectFont(font.get());
    PrintFooterTexts(canvas, 0, c.width, 100, -2700, c.notice, c.web, 1);
    const auto* notice = canvas.Find(c.notice);
    const auto* web = canvas.Find(c.web);
    const auto* page = canvas.Find("Page 1");
    ASSERT_TRUE(notice && web && page);
    const int noticeRight = notice->pageX + static_cast<int>(c.notice.size()) * 18;
    const int webRight = web->pageX + static_cast<int>(c.web.size()) * 18;
    EXPECT_EQ(web->pageY == notice->pageY, c.sameRow);
    if (c.sameRow) {
      EXPECT_GT(web->pageX, noticeRight);
      EXPECT_LT(webRight, page->pageX);
    } else {
      EXPECT_GE(web->pageY, notice->pageY + 36);  // a whole row above
    }
  }
}

// "Print to File" proposes the record's name in the documents folder, a
// name no file system refuses.
TEST_F(RecordedPrintPagesTest, ProposedPrintFileIsNamedAfterTheRecordInTheDocumentsFolder) {
  const std::string documents = GetDocumentsFolder();
  const std::pair<std::string, std::string> cases[] = {
      {"Workout 2026-12-15", "Workout 2026-12-15.pdf"},
      {"Reports/All Workouts: 12/15", "Reports-All Workouts- 12-15.pdf"},
      {"  ", "Printout.pdf"},
      {"", "Printout.pdf"},
  };
  for (const auto& [title, name] : cases) {
    SCOPED_TRACE(title);
    EXPECT_EQ(ProposedPrintFilePath(title), JoinPath(documents, name));
  }
  wxPrintData data;
  ProposePrintFile(data, "Meal 2026-12-15");
  EXPECT_EQ(data.GetFilename().utf8_string(), JoinPath(documents, "Meal 2026-12-15.pdf"));
}

// What the PostScript printer is handed: ASCII as it is, the signs the
// printouts use in their ASCII forms, anything else one "?" a character
// (never a dropped line, never two glyphs for one letter).
TEST_F(RecordedPrintPagesTest, PostScriptTextKeepsEveryLineInAscii) {
  const std::pair<std::string, std::string> cases[] = {
      {"Page 1 (of 2)", "Page 1 (of 2)"},
      {"Copyright \u00A9 Quorvel. All rights reserved.", "Copyright (C) Quorvel. All rights reserved."},
      {"Halvetra \u2013 Ann \u2014 \u22121", "Halvetra - Ann - -1"},
      {"\u201CRun\u201D \u2018easy\u2019\u2026", "\"Run\" 'easy'..."},
      {"M\u00FCller 5\u00A0km", "M?ller 5 km"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(PostScriptText(text).utf8_string(), shown) << text;
}
