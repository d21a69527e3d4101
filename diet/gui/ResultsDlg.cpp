/*
 * Shows four texts on the state of the diet under fixed headings. The constructor finds the diary
 * and lays out empty texts; OnInitDialog computes the results, fills the texts in and fits the
 * window again. Headings, control ids and result texts are matched by position alone.
 */
#include "diet/gui/ResultsDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "core/doc/ZynDoc.h"
#include "core/gui/Drawing.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/gui/DietFeatures.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "shell/frame/MainFrame.h"

namespace {

// The diary of the main window the dialog opens over.
CZynDoc* DiaryOf(wxWindow* parent) {
  // A null parent, or one whose top window is not the main frame, falls through to the general
  // lookup.
  if (auto* frame = dynamic_cast<CMainFrame*>(parent ? wxGetTopLevelParent(parent) : nullptr))
    return &frame->GetDocument();
  return FindDiaryDocument();
}

constexpr const char* kHeadings[] = {"As of Today", "About Eating", "About Exercising", "What To Do"};
constexpr int kTextWidth = 380;

}  // namespace

CResultsDlg::CResultsDlg(wxWindow* parent, CZynDoc* doc)
    : CDialogEx(IDD, parent, "Result"), m_pDoc(doc ? doc : DiaryOf(parent)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  for (int i = 0; i < 4; ++i) {
    m_wndHeading[i] = new wxStaticText(this, kIdHeading[i], kHeadings[i]);
    top->Add(m_wndHeading[i], 0, wxLEFT | wxRIGHT | wxTOP, 10);
    m_wndText[i] = new wxStaticText(this, kIdText[i], wxEmptyString, wxDefaultPosition, wxSize(kTextWidth, -1));
    top->Add(m_wndText[i], 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  }
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDOK); }, wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CResultsDlg::OnInitDialog() {
  // Without a diary nothing is computed, and m_results stays as it was constructed.
  if (m_pDoc) m_results = ComputeResults(ReadDietResultsInput(*m_pDoc, CTime(ClockNow())));
  // The order must be that of kHeadings.
  const std::string* texts[] = {&m_results.weight, &m_results.eating, &m_results.exercising, &m_results.whatToDo};
  for (int i = 0; i < 4; ++i) {
    m_wndText[i]->SetLabelText(ToWx(*texts[i]));
    // Wrap breaks the text the control holds at that moment, so it has to follow SetLabelText.
    m_wndText[i]->Wrap(FromDIP(kTextWidth));
  }
  if (CreateBoldWindowFont(m_boldFont, this))
    for (wxStaticText* heading : m_wndHeading) heading->SetFont(m_boldFont);
  // The constructor fitted the window around empty texts; the wrapped texts and bold headings need
  // more room, so this comes after both.
  GetSizer()->Fit(this);
  CDialogEx::OnInitDialog();
  return true;
}

int RunResultsDlg(wxWindow* parent) {
  CResultsDlg dialog(parent);
  return dialog.ShowModal();
}
