// "Searching": runs the search of Find in notes on a worker thread and shows
// its progress. The worker reads every workout and then every health record
// of the current profile, newest first, through a connection of its own to
// the diary, and hands each record whose note holds the text to the Find
// dialog. Cancel stops it after the record it is reading; no thread is
// ever ended by force.
#pragma once

#include <wx/gauge.h>
#include <wx/stattext.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/DialogEx.h"
#include "core/records/Health.h"
#include "core/records/Workout.h"
#include "core/gui/WorkerChannel.h"

class CZynDoc;
class CZynDatabase;

// One hit: the record's kind (0 workout, 1 health record), its note with
// each run of white space made one blank, where the match starts and how
// many of the note's bytes it covers, and a copy of the record.
struct SFoundItem {
  int kind = 0;
  std::string note;
  int position = 0;
  int length = 0;
  CWorkout workout;
  CHealth health;
  // The low 32 bits of the record's time, by which hits are sorted.
  std::uint32_t SortTime() const;
};

// WM_APP_SEARCHNOTIFY and its wParam values.
inline constexpr unsigned WM_APP_SEARCHNOTIFY = 0x806E;
enum SearchNotify { kSearchStatus = 0, kSearchCount, kSearchWorkout, kSearchHealth, kSearchEnd };

class CSearchingDlg : public CDialogEx {
 public:
  enum { IDD = 218 };
  static constexpr int kIdStatus = 1269;
  static constexpr int kIdProgress = 1268;

  // A hit handed on to the Find dialog, which owns it from then on.
  using HitHandler = std::function<void(std::unique_ptr<SFoundItem> item)>;

  CSearchingDlg(CZynDoc* doc, const std::string& text, BOOL matchCase, wxWindow* parent,
                HitHandler onHit);
  ~CSearchingDlg() override;

  // Counts the records, then starts the worker; with none the dialog closes
  // at once (IDOK).
  bool OnInitDialog() override;
  // Cancel: the worker stops after its current record; the dialog closes
  // (IDCANCEL) once the worker has ended.
  void OnCancel();

  // A copy of the search text.
  std::string GetSearchText() const { return m_strText; }

  // What the worker reported, in order (tests): the progress positions and
  // the status texts.
  std::vector<int> m_progressLog;
  std::vector<std::string> m_statusLog;
  wxStaticText* m_wndStatus = nullptr;
  wxGauge* m_wndProgress = nullptr;
  int m_nTotal = 0;

 private:
  // The worker's notices, on the UI thread.
  void OnSearchNotify(int code, int count, const std::string& status,
                      std::unique_ptr<SFoundItem> item);
  void Stop(const char* text);
  void Work(CWorkerChannel& channel);

  CZynDoc* m_pDoc = nullptr;
  std::string m_strText;
  BOOL m_bMatchCase = FALSE;
  HitHandler m_onHit;
  std::unique_ptr<CZynDatabase> m_pSearchDb;  // the worker's own connection to the diary
  std::atomic<int> m_bRunning{0};         // 1 while the search may go on
  bool m_bCancelled = false;
  bool m_bEnded = false;
  std::unique_ptr<CWorkerChannel> m_channel;
};
