// The heart-rate monitor link: the calls the program makes to the monitor
// maker's communication library, and the records they carry. No physical
// link exists on Linux; devices/HrmComFactory.h gives the back end in use (a
// simulated monitor kept in a folder, or one that finds no monitor).
//
// Every record is a run of 32-bit little-endian ints (texts are
// zero-terminated byte arrays) and starts with its own size, which the
// program sets before a read. Results are nonzero for success unless a call
// says otherwise. Window arguments are opaque handles nobody dereferences.
// Every call runs on the user-interface thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

using HRMWND = void*;

// The link block (364 bytes).
struct SHRMLINK {
  std::int32_t Size = 0;     // 0: 364
  std::int32_t Cable = 0;    // 4: 1 cable or infrared, 0 sound
  std::int32_t Reserved[71] = {};
  std::int32_t Sound = 0;    // 292: 0 infrared or cable, 1 sound
  std::uint32_t Window[2] = {};  // 296: the owner window (opaque handle)
  std::int32_t Tail[15] = {};

  void SetWindow(HRMWND wnd) { std::memcpy(Window, &wnd, sizeof wnd); }
  HRMWND GetWindow() const {
    HRMWND wnd;
    std::memcpy(&wnd, Window, sizeof wnd);
    return wnd;
  }
};

// The monitor identity (40 bytes).
struct SHRMIDENT {
  std::int32_t Reserved0 = 0;
  std::int32_t Family = 0;         // int 1
  std::int32_t Variant = 0;        // int 2
  std::int32_t ExerciseCount = 0;  // int 3
  std::int32_t Reserved[6] = {};
};

// An exercise's summary on the monitor (76 bytes).
struct SHRMEXESUMMARY {
  std::int32_t Reserved0 = 0;
  std::int32_t StartTime = 0;   // 4: seconds of the day
  std::int32_t Date = 0;        // 8: yyyymmdd
  std::int32_t Duration = 0;    // 12: seconds
  std::int32_t USUnits = 0;     // 16: parameter 8
  std::int32_t Interval = 0;    // 20: parameter 12, seconds (238: R-R)
  std::int32_t Reserved24[2] = {};
  std::int32_t HasSpeed = 0;    // 32: flag 8
  std::int32_t HasCadence = 0;  // 36: flag 10
  std::int32_t HasAltitude = 0; // 40: flag 9
  std::int32_t HasPower = 0;    // 44: flag 11
  std::int32_t Reserved48 = 0;
  std::int32_t IsRR = 0;        // 52: flag 12
  std::int32_t Reserved56[5] = {};
};

// The user settings of the S-series monitors (136 bytes).
struct SHRMUSER {
  std::int32_t Size = 0;
  std::int32_t DateOfBirth = 0;    // yyyymmdd
  std::int32_t ActivityLevel = 0;  // 0 low .. 3 top
  std::int32_t MaxHR = 0;
  std::int32_t Unused16 = 0;
  std::int32_t VO2max = 0;
  std::int32_t UserSex = 0;        // 0 male, 1 female
  std::int32_t WeightKg = 0;
  std::int32_t WeightLbs = 0;
  std::int32_t HeightCm = 0;
  std::int32_t HeightFt = 0;
  std::int32_t HeightInches = 0;
  char Name[24] = {};              // at most 7 characters
  std::int32_t MonitorID = 0;
  std::int32_t OwnCal = 0;
  std::int32_t HRMaxP = 0;
  std::int32_t OwnIndex = 0;
  std::int32_t Altimeter = 0;
  std::int32_t ButtonSound = 0;
  std::int32_t OptionsLock = 0;
  std::int32_t Help = 0;
  std::int32_t US_Units = 0;
  std::int32_t Unused108 = 0;
  std::int32_t SamplingRate = 0;
  std::int32_t HeartTouch = 0;
  std::int32_t RLXBaseLine = 0;
  std::int32_t OnlineRecording = 0;
  std::int32_t Unused128[2] = {};
};

// The user records of the other families: read, never used.
struct SHRMUSER_A {  // families 20, 21
  std::int32_t Size = 0;
  std::int32_t Data[40] = {};
};
struct SHRMUSER_F55 {  // family 27
  std::int32_t Size = 0;
  std::int32_t Data[12] = {};
};
struct SHRMUSER_RSCS {  // families 30-38
  std::int32_t Size = 0;
  std::int32_t Data[18] = {};
};

// The watch settings (36 bytes); times are seconds of the day.
struct SHRMWATCH {
  std::int32_t Size = 0;
  std::int32_t Time1 = 0;
  std::int32_t Time2 = 0;
  std::int32_t Time1HourMode = 0;  // 0 24h, 1 12h
  std::int32_t Time2HourMode = 0;
  std::int32_t ActiveTime = 0;     // 0 time 1, 1 time 2
  std::int32_t Date = 0;           // yyyymmdd
  std::int32_t AlarmEnabled = 0;
  std::int32_t AlarmTime = 0;
};

