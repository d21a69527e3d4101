// The document's name lookups that the views, printouts and exports share.
#include <cstddef>
#include <string>
#include <vector>

#include "core/records/Workout.h"
#include "core/doc/ZynDoc.h"

namespace {

// Turns numeric codes into display text by indexing name lists that the document holds. The
// getters share this one bounds check, so a code outside its list, or a list still empty, yields
// an empty string instead of an error. They return copies and change nothing in the document.
std::string NameAt(const std::vector<std::string>& names, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return {};
  return names[static_cast<std::size_t>(index)];
}

// Workout_Data bit of a personal best.
constexpr DWORD kWorkoutPersonalBest = 0x80;

}  // namespace

std::string CZynDoc::GetMoodText(int index) const { return NameAt(m_astrMoodNames, index); }

// Levels count from 1 while the list counts from 0: level 1 reads entry 0, and level 0 becomes
// index -1, which gives an empty string.
std::string CZynDoc::GetEnergyLevelText(int level) const {
  return NameAt(m_astrEnergyLevelNames, level - 1);
}

std::string CZynDoc::GetWorkoutRatingText(const CWorkout& workout) const {
  // The flag is tested first because it overrides the rating: with bit 0x80 set, Rating is not
  // looked at, even if it is out of range.
  if (workout.Workout_Data & kWorkoutPersonalBest) return m_strPersonalBest;
  return NameAt(m_astrRatingNames, workout.Rating);
}

std::string CZynDoc::GetActivityLevelText(int index) const {
  return NameAt(m_astrActivityLevelNames, index);
}

std::string CZynDoc::GetWeatherText(int index) const { return NameAt(m_astrWeatherNames, index); }

std::string CZynDoc::GetWindText(int index) const { return NameAt(m_astrWindNames, index); }

std::string CZynDoc::GetHumidityText(int index) const { return NameAt(m_astrHumidityNames, index); }

std::string CZynDoc::GetDistanceUnitText(int unit) const {
  return NameAt(m_astrDistanceUnitNames, unit);
}

std::string CZynDoc::GetPaceUnitText(int index) const {
  return NameAt(m_astrPaceUnitNames, index);
}
