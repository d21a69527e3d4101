/*
 * Shows the exercises stored in a monitor and saves them as diary workouts, opens them in the
 * viewer or deletes them. The base page owns the icons, zones, chart and import options, and calls
 * the derived page's FillPage once, on first activation. File-transfer families take their data
 * from FillWorkoutFromAnalysis and have no curve; for the others a summary is read first and the
 * samples when a curve is drawn. Their saving goes through a temporary exercise file, while
 * file-transfer families use SaveSummaryAsWorkout. An exercise counts as saved when a workout
 * starts at exactly its start time.
 */
#include "devices/gui/HrmExercisePages.h"

#include <sys/stat.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "controls/HtmlStatic.h"
#include "controls/HtmlStaticFit.h"
#include "controls/MsgBox.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/ProfileSettings.h"
#include "core/records/WorkoutFileActions.h"
#include "core/db/WorkoutRS.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "devices/HrmComFactory.h"
#include "devices/HrmFile.h"
#include "devices/HrmMonitorState.h"
#include "devices/HrmSettingsMirror.h"
#include "devices/HrmWorkout.h"
#include "devices/gui/HrmConnection.h"
#include "devices/gui/HrmMonitorPicture.h"
#include "devices/gui/HrmPropertySheet.h"
#include "devices/gui/PolarConnectDlg.h"
#include "devices/gui/TemporaryExercises.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

constexpr int kSameTimeWindow = 300;  // seconds either side of the start
// The most points a cut exercise's curve is widened to (a duration far
// beyond its few samples).
constexpr std::int64_t kMostCurvePoints = 1'000'000;

bool InRange(int f, int lo, int hi) { return f >= lo && f <= hi; }

// A duration as h:mm:ss.
std::string FormatDuration(std::int64_t seconds) {
  // A negative duration shows as 0:00:00. For 3725 seconds the parts are 3725 / 3600 = 1, 62 % 60
  // = 2 and 3725 % 60 = 5, giving 1:02:05. Hours do not wrap at a day: 90000 seconds is 25:00:00.
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

// The model's picture on the single page of a file-transfer model.
int FindModelPicture(int family, int variant) {
  // 0 means that there is no picture for the family, and the single page then adds none.
  switch (family) {
    case 25: return 382;  // F6
    case 26: return 383;  // F11
    case 27: return 387;  // F55
    case 30: return 388;  // RS200
    case 31: return 389;  // CS200
    case 32: return 391;  // CS300
    default: (void)variant; return 0;
  }
}

// The workout that starts exactly at the exercise's start, if any.
bool FindWorkoutAt(CZynDoc* doc, const CTime& start, CWorkout& workout) {
  // Without an open diary or a valid start there is nothing to match, so the exercise simply
  // counts as not saved.
  if (!doc || !doc->m_Database.IsOpen() || !start.IsValid()) return false;
  CWorkoutRS rs(doc->m_Database);
  return rs.FindExactWorkout(start, workout) != 0;
}

CTime StartOf(const SHrmExerciseSummary& summary) {
  return HrmDateTimeToCTime(summary.Info.Date, summary.Info.StartTime);
}

// A 16 x 16 picture for a workout that took an exercise's heart rate by
// merging: two overlapping curves.
wxBitmap DrawMergeImage() {
  wxBitmap bitmap(16, 16, 24);
  {
    // The inner scope ends the DC before the mask is made, because a bitmap should not be used
    // elsewhere while a wxMemoryDC has it selected.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(192, 0, 0), 2));
    const wxPoint a[] = {{1, 11}, {4, 11}, {6, 4}, {8, 13}, {10, 8}, {14, 8}};
    dc.DrawLines(6, a);
    dc.SetPen(wxPen(wxColour(0, 0, 192), 2));
    const wxPoint b[] = {{1, 6}, {5, 6}, {7, 12}, {9, 3}, {11, 10}, {14, 10}};
    dc.DrawLines(6, b);
  }
  // Magenta served only as background, so masking it leaves just the two curves visible. The
  // bitmap takes ownership of the mask.
  bitmap.SetMask(new wxMask(bitmap, wxColour(255, 0, 255)));
  return bitmap;
}

// Writes exercise `summary` into a new temporary file; "" after the message.
std::string WriteTemporaryExercise(SHrmExerciseSummary& summary, CHrmFileEx& file,
                                   const char* failure) {
  // On success the file at the returned path belongs to the caller, who must remove it with
  // RemoveTemporaryExercise. On failure the user has already seen a message, so callers just stop
  // on an empty path.
  const std::string path = MakeTemporaryExerciseFile();
  std::string reason;
  if (path.empty() || !WriteDownloadedExerciseFile(summary.Index, summary, file, path, &reason)) {
    // A file that was made but could not be written is removed here, since the caller never learns
    // its path.
    if (!path.empty()) RemoveTemporaryExercise(path);
    // One box: what failed, then what is wrong with the exercise.
    UiMessageBox(reason.empty() ? std::string(failure) : std::string(failure) + "\n\n" + reason,
                 MB_OK | MB_ICONERROR);
    return "";
  }
  file.Close();
  return path;
}

}  // namespace

