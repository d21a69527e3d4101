// The chart view (quick-view kind 8): one chart of the catalogue for a
// period and an optional workout filter, with the chart's caption (a link
// to the pace unit or the custom field for those two kinds) and its own
// period button in the header band. The chart is built by the headless
// chart kinds (views/chart/ChartKinds.h) into a CChartCtrlEx.
#pragma once

#include <wx/font.h>

#include <string>

#include "core/db/TypedName.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/ReportInfo.h"
#include "views/chart/ChartHelper.h"

class CChartCtrlEx;
class CNoBorderButton;
struct SChartDecor;

class CQVGraphWnd : public CQVBaseWnd, public CChartHelper, public IChartView {
 public:
  static constexpr int kIdTitleLink = 100;
  static constexpr int kIdPeriodButton = 101;
  static constexpr int kIdChart = 102;
  static constexpr int kPeriodButtonWidth = 220;

  CQVGraphWnd(CZynDoc* document, const SCHARTINFO& chart, const CPeriod& period,
              const SADVFILTER* filter);
  ~CQVGraphWnd() override;

  // IChartView.
  const SCHARTINFO& GetChartInfo() const override { return m_chartInfo; }
  const CPeriod& GetChartPeriod() const override { return m_period; }
  void SetPeriodAndFilter(const CPeriod& period, const void* filter) override;

  void Refresh() override;
  void ApplyColors() override;
  BOOL CanPrint() override { return TRUE; }
  std::string GetSubtitle() override;
  void PrintPageBody(CPrintCanvas* pDC, int left, int top, int right, int bottom) override;

  // The commands: the title link (custom field or pace unit) and the
  // period button.
  void OnTitleLink();
  void OnPeriodButton();

  const std::string& GetCaption() const { return m_strCaption; }
  CChartCtrlEx* GetChart() const { return m_wndChart; }
  CNoBorderButton* GetTitleLink() const { return m_wndTitle; }
  CNoBorderButton* GetPeriodButton() const { return m_wndPeriod; }
  const wxRect& ChartRect() const { return m_rcChart; }
  const wxRect& PeriodRect() const { return m_rcPeriod; }
  const wxRect& TitleRect() const { return m_rcTitle; }
  const wxFont& GetHeaderFont() const { return m_fontHeader; }
  bool HasCustomField() const { return m_bCustomField; }
  const CTypedName& GetCustomField() const { return m_customField; }

 protected:
  bool OnCreate() override;
  void DrawView(wxDC& dc) override;

 private:
  bool HasTitleLink() const;
  void RecalcLayout();
  void UpdateCaption();
  void SetUpCustomField();
  void OnSizeEvent(wxSizeEvent& event);

  std::string m_strCaption;
  SCHARTINFO m_chartInfo;
  CTypedName m_customField;
  bool m_bCustomField = false;
  CChartCtrlEx* m_wndChart = nullptr;
  CNoBorderButton* m_wndTitle = nullptr;
  CNoBorderButton* m_wndPeriod = nullptr;
  wxFont m_fontHeader;
  wxRect m_rcChart;
  wxRect m_rcHeaderCopy;
  wxRect m_rcTitle;
  wxRect m_rcPeriod;
};