// One bicycle (48 bytes).
struct SHRMBIKE {
  char BikeID[8] = {};  // at most 4 characters
  std::int32_t WheelSize = 0;  // mm
  std::int32_t AutoStart = 0;
  std::int32_t Unused16[2] = {};
  std::int32_t SensorSpeed = 0;
  std::int32_t SensorCadence = 0;
  std::int32_t SensorPower = 0;
  std::int32_t ChainMass = 0;    // g
  std::int32_t ChainLength = 0;  // mm
  std::int32_t ChainWank = 0;    // span length, mm
};

// The bicycles (160 bytes).
struct SHRMBIKES {
  static constexpr int kCount = 3;
  std::int32_t Size = 0;
  std::int32_t Unused4 = 0;
  std::int32_t BikeInUse = 0;
  std::int32_t Unused12 = 0;
  SHRMBIKE Bike[kCount];
};

// One reminder (36 bytes); the monitor keeps seven.
struct SHRMREMINDER {
  static constexpr int kCount = 7;
  std::int32_t Size = 0;
  std::int32_t Number = 0;
  std::int32_t Active = 0;
  std::int32_t Date = 0;      // yyyymmdd
  std::int32_t Time = 0;      // seconds of the day
  std::int32_t Repeat = 0;    // 0 none .. 5 yearly
  std::int32_t Exercise = 0;  // 0 none, n: exercise set n
  char Text[8] = {};          // at most 7 characters
};

// One exercise set (216 bytes); the monitor keeps five, numbered 1-5.
struct SHRMEXERCISESET {
  static constexpr int kCount = 5;
  std::int32_t Size = 0;
  std::int32_t Number = 0;  // 4: filled by the link: the set's number
  std::int32_t ActiveSet = 0;
  char Name[8] = {};        // at most 7 characters
  std::int32_t Timer1Enabled = 0;
  std::int32_t Timer1 = 0;
  std::int32_t Timer2Enabled = 0;
  std::int32_t Timer2 = 0;
  std::int32_t Timer3Enabled = 0;
  std::int32_t Timer3 = 0;
  std::int32_t HRLimit1Enabled = 0;
  std::int32_t HRLimit1Upper = 0;
  std::int32_t HRLimit1Lower = 0;
  std::int32_t HRLimit2Enabled = 0;
  std::int32_t HRLimit2Upper = 0;
  std::int32_t HRLimit2Lower = 0;
  std::int32_t HRLimit3Enabled = 0;
  std::int32_t HRLimit3Upper = 0;
  std::int32_t HRLimit3Lower = 0;
  std::int32_t MaxHRInUse = 0;
  std::int32_t MaxHR = 0;
  std::int32_t IntervalsEnabled = 0;
  std::int32_t IntervalType = 0;
  std::int32_t IntervalCount = 0;
  std::int32_t IntervalEndHR = 0;
  std::int32_t IntervalDistKm = 0;     // tenths of km
  std::int32_t IntervalDistMiles = 0;  // tenths of a mile
  std::int32_t RecoveryEnabled = 0;
  std::int32_t RecoveryType = 0;
  std::int32_t RecoveryTime = 0;
  std::int32_t RecoveryHR = 0;
  std::int32_t RecoveryDistKm = 0;
  std::int32_t RecoveryDistMiles = 0;
  std::int32_t Reserved136[20] = {};
};

static_assert(sizeof(SHRMLINK) == 364 && offsetof(SHRMLINK, Cable) == 4 &&
              offsetof(SHRMLINK, Sound) == 292 && offsetof(SHRMLINK, Window) == 296);
static_assert(sizeof(SHRMIDENT) == 40 && offsetof(SHRMIDENT, Family) == 4 &&
              offsetof(SHRMIDENT, Variant) == 8 && offsetof(SHRMIDENT, ExerciseCount) == 12);
static_assert(sizeof(SHRMEXESUMMARY) == 76 && offsetof(SHRMEXESUMMARY, StartTime) == 4 &&
              offsetof(SHRMEXESUMMARY, Interval) == 20 && offsetof(SHRMEXESUMMARY, HasSpeed) == 32 &&
              offsetof(SHRMEXESUMMARY, HasPower) == 44 && offsetof(SHRMEXESUMMARY, IsRR) == 52);
static_assert(sizeof(SHRMUSER) == 136 && offsetof(SHRMUSER, Name) == 48 &&
              offsetof(SHRMUSER, MonitorID) == 72 && offsetof(SHRMUSER, US_Units) == 104 &&
              offsetof(SHRMUSER, SamplingRate) == 112 && offsetof(SHRMUSER, OnlineRecording) == 124);
static_assert(sizeof(SHRMUSER_A) == 164 && sizeof(SHRMUSER_F55) == 52 && sizeof(SHRMUSER_RSCS) == 76);
static_assert(sizeof(SHRMWATCH) == 36 && offsetof(SHRMWATCH, AlarmTime) == 32);
static_assert(sizeof(SHRMBIKE) == 48 && offsetof(SHRMBIKE, WheelSize) == 8 &&
              offsetof(SHRMBIKE, SensorSpeed) == 24 && offsetof(SHRMBIKE, ChainWank) == 44);
