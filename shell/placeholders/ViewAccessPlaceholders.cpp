// Stand-ins for what the shell asks of the Journal and the Calendar until
// their real views come: both answer today, and the Journal's SetDate does
// nothing.
#include "platform/Time.h"
#include "shell/BuiltInViews.h"

namespace {

CTime Today() {
  const CTime now = CTime::GetCurrentTime();
  return CTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

}  // namespace

CTime JournalGetDate(CQVBaseWnd*) { return Today(); }
void JournalSetDate(CQVBaseWnd*, const CTime&) {}
CTime CalendarGetSelectedDate(CQVBaseWnd*) { return Today(); }
