// The open diary as the record helpers reach it: the connection and the
// built-in food database. The document sets both when it opens a diary and
// clears them when it closes; until then (and in tests) whoever owns them
// sets them here. Both are null when nothing is open.
#pragma once

class CZynDatabase;
class CFoodDB;

CZynDatabase* GetDiaryDatabase();
void SetDiaryDatabase(CZynDatabase* database);

CFoodDB* GetFoodDatabase();
void SetFoodDatabase(CFoodDB* foodDatabase);
