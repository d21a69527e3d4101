// The workout's printed body: description, comments, route or location,
// heart rate, gears and custom fields, the table of exercises (strength
// workouts) or intervals (all others), and the notes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/db/TypedName.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "core/records/WorkoutSet.h"
#include "core/doc/ZynDoc.h"
#include "platform/TextConv.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "views/PrintHelper.h"

namespace {

constexpr DWORD kStrengthWorkout = 0x01;  // Workout_Data: exercises, not intervals
constexpr WORD kTypeLocation = 5;         // the place of a strength workout
constexpr int kRow = 50;                  // the distance between two rows

std::string Printf(const char* format, int value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// The name of the typed name of that type, or "(Unknown)".
std::string NameOrUnknown(CZynDoc& doc, int id, WORD type) {
  CTypedName named;
  if (id != 0 && doc.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(id), type, named))
    return named.Name;
  return LoadResString(IDS_UNKNOWN_FOOD);
}


// The first line of a set's notes, with "..." when more lines follow.
std::string FirstNoteLine(const std::string& notes) {
  const std::size_t end = notes.find_first_of("\r\n");
  if (end == std::string::npos) return notes;
  return notes.substr(0, end) + "...";
}

// A heart rate, with its share of the stored maximum when one is stored.
std::string HeartRateText(int value) {
  const int maxHR = g_currentProfile.MaxHR;
  if (maxHR <= 0) return Printf("%d", value);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d (%d%% of MHR)", value,
                RoundToInt(static_cast<double>(value) * 100.0 / maxHR));
  return buffer;
}

// A byte of the weather field (weather, wind, humidity, temperature), signed.
int WeatherByte(const CWorkout& workout, int index) {
  return static_cast<std::int8_t>((workout.Weather >> (8 * index)) & 0xFF);
}

std::string FormatWeight(float weight) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(weight));
  return buffer;
}

}  // namespace

CWorkoutPrintHelper::CWorkoutPrintHelper(CZynDoc* pDoc) : CPrintHelper(pDoc) {}

