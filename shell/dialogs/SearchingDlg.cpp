#include "shell/dialogs/SearchingDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>


#include "core/text/TextHelpers.h"
#include "core/system/TraceLog.h"
#include "core/db/WorkoutRS.h"
#include "core/db/ZynDatabase.h"
#include "core/doc/ZynDoc.h"
#include "platform/UiService.h"
#include "shell/frame/NoteSearch.h"

namespace {

constexpr int kCountEvery = 5;
constexpr const char* kStartFailed = "The search could not be initiated due to a system error.";

}  // namespace

std::uint32_t SFoundItem::SortTime() const {
  const CTime& time = kind == 0 ? workout.Date : health.Date;
  return static_cast<std::uint32_t>(time.GetTime());
}

CSearchingDlg::CSearchingDlg(CZynDoc* doc, const std::string& text, BOOL matchCase,
                             wxWindow* parent, HitHandler onHit)
    : CDialogEx(IDD, parent, "Searching"),
      m_pDoc(doc),
      m_strText(text),
      m_bMatchCase(matchCase),
      m_onHit(std::move(onHit)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndStatus = new wxStaticText(this, kIdStatus, "Searching records...", wxDefaultPosition,
                                 wxSize(260, -1));
  top->Add(m_wndStatus, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  m_wndProgress = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, wxSize(260, 16));
  top->Add(m_wndProgress, 0, wxEXPAND | wxALL, 10);
  top->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM,
           10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
}

CSearchingDlg::~CSearchingDlg() {
  m_bRunning = 0;
  // Notices still queued go with the channel; the worker is joined.
  if (m_channel) m_channel->Shutdown();
  if (m_pSearchDb) m_pSearchDb->Close();
}

bool CSearchingDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  CZynDatabase& database = m_pDoc->m_Database;
  m_nTotal = database.GetProfileRecordCount(g_currentProfileId, "Health") +
             database.GetProfileRecordCount(g_currentProfileId, "Workout");
  m_wndProgress->SetRange(std::max(m_nTotal, 1));
  m_wndProgress->SetValue(0);
  if (m_nTotal <= 0) {
    m_bEnded = true;
    // Closed once the modal loop runs: ending it from its opening would not.
    CallAfter([this] { CloseDialog(IDOK); });
    return true;
  }
  // A connection of the worker's own, made here on the UI thread: the
  // document's recordsets and statement cache stay the UI thread's.
  const std::string path = m_pDoc->GetDatabasePath();
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  m_pSearchDb = std::make_unique<CZynDatabase>();
  m_bRunning = 1;
  m_channel = std::make_unique<CWorkerChannel>();
  if (!m_pSearchDb->Open(folder) ||
      !m_channel->Start([this](CWorkerChannel& channel) { Work(channel); })) {
    m_bRunning = 0;
    m_bEnded = true;
    CallAfter([this] {
      UiMessageBox(kStartFailed, MB_OK | MB_ICONERROR, "", this);
      CloseDialog(IDOK);
    });
  }
  return true;
}

void CSearchingDlg::OnCancel() {
  if (m_bEnded) {
    CloseDialog(m_bCancelled ? IDCANCEL : IDOK);
    return;
  }
  if (m_bCancelled) return;
  m_bCancelled = true;
  Stop("Search cancelled!");
  if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->Disable();
  // The dialog closes on the worker's last notice, which it sends after the
  // record it is reading.
}

void CSearchingDlg::Stop(const char* text) {
  m_bRunning = 0;
  m_wndStatus->SetLabel(text);
  m_statusLog.push_back(text);
}

void CSearchingDlg::OnSearchNotify(int code, int count, const std::string& status,
                                   std::unique_ptr<SFoundItem> item) {
  switch (code) {
    case kSearchStatus:
      if (!m_bCancelled) {
        m_wndStatus->SetLabel(wxString::FromUTF8(status));
        m_statusLog.push_back(status);
      }
      break;
    case kSearchCount:
      m_progressLog.push_back(count);
      m_wndProgress->SetValue(std::min(count, m_wndProgress->GetRange()));
      break;
    case kSearchWorkout:
    case kSearchHealth:
      if (item && m_onHit) m_onHit(std::move(item));
      break;
    case kSearchEnd:
      m_bEnded = true;
      m_channel->Join();
      m_pSearchDb->Close();
      if (m_bCancelled) {
        CloseDialog(IDCANCEL);
      } else {
        Stop("Search completed!");
        CloseDialog(IDOK);
      }
      break;
    default:
      break;
  }
}

void CSearchingDlg::Work(CWorkerChannel& channel) {
  auto post = [this, &channel](int code, int count, std::string status,
                               std::unique_ptr<SFoundItem> item) {
    // A hit travels in a holder: dropped with the notice, it is freed.
    auto holder = std::make_shared<std::unique_ptr<SFoundItem>>(std::move(item));
    channel.Post([this, code, count, status = std::move(status), holder] {
      OnSearchNotify(code, count, status, std::move(*holder));
    });
  };
  const std::string text = m_bMatchCase ? GetSearchText() : LowerCaseText(GetSearchText());
  CZynDatabase& database = *m_pSearchDb;
  int count = 0;
  {
    const int workouts = database.GetProfileRecordCount(g_currentProfileId, "Workout");
    const int healths = database.GetProfileRecordCount(g_currentProfileId, "Health");
    auto consider = [&](const std::string& note, auto fill, int code) {
      ++count;
      if (count % kCountEvery == 0) post(kSearchCount, count, {}, nullptr);
      const std::string collapsed = CollapseWhitespace(note);
      int offset = 0, length = 0;
      if (!FindTextInNote(collapsed, m_bMatchCase, text, offset, length)) return;
      auto item = std::make_unique<SFoundItem>();
      item->note = collapsed;
      item->position = offset;
      item->length = length;
      fill(*item);
      post(code, 0, {}, std::move(item));
    };
    if (workouts > 0 && m_bRunning) {
      post(kSearchStatus, 0, "Searching workouts...", nullptr);
      CWorkoutRS rs(database);
      CWorkout workout;
      for (BOOL found = rs.FindLastWorkoutByDate(workout); found && m_bRunning;
           found = rs.FindPrevWorkoutByDate(workout)) {
        consider(workout.Notes, [&](SFoundItem& item) {
          item.kind = 0;
          item.workout = workout;
        }, kSearchWorkout);
      }
      rs.Close();
    }
    post(kSearchCount, count, {}, nullptr);
    if (healths > 0 && m_bRunning) {
      post(kSearchStatus, 0, "Searching health records...", nullptr);
      CHealthRS rs(database);
      CHealth health;
      for (BOOL found = rs.FindLastHealthByDate(health); found && m_bRunning;
           found = rs.FindPrevHealthByDate(health)) {
        consider(health.Notes, [&](SFoundItem& item) {
          item.kind = 1;
          item.health = health;
        }, kSearchHealth);
      }
      rs.Close();
    }
    post(kSearchCount, count, {}, nullptr);
  }
  post(kSearchEnd, 0, {}, nullptr);
}
