/*
 * Lets the user pick a file, a period and kinds of data, then writes the diary's records to a CSV
 * file. The dialog is also the writer: CExportWriter, its second base, produces the sections, and
 * m_onRecord links it back to the dialog for progress and cancelling. DoExport checks the input,
 * counts the records, opens the output and calls RunSections, then closes or discards the file by
 * the result. All this runs synchronously inside the button's handler, so the dialog stays
 * responsive only through the yields in OnRecordWritten. m_bExporting and m_bCancelRequested carry
 * the state between those nested events and the running export.
 */
#include "devices/gui/ExportDlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <charconv>
#include <cstdio>
#include <sys/stat.h>

#include "controls/DefaultOpener.h"
#include "controls/FieldFit.h"
#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "devices/gui/DeviceFeatures.h"
#include "platform/Launcher.h"
#include "platform/OleDateTime.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

constexpr const char* kCsvFilter = "CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||";
// How often the export lets the dialog's own events run.
constexpr auto kYieldInterval = std::chrono::milliseconds(100);

// Formats with std::to_chars, which ignores the locale: the decimal mark is a point even where the
// user's language writes a comma, which would break the SQL condition. Noon as a fraction of a
// day, 0.5, becomes 0.500000. No terminator is written, so the string ends at result.ptr.
std::string OleText(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  return std::string(buffer, result.ptr);
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

// Example: folder /data, profile Main and 5 March 2024 give /data/Main_20240305.csv. The zero
// padding keeps the date at eight digits, so the files of one profile sort by day.
std::string GetDefaultExportPath(const std::string& dataFolder, const std::string& profileName,
                                 const CTime& today) {
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", today.GetYear(), today.GetMonth(), today.GetDay());
  return dataFolder + "/" + profileName + "_" + date + ".csv";
}

std::string AddCsvExtension(const std::string& path) {
  // The size test keeps size() - 4 from wrapping round on short names. The comparison is
  // case-sensitive: "log.csv" stays, while "log" becomes "log.csv" and "log.CSV" becomes
  // "log.CSV.csv".
  if (path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0) return path;
  return path + ".csv";
}

// Shifts the setting round the week into 0 to 6: 2 gives 0 and 1 gives 6. The second + 7 is for
// negative settings, as % keeps the sign: -6 gives -1 first and then 6.
int GetExportFirstWeekday(int setting) { return ((setting + 5) % 7 + 7) % 7; }

// Both ends are included. DoExport uses the one condition for the Meal, Workout and Health tables,
// so all three need the columns ProfileID and Date.
std::string FormatExportCountCondition(int profileId, const CTime& from, const CTime& to) {
  return "ProfileID=" + std::to_string(profileId) + " AND Date>=" + OleText(COleDateTime(from)) +
         " AND Date<=" + OleText(COleDateTime(to));
}

CExportDlg::CExportDlg(CZynDoc* doc, wxWindow* parent)
    : CResizableDialog(IDD, "ExportDlg", parent), CExportWriter(doc) {
  SetTitle("Export");
  SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Choose the file (CSV) to export the data to:"), 0,
           wxLEFT | wxRIGHT | wxTOP, 10);
  auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
  fileRow->Add(new wxStaticText(this, wxID_ANY, "Fi&le:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndFile = new wxTextCtrl(this, kIdFile, wxEmptyString, wxDefaultPosition, wxSize(380, -1));
  // As wide as the path it opens on, before the dialog is fitted to it.
  ShowTextWhole(*m_wndFile, ToWx(GetDefaultExportPath(g_currentProfile.GetDataFolder(), g_currentProfile.Name,
                                                      CTime::GetCurrentTime())));
  fileRow->Add(m_wndFile, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_btnBrowse = new wxButton(this, kIdBrowse, "&Browse...");
  fileRow->Add(m_btnBrowse, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(fileRow, 0, wxEXPAND | wxALL, 10);

  top->Add(new wxStaticText(this, wxID_ANY, "Select the period:"), 0, wxLEFT | wxRIGHT, 10);
  auto* period = new wxBoxSizer(wxHORIZONTAL);
  period->Add(new wxStaticText(this, wxID_ANY, "&From:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndFrom = new CDateField(this, kIdFrom);
  period->Add(m_wndFrom, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  period->Add(new wxStaticText(this, wxID_ANY, "&To:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndTo = new CDateField(this, kIdTo);
  period->Add(m_wndTo, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(period, 0, wxALL, 10);

  top->Add(new wxStaticText(this, wxID_ANY, "Choose the type of data to export:"), 0, wxLEFT | wxRIGHT, 10);
  auto* kinds = new wxBoxSizer(wxVERTICAL);
  m_chkMeals = new wxCheckBox(this, kIdMeals, "Meals");
  m_chkWorkouts = new wxCheckBox(this, kIdWorkouts, "&Workouts");
  m_chkSets = new wxCheckBox(this, kIdSets, "&Exercises, Intervals, Laps");
  m_chkHealth = new wxCheckBox(this, kIdHealth, "&Health Records");
  kinds->Add(m_chkMeals, 0, wxBOTTOM, 4);
  kinds->Add(m_chkWorkouts, 0, wxBOTTOM, 4);
  kinds->Add(m_chkSets, 0, wxLEFT | wxBOTTOM, 20);
  kinds->Add(m_chkHealth, 0);
  top->Add(kinds, 0, wxALL, 10);

  top->AddStretchSpacer();
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  auto* progress = new wxBoxSizer(wxVERTICAL);
  m_wndStatus = new wxStaticText(this, kIdStatus, "Exporting...");
  m_wndProgress = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, wxSize(220, 16));
  progress->Add(m_wndStatus, 0, wxBOTTOM, 4);
  progress->Add(m_wndProgress, 0, wxEXPAND);
  bottom->Add(progress, 1, wxALIGN_BOTTOM | wxRIGHT, 10);
  // Takes up the room on the left while the progress is hidden, keeping the buttons at the right
  // edge. SetExporting hides it when the progress appears.
  m_buttonsPush = bottom->AddStretchSpacer(1);
  m_btnExport = new wxButton(this, kIdExport, "&Export");
  m_btnExport->SetDefault();
  m_btnClose = new wxButton(this, wxID_CANCEL, "Close");
  bottom->Add(m_btnExport, 0, wxALIGN_BOTTOM | wxRIGHT, 6);
  bottom->Add(m_btnClose, 0, wxALIGN_BOTTOM);
  top->Add(bottom, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);
  // Hidden after the fit, not before, so that the dialog's size already has room for the progress
  // row.
  m_wndStatus->Hide();
  m_wndProgress->Hide();

  // Called with the running count as records are written; a false return asks the writer to stop.
  m_onRecord = [this](int written) { return OnRecordWritten(written); };

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CExportDlg::OnExport", [this] {
      // Events still arrive during an export through the yield, so m_bExporting keeps a second
      // export from starting inside the first. The dialog closes only after a completed export;
      // after a refusal, failure or cancel it stays open for another try.
      if (!m_bExporting && DoExport()) CloseDialog(IDOK);
    });
  }, kIdExport);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CExportDlg::OnBrowse", [this] { OnBrowse(); });
  }, kIdBrowse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    // The dialog must outlive the DoExport still running below this event. The close is vetoed and
    // OnClose turns it into a cancel request.
    if (m_bExporting && event.CanVeto()) event.Veto();
    OnClose();
  });
  // These two handlers keep one rule: exercises, intervals and laps are exported only along with
  // workouts. Clearing Workouts clears them, and ticking them ticks Workouts. SetValue sends no
  // checkbox event, so the handlers do not set each other off.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    if (!m_chkWorkouts->GetValue()) m_chkSets->SetValue(false);
  }, kIdWorkouts);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    if (m_chkSets->GetValue()) m_chkWorkouts->SetValue(true);
  }, kIdSets);
  // Reads the preference when it is called rather than when the dialog is built.
  const auto setWeekStart = [](CWeekStartMonthGrid& grid) {
    grid.SetFirstWeekday(GetExportFirstWeekday(g_currentProfile.PrefFirstWeekday));
  };
  m_wndFrom->onDropDown = setWeekStart;
  m_wndTo->onDropDown = setWeekStart;
}

