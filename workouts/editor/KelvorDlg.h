// The live-workout player (dialog 2199 "Kelvor!"): times the workout's sets
// and rests (the built-in list for a workout without sets) with a one-second timer, shows the time completed and
// remaining, the current item with its countdown and the next item, and
// beeps at the end of rests. It stores nothing: "Done" and "Cancel" just
// close it. The logic is CLivePlayer (workouts/items/LivePlayer.h).
#pragma once

#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/ButtonEx.h"
#include "controls/DialogEx.h"
#include "core/records/WorkoutSet.h"
#include "workouts/items/LivePlayer.h"

class CKelvorDlg : public CDialogEx {
 public:
  enum { IDD = 2199 };
  static constexpr int kIdRestart = 1000;
  static constexpr int kIdPrevious = 1001;
  static constexpr int kIdPlay = 1002;
  static constexpr int kIdNext = 1003;
  static constexpr int kIdAddExercise = 1005;
  static constexpr int kIdAddSet = 1006;
  static constexpr int kIdAddNote = 1007;
  static constexpr int kIdCompleted = 1008;
  static constexpr int kIdRemaining = 1009;
  static constexpr int kIdCurrent = 1010;
  static constexpr int kIdCountdown = 1011;
  static constexpr int kIdNextItem = 1168;
  static constexpr int kIdStop = 2202;

  // The caller's sets in row order and their exercises' names, as the set
  // list shows them; the player plays them (MakeLiveItems).
  explicit CKelvorDlg(const std::vector<CWorkoutSet>& sets, wxWindow* parent = nullptr,
                      const std::vector<std::string>& names = {});
  ~CKelvorDlg() override;

  bool OnInitDialog() override;

  void OnPlayPause();
  void OnNext();
  void OnPrevious();
  void OnRestart();
  // Pauses and asks whether to end the workout: Cancel resumes, OK stops
  // the timer and says "Workout completed.".
  void OnStop();
  // One timer tick at the clock's "now".
  void OnTick();

  const CLivePlayer& GetPlayer() const { return m_player; }
  bool IsTimerRunning() const { return m_timer.IsRunning(); }

  std::vector<CWorkoutSet> m_sets;
  wxStaticText* m_wndCompleted = nullptr;
  wxStaticText* m_wndRemaining = nullptr;
  wxStaticText* m_wndCurrent = nullptr;
  wxStaticText* m_wndCountdown = nullptr;
  wxStaticText* m_wndNextItem = nullptr;
  std::vector<wxStaticText*> m_captions;  // " Completed", " Remaining", " Now", " Next"
  CButtonEx* m_wndPlay = nullptr;
  CButtonEx* m_wndNext = nullptr;
  CButtonEx* m_wndPrevious = nullptr;

 private:
  // The texts, colours and buttons from the player's state.
  void ShowState();
  wxStaticText* AddField(wxWindow* parent, wxSizer* sizer, int id, const wxFont& font, int height);
  wxStaticText* AddCaption(wxWindow* parent, wxSizer* sizer, const char* text);

  CLivePlayer m_player;
  wxTimer m_timer;
  wxColour m_clrCaption;
  wxFont m_font24;
  wxFont m_font48;
};
