/*
 * Keeps a list of scheduled meals in time order while it is edited, and checks it before it is
 * saved. Load fills the list, Insert, Replace and Remove change it and set the modified flag, and
 * WriteTo passes it on only when that flag is set. The count and total checks only return texts;
 * acting on them is up to the caller.
 */
#include "diet/plan/MealScheduleEdits.h"

#include <cstdio>

#include "core/food/FoodHelpers.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"

// Each entry is a meal type, minutes after midnight and a percentage. Type 3 stands before type 2
// because the list goes by time: 960 is 16:00 and 1080 is 18:00.
std::vector<SMEALSCHEDULEENTRY> GetEmptyScheduleReplacement() {
  return {{0, 360, 30}, {1, 720, 30}, {3, 960, 10}, {2, 1080, 30}};
}

void CMealScheduleList::Load() {
  GetMealSchedule(m_entries);
  // The replacement does not count as a change, so WriteTo stores it only after an edit.
  if (m_entries.empty()) m_entries = GetEmptyScheduleReplacement();
  m_modified = false;
}

int CMealScheduleList::SortedPosition(const SMEALSCHEDULEENTRY& entry) const {
  for (std::size_t i = 0; i < m_entries.size(); ++i)
    if (m_entries[i].nMinutes >= entry.nMinutes) return static_cast<int>(i);
  return Count();
}

int CMealScheduleList::Insert(const SMEALSCHEDULEENTRY& entry) {
  const int position = SortedPosition(entry);
  m_entries.insert(m_entries.begin() + position, entry);
  m_modified = true;
  return position;
}

int CMealScheduleList::Replace(int index, const SMEALSCHEDULEENTRY& entry) {
  // Removing first keeps the old entry from affecting the new position: moving 360 to 800 among
  // 360, 720, 960 and 1080 gives position 1.
  if (!Remove(index)) return -1;
  return Insert(entry);
}

bool CMealScheduleList::Remove(int index) {
  if (index < 0 || index >= Count()) return false;
  m_entries.erase(m_entries.begin() + index);
  m_modified = true;
  return true;
}

int CMealScheduleList::Total() const {
  int total = 0;
  for (const SMEALSCHEDULEENTRY& entry : m_entries) total += entry.nPercent;
  return total;
}

std::string CMealScheduleList::CountMessage() const {
  if (Count() <= kMaxScheduledMeals) return {};
  char text[96];
  std::snprintf(text, sizeof text, "Please limit the number of meal to 8 (it is currently %d).",
                Count());
  return text;
}

std::string CMealScheduleList::TotalQuestion() const {
  const int total = Total();
  if (!m_entries.empty() && total == 100) return {};
  char text[160];
  std::snprintf(text, sizeof text,
                "The total energy should be 100 %% (it is currently %d). Choose OK to continue, "
                "or Cancel to edit the schedule.",
                total);
  return text;
}

bool CMealScheduleList::WriteTo(CTypedName& record) const {
  if (!m_modified) return false;
  WriteMealScheduleEntries(m_entries, record.Blob);
  return true;
}

std::string CheckMealScheduleEntry(const SMEALSCHEDULEENTRY& entry, int& field) {
  // The first failing check wins, and field is left alone when the entry is valid.
  if (entry.nMealType < 0) {
    field = 0;
    return "Please enter the type of this meal.";
  }
  if (entry.nPercent < 1 || entry.nPercent > 100) {
    field = 1;
    return "Please enter a percentage value between 1 and 100.";
  }
  return {};
}
