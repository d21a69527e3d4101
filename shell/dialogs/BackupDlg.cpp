/*
 * Collects a backup folder, runs the diary backup into it, and separately asks at closing time
 * whether to make one. In the backup dialog the folder travels through m_strFolder and the edit:
 * the constructor loads the stored path, OnInitDialog shows it, and the picker and the default
 * button replace both. OnOK reads the edit back, so typed text wins, and it alone stores the path
 * and starts the backup. The reminder dialog does no backup work; its end code tells the caller
 * what the user chose. The due test is plain arithmetic on two times passed in, so it reads no
 * clock or settings.
 */
#include "shell/dialogs/BackupDlg.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/settings.h>

#include "controls/FieldFit.h"
#include "controls/StaticEx.h"
#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "core/system/TraceLog.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kReminderDays = 7;

// Picture 224 of the reminder: a diary file and the copy beside it.
wxBitmap DrawAutoBackupPicture() {
  constexpr int kSize = 48;
  wxBitmap bitmap(kSize, kSize);
  wxMemoryDC dc(bitmap);
  // The dialog's face colour fills the square, so the picture shows no box around it.
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.Clear();
  // Paints the body, then the bottom ellipse, then the top one, which must come last to lie over
  // the body's upper edge. Each shape is 22 wide and 28 high, so the one placed at (24, 16) ends
  // at (46, 44), inside the 48-pixel square.
  auto cylinder = [&dc](int x, int y, const wxColour& body) {
    dc.SetPen(wxPen(wxColour(40, 40, 40)));
    dc.SetBrush(wxBrush(body));
    dc.DrawRectangle(x, y + 4, 22, 20);
    dc.DrawEllipse(x, y + 18, 22, 10);
    dc.DrawEllipse(x, y, 22, 10);
  };
  cylinder(2, 4, wxColour(120, 160, 220));
  cylinder(24, 16, wxColour(110, 190, 110));
  // An arrow towards the second cylinder: the shaft and both head strokes meet at (24, 40).
  dc.SetPen(wxPen(wxColour(200, 60, 30), 3));
  dc.DrawLine(14, 40, 24, 40);
  dc.DrawLine(20, 36, 24, 40);
  dc.DrawLine(20, 44, 24, 40);
  // The bitmap must leave the DC before it is handed on, since wxWidgets does not allow a bitmap
  // still selected into a DC to be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

bool IsBackupReminderDue(std::int64_t now, std::int64_t lastBackup) {
  if (lastBackup == 0) return true;
  // Signed whole days, rounded toward zero: a time in the future is negative.
  const std::int64_t days = (now - lastBackup) / kSecondsPerDay;
  // A part day does not count: 604,799 seconds since the last backup give 6 days and no reminder,
  // 604,800 give 7 and the reminder.
  return days >= kReminderDays;
}

// --- Backup -------------------------------------------------------------------

CBackupDlg::CBackupDlg(CZynDoc* doc, wxWindow* parent)
    : CResizableDialog(IDD, kPlacement, parent), m_pDoc(doc) {
  SetTitle("Backup");
  SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
  // Only loaded here; the edit is created empty and gets this text in OnInitDialog.
  m_strFolder = GetBackupPath();

  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndIntro = new CStaticEx(this, kIdIntro,
                             "You can make a backup of your meals, workouts and health records by "
                             "selecting a backup location and clicking OK. Choose Restore on the "
                             "Home tab if you ever need to restore the data.",
                             wxDefaultPosition, wxSize(420, 72));
  // As high as its lines wrapped in its width, at any font.
  m_wndIntro->FitHeightToText(420);
  top->Add(m_wndIntro, 0, wxEXPAND | wxALL, 10);
  top->Add(new wxStaticText(this, wxID_ANY, "&Backup location: "), 0, wxLEFT | wxRIGHT, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndFolder = new wxTextCtrl(this, kIdFolder);
  row->Add(m_wndFolder, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(new wxButton(this, kIdBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
           0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kIdDefault, "Default Location"), 0, wxRIGHT, 6);
  buttons->AddStretchSpacer();
  buttons->Add(MakeStdButtonRow(this));
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CBackupDlg::OnOK", [this] { OnOK(); });
  }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    RunTracingExceptions("CBackupDlg::OnBrowse", [this] { OnBrowse(); });
  }, kIdBrowse);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefaultLocation(); }, kIdDefault);
  // Cancel and the close box both end without touching the stored path, so a folder picked or
  // typed is dropped.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CBackupDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  ShowTextWhole(*m_wndFolder, ToWx(m_strFolder));
  // The sizer places the children at every size (no anchors): the intro and
  // the folder box take the width, the buttons keep to the right, and the
  // buttons' height the toolkit knows only once they are shown is laid out
  // too. Only the width changes.
  const int height = GetSize().y;
  // The current size becomes the smallest one, and the same height is also the largest, which
  // leaves only the width free.
  SetMinTrackSize(wxSize(GetSize().x, height));
  SetMaxTrackSize(wxSize(-1, height));
  return true;
}

