/*
 * Turns a workout's sets into timed items and steps through them against a clock the caller
 * supplies. MakeLiveItems builds the list, Init shows its first item, and Tick then works out the
 * texts from the virtual start times instead of counting down, so a late tick does not distort the
 * elapsed time. Pausing records a moment, and Resume, GoToItem and Restart shift the starts by the
 * time since. Init comes first: until an item is current the index is -1 and Tick does nothing.
 */
#include "workouts/items/LivePlayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/text/LocaleFormat.h"
#include "core/text/TextHelpers.h"
#include "core/text/Units.h"
#include "workouts/items/ExerciseSetRules.h"

std::vector<SITEM> GetBuiltInLiveItems() {
  return {
      {"Warm-up", 5},
      {"Rest", 35},
      {"Bench\nSet 1: 10 x 100 lb", 5},
      {"Rest", 35},
      {"Bench\nSet 2: 10 x 100 lb", 30},
      {"Rest", 60},
      {"Bench\nSet 3: 8 x 110 lb", 24},
      {"Rest", 180},
      {"Arm Curls\nSet 1: 6 x 70 lb", 18},
      {"Rest", 60},
      {"Arm Curls\nSet 2: 6 x 70 lb", 18},
      {"Rest", 60},
      {"Arm Curls\nSet 3: 5 x 75 lb", 15},
      {"Cool-down", 300},
  };
}

namespace {

constexpr LONG kScratched = 0x1;   // struck through in the set list
constexpr int kSecondsPerRep = 3;  // the built-in list's pace
constexpr int kSecondsWithoutReps = 30;

// "10 x 100 lb", "10 reps", "100 lb" or ""; a time-based set counts
// seconds ("45 sec").
std::string SubsetText(const CWorkoutSet& set, int subset) {
  const int reps = set.Reps[subset];
  const char* counted = (set.Field_Int_2 & kSetFlagTimeBased) ? " sec" : " reps";
  std::string weight;
  if (set.Weights[subset] != 0) {
    weight = FormatLocaleNumber(set.Weights[subset], 0);
    const std::string unit = GetWeightUnitText(GetSetWeightUnit(set));
    if (!unit.empty()) weight += " " + unit;
  }
  if (reps != 0 && !weight.empty())
    return std::to_string(reps) + ((set.Field_Int_2 & kSetFlagTimeBased) ? " sec x " : " x ") + weight;
  if (reps != 0) return std::to_string(reps) + counted;
  return weight;
}

// The seconds per repetition sit in the top byte of the set's 32-bit duration. Ten repetitions
// last 40 seconds when that byte is 4, and 30 when it is 0 and the default pace applies.
int SubsetSeconds(const CWorkoutSet& set, int subset) {
  const int reps = set.Reps[subset];
  if (reps == 0) return kSecondsWithoutReps;
  if (set.Field_Int_2 & kSetFlagTimeBased) return reps;
  const int perRep = static_cast<int>((static_cast<std::uint32_t>(set.Duration.GetTotalSeconds()) >> 24) & 0xFF);
  return reps * (perRep > 0 ? perRep : kSecondsPerRep);
}

}  // namespace

std::vector<SITEM> MakeLiveItems(const std::vector<CWorkoutSet>& sets, const std::vector<std::string>& names) {
  std::vector<SITEM> items;
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const CWorkoutSet& set = sets[i];
    if (set.Field_Int_2 & kScratched) continue;
    const std::string name = i < names.size() ? names[i] : std::string();
    // Each set its own sub-set only when the second one is filled in.
    const bool eachSet = set.Reps[1] != 0 && set.Sets > 1;
    // Counts the sub-sets filled without a gap, the first one always included. With repetitions
    // 10, 8, 0 this is 2, so when each set has its own sub-set, the third and later sets repeat
    // the second.
    int filled = 1;
    while (filled < CWorkoutSet::kSubsetCount && set.Reps[filled] != 0) ++filled;
    const int count = std::max<int>(set.Sets, 1);
    // The no-rest bit wins over a rest time still stored in the set.
    const std::int64_t rest = (set.Field_Int_2 & kSetFlagNoRest) ? 0 : set.Recovery.GetTotalSeconds();
    for (int k = 0; k < count; ++k) {
      const int subset = eachSet ? std::min(k, filled - 1) : 0;
      std::string label = "Set " + std::to_string(k + 1);
      const std::string what = SubsetText(set, subset);
      if (!what.empty()) label += ": " + what;
      items.push_back({name.empty() ? label : name + "\n" + label, SubsetSeconds(set, subset)});
      if (rest > 0) items.push_back({"Rest", static_cast<int>(rest)});
    }
  }
  // Reached with no sets at all and also when every set is scratched.
  if (items.empty()) return GetBuiltInLiveItems();
  // Nothing to rest for after the last set.
  if (items.back().strName == "Rest") items.pop_back();
  return items;
}

// Minutes are not carried into hours: 3725 seconds read "62:05". Negative input shows as "0:00",
// which Tick needs once the last item has run past its end.
std::string FormatPlayerTime(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02d", static_cast<long long>(seconds / 60),
                static_cast<int>(seconds % 60));
  return text;
}

CLivePlayer::CLivePlayer(std::vector<SITEM> items) : m_items(std::move(items)) {}

void CLivePlayer::Init(std::int64_t now) {
  GoToItem(0, now);
  m_strCompleted = FormatPlayerTime(0);
  m_strRemaining = FormatPlayerTime(SumDurations(0));
  m_strCountdownText = m_items.empty() ? FormatPlayerTime(0) : FormatPlayerTime(m_items[0].nDuration);
  m_strCountdown = m_strCountdownText;
  m_bRunning = false;
  m_bStarted = false;
  m_strPlayLabel = ">";
}

