// A print job laid out ahead: the pages are drawn on a canvas that keeps
// them, with text measured by another canvas, and then printed through the
// toolkit's printer, which so knows the page count before it starts. For
// printouts that decide their page breaks while drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/gui/PrintCanvas.h"

class CPageRecordingCanvas : public CPrintCanvas {
 public:
  // measure: the canvas that measures text and gives the page; it must
  // outlive this one.
  explicit CPageRecordingCanvas(CPrintCanvas& measure);
  ~CPageRecordingCanvas() override;

  PrintSize GetPageSizeMM() const override { return m_measure.GetPageSizeMM(); }
  PrintRect GetDrawRect() const override { return m_measure.GetDrawRect(); }
  void TextOut(int x, int y, std::string_view text) override;
  PrintSize GetTextExtent(std::string_view text) const override;
  void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, int width) override;
  void FillSolidRect(const PrintRect& rect, COLORREF colour) override;
  bool StartDoc(std::string_view name) override;
  bool StartPage() override;

  const std::string& GetDocumentName() const { return m_document; }
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  // Draws page index (from 0) again on another canvas, in page units.
  void ReplayPage(int index, CPrintCanvas& onto) const;

 protected:
  void OnFontChanged() override;

 private:
  struct SFontKey {
    int pointSize10, height, weight;
    bool italic;
    std::string face;
  };
  struct SOp {
    enum Kind { Text, Line, Fill } kind;
    int x1, y1, x2, y2;
    COLORREF colour;
    int width;
    int font;  // index into m_fonts; -1: none
    std::string text;
  };
  std::vector<SOp>& Page();

  CPrintCanvas& m_measure;
  std::string m_document;
  std::vector<SFontKey> m_fonts;
  int m_font = -1;
  std::vector<std::vector<SOp>> m_pages;
};

// The recorded pages as a printable for the toolkit's print loop.
class CRecordedPagesPrintable : public IPrintable {
 public:
  explicit CRecordedPagesPrintable(const CPageRecordingCanvas& pages) : m_pages(pages) {}
  bool OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CPrintCanvas*, CPrintInfo*) override {}
  void OnPrepareDC(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CPrintCanvas*, CPrintInfo*) override {}

 private:
  const CPageRecordingCanvas& m_pages;
};

// A canvas that measures text on a memory DC at the screen's resolution,
// over a page of the print settings' paper (A4 when they name none): the
// measure of a job laid out before the printer is known.
std::unique_ptr<CPrintCanvas> MakePrintMeasureCanvas(const wxPrintData& data);
