/*
 * Builds the chart dialog, reads the item's set history once when the dialog initialises, and
 * keeps it in m_points for as long as the dialog lives. FillChart then turns those points into
 * chart series, so changing the display choice redraws from memory without going back to the
 * document. The chosen display is written straight to the current profile, which also supplies the
 * choice the next time the dialog opens. Strength items use one series, the others two.
 */
#include "workouts/tracking/WorkoutChartDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <cmath>

#include "charts/gui/ChartCtrl.h"
#include "core/text/CalendarMath.h"
#include "core/text/Colors.h"
#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"

namespace {
constexpr unsigned kNoData = 211;
}  // namespace

// Takes the item's ID from the first template. With an empty list m_nId stays 0, and that value is
// what the title lookup then uses.
CWorkoutChartDlg::CWorkoutChartDlg(const std::vector<CWorkoutSet>& templates, bool strength, CZynDoc* doc,
                                   wxWindow* parent)
    : CDialogEx(IDD, parent, "Workout Chart"), m_bStrength(strength), m_templates(templates), m_pDoc(doc) {
  if (!templates.empty()) m_nId = templates.front().ID;
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndDisplay = new wxChoice(this, kIdDisplay);
  top->Add(m_wndDisplay, 0, wxALL, 10);
  m_wndChart = new CChartCtrl(this, kIdChart, wxDefaultPosition, wxSize(460, 260), wxBORDER_SIMPLE);
  m_wndChart->SetMinSize(wxSize(460, 260));
  top->Add(m_wndChart, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  top->Add(new wxButton(this, wxID_OK, "Close"), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  m_wndDisplay->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillChart(); });
  // The button and the window's close box both end with IDOK. There is nothing to discard, because
  // FillChart has already stored the choice in the profile.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDOK); }, wxID_OK);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDOK); });
}

bool CWorkoutChartDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The chart keeps only pointers to these fonts, so they are static and outlive each dialog that
  // uses them.
  static const wxFont titleFont(wxFontInfo(10).Bold().FaceName(MapFaceName("Tahoma")));
  static const wxFont axisFont(wxFontInfo(7).FaceName(MapFaceName("Arial")));
  CTypedName item;
  if (m_pDoc && m_pDoc->m_TypedNameRS.FindExactTypedName(static_cast<WORD>(m_nId), 0, item))
    m_wndChart->m_title.m_label.SetText(item.Name);
  m_wndChart->m_title.m_pFont = &titleFont;
  m_wndChart->m_xAxis.m_pFont = &axisFont;
  m_wndChart->m_yAxis.m_pFont = &axisFont;
  m_wndChart->m_xAxis.m_title.SetText(LoadResString(265));
  m_wndChart->m_yAxis.m_title.SetText(m_bStrength ? GetExerciseWeightUnitText(item) : LoadResString(357));
  m_wndChart->m_yAxis.m_showGrid = 1;
  m_wndChart->m_yAxis.m_showTicks = 0;
  m_wndChart->m_yAxis.m_durationLabels = m_bStrength ? 0 : 1;
  m_wndChart->m_noDataLabel.SetText(LoadResString(kNoData));

  m_wndDisplay->Clear();
  int choice = 0;
  if (m_bStrength) {
    for (const char* text : {"Weight (avg)", "Weight (max)", "Reps x Sets x Weight"}) m_wndDisplay->Append(text);
    choice = g_currentProfile.ShowTotalWeigthStrength;
    // The stored choice may lie outside this list, so it falls back to the first entry before it
    // is used as a selection.
    if (choice < 0 || choice > 2) choice = 0;
  } else {
    for (const char* text : {"Time", "Sets x Time"}) m_wndDisplay->Append(text);
    choice = g_currentProfile.ShowTotalTimeCardio;
    if (choice < 0 || choice > 1) choice = 0;
  }
  m_wndDisplay->SetSelection(choice);

  if (m_pDoc) m_points = CollectSetHistory(*m_pDoc, m_templates, m_bStrength);
  m_wndChart->m_series.RemoveAll();
  // Without points the chart keeps no series at all, and the loop over series in FillChart does
  // nothing.
  if (!m_points.empty()) {
    m_wndChart->m_series.SetSize(m_bStrength ? 1 : 2);
    if (m_bStrength) {
      m_wndChart->m_series[0].m_color = RGB(128, 128, 128);
    } else {
      m_wndChart->m_series[0].m_color = RGB(255, 0, 0);
      m_wndChart->m_series[1].m_color = RGB(128, 128, 128);
    }
  }
  // SetSelection sends no choice event, so the first fill has to be called here, after the series
  // exist.
  FillChart();
  return true;
}

// Saves the choice, copies the matching values into the series and fixes the value axis. With no
// selection, GetSelection gives -1, which becomes choice 0.
void CWorkoutChartDlg::FillChart() {
  const int choice = std::max(0, m_wndDisplay->GetSelection());
  if (m_bStrength)
    g_currentProfile.ShowTotalWeigthStrength = choice;
  else
    g_currentProfile.ShowTotalTimeCardio = choice;
  const int count = static_cast<int>(m_points.size());
  std::vector<std::string> labels;
  for (int s = 0; s < m_wndChart->m_series.GetSize(); ++s) m_wndChart->m_series[s].m_points.SetSize(count);
  for (int i = 0; i < count; ++i) {
    // Oldest on the left.
    const SSETDATA& point = m_points[count - 1 - i];
    labels.push_back(FormatDayMonth(point.date.GetDay(), point.date.GetMonth()));
    if (m_bStrength) {
      const double value = choice == 0 ? point.value1 : choice == 1 ? point.value2 : point.value3;
      m_wndChart->m_series[0].m_points[i].m_value = value;
      m_wndChart->m_series[0].m_points[i].m_flags = 0;
    } else {
      // The two choices pair different values: choice 0 draws value1 with value2, choice 1 value3
      // with value4.
      m_wndChart->m_series[0].m_points[i].m_value = choice == 0 ? point.value1 : point.value3;
      m_wndChart->m_series[1].m_points[i].m_value = choice == 0 ? point.value2 : point.value4;
      m_wndChart->m_series[0].m_points[i].m_flags = m_wndChart->m_series[1].m_points[i].m_flags = 0;
    }
  }
  m_wndChart->m_labels.SetSize(count);
  for (int i = 0; i < count; ++i) m_wndChart->m_labels[i].SetText(labels[i]);
  if (count > 0) {
    m_wndChart->AutoScaleValueAxis();
    CAxisY& axis = m_wndChart->m_yAxis;
    double minimum = 0, maximum = 0, step = 1;
    if (g_currentProfile.ZoomGraphs) {
      const int floorMin = static_cast<int>(std::floor(axis.m_min));
      int low = 0, high = 0;
      CalcAxisRange(floorMin, static_cast<int>(std::ceil(axis.m_max)), low, high, step, false);
      // Leaves room below the lowest value when it would sit on the axis's edge. With floorMin and
      // low both 40 and a step of 5, the axis starts at 35; the step must be smaller than low, so
      // the start stays above zero.
      if (low == floorMin && step == std::floor(step) && step < low) low -= static_cast<int>(step);
      minimum = low;
      maximum = high;
    } else {
      GetAxisScale(std::ceil(axis.m_max), minimum, maximum, step, false);
      // Unzoomed charts start at zero, whatever minimum GetAxisScale returned.
      minimum = 0;
    }
    axis.m_auto = 0;
    axis.SetRange(minimum, maximum, std::max(step, 0.1));
  }
  m_wndChart->UpdateChart(TRUE);
}
