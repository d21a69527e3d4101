// The workout editor's attached exercise files: the list on the General
// page and the actions of its rows.
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <cstdio>
#include <fstream>

#include "controls/ReportListExtents.h"
#include "controls/SeparatorCtrl.h"
#include "controls/StaticEx.h"
#include "core/text/LocaleFormat.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Launcher.h"
#include "platform/UiService.h"
#include "resources/StringTable.h"
#include "workouts/editor/DailyWorkoutDlg.h"
#include "workouts/editor/FilesListCtrl.h"
#include "workouts/editor/WorkoutGeneralDlg.h"

namespace {

using G = CWorkoutGeneralDlg;

// Bits of Workout_Data that mark an attached file of either kind. They say that the workout has
// such a file, not that it was found: the Get...Path calls answer that separately.
constexpr DWORD kGpsBit = 0x10;
constexpr DWORD kGpbxBit = 0x01000000;
constexpr unsigned kStrNoRoute = 2120;
constexpr unsigned kStrExportFailed = 2112;
constexpr unsigned kStrExportedTo = 2113;

const char kGpsNotFound[] = "The GPS file could not be found.";
const char kFileNotLocated[] = "\n\nThe file could not be located.";
const char kFolderNotOpened[] = "The file location could not be opened due to an unexpected system error.";

// The file's name: the path after its last separator.
std::string FileNameOf(const std::string& path) {
  // Both kinds of separator count, so a path written with backslashes splits too: "logs\ride.gpb"
  // gives "ride.gpb". A bare name comes back whole.
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? path : path.substr(0, cut);
}

std::string Timestamp(const CTime& date) {
  // The text takes 19 characters for a four-digit year, and snprintf cuts off anything past the
  // buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.GetYear(), date.GetMonth(), date.GetDay(),
                date.GetHour(), date.GetMinute(), date.GetSecond());
  return text;
}

}  // namespace

