// Resource ids of the diary, with the numbers the program has always used.
#pragma once

// String table.
constexpr unsigned IDS_APP_TITLE = 105;           // the product title
constexpr unsigned IDS_ERR_STORE_FAILED = 240;    // a write failed
constexpr unsigned IDS_ERR_DELETE_FAILED = 241;   // a delete failed
constexpr unsigned IDS_ERR_ADD_FAILED = 245;      // an insert failed
