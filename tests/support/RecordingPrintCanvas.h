// A print canvas that records what is drawn, with a fake text measurer, so
// print layouts are tested without fonts or a printer. Coordinates are kept
// as given and as mapped onto the page. It records the job's document and
// page calls too, and can refuse one of them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/gui/PrintCanvas.h"

class CRecordingPrintCanvas : public CPrintCanvas {
 public:
  struct Text {
    std::string text;
    int x, y;          // as given
    int pageX, pageY;  // on the page
    int pointSize10;   // 0 without a font
    int weight;
    std::string face;
    COLORREF colour;
    int height = 0;    // the font's height in page units when made by height
    int page = 0;      // the pages started before it (0 outside a job)
  };
  struct Line {
    int pageX1, pageY1, pageX2, pageY2;
  };
  struct Fill {
    PrintRect rect;  // on the page
    COLORREF colour;
    int page;
  };

  // An A4 page whose printable area is 5 mm smaller each way than the paper.
  explicit CRecordingPrintCanvas(PrintSize pageMM = {210, 297},
                                 PrintRect draw = {0, 0, 2050, -2920})
      : m_pageMM(pageMM), m_draw(draw) {}

  PrintSize GetPageSizeMM() const override { return m_pageMM; }
  PrintRect GetDrawRect() const override { return m_draw; }

  void TextOut(int x, int y, std::string_view text) override {
    const CPrintFont* font = GetFont();
    texts.push_back(Text{std::string(text), x, y, ToPageX(x), ToPageY(y),
                         font ? font->GetPointSize10() : 0, font ? font->GetWeight() : 0,
                         font ? font->GetFaceName() : std::string(), GetTextColor(),
                         font ? font->GetHeight() : 0, pagesStarted});
  }
  // The fake measurer: per character a fifth of the point size in tenths
  // (10 point: 20 units), height the point size in tenths of a millimetre
  // (10 point: 35 units); without a font 10 by 30. A font made by its
  // height h: h / 2 per character, h high.
  static PrintSize MeasureOnPage(const CPrintFont* font, std::string_view text) {
    const int n = static_cast<int>(text.size());
    if (font == nullptr) return PrintSize{10 * n, 30};
    if (font->GetHeight() > 0) return PrintSize{n * font->GetHeight() / 2, font->GetHeight()};
    return PrintSize{n * font->GetPointSize10() / 5, font->GetPointSize10() * 254 / 720};
  }
  PrintSize GetTextExtent(std::string_view text) const override {
    const PrintSize page = MeasureOnPage(GetFont(), text);
    return PrintSize{WidthFromPage(page.cx), HeightFromPage(page.cy)};
  }
  void DrawLine(int x1, int y1, int x2, int y2, COLORREF, int) override {
    lines.push_back(Line{ToPageX(x1), ToPageY(y1), ToPageX(x2), ToPageY(y2)});
  }
  void FillSolidRect(const PrintRect& rect, COLORREF colour) override {
    ++fills;
    fillRects.push_back(Fill{PrintRect{ToPageX(rect.left), ToPageY(rect.top), ToPageX(rect.right),
                                       ToPageY(rect.bottom)},
                             colour, pagesStarted});
  }

  // The job: each call is recorded ("StartDoc Halvetra Workout", "StartPage",
  // "EndPage", "EndDoc", "AbortDoc"); the refuseAt-th call named refuse
  // answers false.
  bool StartDoc(std::string_view name) override {
    documentName = std::string(name);
    return Record("StartDoc", " " + documentName);
  }
  bool EndDoc() override { return Record("EndDoc"); }
  void AbortDoc() override { Record("AbortDoc"); }
  bool StartPage() override {
    const bool ok = Record("StartPage");
    if (ok) ++pagesStarted;
    return ok;
  }
  bool EndPage() override { return Record("EndPage"); }

  // The recorded text with this content, or null.
  const Text* Find(std::string_view text) const {
    for (const Text& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

  std::vector<Text> texts;
  std::vector<Line> lines;
  int fills = 0;
  std::vector<Fill> fillRects;
  std::vector<std::string> events;
  std::string documentName;
  int pagesStarted = 0;
  std::string refuse;  // the call to refuse: "StartDoc", "StartPage", "EndPage", "EndDoc"
  int refuseAt = 1;

 private:
  bool Record(const std::string& call, const std::string& detail = std::string()) {
    events.push_back(call + detail);
    if (call != refuse) return true;
    int seen = 0;
    for (const std::string& event : events)
      if (event.compare(0, call.size(), call) == 0 &&
          (event.size() == call.size() || event[call.size()] == ' '))
        ++seen;
    return seen != refuseAt;
  }

  PrintSize m_pageMM;
  PrintRect m_draw;
};