void CWorkoutPrintHelper::PrintBody() {
  const CWorkout* workout = GetWorkout();
  if (workout == nullptr || m_pDoc == nullptr) return;
  const CWorkout& w = *workout;
  CZynDoc& doc = *m_pDoc;
  const int W = PageWidth();
  const int quarter = W / 4;
  const int half = W / 2;
  const bool metric = g_currentProfile.PrefUnits != 0;

  BeginBody();
  // The energy in the profile's unit under its label, as the editor and the
  // Journal show it: "Calories:" with kcal, "kJ:" with kilojoules.
  const std::string energyLabel = GetEnergyUnitLabel() + ":";
  // The values start after the widest label of their column.
  const int valueX = ValueX(100, 175, {"Activity:", "Date:", "Duration:", energyLabel, "Course:",
                                       "Distance:", "Weather:", "Place:"});
  // The second column of labels starts after the first column's values
  // of its rows (the date is the longest of them).
  const int valueGap = m_pDC->GetTextExtent("MM").cx;
  const int quarterX = std::max(quarter, valueX + m_pDC->GetTextExtent(FormatShortDate(w.Date)).cx + valueGap);
  const int quarterValueX = ValueX(quarterX, 175, {"Time:", "Fat:", "Pace:", "Ascent:"});

  // Description.
  DrawLabelBand(100, -200, half - 50, -240, "Description");
  m_pDC->TextOut(100, -250, "Activity:");
  m_pDC->SelectFont(m_fontBold.get());
  m_pDC->TextOut(valueX, -250, doc.GetActivityName(w.Activity));
  m_pDC->SelectFont(m_fontText.get());
  m_pDC->TextOut(100, -300, "Date:");
  m_pDC->TextOut(valueX, -300, FormatShortDate(w.Date));
  m_pDC->TextOut(quarterX, -300, "Time:");
  m_pDC->TextOut(quarterValueX, -300, FormatTimeOfDayShort(w.Date));
  m_pDC->TextOut(100, -350, "Duration:");
  m_pDC->TextOut(valueX, -350, FormatWorkoutDuration(w.Duration));
  m_pDC->TextOut(100, -400, energyLabel);
  m_pDC->TextOut(valueX, -400, std::to_string(KcalToEnergyUnitRounded(w.Calories)));
  m_pDC->TextOut(quarterX, -400, "Fat:");
  {
    char fat[64];
    const double value = metric ? w.Fat : static_cast<double>(w.Fat) * kPoundsPerKilogram;
    std::snprintf(fat, sizeof fat, "%.2f %s", RoundToDecimals(value, 2),
                  LoadResString(metric ? IDS_WEIGHT_KG : IDS_WEIGHT_LB).c_str());
    m_pDC->TextOut(quarterValueX, -400, fat);
  }

  // Comments.
  DrawLabelBand(half, -200, W - 100, -240, "Comments");
  const int commentX = ValueX(half, W / 8, {"Energy Level:", "Exertion:", "Rating:"});
  m_pDC->TextOut(half, -250, "Energy Level:");
  if (w.Energy_Level > 0) m_pDC->TextOut(commentX, -250, doc.GetEnergyLevelText(w.Energy_Level));
  m_pDC->TextOut(half, -300, "Exertion:");
  if (w.Exertion >= 0) m_pDC->TextOut(commentX, -300, doc.GetEffortName(w.Exertion));
  m_pDC->TextOut(half, -350, "Rating:");
  if (w.Rating >= 0) m_pDC->TextOut(commentX, -350, doc.GetWorkoutRatingText(w));

  // Route (cardio) or location (strength).
  const bool strength = (w.Workout_Data & kStrengthWorkout) != 0;
  const int wind = WeatherByte(w, 1);
  const int humidity = WeatherByte(w, 2);
  if (!strength) {
    DrawLabelBand(100, -500, half - 50, -540, "Route");
    // A course, distance or pace the workout does not have leaves its label
    // alone, as its ascent does: no "(Unknown)" course, no "0 km", no pace
    // unit without a pace; a course since deleted is "(Unknown)".
    m_pDC->TextOut(100, -550, "Course:");
    if (w.Course != 0) m_pDC->TextOut(valueX, -550, NameOrUnknown(doc, w.Course, kTypeCourse));
    m_pDC->TextOut(100, -600, "Distance:");
    if (w.Distance != 0.0f)
      m_pDC->TextOut(valueX, -600, FormatShownDistance(w.Distance, w.Distance_Unit));
    m_pDC->TextOut(quarterX, -600, "Pace:");
    if (w.Pace != 0.0f)
      m_pDC->TextOut(quarterValueX, -600,
                     FormatSpeed(ShownPaceUnit(w.Pace_Unit), w.Pace, false) + " " +
                         doc.GetPaceUnitText(ShownPaceUnit(w.Pace_Unit)));
    m_pDC->TextOut(100, -650, "Weather:");
    std::string line1;
    if (const int weather = WeatherByte(w, 0); weather != 0) line1 = doc.GetWeatherText(weather);
    if (const SKeptTemperature temperature = w.GetKeptTemperature(); temperature.present) {
      if (!line1.empty()) line1 += ", ";
      line1 += FormatTemperature(temperature);
    }
    std::string line2;
    if (humidity != 0) line2 = doc.GetHumidityText(humidity);
    if (wind != 0) {
      if (!line2.empty()) line2 += ", ";
      line2 += wind > 1 ? doc.GetWindText(wind) + " wind" : std::string("no wind");
    }
    m_pDC->TextOut(valueX, -650, line1);
    m_pDC->TextOut(valueX, -700, line2);
    m_pDC->TextOut(quarterX, -650, "Ascent:");
    if (const SKeptHeight ascent = w.GetKeptAscent(); ascent != SKeptHeight{})
      m_pDC->TextOut(quarterValueX, -650, FormatAscent(ascent));
  } else {
    DrawLabelBand(100, -500, half - 50, -540, "Location");
    // A workout without a place leaves the label alone, as a run without a
    // distance does; a place since deleted is "(Unknown)".
    m_pDC->TextOut(100, -550, "Place:");
    if (w.Course != 0) m_pDC->TextOut(valueX, -550, NameOrUnknown(doc, w.Course, kTypeLocation));
  }

  // Heart rate.
  DrawLabelBand(half, -500, W - 100, -540, "Heart Rate");
  const struct {
    const char* label;
    int value;
  } rates[] = {{"Average:", w.HR}, {"Max:", w.HR_Max}, {"Min:", w.HR_Min}};
  int rateY = -550;
  const int rateX = ValueX(half, 165, {"Average:", "Max:", "Min:"});
  int ratesRight = rateX;
  for (const auto& rate : rates) {
    m_pDC->TextOut(half, rateY, rate.label);
    if (rate.value != 0) {
      const std::string text = HeartRateText(rate.value);
      m_pDC->TextOut(rateX, rateY, text);
      ratesRight = std::max(ratesRight, rateX + m_pDC->GetTextExtent(text).cx);
    }
    rateY -= kRow;
  }
  // The zone's labels start after the rates beside them, as the second
  // column of the description starts after its values.
  const int zoneX = std::max(3 * W / 4, ratesRight + valueGap);
  const int zoneValueX = ValueX(zoneX, 165, {"Zone:", "Pct:"});
  m_pDC->TextOut(zoneX, -550, "Zone:");
  if (w.Zone != 0) m_pDC->TextOut(zoneValueX, -550, Printf("%d", w.Zone));
  m_pDC->TextOut(zoneX, -600, "Pct:");
  if (w.Pct != 0) m_pDC->TextOut(zoneValueX, -600, FormatLocaleNumber(w.Pct, 1));

  int y = (wind != 0 || humidity != 0) ? -800 : -750;

  // Gears and custom fields.
  const std::int16_t gears[] = {w.Gear_ID_1, w.Gear_ID_2, w.Gear_ID_3, w.Gear_ID_4};
  const std::int16_t fieldIds[] = {w.Field_Int_1, w.Field_Int_2, w.Field_Int_3, w.Field_Int_4};
  const float fieldValues[] = {w.Field_Double_1, w.Field_Double_2, w.Field_Double_3,
                               w.Field_Double_4};
  int gearCount = 0, fieldCount = 0;
  for (int i = 0; i < 4; ++i) {
    if (gears[i] != 0) ++gearCount;
    if (fieldIds[i] != 0) ++fieldCount;
  }
  if (gearCount + fieldCount > 0) {
    DrawLabelBand(100, y, half - 50, y - 40, "Gears");
    DrawLabelBand(half, y, W - 100, y - 40, "Custom Fields");
    int gearY = y - kRow;
    int fieldY = y - kRow;
    for (int i = 0; i < 4; ++i) {
      CTypedName named;
      if (gears[i] != 0 &&
          doc.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(gears[i]), kTypeGear, named)) {
        m_pDC->TextOut(100, gearY, named.Name);
        gearY -= kRow;
      }
      if (fieldIds[i] != 0 &&
          doc.m_TypedNameRS.FindExactTypedName(static_cast<WORD>(fieldIds[i]), kTypeCustomField,
                                               named)) {
        m_pDC->TextOut(half, fieldY, named.Name + ": " + named.FormatCustomFieldValue(fieldValues[i]));
        fieldY -= kRow;
      }
    }
    y -= 100 + kRow * std::max(gearCount, fieldCount);
  }

  // The sets.
  if (const std::vector<CWorkoutSet>* sets = GetSets()) {
    if (strength) {
      PrintExerciseTable(*sets, y);
    } else {
      PrintIntervalTable(*sets, y);
    }
    y -= kRow;
  }

  PrintNotes(y, w.Notes);
  EndBody();
}

