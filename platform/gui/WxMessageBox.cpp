#include "platform/gui/WxMessageBox.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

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

namespace {

wxString IconArt(long style) {
  if (style & wxICON_ERROR) return wxART_ERROR;
  if (style & wxICON_QUESTION) return wxART_QUESTION;
  if (style & wxICON_WARNING) return wxART_WARNING;
  if (style & wxICON_INFORMATION) return wxART_INFORMATION;
  return wxString();
}

}  // namespace

CWxMessageBox::CWxMessageBox(wxWindow* parent, const wxString& text, const wxString& caption,
                             const WxMessageBoxSetup& setup)
    : m_message(text), m_iconArt(IconArt(setup.style)) {
  Create(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
  const int gap = FromDIP(12);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (!m_iconArt.empty()) {
    // The theme's icon at the size message boxes show; a theme without it
    // leaves the box without an icon rather than an empty square.
    const wxBitmap bitmap = wxArtProvider::GetBitmap(m_iconArt, wxART_MESSAGE_BOX);
    if (bitmap.IsOk()) {
      m_icon = new wxStaticBitmap(this, wxID_ANY, bitmap);
      row->Add(m_icon, wxSizerFlags().Top().Border(wxRIGHT, gap));
    }
  }
  m_text = new wxStaticText(this, wxID_ANY, wxString());
  // The text as written: no mnemonics taken from its ampersands.
  m_text->SetLabelText(text);
  // Wrapped at 60 average characters (about what a line of a letter holds),
  // never wider than the screen; a short text keeps the box 30 wide, so
  // that "Backup completed" reads as a box, not a strip around its button.
  const int charWidth = GetCharWidth();
  const int screen = wxDisplay(parent != nullptr ? wxDisplay::GetFromWindow(parent) : 0).GetClientArea().width;
  const int wrap = std::min(charWidth * 60, std::max(charWidth * 30, screen - 4 * gap - FromDIP(64)));
  m_text->Wrap(wrap);
  m_text->SetMinSize(wxSize(std::max(m_text->GetBestSize().x, std::min(charWidth * 30, wrap)), -1));
  row->Add(m_text, wxSizerFlags(1).CentreVertical());

  auto* buttons = new wxStdDialogButtonSizer;
  wxButton* defaultButton = nullptr;
  const auto add = [&](int id, int result, const std::string& custom, long defaultFlag) {
    if (result == 0) return;
    auto* button = new wxButton(this, id, custom.empty() ? wxString() : ToWx(custom));
    buttons->AddButton(button);
    button->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) { EndModal(id); });
    if (defaultFlag != 0 && (setup.style & defaultFlag)) defaultButton = button;
  };
  add(wxID_OK, setup.onOk, setup.okLabel, 0);
  add(wxID_YES, setup.onYes, setup.yesLabel, 0);
  add(wxID_NO, setup.onNo, setup.noLabel, wxNO_DEFAULT);
  add(wxID_CANCEL, setup.onCancel, setup.cancelLabel, wxCANCEL_DEFAULT);
  buttons->Realize();
  if (defaultButton == nullptr) defaultButton = dynamic_cast<wxButton*>(FindWindow(setup.onYes ? wxID_YES : wxID_OK));
  if (defaultButton != nullptr) {
    defaultButton->SetDefault();
    defaultButton->SetFocus();
  }
  // Escape and the close box answer Cancel, which the mapping turns into the
  // box's close result whatever buttons it shows.
  SetEscapeId(wxID_NONE);
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && !event.HasAnyModifiers())
      EndModal(wxID_CANCEL);
    else
      event.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { EndModal(wxID_CANCEL); });

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(row, wxSizerFlags(1).Expand().Border(wxALL, gap));
  top->Add(buttons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, gap));
  SetSizerAndFit(top);
  if (setup.style & wxCENTRE) CentreOnParent();
}

wxString CWxMessageBox::GetButtonLabel(int id) const {
  const wxWindow* button = FindWindow(id);
  return button != nullptr ? button->GetLabel() : wxString();
}

std::unique_ptr<CWxMessageBox> CreateMessageDialog(const std::string& text,
                                                   const std::string& caption, UINT flags,
                                                   wxWindow* parent, WxMessageBoxSetup& setup) {
  setup = MapMessageBox(DescribeMessageBox(flags));
  // A null parent lets the toolkit choose the active or main window when
  // the box opens: a modal dialog without one can open unfocused behind the
  // program.
  return std::make_unique<CWxMessageBox>(parent, ToWx(text), ToWx(caption.empty() ? GetAppTitle() : caption),
                                         setup);
}
