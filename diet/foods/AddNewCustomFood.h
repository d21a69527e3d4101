// Adding a custom food (Type 11) or custom food category (Type 25) to the
// Custom_Food table under the next free user Id.
#pragma once

#include "platform/WinTypes.h"

class CTypedName;
class CZynDoc;

// The record's Id becomes the highest Custom_Food Id from 10000 up plus one
// (10001 in a table without one), then it is stored in use and stamped.
// The store's success.
BOOL AddNewCustomFood(CZynDoc& document, CTypedName& record);
