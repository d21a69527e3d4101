// The panes of the summary dashboard: each is a child window that fills one
// slot of the dashboard below its title band and shows one summary chart,
// computed from the meals, workouts and health records the dashboard read
// for its period. The dashboard creates them through CreatePane, places
// them, refreshes the visible ones and deletes them with their slot.
//
// Chart ids: 0 diet summary, 1 net calories, 2 workout summary (also 9, 10
// and 11), 3 workout duration, 4 weight, 5 points, 6 daily energy summary,
// 7 daily energy breakdown, 8 calorie balance, 12 workout count, 13 workout
// distance, 14 weight lifted; -1 an empty slot.
#pragma once

#include <wx/font.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "views/chart/ChartHelper.h"

class CActivitySummaryList;
class CChartCtrl;
class CChartCtrlEx;
class CDailyChart;
class CDietChart;
class CEnergyBreakdownCtrl;
class CHealth;
class CMeal;
class CPeriod;
class CPieCtrl;
class CStaticEx;
class CWorkout;
class CZynDoc;
class wxDC;

// What a pane reads of the dashboard that holds it (the dashboard implements it; tests use a small host).
class ISummaryHost {
 public:
  virtual ~ISummaryHost() = default;
  virtual const CPeriod& GetUserPeriod() const = 0;        // the dashboard's `period`
  virtual const CPeriod& GetLoadPeriod() const = 0;        // the dashboard's `loadPeriod`
  virtual const std::vector<CMeal>& GetMeals() const = 0;
  virtual const std::vector<CWorkout>& GetWorkouts() const = 0;
  virtual const std::vector<CHealth>& GetHealthRecords() const = 0;
};

inline constexpr int kSummaryChartNone = -1;
inline constexpr int kSummaryChartDiet = 0;
inline constexpr int kSummaryChartCaloriesNet = 1;
inline constexpr int kSummaryChartWorkout = 2;
inline constexpr int kSummaryChartDuration = 3;
inline constexpr int kSummaryChartWeight = 4;
inline constexpr int kSummaryChartPoints = 5;
inline constexpr int kSummaryChartEnergySummary = 6;
inline constexpr int kSummaryChartEnergyBreakdown = 7;
inline constexpr int kSummaryChartEnergyBalance = 8;
inline constexpr int kSummaryChartWorkoutCount = 12;
inline constexpr int kSummaryChartDistance = 13;
inline constexpr int kSummaryChartWeightLifted = 14;
inline constexpr int kSummaryChartLast = 14;

// The base of every pane: the dashboard's arrays, the pane's two fonts, the
// text painted when there is nothing to show, and what the dashboard calls.
class CQVSummaryChartWnd : public wxWindow {
 public:
  // The arrays are the dashboard's; the pane reads them and never changes
  // them. The document is the main frame's when there is one.
  CQVSummaryChartWnd(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                     const std::vector<CHealth>* healthRecords);
  ~CQVSummaryChartWnd() override;

  // Makes the window a visible child of parent (an ISummaryHost) with the
  // id and an empty rectangle, then its content. False when the window
  // could not be made.
  bool Create(wxWindow* parent, int id);

  // Recomputes from the arrays and the dashboard's periods and shows or
  // hides the child controls.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
  virtual void Refresh() = 0;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
  // The text of the slot's title band.
  virtual std::string GetTitle() const = 0;
  // True: the dashboard places the pane without the 4-pixel inset.
  virtual bool FillsFrame() const { return false; }
  // Makes the child controls (called once, by Create).
  virtual void CreateContent() = 0;
  // Places the child controls in a client area of cx x cy.
  virtual void SizeContent(int cx, int cy) = 0;
  // The pane's own drawing over its background: the no-data text, grey,
  // centred over the client area.
  virtual void DrawPane(wxDC& dc);

  // Asks the toolkit to repaint the window (Refresh above recomputes).
  void Repaint() { wxWindow::Refresh(); }

  // The dashboard's user period and its widened load period (a default
  // period when the parent is no ISummaryHost).
  const CPeriod& GetUserPeriod() const;
  const CPeriod& GetLoadPeriod() const;

  CZynDoc* GetDocument() const { return m_document; }
  void SetDocument(CZynDoc* document) { m_document = document; }
  const std::string& GetNoDataText() const { return m_noDataText; }
  const wxFont& GetPaneFont() const { return m_font; }
  const wxFont& GetPaneBoldFont() const { return m_fontBold; }

 protected:
  CZynDoc* m_document = nullptr;
  wxFont m_font;      // "Arial" 8 point
  wxFont m_fontBold;  // its bold copy
  std::string m_noDataText;
  const std::vector<CMeal>* m_meals;
  const std::vector<CWorkout>* m_workouts;
  const std::vector<CHealth>* m_healthRecords;

 private:
  void OnPaintEvent(wxPaintEvent& event);
  void OnSizeEvent(wxSizeEvent& event);
};

// Null for chart id -1 (and for ids outside -1 to 14); otherwise the pane of the chart id created as a visible child
// of `parent` (which must also be an ISummaryHost) with the control id and an empty rectangle.
CQVSummaryChartWnd* CreatePane(int chartId, wxWindow* parent, int controlId);

// --- The panes drawn by the diary's own chart controls ---

