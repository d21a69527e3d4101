// The diet wizard driven page by page without its modal loop: the flow
// and buttons, the weight and duration checks, the summary and the goals
// it leaves in memory.
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "charts/gui/BaseChart.h"
#include "controls/DateField.h"
#include "controls/DrawnTexts.h"
#include "controls/HtmlStatic.h"
#include "core/text/CalendarMath.h"
#include "core/system/GlobalState.h"
#include "core/profile/ProfileSettings.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "diet/health/BMIChart.h"
#include "diet/health/DietWizard.h"
#include "diet/plan/DietGoalMath.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {


class DietWizardTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    savedProfile_ = g_currentProfile;
    savedGoals_ = g_dietGoalsRecord;
    WriteDietGoals(SDIETGOALS{}, g_dietGoalsRecord.Blob);
    g_currentProfile.PrefUnits = 1;
    g_currentProfile.Weight = 80;
    g_currentProfile.Height = 180;
    g_currentProfile.Use1DecWithBodyWeight = 0;
    g_currentProfile.EnergyUnit = 0;
  }
  void TearDown() override {
    if (wizard_) wizard_->Destroy();
    PumpIdle();
    g_dietGoalsRecord = savedGoals_;
    g_currentProfile = savedProfile_;
    ZolmTest::TearDown();
  }
  CDietWizard* Open() {
    wizard_ = new CDietWizard(nullptr);
    wizard_->Show();
    wizard_->Start();
    PumpIdle();
    return wizard_;
  }
  // A label's text with the line breaks of its wrapping taken out.
  static std::string Text(wxWindow* window) {
    std::string text = FromWx(window->GetLabel());
    for (char& c : text)
      if (c == '\n') c = ' ';
    return text;
  }
  // Presses Next where a message box is expected.
  void NextExpectingBox(int answer = IDOK) {
    ui().QueueAnswer(answer);
    wizard_->PressNext();
  }
  std::string LastBox() {
    if (ui().boxes.empty()) return "";
    std::string text = ui().boxes.back().text;
    ui().boxes.clear();
    return text;
  }
  // Follows a diet from the usage page to the duration page with the typed weights.
  void ToDuration(const char* initial, const char* target) {
    wizard_->m_pUsage->m_wndFollow->SetValue(true);
    wizard_->PressNext();
    wizard_->m_pWeightGoal->m_wndInitial->SetValue(initial);
    wizard_->m_pWeightGoal->m_wndTarget->SetValue(target);
    wizard_->PressNext();
    ASSERT_EQ(wizard_->m_pDuration, wizard_->GetActivePage()) << LastBox();
  }
  CDietWizard* wizard_ = nullptr;
  CUserProfile savedProfile_;
  CTypedName savedGoals_;
};

}  // namespace

