/*
 * Places the journal's header buttons, caption and boxes, and words the bands above the boxes.
 * ComputeJournalLayout works on plain integers: it reads the view flags, cuts the summary off the
 * bottom of the body, then divides what is left among the record boxes that are shown. The band
 * functions are independent of the layout and return an empty string where there is no energy to
 * show.
 */
#include "views/journal/JournalLayout.h"

#include "core/text/Units.h"

namespace {

SJournalRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// A negative count reads as none. The number is added from 2 up: 3 meals give "Meals (3)".
std::string CountTitle(int count, const char* none, const char* one, const char* many) {
  if (count <= 0) return none;
  if (count == 1) return one;
  return std::string(many) + " (" + std::to_string(count) + ")";
}

}  // namespace

SJournalLayout ComputeJournalLayout(const SJournalRect& h, const SJournalRect& b, int viewFlags, int band) {
  SJournalLayout l;
  l.band = band;
  l.previous = Rect(h.left + 1, h.top + 2, h.left + 25, h.bottom - 1);
  l.next = Rect(h.left + 27, h.top + 2, h.left + 51, h.bottom - 1);
  l.today = Rect(h.left + 53, h.top + 2, h.left + 77, h.bottom - 1);
  // The caption keeps 140 pixels free on the left and 141 on the right, so in a header narrower
  // than 281 its right edge lies left of its left edge.
  l.caption = Rect(h.left + 140, h.top + 2, h.right - 141, h.bottom - 1);

  l.showMeals = (viewFlags & kJournalShowMeals) != 0;
  l.showWorkouts = (viewFlags & kJournalShowWorkouts) != 0;
  l.showHealth = (viewFlags & kJournalShowHealth) != 0;
  l.showSummary = (viewFlags & kJournalShowSummary) != 0;
  const bool anyRecordBox = l.showMeals || l.showWorkouts || l.showHealth;

  int bottom = b.bottom;
  if (l.showSummary) {
    if (!anyRecordBox) {
      l.summary = b;
    } else {
      // Multiplies before dividing to keep the integer percentage. In a body from 0 to 400 the
      // summary takes 140 and starts at 260, and the record boxes end at 254, above a gap of 6.
      l.summary = Rect(b.left, b.bottom - (b.bottom - b.top) * 35 / 100, b.right, b.bottom);
      bottom = l.summary.top - 6;
    }
    l.tabArea = Rect(l.summary.left, l.summary.top + band, l.summary.right, l.summary.bottom);
  }

  const int shown = int{l.showMeals} + int{l.showWorkouts} + int{l.showHealth};
  const SJournalRect area = Rect(b.left, b.top, b.right, bottom);
  if (shown == 1) {
    (l.showMeals ? l.meals : l.showWorkouts ? l.workouts : l.health) = area;
  } else if (shown == 2) {
    // Meals keep the full width on top with the other box below. Over a height of 400 the split is
    // at 197, and the second box starts at 203.
    if (l.showMeals) {
      const int split = area.top + (area.bottom - area.top - 6) / 2;
      l.meals = Rect(area.left, area.top, area.right, split);
      (l.showWorkouts ? l.workouts : l.health) = Rect(area.left, split + 6, area.right, area.bottom);
    } else {
      // Without meals, the workouts and health boxes stand side by side instead, again 6 apart.
      const int split = area.left + (area.right - area.left - 6) / 2;
      l.workouts = Rect(area.left, area.top, split, area.bottom);
      l.health = Rect(split + 6, area.top, area.right, area.bottom);
    }
  } else if (shown == 3) {
    // The middle lines lie inside the gaps: 3 pixels go to either side, which makes the same
    // spacing of 6.
    const int m = area.top + (area.bottom - area.top) / 2;
    const int x = area.left + (area.right - area.left) / 2;
    l.meals = Rect(area.left, area.top, area.right, m - 3);
    l.workouts = Rect(area.left, m + 3, x - 3, area.bottom);
    l.health = Rect(x + 3, m + 3, area.right, area.bottom);
  }
  return l;
}

std::string GetMealsBandTitle(int count) { return CountTitle(count, "No Meal", "Meal", "Meals"); }

// Writes the plus sign itself and expects the energy already converted. Points are added after it,
// so a meal energy of 0 hides them too.
std::string GetMealsBandEnergy(int mealEnergy, bool usePoints, int points) {
  if (mealEnergy <= 0) return {};
  std::string text = "+" + std::to_string(mealEnergy) + " " + GetEnergyUnitLabel();
  if (usePoints) {
    const char* word = points == 0 ? "No Point" : points == 1 ? "Point" : "Points";
    text += " / " + std::to_string(points) + " " + word;
  }
  return text;
}

std::string GetWorkoutsBandTitle(int count) {
  return CountTitle(count, "No Workout", "Workout", "Workouts");
}

std::string GetWorkoutsBandEnergy(int workoutEnergyKcal) {
  if (workoutEnergyKcal <= 0) return {};
  // The workouts' kcal are converted here, unlike the meals' energy and the need, which arrive in
  // the profile's unit.
  return "-" + std::to_string(KcalToEnergyUnitRounded(workoutEnergyKcal)) + " " + GetEnergyUnitLabel();
}

std::string GetHealthBandTitle(int count) {
  return CountTitle(count, "No Health Record", "Health Record", "Health Records");
}

std::string GetHealthBandEnergy(int need, bool hasBodyData) {
  if (!hasBodyData || need <= 0) return {};
  return "BMR: -" + std::to_string(need) + " " + GetEnergyUnitLabel();
}