// The weights of the load period.
class CQVSummaryWeight : public CQVSummaryChartWnd {
 public:
  static constexpr int kIdChart = 6;
  CQVSummaryWeight(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                   const std::vector<CHealth>* healthRecords);
  void Refresh() override;
  std::string GetTitle() const override;
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  CDietChart* GetChart() const { return m_chart; }

 private:
  CDietChart* m_chart = nullptr;
};

// Progress against the active diet goal: a message line over the plan chart.
class CQVSummaryDiet : public CQVSummaryChartWnd {
 public:
  static constexpr int kIdMessage = 5;
  static constexpr int kIdChart = 6;
  CQVSummaryDiet(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                 const std::vector<CHealth>* healthRecords);
  void Refresh() override;
  std::string GetTitle() const override;
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  CStaticEx* GetMessageLine() const { return m_message; }
  CDietChart* GetChart() const { return m_chart; }

 private:
  CStaticEx* m_message = nullptr;
  CDietChart* m_chart = nullptr;
};

// The day's average meals, workouts and energy need as bars.
class CQVSummaryEnergySummary : public CQVSummaryChartWnd {
 public:
  static constexpr int kIdChart = 1;
  CQVSummaryEnergySummary(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                          const std::vector<CHealth>* healthRecords);
  void Refresh() override;
  std::string GetTitle() const override;
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  CDailyChart* GetChart() const { return m_chart; }

 private:
  CDailyChart* m_chart = nullptr;
};

// The shares of carbohydrate, protein and fat in the day's average energy.
class CQVSummaryEnergyBreakdown : public CQVSummaryChartWnd {
 public:
  static constexpr int kIdControl = 1;
  CQVSummaryEnergyBreakdown(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                            const std::vector<CHealth>* healthRecords);
  void Refresh() override;
  std::string GetTitle() const override;
  bool FillsFrame() const override { return true; }
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  CEnergyBreakdownCtrl* GetControl() const { return m_control; }

 private:
  CEnergyBreakdownCtrl* m_control = nullptr;
};

// The workouts by activity: a pie of the durations beside the activity
// list. A slice or an activity row opens the activity's report.
class CQVSummaryWorkout : public CQVSummaryChartWnd {
 public:
  static constexpr int kIdPie = 101;
  static constexpr int kIdList = 102;
  // Opens the activity report of an activity over a period (the main
  // frame's by default).
  using ReportOpener = std::function<void(int activity, const CPeriod& period)>;

  CQVSummaryWorkout(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                    const std::vector<CHealth>* healthRecords);
  void Refresh() override;
  std::string GetTitle() const override;
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  void DrawPane(wxDC& dc) override;

  // What the pie's click, the list's row click and its header click do.
  void OnPieClick(int slice);
  void OnListClick();
  void OnHeaderClick(int column);

  void SetReportOpener(ReportOpener opener) { m_openReport = std::move(opener); }
  bool HasNoData() const { return m_noData; }
  CPieCtrl* GetPie() const { return m_pie; }
  CActivitySummaryList* GetList() const { return m_list; }

 private:
  void FillPie();
  void OpenRow(int row);

  bool m_noData = true;
  CPieCtrl* m_pie = nullptr;
  CActivitySummaryList* m_list = nullptr;
  ReportOpener m_openReport;
};

// --- The panes built by the chart series builder over the user period ---

// Points per day.
class CQVSummaryPoints : public CQVSummaryChartWnd, public CChartHelper {
 public:
  static constexpr int kIdChart = 7;
  CQVSummaryPoints(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                   const std::vector<CHealth>* healthRecords);
  void Refresh() override;
  std::string GetTitle() const override;
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  CChartCtrlEx* GetChart() const { return m_chart; }

 private:
  CChartCtrlEx* m_chart = nullptr;
};

// Meal energy against workouts plus the daily energy need.
class CQVSummaryEnergyBalance : public CQVSummaryChartWnd, public CChartHelper {
 public:
  static constexpr int kIdChart = 7;
  CQVSummaryEnergyBalance(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                          const std::vector<CHealth>* healthRecords);
  void Refresh() override;
  std::string GetTitle() const override;
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  CChartCtrlEx* GetChart() const { return m_chart; }

 private:
  CChartCtrlEx* m_chart = nullptr;
};

// Meal energy less workouts and need, as bars above and below zero.
class CQVSummaryCaloriesNet : public CQVSummaryChartWnd, public CChartHelper {
 public:
  static constexpr int kIdChart = 7;
  CQVSummaryCaloriesNet(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                        const std::vector<CHealth>* healthRecords);
  void Refresh() override;
  std::string GetTitle() const override;
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  CChartCtrlEx* GetChart() const { return m_chart; }

 private:
  CChartCtrlEx* m_chart = nullptr;
};

// One workout measure by chart id: 3 duration, 12 count, 13 distance,
// 14 weight lifted.
class CQVSummaryWorkoutChart : public CQVSummaryChartWnd, public CChartHelper {
 public:
  static constexpr int kIdChart = 4;
  CQVSummaryWorkoutChart(const std::vector<CMeal>* meals, const std::vector<CWorkout>* workouts,
                         const std::vector<CHealth>* healthRecords, int chartId);
  void Refresh() override;
  std::string GetTitle() const override;
  void CreateContent() override;
  void SizeContent(int cx, int cy) override;
  CChartCtrl* GetChart() const { return m_chart; }
  int GetChartId() const { return m_chartId; }

 private:
  CChartCtrl* m_chart = nullptr;
  int m_chartId;
};
