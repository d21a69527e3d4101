// The live-workout player's state machine against a clock the test turns:
// the opening texts, the beeps of a rest, pauses that stop the time, moving
// between items and the end of the list.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "workouts/items/LivePlayer.h"

namespace {

constexpr std::int64_t kT0 = 1'800'000'000;

struct Player {
  CLivePlayer player{GetBuiltInLiveItems()};
  std::int64_t now = kT0;
  std::vector<std::pair<std::int64_t, unsigned>> tones;  // (seconds after start, ms)

  Player() { player.Init(now); }
  // Runs the one-second timer for `seconds` ticks.
  void Run(int seconds) {
    for (int i = 0; i < seconds; ++i) {
      ++now;
      const SPlayerTone tone = player.Tick(now);
      if (tone.duration) {
        EXPECT_EQ(880u, tone.frequency);
        tones.emplace_back(now - kT0, tone.duration);
      }
    }
  }
};

TEST(LivePlayer, OpeningState) {
  Player p;
  const CLivePlayer& s = p.player;
  EXPECT_EQ(845, s.SumDurations(0));
  EXPECT_EQ("0:00", s.m_strCompleted);
  EXPECT_EQ("14:05", s.m_strRemaining);
  EXPECT_EQ("0:05", s.m_strCountdown);
  EXPECT_EQ("Warm-up", s.m_strCurrent);
  EXPECT_EQ("Rest", s.m_strNext);
  EXPECT_FALSE(s.m_bPreviousEnabled);
  EXPECT_FALSE(s.IsRunning());
  // Before the first start the countdown does not blink.
  p.Run(3);
  EXPECT_EQ("0:05", s.m_strCountdown);
  EXPECT_EQ("14:05", s.m_strRemaining);
}

TEST(LivePlayer, RestBeepsAndMovesOn) {
  Player p;
  p.player.PlayPause(p.now);
  EXPECT_EQ("||", p.player.m_strPlayLabel);
  p.Run(5);  // the warm-up ends: no beep, on to the rest, still running
  EXPECT_TRUE(p.tones.empty());
  EXPECT_EQ("Rest", p.player.m_strCurrent);
  EXPECT_EQ("Bench\nSet 1: 10 x 100 lb", p.player.m_strNext);
  EXPECT_TRUE(p.player.IsRunning());
  EXPECT_TRUE(p.player.IsRest());
  EXPECT_EQ("0:35", p.player.m_strCountdown);
  p.Run(35);
  // The rest began 5 s in and lasts 35 s: 30 left at 10, 15 at 25, 3-2-1, 0 at 40.
  const std::vector<std::pair<std::int64_t, unsigned>> expected = {
      {10, 500}, {25, 500}, {37, 100}, {38, 100}, {39, 100}, {40, 500}};
  EXPECT_EQ(expected, p.tones);
  EXPECT_EQ("Bench\nSet 1: 10 x 100 lb", p.player.m_strCurrent);
  EXPECT_TRUE(p.player.IsRunning());
  EXPECT_EQ("0:40", p.player.m_strCompleted);
  EXPECT_EQ(FormatPlayerTime(845 - 40), p.player.m_strRemaining);
  // A set makes no sound.
  p.tones.clear();
  p.Run(5);
  EXPECT_TRUE(p.tones.empty());
}

TEST(LivePlayer, PauseStopsTheTimeAndBlinks) {
  Player p;
  p.player.PlayPause(p.now);
  p.Run(3);
  const std::string completed = p.player.m_strCompleted, remaining = p.player.m_strRemaining;
  EXPECT_EQ("0:02", p.player.m_strCountdown);
  p.player.PlayPause(p.now);
  EXPECT_EQ(">", p.player.m_strPlayLabel);
  EXPECT_EQ("", p.player.m_strCountdown);
  std::vector<std::string> shown;
  for (int i = 0; i < 4; ++i) {
    p.Run(1);
    shown.push_back(p.player.m_strCountdown);
  }
  EXPECT_EQ((std::vector<std::string>{"0:02", "", "0:02", ""}), shown);
  p.Run(116);  // two minutes paused in all
  p.player.PlayPause(p.now);
  EXPECT_EQ(completed, p.player.m_strCompleted);
  EXPECT_EQ(remaining, p.player.m_strRemaining);
  EXPECT_EQ("0:02", p.player.m_strCountdown);
  p.Run(1);
  EXPECT_EQ("0:04", p.player.m_strCompleted);
  EXPECT_EQ("0:01", p.player.m_strCountdown);
}

TEST(LivePlayer, MovingBetweenItemsPauses) {
  Player p;
  p.player.PlayPause(p.now);
  p.Run(2);
  p.player.Next(p.now);
  EXPECT_FALSE(p.player.IsRunning());
  EXPECT_EQ(1, p.player.GetCurrentIndex());
  EXPECT_TRUE(p.player.m_bPreviousEnabled);
  EXPECT_EQ(FormatPlayerTime(840), p.player.m_strRemaining);
  EXPECT_EQ("", p.player.m_strCountdown);  // paused: the field blinks
  p.Run(1);
  EXPECT_EQ("0:35", p.player.m_strCountdown);
  p.player.Previous(p.now);
  EXPECT_EQ(0, p.player.GetCurrentIndex());
  EXPECT_EQ("14:05", p.player.m_strRemaining);
  EXPECT_FALSE(p.player.m_bPreviousEnabled);
  // Restart after a pause: the item runs its full length from the resume.
  p.Run(30);
  p.player.Restart(p.now);
  p.player.PlayPause(p.now);
  p.Run(1);
  EXPECT_EQ("0:04", p.player.m_strCountdown);
  EXPECT_EQ("0:03", p.player.m_strCompleted);
  // To the last item: the list ends there and the countdown stays at 0.
  for (int i = 0; i < 20; ++i) p.player.Next(p.now);
  EXPECT_EQ(13, p.player.GetCurrentIndex());
  EXPECT_EQ("That's it!", p.player.m_strNext);
  EXPECT_FALSE(p.player.m_bNextEnabled);
  p.player.PlayPause(p.now);
  p.Run(302);
  EXPECT_EQ(13, p.player.GetCurrentIndex());
  EXPECT_EQ("0:00", p.player.m_strCountdown);
  EXPECT_TRUE(p.tones.empty());  // the cool-down is no rest
}

TEST(LivePlayer, FinishedFreezesTheDisplay) {
  Player p;
  p.player.PlayPause(p.now);
  p.Run(4);
  p.player.Pause(p.now);
  p.player.Finish();
  const CLivePlayer before = p.player;
  p.Run(5);
  p.player.PlayPause(p.now);
  p.player.Next(p.now);
  EXPECT_EQ(before.m_strCountdown, p.player.m_strCountdown);
  EXPECT_EQ(before.m_strCompleted, p.player.m_strCompleted);
  EXPECT_EQ(before.GetCurrentIndex(), p.player.GetCurrentIndex());
  EXPECT_FALSE(p.player.IsRunning());
}

// A workout's sets become the items played: each set of each exercise with
// its repetitions, weight and unit, timed at its own pace, and its rest
// between; the built-in list only when nothing is left to play.
TEST(LivePlayer, ItemsFromTheWorkoutsSets) {
  auto make = [](std::int16_t id, WORD sets, std::vector<BYTE> reps, std::vector<float> weights, std::int16_t unit,
                 int rest, LONG flags = 0, int secondsPerRep = 0) {
    CWorkoutSet set;
    set.ID = id;
    set.Sets = sets;
    for (std::size_t i = 0; i < reps.size(); ++i) set.Reps[i] = reps[i];
    for (std::size_t i = 0; i < weights.size(); ++i) set.Weights[i] = weights[i];
    set.Weight_Unit = unit;
    set.Recovery = CTimeSpan(rest);
    set.Field_Int_2 = flags;
    set.Duration = CTimeSpan(static_cast<std::int64_t>(static_cast<std::uint32_t>(secondsPerRep) << 24));
    return set;
  };
  const CWorkoutSet bench = make(1, 3, {10, 8, 6}, {60, 62.5f, 70}, 1, 90);  // each set its own
  const CWorkoutSet curls = make(2, 2, {12}, {25}, 0, 60, 0, 4);           // 4 s a repetition
  const CWorkoutSet plank = make(3, 1, {45}, {}, -1, 30, kSetFlagTimeBased);
  const CWorkoutSet superset = make(4, 2, {15}, {}, -1, 60, 0x4);  // "None!": no rest
  const CWorkoutSet scratched = make(5, 1, {5}, {100}, 1, 60, 0x1);
  const std::vector<SITEM> builtIn = GetBuiltInLiveItems();
  const struct {
    const char* name;
    std::vector<CWorkoutSet> sets;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, int>> items;
  } cases[] = {
      {"two exercises",
       {bench, curls},
       {"Bench", "Curls"},
       {{"Bench\nSet 1: 10 x 60 kg", 30},
        {"Rest", 90},
        {"Bench\nSet 2: 8 x 62.5 kg", 24},
        {"Rest", 90},
        {"Bench\nSet 3: 6 x 70 kg", 18},
        {"Rest", 90},
        {"Curls\nSet 1: 12 x 25 lb", 48},
        {"Rest", 60},
        {"Curls\nSet 2: 12 x 25 lb", 48}}},
      {"time-based, no rest, scratched, no name",
       {plank, scratched, superset},
       {"Plank", "Squat"},
       {{"Plank\nSet 1: 45 sec", 45}, {"Rest", 30}, {"Set 1: 15 reps", 45}, {"Set 2: 15 reps", 45}}},
      {"nothing left to play", {scratched}, {"Squat"}, {}},
      {"no sets", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<SITEM> items = MakeLiveItems(c.sets, c.names);
    std::vector<std::pair<std::string, int>> got, expected = c.items;
    for (const SITEM& item : items) got.emplace_back(item.strName, item.nDuration);
    if (expected.empty())
      for (const SITEM& item : builtIn) expected.emplace_back(item.strName, item.nDuration);
    EXPECT_EQ(expected, got);
  }
}

TEST(LivePlayer, TimeFormat) {
  EXPECT_EQ("0:00", FormatPlayerTime(0));
  EXPECT_EQ("14:05", FormatPlayerTime(845));
  EXPECT_EQ("120:00", FormatPlayerTime(7200));
  EXPECT_EQ("0:00", FormatPlayerTime(-3));
}

}  // namespace