std::string FormatExerciseCount(int count) {
  if (count <= 0) return "There is no exercise file stored in the wrist monitor.";
  if (count == 1) return "There is 1 exercise file stored in the wrist monitor.";
  return "There are " + std::to_string(count) + " exercise files stored in the wrist monitor.";
}

// Variant 1 of family 11 is the one combination refused here.
bool CanDeleteExercise(int family, int variant) { return !(family == 11 && variant == 1); }

// With fewer than two exercises this is false for every model, and family 13 variant 3 never gets
// it.
bool CanDeleteAllExercises(int family, int variant, int count) {
  return count >= 2 && !(family == 13 && variant == 3);
}

// For these families a row number is not the exercise's number on the monitor, so commands to the
// monitor must use the Index in the summary.
bool ListsExercisesReversed(int family) { return family == 27 || InRange(family, 30, 38); }

std::string MakeTemporaryExerciseFile() { return MakeListedTemporaryExercise(); }

void SelectListItem(CReportList& list, int n) { list.SetItemState(n, LVIS_SELECTED, LVIS_SELECTED); }

// ---------------------------------------------------------------------------

CHrmExercisePage::CHrmExercisePage(UINT templateId, CHrmPropertySheet* sheet, CZynDoc* document)
    : CWizardPage(templateId, sheet), m_pSheet(sheet), m_pDoc(document) {
  LogFont small;
  small.height = -11;  // 8 points at 96 dots per inch
  small.faceName = "Arial";
  m_fontSmall = CreateFontIndirect(small);
  GetTrainingZones(m_zones);
  if (m_pDoc) {
    if (auto* images = dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList())) {
      wxImageList& source = images->GetList();
      // The activity icons are copied in order into an image list of the page's own, so the
      // numbers GetActivityImage returns stay valid here too.
      for (int i = 0; i < source.GetImageCount(); ++i) m_images.Add(source.GetBitmap(i));
    }
  }
  // Added after the activity icons so that it does not shift their numbers.
  m_nMergeImage = m_images.Add(DrawMergeImage());
}

void CHrmExercisePage::CreateChart() {
  m_wndChart = new diary::CHRChartCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(460, 190));
  m_wndChart->m_chartType = kChartLines;
  m_wndChart->m_lineWidth = 1;
  m_wndChart->m_markerSize = 0;
  // A fixed axis from 0 to 250 in steps of 50 keeps the curves of different exercises comparable.
  m_wndChart->m_yAxis.m_auto = 0;
  m_wndChart->m_yAxis.m_min = 0;
  m_wndChart->m_yAxis.m_max = 250;
  m_wndChart->m_yAxis.m_step = 50;
  m_wndChart->m_yAxis.m_title.m_text = "Heart Rate (bpm)";
  // ShowExerciseCurve and ClearChart use series 0 without checking, so it has to exist from the
  // start.
  m_wndChart->m_series.SetSize(1);
  m_wndChart->m_series[0].m_color = 0x0000C0;
  m_wndChart->SetTrainingZones(&m_zones.m_zones);
  if (m_fontSmall.IsOk()) m_wndChart->SetFont(m_fontSmall);
  // Room for the value labels at the left, the sample numbers below, and
  // above the plot for the axis title and half the top value label: in a
  // larger font that band grows to hold both.
  m_wndChart->SetMargins(48, std::max(30, m_wndChart->GetCharHeight() * 2 + 2), 15, 25);
}

void CHrmExercisePage::ClearChart() {
  if (!m_wndChart) return;
  m_wndChart->m_series[0].m_points.SetSize(0);
  // The markers go with the points; otherwise lap lines of the last exercise would stay on the
  // empty plot.
  diary::SetChartMarkers(*m_wndChart, {});
  m_wndChart->UpdateChart(TRUE);
}

void CHrmExercisePage::OnSetActive() {
  if (!IsInitialised()) InitDialog();
  m_pSheet->CancelToClose();
  m_pSheet->SetWizardButtons(kWizardFinishButton);
  // Returning to the page must not fill it again: the list would get each exercise twice, and the
  // monitor would be read once more. The flag is set before FillPage, so an activation during the
  // filling is ignored as well.
  if (m_filled) return;
  m_filled = true;
  FillPage();
  Layout();
  // The progress window lives until the page has filled itself.
  if (m_pSheet->m_pProgress) {
    // 4 is the end of the range ShowConnectProgress sets; the short pause lets the full bar be
    // seen before the window goes.
    m_pSheet->m_pProgress->SetPosition(4);
    HrmSleep(50);
    HideConnectProgress(m_pSheet);
  }
}

bool CHrmExercisePage::OnWizardFinish() {
  CloseMonitorConnection();
  return true;
}

void CHrmExercisePage::OnCancel() { CloseMonitorConnection(); }

// ---------------------------------------------------------------------------

