/*
 * Builds the About box and runs it and the page set-up modally. Making the About box is apart from
 * showing it, so the same dialog can be had without a modal loop. The page set-up starts from the
 * one set of print data kept here and changes it only on OK.
 */
#include "viewer/gui/ViewerDialogs.h"

#include <wx/button.h>
#include <wx/cmndata.h>
#include <wx/dialog.h>
#include <wx/hyperlink.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <memory>

#include "viewer/PrintLayout.h"
#include "viewer/gui/ViewerImages.h"

namespace viewer {

namespace {
constexpr const char* kWebAddress = kViewerWebAddress;
}

wxDialog* CreateAboutDialog(wxWindow* parent) {
  auto* about = new wxDialog(parent, 100, "About Quorvel Viewer");
  wxDialog& dialog = *about;
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticBitmap(&dialog, wxID_ANY, MakeViewerIcons(128).GetIcon(wxSize(32, 32))), 0,
           wxALL, 12);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(&dialog, wxID_ANY, "Quorvel Viewer"), 0, wxBOTTOM, 4);
  texts->Add(new wxStaticText(&dialog, wxID_ANY, "Version 3.0"), 0, wxBOTTOM, 4);
  texts->Add(new wxStaticText(&dialog, wxID_ANY, kViewerNotice), 0,
             wxBOTTOM, 4);
  texts->Add(new wxHyperlinkCtrl(&dialog, wxID_ANY, kWebAddress, kWebAddress));
  top->Add(texts, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(top, 1, wxEXPAND);
  sizer->Add(new wxButton(&dialog, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxALL, 8);
  dialog.SetSizerAndFit(sizer);
  dialog.CentreOnParent();
  return about;
}

void RunAboutDialog(wxWindow* parent) {
  // The dialog lives on the heap, so this pointer deletes it once the modal loop has returned.
  std::unique_ptr<wxDialog> dialog(CreateAboutDialog(parent));
  dialog->ShowModal();
}

wxPrintData& ViewerPrintData() {
  // Made on the first call and kept until the program ends; callers get a reference, so what they
  // change stays.
  static wxPrintData data;
  return data;
}

void RunPrintSetup(wxWindow* parent) {
  // The dialog works on a copy, so Cancel leaves the kept settings as they were.
  wxPageSetupDialogData data(ViewerPrintData());
  wxPageSetupDialog dialog(parent, &data);
  if (dialog.ShowModal() == wxID_OK)
    ViewerPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
}

}  // namespace viewer
