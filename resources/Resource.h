// Resource ids of the diary, with the numbers the program has always used.
#pragma once

// String table.
constexpr unsigned IDS_APP_TITLE = 105;           // the product title
constexpr unsigned IDS_DURATION_MINUTES = 151;    // "%d min."
constexpr unsigned IDS_MEAL_TYPE_OTHER = 154;  // "Other...", meal type 4
constexpr unsigned IDS_CALORIES = 179;            // the energy unit kcal, by name
constexpr unsigned IDS_ERR_STORE_FAILED = 240;    // a write failed
constexpr unsigned IDS_ERR_DELETE_FAILED = 241;   // a delete failed
constexpr unsigned IDS_ERR_ADD_FAILED = 245;      // an insert failed
constexpr unsigned IDS_ERR_UPDATE_DB = 248;       // an update failed in the database
constexpr unsigned IDS_EFFORT_FIRST = 272;  // effort names 272-276
constexpr unsigned IDS_RATING_FIRST = 288;  // rating names 288-292
constexpr unsigned IDS_PERSONAL_BEST = 293;  // "Personal Best"
constexpr unsigned IDS_SLEEP_QUALITY_FIRST = 304;  // sleep quality names 304-308
constexpr unsigned IDS_MOOD_FIRST = 320;  // mood names 320-328
constexpr unsigned IDS_ENERGY_LEVEL_FIRST = 331;  // energy level names 331-335
constexpr unsigned IDS_PACE_UNIT_FIRST = 336;  // pace unit names 336-344
constexpr unsigned IDS_WEIGHT_LB = 512;           // weight labels by the preferred units
constexpr unsigned IDS_WEIGHT_KG = 513;
constexpr unsigned IDS_DISTANCE_MI = 514;         // the distance-unit names, by unit code
constexpr unsigned IDS_DISTANCE_KM = 515;
constexpr unsigned IDS_DISTANCE_M = 516;
constexpr unsigned IDS_DISTANCE_FT = 517;
constexpr unsigned IDS_WEIGHT_UNIT_LB = 518;      // weight unit codes 1 and 2
constexpr unsigned IDS_WEIGHT_UNIT_KG = 519;
constexpr unsigned IDS_PREF_DISTANCE_MI = 520;    // the preferred distance unit
constexpr unsigned IDS_PREF_DISTANCE_KM = 521;
constexpr unsigned IDS_DISTANCE_YD = 522;
constexpr unsigned IDS_BODY_WEIGHT_LB = 525;
constexpr unsigned IDS_ENERGY_KJ = 532;
constexpr unsigned IDS_ENERGY_CAL = 533;
constexpr unsigned IDS_MY_FOOD = 543;             // category of custom foods without one
constexpr unsigned IDS_MEAL_TYPE_FIRST = 544;  // meal types 0-3: 544-547
constexpr unsigned IDS_MEAL_TYPE_SUPPLEMENT = 548;  // meal types 5-15: 548-558
constexpr unsigned IDS_UNKNOWN_FOOD = 576;        // a food that no longer exists
constexpr unsigned IDS_MUSCLE_FIRST = 768;  // muscle names, bits 0-15: 768-783
constexpr unsigned IDS_MUSCLE_HIP_FLEXORS = 784;  // muscle bit 17
constexpr unsigned IDS_MUSCLE_ADDUCTORS = 785;  // muscle bit 16
constexpr unsigned IDS_WEATHER_FIRST = 800;  // weather names 800-806
constexpr unsigned IDS_WIND_NONE = 807;  // wind 1
constexpr unsigned IDS_WIND_STRONG = 808;  // wind 4
constexpr unsigned IDS_HUMIDITY_FIRST = 809;  // humidity names 809-812
constexpr unsigned IDS_WIND_LIGHT = 813;  // wind 2
constexpr unsigned IDS_ACTIVITY_FIRST = 1024;  // built-in activities 1-30: 1024-1053
constexpr unsigned IDS_ERR_FOOD_DB_MISSING = 2097;  // the food table is missing
constexpr unsigned IDS_ERR_SECURITY_ENABLE = 2102;
constexpr unsigned IDS_ERR_SECURITY_DISABLE = 2103;
// Texts of our own, beyond the program's historic ids.
constexpr unsigned IDS_ERR_OPEN_DB = 50000;       // the diary file is not a database
constexpr unsigned IDS_ERR_UPGRADE_DB = 50001;    // an upgrade step failed; retried next start
constexpr unsigned IDS_ERR_NOT_DIARY_DB = 50002;  // a restore source is not a diary file
constexpr unsigned IDS_ERR_CONVERT_DB = 50003;    // a restored legacy file was not converted
constexpr unsigned IDS_MAIL_LOAD_FAILED = 61840;  // no mail program could be started
constexpr unsigned IDS_MAIL_INVALID = 61841;      // no mail program is set up
constexpr unsigned IDS_MAIL_SEND_FAILED = 61842;  // the mail program failed
