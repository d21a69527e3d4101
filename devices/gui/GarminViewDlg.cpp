/*
 * Shows one run's route as an HTML page in an embedded browser, and lets the user print it or
 * export the run as HTML or GPX. The dialog copies the run but only points to the lap and sample
 * arrays, so their owner must outlive it. OnInitDialog writes the page into a temporary folder and
 * loads it; closing the dialog or destroying it removes that folder. The exports are made afresh
 * from the run's data and do not use the temporary page.
 */
#include "devices/gui/GarminViewDlg.h"

#include <wx/sizer.h>

#include <cstdio>

#include "core/text/LocaleFormat.h"
#include "devices/RouteMapPage.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"

namespace {

constexpr unsigned kStrExportFailed = 2112;
constexpr unsigned kStrExportedTo = 2113;
constexpr char kPageName[] = "RouteMap.html";

}  // namespace

CGarminViewDlg::CGarminViewDlg(const SGARMINRUN& run, const std::vector<SGARMINLAP>& laps,
                               const std::vector<SGARMINSAMPLE>& samples, wxWindow* parent)
    : CDialogEx(IDD, parent, "Garmin View", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_run(run),
      m_pLaps(&laps),
      m_pSamples(&samples) {
  BuildControls();
}

// The pointers go to the container's whole arrays; the run's own index fields pick out its part of
// them.
CGarminViewDlg::CGarminViewDlg(int runIndex, const CGarminData& data, wxWindow* parent)
    : CDialogEx(IDD, parent, "Garmin View", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pLaps(&data.m_arrLaps),
      m_pSamples(&data.m_arrSamples) {
  // An index outside the container shows an empty run: no line, no marker.
  if (runIndex >= 0 && static_cast<std::size_t>(runIndex) < data.m_arrRuns.size())
    m_run = data.m_arrRuns[static_cast<std::size_t>(runIndex)];
  BuildControls();
}

// Covers a dialog destroyed without passing through its close handlers; after one of them this
// finds nothing left to remove.
CGarminViewDlg::~CGarminViewDlg() { RemoveTemporaryPage(); }

void CGarminViewDlg::BuildControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndBrowser = new CExplorer;
  m_wndBrowser->Create("Route map", 0, wxRect(0, 0, 760, 520), this, kIdBrowser);
  m_wndBrowser->SetMinSize(wxSize(760, 520));
  // Only the browser has a proportion, so resizing the dialog grows the map while the button row
  // keeps its height.
  top->Add(m_wndBrowser, 1, wxEXPAND | wxALL, 7);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_btnExportHtml = new wxButton(this, kIdExportHtml, "Export into HTML file");
  m_btnExportGpx = new wxButton(this, kIdExportGpx, "Export into GPX file");
  m_btnPrint = new wxButton(this, kIdPrint, "Print");
  auto* close = new wxButton(this, wxID_OK, "Close");
  row->Add(m_btnExportHtml, 0, wxRIGHT, 6);
  row->Add(m_btnExportGpx, 0, wxRIGHT, 6);
  row->Add(m_btnPrint, 0, wxRIGHT, 6);
  row->AddStretchSpacer();
  row->Add(close, 0);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
  SetSizerAndFit(top);

  BindCommand(kIdExportHtml, [this](wxCommandEvent&) { OnExportHtml(); });
  BindCommand(kIdExportGpx, [this](wxCommandEvent&) { OnExportGpx(); });
  BindCommand(kIdPrint, [this](wxCommandEvent&) { OnPrint(); });
  BindCommand(wxID_OK, [this](wxCommandEvent&) {
    RemoveTemporaryPage();
    CloseDialog(IDOK);
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    RemoveTemporaryPage();
    // Without Skip the default close handling would not run and the dialog would stay open.
    event.Skip();
  });
  // Escape acts as the Close button, so it too removes the temporary page first.
  SetEscapeId(wxID_OK);
}

// Only the first sample is read, so only its index is checked against the array. A run with
// firstSample 0 and lastSample -1 has no samples and falls through to startTime, which is used
// unconverted, while a sample's time must go through GarminToUnixTime.
std::int64_t CGarminViewDlg::GetStartUnixTime() const {
  const std::vector<SGARMINSAMPLE>& samples = *m_pSamples;
  if (m_run.firstSample >= 0 && m_run.firstSample <= m_run.lastSample &&
      static_cast<std::size_t>(m_run.firstSample) < samples.size())
    return GarminToUnixTime(samples[static_cast<std::size_t>(m_run.firstSample)].time);
  // A run without samples starts where the device says it does.
  return m_run.startTime;
}

std::string CGarminViewDlg::FormatTitle() const {
  const CTime start(GetStartUnixTime());
  char title[256];
  std::snprintf(title, sizeof title, "Garmin Run on %s at %s", FormatShortDate(start).c_str(),
                FormatTimeOfDay(start, true).c_str());
  return title;
}

// Gives the name without extension, which each export adds. Every part is padded with zeros, so
// names sort by start time: 7:08:09 ends the name as 07-08-09. Hyphens stand in for colons, which
// Windows does not allow in file names.
std::string CGarminViewDlg::FormatExportName() const {
  const CTime start(GetStartUnixTime());
  char name[64];
  std::snprintf(name, sizeof name, "%04d-%02d-%02d_%02d-%02d-%02d", start.GetYear(), start.GetMonth(),
                start.GetDay(), start.GetHour(), start.GetMinute(), start.GetSecond());
  return name;
}

bool CGarminViewDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  SetTitle(ToWx(FormatTitle()));
  RemoveTemporaryPage();  // a second opening writes a fresh page
  // The page lies alone in a private folder of its own, with its library;
  // a page that cannot be made leaves the browser empty, as a missing file
  // would.
  FILE* file = nullptr;
  std::string folder, page;
  if (CreatePrivatePage("ZYN", kPageName, folder, page, &file)) {
    // Kept before anything is written, so the folder is removed later even when the write fails.
    m_strTempFolder = folder;
    m_strTempPage = page;
    const std::string text =
        FormatRouteMapHtml(*m_pSamples, m_run, *m_pLaps, GetPageFilesName(page), GetMapTiles());
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose writes out what is still buffered, so a full disk may show only here. It stands first
    // in the condition to close the file after a short write too, and before the browser reads the
    // page.
    if (std::fclose(file) == 0 && written) CopyLeafletBeside(page);
    m_wndBrowser->Navigate(page);
  }
  return true;
}