void ShowExerciseCurve(CHrmExercisePage& page, SHrmExerciseSummary& summary) {
  diary::CHRChartCtrl* chart = page.m_wndChart;
  if (!chart) return;
  // The samples stay in the summary once read, so showing the same exercise again needs no new
  // transfer. They are cleaned right after reading, and therefore only once. An exercise that
  // yielded none is asked for again on the next call.
  if (summary.Samples.empty()) {
    chart->m_noDataLabel.m_text = "There is no heart rate data.";
    if (ReadExerciseSamples(nullptr, summary))
      CleanHeartRateSamples(summary.Samples, summary.Info.Interval == CHrmFile::kRRInterval);
  }
  const int n = static_cast<int>(summary.Samples.size());
  // An exercise cut short keeps its samples at their own times: the time
  // after them to the exercise's duration is drawn empty.
  int points = n;
  if (EndsBeforeItsDuration(summary) && summary.SampleTenths > 0) {
    // Stretches the number of points from the time the samples cover to the whole duration. With
    // 600 samples covering 6000 tenths in an exercise of 1200 seconds, 600 * 1200 * 10 / 6000 =
    // 1200 points, so the second half stays empty. The product is taken in 64 bits because it can
    // exceed an int.
    const std::int64_t whole = std::int64_t{n} * summary.Info.Duration * 10 / summary.SampleTenths;
    // The limit rises to n when there are more than a million samples, so it never cuts off real
    // ones.
    points = static_cast<int>(std::min<std::int64_t>(whole, std::max<std::int64_t>(n, kMostCurvePoints)));
  }
  chart->m_series[0].m_points.SetSize(points);
  for (int i = 0; i < points; ++i) {
    CDataPoint& point = chart->m_series[0].m_points[i];
    point.m_value = i < n ? summary.Samples[i] : 0;
    // The flag marks the filler points as missing, so their 0 is not taken for a heart rate of
    // zero.
    point.m_flags = i < n ? 0 : kMissingPointFlags;
  }
  diary::SetChartMarkers(*chart, n > 0 ? summary.LapEnds : std::vector<int>{});
  chart->UpdateChart(TRUE);
}

bool SaveAsNewWorkout(CHrmExercisePage& page, CWorkout& workout, const CWorkout* replace) {
  CZynDoc& doc = *page.m_pDoc;
  // Activity 0 means not chosen yet, and the user is asked. Once the answer is to be used for all,
  // it is kept in the page's options and later saves skip the question.
  std::int16_t activity = page.m_options.useForAll ? page.m_options.activity : 0;
  if (activity == 0) {
    // Giving up here comes before any database change, so a workout to be replaced is still
    // intact.
    if (!ChooseImportActivity(page.m_options, activity, doc, workout.Date)) return false;
    if (page.m_options.useForAll) page.m_options.activity = activity;
  }
  workout.Activity = activity;
  workout.ProfileId = static_cast<std::int16_t>(g_currentProfileId);
  // The replaced workout goes in the same change, so a failure keeps it.
  CWorkout old = replace ? *replace : CWorkout();
  bool ok;
  {
    // Each step runs only if the one before it succeeded, and any failure rolls back the deletion
    // together with the new workout.
    CDiaryChange change(doc.m_Database, "SaveDownloadedWorkout");
    ok = change.IsStarted();
    if (ok && replace) ok = doc.DeleteWorkout(old, FALSE) != 0;
    ok = ok && StoreImportedWorkout(doc, workout, true);
    ok = ok && change.Commit();
    if (!ok) change.Rollback();
  }
  if (!ok) return false;
  // Deleted files cannot be rolled back, so they go only after the commit. That is why a copy of
  // the replaced workout is kept.
  if (replace) old.DeleteAttachedFiles();
  UiMessageBox("The workout has been saved.", MB_OK | MB_ICONINFORMATION);
  return true;
}

