// "Choose a Period": the period types as radio buttons in type order and,
// for a custom period, the first and last day. The caller sets the type,
// from and to (and may stop offering the by-week periods), runs the dialog
// and on IDOK copies them back into its CPeriod and computes it.
#pragma once

#include <array>

#include "controls/DialogEx.h"
#include "core/text/Period.h"
#include "platform/Time.h"

class wxRadioButton;
class CDateField;

class CPeriodDlg : public CDialogEx {
 public:
  enum { IDD = 146 };
  static constexpr int kIdFirstRadio = 1038;  // types 0-10: 1038-1048
  static constexpr int kIdFrom = 1052;
  static constexpr int kIdTo = 1053;

  explicit CPeriodDlg(wxWindow* parent = nullptr);

  // The radio button of a type (0-16), or its control id.
  static int RadioId(int type);
  wxRadioButton* GetRadio(int type) const { return m_radios[static_cast<size_t>(type)]; }

  // Without by-week periods their radios hide and type 8 is chosen; the
  // pickers are enabled only for a custom period; "From start of diet" is
  // disabled without a diet goal, and no type is chosen when it was the
  // caller's.
  bool OnInitDialog() override;
  // A click on a radio button of the group.
  void OnRadio(int type);
  // OK: the chosen type and both dates (from after to is accepted). With no
  // type chosen nothing happens: the dialog stays open.
  void OnOK();

  CDateField* m_wndFrom = nullptr;
  CDateField* m_wndTo = nullptr;
  int m_nType = -1;
  CTime m_from;
  CTime m_to;
  BOOL m_bOfferByWeek = TRUE;

 private:
  std::array<wxRadioButton*, kPeriodTypeCount> m_radios{};
  wxRadioButton* m_wndNoType = nullptr;
};

// The chooser on period: on IDOK period takes the chosen type and days and
// is computed; otherwise it stays as it was. Returns the dialog's result.
int ChoosePeriod(wxWindow* parent, CPeriod& period);