bool CExportDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  const CTime today = CTime::GetCurrentTime();
  ShowTextWhole(*m_wndFile,
                ToWx(GetDefaultExportPath(g_currentProfile.GetDataFolder(), g_currentProfile.Name, today)));
  for (wxCheckBox* box : {m_chkMeals, m_chkWorkouts, m_chkSets, m_chkHealth}) box->SetValue(true);
  // Both dates start on today, which DoExport accepts as a period of one whole day.
  m_wndFrom->SetDate(today);
  m_wndTo->SetDate(today);
  // The sizer places the children at every size (no anchors), so that the
  // sizes the toolkit knows only once the dialog is shown are laid out too:
  // the file box takes the width, the buttons and the progress keep to the
  // bottom.
  SetMinTrackSize(GetSize());
  return true;
}

// Splits the current path at its last slash to open the picker there: /data/a.csv gives the folder
// /data and the name a.csv, and a bare name gives no folder. Cancelling the picker leaves the
// field as it was.
void CExportDlg::OnBrowse() {
  const std::string current = FromWx(m_wndFile->GetValue());
  const std::size_t slash = current.find_last_of('/');
  SaveFileRequest request;
  request.title = "Export";
  request.filter = kCsvFilter;
  request.defaultExtension = "csv";
  request.initialFolder = slash == std::string::npos ? std::string() : current.substr(0, slash);
  request.fileName = slash == std::string::npos ? current : current.substr(slash + 1);
  request.owner = this;
  std::string chosen;
  if (Ui().PickSaveFile(request, chosen)) ShowTextWhole(*m_wndFile, ToWx(chosen));
}

