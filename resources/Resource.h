// Resource ids of the diary, with the numbers the program has always used.
#pragma once

// String table.
constexpr unsigned IDS_APP_TITLE = 105;           // the product title
constexpr unsigned IDS_DURATION_MINUTES = 151;    // "%d min."
constexpr unsigned IDS_CALORIES = 179;            // the energy unit kcal, by name
constexpr unsigned IDS_ERR_STORE_FAILED = 240;    // a write failed
constexpr unsigned IDS_ERR_DELETE_FAILED = 241;   // a delete failed
constexpr unsigned IDS_ERR_ADD_FAILED = 245;      // an insert failed
constexpr unsigned IDS_ERR_UPDATE_DB = 248;       // an update failed in the database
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
constexpr unsigned IDS_UNKNOWN_FOOD = 576;        // a food that no longer exists
constexpr unsigned IDS_ERR_SECURITY_ENABLE = 2102;
constexpr unsigned IDS_ERR_SECURITY_DISABLE = 2103;
constexpr unsigned IDS_MAIL_LOAD_FAILED = 61840;  // no mail program could be started
constexpr unsigned IDS_MAIL_INVALID = 61841;      // no mail program is set up
constexpr unsigned IDS_MAIL_SEND_FAILED = 61842;  // the mail program failed
