// The program's wizard: pages added in order, each told when it becomes the
// active page and asked before the wizard leaves it forward, the button sets
// a page chooses ("Next" only, "Finish" only, ...), and the cancel button
// turned into "Close".
#pragma once

#include <wx/wizard.h>

#include <vector>

#include "controls/PropertyPageExt.h"

// Buttons a page may enable.
inline constexpr int PSWIZB_BACK = 0x1;
inline constexpr int PSWIZB_NEXT = 0x2;
inline constexpr int PSWIZB_FINISH = 0x4;

// What a page of a CWizardSheet may answer; pages derive from it beside
// CPropertyPageExt.
class CWizardPageHooks {
 public:
  virtual ~CWizardPageHooks() = default;
  // The page has become the active page (after the wizard set its buttons).
  virtual void OnSetActive() {}
  // "Next" (or "Finish") on this page; false keeps the wizard on it.
  virtual bool OnWizardNext() { return true; }
};

class CWizardSheet : public wxWizard {
 public:
  CWizardSheet(wxWindow* parent, const wxString& title);

  // Appends a page after the last one.
  void AddPage(CPropertyPageExt* page);
  const std::vector<CPropertyPageExt*>& GetPages() const { return m_pages; }
  CPropertyPageExt* GetActivePage() const;

  // Enables the buttons of `flags` and disables the others; PSWIZB_FINISH
  // shows the forward button as "Finish".
  void SetWizardButtons(int flags);
  // The cancel button reads "Close" from now on.
  void CancelToClose();

  // Runs the wizard modally from its first page; true when it finished.
  bool Run();

  // Moves to the next page as the forward button does (the page may veto);
  // false when the page kept the wizard where it was.
  bool PressNext();

  wxButton* GetBackButton() const;
  wxButton* GetForwardButton() const;
  wxButton* GetCancelButton() const;

 private:
  void OnPageShown(wxWizardEvent& event);
  void OnPageChanging(wxWizardEvent& event);

  std::vector<CPropertyPageExt*> m_pages;
};
