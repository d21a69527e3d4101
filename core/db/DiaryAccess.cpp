#include "core/db/DiaryAccess.h"

namespace {

// Plain pointers, constant-initialised: usable from any file's start-up.
constinit CZynDatabase* s_database = nullptr;
constinit CFoodDB* s_foodDatabase = nullptr;

}  // namespace

CZynDatabase* GetDiaryDatabase() { return s_database; }
void SetDiaryDatabase(CZynDatabase* database) { s_database = database; }

CFoodDB* GetFoodDatabase() { return s_foodDatabase; }
void SetFoodDatabase(CFoodDB* foodDatabase) { s_foodDatabase = foodDatabase; }
