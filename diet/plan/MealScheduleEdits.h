// The Schedule page's list of scheduled meals, without a window: entries
// kept in ascending time, the four-entry list shown when the stored schedule
// is empty, the limit of eight, the total-share question and what saving
// writes into the meal-schedule settings row. Also the entry dialog's checks.
#pragma once

#include <string>
#include <vector>

#include "core/food/MealSchedule.h"

class CTypedName;

inline constexpr int kMaxScheduledMeals = 8;

class CMealScheduleList {
 public:
  // The schedule of the settings row (GetMealSchedule); when it holds no
  // entry, Breakfast 06:00 30, Lunch 12:00 30, Snack/Drink 16:00 10 and
  // Dinner 18:00 30. Clears the modified flag.
  void Load();

  const std::vector<SMEALSCHEDULEENTRY>& Entries() const { return m_entries; }
  int Count() const { return static_cast<int>(m_entries.size()); }
  bool IsModified() const { return m_modified; }

  // The position an entry takes: before the first entry whose time is the
  // same or later, at the end when none is.
  int SortedPosition(const SMEALSCHEDULEENTRY& entry) const;
  // Inserts at the sorted position and sets the modified flag; returns the
  // position.
  int Insert(const SMEALSCHEDULEENTRY& entry);
  // Replaces the entry at index with the edited one, re-sorted; returns its
  // new position (-1 when index is out of range).
  int Replace(int index, const SMEALSCHEDULEENTRY& entry);
  // Removes the entry at index; false when out of range.
  bool Remove(int index);
  // Whether one more entry may be added (fewer than eight).
  bool CanAdd() const { return Count() < kMaxScheduledMeals; }
  // The sum of the shares.
  int Total() const;

  // The message that stops a save ("Please limit the number of meal to 8
  // (it is currently 9)."), empty when the count is allowed.
  std::string CountMessage() const;
  // The question asked before saving when there is no entry or the shares
  // do not make 100; empty when none is needed.
  std::string TotalQuestion() const;
  // Writes the entries into the record's Blob (12 bytes each, in list
  // order) when the modified flag is set; false (record untouched)
  // otherwise. The flag stays set.
  bool WriteTo(CTypedName& record) const;

  // For loading a stored schedule of more than eight entries in tests and
  // for the page's own list.
  void SetEntries(std::vector<SMEALSCHEDULEENTRY> entries) { m_entries = std::move(entries); }

 private:
  std::vector<SMEALSCHEDULEENTRY> m_entries;
  bool m_modified = false;
};

// The entry dialog's check: empty when valid, otherwise the message, and
// field tells which control takes the focus (0 the meal type, 1 the share).
std::string CheckMealScheduleEntry(const SMEALSCHEDULEENTRY& entry, int& field);

// The four entries the page shows for an empty stored schedule.
std::vector<SMEALSCHEDULEENTRY> GetEmptyScheduleReplacement();
