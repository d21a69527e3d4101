/*
 * Packs and unpacks the gear block, rewrites the older block in the current layout and sums the
 * usage of a gear before a given time. ComputeGearUsage takes the start and the cache from the
 * unpacked block, answers from the cache alone when its time matches, and otherwise scans Workout
 * rows in date order. It reads the cache but does not update it.
 */
#include "core/profile/GearUsage.h"

#include "core/records/ByteStream.h"
#include "core/db/DiaryAccess.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/db/ZynDatabase.h"
#include "core/db/ZynRecordset.h"
#include "platform/OleDateTime.h"

namespace {

constexpr std::size_t kFieldSize = 4;
// The fields of the old block that the current one keeps, in its order.
constexpr std::size_t kKeptOldFields[] = {0, 1, 3, 4, 5, 6, 8};

// The columns the scan reads: present in every layout of the Workout table.
constexpr int kScanColumns = 8;

class CGearScanRS : public CZynRecordset {
 public:
  explicit CGearScanRS(CZynDatabase& database) : CZynRecordset(database) {
    SetExpectedColumnCount(kScanColumns);
  }
};

// Widens without a sign, so a time with the top bit set stays positive: 0x80000000 compares as
// 2147483648.
std::int64_t StoredTime(std::uint32_t value) { return static_cast<std::int64_t>(value); }

}  // namespace

// The order of the writes is the stored layout and must match the reads in Unpack; seven fields of
// 4 bytes make the 28 that Unpack demands.
std::vector<std::uint8_t> SGEARDATA::Pack() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kGearDataSize);
  CByteWriter w(bytes);
  w.WriteU32(Flags);
  w.WriteU32(Start);
  w.WriteF32(BaseAmount);
  w.WriteI32(Lifespan);
  w.WriteU32(Reserved);
  w.WriteU32(CacheTime);
  w.WriteF32(CachedUsage);
  return bytes;
}

bool SGEARDATA::Unpack(const std::uint8_t* data, std::size_t size) {
  if (size != kGearDataSize) return false;
  CByteReader r(data, size);
  // Reads into a local record, so a failed read leaves this one as it was.
  SGEARDATA out;
  if (!(r.ReadU32(out.Flags) && r.ReadU32(out.Start) && r.ReadF32(out.BaseAmount) &&
        r.ReadI32(out.Lifespan) && r.ReadU32(out.Reserved) && r.ReadU32(out.CacheTime) &&
        r.ReadF32(out.CachedUsage)))
    return false;
  *this = out;
  return true;
}

int SGEARDATA::AmountUnit() const {
  if ((Flags & kGearUnitKnown) == 0) return -1;
  return (Flags & kGearInMiles) != 0 ? kDistanceMiles : kDistanceKm;
}

void SGEARDATA::SetAmountUnit(int unit) {
  // The miles bit is cleared first, or a change from miles to kilometres would not take: flags 0x7
  // become 0x5.
  Flags = (Flags & ~kGearInMiles) | kGearUnitKnown | (unit == kDistanceMiles ? kGearInMiles : 0u);
}

bool ConvertOldGearBlob(const std::vector<std::uint8_t>& old, std::vector<std::uint8_t>& out) {
  if (old.size() != kOldGearDataSize) return false;
  CByteReader r(old);
  std::vector<std::uint8_t> converted;
  converted.reserve(kGearDataSize);
  // Seeks by field number, which skips old fields 2 and 7: field 3 is read at byte 12 and lands at
  // byte 8 of the new block.
  for (std::size_t field : kKeptOldFields) {
    std::uint8_t bytes[kFieldSize];
    if (!r.Seek(field * kFieldSize) || !r.ReadBytes(bytes, kFieldSize)) return false;
    converted.insert(converted.end(), bytes, bytes + kFieldSize);
  }
  out = std::move(converted);
  return true;
}

BOOL ComputeGearUsage(CZynDatabase& database, float& usage, const CTypedName& gear,
                      const CTime& date) {
  usage = 0;
  SGEARDATA data;
  if (gear.Type != kTypeGear || !data.Unpack(gear.Blob.data(), gear.Blob.size())) return 1;

  const std::int64_t when = date.GetTime();
  if (data.CacheTime != 0 && StoredTime(data.CacheTime) == when) {
    usage = data.CachedUsage;
    return 1;
  }
  std::int64_t scanFrom;
  if (data.CacheTime != 0 && StoredTime(data.CacheTime) <= when) {
    usage = data.CachedUsage;
    scanFrom = StoredTime(data.CacheTime);
  } else if (when < StoredTime(data.Start)) {
    return 0;
  } else {
    scanFrom = StoredTime(data.Start);
  }
  // An Id of 0 would match any gear column that holds 0. Without a scan the usage stays at 0 or at
  // the cached amount taken above.
  if (gear.Id == 0 || !database.IsOpen()) return 1;

  // From midnight of the scan day: a workout at exactly midnight counts.
  const COleDateTime scanDay{CTime(scanFrom)};
  const COleDateTime dayStart(scanDay.GetYear(), scanDay.GetMonth(), scanDay.GetDay(), 0, 0, 0);
  if (!scanDay.IsValid() || !dayStart.IsValid()) return 1;

  char sql[kStatementSize];
  const int length = FormatStatement(
      sql,
      "SELECT Date, Duration, Distance, Distance_Unit, Gear_ID_1, Gear_ID_2, Gear_ID_3, "
      "Gear_ID_4 FROM Workout WHERE ProfileID=%u%s AND Date>=%f ORDER BY Date",
      static_cast<unsigned>(g_currentProfileId),
      // Files whose Workout table predates the Template column (the upgrade
      // that adds it runs later) hold no templates to leave out.
      database.HasColumn("Workout", "Template") ? " AND Template=0" : "",
      static_cast<double>(dayStart));
  CGearScanRS rs(database);
  for (BOOL row = rs.OpenFirstRow(length, sql); row; row = rs.MoveNext()) {
    // The rows come in date order, so the first one at or after the time ends the scan.
    if (rs.ReadDateColumn("Date").GetTime() >= when) break;
    bool named = false;
    // A gear named in two of the columns still counts the workout once. The cast compares as
    // unsigned 16 bits, so a column read as -25536 matches Id 40000.
    for (const char* column : {"Gear_ID_1", "Gear_ID_2", "Gear_ID_3", "Gear_ID_4"})
      named = named || static_cast<WORD>(rs.ReadIntColumn(column)) == gear.Id;
    if (!named) continue;
    if (data.TracksDuration()) {
      usage += static_cast<float>(static_cast<std::uint32_t>(rs.ReadIntColumn("Duration")));
    } else {
      // Converted row by row, because workouts may be stored in different distance units.
      usage += ConvertDistanceToPreferredUnit(
          static_cast<std::int16_t>(rs.ReadIntColumn("Distance_Unit")),
          rs.ReadFloatColumn("Distance"));
    }
  }
  rs.Close();
  return 1;
}

BOOL ComputeGearUsage(float& usage, const CTypedName& gear, const CTime& date) {
  if (CZynDatabase* database = GetDiaryDatabase())
    return ComputeGearUsage(*database, usage, gear, date);
  // With no diary open the cache and the start are still looked at; the IsOpen test then stops
  // before the scan.
  CZynDatabase closed;
  return ComputeGearUsage(closed, usage, gear, date);
}
