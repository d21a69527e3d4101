// Printing through the toolkit's file printer in tests: the shared print
// settings point at a file on A4 for one print, and are put back after; the
// file is read back and its pages counted (PostScript or PDF).
#pragma once

#include <wx/cmndata.h>
#include <wx/ffile.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>

#include "core/gui/PrintCanvas.h"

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