// During an export this only raises the flag. OnRecordWritten passes it on at its next return,
// DoExport unwinds, and the dialog stays open; a later press then closes it.
void CExportDlg::OnClose() {
  if (m_bExporting) {
    m_bCancelRequested = true;
    return;
  }
  CloseDialog(IDCANCEL);
}

void CExportDlg::SetStatus(const char* text) {
  m_wndStatus->SetLabel(text);
  m_wndStatus->Refresh();
}

// Switches the whole dialog between entry and running. The cancel flag is cleared both ways, so a
// request from one run cannot stop the next. The close button is left enabled, since it is the way
// to cancel.
void CExportDlg::SetExporting(bool on) {
  m_bExporting = on;
  m_bCancelRequested = false;
  for (wxWindow* input : {static_cast<wxWindow*>(m_wndFile), static_cast<wxWindow*>(m_btnBrowse),
                          static_cast<wxWindow*>(m_wndFrom), static_cast<wxWindow*>(m_wndTo),
                          static_cast<wxWindow*>(m_chkMeals), static_cast<wxWindow*>(m_chkWorkouts),
                          static_cast<wxWindow*>(m_chkSets), static_cast<wxWindow*>(m_chkHealth),
                          static_cast<wxWindow*>(m_btnExport)})
    input->Enable(!on);
  m_btnClose->SetLabel(on ? "Cancel" : "Close");
  m_wndStatus->Show(on);
  m_wndProgress->Show(on);
  // Opposite to the progress: exactly one of the two fills the space left of the buttons.
  m_buttonsPush->Show(!on);
  Layout();
}

