#include "platform/gui/WxMessageBox.h"

#include <wx/msgdlg.h>

#include <algorithm>

#include "platform/gui/WxText.h"

namespace {

bool Has(const std::vector<int>& buttons, int id) {
  return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

// The label a result's button carries where the slot's stock label differs.
std::string LabelFor(int result) {
  switch (result) {
    case IDOK: return "&OK";
    case IDCANCEL: return "&Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "";
  }
}

std::string CustomLabel(int result, int stockResult) {
  return result == 0 || result == stockResult ? std::string() : LabelFor(result);
}

long IconStyle(MbIcon icon) {
  switch (icon) {
    case MbIcon::Error: return wxICON_ERROR;
    case MbIcon::Question: return wxICON_QUESTION;
    case MbIcon::Warning: return wxICON_WARNING;
    case MbIcon::Information: return wxICON_INFORMATION;
    case MbIcon::None: break;
  }
  // Without this the toolkit picks an icon of its own.
  return wxICON_NONE;
}

}  // namespace

WxMessageBoxSetup MapMessageBox(const MessageBoxLayout& layout) {
  WxMessageBoxSetup setup;
  setup.closeResult = layout.closeResult;
  const std::vector<int>& b = layout.buttons;
  if (Has(b, IDYES)) {
    setup.onYes = IDYES;
    setup.onNo = IDNO;
    if (Has(b, IDCANCEL)) setup.onCancel = IDCANCEL;
  } else if (b.size() >= 3) {
    // Abort, Retry, Ignore: the close result (Abort) takes the Cancel slot,
    // the others the affirmative and alternative ones.
    std::vector<int> rest;
    for (int id : b)
      if (id != layout.closeResult) rest.push_back(id);
    setup.onCancel = layout.closeResult;
    setup.onYes = rest.size() > 0 ? rest[0] : 0;
    setup.onNo = rest.size() > 1 ? rest[1] : 0;
  } else {
    setup.onOk = b.empty() ? IDOK : b[0];
    if (b.size() > 1) setup.onCancel = b[1];
  }

  setup.style = wxCENTRE | IconStyle(layout.icon);
  setup.style |= (setup.onYes || setup.onNo) ? wxYES_NO : wxOK;
  if (setup.onCancel) setup.style |= wxCANCEL;
  if (layout.defaultButton == setup.onCancel && setup.onCancel) setup.style |= wxCANCEL_DEFAULT;
  else if (layout.defaultButton == setup.onNo && setup.onNo) setup.style |= wxNO_DEFAULT;
  // Yes and OK are the toolkit's default anyway (wxYES_DEFAULT, wxOK_DEFAULT).

  setup.okLabel = CustomLabel(setup.onOk, IDOK);
  setup.yesLabel = CustomLabel(setup.onYes, IDYES);
  setup.noLabel = CustomLabel(setup.onNo, IDNO);
  setup.cancelLabel = CustomLabel(setup.onCancel, IDCANCEL);
  return setup;
}

int MapMessageBoxResult(const WxMessageBoxSetup& setup, int wxResult) {
  int result = 0;
  switch (wxResult) {
    case wxID_OK: result = setup.onOk; break;
    case wxID_YES: result = setup.onYes; break;
    case wxID_NO: result = setup.onNo; break;
    case wxID_CANCEL: result = setup.onCancel; break;
    default: break;
  }
  return result ? result : setup.closeResult;
}

std::unique_ptr<wxMessageDialog> CreateMessageDialog(const std::string& text,
                                                     const std::string& caption, UINT flags,
                                                     wxWindow* parent, WxMessageBoxSetup& setup) {
  setup = MapMessageBox(DescribeMessageBox(flags));
  // A null parent lets the toolkit choose the active or main window: a
  // modal dialog without one can open unfocused behind the program.
  auto dialog = std::make_unique<wxMessageDialog>(
      parent, ToWx(text), ToWx(caption.empty() ? GetAppTitle() : caption), setup.style);
  // Setting any label makes the toolkit build every button itself; stock
  // labels stay for the slots left empty.
  auto label = [](const std::string& custom, int stockId) {
    return custom.empty() ? wxMessageDialog::ButtonLabel(stockId)
                          : wxMessageDialog::ButtonLabel(ToWx(custom));
  };
  if (!setup.okLabel.empty() || !setup.yesLabel.empty() || !setup.noLabel.empty() ||
      !setup.cancelLabel.empty()) {
    if (setup.style & wxYES_NO) {
      if (setup.style & wxCANCEL)
        dialog->SetYesNoCancelLabels(label(setup.yesLabel, wxID_YES), label(setup.noLabel, wxID_NO),
                                     label(setup.cancelLabel, wxID_CANCEL));
      else
        dialog->SetYesNoLabels(label(setup.yesLabel, wxID_YES), label(setup.noLabel, wxID_NO));
    } else if (setup.style & wxCANCEL) {
      dialog->SetOKCancelLabels(label(setup.okLabel, wxID_OK),
                                label(setup.cancelLabel, wxID_CANCEL));
    } else {
      dialog->SetOKLabel(label(setup.okLabel, wxID_OK));
    }
  }
  return dialog;
}