bool SaveSummaryAsWorkout(CHrmExercisePage& page, CWorkout& workout, std::int64_t energy) {
  // Said before anything is asked or stored, as the file imports say it.
  if (const std::string cut = DescribeCutCalories(energy); !cut.empty())
    UiMessageBox(cut, MB_OK | MB_ICONWARNING);
  CZynDoc& doc = *page.m_pDoc;
  CWorkout existing;
  // Takes the first workout from 300 seconds before the start and then checks that it is not too
  // late. For an exercise at 10:00:00 the search begins at 09:55:00, and a workout found at
  // 10:05:00 or later counts as none.
  const BOOL any = doc.m_WorkoutRS.FindFirstWorkoutFromDateTime(
      workout.Date - CTimeSpan(kSameTimeWindow), existing);
  // This recordset belongs to the document and is closed before any of the branches below writes
  // to the diary.
  doc.m_WorkoutRS.Close();
  if (!any || existing.Date >= workout.Date + CTimeSpan(kSameTimeWindow))
    return SaveAsNewWorkout(page, workout);

  // 2, updating the existing workout, stands unless the question changes it.
  int choice = 2;
  if (GetActiveHrmImportUi().AskExistingWorkout(doc, existing, "A workout already exists for this exercise.",
                                          choice) != IDOK)
    return false;
  switch (choice) {
    case 0: return SaveAsNewWorkout(page, workout);
    // The new workout first: a cancelled activity question keeps the old one.
    case 1: return SaveAsNewWorkout(page, workout, &existing);
    case 2: {
      // Only the measured values are taken over; the date, the activity and all else not listed
      // here stay as the user has them in the diary.
      existing.Duration = workout.Duration;
      existing.Calories = workout.Calories;
      existing.Fat = workout.Fat;
      existing.HR = workout.HR;
      existing.HR_Max = workout.HR_Max;
      existing.Zone = workout.Zone;
      existing.Pct = workout.Pct;
      existing.Exertion = workout.Exertion;
      // A zero distance or pace does not overwrite one entered by hand. Value and unit move
      // together, since a number under the wrong unit would be a different distance.
      if (workout.Distance != 0) {
        existing.Distance = workout.Distance;
        existing.Distance_Unit = workout.Distance_Unit;
      }
      if (workout.Pace != 0) {
        existing.Pace = workout.Pace;
        existing.Pace_Unit = workout.Pace_Unit;
      }
      if (!doc.UpdateWorkout(existing)) {
        UiMessageBox("The workout could not be updated due to an expected error.", MB_OK | MB_ICONERROR);
        return false;
      }
      UiMessageBox("The workout has been updated.", MB_OK | MB_ICONINFORMATION);
      // The caller gets the workout as stored, including its existing activity, which the list
      // page uses to pick the icon.
      workout = existing;
      return true;
    }
    default:  // "attach only" ends the download's dialog as Cancel
      return false;
  }
}

int SaveExerciseFileAsWorkout(CHrmExercisePage& page, SHrmExerciseSummary& summary,
                              CWorkout& workout) {
  CHrmFileEx file;
  const std::string path =
      WriteTemporaryExercise(summary, file, "An error happened while saving the exercise.");
  // 0 tells the caller that no file could be written and no import took place.
  if (path.empty()) return 0;
  const int result = ImportDownloadedFile(file, *page.m_pDoc, workout);
  // The file is needed only during the import, so it goes whatever the result was.
  RemoveTemporaryExercise(path);
  if (result == kHrmImportMerged)
    UiMessageBox("The exercise was successfully merged.\n\nIt is recommended to remove the merged "
                 "exercise file from the wrist monitor.",
                 MB_OK | MB_ICONINFORMATION);
  return result;
}

bool ViewExercise(SHrmExerciseSummary& summary) {
  IHrmCom& com = GetHrmCom();
  // These families need the exercise fetched by its index first; otherwise the file would be
  // written from whatever was loaded before.
  if (InRange(g_hrmState.Family(), 30, 38)) {
    com.SetComText(2, "Reading exercises...");
    if (!com.ReadExerciseFile(nullptr, summary.Index, 0)) return false;
  }
  CHrmFileEx file;
  const std::string path =
      WriteTemporaryExercise(summary, file, "An error happened while analyzing the exercise.");
  if (path.empty()) return false;
  // The viewer reads the file after we return; it goes when the viewer ends
  // (and with the viewer not started, at once).
  if (!RunHrmViewerThen(path, [path] { RemoveTemporaryExercise(path); }))
    RemoveTemporaryExercise(path);
  return true;
}

// ---------------------------------------------------------------------------

