// The process-wide objects, in the order in which they must be built (and,
// reversed, destroyed). Within this one file C++ guarantees that order. No
// constructor or destructor here may use a global of another file: the order
// between files is not defined.
#include "core/system/GlobalState.h"

#include "core/food/FavoriteFoods.h"

#include "platform/ConstInit.h"

namespace {

constexpr COLORREF MakeColor(unsigned red, unsigned green, unsigned blue) {
  return static_cast<COLORREF>(red | (green << 8) | (blue << 16));
}

}  // namespace

// The heart-rate monitor pages' training-zone set (empty; constant-initialised).
constinit CTrainingZones g_trainingZones;

// The favourite foods' settings row.
CTypedName g_favoriteFoodRecord(kTypeFavouriteFoods);

// The favourite foods themselves (core/food/FavoriteFoods.h).
CFavoriteFoodArray g_favoriteFoods;

// Default custom colours.
const COLORREF g_defaultCustomColor1 = MakeColor(192, 208, 224);
const COLORREF g_defaultCustomColor2 = MakeColor(255, 152, 56);

// The synchronisation programs' requests.
const std::string g_syncBeginRequest = "WM_ZOLM_SYNC_BEGIN";
const std::string g_syncEndRequest = "WM_ZOLM_SYNC_END";
const std::string g_tandrelBeginRequest = "WM_TANDREL_BEGIN";
const std::string g_tandrelEndRequest = "WM_TANDREL_END";

// The trace log stays in core/system/TraceLog.cpp: its constructor and destructor
// use nothing of this file.

// The objects below that start empty are constant-initialised (constinit):
// they hold their initial state before any code runs, whatever the order in
// which other files are initialised. Those holding a std::string are so under
// GCC only; under Clang they are built first of all (platform/ConstInit.h).
ZOLM_CONSTINIT_STRING CUserProfile g_currentProfile;

// The password store: empty path, empty table, security off (as
// InitPasswordTable leaves them).
constinit std::vector<SPASSWORDENTRY> g_passwordTable;
ZOLM_CONSTINIT_STRING std::string g_passwordFilePath;
constinit bool g_securityEnabled = false;

constinit int g_syncJournalProfileId = -1;
constinit HKEY g_syncJournalKey;
constinit bool g_syncJournalEnabled = true;

constinit std::vector<std::string> g_bpClassNames;
constinit std::vector<std::string> g_dayNames;
constinit std::vector<std::string> g_monthNames;

CTypedName g_trainingZonesRecord(kTypeTrainingZones);
CTypedName g_dietGoalsRecord(kTypeDietGoals);
CTypedName g_dietPlanRecord(kTypeDietPlan);
CTypedName g_mealScheduleRecord(kTypeMealSchedule);
CTypedName g_activityFilterRecord(kTypeActivityFilter);
constinit std::vector<SMEALSCHEDULEENTRY> g_mealScheduleEntries;

ZOLM_CONSTINIT_STRING std::string g_timeSeparator;
ZOLM_CONSTINIT_STRING std::string g_dateSeparator;
// Made from local components with the time zone in effect at start, as the
// pickers that add to it expect.
const CTime g_dateOrigin(2000, 1, 1, 0, 0, 0);