void CBackupDlg::OnBrowse() {
  std::string chosen;
  // The picker is given the edit's present text rather than m_strFolder, so a path typed by hand
  // is taken into account. When it returns false, the edit and m_strFolder stay as they were.
  if (!Ui().PickFolder("Select a Backup Folder for Halvetra.", FromWx(m_wndFolder->GetValue()),
                       this, chosen))
    return;
  m_strFolder = chosen;
  ShowTextWhole(*m_wndFolder, ToWx(m_strFolder));
}

void CBackupDlg::OnDefaultLocation() {
  std::string folder;
  // The default is only a proposal at this point; it becomes the stored path when OnOK accepts it.
  GetDefaultBackupFolder(folder);
  m_strFolder = folder;
  ShowTextWhole(*m_wndFolder, ToWx(m_strFolder));
}

void CBackupDlg::OnOK() {
  m_strFolder = FromWx(m_wndFolder->GetValue());
  // An empty path is turned away before anything is stored, and the dialog stays open with the
  // focus in the edit.
  if (m_strFolder.empty()) {
    UiMessageBox(
        "Please specify a directory to store a copy of the current database file (zolmdb.db).",
        MB_OK | MB_ICONEXCLAMATION, "", this);
    m_wndFolder->SetFocus();
    return;
  }
  // Remembered for the next backup, also when this one fails.
  SetBackupPath(m_strFolder);
  // Without a document no backup is tried and the result is FALSE. The dialog still closes with
  // IDOK, so a caller must ask GetBackupResult to learn whether a copy was made.
  m_bBackupResult = m_pDoc != nullptr && m_pDoc->BackupDatabase(m_strFolder);
  CloseDialog(IDOK);
}

// --- The reminder ----------------------------------------------------------------

CAutoBackupDlg::CAutoBackupDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Automatic Backup") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, kIdPicture, DrawAutoBackupPicture()), 0, wxRIGHT, 12);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  for (const char* text :
       {"It is recommended that you make a backup of your data before closing the application. "
        "Should your data accidentally become unavailable, a recent backup minimizes the data "
        "loss.",
        "Click Backup to make a backup and close the application.",
        "Click Exit to close the application without making a backup."}) {
    auto* label = new wxStaticText(this, wxID_ANY, text);
    // Wrapped before the sizer measures the label, so that the fitted dialog has room for all the
    // lines.
    label->Wrap(360);
    texts->Add(label, 0, wxBOTTOM, 8);
  }
  row->Add(texts, 1, wxEXPAND);
  top->Add(row, 1, wxEXPAND | wxALL, 12);
  top->Add(MakeStdButtonRow(this, "Backup", "Exit"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);
  // IDOK stands for Backup. Exit and the close box both give IDCANCEL, so the caller cannot tell
  // those two apart.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDOK); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}