bool CExportDlg::OnRecordWritten(int written) {
  // The range is the total counted beforehand. A count beyond it leaves the bar where it is,
  // because a gauge takes no value above its range.
  if (written <= m_wndProgress->GetRange()) m_wndProgress->SetValue(written);
  if (m_onProgressForTest) m_onProgressForTest(written);
  const auto now = std::chrono::steady_clock::now();
  // Yielding for each record would slow the export, so it happens at most every 100 ms. A click on
  // Cancel is handled only in such a yield: one made 30 ms after a yield waits for the first
  // record reported at least 70 ms later.
  if (now - m_lastYield >= kYieldInterval) {
    m_lastYield = now;
    // Only this dialog's events: the rest of the program waits.
    wxSafeYield(this, true);
  }
  return !m_bCancelRequested;
}

// Writes the ticked sections in a fixed order after the header. The first negative result ends the
// run with -1 and the later sections are not started; otherwise the total number of records is
// returned, which may be 0.
int CExportDlg::RunSections(const CTime& from, const CTime& to) {
  WriteFileHeader(CTime::GetCurrentTime());
  m_nRecordsWritten = 0;
  if (m_chkMeals->GetValue() && WriteMealsSection(from, to) < 0) return -1;
  if (m_chkWorkouts->GetValue()) {
    SetStatus("Exporting workouts...");
    if (WriteWorkoutsSection(from, to, m_chkSets->GetValue()) < 0) return -1;
  }
  if (m_chkHealth->GetValue()) {
    SetStatus("Exporting health records...");
    if (WriteHealthSection(from, to) < 0) return -1;
  }
  return m_nRecordsWritten;
}