TEST_F(DietWizardTest, FollowingADietFillsTheGoalsAndFinishesOnTheSummary) {
  CDietWizard* wizard = Open();
  EXPECT_EQ("Diet Goals", FromWx(wizard->GetTitle()));
  EXPECT_EQ(wizard->m_pUsage, wizard->GetActivePage());
  EXPECT_EQ(unsigned{kWizardNext}, wizard->GetWizardButtons());
  EXPECT_TRUE(wizard->GetCancelButton()->IsEnabled());

  ToDuration("80", "75");

  CDietDuration* duration = wizard->m_pDuration;
  EXPECT_EQ("It will take between 6 and 11 weeks to achieve your target weight (75 kg).",
            Text(duration->m_wndRange));
  EXPECT_EQ(6u, duration->m_wndDuration->GetCount());
  EXPECT_EQ(6, duration->m_pChart->m_shortest);
  duration->m_wndIn->SetValue(true);
  duration->OnRadio();
  duration->m_wndDuration->SetSelection(4);  // "10"
  duration->UpdateDurationChoice(CDietDuration::IDC_DURATION);
  EXPECT_EQ(10, duration->m_pChart->m_choice);
  const CTime start = duration->m_wndStart->GetDate();
  EXPECT_EQ(70, DaysBetween(CTime(start.GetYear(), start.GetMonth(), start.GetDay(), 0, 0, 0),
                            CTime(duration->m_wndEnd->GetDate().GetYear(), duration->m_wndEnd->GetDate().GetMonth(),
                                  duration->m_wndEnd->GetDate().GetDay(), 0, 0, 0)));
  wizard->PressNext();
  ASSERT_EQ(wizard->m_pSummary, wizard->GetActivePage()) << LastBox();
  EXPECT_EQ(unsigned{kWizardBack | kWizardFinishButton}, wizard->GetWizardButtons());
  EXPECT_EQ(
      "To lose 5 kg in 70 days, you need to eat <font color=\"#FF0000\">551 fewer calories per day</font> than "
      "your body needs. With commitment, better eating habits and physical activity, you will successfully "
      "reach your target weight.",
      Text(wizard->m_pSummary->m_wndSummary));

  wizard->PressNext();  // Finish
  EXPECT_EQ(kWizardSheetFinish, wizard->GetResult());
  const SDIETGOALS goals = GetDietGoals();
  EXPECT_EQ(0, goals.nMode);
  EXPECT_FLOAT_EQ(80.0f, goals.fStartWeight);
  EXPECT_FLOAT_EQ(75.0f, goals.fGoalWeight);
  EXPECT_EQ(-551, goals.nDailyEnergy);
  const CTime today = CTime::GetCurrentTime();
  EXPECT_EQ(CTime(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0).GetTime(), goals.nStartDate);
  CTime end(today.GetYear(), today.GetMonth(), today.GetDay(), 23, 59, 59);
  AddDays(end, 70);
  EXPECT_EQ(end.GetTime(), goals.nEndDate);
}

