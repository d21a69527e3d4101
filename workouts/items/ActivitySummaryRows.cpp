/*
 * Totals workouts per activity into rows, and orders and converts those rows for display.
 * SumWorkoutsByActivity rebuilds the rows and the grand total in one pass, taking each new row's
 * colour from the palette. CompareActivitySummaryRows then compares two such rows by a chosen
 * column, without changing them.
 */
#include "workouts/items/ActivitySummaryRows.h"

#include "core/text/TextHelpers.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"

namespace {

constexpr COLORREF kPalette[kActivityPaletteSize] = {
    0x4C4CFF, 0x10E0F0, 0x10F040, 0xF0D010, 0xF01030, 0xF010D0, 0x2070E0, 0x20E0D0,
    0x70E020, 0xE08020, 0xC020F0, 0x2020E4, 0x4080D0, 0x30C0D0, 0x30D0A0, 0x80D030,
    0xD0C030, 0xD030C0, 0x3068B0, 0x30A0B0, 0x30A068, 0x68A020, 0xB0A030, 0xA028A0,
};

template <typename T>
int Sign(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

COLORREF GetActivityPaletteColor(int index) {
  // The second modulo brings negative indexes into range: -1 picks the last colour, and an index
  // past the end starts over.
  return kPalette[((index % kActivityPaletteSize) + kActivityPaletteSize) % kActivityPaletteSize];
}

void SumWorkoutsByActivity(CZynDoc* doc, const std::vector<CWorkout>& workouts,
                           std::vector<SACTIVITYINFO>& rows, SACTIVITYINFO& totals) {
  rows.clear();
  totals = SACTIVITYINFO{};
  for (const CWorkout& workout : workouts) {
    // The low 32 bits of the duration, as the stored rows hold it.
    const int seconds = static_cast<int>(static_cast<std::int32_t>(workout.Duration.GetTotalSeconds()));
    SACTIVITYINFO* row = nullptr;
    for (SACTIVITYINFO& candidate : rows) {
      if (candidate.nActivity == workout.Activity) {
        row = &candidate;
        break;
      }
    }
    // Rows keep the order of first appearance, and the row count before the insertion picks the
    // colour. Activities 5, 9, 5 give two rows with counts 2 and 1 and palette entries 0 and 1.
    if (row == nullptr) {
      SACTIVITYINFO added;
      added.nActivity = workout.Activity;
      added.strName = doc ? doc->GetActivityName(workout.Activity) : LoadResString(IDS_UNKNOWN_FOOD);
      added.clr = GetActivityPaletteColor(static_cast<int>(rows.size()));
      rows.push_back(added);
      row = &rows.back();
    }
    row->nCount += 1;
    row->nDuration += seconds;
    row->nCalories += workout.Calories;
    totals.nCount += 1;
    totals.nDuration += seconds;
    totals.nCalories += workout.Calories;
  }
}

int CompareActivitySummaryRows(const SACTIVITYINFO* a, const SACTIVITYINFO* b, int column,
                               bool ascending) {
  // Returning here skips the reversal below, so null rows sort last in both directions.
  if (a == nullptr || b == nullptr) return (a == nullptr ? 1 : 0) - (b == nullptr ? 1 : 0);
  int result = 0;
  switch (column) {
    case 0:
      if (a->strName.empty() || b->strName.empty()) {
        // Empty names come first when ascending and last when descending; two empty ones compare
        // equal.
        result = (a->strName.empty() ? 0 : 1) - (b->strName.empty() ? 0 : 1);
      } else {
        result = CompareNoCase(a->strName, b->strName);
      }
      break;
    case 1: result = Sign(a->nCount, b->nCount); break;
    case 2: result = Sign(a->nDuration, b->nDuration); break;
    case 3: result = Sign(a->nCalories, b->nCalories); break;
    // An unknown column leaves the result at 0, so all non-null rows tie.
    default: break;
  }
  return ascending ? result : -result;
}

unsigned GetActivitySummaryEnergy(int kcal, bool kilojoules) {
  return static_cast<unsigned>(KcalToEnergyRounded(kcal, kilojoules));
}