CHrmSingleExercisePage::CHrmSingleExercisePage(CHrmPropertySheet* sheet, CZynDoc* document)
    : CHrmExercisePage(IDD, sheet, document) {
  m_strCaption = "Exercise File";
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* header = new wxStaticText(this, kIdHeader, "One exercise file is stored in the wrist monitor.");
  top->Add(header, 0, wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndIcon = new wxWindow(this, kIdIcon, wxDefaultPosition, wxSize(16, 16));
  row->Add(m_wndIcon, 0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 6);
  m_wndActivity = new wxStaticText(this, kIdActivity, "");
  row->Add(m_wndActivity, 1, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  auto* grid = new wxFlexGridSizer(2, 4, 12);
  grid->Add(new wxStaticText(this, wxID_ANY, "Date:"));
  m_wndDate = new wxStaticText(this, kIdDate, "");
  grid->Add(m_wndDate);
  grid->Add(new wxStaticText(this, wxID_ANY, "Time:"));
  m_wndTime = new wxStaticText(this, kIdTime, "");
  grid->Add(m_wndTime);
  grid->Add(new wxStaticText(this, wxID_ANY, "Duration:"));
  m_wndDuration = new wxStaticText(this, kIdDuration, "");
  grid->Add(m_wndDuration);
  top->Add(grid, 0, wxALL, 6);
  m_wndSaved = new wxStaticText(this, kIdSaved, "This exercise file has already been saved as a workout.");
  top->Add(m_wndSaved, 0, wxLEFT | wxRIGHT, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* saveText = new wxStaticText(this, kIdSaveWord, "Save");
  m_wndSaveWord = saveText;
  m_wndSavePrompt = new wxStaticText(this, wxID_ANY, "To make it a workout, click");
  buttons->Add(m_wndSavePrompt, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  buttons->Add(saveText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  m_wndSave = new wxButton(this, kIdSave, "&Save");
  m_wndView = new wxButton(this, kIdView, "&View");
  buttons->Add(m_wndSave, 0, wxRIGHT, 6);
  buttons->Add(m_wndView);
  top->Add(buttons, 0, wxALL, 6);
  m_wndFrame = new wxStaticBox(this, kIdFrame, "Heart rate");
  auto* frame = new wxStaticBoxSizer(m_wndFrame, wxVERTICAL);
  CreateChart();
  // CreateChart makes the chart a child of the page; it moves into the box whose sizer lays it
  // out.
  m_wndChart->Reparent(m_wndFrame);
  frame->Add(m_wndChart, 1, wxEXPAND | wxALL, 2);
  top->Add(frame, 1, wxEXPAND | wxALL, 6);
  SetSizer(top);
  if (m_fontBold.IsOk()) {
    header->SetFont(m_fontBold);
    saveText->SetFont(m_fontBold);
  }
  BindCommand(kIdSave, [this](wxCommandEvent&) { OnSave(); });
  BindCommand(kIdView, [this](wxCommandEvent&) { OnView(); });
  m_wndIcon->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaint(); });
}

void CHrmSingleExercisePage::OnPaint() {
  // The paint DC is created even when there is no icon to draw, because a paint event handled
  // without one may leave the area invalid and come again. An image of -1 means no icon.
  wxPaintDC dc(m_wndIcon);
  if (m_nImage >= 0 && m_nImage < m_images.GetImageCount())
    m_images.Draw(m_nImage, dc, 0, 0, wxIMAGELIST_DRAW_TRANSPARENT);
}

void CHrmSingleExercisePage::FillPage() {
  // Set again when the page fills, for a bold font that was not there yet in the constructor.
  if (m_fontBold.IsOk()) {
    FindWindow(kIdHeader)->SetFont(m_fontBold);
    FindWindow(kIdSaveWord)->SetFont(m_fontBold);
  }
  const int family = g_hrmState.Family();
  if (IsFileTransferFamily(family)) {
    // The workout and its energy are kept for OnSave. Date, time and duration are also converted
    // into the summary, so that ShowTexts can work from the summary for every family.
    m_nEnergy = FillWorkoutFromAnalysis(0, m_workout);
    m_summary.Index = 0;
    m_summary.Info.Date = HrmDateFromCTime(m_workout.Date);
    m_summary.Info.StartTime = HrmTimeFromCTime(m_workout.Date);
    m_summary.Info.Duration = static_cast<int>(m_workout.Duration.GetTotalSeconds());
    m_wndFrame->Hide();
    m_wndView->Hide();
    m_nPicture = FindModelPicture(family, g_hrmState.Ident.Variant);
    if (m_nPicture) {
      auto* picture = new wxStaticBitmap(this, wxID_ANY, DrawHrmPicture(m_nPicture, ""));
      // The picture is appended to a finished layout; the Layout call at the end of ShowTexts
      // gives it its place.
      GetSizer()->Add(picture, 0, wxALL, 6);
    }
  } else {
    ReadExerciseSummary(0, m_summary);
    ShowExerciseCurve(*this, m_summary);
  }
  ShowTexts();
}

void CHrmSingleExercisePage::ShowTexts() {
  const CTime start = StartOf(m_summary);
  CWorkout workout;
  // The diary is searched on each call, so calling this after a save is enough to switch the page
  // to its saved state.
  if (FindWorkoutAt(m_pDoc, start, workout)) {
    m_wndActivity->SetLabel(ToWx(m_pDoc->GetActivityName(workout.Activity)));
    m_wndDate->SetLabel(ToWx(FormatShortDate(workout.Date)));
    m_wndTime->SetLabel(ToWx(FormatTimeOfDay(workout.Date, true)));
    m_wndDuration->SetLabel(ToWx(FormatDuration(workout.Duration.GetTotalSeconds())));
    m_nImage = m_pDoc->GetActivityImage(workout.Activity, nullptr);
    m_wndSaved->Show();
    m_wndSavePrompt->Hide();
    m_wndSaveWord->Hide();
  } else {
    m_wndActivity->SetLabel("");
    m_wndDate->SetLabel(start.IsValid() ? ToWx(FormatShortDate(start)) : wxString());
    m_wndTime->SetLabel(start.IsValid() ? ToWx(FormatTimeOfDay(start, true)) : wxString());
    m_wndDuration->SetLabel(ToWx(FormatDuration(m_summary.Info.Duration)));
    // A merged exercise may have no workout at exactly its own start and then ends up here; the
    // merge icon set by OnSave must survive that.
    if (m_nImage != m_nMergeImage) m_nImage = -1;
    m_wndSaved->Hide();
    m_wndSavePrompt->Show();
    m_wndSaveWord->Show();
  }
  Layout();
  // The icon is painted by hand, so a new image number shows only after a repaint.
  m_wndIcon->Refresh();
}

void CHrmSingleExercisePage::OnSave() {
  if (!m_pDoc) return;
  if (IsFileTransferFamily(g_hrmState.Family())) {
    // Saving writes the activity into the workout and may replace it with the existing one, so it
    // gets a copy. m_workout keeps the measured values for another attempt.
    CWorkout workout = m_workout;
    if (SaveSummaryAsWorkout(*this, workout, m_nEnergy)) ShowTexts();
    return;
  }
  CWorkout workout;
  const int result = SaveExerciseFileAsWorkout(*this, m_summary, workout);
  // Set before ShowTexts, which resets any other image when it finds no workout at this start.
  if (result == kHrmImportMerged) m_nImage = m_nMergeImage;
  if (result != kHrmImportNothing) ShowTexts();
}

void CHrmSingleExercisePage::OnView() { ViewExercise(m_summary); }

// ---------------------------------------------------------------------------

CHrmMultiExercisePage::CHrmMultiExercisePage(CHrmPropertySheet* sheet, CZynDoc* document)
    : CHrmExercisePage(IDD, sheet, document) {
  m_strCaption = "Exercise Files";
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndCount = new CHtmlStatic(this, kIdCount, "", wxDefaultPosition, wxSize(460, 18));
  top->Add(m_wndCount, 0, wxEXPAND | wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndList = new CReportList(this, kIdList, wxDefaultPosition, wxSize(340, 120));
  row->Add(m_wndList, 1, wxEXPAND | wxRIGHT, 6);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  m_wndView = new wxButton(this, kIdView, "&View");
  m_wndSave = new wxButton(this, kIdSave, "&Save");
  m_wndDelete = new wxButton(this, kIdDelete, "&Delete");
  m_wndDeleteAll = new wxButton(this, kIdDeleteAll, "Delete &All");
  for (wxButton* b : {m_wndView, m_wndSave, m_wndDelete, m_wndDeleteAll})
    buttons->Add(b, 0, wxEXPAND | wxBOTTOM, 4);
  row->Add(buttons, 0);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  m_wndHint1 = new CHtmlStatic(this, kIdHint1,
                               "Select an exercise file to see its heart rate curve; click <b>View</b> "
                               "to open it in the viewer.",
                               wxDefaultPosition, wxSize(460, 18));
  m_wndHint2 = new CHtmlStatic(this, kIdHint2,
                               "Exercise files saved as workouts show their activity's icon.",
                               wxDefaultPosition, wxSize(460, 18));
  // Each hint as tall as its lines in the designed width (bold words
  // included), so that a wrapped line is not lost under the next.
  FitHtmlHeightToText(*m_wndHint1);
  FitHtmlHeightToText(*m_wndHint2);
  top->Add(m_wndHint1, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
  top->Add(m_wndHint2, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  m_wndFrame = new wxStaticBox(this, kIdFrame, "Heart rate");
  auto* frame = new wxStaticBoxSizer(m_wndFrame, wxVERTICAL);
  CreateChart();
  m_wndChart->Reparent(m_wndFrame);
  frame->Add(m_wndChart, 1, wxEXPAND | wxALL, 2);
  top->Add(frame, 1, wxEXPAND | wxALL, 6);
  SetSizer(top);

  m_wndList->SetBkColor(GetSysColor(COLOR_WINDOW));
  // The list draws from the page's own images, so a row's image number is one from
  // GetActivityImage, the merge image or -1 for none.
  m_wndList->SetImageList(&m_images, LVSIL_SMALL);
  // With single selection, asking for the first selected row gives the only one, which every
  // handler here relies on.
  m_wndList->ModifyListStyle(0, LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  // Leaves room for the vertical scroll bar. If it is 16 pixels wide, (340 - 16) / 3 = 108 and the
  // columns get 113, 108 and 103, together 324.
  const int width = (340 - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this)) / 3;
  m_wndList->InsertColumn(0, "Date", LVCFMT_LEFT, width + 5);
  m_wndList->InsertColumn(1, "Time", LVCFMT_LEFT, width);
  m_wndList->InsertColumn(2, "Duration", LVCFMT_LEFT, width - 5);

  BindCommand(kIdView, [this](wxCommandEvent&) { OnView(); });
  BindCommand(kIdSave, [this](wxCommandEvent&) { OnSave(); });
  BindCommand(kIdDelete, [this](wxCommandEvent&) { OnDelete(); });
  BindCommand(kIdDeleteAll, [this](wxCommandEvent&) { OnDeleteAll(); });
  m_wndList->Bind(EVT_ZOLM_LIST_ITEMCHANGED, [this](CListViewEvent& event) {
    // Changes of text or image are ignored; only a change of state, such as the selection, matters
    // here.
    if (event.uChanged & LVIF_STATE) OnItemChanged();
  });
}

SHrmExerciseSummary* CHrmMultiExercisePage::GetSummary(int row) const {
  // The pointer is borrowed from m_summaries, so it is valid only while the summary exists. A row
  // must therefore go before its summary does.
  return reinterpret_cast<SHrmExerciseSummary*>(m_wndList->GetItemData(row));
}

void CHrmMultiExercisePage::FillPage() {
  const int family = g_hrmState.Family();
  const bool transfer = IsFileTransferFamily(family);
  if (transfer) {
    for (wxWindow* w : std::initializer_list<wxWindow*>{m_wndFrame, m_wndView, m_wndDelete,
                                                        m_wndDeleteAll, m_wndHint1, m_wndHint2})
      w->Hide();
  }
  // A negative count is treated as no exercises.
  const int count = std::max(g_hrmState.Ident.ExerciseCount, 0);
  for (int i = 0; i < count; ++i) {
    auto summary = std::make_unique<SHrmExerciseSummary>();
    CTime start;
    int duration;
    if (transfer) {
      CWorkout workout;
      FillWorkoutFromAnalysis(i, workout);
      summary->Index = i;
      start = workout.Date;
      duration = static_cast<int>(workout.Duration.GetTotalSeconds());
      summary->Info.Date = HrmDateFromCTime(start);
      summary->Info.StartTime = HrmTimeFromCTime(start);
      summary->Info.Duration = duration;
    } else {
      ReadExerciseSummary(i, *summary);
      start = StartOf(*summary);
      duration = summary->Info.Duration;
    }
    int image = -1;
    CWorkout workout;
    if (FindWorkoutAt(m_pDoc, start, workout)) image = m_pDoc->GetActivityImage(workout.Activity, nullptr);
    // Inserting at 0 pushes the earlier rows down: exercises 0, 1 and 2 end up listed as 2, 1, 0.
    // The row returned by InsertItem is used for the other columns.
    const int at = ListsExercisesReversed(family) ? 0 : i;
    const int row = m_wndList->InsertItem(at, start.IsValid() ? FormatShortDate(start) : "", image);
    m_wndList->SetItemText(row, 1, start.IsValid() ? FormatTimeOfDay(start, true) : "");
    m_wndList->SetItemText(row, 2, FormatDuration(duration));
    // The row keeps the summary's address. Each summary is allocated on its own, so the address
    // holds when the vector grows or the pointer is moved into it.
    m_wndList->SetItemData(row, reinterpret_cast<LPARAM>(summary.get()));
    m_summaries.push_back(std::move(summary));
  }
  UpdateTexts();
  // Selecting a row can start reading a curve, so it waits for a later pass of the event loop,
  // after the page is filled and laid out.
  if (m_wndList->GetItemCount() > 0) CallAfter([this] { SelectAndFocus(0); });
}

void CHrmMultiExercisePage::UpdateTexts() {
  const int n = m_wndList->GetItemCount();
  const int family = g_hrmState.Family();
  const int variant = g_hrmState.Ident.Variant;
  m_wndCount->SetLabel(ToWx(FormatExerciseCount(n)));
  // The count text may wrap to another height. The page is laid out again only when that happens,
  // not on each change of selection.
  const wxSize least = m_wndCount->GetMinSize();
  FitHtmlHeightToText(*m_wndCount);
  if (m_wndCount->GetMinSize() != least) Layout();
  const bool selected = m_wndList->GetNextItem(-1, LVNI_SELECTED) >= 0;
  m_wndView->Enable(n > 0 && selected);
  m_wndSave->Enable(n > 0 && selected);
  m_wndDelete->Enable(n > 0 && selected && CanDeleteExercise(family, variant));
  // Unlike the other buttons, this one does not depend on a selection.
  m_wndDeleteAll->Enable(CanDeleteAllExercises(family, variant, n));
}

void CHrmMultiExercisePage::SelectAndFocus(int n) {
  m_wndList->SetFocus();
  m_wndList->SetItemState(n, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // Called directly so that the chart and buttons are brought up to date even if the row was
  // already selected and its state did not change. A second call is cheap, as samples already read
  // are reused.
  OnItemChanged();
}

void CHrmMultiExercisePage::OnItemChanged() {
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  // With no row selected there is no summary to show, so the curve and the buttons that act on a
  // row are switched off.
  if (row < 0) {
    ClearChart();
    m_wndView->Disable();
    m_wndSave->Disable();
    m_wndDelete->Disable();
    return;
  }
  UpdateTexts();
  if (!IsFileTransferFamily(g_hrmState.Family())) {
    SHrmExerciseSummary& summary = *GetSummary(row);
    // Noted before the curve is drawn, because ShowExerciseCurve fills the samples and the
    // difference would be gone.
    const bool fetch = summary.Samples.empty();
    ShowExerciseCurve(*this, summary);
    // Only a curve read now leaves this exercise loaded in the monitor.
    if (fetch && !summary.Samples.empty()) m_nLoaded = row;
  }
}

void CHrmMultiExercisePage::OnView() {
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  ViewExercise(*GetSummary(row));
  // Families that fetch the file have now loaded this one.
  if (InRange(g_hrmState.Family(), 30, 38)) m_nLoaded = row;
}

void CHrmMultiExercisePage::OnSave() {
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0 || !m_pDoc) return;
  SHrmExerciseSummary& summary = *GetSummary(row);
  const int family = g_hrmState.Family();
  if (IsFileTransferFamily(family)) {
    CWorkout workout;
    // The workout is built anew for each save, so nothing from an earlier save of this row carries
    // over.
    const std::int64_t energy = FillWorkoutFromAnalysis(summary.Index, workout);
    if (SaveSummaryAsWorkout(*this, workout, energy))
      m_wndList->SetItemImage(row, m_pDoc->GetActivityImage(workout.Activity, nullptr));
    return;
  }
  // The file is written from the exercise loaded last, so another one must be fetched first. If
  // this row is already loaded, the transfer is skipped.
  if (InRange(family, 30, 38) && m_nLoaded != row) {
    GetHrmCom().SetComText(2, "Reading exercises...");
    if (!GetHrmCom().ReadExerciseFile(nullptr, summary.Index, 0)) return;
    m_nLoaded = row;
  }
  CWorkout workout;
  const int result = SaveExerciseFileAsWorkout(*this, summary, workout);
  // The icon also serves as the saved mark that OnDelete checks, so it is set only when something
  // was merged or imported.
  if (result == kHrmImportMerged) m_wndList->SetItemImage(row, m_nMergeImage);
  else if (result == kHrmImportImported)
    m_wndList->SetItemImage(row, m_pDoc->GetActivityImage(workout.Activity, nullptr));
  ShowExerciseCurve(*this, summary);
  SelectAndFocus(row);
}

void CHrmMultiExercisePage::OnDelete() {
  const int row = m_wndList->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  // An image below 0 means that the exercise is not known to be saved, and only then is the user
  // asked. No is the default button, so a stray Enter keeps the exercise.
  if (m_wndList->GetItemImage(row) < 0 &&
      UiMessageBox("The exercise file is not saved as a workout. Are you sure you want to remove it "
                   "from the wrist monitor?\n\nNote: to save the exercise file into a workout, click No "
                   "and then click Save.",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  // The exercise's own index on the monitor: the list may show them newest
  // first.
  const int index = GetSummary(row)->Index;
  // The monitor goes first; if it refuses, the list and the summaries still match what it holds.
  if (!GetHrmCom().SendFileDeleteCommand(&g_hrmState.Link, index, 0, 0, 0)) {
    UiMessageBox("The exercise file could not be deleted from the wrist monitor.", MB_OK | MB_ICONERROR);
    return;
  }
  // Remembered for the notice in OnWizardFinish. The steps below bring the page in line with the
  // monitor: with exercises 0 to 3 and 1 deleted, the former 2 and 3 become 1 and 2, the numbers
  // the next command has to send.
  m_bDeleted = true;
  // The monitor renumbers the exercises behind the deleted one, and the
  // file it had loaded is no longer known.
  for (auto& s : m_summaries)
    if (s->Index > index) --s->Index;
  m_nLoaded = -1;
  // The pointer is fetched while the row still exists. The row is deleted before the summary is
  // freed, so that a selection event in between cannot reach freed memory through it.
  SHrmExerciseSummary* gone = GetSummary(row);
  m_wndList->DeleteItem(row);
  m_summaries.erase(std::remove_if(m_summaries.begin(), m_summaries.end(),
                                   [gone](const auto& s) { return s.get() == gone; }),
                    m_summaries.end());
  const int n = m_wndList->GetItemCount();
  if (n == 0) {
    ClearChart();
    UpdateTexts();
    return;
  }
  // The next exercise has moved up into the same row; after deleting the last one the selection
  // steps back. Deleting row 2 of 3 leaves n = 2, and min(2, 1) selects row 1.
  SelectAndFocus(std::min(row, n - 1));
  UpdateTexts();
}

void CHrmMultiExercisePage::OnDeleteAll() {
  if (m_wndList->GetItemCount() == 0) return;
  if (UiMessageBox("Are you sure you want to delete all exercise files from the wrist monitor?",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
    return;
  // The index -1 stands for all exercises.
  if (!GetHrmCom().SendFileDeleteCommand(&g_hrmState.Link, -1, 0, 0, 0)) {
    UiMessageBox("The exercises could not be deleted from the wristwatch.", MB_OK | MB_ICONERROR);
    return;
  }
  // The rows go first, since they point into the summaries.
  m_wndList->DeleteAllItems();
  m_summaries.clear();
  m_nLoaded = -1;
  ClearChart();
  UpdateTexts();
}

bool CHrmMultiExercisePage::OnWizardFinish() {
  // Rows and summaries are dropped before the link is closed, so no late selection event can start
  // a read on a closed link. The base version is not called, which is why the link is closed here.
  m_wndList->DeleteAllItems();
  m_summaries.clear();
  CloseMonitorConnection();
  if (m_bDeleted)
    ShowMsgBox("Your heart rate monitor may display \"Wait...\" for a few minutes. This is normal as "
               "exercise files are being deleted.",
               MB_OK | MB_ICONINFORMATION, kDeletedKey, -1);
  return true;
}
