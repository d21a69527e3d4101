// The base of the welcome and diet wizards' pages: Next and Finish check
// the page before it is left, Back never does. Each page's title (control
// 1099) is shown in a bold font shared by every page.
#pragma once

#include <wx/defs.h>
#include <wx/font.h>

#include "controls/WizardSheet.h"

class wxSizer;
class wxStaticText;

// The page titles' bold font, made once from the first page's font.
extern wxFont g_wizardTitleFont;

inline constexpr int IDC_WIZARD_TITLE = 1099;

class CWizPage : public CWizardPage {
 public:
  CWizPage(UINT templateId, CWizardSheet* sheet);

  // Sets m_bValidate, runs OnFirstActivation once, then the base activation.
  void OnSetActive() override;
  // Clears m_bValidate: going back leaves without checking.
  int OnWizardBack() override;
  // With m_bValidate, the page's Validate (which shows its messages).
  bool OnKillActive() override;
  bool OnInitDialog() override;

  // Checks the page and stores what it holds; false keeps the page.
  bool Validate() override { return true; }

  bool m_bValidate = false;

 protected:
  // Work done when the page is first shown (its window's creation).
  virtual void OnFirstActivation() {}
  // Adds the bold title at the top of the page's sizer.
  wxStaticText* AddTitle(wxSizer* sizer, const wxString& title);
  // Adds a text of the page wrapped at 380 pixels at first; once the page
  // has its width, wrapped at the width of its column. beside: the width of
  // what the page shows beside the text's column (a picture with its margins).
  wxStaticText* AddText(wxSizer* sizer, const wxString& text, int beside = 0, int id = wxID_ANY);

 private:
  bool m_activated = false;
};
