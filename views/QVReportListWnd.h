// The report catalogue "Reports" (quick-view kind 7): one owner-drawn row
// per report the diary can show (the meal reports, all workouts and a list
// per activity with workouts in the period, the health records), in the
// sections the navigator's option panel switches on and off, under the
// catalogue's period button. A row opens in a report view of the main
// frame with the catalogue's period.
#pragma once

#include <wx/font.h>
#include <wx/imaglist.h>

#include <memory>
#include <vector>

#include "core/records/AdvFilter.h"
#include "core/text/Period.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/ReportInfo.h"
#include "views/CatalogueRow.h"

class CHotSpotListBox;
class CNoBorderButton;
class CPNReportCurViewDlg;
struct SListBoxDrawItem;
class wxCommandEvent;
class wxKeyEvent;

class CQVReportListWnd : public CQVBaseWnd {
 public:
  static constexpr int kIdList = 100;
  static constexpr int kIdPeriodButton = 101;
  static constexpr int kIdOpen = 102;
  static constexpr int kIdFilterAndOpen = 104;
  static constexpr int kIdFirstSection = 1585;
  static constexpr int kIdLastSection = 1588;
  static constexpr int kPeriodButtonWidth = 220;

  CQVReportListWnd(CZynDoc* document, CPNReportCurViewDlg* panel);
  ~CQVReportListWnd() override;

  void Refresh() override;
  void ApplyColors() override;

  // The commands.
  void OnOpen();
  void OnFilterAndOpen();
  void OnPeriodButton();
  void OnSectionBox(int id, bool checked);

  const SREPORTINFO* GetRow(int index) const;
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  int GetLastOpened() const { return m_nLastOpened; }
  CHotSpotListBox* GetList() const { return m_wndList; }
  CNoBorderButton* GetPeriodButton() const { return m_wndPeriod; }
  const CPeriod& GetPeriod() const { return m_period; }
  const SADVFILTER& GetFilter() const { return m_filter; }
  int GetSectionFlags() const { return m_nSectionFlags; }
  const wxRect& PeriodRect() const { return m_rcPeriod; }
  const wxRect& ListRect() const { return m_rcList; }
  // Draws a row as the list does (the tests draw into a bitmap).
  void DrawRow(const SListBoxDrawItem& item);
  // How a row looks in its rectangle, selected or not.
  SCatalogueRowLook RowLook(int index, const wxRect& rect, bool selected) const;

 protected:
  bool OnCreate() override;
  void DrawView(wxDC& dc) override;
  // Shows the report (the main frame's OpenReportView).
  virtual void OpenReportView(const SREPORTINFO& report, const CPeriod& period, const SADVFILTER* filter);

 private:
  void Open(const SADVFILTER* filter);
  void RecalcLayout();
  void OnSizeEvent(wxSizeEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnCheckBox(wxCommandEvent& event);

  CPNReportCurViewDlg* m_pPanel;
  CPeriod m_period;
  SADVFILTER m_filter{};
  std::unique_ptr<wxImageList> m_images;
  COLORREF m_separator = 0;
  wxFont m_font;
  wxFont m_fontBold;
  CHotSpotListBox* m_wndList = nullptr;
  CNoBorderButton* m_wndPeriod = nullptr;
  int m_nLastOpened = -1;
  int m_nSectionFlags = -1;
  // Each row's descriptor, owned here; the list's item data points at it.
  std::vector<std::unique_ptr<SREPORTINFO>> m_rows;
  wxRect m_rcList;
  wxRect m_rcPeriod;
};
