/*
 * Asks what to do when an imported item's name is already taken and returns the answer as the
 * dialog's end code. The constructor builds the controls with the raw "%s" templates; OnInitDialog
 * gets the words for the item's type, fills the templates, sets the check box from m_bApplyToAll
 * and fits the heights. The handlers then close the dialog, Merge and Copy storing the box first.
 * The item is held by reference, so it must outlive the dialog.
 */
#include "devices/gui/ImportExistingDlg.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "controls/HtmlStaticFit.h"
#include "platform/gui/WxText.h"

namespace {

// Each "%s" of the template in turn replaced by the next word (outside text
// is never used as a format).
std::string Fill(std::string text, std::initializer_list<std::string> words) {
  std::size_t from = 0;
  for (const std::string& word : words) {
    const std::size_t at = text.find("%s", from);
    if (at == std::string::npos) break;
    text.replace(at, 2, word);
    // The search goes on behind the inserted word, so a "%s" inside that word stays as it is. In
    // the question, "routine" goes in at 2, from becomes 9, and the name's placeholder is then
    // found at 19.
    from = at + word.size();
  }
  return text;
}

constexpr DWORD kActivityStrengthFlag = 0x01;

// The texts as the dialog's design holds them, filled when it opens.
constexpr const char* kQuestionText = "A %s named <b>%s</b> already exists. Choose what action to do.";
constexpr const char* kMergeText = "Use the existing %s when applicable.";
constexpr const char* kCopyText = "Create and use a copy, leaving the existing %s intact.";
constexpr const char* kCancelText = "Do not import the %s.";
constexpr const char* kApplyToAllText = "Apply the same action to existing %s.";
constexpr int kIconSize = 24;

}  // namespace

void GetImportExistingWords(const CTypedName& existing, std::string& kind, std::string& plural) {
  // Both words are cleared first, so a type without a case gives empty texts whatever the caller
  // passed in.
  kind.clear();
  plural.clear();
  switch (existing.Type) {
    case kTypeActivity:
      kind = "routine";
      // Just the lowest bit counts: flags of 0x03 give "exercises", 0x02 gives "intervals".
      plural = (existing.Name_Flags & kActivityStrengthFlag) ? "exercises" : "intervals";
      break;
    case kTypeExercise:
      kind = plural = "exercises";
      break;
    case kTypeWorkoutType:
      kind = plural = "intervals";
      break;
    case kTypeCustomFood:
      kind = plural = "food items";
      break;
    case kTypeCustomFoodCategory:
      kind = "category";
      plural = "food items";
      break;
    default:
      break;
  }
}

