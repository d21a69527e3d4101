// The live-workout player without a window: a list of timed items (warm-up,
// sets, rests, cool-down) stepped through against the clock, with the texts
// the player dialog shows and the tones it sounds at the end of rests.
//
// Times are whole seconds of the clock the caller passes ("now"). The workout
// and the current item each have a virtual start, moved later by every pause,
// so that "Completed", "Remaining" and the countdown stand still while paused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/WorkoutSet.h"

// One timed item: its name (may hold a line break) and its length in seconds.
struct SITEM {
  std::string strName;
  int nDuration = 0;
};

// The player's built-in list of 14 items (845 seconds in all).
std::vector<SITEM> GetBuiltInLiveItems();

// The items of a strength workout's sets, in row order: for each set and
// each of its Sets (one when Sets is 0) an item "<name>\nSet k: <reps> x
// <weight> <unit>" (the sub-set of that set when each set has its own,
// else sub-set 1; "<reps> reps" without a weight, "<weight> <unit>"
// without repetitions; a time-based set counts seconds, "45 sec"), then, unless it is the last item or the set has no
// rest ("None!" or 0), a "Rest" of the set's rest. A set lasts its
// repetitions times its seconds per repetition, or 3 seconds a repetition
// when none is given; a time-based set its repetitions in seconds; 30
// seconds without repetitions. names[i] names sets[i] ("" or missing: no
// name line). Scratched sets are left out. Without a set to play, the
// built-in list.
std::vector<SITEM> MakeLiveItems(const std::vector<CWorkoutSet>& sets, const std::vector<std::string>& names);

// "%lld:%02d": whole minutes, then seconds with two digits ("14:05").
std::string FormatPlayerTime(std::int64_t seconds);

// A tone the player asks for: 0 ms means none.
struct SPlayerTone {
  unsigned frequency = 0;
  unsigned duration = 0;
};

class CLivePlayer {
 public:
  static constexpr unsigned kToneFrequency = 880;

  explicit CLivePlayer(std::vector<SITEM> items);

  // The opening state: the first item shown, "Completed" 0:00, "Remaining"
  // the sum of all durations, the countdown the first item's; paused, never
  // started.
  void Init(std::int64_t now);

  // Goes to item index (clamped to the list); nothing when it is the current
  // one. While paused, the pause so far is taken off the workout's time.
  void GoToItem(int index, std::int64_t now);
  // The durations of item index and all after it.
  std::int64_t SumDurations(int index) const;

  // Play/pause: starts or resumes when paused, pauses when running.
  void PlayPause(std::int64_t now);
  void Resume(std::int64_t now);
  void Pause(std::int64_t now);
  // Next, previous and restart the item: move, reset "Remaining" and the
  // countdown to the item's full length, and pause.
  void Next(std::int64_t now);
  void Previous(std::int64_t now);
  void Restart(std::int64_t now);
  // The stop question was confirmed: no more ticks, and no command changes
  // the display again.
  void Finish() { m_bFinished = true; }

  // One second passed: updates the texts; returns the tone to sound.
  SPlayerTone Tick(std::int64_t now);

  const std::vector<SITEM>& GetItems() const { return m_items; }
  int GetCurrentIndex() const { return m_nCurrent; }
  bool IsRunning() const { return m_bRunning; }
  bool IsStarted() const { return m_bStarted; }
  bool IsFinished() const { return m_bFinished; }
  bool IsRest() const { return m_bRest; }

  // What the display shows.
  std::string m_strCompleted;
  std::string m_strRemaining;
  std::string m_strCountdown;      // the countdown field as shown (empty while blinking off)
  std::string m_strCountdownText;  // the countdown the blinking shows
  std::string m_strCurrent;
  std::string m_strNext;
  std::string m_strPlayLabel = ">";
  bool m_bNextEnabled = true;
  bool m_bPreviousEnabled = false;

 private:
  // "Remaining" and the countdown set to the current item's full length.
  void ShowItemStart();

  std::vector<SITEM> m_items;
  int m_nCurrent = -1;
  bool m_bRunning = false;
  bool m_bStarted = false;
  bool m_bBlink = false;
  bool m_bRest = false;
  bool m_bFinished = false;
  std::int64_t m_firstStart = 0;
  std::int64_t m_workoutStart = 0;  // virtual start of the workout
  std::int64_t m_itemStart = 0;     // virtual start of the current item
  std::int64_t m_pauseStart = 0;    // 0 when no pause is under way
  std::int64_t m_elapsed = 0;
};
