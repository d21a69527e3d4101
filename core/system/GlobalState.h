// The process-wide objects of the diary. They are defined in one file,
// core/system/GlobalState.cpp, in a fixed order, so that they are built in that
// order before main and destroyed in reverse order at exit. Objects whose
// type belongs to a later part of the program are added there at their
// place; objects that need the toolkit (pens, fonts, system colours,
// window-class names) are made on first use by their controls.
#pragma once

#include <string>
#include <vector>

#include "core/food/MealSchedule.h"
#include "core/profile/ProfileSecurity.h"
#include "core/profile/TrainingZones.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "platform/Registry.h"
#include "platform/Time.h"
#include "platform/WinTypes.h"

// The defaults of the profile's two custom colours: RGB(192,208,224) and
// RGB(255,152,56) (COLORREF: red in the low byte).
extern const COLORREF g_defaultCustomColor1;
extern const COLORREF g_defaultCustomColor2;

// Names of the requests the synchronisation programs send to the diary
// (one request each over the local IPC; nothing here sends them).
extern const std::string g_syncBeginRequest;     // "WM_ZOLM_SYNC_BEGIN"
extern const std::string g_syncEndRequest;       // "WM_ZOLM_SYNC_END"
extern const std::string g_tandrelBeginRequest;  // "WM_TANDREL_BEGIN"
extern const std::string g_tandrelEndRequest;    // "WM_TANDREL_END"

// g_trainingZones: see core/profile/TrainingZones.h.

// The favourite foods' settings row (Type 22, Id 0 until loaded).
extern CTypedName g_favoriteFoodRecord;

// g_foodFilterBlob, g_foodFilterBackup (the food filter): see core/food/FoodFilter.h.

// g_currentProfile: see core/profile/UserProfile.h.

// g_passwordTable, g_passwordFilePath, g_securityEnabled (the password
// store): see core/profile/ProfileSecurity.h.

// The change journal's state (core/db/SyncJournal.h): the profile whose
// partnerships are journaled (-1 before the first SetSyncJournalProfile), its
// kept key (null until then), and the journaling flag (on at start; cleared
// when an append finds no partnership left).
extern int g_syncJournalProfileId;
extern HKEY g_syncJournalKey;
extern bool g_syncJournalEnabled;

// Name lists, empty until start-up fills them.
extern std::vector<std::string> g_bpClassNames;  // blood-pressure classes
extern std::vector<std::string> g_dayNames;      // "", then the seven day names from Sunday
extern std::vector<std::string> g_monthNames;    // "", then the twelve month names

// The current profile's settings rows, each a typed name with Id 0 and an
// empty Blob until the profile's settings are loaded: training zones (Type
// 12), diet goals (24), diet plan (13), meal schedule (28), activity filter
// (27).
extern CTypedName g_trainingZonesRecord;
extern CTypedName g_dietGoalsRecord;
extern CTypedName g_dietPlanRecord;
extern CTypedName g_mealScheduleRecord;
extern CTypedName g_activityFilterRecord;

// The meal schedule's entries, filled by GetMealSchedule for the meal
// schedule page (core/food/MealSchedule.h).
extern std::vector<SMEALSCHEDULEENTRY> g_mealScheduleEntries;

// The locale's separators, empty until InitLocaleFormats fills them.
extern std::string g_timeSeparator;
extern std::string g_dateSeparator;

// 1 January 2000, 00:00:00 local time: the day on which the grid's
// time-of-day and duration pickers show their values.
extern const CTime g_dateOrigin;
