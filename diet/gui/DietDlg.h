// The "Diet Plan" sheet: the Plan page (how the day's energy is split), the
// Nutrients page (daily limits), the Energy page (the daily energy) and the
// Schedule page (the meals of a usual day). The first three change the
// profile's diet-plan record (g_dietPlanRecord) as the user acts; the sheet
// saves nothing of it itself: its caller compares the record with a copy and
// saves. The Schedule page stores the meal schedule when its data is saved.
// Leaving a page saves what it holds; a page whose data is refused keeps the
// focus.
#pragma once

#include <wx/choice.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/propdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <memory>
#include <set>

#include "controls/DialogEx.h"

class CButtonEx;
class CDietNutrientsDlg;
class CDietScheduleDlg;
class CLineCtrl;
class wxBookCtrlEvent;
class wxSpinCtrl;

// "Edit Plan": the three custom shares of the plan in percent; OK is refused
// (with the message shown) unless they make a hundred.
class CEditPlanDlg : public CDialogEx {
 public:
  explicit CEditPlanDlg(wxWindow* parent);
  // OK: the fields into `values`, checked.
  void OnOK();
  // `values` into the fields.
  void Load();

  std::array<int, 3> values{};
  std::array<wxSpinCtrl*, 3> m_fields{};
};

class CDietPlanPage : public wxPanel {
 public:
  enum : int { kIdPlan = 1059, kIdDescription = 1070, kIdEdit = 1615 };
  explicit CDietPlanPage(wxWindow* parent);
  // Fills the plan box and shows the record's plan.
  void Load();
  // The plan box's selection: stored at once.
  void OnPlanSelected();
  // Edit Plan: the custom shares, refused unless they make a hundred.
  void OnEdit();
  // The Edit Plan dialog over the page, holding the plan's custom shares.
  std::unique_ptr<CEditPlanDlg> MakeEditPlanDlg();

  wxChoice* m_wndPlan = nullptr;
  wxStaticText* m_wndDescription = nullptr;
  std::array<wxStaticText*, 3> m_wndShares{};
  std::array<CLineCtrl*, 3> m_wndBars{};
  CButtonEx* m_wndEdit = nullptr;
};

class CDietEnergyPage : public wxPanel {
 public:
  enum : int { kIdOther = 1429, kIdValue = 1004, kIdUnit = 1428, kIdDescription = 1522 };
  explicit CDietEnergyPage(wxWindow* parent);
  void Load();
  // A choice clicked: a fixed one is stored at once.
  void OnChoice(int index);
  // Stores "Other:"; false (with the message shown) when it is out of range.
  bool Save();

  std::array<wxRadioButton*, 6> m_wndChoices{};  // the five fixed, then "Other:"
  wxTextCtrl* m_wndValue = nullptr;
  wxStaticText* m_wndUnit = nullptr;
  wxStaticText* m_wndDescription = nullptr;

 private:
  // The chosen description wrapped at the page's width (320 pixels at
  // least), its box 50 pixels high at least and as high as its lines.
  void ShowDescription();
  int m_choice = 0;
};

class CDietDlg : public wxPropertySheetDialog {
 public:
  explicit CDietDlg(wxWindow* parent);
  ~CDietDlg() override;
  // OK: every page shown saves; closes with IDOK only when all did.
  void OnOK();
  void OnPageChanging(wxBookCtrlEvent& event);
  int GetResult() const { return m_result; }

  // The pages in their tab order.
  enum : int { kPagePlan = 0, kPageNutrients = 1, kPageEnergy = 2, kPageSchedule = 3 };
  CDietPlanPage* m_pPlan = nullptr;
  CDietNutrientsDlg* m_pNutrients = nullptr;
  CDietEnergyPage* m_pEnergy = nullptr;
  CDietScheduleDlg* m_pSchedule = nullptr;

 private:
  // Saves the page's data; false when the page refused it.
  bool SavePage(int page);

  wxImageList m_images{16, 16};
  std::set<int> m_shown;  // the pages that have been shown
  int m_result = 0;
};
