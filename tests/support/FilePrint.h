// Printing through the toolkit's file printer in tests: the shared print
// settings point at a file on A4 for one print, and are put back after; the
// file is read back and its pages counted (PostScript or PDF).
#pragma once

#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/gui/PrintCanvas.h"
#include "tests/support/RunCommand.h"

struct SFilePrint {
  bool printed = false;  // what print() answered
  wxString text;         // the file as written ("" when there is none)
  std::size_t pages = 0;
};

inline std::size_t CountPrintedPages(const wxString& text) {
  std::size_t pages = 0;
  if (text.StartsWith("%PDF")) {
    for (size_t at = text.find("/Type /Page"); at != wxString::npos; at = text.find("/Type /Page", at + 1))
      if (text.Mid(at + 11, 1) != "s") ++pages;
  } else {
    for (size_t at = text.find("%%Page:"); at != wxString::npos; at = text.find("%%Page:", at + 1)) ++pages;
  }
  return pages;
}

// Runs print() (a view's print without the dialog) with the file printer
// writing path and pages fromPage..toPage asked for.
inline SFilePrint PrintThroughFilePrinter(const std::function<bool()>& print, const wxString& path,
                                          int fromPage, int toPage) {
  // The print settings are shared by the whole run: put them back after.
  const wxPrintDialogData saved = GetPrintDialogData();
  struct Restore {
    const wxPrintDialogData& data;
    ~Restore() { GetPrintDialogData() = data; }
  } restore{saved};
  wxPrintData& data = GetPrintDialogData().GetPrintData();
  data.SetPaperId(wxPAPER_A4);
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(path);
  GetPrintDialogData().SetFromPage(fromPage);
  GetPrintDialogData().SetToPage(toPage);
  SFilePrint result;
  result.printed = print();
  wxFFile file(path, "rb");
  if (file.IsOpened() && file.ReadAll(&result.text, wxConvISO8859_1)) result.pages = CountPrintedPages(result.text);
  return result;
}

// The page count pdfinfo reads from a PDF's page tree (0 when it cannot).
inline int PdfPageCount(const std::string& pdf) {
  const std::string info = RunCommand("pdfinfo '" + pdf + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// The text of one page of a PDF (pages count from 1). The PostScript
// printer's hyphen comes back from ghostscript as a minus sign (U+2212): it
// is read as "-".
inline std::string PdfPageText(const std::string& pdf, int page) {
  std::string text = RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                pdf + "' - 2>/dev/null");
  for (std::size_t at = text.find("\xE2\x88\x92"); at != std::string::npos; at = text.find("\xE2\x88\x92", at))
    text.replace(at, 3, "-");
  return text;
}

// Runs print() through the file printer into <folder>/<name>.ps and turns
// that into <folder>/<name>.pdf, whose path it answers ("" when the print
// failed or wrote nothing).
inline std::string PrintThroughFilePrinterToPdf(const std::function<bool()>& print, const std::string& folder,
                                                const std::string& name) {
  const std::string ps = folder + "/" + name + ".ps", pdf = folder + "/" + name + ".pdf";
  const SFilePrint file = PrintThroughFilePrinter(print, wxString::FromUTF8(ps), 1, 9999);
  if (!file.printed || file.text.empty()) return "";
  RunCommand("ps2pdf '" + ps + "' '" + pdf + "' 2>&1");
  return pdf;
}

// A word of a PDF page as pdftotext places it, in points from the page's
// top-left corner.
struct SPdfWord {
  std::string text;
  double left = 0, top = 0, right = 0, bottom = 0;
  double Height() const { return bottom - top; }
};

// The words of one page of a PDF (pages count from 1).
inline std::vector<SPdfWord> PdfPageWords(const std::string& pdf, int page) {
  const std::string html = RunCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                      std::to_string(page) + " '" + pdf + "' - 2>/dev/null");
  std::vector<SPdfWord> words;
  auto number = [](const std::string& tag, const char* name) {
    const std::size_t at = tag.find(std::string(name) + "=\"");
    return at == std::string::npos ? 0.0 : std::atof(tag.c_str() + at + std::char_traits<char>::length(name) + 2);
  };
  for (std::size_t at = html.find("<word "); at != std::string::npos; at = html.find("<word ", at + 1)) {
    const std::size_t close = html.find('>', at), end = html.find("</word>", at);
    if (close == std::string::npos || end == std::string::npos) break;
    const std::string tag = html.substr(at, close - at);
    words.push_back({html.substr(close + 1, end - close - 1), number(tag, "xMin"), number(tag, "yMin"),
                     number(tag, "xMax"), number(tag, "yMax")});
  }
  return words;
}

// A text of a PDF page as it was drawn, one drawing call each: ghostscript's
// text writer keeps apart what pdftotext joins into one word when close
// (two lap numbers a space apart, two texts written over each other). Its
// font and size in points, and its box in points from the page's top-left
// corner, the box's height taken from the size.
struct SPdfText {
  std::string text, font;
  double size = 0, left = 0, top = 0, right = 0, bottom = 0;
};

// The texts of one page of a PDF (pages count from 1), in drawing order.
inline std::vector<SPdfText> PdfPageTexts(const std::string& pdf, int page) {
  const std::string xml = RunCommand("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -dTextFormat=0 -dFirstPage=" +
                                     std::to_string(page) + " -dLastPage=" + std::to_string(page) + " -o - '" + pdf +
                                     "' 2>/dev/null");
  auto attribute = [](const std::string& tag, const char* name) {
    const std::string key = std::string(" ") + name + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + key.size();
    return tag.substr(from, tag.find('"', from) - from);
  };
  auto unescape = [](std::string text) {
    for (const auto& [entity, c] : {std::pair<const char*, const char*>{"&quot;", "\""}, {"&apos;", "'"},
                                    {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
      for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
        text.replace(at, std::char_traits<char>::length(entity), c);
    return text;
  };
  std::vector<SPdfText> texts;
  for (std::size_t at = xml.find("<span "); at != std::string::npos; at = xml.find("<span ", at + 1)) {
    const std::string tag = xml.substr(at, xml.find('>', at) - at);
    const std::size_t end = xml.find("</span>", at);
    SPdfText text;
    text.font = attribute(tag, "font");
    text.size = std::atof(attribute(tag, "size").c_str());
    double baseline = 0;
    std::sscanf(attribute(tag, "bbox").c_str(), "%lf %lf %lf", &text.left, &baseline, &text.right);
    text.top = baseline - 0.75 * text.size;
    text.bottom = baseline + 0.25 * text.size;
    for (std::size_t c = xml.find("<char ", at); c != std::string::npos && c < end; c = xml.find("<char ", c + 1))
      text.text += unescape(attribute(xml.substr(c, xml.find("/>", c) - c), "c"));
    if (!text.text.empty()) texts.push_back(std::move(text));
  }
  return texts;
}
