// A diary of ten years of daily records (3,653 days; each a workout with
// three sets, three meals of four items and one health record) in a
// temporary home, opened for the profile "Bench", and the period it covers
// (its first day at midnight to the end of today). Benchmarks keep one for
// the whole run.
#pragma once

#include <cstdint>

#include "bench/startup/BenchDiaryWriter.h"
#include "core/system/AppSettings.h"
#include "core/text/CalendarMath.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "tests/support/TempHome.h"

class CBenchTenYearDiary {
 public:
  static constexpr int kDays = 3653;

  // prefNutrients: the profile's nutrient choice while the records are read.
  explicit CBenchTenYearDiary(std::int32_t prefNutrients = 0) {
    SetAppRegistryNames("Quorvel", "ZOLM");
    SetPreviousProgramVersion(0);
    SetConvertDatabaseHook([](CZynDoc&, int&) { return 0; });
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Bench";
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.PrefNutrients = prefNutrients;
    int version = 0;
    m_ok = m_doc.OpenDatabase(version) == 1 && WriteBenchDiaryDays(m_doc.m_Database, kDays);
    const CTime today = CTime::GetCurrentTime();
    m_from = CTime(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0);
    AddDays(m_from, -kDays);
    m_to = CTime(today.GetYear(), today.GetMonth(), today.GetDay(), 23, 59, 59);
  }
  ~CBenchTenYearDiary() { m_doc.OnCloseDocument(); }
  CBenchTenYearDiary(const CBenchTenYearDiary&) = delete;
  CBenchTenYearDiary& operator=(const CBenchTenYearDiary&) = delete;

  bool m_ok = false;
  CTempHome m_home;
  CZynDoc m_doc;
  CTime m_from, m_to;
};
