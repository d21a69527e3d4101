/*
 * Copies the fields of a CTime into a SYSTEMTIME; an invalid time or a negative year returns false
 * before st is touched.
 */
#include "platform/SystemTime.h"

#include "platform/Time.h"

bool GetAsSystemTime(const CTime& time, SYSTEMTIME& st) {
  if (!time.IsValid()) return false;
  const int year = time.GetYear();
  if (year < 0) return false;
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(time.GetMonth());
  // CTime counts Sunday as 1, SYSTEMTIME as 0.
  st.wDayOfWeek = static_cast<WORD>(time.GetDayOfWeek() - 1);
  st.wDay = static_cast<WORD>(time.GetDay());
  st.wHour = static_cast<WORD>(time.GetHour());
  st.wMinute = static_cast<WORD>(time.GetMinute());
  st.wSecond = static_cast<WORD>(time.GetSecond());
  st.wMilliseconds = 0;
  return true;
}
