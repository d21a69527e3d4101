/*
 * Holds the built-in exercise and workout-kind tables, looks exercises up by Id, finds the muscle
 * under a point of the chart, and inserts both tables into a document's database as typed names.
 * No table row carries its Id: the Id is the first Id of the table plus the row's index, and
 * lookup and insertion both count on that. The two insert methods first look for the first Id of
 * their range and do nothing when it exists.
 */
#include "core/records/PredefinedExercises.h"

#include "core/db/TypedName.h"
#include "core/doc/ZynDoc.h"

// The order is part of the stored data, because row 1, "Abdominal Crunches", is Id 20201. Moving
// or inserting a row would give Ids already in diary files to other exercises. In the last column
// 0x83 sets bits 0, 1 and 7, so "Chest Press" trains three muscles.
const SEXERCISEDEF g_predefinedExercises[kPredefinedExerciseCount] = {
    {"Push Up", 298, 0, 0xC0},
    {"Abdominal Crunches", 260, 8, 0x2010},
    {"Back Kick", 274, 8, 0x400},
    {"Bent Row", 261, 8, 0x344},
    {"Chest Press", 287, 8, 0x83},
    {"Crossover Fly", 276, 8, 0x103},
    {"Dip", 297, 8, 0x41C0},
    {"Front Kick", 284, 8, 0x20000},
    {"Hip Abduction", 282, 8, 0x8400},
    {"Hip Adduction", 283, 8, 0x10400},
    {"Lat Pulldown", 269, 8, 0x144},
    {"Leg Curl", 279, 8, 0x800},
    {"Leg Extension", 280, 8, 0x20},
    {"Leg Press", 281, 8, 0xC00},
    {"Pec Deck Fly", 286, 8, 0x2},
    {"Pull Up", 266, 8, 0x140},
    {"Rowing Machine", 268, 8, 0x4304},
    {"Seated Row", 267, 8, 0x304},
    {"Shoulder Shrug", 293, 8, 0x4040},
    {"Side Bend", 259, 8, 0x2010},
    {"Standing Curl", 271, 8, 0xC},
    {"Straight Raise", 288, 8, 0x22010},
    {"Triceps Extension", 296, 8, 0x80},
    {"Triceps Pushdown", 300, 8, 0x80},
    {"Bench Press", 285, 4, 0x83},
    {"Bent-over Row", 261, 4, 0x104},
    {"Dead Lift", 263, 4, 0xA00},
    {"Front Raise", 289, 4, 0x4001},
    {"Good Morning", 262, 4, 0xA00},
    {"Lateral Raise", 292, 4, 0x41},
    {"Lunge", 278, 4, 0xC20},
    {"One-Arm Dumbbell Row", 264, 4, 0x104},
    {"Triceps Curl", 299, 4, 0x80},
    {"Triceps Kickback", 295, 4, 0x80},
    {"Arm Curl", 270, 12, 0xC},
    {"Back Extension", 265, 12, 0x200},
    {"Heel Raise", 275, 12, 0x1000},
    {"One-Arm Curl", 272, 12, 0xC},
    {"Squat", 277, 12, 0x620},
    {"Shoulder Press", 291, 12, 0x81},
    {"Upright Row", 290, 12, 0x45},
};

// The index gives the Id here too: "Brick" is 20501. The array size is fixed by the constant, so
// an entry too many does not compile, but one too few would leave a null pointer at the end.
const char* const g_predefinedWorkoutTypes[kPredefinedWorkoutTypeCount] = {
    "Accelerate-Decelerate", "Brick",    "Circuit",  "Criss-cross",
    "Drills",                "Hills",    "Hills (steep)", "Isolated Leg",
    "Power",                 "Pyramid",  "Speed",    "Speed play (fartlek)",
    "Spin-ups",              "Spinning", "Sprints",  "Strength",
    "Surges",                "Tempo",    "Threshold", "Time Trial",
};

