// The "Result" dialog: how the diet is going, as of now, in four texts under
// bold headings (diet/plan/DietResults.h computes them). It only reads.
#pragma once

#include <wx/stattext.h>

#include <array>

#include "controls/DialogEx.h"
#include "diet/plan/DietResults.h"

class CZynDoc;

class CResultsDlg : public CDialogEx {
 public:
  enum { IDD = 1279 };
  static constexpr std::array<int, 4> kIdHeading{1074, 1075, 1076, 1077};
  static constexpr std::array<int, 4> kIdText{1078, 1079, 1080, 1081};

  explicit CResultsDlg(wxWindow* parent = nullptr, CZynDoc* doc = nullptr);

  // Computes the results for the clock's now and shows them.
  bool OnInitDialog() override;

  const SDietResults& GetResults() const { return m_results; }
  std::array<wxStaticText*, 4> m_wndHeading{};
  std::array<wxStaticText*, 4> m_wndText{};

 private:
  CZynDoc* m_pDoc;
  SDietResults m_results;
  wxFont m_boldFont;
};
