// Shared pieces of the headless chart tests: a canvas that records what is
// drawn, and a fixture with pinned locale formats (":" and no leading zero
// on hours).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "charts/ChartCanvas.h"
#include "charts/ChartData.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "platform/LocaleProvider.h"
#include "tests/support/TestEnv.h"

// The canvas draws nothing: its drawing calls append to public lists, and a test reads those lists
// after the chart has painted. The two settings classes put a fixed locale provider behind the
// global formats and take it away again, so expected texts don't depend on the machine. The
// helpers at the end turn labels into plain strings and number lists into a series.
struct SRecordedLine {
  SChartPoint from, to;
  COLORREF color = 0;
  int width = 0;
  EChartPenStyle style = EChartPenStyle::Solid;
  // How many clips were in force at the draw call; 0 means it was drawn unclipped.
  int clipDepth = 0;
};

struct SRecordedText {
  std::string text;
  SChartRect rect;
  UINT format = 0;
  COLORREF color = 0;
  bool bold = false;
  int clipDepth = 0;
};

class CRecordingCanvas : public IChartCanvas {
 public:
  void SetPen(COLORREF color, int width, EChartPenStyle style) override {
    m_color = color;
    m_width = width;
    m_style = style;
  }
  void Line(SChartPoint from, SChartPoint to) override {
    // The pen is state, as on a real canvas: the line takes whatever the last SetPen left, or a
    // solid black pen of width 1 before the first.
    lines.push_back({from, to, m_color, m_width, m_style, static_cast<int>(clips.size())});
  }
  void SetPixel(SChartPoint point, COLORREF) override { pixels.push_back(point); }
  void FillRect(const SChartRect& rect, COLORREF) override { fills.push_back(rect); }
  void Text(std::string_view text, const SChartRect& rect, UINT format, COLORREF color,
            const wxFont*, bool bold) override {
    texts.push_back({std::string(text), rect, format, color, bold, static_cast<int>(clips.size())});
  }
  void Icon(std::intptr_t handle, SChartPoint at, int, int) override {
    icons.push_back({handle, at});
  }
  void PushClip(const SChartRect& rect) override {
    // PopClip shrinks only the first list, so the second still holds every clip after painting,
    // when a balanced chart has left the first empty.
    clips.push_back(rect);
    pushedClips.push_back(rect);
  }
  void PopClip() override {
    // A failed ASSERT returns from the method, so pop_back never runs on an empty vector.
    ASSERT_FALSE(clips.empty()) << "PopClip without PushClip";
    clips.pop_back();
  }
  SChartPoint TextExtent(std::string_view text, const wxFont*) override {
    // The font is ignored: "51%" measures 18 x 13 in any of them.
    return {static_cast<int>(text.size()) * 6, 13};
  }

  // The lines drawn in one colour.
  std::vector<SRecordedLine> LinesOf(COLORREF color) const {
    std::vector<SRecordedLine> out;
    for (const SRecordedLine& line : lines)
      if (line.color == color) out.push_back(line);
    return out;
  }
  // Gives the first exact match. The pointer goes into the list, so a later Text call can
  // invalidate it.
  const SRecordedText* FindText(std::string_view text) const {
    for (const SRecordedText& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

  struct SIcon {
    std::intptr_t handle;
    SChartPoint at;
  };
  std::vector<SRecordedLine> lines;
  std::vector<SChartPoint> pixels;
  std::vector<SChartRect> fills;
  std::vector<SRecordedText> texts;
  std::vector<SIcon> icons;
  std::vector<SChartRect> clips;        // the clips in force
  std::vector<SChartRect> pushedClips;  // every clip set, in order

 private:
  COLORREF m_color = 0;
  int m_width = 1;
  EChartPenStyle m_style = EChartPenStyle::Solid;
};

class ChartTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    locale_.answers = SLocaleAnswers::Germany();
    locale_.answers.timeSeparator = ":";
    locale_.answers.hourLeadingZero = false;
    // The answers are complete before the provider is installed and the formats are built from it.
    // A later change needs InitLocaleFormats again, as in UseHourLeadingZero.
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
  }
  void TearDown() override {
    // Done while the member provider still exists, so the global pointer never outlives it.
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ZolmTest::TearDown();
  }
  void UseHourLeadingZero(bool on) {
    locale_.answers.hourLeadingZero = on;
    InitLocaleFormats();
  }

  CFixedLocaleProvider locale_;
};

// The summary charts' settings while the object lives: a metric profile with
// Monday-first weeks and German formats. The profile and the formats go back
// afterwards.
class CSummaryChartSettings {
 public:
  // The copy is taken in the initialiser list, before the body changes the global profile. It
  // holds the whole profile, so fields a test sets later, such as Weight, are undone too.
  CSummaryChartSettings() : m_savedProfile(g_currentProfile) {
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.PrefFirstWeekday = 2;
    m_locale.answers = SLocaleAnswers::Germany();
    SetLocaleProvider(&m_locale);
    InitLocaleFormats();
  }
  ~CSummaryChartSettings() {
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    g_currentProfile = m_savedProfile;
  }
  // A copy would restore the profile and reset the formats a second time, while the provider
  // pointer belongs to the first object.
  CSummaryChartSettings(const CSummaryChartSettings&) = delete;
  CSummaryChartSettings& operator=(const CSummaryChartSettings&) = delete;

 private:
  CFixedLocaleProvider m_locale;
  CUserProfile m_savedProfile;
};

// The label texts of a collection, in order.
inline std::vector<std::string> Texts(const CLabelColl& labels) {
  std::vector<std::string> out;
  for (const CLabel& label : labels) out.push_back(label.GetText());
  return out;
}

// A series of values; NAN-free marker for a missing point.
inline constexpr double kMissing = -1e300;
inline CDataSeries MakeSeries(std::initializer_list<double> values) {
  CDataSeries series;
  for (double value : values) {
    CDataPoint point;
    // Exact comparison is right here, as callers pass this very constant. The point then keeps its
    // default value and only gets the flags.
    if (value == kMissing) {
      point.m_flags = kMissingPointFlags;
    } else {
      point.m_value = value;
    }
    series.m_points.Add(point);
  }
  return series;
}
