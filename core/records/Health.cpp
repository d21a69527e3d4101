/*
 * Moves health records between the database, memory and the clipboard. The find methods format
 * SELECT statements for the current profile and hand them to OpenAndRead; the two next-row methods
 * then go on in whatever order the last statement set. ReadRow fills a record from a row and
 * brings both stored sleep forms to one. The record's own methods compare it, test it for content
 * and convert it to and from a packed block, a fixed header followed by two blobs and the notes,
 * which the clipboard methods carry under a registered format.
 */
#include "core/records/Health.h"

#include "core/db/ZynDatabase.h"
#include "core/records/ByteStream.h"
#include "core/records/ClipboardHelpers.h"
#include "core/records/PackedText.h"
#include "core/text/NumberHelpers.h"
#include "core/system/TraceLog.h"
#include "platform/Clipboard.h"

#include <atomic>
#include <iterator>
#include <utility>

namespace {

constexpr int kHealthColumns = 29;

// The columns a row reads, looked up once per statement; the slots name them.
enum : std::size_t {
  kProfileId,
  kDate,
  kHealthData,
  kWeight,
  kBodyFat,
  kCalorieIntake,
  kBPSystolic,
  kBPDiastolic,
  kMood,
  kSleep,
  kSleepHours,
  kActivityLevel,
  kBPM,
  kPolarOwnIndex,
  kFieldInt1,
  kFieldInt2,
  kFieldInt3,
  kFieldInt4,
  kFieldDouble1,
  kFieldDouble2,
  kFieldDouble3,
  kFieldDouble4,
  kNotes,
  kBloodMarkers,
  kBodyMeasurements,
  kLastModified,
  kPalmRecID,
  kPalmRecAttrib,
};
// The order must match the slots above one for one: a name added or moved in only one of the two
// lists makes ReadRow take fields from the wrong columns.
constexpr const char* kRowColumns[] = {
    "ProfileId",
    "Date",
    "Health_Data",
    "Weight",
    "Body_Fat",
    "Calorie_Intake",
    "BP_Systolic",
    "BP_Diastolic",
    "Mood",
    "Sleep",
    "Sleep_Hours",
    "Activity_Level",
    "BPM",
    "Polar_OwnIndex",
    "Field_Int_1",
    "Field_Int_2",
    "Field_Int_3",
    "Field_Int_4",
    "Field_Double_1",
    "Field_Double_2",
    "Field_Double_3",
    "Field_Double_4",
    "Notes",
    "Blood_Markers",
    "Body_Measurements",
    "Last_Modified",
    "Palm_Rec_ID",
    "Palm_Rec_Attrib",
};

// A custom-field value counts only where its slot names a field.
bool SameCustomField(std::int16_t idA, float valueA, std::int16_t idB, float valueB) {
  // Two slots with id 0 are equal even if their leftover values are 5 and 7; two slots with id 3
  // also need equal values.
  return idA == idB && (idA == 0 || valueA == valueB);
}

unsigned CurrentProfile() { return static_cast<unsigned>(g_currentProfileId); }

// The calendar day of a local time as OLE dates at 00:00:00 and 23:59:59;
// false when the time has no calendar day (the trace says so).
bool SplitDay(const CTime& time, COleDateTime& dayStart, COleDateTime& dayEnd) {
  const int year = time.GetYear(), month = time.GetMonth(), day = time.GetDay();
  if (time.IsValid() && year > 0 && month > 0 && day > 0) {
    dayStart = COleDateTime(year, month, day, 0, 0, 0);
    dayEnd = COleDateTime(year, month, day, 23, 59, 59);
    if (dayStart.IsValid() && dayEnd.IsValid()) return true;
  }
  g_traceLog.Trace("SplitDate (%d) failed\r\n", static_cast<int>(time.GetTime()));
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// CHealth

void CHealth::Reset() { *this = CHealth{}; }

// ProfileId, Last_Modified and the two Palm fields are left out, so records that differ only there
// count as equal. Health_Data is compared whole, with its flags and the typed weight.
BOOL CHealth::IsEqual(const CHealth& o) const {
  return Date == o.Date && Health_Data == o.Health_Data && Sleep == o.Sleep &&
         Sleep_Hours == o.Sleep_Hours && Mood == o.Mood && Activity_Level == o.Activity_Level &&
         BPM == o.BPM && Polar_OwnIndex == o.Polar_OwnIndex && Weight == o.Weight &&
         Body_Fat == o.Body_Fat && Calorie_Intake == o.Calorie_Intake &&
         BP_Systolic == o.BP_Systolic && BP_Diastolic == o.BP_Diastolic &&
         SameCustomField(Field_Int_1, Field_Double_1, o.Field_Int_1, o.Field_Double_1) &&
         SameCustomField(Field_Int_2, Field_Double_2, o.Field_Int_2, o.Field_Double_2) &&
         SameCustomField(Field_Int_3, Field_Double_3, o.Field_Int_3, o.Field_Double_3) &&
         SameCustomField(Field_Int_4, Field_Double_4, o.Field_Int_4, o.Field_Double_4) &&
         Blood_Markers == o.Blood_Markers && Body_Measurements == o.Body_Measurements &&
         Notes == o.Notes;
}

BOOL CHealth::IsEmpty(BOOL ignoreIntake) const {
  // With ignoreIntake set, a calorie intake counts only if the entered flag marks it; otherwise
  // any nonzero intake makes the record non-empty.
  const bool intakeCounts = !ignoreIntake || (Health_Data & kHealthIntakeEntered) != 0;
  // Mood and Activity_Level use -1 for no entry, so 0 there counts as content. A weight held only
  // in Health_Data does not.
  return Mood == -1 && Sleep < 0 && Sleep_Hours == 0 && Activity_Level == -1 && BPM == 0 &&
         Polar_OwnIndex == 0 && Weight == 0.0f && Body_Fat == 0.0f &&
         (Calorie_Intake == 0 || !intakeCounts) && BP_Systolic == 0 && BP_Diastolic == 0 &&
         AreCustomFieldsEmpty() && Blood_Markers.empty() && Body_Measurements.empty() &&
         Notes.empty();
}

BOOL CHealth::AreCustomFieldsEmpty() const {
  return Field_Int_1 == 0 && Field_Int_2 == 0 && Field_Int_3 == 0 && Field_Int_4 == 0;
}

// The worse of the two readings decides, as the higher limits are tested first: 118 over 92 gives
// 3. The low category comes after the raised ones, so 125 over 55 gives 2, not 0. Either value
// outside 30 to 250 gives -1.
int GetBloodPressureCategory(int systolic, int diastolic) {
  if (systolic < 30 || systolic > 250 || diastolic < 30 || diastolic > 250) return -1;
  if (systolic >= 160 || diastolic >= 100) return 4;
  if (systolic >= 140 || diastolic >= 90) return 3;
  if (systolic >= 120 || diastolic >= 80) return 2;
  if (systolic < 90 || diastolic < 60) return 0;
  return 1;
}

// ---------------------------------------------------------------------------
// CHealthRS

CHealthRS::CHealthRS(CZynDatabase& database) : CRecordsetOf(database) {
  SetExpectedColumnCount(kHealthColumns);
  SetColumnList(kRowColumns, std::size(kRowColumns));
}

void CHealthRS::ReadRow(CHealth& r) const {
  ReadIntAt(kProfileId, r.ProfileId);
  r.Date = ReadDateAt(kDate);
  ReadIntAt(kHealthData, r.Health_Data);
  r.Weight = ReadFloatAt(kWeight);
  r.Body_Fat = ReadFloatAt(kBodyFat);
  ReadIntAt(kCalorieIntake, r.Calorie_Intake);
  ReadIntAt(kBPSystolic, r.BP_Systolic);
  ReadIntAt(kBPDiastolic, r.BP_Diastolic);
  ReadIntAt(kMood, r.Mood);
  // Sleep and its hours wait in locals because the flag in Health_Data decides below how they are
  // to be read.
  const int sleep = ReadIntAt(kSleep);
  const int sleepHours = ReadIntAt(kSleepHours);
  ReadIntAt(kActivityLevel, r.Activity_Level);
  ReadIntAt(kBPM, r.BPM);
  ReadIntAt(kPolarOwnIndex, r.Polar_OwnIndex);
  ReadIntAt(kFieldInt1, r.Field_Int_1);
  ReadIntAt(kFieldInt2, r.Field_Int_2);
  ReadIntAt(kFieldInt3, r.Field_Int_3);
  ReadIntAt(kFieldInt4, r.Field_Int_4);
  r.Field_Double_1 = ReadFloatAt(kFieldDouble1);
  r.Field_Double_2 = ReadFloatAt(kFieldDouble2);
  r.Field_Double_3 = ReadFloatAt(kFieldDouble3);
  r.Field_Double_4 = ReadFloatAt(kFieldDouble4);
  r.Notes = ReadTextAt(kNotes);
  ReadBlobAt(kBloodMarkers, r.Blood_Markers);
  ReadBlobAt(kBodyMeasurements, r.Body_Measurements);
  r.Last_Modified = ReadTimeAt(kLastModified);
  ReadIntAt(kPalmRecID, r.Palm_Rec_ID);
  ReadIntAt(kPalmRecAttrib, r.Palm_Rec_Attrib);

  if (r.Health_Data & kHealthSleepCurrentForm) {
    // Anything outside -1 to 254 becomes -1, the value for no entry, before the cast to 16 bits
    // could wrap it.
    r.Sleep = static_cast<std::int16_t>(sleep >= -1 && sleep <= 254 ? sleep : -1);
    r.Sleep_Hours = static_cast<std::int16_t>(sleepHours);
  } else {
    // The older form: quality in the low byte, whole hours in the second.
    r.Health_Data |= kHealthSleepCurrentForm;
    // Quality is a signed byte, so 0xFF reads as -1. A stored 0x0750 gives quality 80 and 7 hours,
    // kept as 420 minutes. The flag has to be set along with the conversion, as it tells which
    // form the two fields are in.
    r.Sleep = static_cast<std::int8_t>(sleep & 0xFF);
    const int hours = (sleep >> 8) & 0xFF;
    // More than 24 hours is taken as no entry: a stored -1 has 255 in this byte and becomes 0.
    r.Sleep_Hours = static_cast<std::int16_t>(hours <= 24 ? hours * 60 : 0);
  }
}

BOOL CHealthRS::FindFirstHealth(CHealth& record) {
  g_traceLog.Trace("CHealthRS::FindFirstHealth\r\n");
  CStatementText sql;
  const int length =
      FormatStatement(sql, "SELECT * FROM Health WHERE ProfileID=%u ORDER BY Date", CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

BOOL CHealthRS::FindHealthAtTime(const CTime& time, CHealth& record) {
  return FindHealthOnDate(COleDateTime(time), record);
}

// Tests for equality on the day number, whose fraction is the time of day, so a record from
// another hour of the same day is not found.
BOOL CHealthRS::FindHealthOnDate(const COleDateTime& date, CHealth& record) {
  g_traceLog.Trace("CHealthRS::FindHealthOnDate()\r\n");
  CStatementText sql;
  const int length = FormatStatement(sql, "SELECT * FROM Health WHERE ProfileID=%u AND Date=%f",
                                     CurrentProfile(), static_cast<double>(date));
  return OpenAndRead(length, sql, record, true);
}

BOOL CHealthRS::FindFirstHealthFromDay(const CTime& time, CHealth& record) {
  COleDateTime dayStart, dayEnd;
  if (!SplitDay(time, dayStart, dayEnd)) {
    Close();  // a walk left open ends here too
    return 0;
  }
  return FindFirstHealthFromDate(dayStart, record);
}

BOOL CHealthRS::FindFirstHealthFromDate(const COleDateTime& date, CHealth& record) {
  g_traceLog.Trace("CHealthRS::FindFirstHealthFromDate()\r\n");
  // The time of day is dropped so that the whole first day is included: with 14:00 passed in, a
  // record from 08:00 that day is found too.
  const COleDateTime dayStart(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0);
  if (!date.IsValid() || !dayStart.IsValid()) {
    Close();  // a walk left open ends here too
    return 0;
  }
  CStatementText sql;
  const int length =
      FormatStatement(sql, "SELECT * FROM Health WHERE ProfileID=%u AND Date>=%f ORDER BY Date",
                      CurrentProfile(), static_cast<double>(dayStart));
  return OpenAndRead(length, sql, record, false);
}

// Finds the latest record on or before the day of `time`, later hours of that day included. The
// order is descending, so FindPrevHealthByDate steps on to older records.
BOOL CHealthRS::FindHealthUpToDate(const CTime& time, CHealth& record) {
  g_traceLog.Trace("CHealthRS::FindHealthUpToDate()\r\n");
  COleDateTime dayStart, dayEnd;
  if (!SplitDay(time, dayStart, dayEnd)) {
    Close();  // a walk left open ends here too
    return 0;
  }
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Health WHERE ProfileID=%u AND Date<=%f ORDER BY Date DESC",
      CurrentProfile(), static_cast<double>(dayEnd));
  return OpenAndRead(length, sql, record, false);
}

BOOL CHealthRS::FindLastHealthByDate(CHealth& record) {
  g_traceLog.Trace("CHealthRS::FindLastHealthByDate\r\n");
  CStatementText sql;
  const int length = FormatStatement(
      sql, "SELECT * FROM Health WHERE ProfileID=%u ORDER BY Date DESC", CurrentProfile());
  return OpenAndRead(length, sql, record, false);
}

// Does the same as FindPrevHealthByDate: the direction comes from the ORDER BY of the open
// statement. Going forward in time therefore needs one of the ascending finds first, such as
// FindFirstHealth; after FindLastHealthByDate this call would step to an older record.
BOOL CHealthRS::ReadHealthByDateNext(CHealth& record) {
  g_traceLog.Trace("CHealthRS::ReadHealthByDateNext()\r\n");
  return ReadNext(record);
}

BOOL CHealthRS::FindPrevHealthByDate(CHealth& record) {
  g_traceLog.Trace("CHealthRS::FindPrevHealthByDate\r\n");
  return ReadNext(record);
}

// Stores the typed weight in the upper half of Health_Data: tenths in bits 16 to 30, the kilogram
// flag in bit 31, the low 16 bits kept. For 72.5 kg the tenths are 725 (0x02D5), so the upper half
// becomes 0x82D5. The Weight field is not touched.
void CHealth::SetEnteredWeight(float weight, BOOL kilograms) {
  int tenths = RoundToInt(static_cast<double>(weight) * 10.0);
  // 15 bits hold the value: a weight outside them cannot be kept as typed.
  if (tenths < 0) tenths = 0;
  // Without this limit a larger value would spill into the kilogram bit; the most that can be kept
  // is 3276.7.
  if (tenths > 0x7FFF) tenths = 0x7FFF;
  Health_Data = (Health_Data & 0xFFFFu) | (static_cast<DWORD>(tenths) << 16) |
                (kilograms ? 0x80000000u : 0u);
}

// ---------------------------------------------------------------------------
// Packed form and clipboard

namespace {

std::atomic<UINT> g_healthFormat{0};

}  // namespace

// The fixed part adds up to 64 bytes: five 4-byte values, nine and then four 16-bit ones, 2 bytes
// of padding and four floats. Unpack reads in this same order, so the two must change together.
// ProfileId, Last_Modified and the Palm fields are not packed.
std::vector<BYTE> CHealth::Pack() const {
  std::vector<BYTE> bytes;
  CByteWriter out(bytes);
  out.WriteU32(kHeaderSize);
  out.WriteU32(static_cast<std::uint32_t>(Date.GetTime()));
  out.WriteU32(Health_Data);
  out.WriteF32(Weight);
  out.WriteF32(Body_Fat);
  out.WriteU16(Calorie_Intake);  // 20
  out.WriteU16(BP_Systolic);
  out.WriteU16(BP_Diastolic);
  out.WriteI16(Mood);
  out.WriteI16(Activity_Level);
  out.WriteU16(BPM);
  out.WriteU16(Polar_OwnIndex);
  out.WriteI16(Sleep);
  out.WriteI16(Sleep_Hours);
  for (std::int16_t id : {Field_Int_1, Field_Int_2, Field_Int_3, Field_Int_4}) out.WriteI16(id);  // 38
  // Brings the floats from offset 46 to 48, a multiple of 4.
  out.WriteZeros(2);
  for (float value : {Field_Double_1, Field_Double_2, Field_Double_3, Field_Double_4}) out.WriteF32(value);  // 48
  WritePackedBytes(out, Blood_Markers);
  WritePackedBytes(out, Body_Measurements);
  WritePackedString(out, Notes);
  return bytes;
}

// Decodes into a local record and assigns it only at the end, so a block that is cut short leaves
// this object as it was. The result belongs to the current profile, as the block names none. Extra
// bytes in a longer header are passed over, since the blobs are read from `in`, which already
// stands behind it.
BOOL CHealth::Unpack(const BYTE* data, std::size_t size) {
  CByteReader in(data, size);
  CByteReader header(nullptr, 0);
  if (!in.ReadSizedHeader(kHeaderSize, header)) return FALSE;
  CHealth record;
  record.ProfileId = g_currentProfileId;
  std::uint32_t time = 0;
  std::uint16_t pad = 0;
  // The header holds every field: its size was checked above.
  header.Skip(4);
  header.ReadU32(time);
  record.Date = CTime(static_cast<std::int64_t>(time));
  header.ReadU32(record.Health_Data);
  header.ReadF32(record.Weight);
  header.ReadF32(record.Body_Fat);
  header.ReadU16(record.Calorie_Intake);
  header.ReadU16(record.BP_Systolic);
  header.ReadU16(record.BP_Diastolic);
  header.ReadI16(record.Mood);
  header.ReadI16(record.Activity_Level);
  header.ReadU16(record.BPM);
  header.ReadU16(record.Polar_OwnIndex);
  header.ReadI16(record.Sleep);
  header.ReadI16(record.Sleep_Hours);
  for (std::int16_t* id : {&record.Field_Int_1, &record.Field_Int_2, &record.Field_Int_3, &record.Field_Int_4})
    header.ReadI16(*id);
  header.ReadU16(pad);
  for (float* value :
       {&record.Field_Double_1, &record.Field_Double_2, &record.Field_Double_3, &record.Field_Double_4})
    header.ReadF32(*value);
  std::vector<BYTE> markers, measurements;
  if (!ReadPackedBytes(in, markers) || !ReadPackedBytes(in, measurements) || !ReadPackedString(in, record.Notes))
    return FALSE;
  record.Blood_Markers = BLOBEX(markers);
  record.Body_Measurements = BLOBEX(measurements);
  *this = std::move(record);
  return TRUE;
}

void CHealth::RegisterClipboardFormat() { g_healthFormat = Clipboard().RegisterFormat("HEALTH"); }

UINT CHealth::GetClipboardFormat() {
  // If registration yields 0, the clipboard helpers refuse the transfer and the next call here
  // registers again.
  if (g_healthFormat == 0) RegisterClipboardFormat();
  return g_healthFormat;
}

BOOL CHealth::CopyToClipboard() const {
  const std::vector<BYTE> bytes = Pack();
  return CopyBytesToClipboard(bytes.size(), bytes.data(), GetClipboardFormat());
}

// Any failure, from a missing format to a block that does not unpack, leaves this record
// unchanged.
BOOL CHealth::PasteFromClipboard() {
  std::vector<BYTE> block;
  if (!ReadClipboardBytes(GetClipboardFormat(), block)) return FALSE;
  return Unpack(block.data(), block.size());
}
