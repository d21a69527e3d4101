// The CSV export of the diary without a window: the file header, the three
// sections (meals, workouts, health records) and every kind of line, with
// the current profile's units, nutrients and points. The export dialog
// (devices/gui/ExportDlg.h) derives from it; tests and the benchmark use it
// alone.
//
// Lines end in "\r\n". Fields the format quotes are always quoted; any other
// field holding a comma, a double quote or a line break is quoted as well,
// with its double quotes doubled, so that no value splits into two columns
// (a decimal comma included).
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/records/Health.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "platform/Time.h"

class CZynDoc;

// The current profile's records of [from, to] by Date, through a
// recordset's find of the first from the day `from` on and its next; the
// recordset is closed afterwards.
template <class Recordset, class Record>
std::vector<Record> ReadPeriodRecords(Recordset& rs, BOOL (Recordset::*first)(const CTime&, Record&),
                                      BOOL (Recordset::*next)(Record&), const CTime& from, const CTime& to) {
  std::vector<Record> records;
  Record record;
  for (BOOL found = (rs.*first)(from, record); found && record.Date <= to; found = (rs.*next)(record))
    records.push_back(record);
  rs.Close();
  return records;
}

// A field the format quotes: the text in double quotes, its quotes doubled.
std::string CsvQuoted(const std::string& text);
// Any other field: as it is, unless it holds a comma, a double quote, a
// carriage return or a line feed; then quoted.
std::string CsvField(const std::string& text);

class CExportWriter {
 public:
  explicit CExportWriter(CZynDoc* doc);
  virtual ~CExportWriter();
  CExportWriter(const CExportWriter&) = delete;
  CExportWriter& operator=(const CExportWriter&) = delete;

  // --- The output. Without an open file the text gathers in m_strOutput. ---
  // Creates (truncates) the file; false when it cannot be opened.
  bool OpenOutput(const std::string& path);
  // Writes what is pending and closes; false when any write, the flush or
  // the close failed.
  bool CloseOutput();
  // Closes without caring and deletes the file (a stopped or failed export).
  void DiscardOutput();
  // Text with every "\n" written as "\r\n".
  void Write(const std::string& text);

  // --- Sections over the current profile's records of [from, to]. Each
  // returns the records written (a meal, a workout, a health record each),
  // or -1 when the progress callback asked to stop. ---
  void WriteFileHeader(const CTime& today);
  int WriteMealsSection(const CTime& from, const CTime& to);
  int WriteWorkoutsSection(const CTime& from, const CTime& to, bool withSets);
  int WriteHealthSection(const CTime& from, const CTime& to);

  // The section headers.
  void WriteMealsHeader();
  void WriteWorkoutsHeader();
  void WriteHealthHeader();

  // --- The lines. ---
  // The meal line; firstOfDay starts it with an empty line and the date.
  void WriteMealLine(const CMeal& meal, bool firstOfDay);
  void WriteMealItemLine(const CMealItem& item);
  // The food-group lines, the extra line and the total line; adds the meal
  // to the day totals.
  void WriteMealTotals(CMeal& meal);
  void WriteDailyTotal();
  void ResetDayTotals();
  // The workout line, then its set lines when asked.
  void WriteWorkoutLine(const CWorkout& workout, bool withSets);
  // The workout line and the set lines of the sets given (as
  // CZynDoc::LoadWorkoutSets gives them).
  void WriteWorkoutLine(const CWorkout& workout, const std::vector<CWorkoutSet>& sets);
  void WriteWorkoutSetLines(const CWorkout& workout);
  void WriteWorkoutSetLines(const CWorkout& workout, const std::vector<CWorkoutSet>& sets);
  void WriteHealthLine(const CHealth& health);

  // The markers text of a blood-marker blob: user markers first (those whose
  // Id names a marker item), then the built-in values that are not 0.
  std::string FormatMarkers(const BLOBEX& markers);

  // Called after every record with the number written so far; false stops
  // the section.
  std::function<bool(int written)> m_onRecord;

  std::string m_strOutput;
  int m_nRecordsWritten = 0;

  // The day totals of the meals section.
  CMealEnergyTotal m_dayEnergy;
  int m_nDayPoints = 0;
  float m_afDayNutrients[kMealNutrientCount] = {};

 protected:
  CZynDoc* m_pDoc;

 private:
  bool Flush();
  bool Record();
  std::string NutrientFields(const float (&values)[kMealNutrientCount]) const;
  std::string CustomFieldSlots(const std::int16_t (&ids)[4], const float (&values)[4]);
  std::string TypedNameText(WORD type, int id);
  // FindExactTypedName, answered once per id and type while a section runs
  // (its lines name the same exercises, courses and fields over and over).
  bool FindTypedName(WORD id, WORD type, CTypedName& item);
  // The names looked up by the running section; null outside sections.
  class CSectionNames;
  CSectionNames* m_names = nullptr;

  std::FILE* m_file = nullptr;
  std::string m_path;
  bool m_writeFailed = false;
};