void CWorkoutPrintHelper::PrintExerciseTable(const std::vector<CWorkoutSet>& sets, int& y) {
  const int W = PageWidth();
  const int setX = W / 4;
  const int repX = setX + (W / 4) / 4;
  const int weightX = setX + 2 * ((W / 4) / 4);
  const int notesX = W / 2;
  // A name longer than its column ends in "..." a letter's width before the
  // set count, measured in the printout's font.
  const int nameWidth = setX - 100 - m_pDC->GetTextExtent("M").cx;

  DrawLabelBand(100, y, W - 100, y - 40, "Exercises");
  m_pDC->TextOut(setX, y, "Set");
  m_pDC->TextOut(repX, y, "Rep");
  m_pDC->TextOut(weightX, y, "Weight");
  m_pDC->TextOut(notesX, y, "Notes");
  y -= kRow;

  for (const CWorkoutSet& set : sets) {
    NewPageBeforeRow(y);
    CTypedName exercise;
    const bool known = set.ID != 0 && m_pDoc->m_TypedNameRS.FindExactTypedName(static_cast<WORD>(set.ID),
                                                                                  kTypeExercise, exercise);
    const std::string name = known ? exercise.Name : LoadResString(IDS_UNKNOWN_FOOD);
    m_pDC->TextOut(100, y, m_pDC->FitTextToWidth(name, nameWidth));
    m_pDC->TextOut(setX, y, Printf("%d", set.Sets));
    // Each weight with its unit: the set's, as the editor shows it, else
    // the exercise's.
    const std::string unit = GetWeightUnitText(GetSetWeightUnit(set, known ? &exercise : nullptr));
    auto printSlot = [&](int slot) {
      if (set.Reps[slot] != 0) m_pDC->TextOut(repX, y, Printf("%d", set.Reps[slot]));
      if (set.Weights[slot] != 0)
        m_pDC->TextOut(weightX, y, FormatWeight(set.Weights[slot]) + (unit.empty() ? "" : " " + unit));
    };
    printSlot(0);
    m_pDC->DrawText(FirstNoteLine(set.Notes), PrintRect{notesX, y, W - 100, y - kRow},
                DT_END_ELLIPSIS | DT_NOPREFIX);
    // Sets that differ take a line each, up to the fifth.
    if (set.Reps[1] != 0 && set.Sets > 1) {
      const int last = std::min<int>(set.Sets, CWorkoutSet::kSubsetCount);
      for (int slot = 1; slot < last; ++slot) {
        y -= kRow;
        NewPageBeforeRow(y);
        printSlot(slot);
      }
    }
    y -= kRow;
  }
}

