// The chart catalogue "Charts" (quick-view kind 7): one owner-drawn row per
// chart the diary can draw, in the seven sections the navigator's option
// panel switches on and off, with the catalogue's period button. A row
// opens in a chart view, a workouts row also after a workout filter.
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
class CPNGraphCurViewDlg;
struct SListBoxDrawItem;
class wxCommandEvent;
class wxKeyEvent;

class CQVGraphListWnd : public CQVBaseWnd {
 public:
  static constexpr int kIdList = 100;
  static constexpr int kIdPeriodButton = 101;
  static constexpr int kIdOpen = 102;
  static constexpr int kIdFilterAndOpen = 104;
  static constexpr int kIdFirstSection = 1561;
  static constexpr int kPeriodButtonWidth = 220;

  CQVGraphListWnd(CZynDoc* document, CPNGraphCurViewDlg* panel);
  ~CQVGraphListWnd() override;

  void Refresh() override;
  void ApplyColors() override;

  // The commands.
  void OnOpen();
  void OnFilterAndOpen();
  void OnPeriodButton();
  void OnSectionBox(int id, bool checked);

  // The section of the selected row; -1 when none is selected.
  int GetSelectedSection() const;
  const SCHARTINFO* GetRow(int index) const;
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  CHotSpotListBox* GetList() const { return m_wndList; }
  CNoBorderButton* GetPeriodButton() const { return m_wndPeriod; }
  const CPeriod& GetPeriod() const { return m_period; }
  const SADVFILTER& GetFilter() const { return m_filter; }
  int GetSectionFlags() const { return m_nSectionFlags; }
  const wxRect& PeriodRect() const { return m_rcPeriod; }
  // Draws a row as the list does (the tests draw into a bitmap).
  void DrawRow(const SListBoxDrawItem& item);
  // How a row looks in its rectangle, selected or not.
  SCatalogueRowLook RowLook(int index, const wxRect& rect, bool selected) const;

 protected:
  bool OnCreate() override;
  void DrawView(wxDC& dc) override;
  // Shows the chart (the main frame's OpenChartView).
  virtual void OpenChartView(const SCHARTINFO& chart, const CPeriod& period, const SADVFILTER* filter);

 private:
  void Open(const SADVFILTER* filter);
  void RecalcLayout();
  void OnSizeEvent(wxSizeEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnCheckBox(wxCommandEvent& event);

  CPNGraphCurViewDlg* m_pPanel;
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
  std::vector<std::unique_ptr<SCHARTINFO>> m_rows;
  wxRect m_rcList;
  wxRect m_rcPeriod;
};
