// Small helpers the views, printouts and exports share: a health record's
// sleep in either stored form, and calendar days (compare, move, bound).
#pragma once

#include <utility>

#include "platform/Time.h"

class CHealth;

// --- Sleep ---
// With kHealthSleepCurrentForm set in Health_Data the quality and the
// minutes are the two fields as stored; clear, Sleep holds the quality in its
// low byte and whole hours in its high byte. -1 means no quality.
int GetSleepQuality(const CHealth& record);
int GetSleepMinutes(const CHealth& record);

// --- Days ---
// A copy of the time moved by whole calendar days (the time of day kept
// across a daylight-saving change); the argument is unchanged.
CTime TimePlusDays(const CTime& time, int days);
CTime TimeMinusDays(const CTime& time, int days);
// The local midnight that starts the time's day and the next day's local
// midnight (23 or 25 hours later on a daylight-saving change day). For a
// time whose day cannot be represented: start 0 and end 86400.
void MakeDayRange(const CTime& time, std::pair<CTime, CTime>& range);
// a's local date against b's: the year difference when the years differ,
// else the month difference, else the day difference (a - b); 0 on one day.
int CompareTimeDates(const CTime& a, const CTime& b);
