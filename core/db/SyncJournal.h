// The handheld-sync change journal. A profile paired with handheld
// synchronisation partners lists each partnership as a subkey of its
// "Partnerships" key (named by the partnership id in hexadecimal). Every
// deletion of a health record, meal or workout of that profile appends one
// 12-byte record to the journal file of each partnership, so the partner can
// delete its copy at the next synchronisation. Nothing here reads the journal.
//
// Every failure (no key, a file locked by the partner, a full disk) skips that
// record or that file silently; the deletion in the diary is not affected.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Registry.h"
#include "platform/Time.h"

// The kind of the deleted record, written as its letter.
enum class SyncJournalKind : char {
  Health = 'H',
  Meal = 'M',
  Workout = 'W',
};

// One journal record, 12 bytes little-endian, no header in the file.
struct SSYNCJOURNALRECORD {
  std::uint16_t Reserved = 0;
  std::uint8_t Action = 'D';  // 'D': a deletion
  std::uint8_t Kind = 0;      // the SyncJournalKind letter
  std::uint32_t RecordTime = 0;  // low 32 bits of the deleted record's time (seconds since 1970)
  std::uint32_t DeleteTime = 0;  // low 32 bits of the current time
};
static_assert(sizeof(SSYNCJOURNALRECORD) == 12);

// The 12 bytes of a record as they are written.
void EncodeSyncJournalRecord(const SSYNCJOURNALRECORD& record, std::uint8_t (&bytes)[12]);

// Selects the profile whose partnerships are journaled: keeps its id and
// `key` (the open profile key), or, when `key` is null, opens the existing
// profile key "Software\Quorvel\ZOLM\Profiles\%04d" and keeps that. Sets the
// journaling flag from HasSyncPartnerships() and returns it.
bool SetSyncJournalProfile(int profileId, const HKEY& key = HKEY());

// True when the kept key has a "Partnerships" subkey with at least one subkey.
bool HasSyncPartnerships();

// Journals the deletion of a record whose date-time is `recordTime` (its
// low 32 bits, seconds since 1970). The entry point of the record deletions.
void JournalDeletion(std::uint32_t recordTime, SyncJournalKind kind);
inline void JournalDeletion(const CTime& recordTime, SyncJournalKind kind) {
  JournalDeletion(static_cast<std::uint32_t>(recordTime.GetTime()), kind);
}

// Appends one deletion record to the journal file of every partnership.
// With no partnership left, turns journaling off until the next
// SetSyncJournalProfile.
void AppendSyncJournalRecord(SyncJournalKind kind, std::uint32_t recordTime);

// Deletes the "Partnerships" subtree of the kept key; true when it is gone
// afterwards.
bool DeleteSyncPartnerships();

// The data folder + "/zolmcl_%08x.dat".
std::string GetSyncJournalPath(std::uint32_t partnershipId);

// The journaling flag (on at program start).
bool IsSyncJournalEnabled();
