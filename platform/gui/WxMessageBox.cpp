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

WxMessageBoxSpec MapMessageBox(const MessageBoxLayout& layout) {
  WxMessageBoxSpec spec;
  spec.closeResult = layout.closeResult;
  const std::vector<int>& b = layout.buttons;
  if (Has(b, IDYES)) {
    spec.onYes = IDYES;
    spec.onNo = IDNO;
    if (Has(b, IDCANCEL)) spec.onCancel = IDCANCEL;
  } else if (b.size() >= 3) {
    // Abort, Retry, Ignore: the close result (Abort) takes the Cancel slot,
    // the others the affirmative and alternative ones.
    std::vector<int> rest;
    for (int id : b)
      if (id != layout.closeResult) rest.push_back(id);
    spec.onCancel = layout.closeResult;
    spec.onYes = rest.size() > 0 ? rest[0] : 0;
    spec.onNo = rest.size() > 1 ? rest[1] : 0;
  } else {
    spec.onOk = b.empty() ? IDOK : b[0];
    if (b.size() > 1) spec.onCancel = b[1];
  }

  spec.style = wxCENTRE | IconStyle(layout.icon);
  spec.style |= (spec.onYes || spec.onNo) ? wxYES_NO : wxOK;
  if (spec.onCancel) spec.style |= wxCANCEL;
  if (layout.defaultButton == spec.onCancel && spec.onCancel) spec.style |= wxCANCEL_DEFAULT;
  else if (layout.defaultButton == spec.onNo && spec.onNo) spec.style |= wxNO_DEFAULT;
  // Yes and OK are the toolkit's default anyway (wxYES_DEFAULT, wxOK_DEFAULT).

  spec.okLabel = CustomLabel(spec.onOk, IDOK);
  spec.yesLabel = CustomLabel(spec.onYes, IDYES);
  spec.noLabel = CustomLabel(spec.onNo, IDNO);
  spec.cancelLabel = CustomLabel(spec.onCancel, IDCANCEL);
  return spec;
}

int MapMessageBoxResult(const WxMessageBoxSpec& spec, int wxResult) {
  int result = 0;
  switch (wxResult) {
    case wxID_OK: result = spec.onOk; break;
    case wxID_YES: result = spec.onYes; break;
    case wxID_NO: result = spec.onNo; break;
    case wxID_CANCEL: result = spec.onCancel; break;
    default: break;
  }
  return result ? result : spec.closeResult;
}

std::unique_ptr<wxMessageDialog> CreateMessageDialog(const std::string& text,
                                                     const std::string& caption, UINT flags,
                                                     wxWindow* parent, WxMessageBoxSpec& spec) {
  spec = MapMessageBox(DescribeMessageBox(flags));
  // A null parent lets the toolkit choose the active or main window: a
  // modal dialog without one can open unfocused behind the program.
  auto dialog = std::make_unique<wxMessageDialog>(
      parent, ToWx(text), ToWx(caption.empty() ? GetAppTitle() : caption), spec.style);
  // Setting any label makes the toolkit build every button itself; stock
  // labels stay for the slots left empty.
  auto label = [](const std::string& custom, int stockId) {
    return custom.empty() ? wxMessageDialog::ButtonLabel(stockId)
                          : wxMessageDialog::ButtonLabel(ToWx(custom));
  };
  if (!spec.okLabel.empty() || !spec.yesLabel.empty() || !spec.noLabel.empty() ||
      !spec.cancelLabel.empty()) {
    if (spec.style & wxYES_NO) {
      if (spec.style & wxCANCEL)
        dialog->SetYesNoCancelLabels(label(spec.yesLabel, wxID_YES), label(spec.noLabel, wxID_NO),
                                     label(spec.cancelLabel, wxID_CANCEL));
      else
        dialog->SetYesNoLabels(label(spec.yesLabel, wxID_YES), label(spec.noLabel, wxID_NO));
    } else if (spec.style & wxCANCEL) {
      dialog->SetOKCancelLabels(label(spec.okLabel, wxID_OK),
                                label(spec.cancelLabel, wxID_CANCEL));
    } else {
      dialog->SetOKLabel(label(spec.okLabel, wxID_OK));
    }
  }
  return dialog;
}