static_assert(sizeof(SHRMBIKES) == 160 && offsetof(SHRMBIKES, BikeInUse) == 8 &&
              offsetof(SHRMBIKES, Bike) == 16);
static_assert(sizeof(SHRMREMINDER) == 36 && offsetof(SHRMREMINDER, Text) == 28);
static_assert(sizeof(SHRMEXERCISESET) == 216 && offsetof(SHRMEXERCISESET, Name) == 12 &&
              offsetof(SHRMEXERCISESET, Timer1Enabled) == 20 &&
              offsetof(SHRMEXERCISESET, MaxHRInUse) == 80 &&
              offsetof(SHRMEXERCISESET, RecoveryDistMiles) == 132 &&
              offsetof(SHRMEXERCISESET, Reserved136) == 136);

// The maker's library, call for call.
class IHrmCom {
 public:
  virtual ~IHrmCom() = default;

  // --- the link ---
  virtual int ResetIRCommunication(int zero) = 0;
  // kind 0x22 with "IR", 0x12 with a port beginning "USB", 2 with a serial port.
  virtual int StartIRCommunication(int kind, const char* port) = 0;
  virtual int EndIRCommunication(int zero) = 0;
  // Nonzero with an infrared partner in range.
  virtual int IsIrDAConnected() = 0;
  // 0 or more: adapter present; -10 no USB support; other negative: none.
  virtual int TestUSBPort() = 0;
  virtual int ReadMonitorInfo(SHRMLINK* link, SHRMIDENT* ident) = 0;
  // 2 while waiting, 1 when data arrived, anything else failure.
  virtual int ReadSonicLinkData(HRMWND wnd, int family, int a, int b, int c) = 0;
  virtual int SendMonitorToWatchMode(SHRMLINK* link) = 0;
  // slot 2, 5 or 7.
  virtual int SetComText(int slot, const char* text) = 0;
  virtual int ResetComTexts() = 0;

  // --- settings ---
  virtual int ReadUserSettings(SHRMLINK* link, SHRMUSER* user) = 0;
  virtual int A_ReadUserSettings(SHRMLINK* link, SHRMUSER_A* user) = 0;
  virtual int ReadF55UserSettings(HRMWND wnd, SHRMUSER_F55* user) = 0;
  virtual int ReadUserSettings_RSCS(SHRMLINK* link, SHRMUSER_RSCS* user) = 0;
  virtual int ReadWatchSettings(SHRMLINK* link, SHRMWATCH* watch) = 0;
  virtual int ReadBikesSettings(SHRMLINK* link, SHRMBIKES* bikes) = 0;
  virtual int ReadReminder(SHRMLINK* link, int index, SHRMREMINDER* reminder) = 0;
  virtual int SendWatchSettings(SHRMLINK* link, const SHRMWATCH* watch) = 0;
  virtual int SendUserSettings(SHRMLINK* link, const SHRMUSER* user) = 0;
  virtual int SendBikesSettings(SHRMLINK* link, const SHRMBIKES* bikes) = 0;
  // Stores the reminder in the slot its Number names (0-6).
  virtual int SendReminder(SHRMLINK* link, const SHRMREMINDER* reminder) = 0;
  // number 1-5.
  virtual int ReadExerciseSet(SHRMLINK* link, int number, SHRMEXERCISESET* set, int flag) = 0;
  // Stores the set under the number it was read with (1-5).
  virtual int SendExerciseSet(SHRMLINK* link, const SHRMEXERCISESET* set, int flag) = 0;
  // Nonzero when the monitor can show every character of the text.
  virtual int CheckPolarCharString(const char* text) = 0;

  // --- exercises ---
  virtual int ReadExercisesData(HRMWND wnd, int zero) = 0;
  // The count of exercises read.
  virtual int ReadF55ExerciseFiles(int zero) = 0;
  virtual int GetFitnessDataType() = 0;
  virtual int GetFitnessFileCount() = 0;
  virtual int GetExeFileInfo(int index, SHRMEXESUMMARY* summary) = 0;
  virtual int GetExeFileInfoEx(int zero, int index, SHRMEXESUMMARY* summary) = 0;
  virtual int ReadExerciseFile(HRMWND wnd, int index, int zero) = 0;
  virtual int AnalyzeFile(int index, int mode) = 0;
  virtual int AnalyzeFile_Fitness(int index) = 0;
  // Values of the analysed exercise, 0 for an unknown id.
  virtual int GetRecParam(int id) = 0;
  virtual int GetRecFlags(int id) = 0;
  virtual int GetNbrOfHRMSamples() = 0;
  virtual int GetHRMSamples(int kind, int index) = 0;
  virtual int GetNbrOfIntTimes() = 0;
  virtual int GetIntTimeData(int lap, int id) = 0;
  virtual int SaveExerciseHRM(HRMWND wnd, const char* path, int zero) = 0;
  // index, or -1 for all.
  virtual int SendFileDeleteCommand(SHRMLINK* link, int index, int a, int b, int c) = 0;
};
