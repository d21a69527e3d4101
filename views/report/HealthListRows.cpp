#include "views/report/HealthListRows.h"

#include <cstdio>

#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/text/TextHelpers.h"
#include "core/text/Units.h"
#include "core/text/ViewHelpers.h"
#include "core/doc/ZynDoc.h"

namespace {

constexpr const char* kHeadings[kHealthListColumns] = {"Date", "Weight", "Sleep", "HR", "Note"};

int Sign(int value) { return (value > 0) - (value < 0); }

// The difference of the weights cut to whole kilograms, as its sign; a value
// that is no number counts as equal.
int CompareWeights(float a, float b) {
  const float difference = a - b;
  if (difference >= 1.0f) return 1;
  if (difference <= -1.0f) return -1;
  return 0;
}

int CompareNotes(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return static_cast<int>(!a.empty()) - static_cast<int>(!b.empty());
  return Sign(CompareNoCase(a, b));
}

std::string SleepQualityName(const CZynDoc& document, int quality) {
  return quality >= 0 ? document.FormatSleep(quality & 0xFF) : std::string();
}

std::string MoodName(const CZynDoc& document, const CHealth& record) {
  return record.Mood >= 0 ? document.GetMoodText(record.Mood) : std::string();
}

std::string Printf(const char* format, int a, int b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

const char* GetHealthListHeading(int column) {
  return column >= 0 && column < kHealthListColumns ? kHeadings[column] : "";
}

SHealthCellText GetHealthCellText(const CZynDoc& document, const CHealth& record, int column) {
  SHealthCellText cell;
  switch (column) {
    case kHealthColumnDate:
      cell.line1 = GetDayName(record.Date.GetDayOfWeek(), false);
      cell.date = FormatShortDate(record.Date);
      cell.measurements = !record.Body_Measurements.empty();
      cell.markers = !record.Blood_Markers.empty();
      break;
    case kHealthColumnWeight:
      if (record.Weight > 0.0f) cell.line1 = FormatHealthWeight(record, true);
      if (record.Body_Fat > 0.0f) cell.line2 = "Fat: " + FormatBodyFat(record.Body_Fat);
      break;
    case kHealthColumnSleep: {
      const int minutes = GetSleepMinutes(record);
      const std::string quality = SleepQualityName(document, GetSleepQuality(record));
      if (minutes != 0) {
        cell.line1 = FormatTimeSpan(std::int64_t{minutes} * 60, false);
        if (!quality.empty()) cell.line1 += " (" + quality + ")";
      } else {
        cell.line1 = quality;
      }
      const std::string mood = MoodName(document, record);
      if (!mood.empty()) (cell.line1.empty() ? cell.line1 : cell.line2) = mood + " mood";
      break;
    }
    case kHealthColumnHR:
      if (record.BP_Systolic != 0 && record.BP_Diastolic != 0)
        // Named, as the resting heart rate below it is: the column's
        // heading names the heart rate only.
        cell.line1 = "BP: " + FormatBloodPressure(record.BP_Systolic, record.BP_Diastolic);
      if (record.BPM != 0)
        (cell.line1.empty() ? cell.line1 : cell.line2) = "HR: " + FormatHeartRate(record.BPM);
      break;
    case kHealthColumnNote:
      cell.line1 = record.Notes;
      break;
    default:
      break;
  }
  return cell;
}

int CompareHealthRecords(const CHealth& a, const CHealth& b, int column, bool ascending) {
  int result = 0;
  switch (column) {
    case kHealthColumnDate:
      result = a.Date < b.Date ? -1 : (b.Date < a.Date ? 1 : 0);
      break;
    case kHealthColumnWeight:
      result = CompareWeights(a.Weight, b.Weight);
      break;
    case kHealthColumnSleep:
      result = Sign(GetSleepMinutes(a) - GetSleepMinutes(b));
      break;
    case kHealthColumnHR:
      result = Sign(static_cast<int>(a.BPM) - static_cast<int>(b.BPM));
      break;
    case kHealthColumnNote:
      result = CompareNotes(a.Notes, b.Notes);
      break;
    default:
      break;
  }
  return ascending ? result : -result;
}

int FindHealthInsertIndex(const std::vector<CTime>& rowDates, const CTime& date) {
  int index = 0;
  for (const CTime& row : rowDates) {
    if (!(date < row)) return index;
    ++index;
  }
  return index;
}

std::vector<SHealthPrintCell> GetHealthPrintHeadings() {
  // The pressure's column holds "120/80 mmHg" whole before the heart rate.
  return {{0, "Date"}, {400, "Weight"}, {600, "Body Fat"}, {800, "Mood"}, {1100, "BP"},
          {1400, "HR (rest)"}};
}

std::vector<SHealthPrintCell> GetHealthPrintRow(const CZynDoc& document, const CHealth& record) {
  std::vector<SHealthPrintCell> row;
  row.push_back({0, GetDayName(record.Date.GetDayOfWeek(), false) + " " +
                        FormatShortDate(record.Date) + " " + FormatTimeOfDayShort(record.Date)});
  if (record.Weight > 0.0f) row.push_back({400, FormatHealthWeight(record, true)});
  if (record.Body_Fat > 0.0f) row.push_back({600, FormatBodyFat(record.Body_Fat)});
  if (const std::string mood = MoodName(document, record); !mood.empty()) row.push_back({800, mood});
  if (record.BP_Systolic != 0 && record.BP_Diastolic != 0)
    row.push_back({1100, FormatBloodPressure(record.BP_Systolic, record.BP_Diastolic)});
  if (record.BPM != 0) row.push_back({1400, Printf("%d", record.BPM)});
  return row;
}

std::string FormatHealthRecordCount(int count) {
  return Printf(count < 2 ? "%d Record" : "%d Records", count);
}

namespace {

// The length of the longest start of text (whole UTF-8 characters) that fits.
std::size_t FittingPrefix(const std::string& text, int width,
                          const std::function<int(const std::string&)>& measure) {
  std::size_t fits = 0;
  for (std::size_t at = 1; at <= text.size(); ++at) {
    if (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (measure(text.substr(0, at)) > width) break;
    fits = at;
  }
  return fits;
}

}  // namespace

std::vector<std::string> WrapNoteLines(const std::string& note, int width, int maxLines,
                                       const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  if (maxLines <= 0 || width <= 0) return lines;
  // Every line as an edit control wraps it: at line breaks, and at the last
  // space that fits.
  std::string text;
  for (const char c : note) {
    if (c != '\r') text += c == '\t' ? ' ' : c;
  }
  std::size_t paragraphStart = 0;
  while (paragraphStart <= text.size() && static_cast<int>(lines.size()) <= maxLines) {
    std::size_t paragraphEnd = text.find('\n', paragraphStart);
    if (paragraphEnd == std::string::npos) paragraphEnd = text.size();
    std::string rest = text.substr(paragraphStart, paragraphEnd - paragraphStart);
    do {
      std::size_t fits = FittingPrefix(rest, width, measure);
      if (fits < rest.size()) {
        const std::size_t space = rest.rfind(' ', fits);
        if (space != std::string::npos && space > 0) {
          fits = space;
        } else if (fits == 0) {  // not one character fits: show one anyway
          fits = 1;
          while (fits < rest.size() && (static_cast<unsigned char>(rest[fits]) & 0xC0) == 0x80) ++fits;
        }
      }
      std::string line = rest.substr(0, fits);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
      rest.erase(0, fits);
      const std::size_t next = rest.find_first_not_of(' ');
      rest.erase(0, next == std::string::npos ? rest.size() : next);
    } while (!rest.empty() && static_cast<int>(lines.size()) <= maxLines);
    paragraphStart = paragraphEnd + 1;
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (static_cast<int>(lines.size()) <= maxLines) return lines;
  // More than fits: the last shown line ends in the ellipsis.
  lines.resize(static_cast<std::size_t>(maxLines));
  std::string& last = lines.back();
  last.resize(FittingPrefix(last, width - measure("..."), measure));
  while (!last.empty() && last.back() == ' ') last.pop_back();
  last += "...";
  return lines;
}
