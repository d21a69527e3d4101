// The Purge dialog: deletes the current profile's diary records older than
// a number of months the user chooses.
#pragma once

#include <wx/combobox.h>

#include <string>

#include "controls/DialogEx.h"
#include "controls/HtmlStatic.h"
#include "platform/Time.h"

class CZynDoc;

// The period typed in the dialog: 1-36 months, or 0 when the text is not
// all digits or out of that range.
int ParsePurgePeriod(const std::string& text);

// The first day, 00:00:00 local time, of the month `months` months before
// the month of `now`.
CTime GetPurgeCutOff(const CTime& now, int months);

class CPurgeDlg : public CDialogEx {
 public:
  enum { IDD = 413 };
  static constexpr int kIdPeriod = 1664;
  static constexpr int kIdNote = 1665;

  // The document whose diary is purged (the current profile's rows).
  explicit CPurgeDlg(CZynDoc* doc, wxWindow* parent = nullptr);

  bool OnInitDialog() override;

  // Purge (IDOK): checks the period, finds whether anything is older than
  // the cut-off, asks, purges. IDOK after a purge ran, IDCANCEL on No.
  void OnOK();

  wxComboBox* m_wndPeriod = nullptr;
  CHtmlStatic* m_wndNote = nullptr;

 private:
  // Whether the current profile has a meal, workout or health record dated
  // before the cut-off.
  bool HasRecordsBefore(const CTime& cutOff);

  CZynDoc* m_pDoc = nullptr;
};