// The duration chart's weight axis runs from the start weight to the
// target as typed, each label the weight at its line: to the tenth with the
// decimal on, or where a line falls between whole units; in the profile's
// unit, which the axis names, as the duration axis names its weeks or days.
TEST_F(DietWizardTest, TheDurationChartReadsTheWeightsAsTyped) {
  const struct {
    int units;  // 1 metric, 0 English
    int oneDecimal;
    const char *initial, *target;
    std::vector<std::string> labels;  // from the top down
    const char *weightUnit, *durationUnit;
  } cases[] = {
      // 7.4 kg in tenths, 74, holds 37 twice.
      {1, 1, "82.4", "75", {"82.4", "78.7", "75.0"}, "kg", "weeks"},
      {0, 1, "181.7", "165.3", {"181.7", "177.6", "173.5", "169.4", "165.3"}, "lb", "weeks"},
      // Without the decimal the lines between still read their tenth, all
      // labels alike: 78.7 is not 79.
      {1, 0, "82.4", "75", {"82.4", "78.7", "75.0"}, "kg", "weeks"},
      // Whole weights take whole steps: 2 kg, not 1.5 kg read as 70 and 67.
      {1, 0, "71", "65", {"71", "69", "67", "65"}, "kg", "weeks"},
      {1, 1, "80", "72", {"80.0", "78.0", "76.0", "74.0", "72.0"}, "kg", "weeks"},
      {1, 0, "71", "69", {"71", "70", "69"}, "kg", "days"},
      // A gain: the larger weight still at the top, the plan rising to it.
      {1, 1, "75", "82.4", {"82.4", "78.7", "75.0"}, "kg", "weeks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.initial) + " to " + c.target);
    g_currentProfile.PrefUnits = c.units;
    g_currentProfile.Use1DecWithBodyWeight = c.oneDecimal;
    WriteDietGoals(SDIETGOALS{}, g_dietGoalsRecord.Blob);
    CDietWizard* wizard = Open();
    ToDuration(c.initial, c.target);
    std::vector<std::string> labels;
    for (const SValueTick& tick : wizard->m_pDuration->m_pChart->PlanValueAxis(TRUE)) labels.push_back(tick.text);
    EXPECT_EQ(c.labels, labels);
    CDietDurationChart* chart = wizard->m_pDuration->m_pChart;
    EXPECT_EQ(std::atof(c.target) > std::atof(c.initial), chart->m_weightRises);
    EXPECT_EQ(c.weightUnit, chart->m_valueTitle);
    EXPECT_EQ(c.durationUnit, chart->m_durationTitle);
    // The titles lie within the chart, clear of the labels: the weight's
    // above the top one, the duration's below the duration labels.
    const wxSize size = chart->GetClientSize();
    chart->m_clientRect = {0, 0, size.x, size.y};
    ASSERT_TRUE(chart->PrepareLayout());  // as its paint lays it out
    const SChartRect client = chart->m_clientRect;
    const SChartRect weight = chart->ValueTitleRect(), duration = chart->DurationTitleRect();
    EXPECT_GE(weight.top, client.top);
    EXPECT_LE(weight.bottom, chart->PlanValueAxis(TRUE).front().labelRect.top);
    EXPECT_GE(duration.top, chart->PlanDurationAxis().back().labelRect.bottom);
    EXPECT_LE(duration.bottom, client.bottom);
    wizard_->Destroy();
    wizard_ = nullptr;
    PumpIdle();
  }
}

// The duration chart draws the plan the page shows from the start weight at
// week 0 to the target at the plan's end: the end the page offers on
// arrival, then an end 100 days on, 14 2/7 weeks, past the 13 offered. The
// axis then runs to 20 weeks (0, 5, ... 20) and the line ends at 5/7 of it.
TEST_F(DietWizardTest, TheDurationChartDrawsThePlanToItsEnd) {
  g_currentProfile.Use1DecWithBodyWeight = 1;
  CDietWizard* wizard = Open();
  ToDuration("82.4", "76.5");  // 5.9 kg, 13.0 lb: 46 to 91 days, 7 to 13 weeks
  CDietDuration* page = wizard->m_pDuration;
  CDietDurationChart* chart = page->m_pChart;
  EXPECT_EQ(7, chart->m_shortest);
  EXPECT_EQ(13, chart->m_longest);
  EXPECT_DOUBLE_EQ(7.0, chart->m_choice);  // the end offered, 49 days on

  CTime end = page->m_wndStart->GetDate();
  AddDays(end, 100);
  page->m_wndEnd->SetDate(end);
  page->m_wndEnd->onChanged();  // as a day typed or picked runs it
  EXPECT_DOUBLE_EQ(100 / 7.0, chart->m_choice);
  EXPECT_EQ(0, chart->m_durationBottom);
  EXPECT_EQ(20, chart->m_durationTop);

  const wxSize size = chart->GetClientSize();
  wxBitmap bitmap(size.x, size.y, 24);
  {
    wxMemoryDC dc(bitmap);
    chart->Draw(dc);
  }
  const wxImage image = bitmap.ConvertToImage();
  SChartPoint from, to;
  ASSERT_TRUE(chart->ChoiceLine(from, to));
  const SChartRect& plot = chart->m_plotRect;
  EXPECT_EQ(from, (SChartPoint{plot.left + 1, plot.top}));  // 82.4 kg at week 0
  EXPECT_EQ(to.y, plot.bottom);                              // 76.5 kg at its end
  EXPECT_NEAR(static_cast<double>(to.x - plot.left) / chart->DurationWidth(), 5 / 7.0,
              1.0 / chart->DurationWidth());
  EXPECT_EQ("20", chart->PlanDurationAxis().back().text);
  // Painted red to its end and no further.
  const auto red = [&](int x, int y) {
    return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 && image.GetBlue(x, y) == 0;
  };
  int rightmost = -1;
  for (int y = plot.top; y <= plot.bottom; ++y)
    for (int x = plot.left; x < size.x; ++x)
      if (red(x, y)) rightmost = std::max(rightmost, x);
  EXPECT_GE(rightmost, to.x - 1);
  EXPECT_LE(rightmost, to.x);
}

// A diary without goals: "On this date" is chosen with an end the page
// accepts, the shortest duration of the range after the start; Next takes
// it without a word.
TEST_F(DietWizardTest, TheDurationPageOffersAnEndItAccepts) {
  CDietWizard* wizard = Open();
  ToDuration("80", "75");  // 6 to 11 weeks
  CDietDuration* page = wizard->m_pDuration;
  EXPECT_TRUE(page->m_wndOnDate->GetValue());
  const CTime today = CTime::GetCurrentTime();
  const CTime midnight(today.GetYear(), today.GetMonth(), today.GetDay(), 0, 0, 0);
  const CTime end = page->m_wndEnd->GetDate();
  EXPECT_EQ(42, DaysBetween(midnight, CTime(end.GetYear(), end.GetMonth(), end.GetDay(), 0, 0, 0)));
  wizard->PressNext();
  EXPECT_EQ("", LastBox());
  ASSERT_EQ(wizard->m_pSummary, wizard->GetActivePage());
  CTime stored(today.GetYear(), today.GetMonth(), today.GetDay(), 23, 59, 59);
  AddDays(stored, 42);
  EXPECT_EQ(stored.GetTime(), GetDietGoals().nEndDate);
  // Back on the page, the end chosen stays.
  wizard->PressBack();
  EXPECT_EQ(end.GetTime(), page->m_wndEnd->GetDate().GetTime());
}

TEST_F(DietWizardTest, TrackingOnlyJumpsToThePlanAndBackAndCancelLeavesTheGoals) {
  const CTypedName before = g_dietGoalsRecord;
  CDietWizard* wizard = Open();
  wizard->PressCancel();
  EXPECT_EQ(IDCANCEL, wizard->GetResult());
  EXPECT_FALSE(g_dietGoalsRecord.IsDifferent(before));
  wizard_->Destroy();

  wizard = Open();
  wizard->m_pUsage->m_wndTrackOnly->SetValue(true);
  wizard->PressNext();
  EXPECT_EQ(wizard->m_pPlan, wizard->GetActivePage());
  EXPECT_EQ(unsigned{kWizardBack | kWizardFinishButton}, wizard->GetWizardButtons());
  wizard->PressBack();
  EXPECT_EQ(wizard->m_pUsage, wizard->GetActivePage());
  EXPECT_EQ(1, GetDietGoals().nMode);
}

TEST_F(DietWizardTest, WeightGoalChecksAndIdealText) {
  CDietWizard* wizard = Open();
  wizard->m_pUsage->m_wndFollow->SetValue(true);
  wizard->PressNext();
  CDietWeightGoal* page = wizard->m_pWeightGoal;
  EXPECT_EQ("80", FromWx(page->m_wndInitial->GetValue()));  // the profile's weight
  EXPECT_EQ("Based on your personal profile, your ideal weight is between 60 and 81 kg.", Text(page->m_wndIdeal));
  EXPECT_NEAR(80.0, page->m_pChart->m_fMarkerWeight, 1e-4);
  // The chart's limits write the range as the text does: 18.5, 25 and 30 x
  // 1.8^2 are 59.94, 81.0 and 97.2 kg.
  const auto limits = [&] {
    std::vector<std::string> texts;
    for (const SDrawnText& drawn : GetDrawnTexts(page->m_pChart))
      if (!drawn.text.empty() && std::isdigit(static_cast<unsigned char>(drawn.text[0])))
        texts.push_back(drawn.text);
    return texts;
  };
  EXPECT_EQ((std::vector<std::string>{"60", "81", "97"}), limits());

  const struct {
    const char *initial, *target, *message;
  } cases[] = {
      {"80", "79.5", "Please enter a target weight that is at least 1 kg different than the initial weight."},
      {"", "75", "Please enter your current weight."},
      {"80", "", "Please enter your target weight."},
      {"34", "75", "Please enter a weight between 35 and 225 kg."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    page->m_wndInitial->SetValue(c.initial);
    page->m_wndTarget->SetValue(c.target);
    NextExpectingBox();
    EXPECT_EQ(page, wizard->GetActivePage());
    EXPECT_EQ(c.message, LastBox());
  }
  // Back leaves without a check.
  wizard->PressBack();
  EXPECT_EQ(wizard->m_pUsage, wizard->GetActivePage());
  EXPECT_EQ("", LastBox());
  EXPECT_FLOAT_EQ(0.0f, GetDietGoals().fStartWeight);

  // Weights to one decimal: the text and the limits alike.
  g_currentProfile.Use1DecWithBodyWeight = 1;
  wizard->PressNext();
  ASSERT_EQ(page, wizard->GetActivePage());
  EXPECT_EQ("Based on your personal profile, your ideal weight is between 59.9 and 81.0 kg.",
            Text(page->m_wndIdeal));
  EXPECT_EQ((std::vector<std::string>{"59.9", "81.0", "97.2"}), limits());
}

TEST_F(DietWizardTest, DurationChecksAndPoundsInWeeks) {
  g_currentProfile.PrefUnits = 0;
  CDietWizard* wizard = Open();
  ToDuration("200", "180");
  CDietDuration* page = wizard->m_pDuration;
  EXPECT_EQ("It will take between 10 and 20 weeks to achieve your target weight (180 lb).",
            Text(page->m_wndRange));
  EXPECT_EQ("10", FromWx(page->m_wndDuration->GetString(0)));
  EXPECT_EQ("20", FromWx(page->m_wndDuration->GetString(10)));
  EXPECT_NEAR(90.72f, GetDietGoals().fStartWeight, 0.01);
  // The period's unit sits right after its box, on the same row.
  EXPECT_EQ("weeks", FromWx(page->m_wndPeriod->GetLabel()));
  const wxRect box = page->m_wndDuration->GetRect(), unit = page->m_wndPeriod->GetRect();
  EXPECT_GT(unit.x, box.GetRight());
  EXPECT_LE(unit.x, box.GetRight() + 10);
  EXPECT_LT(unit.y, box.GetBottom());
  EXPECT_GT(unit.GetBottom(), box.y);

  page->m_wndIn->SetValue(true);
  page->OnRadio();
  for (const char* bad : {"", "abc", "0", "99999"}) {
    page->m_wndDuration->SetValue(bad);
    NextExpectingBox();
    EXPECT_EQ(page, wizard->GetActivePage()) << bad;
    EXPECT_EQ("Please select or enter a duration.", LastBox()) << bad;
  }
  // An end on the start day, then one in the past.
  page->m_wndOnDate->SetValue(true);
  page->OnRadio();
  page->m_wndEnd->SetDate(page->m_wndStart->GetDate());
  NextExpectingBox();
  EXPECT_EQ("Please enter a date that is after the start date.", LastBox());
  page->m_wndStart->SetDate(CTime(2020, 1, 1, 12, 0, 0));
  page->m_wndEnd->SetDate(CTime(2020, 3, 1, 12, 0, 0));
  NextExpectingBox(IDNO);
  EXPECT_EQ(page, wizard->GetActivePage());
  EXPECT_EQ("The diet has already ended. Choose Yes to keep the end date or No to change it.", LastBox());
  NextExpectingBox(IDYES);
  EXPECT_EQ(wizard->m_pSummary, wizard->GetActivePage());
  EXPECT_EQ(CTime(2020, 3, 1, 23, 59, 59).GetTime(), GetDietGoals().nEndDate);
}

// The wizard lets the user out on any page, by its Cancel button, Escape
// or the close box: past the first page it asks first, No keeps it, Yes
// leaves the goals as they were before it opened.
TEST_F(DietWizardTest, EveryWayOutLeavesTheGoalsAsTheyWere) {
  SDIETGOALS earlier{};
  earlier.nMode = 1;
  earlier.fStartWeight = 90;
  WriteDietGoals(earlier, g_dietGoalsRecord.Blob);
  const CTypedName before = g_dietGoalsRecord;
  const std::string question =
      "Close the Diet Goals wizard? The goals you entered are not kept; your diet goals stay as they were.";
  const struct {
    const char* way;
    std::function<void(CDietWizard*)> leave;
  } ways[] = {
      {"Cancel button",
       [](CDietWizard* wizard) {
         wxButton* cancel = wizard->GetCancelButton();
         ASSERT_TRUE(cancel->IsEnabled() && cancel->IsShown());
         wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
         click.SetEventObject(cancel);
         cancel->ProcessWindowEvent(click);
       }},
      {"Escape",
       [](CDietWizard* wizard) {
         wizard->Raise();
         PumpIdle();
         CTestInput sim;
         ASSERT_TRUE(sim.Char(WXK_ESCAPE));
         PumpIdle();
       }},
      {"close box", [](CDietWizard* wizard) { wizard->Close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    CDietWizard* wizard = Open();
    ToDuration("80", "75");
    ASSERT_TRUE(g_dietGoalsRecord.IsDifferent(before));
    // Back on the first page Cancel is still offered.
    wizard->PressBack();
    wizard->PressBack();
    ASSERT_EQ(wizard->m_pUsage, wizard->GetActivePage());
    EXPECT_TRUE(wizard->GetCancelButton()->IsEnabled());
    ui().QueueAnswer(IDNO);
    way.leave(wizard);
    EXPECT_FALSE(wizard->IsEnded());
    EXPECT_EQ(question, LastBox());
    ui().QueueAnswer(IDYES);
    way.leave(wizard);
    EXPECT_EQ(question, LastBox());
    EXPECT_EQ(IDCANCEL, wizard->GetResult());
    EXPECT_FALSE(g_dietGoalsRecord.IsDifferent(before));
    wizard_->Destroy();
    wizard_ = nullptr;
    PumpIdle();
  }
  // Untouched on its first page, it closes without a question.
  CDietWizard* wizard = Open();
  wizard->PressCancel();
  EXPECT_EQ(IDCANCEL, wizard->GetResult());
  EXPECT_EQ("", LastBox());
}

// Leaving asks only when the user changed a field, whatever the pages
// stored as they were left (the summary works out the daily energy again,
// the weight page keeps the weight it shows): a goal already followed, gone
// through untouched, closes without a question. Nothing is kept unless
// Finish.
TEST_F(DietWizardTest, LeavingAsksOnlyWhenAFieldChanged) {
  SDIETGOALS earlier{};
  earlier.nMode = 0;
  earlier.fStartWeight = 80;
  earlier.fGoalWeight = 75;
  earlier.nDailyEnergy = -100;  // not what the summary works out
  const CTime today = CTime::GetCurrentTime();
  CTime end(today.GetYear(), today.GetMonth(), today.GetDay(), 12, 0, 0);
  AddDays(end, 70);
  ASSERT_TRUE(SetDayStart(earlier, today));
  ASSERT_TRUE(SetDayEnd(earlier, end));
  const std::string question =
      "Close the Diet Goals wizard? The goals you entered are not kept; your diet goals stay as they were.";
  const auto radio = [](wxRadioButton* button) {
    button->SetValue(true);
    wxCommandEvent click(wxEVT_RADIOBUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
  };
  const struct {
    const char* name;
    std::function<void(CDietWizard*)> steps;
    bool asks;
  } cases[] = {
      {"nothing typed", [](CDietWizard*) {}, false},
      {"Next to the summary and back, nothing changed",
       [](CDietWizard* w) {
         w->PressNext();
         w->PressNext();
         w->PressNext();
         ASSERT_EQ(w->m_pSummary, w->GetActivePage());
         w->PressBack();
         w->PressBack();
         ASSERT_EQ(w->m_pWeightGoal, w->GetActivePage());
       },
       false},
      {"on the summary, nothing changed",
       [](CDietWizard* w) {
         w->PressNext();
         w->PressNext();
         w->PressNext();
         ASSERT_EQ(w->m_pSummary, w->GetActivePage());
       },
       false},
      {"a weight typed and typed back",
       [](CDietWizard* w) {
         w->PressNext();
         w->m_pWeightGoal->m_wndTarget->SetValue("72");
         w->m_pWeightGoal->m_wndTarget->SetValue("75");
       },
       false},
      {"the first page's choice changed", [&](CDietWizard* w) { radio(w->m_pUsage->m_wndTrackOnly); }, true},
      {"a target weight typed",
       [](CDietWizard* w) {
         w->PressNext();
         w->m_pWeightGoal->m_wndTarget->SetValue("72");
       },
       true},
      {"a target weight typed, then Back to the first page",
       [](CDietWizard* w) {
         w->PressNext();
         w->m_pWeightGoal->m_wndTarget->SetValue("72");
         w->PressBack();
       },
       true},
      {"the duration's end moved, then on to the summary",
       [&](CDietWizard* w) {
         w->PressNext();
         w->PressNext();
         CTime later = w->m_pDuration->m_wndEnd->GetDate();
         AddDays(later, 7);
         w->m_pDuration->m_wndEnd->SetDate(later);
         w->PressNext();
         ASSERT_EQ(w->m_pSummary, w->GetActivePage());
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDietGoals(earlier, g_dietGoalsRecord.Blob);
    const CTypedName before = g_dietGoalsRecord;
    CDietWizard* wizard = Open();
    c.steps(wizard);
    ASSERT_FALSE(wizard->IsEnded()) << LastBox();
    EXPECT_EQ("", LastBox());
    CWizardPage* page = wizard->GetActivePage();
    if (c.asks) {
      ui().QueueAnswer(IDNO);
      wizard->PressCancel();
      EXPECT_EQ(question, LastBox());
      EXPECT_FALSE(wizard->IsEnded());
      EXPECT_EQ(page, wizard->GetActivePage());
      ui().QueueAnswer(IDYES);
    }
    wizard->PressCancel();
    EXPECT_EQ(c.asks ? question : "", LastBox());
    EXPECT_EQ(IDCANCEL, wizard->GetResult());
    EXPECT_FALSE(g_dietGoalsRecord.IsDifferent(before));
    wizard_->Destroy();
    wizard_ = nullptr;
    PumpIdle();
  }

  // Finish keeps what was changed.
  WriteDietGoals(earlier, g_dietGoalsRecord.Blob);
  CDietWizard* wizard = Open();
  wizard->PressNext();
  wizard->m_pWeightGoal->m_wndTarget->SetValue("72");
  wizard->PressNext();
  wizard->PressNext();
  ASSERT_EQ(wizard->m_pSummary, wizard->GetActivePage()) << LastBox();
  wizard->PressNext();  // Finish
  EXPECT_EQ(kWizardSheetFinish, wizard->GetResult());
  EXPECT_EQ("", LastBox());
  const SDIETGOALS goals = GetDietGoals();
  EXPECT_FLOAT_EQ(72.0f, goals.fGoalWeight);
  EXPECT_FLOAT_EQ(80.0f, goals.fStartWeight);
  EXPECT_EQ(earlier.nStartDate, goals.nStartDate);
  EXPECT_EQ(earlier.nEndDate, goals.nEndDate);
  EXPECT_NE(earlier.nDailyEnergy, goals.nDailyEnergy);
  wizard_->Destroy();
  wizard_ = nullptr;
  PumpIdle();

  // Finish with nothing changed keeps the goals as they were, to the byte:
  // a target of 75.4 kg shown as "75" stays 75.4 kg.
  earlier.fGoalWeight = 75.4f;
  earlier.nDailyEnergy =
      ComputeDietSummary(80, 75.4f, DaysBetween(CTime(earlier.nStartDate), CTime(earlier.nEndDate)), true, false,
                         false)
          .dailyEnergyChange;
  WriteDietGoals(earlier, g_dietGoalsRecord.Blob);
  const CTypedName before = g_dietGoalsRecord;
  wizard = Open();
  wizard->PressNext();
  EXPECT_EQ("75", FromWx(wizard->m_pWeightGoal->m_wndTarget->GetValue()));
  wizard->PressNext();
  wizard->PressNext();
  wizard->PressNext();  // Finish
  EXPECT_EQ(kWizardSheetFinish, wizard->GetResult()) << LastBox();
  EXPECT_FALSE(g_dietGoalsRecord.IsDifferent(before));
  EXPECT_FLOAT_EQ(75.4f, GetDietGoals().fGoalWeight);
}

// The pages' long texts wrap to the pages: none of them sets the wizard's
// width (a text on one line made it 960 pixels wide; its widest designed
// controls, the charts, are 360 pixels wide).
TEST_F(DietWizardTest, LongTextsWrapRatherThanWidenTheWizard) {
  Open();
  EXPECT_LT(wizard_->GetSize().x, 600);
}
