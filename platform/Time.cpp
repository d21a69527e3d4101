#include "platform/Time.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/OleDateTime.h"

namespace {

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The local calendar components of a moment; false when the C library cannot
// split it (a moment beyond the years a struct tm holds).
bool SplitLocal(std::int64_t t, std::tm& out) {
  const std::time_t tt = static_cast<std::time_t>(t);
  if (static_cast<std::int64_t>(tt) != t) return false;
  return ::localtime_r(&tt, &out) != nullptr;
}

constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// The local clock of a split moment counted as seconds since 1970-01-01
// 00:00 on that clock; its difference to the moment is the zone's offset
// (leap seconds included, where the zone counts them).
std::int64_t LocalSeconds(const std::tm& tm) {
  return DaysFromCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) * kDay + tm.tm_hour * 3600 +
         tm.tm_min * 60 + tm.tm_sec;
}

// Stretches of moments over which the local clock runs at one offset from
// the moment, found from the C library's own splits and kept per thread: a
// period's records (and every refresh of it) fall in a few such stretches,
// so their conversions both ways are sums instead of a split or an mktime
// each. Local readings that also occur in a neighbouring stretch (after the
// clock goes back) are outside a stretch, as are moments no stretch was
// found for; those, and everything the C library cannot split, take the C
// library's way. A changed TZ forgets them all.
struct SOffsetStretch {
  std::int64_t from = 0, to = 0;            // moments [from, to)
  std::int64_t localFrom = 0, localTo = 0;  // unambiguous local readings [localFrom, localTo)
  std::int64_t offset = 0;
};

struct SStretchCache {
  bool zoneSet = false;
  std::string zone;
  std::vector<SOffsetStretch> stretches;  // in order of their moments, disjoint
};

thread_local SStretchCache t_cache;

// The thread's stretches for the zone in force now.
std::vector<SOffsetStretch>& Stretches() {
  SStretchCache& c = t_cache;
  const char* zone = std::getenv("TZ");
  if ((zone != nullptr) != c.zoneSet || (zone && c.zone != zone)) {
    c.zoneSet = zone != nullptr;
    c.zone = zone ? zone : "";
    c.stretches.clear();
  }
  return c.stretches;
}

// The stretch whose [from, to) holds v (moments or readings, both in order).
template <std::int64_t SOffsetStretch::*From, std::int64_t SOffsetStretch::*To>
const SOffsetStretch* StretchHolding(const std::vector<SOffsetStretch>& all, std::int64_t v) {
  auto it = std::upper_bound(all.begin(), all.end(), v,
                             [](std::int64_t x, const SOffsetStretch& s) { return x < s.*From; });
  if (it == all.begin()) return nullptr;
  --it;
  return v < (*it).*To ? &*it : nullptr;
}

const SOffsetStretch* StretchOfMoment(const std::vector<SOffsetStretch>& all, std::int64_t t) {
  return StretchHolding<&SOffsetStretch::from, &SOffsetStretch::to>(all, t);
}

const SOffsetStretch* StretchOfReading(const std::vector<SOffsetStretch>& all, std::int64_t local) {
  return StretchHolding<&SOffsetStretch::localFrom, &SOffsetStretch::localTo>(all, local);
}

bool OffsetAt(std::int64_t t, std::int64_t& offset) {
  std::tm tm{};
  if (!SplitLocal(t, tm)) return false;
  offset = LocalSeconds(tm) - t;
  return true;
}

// Learns the stretch around t: checked a day at a time (no zone changes its
// clock twice within a day) up to kReach either side, stopping at the first
// change, whose moment is then found to the second.
void LearnStretch(std::int64_t t) {
  constexpr std::int64_t kReach = 400 * kDay;
  constexpr std::size_t kKept = 256;
  std::vector<SOffsetStretch>& all = Stretches();
  if (StretchOfMoment(all, t)) return;
  std::int64_t offset = 0;
  if (!OffsetAt(t, offset)) return;
  // Walks from t towards t + direction * kReach; answers the last moment
  // (that way) still at t's offset, and the offset beyond it. Past a walk's
  // end the offset is unknown, so it is taken a day away, which keeps
  // readings near that end out of the stretch.
  auto walk = [&](int direction, std::int64_t& beyondOffset) -> std::int64_t {
    std::int64_t inside = t;
    for (std::int64_t step = kDay; step <= kReach; step += kDay) {
      const std::int64_t probe = t + direction * step;
      std::int64_t o = 0;
      if (!OffsetAt(probe, o)) break;
      if (o != offset) {
        std::int64_t outside = probe;
        while ((outside - inside) * direction > 1) {
          const std::int64_t mid = inside + (outside - inside) / 2;
          std::int64_t m = 0;
          if (OffsetAt(mid, m) && m == offset) inside = mid;
          else outside = mid;
        }
        OffsetAt(outside, beyondOffset);
        return inside;
      }
      inside = probe;
    }
    beyondOffset = offset - direction * kDay;
    return inside;
  };
  std::int64_t before = offset, after = offset;
  const std::int64_t first = walk(-1, before);
  const std::int64_t last = walk(1, after);
  SOffsetStretch s;
  s.from = first;
  s.to = last + 1;
  s.offset = offset;
  // Readings the stretches either side also show are left to mktime.
  s.localFrom = std::max(first + offset, first + before);
  s.localTo = std::min(s.to + offset, s.to + after);
  if (all.size() >= kKept) all.clear();
  // Stretches learned from different moments may overlap where a walk
  // stopped at its reach: the new one replaces those it meets.
  auto overlaps = [&](const SOffsetStretch& o) { return o.from < s.to && s.from < o.to; };
  all.erase(std::remove_if(all.begin(), all.end(), overlaps), all.end());
  all.insert(std::upper_bound(all.begin(), all.end(), s.from,
                              [](std::int64_t v, const SOffsetStretch& o) { return v < o.from; }),
             s);
}

