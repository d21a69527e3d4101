// SYSTEMTIME: calendar components of a moment, as the date and time
// formatting functions take them.
#pragma once

#include "platform/WinTypes.h"

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;      // 1-12
  WORD wDayOfWeek = 0;  // 0 = Sunday
  WORD wDay = 0;        // 1-31
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};

class CTime;
// The local components of a CTime; false (and st unchanged) when the CTime
// is invalid.
bool GetAsSystemTime(const CTime& time, SYSTEMTIME& st);
