// Printing in tenths of a millimetre. A page is addressed as the views have
// always drawn it: x to the right and y negative downwards from the top of
// the printable area. A view may stretch a body space (for example 800 x 400)
// over part of the page; the canvas then maps that space with a scale and an
// origin. The wx adapter prints on a printer DC; tests record on a fake.
#pragma once

#include <wx/print.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Colors.h"
#include "core/gui/GdiCompat.h"

// Edges of a rectangle in page units (bottom below top means bottom < top).
struct PrintRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  bool operator==(const PrintRect&) const = default;
};
struct PrintSize {
  int cx = 0, cy = 0;
  bool operator==(const PrintSize&) const = default;
};

// A printer font: a point size (tenths of a point), weight, style and the
// installed face (the face table maps the program's names). Counts its
// objects so tests can tell when print fonts exist.
class CPrintFont {
 public:
  CPrintFont(int pointSize10, std::string_view face, int weight, bool italic);
  // A font given by its character height in page units (tenths of a
  // millimetre) in place of a point size.
  static std::unique_ptr<CPrintFont> FromHeight(int height, std::string_view face, int weight,
                                                bool italic);
  ~CPrintFont();
  CPrintFont(const CPrintFont&) = delete;
  CPrintFont& operator=(const CPrintFont&) = delete;

  int GetPointSize10() const { return m_pointSize10; }
  // The character height in page units of a font made by its height; 0 for
  // a point font.
  int GetHeight() const { return m_height; }
  const std::string& GetFaceName() const { return m_face; }  // already mapped
  int GetWeight() const { return m_weight; }
  bool IsItalic() const { return m_italic; }
  // A copy with another weight or style (the bold and italic variants).
  std::unique_ptr<CPrintFont> Derive(int weight, bool italic) const;

  static int GetLiveCount();

 private:
  int m_pointSize10;
  int m_height = 0;
  std::string m_face;
  int m_weight;
  bool m_italic;
};

// What the print loop keeps for one job (the framework's print information).
struct CPrintInfo {
  int m_nMinPage = 1;
  int m_nMaxPage = 0xFFFF;
  int m_nFromPage = 1;    // the pages asked for
  int m_nToPage = 0xFFFF;
  int m_nCurPage = 1;
  bool m_bContinuePrinting = true;  // cleared by OnPrepareDC to stop the loop
  bool m_bPreview = false;
  bool m_bNoPageNums = false;       // the dialog offers no page range
  PrintRect m_rectDraw;             // the printable area in page units

  void SetMaxPage(int page) { m_nMaxPage = page; }
  int GetMaxPage() const { return m_nMaxPage; }
  int GetFromPage() const { return m_nFromPage; }
  int GetToPage() const { return m_nToPage; }
};

// The drawing surface of a printed page.
class CPrintCanvas {
 public:
  virtual ~CPrintCanvas() = default;

  // The physical page size in millimetres.
  virtual PrintSize GetPageSizeMM() const = 0;
  // The printable area in page units: (0, 0) to (width, -height).
  virtual PrintRect GetDrawRect() const = 0;

  // Fonts are made for this canvas; the caller owns them.
  std::unique_ptr<CPrintFont> CreatePointFont(int pointSize10, std::string_view face,
                                              int weight = FW_NORMAL, bool italic = false) const;
  // A font by its character height in page units.
  std::unique_ptr<CPrintFont> CreateFontByHeight(int height, std::string_view face,
                                                 int weight = FW_NORMAL, bool italic = false) const;
  // Selects a font (null: the canvas's default); returns the previous one.
  const CPrintFont* SelectFont(const CPrintFont* font);
  const CPrintFont* GetFont() const { return m_font; }
  // Returns the previous colour.
  COLORREF SetTextColor(COLORREF colour);
  COLORREF GetTextColor() const { return m_textColour; }

