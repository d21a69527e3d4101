/*
 * Turns a numeric id into a user-visible text by binary search over a constant array, whose order
 * is checked when the program is built. A lookup first consults a small set of hidden ids, through
 * which tests make an entry look absent, and only then searches the array. That set is the only
 * state that changes after start-up, so it alone needs the mutex. A hidden id and an unknown one
 * both give an empty string, so a caller can't tell them apart.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>

#include "resources/Resource.h"

namespace {

// Texts are UTF-8 and kept exactly as the program has always shown them.
// Keep the table sorted by id: the build rejects an unsorted or duplicate id.
constexpr SResString kStrings[] = {
    {IDS_APP_TITLE, "Halvetra"},
    {IDS_LEGAL_NOTICE, "Copyright \u00A9 Quorvel. All rights reserved."},
    {IDS_WEB_ADDRESS, "www.quorvel.example"},
    {IDS_DURATION_MINUTES, "%d min."},
    {IDS_MEAL_TYPE_OTHER, "Other..."},
    {IDS_PCT_ZONE_TOO_LONG, "The time spent in the training zone must be less or equal to the total time."},
    {IDS_GENDER_FEMALE, "Female"},
    {IDS_GENDER_MALE, "Male"},
    {IDS_UNITS_ENGLISH, "English (lb, mi, in)"},
    {IDS_UNITS_METRIC, "Metric (kg, km, cm)"},
    {IDS_CALORIES, "Calories"},
    {192, "Today"},
    {193, "This week"},
    {194, "This month"},
    {195, "This year"},
    {196, "Last week"},
    {197, "Last month"},
    {198, "Last year"},
    {199, "Past 7 days"},
    {200, "Past 30 days"},
    {201, "Past 30 days (by week)"},
    {202, "Past 6 months (by week)"},
    {203, "Past 12 months"},
    {204, "Past 3 months (by week)"},
    {205, "Past 6 months"},
    {206, "Past 12 months (by week)"},
    {IDS_NO_DATA_ADD, "There is no data to display. Choose Home > Add to add some."},
    {IDS_PERIOD_FROM_DIET_START, "From start of diet"},
    {IDS_ERR_STORE_FAILED, "The information could not be stored due to an unexpected system error."},
    {IDS_ERR_DELETE_FAILED, "The information could not be deleted."},
    {IDS_WEIGHT_RANGE, "Please enter a weight between %d and %d %s."},
    {IDS_INVALID_YEAR, "Please enter a valid year."},
    {IDS_ERR_ADD_FAILED, "The information could not be added due to an unexpected system error."},
    {IDS_ERR_UPDATE_DB, "The information could not be updated due to an unexpected database error."},
    {IDS_PROFILE_MISSING_DATA, "Some of the following information is missing: gender, weight, height and/or age. Do you want to enter that information?"},
    {IDS_CUT_HRM_LOST, "The HRM data associated with the workout will be lost. Are you sure you want to cut the workout?"},
    {IDS_STARTUP_IMAGE_EMPTY, "Please specify an image file."},
    {IDS_STARTUP_IMAGE_MISSING, "The specified image file does not exist. Please select an existing file."},
    {IDS_SYNC_PERIOD, "Please specify a synchronization period between 1 and 36 months."},
    {264, "Hours"},
    {IDS_EFFORT_FIRST, "Exhausting"},
    {273, "Strenuous"},
    {274, "Sustained"},
    {275, "Moderate"},
    {276, "Light"},
    {IDS_RATING_FIRST, "Excellent"},
    {289, "Very good"},
    {290, "Good"},
    {291, "Average"},
    {292, "Awful"},
    {IDS_PERSONAL_BEST, "Personal Best"},
    {IDS_SLEEP_QUALITY_FIRST, "Peaceful"},
    {305, "Enough"},
    {306, "Disturbed"},
    {307, "Not enough"},
    {308, "Insomnia"},
    {IDS_MOOD_FIRST, "Sparkling"},
    {321, "Great"},
    {322, "Fine"},
    {323, "Miserable"},
    {324, "Sick"},
    {325, "Sore"},
    {326, "Stressed"},
    {327, "Tired"},
    {328, "Injured"},
    {IDS_ENERGY_LEVEL_FIRST, "Very energetic"},
    {332, "Lively"},
    {333, "Fair"},
    {334, "Lacking"},
    {335, "None!"},
    {IDS_PACE_UNIT_FIRST, "mi/h"},
    {337, "km/h"},
    {338, "m/sec"},
    {339, "yd/sec"},
    {340, "per mi"},
    {341, "per km"},
    {342, "per m"},
    {343, "per yd"},
    {344, "per 500m"},
    {IDS_WEIGHT_LB, "lb"},
    {IDS_WEIGHT_KG, "kg"},
    {IDS_DISTANCE_MI, "mi"},
    {IDS_DISTANCE_KM, "km"},
    {IDS_DISTANCE_M, "m"},
    {IDS_DISTANCE_FT, "f"},
    {IDS_WEIGHT_UNIT_LB, "lb"},
    {IDS_WEIGHT_UNIT_KG, "kg"},
    {IDS_PREF_DISTANCE_MI, "mi"},
    {IDS_PREF_DISTANCE_KM, "km"},
    {IDS_DISTANCE_YD, "yd"},
    {IDS_BODY_WEIGHT_LB, "lb"},
    {IDS_ENERGY_KJ, "kJ"},
    {IDS_ENERGY_CAL, "cal"},
    {IDS_KILOJOULES, "Kilojoules"},
    {IDS_MY_FOOD, "My Food"},
    {IDS_MEAL_TYPE_FIRST, "Breakfast"},
    {545, "Lunch"},
    {546, "Dinner"},
    {547, "Snack/Drink"},
    {IDS_MEAL_TYPE_SUPPLEMENT, "Supplement"},
    {549, "Morning"},
    {550, "Mid-morning"},
    {551, "Mid-afternoon"},
    {552, "Evening"},
    {553, "Meal 1"},
    {554, "Meal 2"},
    {555, "Meal 3"},
    {556, "Meal 4"},
    {557, "Meal 5"},
    {558, "Meal 6"},
    {IDS_UNKNOWN_FOOD, "(Unknown)"},
    {IDS_MUSCLE_FIRST, "Deltoids"},
    {769, "Pectorals"},
    {770, "Biceps"},
    {771, "Forearms"},
    {772, "Abdominals"},
    {773, "Quadriceps"},
    {774, "Trapezius"},
    {775, "Triceps"},
    {776, "Latissimus dorsi"},
    {777, "Erectors"},
    {778, "Gluteals"},
    {779, "Hamstrings"},
    {780, "Calves"},
    {781, "Obliques"},
    {782, "Rhomboids"},
    {783, "Abductors"},
    {IDS_MUSCLE_HIP_FLEXORS, "Hip Flexors"},
    {IDS_MUSCLE_ADDUCTORS, "Adductors"},
    {IDS_WEATHER_FIRST, "Clear"},
    {801, "Variable"},
    {802, "Cloudy"},
    {803, "Foggy"},
    {804, "Drizzle"},
    {805, "Rain"},
    {806, "Snow"},
    {IDS_WIND_NONE, "None"},
    {IDS_WIND_STRONG, "Strong"},
    {IDS_HUMIDITY_FIRST, "Dry"},
    {810, "Comfortable"},
    {811, "Humid"},
    {812, "Very humid"},
    {IDS_WIND_LIGHT, "Light"},
    {IDS_ACTIVITY_FIRST, "Aerobics"},
    {1025, "Mountain biking"},
    {1026, "Road cycling"},
    {1027, "Running"},
    {1028, "Swimming"},
    {1029, "Triathlon"},
    {1030, "Walking"},
    {1031, "Strength Training"},
    {1032, "Baseball"},
    {1033, "Basketball"},
    {1034, "Boxing"},
    {1035, "Volleyball"},
    {1036, "Soccer"},
    {1037, "Tennis"},
    {1038, "Golf"},
    {1039, "Diving"},
    {1040, "Equestrian"},
    {1041, "Fencing"},
    {1042, "Hockey"},
    {1043, "Kayak"},
    {1044, "Shooting"},
    {1045, "Stretching"},
    {1046, "Stairs"},
    {1047, "Ice skating"},
    {1048, "Skiing (XC)"},
    {1049, "Skiing (DH)"},
    {1050, "Snow boarding"},
    {1051, "Gymnastics"},
    {1052, "Martial arts"},
    {1053, "Rowing"},
    {IDS_HRM_IR_INTERFACE_HELP, "Select the CONNECT mode on the wristwatch, point the infrared window of your Polar wristwatch directly in front of the Polar IR Interface device, and click Test."},
    {IDS_HRM_IRDA_HELP, "Select the CONNECT mode on the wristwatch, point the infrared window of your Polar wristwatch directly in front of the computer infrared window, and click Test."},
    {IDS_HRM_SONICLINK_HELP, "Select the CONNECT mode on the wristwatch, then bring and hold the back cover of the wristwatch next to the computer's microphone, click Test and then click the OK (red) button on the wristwatch. You must have used your monitor at least once for this test to work."},
    {IDS_LBM_WHOLE, "Based on your gender, weight and height, your LBM is <b>%d</b> %s and your BF is <b>%d</b> %s, which is <b>%d%%</b> of your body weight."},
    {IDS_LBM_ONE_DECIMAL, "Based on your gender, weight and height, your LBM is <b>%.1f</b> %s and your BF is <b>%.1f</b> %s, which is <b>%d%%</b> of your body weight."},
    {IDS_ERR_DB_SYSTEM, "An unexpected system error occurred while accessing the database.\n\nIf the problem persists, please write to support@quorvel.example."},
    {IDS_ERR_FOOD_DB_MISSING, "Halvetra cannot run because the food database is missing.\nPlease re-install Halvetra."},
    {IDS_ERR_DB_UNEXPECTED, "An unexpected error (%d) occurred while accessing the database.\n\nIf the problem persists, please write to support@quorvel.example."},
    {IDS_ERR_SECURITY_ENABLE, "The security cannot be enabled due to an unexpected error."},
    {IDS_ERR_SECURITY_DISABLE, "The security cannot be disabled due to an unexpected error."},
    {IDS_ASK_DAILY_POINTS, "Do you want to enter your daily points target?"},
    {IDS_PURGE_PERIOD, "Please specify a period between 1 and 36 months."},
    {IDS_PURGE_NOTHING, "There is no record to purge."},
    {IDS_PURGE_CONFIRM, "You are about to delete some records.\n\nIf you choose Yes, you won't be able to recover them. Are you sure you want to delete them?"},
    {IDS_PURGE_DONE, "Purge completed."},
    {IDS_PURGE_FAILED, "The purge could not be completed successfully, and some old data might still exist."},
    {IDS_FILES_NOT_COPIED, "The exercise file(s) associated with this workout will not be copied."},
    {IDS_HEART_RATE_TITLE, "Heart Rate (bpm)"},
        {IDS_ERR_OPEN_DB, "The database could not be opened."},
    {IDS_ERR_UPGRADE_DB, "The diary database could not be brought up to date. Halvetra will try again the next time it starts."},
    {IDS_ERR_NOT_DIARY_DB, "The file is not a diary database."},
    {IDS_ERR_CONVERT_DB, "The old database could not be converted."},
    {IDS_ERR_ROWS_NOT_CONVERTED, "%d records of the old database could not be copied into the diary.\n\nThe old database file was kept: %s"},
    {IDS_ERR_DIARY_DAMAGED, "The diary file \"%s\" is damaged and was left as it is. Move it to another folder, start Halvetra again and restore a backup (Home > Data > Restore)."},
    {IDS_MAIL_LOAD_FAILED, "Unable to load mail system support."},
    {IDS_MAIL_INVALID, "Mail system DLL is invalid."},
    {IDS_MAIL_SEND_FAILED, "Send Mail failed to send message."},
};

// One pass over neighbours proves both order and uniqueness, because an id must be greater than
// the one before it: 273 after 272 passes, while a second 273 would fail as 273 >= 273. It is
// constexpr so that the static_assert below can run it during the build.
constexpr bool StrictlySorted() {
  // Starts at 1 because each step looks back at entry i - 1.
  for (std::size_t i = 1; i < std::size(kStrings); ++i)
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  return true;
}
// The binary search in LoadResString depends on this order; in an unsorted table it could miss
// entries that are there. Entries are compared by value, whether written by name or as a number,
// so a new one goes where its number falls: IDS_WIND_LIGHT (813) stands after 812 and not beside
// the other wind names.
static_assert(StrictlySorted(), "string table ids must be unique and sorted");

// Held by each function that reads or changes g_hidden, so a lookup on one thread can run while
// another thread hides or restores ids.
std::mutex g_hiddenLock;
std::set<unsigned> g_hidden;  // ids a test removed from the table

}  // namespace

// Affects LoadResString only; GetStringTable still lists the entry. Hiding an id twice is the same
// as hiding it once, and an id the table lacks is accepted with no visible effect. The set is
// shared by the whole process, so an id left hidden also changes the lookups of whatever runs
// next.
void HideResStringForTest(unsigned id) {
  std::lock_guard lock(g_hiddenLock);
  g_hidden.insert(id);
}

// Brings back all hidden ids together; there is no call to restore a single one. With nothing
// hidden it changes nothing, so a test's clean-up can call it in any case.
void ResetHiddenResStrings() {
  std::lock_guard lock(g_hiddenLock);
  g_hidden.clear();
}

// Placeholders come back as they stand, for instance the %d of "%d min."; nothing here fills them
// in. Whoever changes a text must therefore keep its placeholders in number, type and order, or
// the code that formats it will pass arguments that no longer match.
std::string LoadResString(unsigned id) {
  {
    // The inner block releases the mutex before the search starts. The array is constant and needs
    // no lock, so threads looking up texts wait for one another only during this short check.
    std::lock_guard lock(g_hiddenLock);
    // The test for an empty set comes first and spares the set search in an ordinary run, where no
    // id is hidden.
    if (!g_hidden.empty() && g_hidden.count(id)) return {};
  }
  // Finds the first entry whose id is not less than the wanted one, halving the range at each
  // step. The comparison takes an entry on the left and a bare number on the right, so no
  // SResString has to be made up for the search. For id 290 it stops at "Good"; for 300, which the
  // table lacks, it stops at the next higher entry, 304.
  auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                             [](const SResString& s, unsigned v) { return s.id < v; });
  // The search gives a position even for an id that is absent, so the match has to be confirmed.
  // The end test must come first, because the end position has no id to read: an id above 61842,
  // the last entry, ends there, while 300 lands on 304 and fails the second test.
  if (it == std::end(kStrings) || it->id != id) return {};
  // Copies the text into a new string, which the caller may keep or change without touching the
  // table. Lengths count UTF-8 bytes, so a text with a character such as © is longer than the
  // number of characters shown.
  return it->text;
}

// Gives a pointer to the array itself, which lasts for the whole run and must not be freed. The
// array has no closing entry, so a caller has to stop after count entries; whatever count held
// before is overwritten.
const SResString* GetStringTable(std::size_t& count) {
  count = std::size(kStrings);
  return kStrings;
}