// Shows the file controls only for a workout with attached files. Without files, or with a list of
// another class, the early return also leaves the menu commands unbound.
void CDailyWorkoutDlg::InitFilesList() {
  G* page = m_pGeneral;
  m_wndFiles = dynamic_cast<CFilesListCtrl*>(page->m_wndFiles);
  wxWindow* heading = page->FindWindow(G::kIdHeadingFiles);
  const CWorkout& w = m_model.workout;
  const bool any = w.HasAttachedFiles() != FALSE;
  for (wxWindow* window : {heading, static_cast<wxWindow*>(page->m_wndTipIcon), page->m_wndFiles})
    if (window) window->Show(any);
  if (!any || !m_wndFiles) return;
  auto images = std::make_unique<wxImageList>(16, 16, true, 2);
  // The order of the icons is the picture number AddFileRow gets: 0 for heart rate, 1 for both
  // route kinds. A blank bitmap stands in for an icon that fails to load, so that the second never
  // slides to position 0.
  for (int icon : {110, 322}) {
    const wxBitmap bitmap = LoadIconResource(icon, wxSize(16, 16));
    images->Add(bitmap.IsOk() ? bitmap : wxBitmap(16, 16));
  }
  m_wndFiles->SetRowImages(std::move(images));
  m_wndFiles->SetFont(GetDefaultGuiFont());
  m_wndFiles->SetBkColor(FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  m_wndFiles->InsertColumn(0, "Files", LVCFMT_LEFT);
  int row = 0;
  std::string path;
  if (w.HasHeartRateFile()) {
    const BOOL found = w.GetHeartRateFilePath(path);
    // The row is added whether or not the file was found. Its data holds the kind in the high
    // word, which KindOf reads back in OpenFileFolder, and the found flag in the lowest bit.
    AddFileRow(row, path, 0, static_cast<DWORD>(CFilesListCtrl::kHeartRate) << 16 | (found ? 1 : 0));
  }
  if (w.Workout_Data & kGpsBit) {
    const BOOL found = w.GetGpsFilePath(path);
    AddFileRow(row, path, 1, static_cast<DWORD>(CFilesListCtrl::kGps) << 16 | (found ? 1 : 0));
  }
  if (w.Workout_Data & kGpbxBit) {
    const BOOL found = w.GetGpbxFilePath(path);
    AddFileRow(row, path, 1, static_cast<DWORD>(CFilesListCtrl::kGpbx) << 16 | (found ? 1 : 0));
  }
  // The one column fills the list and is never narrower than its longest
  // name; the list has its width only once the page is laid out.
  auto fitColumn = [list = m_wndFiles] {
    // The floor of 24 pixels covers the time before layout, when the client width can be close to
    // nothing.
    const int width = std::max(24, list->GetClientSize().x);
    if (list->GetColumnWidth(0) != width) list->SetColumnWidth(0, width);
    WidenReportColumn(*list, 0);
  };
  fitColumn();
  m_wndFiles->Bind(wxEVT_SIZE, [fitColumn](wxSizeEvent& event) {
    // Skipping the event lets the list's own size handling run as well.
    event.Skip();
    fitColumn();
  });
  // These ids match the cases of OnFileCommand one for one; a new command needs an entry in both
  // places.
  for (int id : {kCmdViewHrm, kCmdMailHrm, kCmdOpenFolder, kCmdViewGps, kCmdGpsMap, kCmdRouteMap, kCmdExportGpx,
                 kCmdExportHtml, kCmdMailGps, kCmdMailGpbx, kCmdViewGpbxHeartRate})
    Bind(wxEVT_MENU, [this, id](wxCommandEvent&) { OnFileCommand(id); }, id);
}

// The row number advances only after a successful insertion, so a failed one leaves no gap and the
// next file takes its position.
void CDailyWorkoutDlg::AddFileRow(int& row, const std::string& path, int picture, DWORD data) {
  const int at = m_wndFiles->InsertItem(row, FileNameOf(path), picture);
  if (at < 0) return;
  m_wndFiles->SetItemData(at, static_cast<LPARAM>(data));
  ++row;
}

std::unique_ptr<wxMenu> CDailyWorkoutDlg::BuildFileMenu() {
  return m_wndFiles ? m_wndFiles->BuildContextMenu() : nullptr;
}

// An unknown kind empties the path as well as answering false, because OpenFileFolder goes by the
// path and not by the answer.
bool CDailyWorkoutDlg::FindFileOf(int kind, std::string& path) const {
  const CWorkout& w = m_model.workout;
  switch (kind) {
    case CFilesListCtrl::kHeartRate: return w.GetHeartRateFilePath(path) != FALSE;
    case CFilesListCtrl::kGps: return w.GetGpsFilePath(path) != FALSE;
    case CFilesListCtrl::kGpbx: return w.GetGpbxFilePath(path) != FALSE;
    default: path.clear(); return false;
  }
}

bool CDailyWorkoutDlg::ReadGpbxFile(SGpbxRoute& route) {
  std::string path;
  // Puts the path in front of the text and returns false, so that a failed step can report and
  // leave in one statement. The path is captured by reference and is therefore the one
  // GetGpbxFilePath has filled in by then.
  auto fail = [&](const char* text) {
    UiMessageBox(path + text, MB_OK | MB_ICONERROR, "", this);
    return false;
  };
  if (!m_model.workout.GetGpbxFilePath(path)) return fail(kGpbxNotFound);
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(kGpbxNotOpened);
  // The extra parentheses around the first iterator keep the line from being parsed as a function
  // declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return fail(kGpbxUnreadable);
  switch (CheckGpbxFile(std::move(bytes), route)) {
    case EGpbxCheck::kOk: return true;
    case EGpbxCheck::kEmpty: return fail(kGpbxEmpty);
    case EGpbxCheck::kDamaged: return fail(kGpbxUnreadable);
  }
  return false;
}

void CDailyWorkoutDlg::OnFileCommand(int id) {
  const CWorkout& w = m_model.workout;
  std::string path;
  switch (id) {
    case kCmdViewHrm:
      m_calls.viewHrmFile(w);
      break;
    case kCmdMailHrm:
      m_calls.mailHrmFile(w);
      break;
    case kCmdViewGps:
      if (w.GetGpsFilePath(path))
        m_calls.runGpsViewer(path);
      else
        UiMessageBox(kGpsNotFound, MB_OK | MB_ICONERROR, "", this);
      break;
    case kCmdGpsMap:
      m_calls.showGpsMap(this, *m_pDoc, w);
      break;
    case kCmdMailGps:
    case kCmdMailGpbx: {
      const bool gps = id == kCmdMailGps;
      // Mailing ends without a message when the workout lacks this kind of file or its path is not
      // found.
      if ((w.Workout_Data & (gps ? kGpsBit : kGpbxBit)) == 0) break;
      if (!(gps ? w.GetGpsFilePath(path) : w.GetGpbxFilePath(path))) break;
      m_calls.sendMail("", std::string(gps ? "GPB" : "GPBX") + " exercise file on " + Timestamp(w.Date), {path});
      break;
    }
    case kCmdViewGpbxHeartRate:
      if (w.GetGpbxFilePath(path))
        m_calls.runHrmViewer(path);
      else
        UiMessageBox(path + kFileNotLocated, MB_OK | MB_ICONERROR, "", this);
      break;
    case kCmdRouteMap: {
      SGpbxRoute route;
      // ReadGpbxFile has already shown its own message when it fails.
      if (!ReadGpbxFile(route)) break;
      if (route.HasRoute())
        m_calls.routeDialog(this, route);
      else
        UiMessageBox(LoadResString(kStrNoRoute), MB_OK | MB_ICONINFORMATION, "", this);
      break;
    }
    case kCmdExportGpx:
    case kCmdExportHtml:
      ExportRoute(id == kCmdExportGpx);
      break;
    case kCmdOpenFolder:
      OpenFileFolder();
      break;
    default:
      break;
  }
}

// The route is read and checked before a file name is asked for, so the user never picks a target
// for a workout that has nothing to export.
void CDailyWorkoutDlg::ExportRoute(bool gpx) {
  SGpbxRoute route;
  if (!ReadGpbxFile(route)) return;
  if (!route.HasRoute()) {
    UiMessageBox(LoadResString(kStrNoRoute), MB_OK | MB_ICONINFORMATION, "", this);
    return;
  }
  const CTime& date = m_model.workout.Date;
  char name[48];
  // Hyphens replace the colons of the time, which some file systems refuse in names. With "html"
  // the name takes 24 characters for a four-digit year, well inside the 48.
  std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d.%s", date.GetYear(), date.GetMonth(),
                date.GetDay(), date.GetHour(), date.GetMinute(), date.GetSecond(), gpx ? "gpx" : "html");
  SaveFileRequest request;
  request.title = gpx ? "Export to a GPX File" : "Export to a HTML File";
  request.filter = gpx ? "GPX Files (*.gpx)|*.gpx" : "HTML Files (*.html)|*.html";
  request.defaultExtension = gpx ? "gpx" : "html";
  request.fileName = name;
  request.overwritePrompt = true;
  request.owner = this;
  std::string path;
  // Cancelling the file choice ends the export without a message.
  if (!Ui().PickSaveFile(request, path)) return;
  const BOOL written = gpx ? m_calls.writeGpx(route, path) : m_calls.writeMapPage(route, path);
  if (written)
    UiMessageBox(LoadResString(kStrExportedTo) + "\n" + path, MB_OK | MB_ICONINFORMATION, "", this);
  else
    UiMessageBox(path + "\n\n" + LoadResString(kStrExportFailed), MB_OK | MB_ICONERROR, "", this);
}

void CDailyWorkoutDlg::OpenFileFolder() {
  if (!m_wndFiles) return;
  // Starting from -1 makes the search begin at the first row.
  const int row = m_wndFiles->GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  std::string path;
  // The answer is ignored on purpose: as long as a path was filled in, its folder is opened even
  // if the file itself was not found.
  FindFileOf(CFilesListCtrl::KindOf(m_wndFiles->GetItemData(row)), path);
  if (path.empty()) return;
  // Declared outside the block so that the wait cursor is gone before the error message appears.
  bool started = false;
  {
    CWaitCursorGuard wait;
    // The folder is one argument of the opener, never part of a command line.
    started = LaunchProgram("xdg-open", {FolderOf(path)});
  }
  if (!started) UiMessageBox(kFolderNotOpened, MB_OK | MB_ICONERROR, "", this);
}