void CLivePlayer::GoToItem(int index, std::int64_t now) {
  // With an empty list the index stays -1, which the other methods test before they use an item.
  if (m_items.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(m_items.size()) - 1);
  if (index == m_nCurrent) return;
  m_nCurrent = index;
  m_itemStart = now;
  // Takes the pause so far off the workout time and restarts it at now, so that Resume adds only
  // what follows. Paused at 100, moved at 110 and resumed at 130, the workout start shifts by 10
  // and then 20, and the item start goes from 110 to 130, giving the item its full length.
  if (m_pauseStart != 0) {
    m_workoutStart += now - m_pauseStart;
    m_pauseStart = now;
  }
  const SITEM& item = m_items[index];
  m_bRest = CompareNoCase(item.strName, "Rest") == 0;
  m_strCurrent = item.strName;
  m_bPreviousEnabled = index > 0;
  if (index + 1 < static_cast<int>(m_items.size())) {
    m_strNext = m_items[index + 1].strName;
    m_bNextEnabled = true;
  } else {
    m_strNext = "That's it!";
    m_bNextEnabled = false;
  }
}

std::int64_t CLivePlayer::SumDurations(int index) const {
  std::int64_t sum = 0;
  for (int i = std::max(index, 0); i < static_cast<int>(m_items.size()); ++i) sum += m_items[i].nDuration;
  return sum;
}

void CLivePlayer::PlayPause(std::int64_t now) {
  if (m_bFinished) return;
  if (m_bRunning)
    Pause(now);
  else
    Resume(now);
}

void CLivePlayer::Resume(std::int64_t now) {
  if (m_bFinished || m_bRunning) return;
  // The first start sets both virtual starts to now, so time spent browsing items before it counts
  // for nothing. Later resumes move both by the length of the pause.
  if (!m_bStarted) {
    m_firstStart = m_workoutStart = m_itemStart = now;
    m_bStarted = true;
    m_pauseStart = 0;
  } else if (m_pauseStart != 0) {
    m_itemStart += now - m_pauseStart;
    m_workoutStart += now - m_pauseStart;
    m_pauseStart = 0;
  }
  m_strPlayLabel = "||";
  m_strCountdown = m_strCountdownText;
  m_bRunning = true;
}

void CLivePlayer::Pause(std::int64_t now) {
  if (!m_bRunning) return;
  // Zero stands for no pause, so the clock passed in must not be 0 here.
  m_pauseStart = now;
  m_strPlayLabel = ">";
  m_strCountdown.clear();
  m_bBlink = true;
  m_bRunning = false;
}

void CLivePlayer::ShowItemStart() {
  m_strRemaining = FormatPlayerTime(SumDurations(m_nCurrent));
  m_strCountdownText = FormatPlayerTime(m_nCurrent >= 0 ? m_items[m_nCurrent].nDuration : 0);
  m_strCountdown = m_strCountdownText;
}

void CLivePlayer::Next(std::int64_t now) {
  if (m_bFinished) return;
  // The move comes before the pause: while running, m_pauseStart is still 0, so GoToItem leaves
  // the workout start alone and the pause then begins at the new item's start.
  GoToItem(m_nCurrent + 1, now);
  ShowItemStart();
  Pause(now);
}

void CLivePlayer::Previous(std::int64_t now) {
  if (m_bFinished) return;
  GoToItem(m_nCurrent - 1, now);
  ShowItemStart();
  Pause(now);
}

void CLivePlayer::Restart(std::int64_t now) {
  if (m_bFinished || m_nCurrent < 0) return;
  m_itemStart = now;
  // As going to an item: a pause under way so far is not workout time, and
  // the item's new start must not be moved on by it when play resumes.
  if (m_pauseStart != 0) {
    m_workoutStart += now - m_pauseStart;
    m_pauseStart = now;
  }
  ShowItemStart();
  Pause(now);
}

SPlayerTone CLivePlayer::Tick(std::int64_t now) {
  SPlayerTone tone;
  if (m_bFinished || m_nCurrent < 0) return tone;
  if (!m_bRunning) {
    if (!m_bStarted) return tone;
    // While paused, each tick shows the kept countdown text or nothing in turn; before the first
    // start it does not blink.
    m_strCountdown = m_bBlink ? m_strCountdownText : std::string();
    m_bBlink = !m_bBlink;
    return tone;
  }
  m_elapsed = now - m_workoutStart;
  m_strCompleted = FormatPlayerTime(m_elapsed);
  m_strRemaining = FormatPlayerTime(SumDurations(m_nCurrent) - (now - m_itemStart));
  const std::int64_t countdown = std::max<std::int64_t>(0, m_itemStart + m_items[m_nCurrent].nDuration - now);
  m_strCountdownText = FormatPlayerTime(countdown);
  m_strCountdown = m_strCountdownText;
  // The tone is chosen before the move to the next item, which would overwrite m_bRest and lose
  // the tone that ends a rest. The exact comparisons rely on one tick a second.
  if (m_bRest) {
    if (countdown == 30 || countdown == 15 || countdown == 0)
      tone = {kToneFrequency, 500};
    else if (countdown >= 1 && countdown <= 3)
      tone = {kToneFrequency, 100};
  }
  // The next item starts at now, not at the planned end, so a late tick does not shorten it. The
  // last item stays current with its countdown at 0 until Finish or another command.
  if (countdown == 0 && m_nCurrent + 1 < static_cast<int>(m_items.size())) {
    GoToItem(m_nCurrent + 1, now);
    ShowItemStart();
  }
  return tone;
}
