// The current profile's list of personal-best workouts: one settings row
// (Type 26, Id 25004, "Personal Best") whose Blob is a 32-bit 0 followed by
// one 32-bit key per workout, little-endian. A key is the low 32 bits of the
// workout's time in seconds; the list is kept newest first (keys compared
// unsigned) and without duplicates. The document's workout operations keep
// it in step with bit 0x80 of Workout_Data.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Time.h"
#include "platform/WinTypes.h"

class CTypedName;

inline constexpr WORD kTypePersonalBest = 26;
// Workout_Data bit of a personal-best workout.
inline constexpr DWORD kWorkoutPersonalBest = 0x80;

// The row as loaded (Id 0 while it is not stored) and its keys.
extern CTypedName g_personalBestRecord;
extern std::vector<DWORD> g_personalBestKeys;

// The key of a workout time.
DWORD PersonalBestKey(const CTime& date);

// Program start: an unstored record of Type 26 and no keys.
void InitPersonalBests();
// At each profile load: the stored row's keys, or none (Id 0) when the row
// is missing or its Blob is shorter than 4 bytes.
void LoadPersonalBests();
// Writes the Blob and updates the stored row (all columns), or adds it with
// its fixed Id, Type and Name. 1 on success; a failure is traced and leaves
// the list changed in memory.
BOOL SavePersonalBests();
// Inserts the key before the first smaller one; a key already present
// changes and stores nothing.
void AddPersonalBest(const CTime& date);
// Removes the key and stores the list. Returns where the walk from the
// newest key stopped: the position of the first smaller key (nothing
// removed), the count at the end, 0 for an empty list.
int RemovePersonalBest(const CTime& date);
