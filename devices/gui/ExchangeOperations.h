// Import and export of exchange files (devices/ExchangeFile.h): a workout
// routine, or a custom food category with its foods. Each operation asks
// for the file through the UI service, works synchronously and returns a
// result code; the caller shows the outcome (GetExchangeResultText).
//
// An import is read whole first, then stored in one diary change: when an
// imported name is already in the diary the user chooses Merge, Copy or
// Cancel (once, or for every clash of the import). A cancelled, invalid or
// failed import leaves the diary as it was.
#pragma once

#include <string>
#include <vector>

#include "core/db/TypedName.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"

class CZynDoc;
class wxWindow;

// The question asked when an imported name is in the diary already: IDYES
// (Merge), IDNO (Copy) or IDCANCEL. applyToAll is read on Merge and Copy.
class IImportExistingQuestion {
 public:
  virtual ~IImportExistingQuestion() = default;
  virtual int Ask(const CTypedName& existing, BOOL& applyToAll, wxWindow* parent) = 0;
};
// The question in use; null (the default) shows CImportExistingDlg.
void SetImportExistingQuestion(IImportExistingQuestion* question);

// The import decision shared by the items of one import.
enum EImportDecision { kImportAsk = 0, kImportMergeAll = 1, kImportCopyAll = 2 };

// Writes the routine (the workout's activity, bit 0 of Workout_Data for
// strength, and the rows in order) to a file the user picks. 1 written,
// 0 cancelled, -1 the file could not be written.
int ExportRoutine(CZynDoc& document, const CWorkout& routine, wxWindow* parent,
                  const std::vector<CWorkoutSet>& rows);
// Reads a routine file the user picks and stores it as a custom activity
// (a built-in activity's name included); on 1 `routine` holds the stored
// activity (its activity number is minus its Id). 1 imported,
// 0 cancelled, -1 storing failed (nothing kept), -2 the file is not
// loadable or invalid.
int ImportRoutine(CZynDoc& document, CTypedName& routine, wxWindow* parent);
// Writes the category and its custom foods, in order. As ExportRoutine.
int ExportFood(CZynDoc& document, const CTypedName& category, wxWindow* parent,
               const std::vector<CTypedName>& foods);
// Reads a food file and stores the category and its foods; on 1 `category`
// holds the stored category. As ImportRoutine.
int ImportFood(CZynDoc& document, CTypedName& category, wxWindow* parent);

// Stores one imported item of `type` under `name`, resolving a clash by
// `decision` or the question. New items are added with the next free user
// Id and item's values; a merged item keeps every column the file does not
// carry (for foods the file carries the serving, unit, energy, category,
// nutrients and notes; for the other types the name). On 1 item holds the
// stored row and `added` (optional) tells whether it was added. 1 stored,
// 0 the user cancelled, -1 the add or update failed.
int StoreImportedItem(CZynDoc& document, WORD type, const std::string& name, CTypedName& item,
                      int& decision, wxWindow* parent, bool* added = nullptr);

// What the caller shows for a result: "" for 0 and for results that show
// nothing.
enum class EExchangeOperation { ExportRoutine, ImportRoutine, ExportFood, ImportFood };
std::string GetExchangeResultText(EExchangeOperation operation, int result);

// Tests: makes the next imports' commit fail.
void SetExchangeCommitFaultForTest(bool fail);