void CGarminViewDlg::OnExportHtml() {
  SaveFileRequest request;
  request.title = "Export into HTML file";
  request.filter = ConvertFileFilter("HTML Files (*.html)|*.html||");
  request.defaultExtension = "html";
  request.fileName = FormatExportName() + ".html";
  request.overwritePrompt = true;
  request.owner = this;
  std::string path;
  // A cancelled choice ends the export without a message.
  if (!Ui().PickSaveFile(request, path)) return;
  ShowExportResult(WriteRouteMapHtml(*m_pSamples, m_run, *m_pLaps, path) != FALSE, path);
}

void CGarminViewDlg::OnExportGpx() {
  SaveFileRequest request;
  request.title = "Export into GPX file";
  request.filter = ConvertFileFilter("GPX Files (*.gpx)|*.gpx||");
  request.defaultExtension = "gpx";
  request.fileName = FormatExportName() + ".gpx";
  request.overwritePrompt = true;
  request.owner = this;
  std::string path;
  if (!Ui().PickSaveFile(request, path)) return;
  ShowExportResult(WriteGpxFile(m_run, *m_pLaps, *m_pSamples, path) != FALSE, path);
}

void CGarminViewDlg::ShowExportResult(bool ok, const std::string& path) {
  if (ok)
    UiMessageBox(LoadResString(kStrExportedTo) + "\n" + path, MB_OK | MB_ICONINFORMATION, "", this);
  else
    UiMessageBox(path + "\n\n" + LoadResString(kStrExportFailed), MB_OK | MB_ICONERROR, "", this);
}

// Prints what the browser holds, so it relies on the page OnInitDialog loaded.
void CGarminViewDlg::OnPrint() { m_wndBrowser->Print(); }

// The whole folder goes, as the map library's files lie beside the page. Clearing the names makes
// a repeated call harmless, which matters because the close handlers, the destructor and
// OnInitDialog all call this.
void CGarminViewDlg::RemoveTemporaryPage() {
  if (m_strTempFolder.empty()) return;
  RemoveFolderTree(m_strTempFolder);
  m_strTempFolder.clear();
  m_strTempPage.clear();
}
