// A wizard whose pages decide where Next and Back go, may refuse to be left,
// to finish or to be cancelled, and set the wizard's buttons: the shape of
// the program's multi-page wizards (monitor, GPS download, import).
//
// Pages are CWizardPage objects added in their default order and found by
// their dialog ids. Next asks the page's OnWizardNext: the default
// neighbour, stay, or the page of a given id; Back likewise. Leaving a page
// asks its OnKillActive first; the new page's OnSetActive then runs and may
// set the buttons. With Finish shown, the forward button asks OnWizardFinish
// and ends the wizard with kWizardSheetFinish.
#pragma once

#include <wx/wizard.h>

#include <string>
#include <vector>

#include "controls/PropertyPageExt.h"

class CWizardSheet;

// The result of a finished wizard, and what OnWizardNext/Back answer.
inline constexpr int kWizardSheetFinish = 12325;
inline constexpr int kWizardDefaultPage = 0;
inline constexpr int kWizardStay = -1;

// The button set (SetWizardButtons).
enum : unsigned {
  kWizardBack = 0x1,
  kWizardNext = 0x2,
  kWizardFinishButton = 0x4,
  kWizardDisabledFinish = 0x8,
};

class CWizardPage : public CPropertyPageExt {
 public:
  CWizardPage(UINT templateId, CWizardSheet* sheet);

  // The page became the current one.
  virtual void OnSetActive();
  // The page is being left; false keeps it.
  virtual bool OnKillActive() { return true; }
  // kWizardDefaultPage, kWizardStay or a page id.
  virtual int OnWizardNext() { return kWizardDefaultPage; }
  virtual int OnWizardBack() { return kWizardDefaultPage; }
  // Finish was pressed; false keeps the wizard open.
  virtual bool OnWizardFinish() { return true; }
  // Cancel was pressed; false keeps the wizard open.
  virtual bool OnQueryCancel() { return true; }
  // The wizard is being cancelled.
  virtual void OnCancel() {}

  CWizardSheet* GetSheet() const { return m_sheet; }

 private:
  CWizardSheet* m_sheet;
};

class CWizardSheet : public wxWizard {
 public:
  CWizardSheet(wxWindow* parent, const std::string& title,
               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

  // Adds a page behind the others (the sheet's pages are its children).
  void AddPage(CWizardPage* page);
  CWizardPage* FindPage(UINT templateId) const;
  const std::vector<CWizardPage*>& GetPages() const { return m_pages; }
  CWizardPage* GetActivePage() const;

  // Shows the first page and runs the wizard modally: kWizardSheetFinish or
  // IDCANCEL.
  int Run();
  // Shows the first page without a modal loop (tests drive the buttons).
  void Start();
  // Moves to a page without asking the current one.
  void SetActivePage(CWizardPage* page, bool forward = true);

  // The buttons, as the user presses them.
  void PressNext();
  void PressBack();
  void PressCancel();
  // The close box, or the window manager's close: Cancel; in a wizard that
  // refuses Cancel, the wizard's QueryQuit decides.
  void PressClose();

  void SetWizardButtons(unsigned flags);
  unsigned GetWizardButtons() const { return m_buttons; }
  // The text of the Finish button ("Apply").
  void SetFinishText(const std::string& text);
  // Cancel now reads "Close": what was done cannot be undone.
  void CancelToClose();
  // Refuses Cancel (its button and Escape) for the rest of the wizard; the
  // button is disabled, or hidden with hide. Only a wizard that must be
  // finished (the first run's) does so. Its close box, which a window
  // manager may draw whatever the style, asks QueryQuit.
  void RefuseCancel(bool hide = false);
  bool IsCancelRefused() const { return m_cancelRefused; }
  wxButton* GetForwardButton() const;
  wxButton* GetBackButton() const;
  wxButton* GetCancelButton() const;

  // True while a page being shown runs its OnSetActive: the values it puts
  // in its fields then are not the user's.
  bool IsActivatingPage() const { return m_activating; }

  // kWizardSheetFinish, IDCANCEL, or 0 while running.
  int GetResult() const { return m_result; }
  bool IsEnded() const { return m_result != 0; }

 protected:
  // Ends the wizard with the result.
  void EndWizard(int result);
  // Cancel, Escape or the close box, after the page agreed: false keeps
  // the wizard open (a wizard that holds changes asks first).
  virtual bool QueryCancel() { return true; }
  // The close box of a wizard that refuses Cancel: true ends it with
  // IDCANCEL (the caller then gives up what the wizard was for), false
  // keeps it open.
  virtual bool QueryQuit() { return false; }
  // The wizard is being cancelled: what it changed is put back.
  virtual void OnWizardCancelled() {}
  // A page has been shown and has filled its fields (after its OnSetActive).
  virtual void OnPageShown(CWizardPage* /*page*/) {}

 private:
  CWizardPage* Neighbour(CWizardPage* page, int step) const;
  void ApplyButtons();

  std::vector<CWizardPage*> m_pages;
  unsigned m_buttons = kWizardNext;
  std::string m_finishText = "&Finish";
  int m_result = 0;
  bool m_cancelRefused = false;
  bool m_activating = false;
};
