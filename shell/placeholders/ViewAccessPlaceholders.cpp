// Stand-in for what the shell asks of the Calendar until its real view
// comes: it answers today.
#include "platform/Time.h"
#include "shell/BuiltInViews.h"

namespace {

CTime Today() {
  const CTime now = CTime::GetCurrentTime();
  return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

}  // namespace

CTime CalendarGetSelectedDate(CQVBaseWnd*) { return Today(); }