// Returns TRUE only when a file was completely written. The checks and questions all come before
// OpenOutput, so a refused export has not opened the target file.
BOOL CExportDlg::DoExport() {
  std::string path = FromWx(m_wndFile->GetValue());
  if (path.empty()) {
    UiMessageBox("Please enter a file to export the data to.", MB_OK | MB_ICONINFORMATION, "", this);
    m_wndFile->SetFocus();
    return FALSE;
  }
  // Done before the existence test, so that typing "log" asks about the "log.csv" that would
  // really be replaced.
  path = AddCsvExtension(path);
  if (FileExists(path) &&
      UiMessageBox(path + "\n\nThe file already exists. Do you want to replace it?",
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDYES)
    return FALSE;

  const CTime fromDay = m_wndFrom->GetDate(), toDay = m_wndTo->GetDate();
  // Widened to whole days: the same date in both fields runs from 00:00:00 to 23:59:59 and is
  // valid. Only a From day later than the To day fails the test below.
  const CTime from(fromDay.GetYear(), fromDay.GetMonth(), fromDay.GetDay(), 0, 0, 0);
  const CTime to(toDay.GetYear(), toDay.GetMonth(), toDay.GetDay(), 23, 59, 59);
  if (from > to) {
    UiMessageBox("Please select a valid period.", MB_OK | MB_ICONINFORMATION, "", this);
    m_wndFrom->SetFocus();
    return FALSE;
  }
  // The box for exercises, intervals and laps is not asked about, because ticking it ticks
  // Workouts too.
  if (!m_chkMeals->GetValue() && !m_chkWorkouts->GetValue() && !m_chkHealth->GetValue()) {
    UiMessageBox("Please select to export meals, workouts and/or heatlh records.", MB_OK | MB_ICONINFORMATION,
                 "", this);
    return FALSE;
  }

  const std::string condition = FormatExportCountCondition(g_currentProfileId, from, to);
  CZynDatabase& db = m_pDoc->m_Database;
  // Serves twice: zero ends the export before a file is opened, and any other total becomes the
  // range of the progress bar. Exercises, intervals and laps are not counted in it.
  int total = 0;
  if (m_chkMeals->GetValue()) total += db.GetRecordCount("Meal", condition.c_str());
  if (m_chkWorkouts->GetValue()) total += db.GetRecordCount("Workout", condition.c_str());
  if (m_chkHealth->GetValue()) total += db.GetRecordCount("Health", condition.c_str());
  if (total == 0) {
    UiMessageBox("There is no record for that period.", MB_OK | MB_ICONINFORMATION, "", this);
    return FALSE;
  }

  if (!OpenOutput(path)) {
    UiMessageBox(path +
                     "\n\nThe file could not be opened. Make sure that it is not currently opened in another "
                     "application (such as Excel) and that the path is valid.",
                 MB_OK | MB_ICONERROR, "", this);
    return FALSE;
  }

  CWaitCursorGuard wait;
  SetExporting(true);
  SetStatus("Exporting workouts...");
  m_wndProgress->SetRange(total);
  m_wndProgress->SetValue(0);
  m_lastYield = std::chrono::steady_clock::now();
  // Paints the status and the empty bar at once; the first yield comes 100 ms from now at the
  // earliest.
  Update();
  const int written = RunSections(from, to);
  BOOL result = FALSE;
  if (written < 0) {
    DiscardOutput();  // stopped by the user: no partial file
  } else if (!CloseOutput()) {
    DiscardOutput();
    UiMessageBox(path + "\n\nThe file could not be written completely.", MB_OK | MB_ICONERROR, "", this);
  } else if (written == 0) {
    // The count before the export was above zero, but the sections wrote no record, so the file
    // with nothing but its header is dropped.
    DiscardOutput();
    UiMessageBox("There is no record for that period.", MB_OK | MB_ICONINFORMATION, "", this);
  } else {
    // Done while the user answers: the bar full and nothing left to cancel.
    m_wndProgress->SetValue(m_wndProgress->GetRange());
    SetStatus("Export done");
    m_btnClose->SetLabel("Close");
    // Drawn before the question: the toolkit lays the bar's fill out in its
    // own loop, and the question's loop alone left the last one drawn.
    wxSafeYield(this, true);
    const std::string question =
        written == 1 ? std::string("Export completed! 1 record was exported.\n\nDo you want to open the file?")
                     : "Export completed! " + std::to_string(written) +
                           " records were exported.\n\nDo you want to open the file?";
    if (UiMessageBox(question, MB_YESNO | MB_ICONQUESTION, "", this) == IDYES) OpenExportedFile(path);
    // Set whatever the answer: the export is complete even if the user does not open the file, and
    // the caller then closes the dialog.
    result = TRUE;
  }
  // Comes after the question, so the inputs and Export stay disabled while it is open. It also
  // drops any cancel request that arrived too late to matter.
  SetExporting(false);
  return result;
}

void CExportDlg::OpenExportedFile(const std::string& path) {
  // xdg-open tells whether a program showed the file only when it ends,
  // maybe after this dialog has closed: the report then goes to the main
  // window.
  wxWeakRef<wxWindow> self(this);
  // Captures the path by value and the dialog by weak reference, because it may run after this
  // function has returned and the dialog is gone. One of its two numbers is 0 in either use: the
  // program's exit status comes from the callback, the error from a failed start.
  const auto report = [path, self](int status, int error) {
    const std::string text = DescribeOpenFailure(path, status, error);
    g_traceLog.Trace("CExportDlg::OpenExportedFile: %s\r\n", text.c_str());
    wxWindow* owner = self ? self.get() : wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    UiMessageBox(text, MB_OK | MB_ICONERROR, "", owner);
  };
  int error = 0;
  if (!OpenWithDefaultProgram(path, [report](int status) { report(status, 0); }, &error)) report(0, error);
}

// Runs the dialog modally and returns IDOK after a completed export, IDCANCEL otherwise. The
// document must not be null: DoExport uses its database without a check.
int RunExportDlg(wxWindow* parent, CZynDoc* document) {
  CExportDlg dialog(document, parent);
  return dialog.ShowModal();
}
