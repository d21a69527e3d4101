// The base of the quick views that show a report as a list: a title and a
// period button in the header band, the list in the body, the "no data"
// message when the list is empty, and a print loop that prints the list row
// by row over as many pages as it needs, each with the page header, the
// column headers and the footer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "controls/ReportList.h"
#include "core/text/Period.h"
#include "shell/frame/QVBaseWnd.h"
#include "shell/frame/ReportInfo.h"

class CNoBorderButton;

class CQVReportWnd : public CQVBaseWnd {
 public:
  static constexpr int kIdPeriodButton = 102;
  static constexpr int kIdList = 103;
  static constexpr int kPeriodButtonWidth = 220;  // at least
  static constexpr int kPeriodCaptionMargin = 8;

  // Copies the descriptor, the period and, when not null, the 88-byte filter
  // block; without one the block's second int is 1, its third and fourth 0.
  CQVReportWnd(CZynDoc* document, const CPeriod& period, int kind, const SREPORTINFO& report,
               const void* filterBlock);
  ~CQVReportWnd() override;

  // Reuse for a drill-down: the period's type, dates and caption, computed
  // again; the filter block, or without one its fourth int 0 and second 1.
  void SetReport(const CPeriod& period, const void* filterBlock);

  // The list of the view and its handling, the derived views' part.
  virtual CReportList* GetListCtrl() = 0;
  // Makes the list (id kIdList, visible, at ListRect()) and its columns.
  virtual bool CreateList() = 0;
  // Deletes every row with its data.
  virtual void ClearList() = 0;
  virtual void PrintColumnHeaders(CPrintCanvas* pDC, int x, int* y) = 0;
  virtual void PrintRow(CPrintCanvas* pDC, int x, int* y, LVITEM* item) = 0;
  virtual void PrintTotals(CPrintCanvas* pDC, int x, int* y) = 0;

  void ApplyColors() override;
  BOOL CanPrint() override;
  void OnPrepareDC(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  void OnEndPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) override;
  std::string GetSubtitle() override;

  // The period button (command 102): the chooser without by-week periods;
  // on OK the new period, stored as the profile's report period, captioned
  // on the button, and the view refreshed.
  void OnPeriodButton();
  // Runs the period chooser on m_period; IDOK with its choice in the
  // arguments. Tests replace it.
  virtual int RunPeriodChooser(int& type, CTime& from, CTime& to);

  void RecalcLayout();
  // The period's caption on its button, the button as wide as it needs.
  void ShowPeriodCaption();

  const SREPORTINFO& GetReportInfo() const { return m_report; }
  const CPeriod& GetPeriod() const { return m_period; }
  const std::array<std::uint8_t, kReportFilterSize>& GetFilterBlock() const { return m_filter; }
  CNoBorderButton* GetPeriodButton() const { return m_wndPeriod; }
  const wxRect& TitleRect() const { return m_rcTitle; }
  const wxRect& PeriodRect() const { return m_rcPeriod; }
  const wxRect& ListRect() const { return m_rcList; }
  int GetRowCount() const { return m_nRowCount; }
  const CPrintFont* GetPrintFontItalic() const { return m_pPrintFontItalic.get(); }
  int GetLineHeight() const { return m_nLineHeight; }
  int GetPageLimit() const { return m_nPageLimit; }

 protected:
  bool OnCreate() override;
  void DrawView(wxDC& dc) override;
  // Reads the row to print; false when it cannot be read (it is skipped).
  virtual bool ReadPrintItem(int index, LVITEM& item);

  SREPORTINFO m_report;
  CPeriod m_period;
  std::array<std::uint8_t, kReportFilterSize> m_filter{};
  CNoBorderButton* m_wndPeriod = nullptr;
  std::unique_ptr<CPrintFont> m_pPrintFontItalic;  // 9 point italic
  wxRect m_rcHeaderCopy;
  wxRect m_rcTitle;
  wxRect m_rcPeriod;
  wxRect m_rcList;
  int m_nNextRow = 0;
  int m_nLineHeight = 0;
  int m_nPageLimit = 0;
  bool m_bLastRowPrinted = false;
  int m_nRowCount = 0;  // kept by the derived views as they fill the list

 private:
  void OnSizeEvent(wxSizeEvent& event);
  void ResetFilter();
};
