// The "Advanced Workout Filter" dialog: edits a filter block (core/records/AdvFilter.h)
// of up to three conditions. The catalogue views copy their block into it
// before it opens and take it back after any result but Cancel.
#pragma once

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/font.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/DialogEx.h"
#include "controls/IExploreCtrl.h"
#include "controls/EGridTimeEdit.h"
#include "controls/NumEdit.h"
#include "core/records/AdvFilter.h"
#include "core/db/TypedName.h"

class CZynDoc;

// The field list: entries sorted by text with an item data each; custom
// fields (negative data) are drawn bold.
class CAdvFieldCombo : public wxOwnerDrawnComboBox {
 public:
  CAdvFieldCombo(wxWindow* parent, wxWindowID id);
  // Replaces the entries: sorted by text without regard to case, the empty
  // entry first.
  void SetEntries(std::vector<std::pair<std::string, int>> entries);
  int GetEntryData(int index) const;
  // The entry with that data; -1 when none.
  int FindData(int data) const;
  // Whether the entry is drawn in the bold font.
  bool IsBoldEntry(int index) const { return GetEntryData(index) < 0; }

  wxFont m_fontBold;

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;

 private:
  std::vector<int> m_data;
};

class CAdvFilterDlg : public CDialogEx {
 public:
  enum { IDD = 231 };
  static constexpr int kIdMatchAll = 1367;
  static constexpr int kIdMatchAny = 1368;
  static constexpr int kIdOnlyWithValues = 1369;
  static constexpr int kIdIgnoreActivities = 1373;
  static constexpr int kIdActivityLink = 1374;
  // The main window's command that the "activity filter" link sends.
  static constexpr int kCommandActivityFilter = 10011;

  struct SRow {
    CAdvFieldCombo* field = nullptr;
    wxChoice* criteria = nullptr;
    wxChoice* values = nullptr;
    std::vector<std::intptr_t> valueData;
    CNumEdit* number = nullptr;
    CEGridTimeEdit* duration = nullptr;  // a span as a time of day
  };
  // Control ids of the rows: field, criteria, value list, number, duration.
  static constexpr int kRowIds[3][5] = {{1358, 1359, 1360, 1239, 1264},
                                        {1361, 1362, 1363, 1240, 1265},
                                        {1364, 1365, 1366, 1241, 1249}};

  explicit CAdvFilterDlg(CZynDoc* doc, wxWindow* parent = nullptr);

  bool OnInitDialog() override;
  // The field of a row was changed: criteria and value control for it.
  void OnFieldChange(int row);
  // Reads the rows; IDOK, or a message with the focus on the control to mend.
  void OnOK();
  // The "activity filter" link: command 10011 to the main window.
  void OnActivityLink();

  // The duration field's pattern ("H:mm", "H:mm:ss"...).
  const std::string& GetDurationPattern() const { return m_strDurationPattern; }

  SADVFILTER m_filter;
  int m_nRadio = 0;  // 0 all, 1 any
  wxFont m_fontBold;
  CIExploreCtrl* m_wndLink = nullptr;
  SRow m_rows[kAdvFilterRows];

  wxRadioButton* m_wndMatchAll = nullptr;
  wxRadioButton* m_wndMatchAny = nullptr;
  wxCheckBox* m_wndOnlyWithValues = nullptr;
  wxCheckBox* m_wndIgnoreActivities = nullptr;
  wxStaticText* m_wndIgnoreTail = nullptr;

 private:
  void FillFieldList(SRow& row);
  void SetValueEntries(SRow& row, std::vector<std::pair<std::string, std::intptr_t>> entries, bool sort);
  void RestoreRow(int index, const SADVFILTERCOND& cond);
  // 1 read, 0 empty, -1 refused (the message was shown).
  int ReadRow(int index, SADVFILTERCOND& cond);
  bool IsSelectionField(int field) const;
  std::vector<std::string> GetCustomFieldValues(int field) const;
  void ShowValueControl(SRow& row, int which);  // 0 list, 1 number, 2 duration
  void Refuse(const std::string& text, wxWindow* focus);

  CZynDoc* m_pDoc;
  std::string m_strDurationPattern;
  std::vector<CTypedName> m_customFields;  // in use, read at opening
};
