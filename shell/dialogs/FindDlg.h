// Find in notes: "Find" takes a text, runs the search (CSearchingDlg) and
// lists the hits newest first; a click on a hit opens the record's editor
// through the main frame.
#pragma once

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "controls/DialogEx.h"
#include "controls/ReportList.h"
#include "shell/dialogs/SearchingDlg.h"

class CZynDoc;

// The list of hits: each row draws the record's day and the note with the
// match in bold and the text around it in grey. Item data: the SFoundItem,
// owned by the list.
class CFoundItemsListCtrl : public CReportList {
 public:
  CFoundItemsListCtrl(wxWindow* parent, wxWindowID id, CZynDoc* doc);
  ~CFoundItemsListCtrl() override;

  // Inserts a hit at the top; the list owns it from then on.
  void InsertFoundItem(std::unique_ptr<SFoundItem> item);
  // Frees every hit and empties the list.
  void DeleteAllFoundItems();
  // Newest first, by the low 32 bits of the record times.
  void SortByDate();
  SFoundItem* GetFoundItem(int index) const;

  // "<abbreviated weekday> <short date>" of a hit's record, and the day's
  // colour (Sundays red, Saturdays blue, else none: window text).
  static std::string FormatItemDay(const SFoundItem& item);
  static COLORREF GetDayColor(const SFoundItem& item, bool* other);

  void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct) override;
  // Whether the row's note was drawn cut, ending in "..."; its tooltip then
  // shows the whole note.
  bool IsNoteCut(int row) const { return m_cutRows.count(row) != 0; }

  CZynDoc* m_pDoc = nullptr;

 private:
  std::set<int> m_cutRows;  // rows whose note the column cut, as last drawn
};

class CFindDlg : public CDialogEx {
 public:
  enum { IDD = 217 };
  static constexpr int kIdText = 1204;
  static constexpr int kIdFind = 1267;
  static constexpr int kIdMatchCase = 1500;
  static constexpr int kIdList = 1085;

  // The document whose records are searched.
  CFindDlg(CZynDoc* doc, wxWindow* parent);
  ~CFindDlg() override;

  bool OnInitDialog() override;
  // Find: runs the search and fills the list.
  void OnFind();
  // A click on a hit: the record's editor through the main frame.
  void OnItemClick(int index);

  // How the searching dialog is run (tests show it without a modal loop)
  // and how a record is shown (the main frame's WM_APP_SHOWRECORD).
  std::function<int(CSearchingDlg& dialog)> m_runSearch;
  std::function<long(int kind, const void* record)> m_showRecord;

  int m_nFound = 0;
  std::string m_strLastText;
  wxTextCtrl* m_wndText = nullptr;
  wxCheckBox* m_wndMatchCase = nullptr;
  CFoundItemsListCtrl* m_wndList = nullptr;

 private:
  CZynDoc* m_pDoc = nullptr;
};
