// The health record's printout: general values and custom fields side by
// side, sleep, then body measurements beside blood markers, then the notes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "core/text/LocaleFormat.h"
#include "core/db/TypedName.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/doc/ZynDoc.h"
#include "views/PrintHelper.h"

namespace {

struct SLabelValue {
  std::string label;
  std::string value;
};

}  // namespace

void CHealthPrintHelper::PrintBody() {
  const CHealth* health = GetHealth();
  if (health == nullptr) return;
  // The record as it would be stored: a blob of zeros (an editor's before
  // storing) holds no values.
  CHealth h = *health;
  EmptyBodyMeasurementsIfNone(h.Body_Measurements);
  EmptyBlobIfAllZero(h.Blood_Markers);
  BeginBody();
  const int W = PageWidth();
  const int half = W / 2;
  const int quarter = W / 4;

  // General values.
  DrawLabelBand(100, -200, half - 50, -240, "General");
  const bool hasPressure = h.BP_Systolic != 0 && h.BP_Diastolic != 0;
  std::vector<SLabelValue> general = {
      {"Date & time:", FormatShortDate(h.Date) + " " + FormatTimeOfDayShort(h.Date)},
      {"Weight:", h.Weight != 0.0f ? FormatHealthWeight(h, true) : std::string()},
      {"Body fat:", h.Body_Fat != 0.0f ? FormatBodyFat(h.Body_Fat) : std::string()},
      {"Heart rate:", h.BPM != 0 ? FormatHeartRate(h.BPM) : std::string()},
      {"Blood pressure:",
       hasPressure ? FormatBloodPressure(h.BP_Systolic, h.BP_Diastolic) : std::string()},
      {"Activity level:", h.Activity_Level >= 0 && m_pDoc ? m_pDoc->GetActivityLevelText(h.Activity_Level)
                                                          : std::string()},
      {"Mood:", h.Mood >= 0 && m_pDoc ? m_pDoc->GetMoodText(h.Mood) : std::string()},
  };
  // The BMI under the weight, where the editor shows one beside it.
  if (const std::optional<float> bmi = ComputeHealthBmi(h))
    general.insert(general.begin() + 2, {"BMI:", FormatLocaleNumber(*bmi, -1)});
  // Each column's values start after its widest label (ValueX), the
  // designed position the least.
  std::vector<std::string_view> labels;
  for (const SLabelValue& row : general) labels.push_back(row.label);
  const int generalX = ValueX(100, quarter - 100, labels);
  int y = -250;
  for (const SLabelValue& row : general) {
    m_pDC->TextOut(100, y, row.label);
    if (!row.value.empty()) m_pDC->TextOut(generalX, y, row.value);
    y -= 50;
  }

  // Custom fields: the slots whose definition exists, in slot order.
  DrawLabelBand(half, -200, W - 100, -240, "Custom Fields");
  const std::int16_t ids[] = {h.Field_Int_1, h.Field_Int_2, h.Field_Int_3, h.Field_Int_4};
  const float values[] = {h.Field_Double_1, h.Field_Double_2, h.Field_Double_3, h.Field_Double_4};
  y = -250;
  for (int i = 0; i < 4; ++i) {
    if (ids[i] == 0 || m_pDoc == nullptr) continue;
    CTypedName field(kTypeCustomField);
    if (!m_pDoc->m_TypedNameRS.FindExactTypedName(static_cast<WORD>(ids[i]), kTypeCustomField, field))
      continue;
    m_pDC->TextOut(half, y, field.Name + ": " + field.FormatCustomFieldValue(values[i]));
    y -= 50;
  }

  // Sleep: separate minutes and quality, or (older rows) hours in the high
  // byte and the quality in the low byte.
  DrawLabelBand(half, -500, W - 100, -540, "Sleep");
  int minutes = 0;
  int quality = -1;
  if (h.Health_Data & kHealthSleepCurrentForm) {
    minutes = h.Sleep_Hours;
    quality = h.Sleep;
  } else {
    minutes = ((static_cast<std::uint16_t>(h.Sleep) >> 8) & 0xFF) * 60;
    quality = static_cast<signed char>(h.Sleep & 0xFF);
  }
  m_pDC->TextOut(half, -550, "Hours:");
  if (minutes != 0)
    m_pDC->TextOut(ValueX(half, 175, {"Hours:"}), -550, FormatTimeSpan(std::int64_t{minutes} * 60, false));
  m_pDC->TextOut(3 * W / 4, -550, "Quality:");
  if (quality >= 0 && m_pDoc)
    m_pDC->TextOut(ValueX(3 * W / 4, 175, {"Quality:"}), -550, m_pDoc->FormatSleep(quality & 0xFF));

  // Body measurements beside blood markers.
  int notesY = -650;
  if (!h.Body_Measurements.empty() || !h.Blood_Markers.empty()) {
    DrawLabelBand(100, -650, half - 50, -690, "Body Measurements");
    DrawLabelBand(half, -650, W - 100, -690, "Blood Markers");
    std::vector<SLabelValue> measurements;
    if (!h.Body_Measurements.empty()) {
      for (int i = 0; i < kBodyMeasurementCount; ++i) {
        const std::optional<float> value = ReadShownBodyMeasurement(h.Body_Measurements, i);
        if (value && *value != 0.0f)
          measurements.push_back({std::string(kBodyMeasurementNames[i]) + ":", FormatBodyMeasurement(*value)});
      }
    }
    std::vector<SLabelValue> markers;
    if (!h.Blood_Markers.empty()) {
      const auto userName = [this](std::uint16_t id, std::string& name) {
        CTypedName item(kTypeBloodMarker);
        if (m_pDoc == nullptr || !m_pDoc->m_TypedNameRS.FindExactTypedName(id, kTypeBloodMarker, item))
          return false;
        name = item.Name;
        return true;
      };
      for (const SShownMarker& marker : ListBloodMarkers(h.Blood_Markers, userName))
        markers.push_back({marker.name + ":", marker.value});
    }
    // Row by row, both columns together; a row below the break line
    // continues both on the next page.
    y = -700;
    labels.clear();
    for (const SLabelValue& row : measurements) labels.push_back(row.label);
    const int measurementX = ValueX(100, 200, labels);
    labels.clear();
    for (const SLabelValue& row : markers) labels.push_back(row.label);
    const int markerX = ValueX(half, 350, labels);
    const size_t rows = std::max(measurements.size(), markers.size());
    for (size_t i = 0; i < rows; ++i) {
      NewPageBeforeRow(y);
      if (i < measurements.size()) {
        m_pDC->TextOut(100, y, measurements[i].label);
        m_pDC->TextOut(measurementX, y, measurements[i].value);
      }
      if (i < markers.size()) {
        m_pDC->TextOut(half, y, markers[i].label);
        m_pDC->TextOut(markerX, y, markers[i].value);
      }
      y -= 50;
    }
    notesY = y - 50;
  }

  PrintNotes(notesY, h.Notes);
  EndBody();
}
