// The start of a calendar day in local time.
#pragma once

#include "platform/Time.h"

// The same calendar day at 00:00:00 local time, daylight saving decided by
// the system. Never throws: an invalid time gives an invalid time.
CTime GetDayStart(const CTime& time);