namespace {

// One muscle can have several rectangles. As right and bottom are exclusive, two of them can share
// an edge without overlapping, such as those of muscle 5 that meet at y = 142.
struct SMuscleRect {
  int muscle;
  int left, top, right, bottom;
};

// Tested in this order: the first rectangle that holds the point wins.
constexpr SMuscleRect kMuscleChart[] = {
    {0, 30, 44, 43, 59},     {0, 77, 44, 92, 59},     {0, 149, 44, 162, 62},
    {0, 197, 45, 211, 61},   {1, 40, 44, 59, 63},     {1, 62, 44, 82, 63},
    {2, 28, 59, 39, 81},     {2, 81, 59, 97, 81},     {3, 18, 79, 32, 110},
    {3, 97, 79, 106, 110},   {3, 135, 79, 152, 110},  {3, 206, 79, 227, 110},
    {13, 40, 64, 52, 106},   {13, 70, 64, 83, 106},   {4, 48, 65, 72, 117},
    {17, 38, 106, 45, 139},  {17, 76, 106, 83, 139},  {16, 54, 118, 69, 141},
    {5, 43, 120, 55, 142},   {5, 68, 120, 79, 142},   {5, 43, 142, 79, 167},
    {14, 173, 32, 186, 51},  {6, 41, 35, 56, 40},     {6, 65, 35, 79, 40},
    {6, 171, 26, 188, 33},   {6, 165, 33, 195, 61},   {6, 172, 61, 187, 70},
    {7, 144, 60, 157, 78},   {7, 201, 60, 216, 78},   {8, 159, 63, 176, 77},
    {8, 183, 63, 201, 77},   {8, 159, 77, 171, 96},   {8, 189, 77, 199, 96},
    {9, 175, 74, 186, 80},   {9, 170, 80, 189, 100},  {15, 157, 96, 170, 102},
    {15, 157, 102, 174, 117}, {15, 188, 96, 201, 102}, {15, 195, 102, 201, 118},
    {10, 164, 103, 179, 128}, {10, 181, 103, 197, 128}, {11, 160, 130, 178, 169},
    {11, 181, 130, 200, 169}, {12, 160, 170, 178, 202}, {12, 181, 170, 200, 202},
};
// Adding or removing a rectangle means changing this number as well.
static_assert(sizeof kMuscleChart / sizeof kMuscleChart[0] == 45);

}  // namespace

// An Id below the range wraps to a large offset, so one comparison covers both ends: 20199 gives
// -1, which becomes 65535 and is not below 41.
BOOL IsPredefinedExerciseId(int id) {
  // Taken as a 16-bit unsigned offset, as the Ids are stored.
  return static_cast<std::uint16_t>(id - kFirstPredefinedExerciseId) <
                 kPredefinedExerciseCount
             ? 1
             : 0;
}

BOOL GetPredefinedExercise(int id, SEXERCISEDEF& row) {
  if (!IsPredefinedExerciseId(id)) return 0;
  // The same 16-bit offset that was just checked, so the index lies within 0 to 40.
  row = g_predefinedExercises[static_cast<std::uint16_t>(id - kFirstPredefinedExerciseId)];
  return 1;
}

// Some rectangles overlap, so their order matters: the point (41, 50) lies in one of muscle 0 and
// one of muscle 1, and the result is 0 because that one is listed earlier.
int HitTestMuscleChart(int x, int y) {
  for (const SMuscleRect& r : kMuscleChart)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return r.muscle;
  return -1;
}

BOOL CZynDoc::AddDefaultExercises() {
  CTypedName record(kTypeExercise);
  // The first Id stands for the whole set. When it is found nothing is written, so exercises
  // already in the file keep their present names and masks.
  if (m_TypedNameRS.FindExactTypedName(kFirstPredefinedExerciseId, 0, record)) return TRUE;
  // The lookup was handed `record`, so the inserts start from a fresh one.
  record = CTypedName(kTypeExercise);
  // One record serves all rows: each pass overwrites the Id, name and mask, and setting the flag
  // again changes nothing.
  for (int i = 0; i < kPredefinedExerciseCount; ++i) {
    const SEXERCISEDEF& row = g_predefinedExercises[i];
    record.Id = static_cast<WORD>(kFirstPredefinedExerciseId + i);
    record.Name = row.Name;
    // Of the row's numbers only the mask goes into the database. Picture and GroupCode stay in the
    // table, where GetPredefinedExercise gives access to them.
    record.Name_Data_Ex = static_cast<LONG>(row.MuscleMask);
    record.Name_Flags |= kNameFlagInUse;
    if (!m_Database.StampAndAddTypedName(record)) return FALSE;
  }
  return TRUE;
}

BOOL CZynDoc::AddDefaultWorkoutTypes() {
  CTypedName record(kTypeWorkoutType);
  if (m_TypedNameRS.FindExactTypedName(kFirstPredefinedWorkoutTypeId, 0, record)) return TRUE;
  record = CTypedName(kTypeWorkoutType);
  // Works as the exercise loop does, but sets no Name_Data_Ex, since a workout kind has no
  // muscles.
  for (int i = 0; i < kPredefinedWorkoutTypeCount; ++i) {
    record.Id = static_cast<WORD>(kFirstPredefinedWorkoutTypeId + i);
    record.Name = g_predefinedWorkoutTypes[i];
    record.Name_Flags |= kNameFlagInUse;
    if (!m_Database.StampAndAddTypedName(record)) return FALSE;
  }
  return TRUE;
}