  // Text with its top-left corner at (x, y) in the current coordinates.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Width and height of one line of text in the current coordinates.
  virtual PrintSize GetTextExtent(std::string_view text) const = 0;
  // A line (end point left out) and a solid fill, in the current coordinates.
  virtual void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, int width = 1) = 0;
  virtual void FillSolidRect(const PrintRect& rect, COLORREF colour) = 0;
  // The printer DC for views that draw with the toolkit; null on a fake.
  virtual wxDC* GetDC() { return nullptr; }

  // The DrawText stand-in on the canvas, with the flags of
  // core/text/DrawTextFlags.h: the lines laid out as the wxDC one lays them out,
  // measured with GetTextExtent and drawn with TextOut from the rectangle's
  // top downwards (top above bottom). Lines starting below the rectangle's
  // bottom are left out unless DT_NOCLIP. With DT_CALCRECT nothing is drawn
  // and rect's right and bottom become those of the text. Returns the
  // height of the text.
  int DrawText(std::string_view text, PrintRect& rect, UINT format);
  int DrawText(std::string_view text, const PrintRect& rect, UINT format);
  // The lines DrawText would draw in a width (DT_WORDBREAK, DT_NOPREFIX,
  // DT_SINGLELINE, DT_EXPANDTABS and DT_END_ELLIPSIS apply).
  std::vector<std::string> LayOutText(std::string_view text, int width, UINT format) const;
  // The text, or its beginning with "..." narrower than width
  // (FitTextToWidth of core/gui/Drawing.h, measured on the canvas).
  std::string FitTextToWidth(std::string_view text, int width) const;

  // The job's document and pages. Each answers false when the printer or
  // the file refused; AbortDoc ends a job that failed. A canvas that prints
  // nothing by itself accepts all.
  virtual bool StartDoc(std::string_view name) { (void)name; return true; }
  virtual bool EndDoc() { return true; }
  virtual void AbortDoc() {}
  virtual bool StartPage() { return true; }
  virtual bool EndPage() { return true; }

  // Stretches window (0, 0)-(windowExt) over extent page units, with the
  // window's (0, 0) at origin and its y growing downwards. Until
  // ResetMapping, coordinates are window coordinates.
  void SetStretchedMapping(int originX, int originY, PrintSize windowExt, PrintSize extent);
  void ResetMapping();
  bool IsStretched() const { return m_stretched; }
  // Current coordinates to page units.
  int ToPageX(int x) const;
  int ToPageY(int y) const;
  // Lengths in current coordinates to page units and back (absolute values).
  int WidthToPage(int cx) const;
  int HeightToPage(int cy) const;
  int WidthFromPage(int cx) const;
  int HeightFromPage(int cy) const;

 protected:
  virtual void OnFontChanged() {}

 private:
  const CPrintFont* m_font = nullptr;
  COLORREF m_textColour = RGB(0, 0, 0);
  bool m_stretched = false;
  int m_originX = 0, m_originY = 0;
  PrintSize m_windowExt{1, 1};
  PrintSize m_extent{1, 1};
};

// What a printing view offers the print loop, in the framework's order:
// OnPreparePrinting (before the dialog), OnBeginPrinting, for each page
// OnPrepareDC then OnPrint, OnEndPrinting.
class IPrintable {
 public:
  virtual ~IPrintable() = default;
  virtual bool OnPreparePrinting(CPrintInfo* pInfo) = 0;
  virtual void OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnPrepareDC(CPrintCanvas* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) = 0;
  virtual void OnEndPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) = 0;
};

// The page loop on a canvas without the toolkit's printer (tests, previews
// of our own): prepares, begins, prints the pages asked for up to the
// maximum page while OnPrepareDC lets it continue, ends. Returns the number
// of pages printed; 0 when the preparation refused.
int RunPrintLoop(IPrintable& printable, CPrintCanvas& canvas, CPrintInfo& info);

// The canvas over a printer (or preview) DC: page units to device pixels by
// the DC's resolution, with (0, 0) at the top-left of the printable area.
class CWxPrintCanvas : public CPrintCanvas {
 public:
  // ppi: the device's dots per inch; pageMM: the physical page size;
  // printable: the printable area's size in device pixels.
  CWxPrintCanvas(wxDC& dc, wxSize ppi, PrintSize pageMM, wxSize printable);
  ~CWxPrintCanvas() override;

  PrintSize GetPageSizeMM() const override { return m_pageMM; }
  PrintRect GetDrawRect() const override;
  void TextOut(int x, int y, std::string_view text) override;
  PrintSize GetTextExtent(std::string_view text) const override;
  void DrawLine(int x1, int y1, int x2, int y2, COLORREF colour, int width) override;
  void FillSolidRect(const PrintRect& rect, COLORREF colour) override;
  wxDC* GetDC() override { return &m_dc; }

  // Page units to device pixels.
  wxPoint ToDevice(int x, int y) const;
  // The device's pixels per inch.
  wxSize GetPPI() const { return m_ppi; }

 protected:
  void OnFontChanged() override;

 private:
  // The text as the DC can write it (see PostScriptText).
  wxString ToDeviceText(std::string_view text) const;

  wxDC& m_dc;
  wxSize m_ppi;
  PrintSize m_pageMM;
  wxSize m_printable;
  wxFont m_previousFont;
};