wxBitmap DrawImportExistingIcon(int id) {
  if (id != CImportExistingDlg::kIconMerge && id != CImportExistingDlg::kIconCopy &&
      id != CImportExistingDlg::kIconCancel)
    return wxBitmap();
  wxBitmap bitmap(kIconSize, kIconSize, 32);
  bitmap.UseAlpha();
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  // A new bitmap's pixels are undefined, so the whole square is painted before the drawing starts.
  dc.Clear();
  if (id == CImportExistingDlg::kIconMerge) {
    // Two arrows meeting in one.
    dc.SetPen(wxPen(wxColour(0, 128, 0), 3));
    dc.DrawLine(4, 4, 12, 12);
    dc.DrawLine(4, 20, 12, 12);
    dc.DrawLine(12, 12, 20, 12);
    dc.SetBrush(wxBrush(wxColour(0, 128, 0)));
    // The tip at x = 22 lies beyond the shaft's end at 20, so the filled head covers that end.
    const wxPoint head[] = {{16, 7}, {22, 12}, {16, 17}};
    dc.DrawPolygon(3, head);
  } else if (id == CImportExistingDlg::kIconCopy) {
    // Two sheets, one over the other.
    dc.SetPen(wxPen(wxColour(0, 0, 160), 1));
    dc.SetBrush(wxBrush(wxColour(220, 230, 255)));
    dc.DrawRectangle(3, 3, 13, 15);
    // Drawn second, its filled brush hides the part of the first sheet it overlaps, from (8, 7)
    // on.
    dc.DrawRectangle(8, 7, 13, 15);
  } else {
    // A red cross.
    dc.SetPen(wxPen(wxColour(200, 0, 0), 4));
    dc.DrawLine(5, 5, 19, 19);
    dc.DrawLine(19, 5, 5, 19);
  }
  // The bitmap must leave the device context before it is used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

CImportExistingDlg::CImportExistingDlg(const CTypedName& existing, wxWindow* parent)
    : CDialogEx(IDD, parent, "Import"), m_existing(existing) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndQuestion = new CHtmlStatic(this, kIdQuestion,
                                  kQuestionText,
                                  wxDefaultPosition, wxSize(360, 34));
  top->Add(m_wndQuestion, 0, wxEXPAND | wxALL, 10);

  const wxSize buttonSize = ConvertDialogToPixels(wxSize(28, 26));
  // Builds one choice as a row: the icon button, then the title above its sentence. The button and
  // label come in as references to pointers, so the new controls land in the dialog's members; the
  // title is not kept and is looked up by its id later.
  auto addChoice = [&](int buttonId, int iconId, int titleId, const char* title, int textId,
                       const char* text, CButtonEx*& button, CHtmlStatic*& label) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    button = new CButtonEx(this, buttonId, wxEmptyString, wxDefaultPosition, buttonSize,
                           BS_ICON | BS_CENTER | BS_VCENTER);
    button->SetIcon(DrawImportExistingIcon(iconId));
    row->Add(button, 0, wxRIGHT, 8);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new CHtmlStatic(this, titleId, title, wxDefaultPosition, wxSize(300, 16)), 0, wxEXPAND);
    label = new CHtmlStatic(this, textId, text, wxDefaultPosition, wxSize(300, 18));
    texts->Add(label, 0, wxEXPAND);
    row->Add(texts, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  };
  addChoice(kIdMerge, kIconMerge, kIdMergeTitle, "<b>Merge</b>", kIdMergeText,
            kMergeText, m_btnMerge, m_wndMergeText);
  addChoice(kIdCopy, kIconCopy, kIdCopyTitle, "<b>Copy</b>", kIdCopyText,
            kCopyText, m_btnCopy, m_wndCopyText);
  addChoice(kIdCancel, kIconCancel, kIdCancelTitle, "<b>Cancel</b>", kIdCancelText,
            kCancelText, m_btnCancel, m_wndCancelText);

  m_wndApplyToAll = new wxCheckBox(this, kIdApplyToAll, kApplyToAllText);
  top->Add(m_wndApplyToAll, 0, wxALL, 10);
  SetSizerAndFit(top);
  SetEscapeId(kIdCancel);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMerge(); }, kIdMerge);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCopy(); }, kIdCopy);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, kIdCancel);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  // The hook sees a key before the focused control does. Other keys must be skipped on, or Tab and
  // Enter would stop working in the dialog.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE)
      OnCancel();
    else
      event.Skip();
  });
}

bool CImportExistingDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  std::string kind, plural;
  GetImportExistingWords(m_existing, kind, plural);
  m_wndQuestion->SetLabel(ToWx(Fill(kQuestionText, {kind, m_existing.Name})));
  m_wndMergeText->SetLabel(ToWx(Fill(kMergeText, {kind})));
  m_wndCopyText->SetLabel(ToWx(Fill(kCopyText, {kind})));
  m_wndCancelText->SetLabel(ToWx(Fill(kCancelText, {kind})));
  m_wndApplyToAll->SetLabel(ToWx(Fill(kApplyToAllText, {plural})));
  m_wndApplyToAll->SetValue(m_bApplyToAll != FALSE);
  // Each text as tall as it needs in its width once filled in: the question
  // and the choices' sentences wrap rather than lose their ends.
  for (CHtmlStatic* label : {m_wndQuestion, m_wndMergeText, m_wndCopyText, m_wndCancelText})
    FitHtmlHeightToText(*label);
  // The titles have no members; the cast yields null for a missing window or another class, and
  // that id is passed over.
  for (int id : {kIdMergeTitle, kIdCopyTitle, kIdCancelTitle})
    if (auto* title = dynamic_cast<CHtmlStatic*>(FindWindow(id))) FitHtmlHeightToText(*title);
  // The labels' heights have just changed, so the dialog takes its new size before the sizer
  // places the controls in it.
  Fit();
  Layout();
  return true;
}

void CImportExistingDlg::OnMerge() {
  // Read before CloseDialog, so the caller finds the choice in m_bApplyToAll once the dialog has
  // ended.
  m_bApplyToAll = m_wndApplyToAll->GetValue() ? TRUE : FALSE;
  CloseDialog(IDYES);
}

void CImportExistingDlg::OnCopy() {
  m_bApplyToAll = m_wndApplyToAll->GetValue() ? TRUE : FALSE;
  CloseDialog(IDNO);
}

void CImportExistingDlg::OnCancel() { CloseDialog(IDCANCEL); }