void CWorkoutPrintHelper::PrintIntervalTable(const std::vector<CWorkoutSet>& sets, int& y) {
  const int W = PageWidth();
  const int setX = W / 4;
  const int durationX = setX + (W / 4) / 5;
  const int recoveryX = setX + 3 * ((W / 4) / 5);
  const int notesX = W / 2;
  const int nameWidth = setX - 100 - m_pDC->GetTextExtent("M").cx;

  DrawLabelBand(100, y, W - 100, y - 40, "Intervals");
  m_pDC->TextOut(setX, y, "Set");
  m_pDC->TextOut(durationX, y, "Duration");
  m_pDC->TextOut(recoveryX, y, "Recovery");
  m_pDC->TextOut(notesX, y, "Notes");
  y -= kRow;

  for (const CWorkoutSet& set : sets) {
    NewPageBeforeRow(y);
    m_pDC->TextOut(100, y, m_pDC->FitTextToWidth(NameOrUnknown(*m_pDoc, set.ID, kTypeWorkoutType), nameWidth));
    m_pDC->TextOut(setX, y, Printf("%d", set.Sets));
    m_pDC->TextOut(durationX, y, FormatTimeSpanCompact(set.Duration.GetTotalSeconds()));
    m_pDC->TextOut(recoveryX, y, FormatTimeSpanCompact(set.Recovery.GetTotalSeconds()));
    m_pDC->DrawText(FirstNoteLine(set.Notes), PrintRect{notesX, y, W - 100, y - kRow},
                DT_END_ELLIPSIS | DT_NOPREFIX);
    y -= kRow;
  }
}
