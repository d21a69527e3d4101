// Exchange files (".qxe"): one workout routine, or one custom food category
// with its foods, as an XML document that travels between diaries. This
// part builds and reads the document without a window or a database; the
// import and export operations (devices/gui/ExchangeOperations.h) ask for
// the file, resolve names and store the records.
//
// A routine file: root, `Creator`, `Routine Name=`, then `Exercises` of
// `Exercise` rows (RPE, Sets Count= with Reps and Weight, or up to five Set,
// Unit, Rest, Note) or `Intervals` of `Interval` rows (RPE, Sets Count= with
// Duration and Recovery, Note). A food file: root, `Creator`, `Category
// Name=` (optional Note), `Food` of `Item` (Serving Size= Unit= and Cal= or
// kj=, Nutrients with 14 children, Note). Numbers use "." in every locale;
// written text is UTF-8, read text that is not valid UTF-8 is Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/TypedName.h"
#include "core/records/WorkoutSet.h"

// Documents nested deeper than this are refused before parsing (the parser
// recurses once per level).
constexpr int kMaxExchangeDepth = 256;

// Field_Int_2 of a routine row: the perceived exertion in bits 16-20, and
// bit 2 for a rest given as zero.
constexpr LONG kSetFlagZeroRest = 0x4;
constexpr int kSetExertionShift = 16;
constexpr LONG kSetExertionMask = 0x1F << kSetExertionShift;

// Custom-food Name_Flags: nutrients held in Blob, serving unit held as a code.
constexpr DWORD kFoodFlagNutrientBlob = 0x10;
constexpr DWORD kFoodFlagUnitCode = 0x20;
constexpr int kExchangeNutrientCount = 14;

// One row of a routine: the exercise's or interval's name and the set row
// (its ID is the caller's business). An empty name is a workout's lap: an
// interval row without a type, written as "(Unknown)" with no set count.
struct SExchangeRow {
  std::string name;
  CWorkoutSet set;
};

struct SExchangeRoutine {
  std::string name;
  bool strength = false;  // exercises; else intervals
  std::vector<SExchangeRow> rows;
};

// A category and its foods, each a custom-food typed name (Type 11) whose
// Name_Data_Ex high half (the category Id) is left 0 by the reader.
struct SExchangeCategory {
  std::string name;
  std::string notes;
  std::vector<CTypedName> foods;
};

// The outcome of reading a document: 1 read, -2 not loadable or invalid,
// with the trace line that says why (without its line end).
struct SExchangeReadResult {
  int result = 1;
  std::string trace;
};

// The weight-unit text of a set's Weight_Unit ("lb", "kg"; "" otherwise),
// and the code of a text (case ignored; -1 for any other text).
std::string GetExchangeWeightUnitText(int unit);
int ParseExchangeWeightUnit(std::string_view text);
// The serving-unit text written for code 0-8 ("" for 0 and unknown codes),
// and the code of a text as the reader accepts it (case ignored; 0 when
// none matches or the text is empty).
std::string GetExchangeServingUnitText(int code);
int ParseExchangeServingUnit(std::string_view text);
// The element name of nutrient 0-13 in blob order ("Carb" .. "Iron").
const char* GetExchangeNutrientName(int index);

// A weight with at most one decimal: "62" for 62.04, "62.5", "63" for 62.96.
std::string FormatExchangeWeight(double weight);
// "%g" with ".", whatever the locale.
std::string FormatExchangeNumber(double value);

// The routine document. Without exportSets (or for a row whose Sets is 0)
// a row carries only its name.
std::string WriteRoutineDocument(const SExchangeRoutine& routine, bool exportSets);
// The food document: the category (its Name and Notes) and its foods in
// order; energyInKj writes `kj` in place of `Cal`.
std::string WriteFoodDocument(const CTypedName& category, const std::vector<CTypedName>& foods,
                              bool energyInKj);

// Read a document from its bytes. On -2 `out` is unspecified.
SExchangeReadResult ReadRoutineDocument(std::string_view bytes, SExchangeRoutine& out);
SExchangeReadResult ReadFoodDocument(std::string_view bytes, SExchangeCategory& out);

// The deepest element nesting of an XML text (markup in comments, CDATA,
// declarations and quoted attribute values does not count); stops counting
// once `limit` is passed. rootEnd, when given, receives the offset just past
// the first element's end (npos when it has none).
int GetXmlNestingDepth(std::string_view bytes, int limit, std::size_t* rootEnd = nullptr);