// Local components of a moment through a known stretch; false outside them.
bool SplitInStretch(std::int64_t t, std::tm& out) {
  const SOffsetStretch* s = StretchOfMoment(Stretches(), t);
  if (!s) return false;
  const std::int64_t local = t + s->offset;
  const std::int64_t days = FloorDiv(local, kDay);
  const int seconds = static_cast<int>(local - days * kDay);
  const SCivilDate date = CivilFromDays(days);
  out.tm_year = date.year - 1900;
  out.tm_mon = date.month - 1;
  out.tm_mday = date.day;
  out.tm_hour = seconds / 3600;
  out.tm_min = seconds / 60 % 60;
  out.tm_sec = seconds % 60;
  out.tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  out.tm_yday = static_cast<int>(days - DaysFromCivil(date.year, 1, 1));
  return true;
}

}  // namespace

bool SplitLocalDate(std::int64_t t, int& year, int& month, int& day) {
  std::tm tm{};
  if (!SplitInStretch(t, tm)) {
    if (!SplitLocal(t, tm)) return false;
    LearnStretch(t);
  }
  year = tm.tm_year + 1900;
  month = tm.tm_mon + 1;
  day = tm.tm_mday;
  return true;
}

// One local component plus its offset; -1 for an invalid moment.
int CTime::LocalField(int std::tm::*field, int offset) const {
  std::tm tm{};
  if (!m_valid) return -1;
  if (!SplitInStretch(m_time, tm)) {
    if (!SplitLocal(m_time, tm)) return -1;
    LearnStretch(m_time);
  }
  return tm.*field + offset;
}

CTimeSpan::CTimeSpan(long days, int hours, int minutes, int seconds)
    : m_span(static_cast<std::int64_t>(days) * 86400 + static_cast<std::int64_t>(hours) * 3600 +
             static_cast<std::int64_t>(minutes) * 60 + seconds) {}

CTime::CTime(int year, int month, int day, int hour, int minute, int second) {
  if (!InRange(year, 1900, 3000) || !InRange(month, 1, 12) || !InRange(day, 1, 31) ||
      !InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
    *this = Invalid();
    return;
  }
  // Inside the thread's stretch the reading maps back by its offset alone
  // (a day past the month's end rolls over there as in mktime).
  const std::int64_t local = DaysFromCivil(year, month, day) * kDay + hour * 3600 + minute * 60 + second;
  if (const SOffsetStretch* s = StretchOfReading(Stretches(), local)) {
    m_time = local - s->offset;
    return;
  }
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;  // the system decides, also inside the spring gap
  // mktime answers -1 both for failure and for 1969-12-31 23:59:59 UTC; a
  // successful call always fills in the weekday.
  tm.tm_wday = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) && tm.tm_wday == -1) {
    *this = Invalid();
    return;
  }
  m_time = static_cast<std::int64_t>(t);
  LearnStretch(m_time);
}

CTime CTime::GetCurrentTime() { return CTime(ClockNow()); }

CTime CTime::Invalid() {
  CTime t;
  t.m_time = -1;
  t.m_valid = false;
  return t;
}

int CTime::GetYear() const { return LocalField(&std::tm::tm_year, 1900); }
int CTime::GetMonth() const { return LocalField(&std::tm::tm_mon, 1); }
int CTime::GetDay() const { return LocalField(&std::tm::tm_mday, 0); }
int CTime::GetHour() const { return LocalField(&std::tm::tm_hour, 0); }
int CTime::GetMinute() const { return LocalField(&std::tm::tm_min, 0); }
int CTime::GetSecond() const { return LocalField(&std::tm::tm_sec, 0); }
int CTime::GetDayOfWeek() const { return LocalField(&std::tm::tm_wday, 1); }
int CTime::GetDayOfYear() const { return LocalField(&std::tm::tm_yday, 1); }

std::string CTime::Format(const char* format) const {
  std::tm tm{};
  if (!m_valid || !SplitLocal(m_time, tm)) return {};
  return FormatCalendarTime(format, tm);
}

// strftime into a buffer that grows: strftime answers 0 both for a result
// that does not fit and for an empty one, so the size is capped.
std::string FormatCalendarTime(const char* format, const std::tm& tm) {
  if (format == nullptr || *format == '\0') return {};
  for (std::size_t size = 128; size <= 65536; size *= 4) {
    std::vector<char> buf(size);
    const std::size_t n = std::strftime(buf.data(), buf.size(), format, &tm);
    if (n > 0) return std::string(buf.data(), n);
  }
  return {};
}

CTime CTime::operator+(CTimeSpan s) const {
  std::int64_t r = 0;
  if (!m_valid || __builtin_add_overflow(m_time, s.GetTimeSpan(), &r)) return Invalid();
  return CTime(r);
}

CTime CTime::operator-(CTimeSpan s) const {
  std::int64_t r = 0;
  if (!m_valid || __builtin_sub_overflow(m_time, s.GetTimeSpan(), &r)) return Invalid();
  return CTime(r);
}