// The text as the toolkit's PostScript printer can write it: that printer
// converts text to the C library's character set, which in the C locale
// holds ASCII alone (a line with anything else is dropped whole) and in a
// UTF-8 locale writes two Latin-1 glyphs for one letter. Characters outside
// ASCII become their usual ASCII forms ("(C)" for the copyright sign, "-"
// for dashes, straight quotes) or "?".
wxString PostScriptText(std::string_view utf8);

// The device pixels of a rectangle given in the canvas's current
// coordinates (stretched or not), for views that draw the body with the
// toolkit into the printer DC; false on a canvas without one.
bool MapRectToDevice(CPrintCanvas& canvas, int left, int top, int right, int bottom, wxRect& device);

// For views that draw their body with the toolkit in screen pixels and
// screen fonts: the user scale (on top of the DC's own) under which text in
// font comes out on paper as high as on the screen, and lengths as long as
// on a screen of the screen's resolution. 0 on a canvas without a DC.
double ScreenToPrinterScale(CPrintCanvas& canvas, const wxFont& font);

// The toolkit's printout over a printable view: one canvas per DC, the
// loop's calls mapped onto wxPrintout's.
class CPrintableWxPrintout : public wxPrintout {
 public:
  CPrintableWxPrintout(IPrintable& printable, const wxString& title);
  ~CPrintableWxPrintout() override;

  void OnPreparePrinting() override;
  void GetPageInfo(int* minPage, int* maxPage, int* fromPage, int* toPage) override;
  bool OnBeginDocument(int startPage, int endPage) override;
  void OnBeginPrinting() override;
  bool HasPage(int page) override;
  bool OnPrintPage(int page) override;
  void OnEndPrinting() override;
  // What the view's preparation said (pages, page numbers offered).
  const CPrintInfo& GetInfo() const { return m_info; }

 private:
  template <class Canvas>
  std::unique_ptr<Canvas> MakeCanvasOf();
  void MakeCanvas();
  void CountPages();

  IPrintable& m_printable;
  CPrintInfo m_info;
  std::unique_ptr<CWxPrintCanvas> m_canvas;
  bool m_prepared = false;
  bool m_begun = false;
  bool m_pagesCounted = false;
};

// The page footer in the current font, the texts' tops at y: the notice from
// pageLeft + margin, "Page <number>" ending at pageRight - margin (the one
// form of every printout, reports and records alike) and the
// web address centred on the page. Where the web address would run into
// either, it moves as far as it must towards the middle of the gap between
// them, and to the row above (y + the text height) when the gap is too
// narrow for it.
void PrintFooterTexts(CPrintCanvas& dc, int pageLeft, int pageRight, int margin, int y,
                      std::string_view notice, std::string_view web, int pageNumber);

// The print settings shared by printing and previews during a run.
wxPrintDialogData& GetPrintDialogData();
// The file the print dialog's "Print to File" proposes for a printout named
// `title`: the title made a file name (characters no file name holds become
// "-"; "Printout" when nothing is left) with ".pdf", in the user's
// documents folder.
std::string ProposedPrintFilePath(const std::string& title);
// Gives the toolkit's print settings that folder and name, in place of the
// toolkit's own "output.pdf" in the working folder.
void ProposePrintFile(wxPrintData& data, const std::string& title);
// Prints through the toolkit's printer; prompt shows the print dialog first,
// proposing the file of ProposedPrintFilePath(fileTitle, or title when it
// is empty) for "Print to File"; the dialog's Preview shows the pages in
// PreviewWithToolkit instead (true then). False when printing failed or was
// cancelled.
bool PrintWithToolkit(IPrintable& printable, wxWindow* parent, const wxString& title, bool prompt,
                      const std::string& fileTitle = {});
// The toolkit's preview frame over the printable, made and shown: the rest
// of the program waits until it is closed, and the printable must live until
// then; null when it could not be made. Returns at once. It opens centred
// over the window that `parent` lies in (a dialog's button gives the dialog).
// Its Print button's "Print to File" proposes the file of
// ProposedPrintFilePath(fileTitle, or title when it is empty).
wxPreviewFrame* ShowPreviewFrame(IPrintable& printable, wxWindow* parent, const wxString& title,
                                 const std::string& fileTitle = {});
// Shows the toolkit's preview frame over the printable, the pages laid out as
// printed, and returns when the user closed it (the rest of the program
// waits meanwhile); false when it could not be made.
bool PreviewWithToolkit(IPrintable& printable, wxWindow* parent, const wxString& title,
                        const std::string& fileTitle = {});
// Tests: runs with the preview frame once it is shown (a test inspects and
// closes it there).
std::function<void(wxPreviewFrame*)>& PreviewShownHookForTest();
