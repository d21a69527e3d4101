// The monitor's general settings in text: the mirror "Settings.ini" in the
// profile's data folder, and the date and time numbers the monitor records
// use (dates yyyymmdd, times seconds of the day).
#pragma once

#include <string>

#include "devices/HrmMonitorState.h"
#include "platform/Time.h"

// How much of the records a settings file holds: the mirror writes the user,
// the watch, the bicycles and bicycles 0 and 1 (and reads one "[Reminder]");
// the simulated monitor's memory holds all three bicycles and the seven
// reminders as "[Reminder 0]" .. "[Reminder 6]".
enum class HrmSettingsForm { Mirror, Monitor };

// Resets the records, then reads the file: true when it could be opened.
// Sections "[Bike n]" with n outside 0-2 are skipped; names are cut to their
// fields (7 characters, 4 for a bicycle).
bool ReadHrmSettingsFile(const std::string& path, SHrmSettingsRecords& records, HrmSettingsForm form);
// Rewrites the whole file (replaced atomically); false when it could not be
// written.
bool WriteHrmSettingsFile(const std::string& path, const SHrmSettingsRecords& records,
                          HrmSettingsForm form);

// "Settings.ini" in the current profile's data folder, over g_hrmState.
std::string GetSettingsMirrorPath();
bool ReadSettingsMirror();
bool WriteSettingsMirror();

// yyyymmdd to its parts; false (parts 0) for a number that is no date.
bool HrmDateToParts(int date, int& year, int& month, int& day);
int HrmDateFromParts(int year, int month, int day);
// Seconds of the day to hours, minutes and seconds (and back).
void HrmTimeToParts(int seconds, int& hour, int& minute, int& second);
int HrmTimeFromParts(int hour, int minute, int second);
// A date and a time of day as a local moment; CTime::Invalid() for a date
// the calendar cannot hold.
CTime HrmDateTimeToCTime(int date, int seconds);
CTime HrmDateToCTime(int date);
// The date number and the seconds of the day of a local moment.
int HrmDateFromCTime(const CTime& time);
int HrmTimeFromCTime(const CTime& time);
