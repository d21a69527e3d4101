// The journal's summary tab window: the four pages in order, what each shows
// for a day (sentences, charts, legend, list rows and columns), the combo's
// stored choice, and the drawing of the legend and of the flagged totals.
#include "views/JournalTabs.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stdpaths.h>

#include "charts/gui/BaseChart.h"
#include "charts/gui/EnergyBreakdownCtrl.h"
#include "core/system/AppSettings.h"
#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "core/records/Meal.h"
#include "core/profile/ProfileSettings.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/gui/GdiCompat.h"
#include "platform/LocaleProvider.h"
#include "tests/charts/gallery/ChartGalleryFrame.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"

namespace {

// Packs the pixel's three channels into a COLORREF, so that it can be compared directly with an
// RGB() value. The coordinates must lie inside the image.
COLORREF PixelAt(const wxImage& image, int x, int y) {
  return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// An exact match on a single pixel is enough, so smoothed text counts only where a pixel carries
// the full text colour. GetBottom() and GetRight() name the last pixel inside the area, hence the
// + 1 under a strict comparison. An empty area gives false.
bool HasColour(const wxImage& image, const wxRect& area, COLORREF colour) {
  for (int y = area.y; y < area.GetBottom() + 1; ++y)
    for (int x = area.x; x < area.GetRight() + 1; ++x)
      if (PixelAt(image, x, y) == colour) return true;
  return false;
}

// The tabs are created on the fixture's two arrays, and a test changes a day by writing into them
// and calling an update. The arrays must therefore outlive the windows. The profile, goal and plan
// are globals that the pages also work from, so each test starts from known values and puts the
// old ones back.
class JournalTabsTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // The three globals are copied before anything below overwrites them; TearDown restores them
    // from these copies.
    savedProfile_ = g_currentProfile;
    savedGoals_ = g_dietGoalsRecord;
    savedPlan_ = g_dietPlanRecord;
    locale_.answers = SLocaleAnswers::UnitedStates();
    // The provider goes in before InitLocaleFormats(), so that the formats are set up with the
    // United States answers already in place.
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Ann";
    // Row 2 is the first combo entry, "Total Carbs": a stored row is the combo index plus 2.
    g_currentProfile.DailyNutrient = 2;
    // A bit mask of nutrient columns: 15 sets bits 0 to 3, which gives Carbs, Protein, Fat and
    // Sat. Fat.
    g_currentProfile.PrefNutrients = 15;
    // Empty blobs mean no goal and no plan. Tests that need one write it themselves.
    g_dietGoalsRecord.Blob.clear();
    g_dietPlanRecord.Blob.clear();
    frame_ = new wxFrame(nullptr, wxID_ANY, "journal tabs", wxDefaultPosition, wxSize(640, 260));
    tabs_ = CreateJournalTabs(frame_, 2000, nutrients_, groups_);
    frame_->Show();
    PumpIdle();
  }
  void TearDown() override {
    // Destroying a top-level window only queues it for deletion. The idle pass after it deletes
    // the frame and its tabs while the globals and arrays they work from are still in place.
    frame_->Destroy();
    PumpIdle();
    // The test profile's key is closed before the saved profile is assigned over it.
    g_currentProfile.CloseKey();
    g_currentProfile = savedProfile_;
    g_dietGoalsRecord = savedGoals_;
    g_dietPlanRecord = savedPlan_;
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ZolmTest::TearDown();
  }
  // Writes the plan into the global record, where the pages find it at their next update or totals
  // row. afValues1 and afValues3 hold lower bounds here and afValues2 upper ones. Fat has no lower
  // bound, and protein has neither, so it can never be flagged.
  static void SetPlan() {
    SDIETPLAN plan;
    plan.afValues1[0] = 130;  // carbohydrate 130-300 g
    plan.afValues2[0] = 300;
    plan.afValues2[2] = 65;   // fat up to 65 g
    plan.afValues3[17] = 8;   // at least 8 glasses of water
    WriteDietPlan(plan, g_dietPlanRecord.Blob);
  }

  // The day's amounts: 0 is carbohydrate, 1 protein, 2 fat and 3 saturated fat.
  float nutrients_[14] = {};
  // Only entry 6, the glasses of water, is used by these tests.
  float groups_[8] = {};
  wxFrame* frame_ = nullptr;
  CSummaryTabWnd* tabs_ = nullptr;
  CUserProfile savedProfile_;
  CTypedName savedGoals_, savedPlan_;
  CFixedLocaleProvider locale_;
};

TEST_F(JournalTabsTest, FourPagesInOrderOnWhite) {
  // Fatal on failure, because the loops below index the pages up to 3.
  ASSERT_EQ(4u, tabs_->GetPageCount());
  const char* titles[] = {"Energy Balance", "Energy Breakdown", "Nutrients Tracking", "Nutrients"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(titles[i], tabs_->GetPageText(i));
  EXPECT_EQ(tabs_->GetPage(0), tabs_->GetEnergyBalancePage());
  EXPECT_EQ(tabs_->GetPage(1), tabs_->GetEnergyBreakdownPage());
  EXPECT_EQ(tabs_->GetPage(2), tabs_->GetNutrientTrackingPage());
  EXPECT_EQ(tabs_->GetPage(3), tabs_->GetNutrientsPage());
  for (size_t i = 0; i < 4; ++i) {
    // The cast holds only as long as each of the four pages derives from CJournalTab.
    auto* page = static_cast<CJournalTab*>(tabs_->GetPage(i));
    EXPECT_EQ(*wxWHITE, page->GetBackgroundColour());
    EXPECT_EQ(*wxWHITE, page->m_message->GetBackgroundColour());
    EXPECT_EQ(kJournalTabMessageId, page->m_message->GetId());
  }
  EXPECT_EQ("This chart shows the source of energy from carbs, proteins and fat you consumed for "
            "the day.",
            tabs_->GetEnergyBreakdownPage()->GetMessageText());
  EXPECT_EQ("This chart shows the nutrients you consumed for the day.",
            tabs_->GetNutrientsPage()->GetMessageText());
}

// Runs the page through a day without a goal, one with a goal, an empty one and a nearly empty
// one, then checks the legend by its items and by its pixels.
TEST_F(JournalTabsTest, EnergyBalanceChartsTheDayAndDrawsItsLegend) {
  CJournalTabEnergyBalance* page = tabs_->GetEnergyBalancePage();
  const CTime day(2026, 3, 10, 9, 0, 0);
  const CTime later(2026, 3, 12, 9, 0, 0);

  // Eaten, workouts and need: 1800 - 300 - 2000 = -500, which the sentence words as a loss of 500.
  page->UpdateDayAt(day, 1800, 300, 2000, later);
  EXPECT_EQ("You lost 500 cal.", page->GetMessageText());
  EXPECT_TRUE(page->m_chart->IsShown());
  EXPECT_EQ(1, page->m_chart->m_mode);
  EXPECT_EQ(1800, page->m_chart->m_eaten);
  EXPECT_EQ(300, page->m_chart->m_workouts);
  EXPECT_EQ(2000, page->m_chart->m_need);
  EXPECT_EQ(0, page->m_chart->m_allowance);

  // An active goal gives the chart its allowance and the goal's sentence.
  g_currentProfile.Gender = 1;
  g_currentProfile.Height = 180;
  g_currentProfile.Weight = 80;
  g_currentProfile.Year = 1980;
  SDIETGOALS goals;
  goals.nMode = 0;
  goals.fStartWeight = 80;
  goals.fGoalWeight = 75;
  goals.nDailyEnergy = -500;
  // The goal runs from 1 to 31 March, so the day shown, the 10th, falls within it.
  goals.nStartDate = static_cast<std::int32_t>(CTime(2026, 3, 1, 0, 0, 0).GetTime());
  goals.nEndDate = static_cast<std::int32_t>(CTime(2026, 3, 31, 0, 0, 0).GetTime());
  WriteDietGoals(goals, g_dietGoalsRecord.Blob);
  // 1760 - 300 - 2000 = -540, a larger loss than the 500 asked for, so the goal counts as met.
  page->UpdateDayAt(day, 1760, 300, 2000, later);
  EXPECT_EQ("The goal is to lose 500 cal and you lost 540. The goal is met at this moment.",
            page->GetMessageText());
  // The marker stands at 1800: eating exactly that much against 2000 + 300 spent leaves the -500
  // of the goal.
  EXPECT_EQ(-500 + 2000 + 300, page->m_chart->m_allowance);  // the marker at G + N + W

  // The chart hides only when there is nothing at all to show; the next update, with 100 eaten and
  // both other values zero, brings it back.
  page->UpdateDayAt(day, 0, 0, 0, later);
  EXPECT_EQ("There is no energy data to display.", page->GetMessageText());
  EXPECT_FALSE(page->m_chart->IsShown());
  page->UpdateDayAt(day, 100, 0, 0, later);
  EXPECT_TRUE(page->m_chart->IsShown());

  CLegendCtrl* legend = page->m_legend;
  ASSERT_EQ(3, legend->GetItemCount());
  EXPECT_EQ("Meals", legend->GetItemText(0));
  EXPECT_EQ(RGB(228, 80, 8), legend->GetItemColor(0));
  EXPECT_EQ("Workouts", legend->GetItemText(1));
  EXPECT_EQ(RGB(48, 76, 224), legend->GetItemColor(1));
  EXPECT_EQ("BMR", legend->GetItemText(2));
  EXPECT_EQ(RGB(0, 0, 128), legend->GetItemColor(2));
  EXPECT_EQ(52, legend->GetSize().y);

  // One item of height 20: the square at (4, 4), its shadow one pixel down
  // and right, the text from x = 20 in dark blue on white.
  wxBitmap bitmap(100, 20, 24);
  {
    // The inner scope ends the memory DC, which releases the bitmap before it is converted to an
    // image.
    wxMemoryDC dc(bitmap);
    // A near-black that the legend does not use. Since none of it is left at the end, the item
    // must have painted its whole rectangle.
    FillSolidRect(dc, wxRect(0, 0, 100, 20), RGB(10, 10, 10));
    legend->DrawLegendItem(dc, wxRect(0, 0, 100, 20), 0);
  }
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(RGB(255, 255, 255), PixelAt(image, 0, 0));
  EXPECT_EQ(RGB(255, 255, 255), PixelAt(image, 3, 10));
  // The square covers pixels 4 to 15 both ways, and its shadow 5 to 16. So (16, 5) and (16, 16)
  // are shadow, while (16, 4) lies one row above it and stays white.
  EXPECT_EQ(RGB(228, 80, 8), PixelAt(image, 4, 4));
  EXPECT_EQ(RGB(228, 80, 8), PixelAt(image, 15, 15));
  EXPECT_EQ(RGB(192, 192, 192), PixelAt(image, 16, 16));
  EXPECT_EQ(RGB(192, 192, 192), PixelAt(image, 16, 5));
  EXPECT_EQ(RGB(255, 255, 255), PixelAt(image, 16, 4));
  EXPECT_TRUE(HasColour(image, wxRect(20, 5, 60, 14), RGB(0, 0, 96)));
  EXPECT_FALSE(HasColour(image, wxRect(0, 0, 100, 20), RGB(10, 10, 10)));
}

TEST_F(JournalTabsTest, EnergyBreakdownShowsTheDayOrNothing) {
  CJournalTabEnergyBreakdown* page = tabs_->GetEnergyBreakdownPage();
  EXPECT_EQ(kJournalTabBreakdownId, page->m_breakdown->GetId());
  nutrients_[0] = 50;
  nutrients_[1] = 25;
  nutrients_[2] = 10;
  page->UpdateDay();
  CEnergyBreakdownCtrl* control = page->m_breakdown;
  EXPECT_EQ(-1, control->m_points);
  // m_kcal runs opposite to the profile's setting: it is 1 here and drops to 0 once EnergyUnit is
  // 1.
  EXPECT_EQ(1, control->m_kcal);
  EXPECT_FLOAT_EQ(0, control->m_totalEnergy);
  EXPECT_FLOAT_EQ(50, control->m_carbsGrams);
  EXPECT_FLOAT_EQ(25, control->m_proteinGrams);
  EXPECT_FLOAT_EQ(10, control->m_fatGrams);
  EXPECT_GT(control->m_carbsPct, 0);

  g_currentProfile.EnergyUnit = 1;
  page->UpdateDay();
  EXPECT_EQ(0, control->m_kcal);

  // A day without them: the control's own no-data text, not the previous day.
  nutrients_[0] = nutrients_[1] = nutrients_[2] = 0;
  page->UpdateDay();
  EXPECT_FLOAT_EQ(0, control->m_carbsGrams);
  EXPECT_FLOAT_EQ(0, control->m_carbsPct);
  EXPECT_FLOAT_EQ(0, control->m_fatPct);
}

// Follows one page through a planned nutrient, a choice in the combo, a day without data and the
// daily value setting. The steps build on each other: the plan and the day set first stay in force
// to the end.
TEST_F(JournalTabsTest, NutrientTrackingFollowsTheComboAndStoresIt) {
  CJournalTabNutrientTracking* page = tabs_->GetNutrientTrackingPage();
  ASSERT_EQ(13u, page->m_combo->GetCount());
  EXPECT_EQ("Total Carbs", page->m_combo->GetString(0));
  EXPECT_EQ("Water", page->m_combo->GetString(12));
  EXPECT_EQ(2, page->GetSelectedRow());

  SetPlan();
  // 250 lies between the plan's 130 and 300, so the sentence gives the room left below the
  // maximum: 300 - 250 = 50.
  nutrients_[0] = 250;
  page->UpdateDay(CTime(2026, 3, 10, 9, 0, 0));
  EXPECT_EQ("You consumed 250 g of total carbs. You can consume 50 g and stay below the max.",
            page->GetMessageText());
  EXPECT_EQ(2, page->m_chart->m_mode);
  EXPECT_EQ("Total Carbs", page->m_chart->m_nutrientName);
  EXPECT_EQ("g", page->m_chart->m_valueUnit);
  EXPECT_FLOAT_EQ(250, page->m_chart->m_amount);
  EXPECT_FLOAT_EQ(130, page->m_chart->m_min);
  EXPECT_FLOAT_EQ(300, page->m_chart->m_max);
  // Stays 0 as long as UsePctDV is off; the last step of this test turns it on.
  EXPECT_EQ(0, page->m_chart->m_dailyValue);
  EXPECT_EQ(RGB(0, 210, 105), page->m_chart->m_barColor);

  // The user picks water: the stored day is shown again and the row stored.
  groups_[6] = 3;
  // SetSelection() sends no event of its own, so the user's choice is imitated by building the
  // wxEVT_CHOICE event and handing it to the combo's handler.
  page->m_combo->SetSelection(12);
  wxCommandEvent pick(wxEVT_CHOICE, kJournalTabNutrientComboId);
  pick.SetEventObject(page->m_combo);
  pick.SetInt(12);
  page->m_combo->GetEventHandler()->ProcessEvent(pick);
  // The plan asks for at least 8 glasses and 3 were drunk, which leaves 5.
  EXPECT_EQ("You consumed 3 glasses of water. You need an extra 5 glasses to reach the min.",
            page->GetMessageText());
  EXPECT_EQ(RGB(166, 202, 240), page->m_chart->m_barColor);
  EXPECT_EQ("glasses", page->m_chart->m_valueUnit);
  // Combo index 12 plus 2 gives row 14.
  EXPECT_EQ(14, g_currentProfile.DailyNutrient);
  // Read back from the profile's key, not from memory. The default of 0 differs from 14, so a
  // value that was never written fails here.
  EXPECT_EQ(14u, ReadRegistryDword(g_currentProfile.GetKey(), "Runtime", "DailyNutrient", 0));

  // With no water the chart is cleared completely: even the minimum goes to 0, although the plan
  // still asks for 8 glasses, and the bar returns to its first colour.
  groups_[6] = 0;
  page->UpdateDay();
  EXPECT_EQ("There is no water data to display.", page->GetMessageText());
  EXPECT_FLOAT_EQ(0, page->m_chart->m_amount);
  EXPECT_FLOAT_EQ(0, page->m_chart->m_min);
  EXPECT_EQ(RGB(0, 210, 105), page->m_chart->m_barColor);

  // "UsePctDV": the chart gets the table's daily value.
  g_currentProfile.UsePctDV = 1;
  // No event is sent this time, so the stored row remains 14. The update goes by the combo's
  // selection, and the chart gets the daily value of table entry 0.
  page->m_combo->SetSelection(0);
  page->UpdateDay();
  EXPECT_EQ(g_nutrientTable[0].dailyValue, page->m_chart->m_dailyValue);
}

TEST_F(JournalTabsTest, NutrientTrackingStartsOnTheStoredRow) {
  // Rows 2 to 14 are valid. 0, 1 and 99 fall back to row 2, while 5 and 14 are kept.
  for (int stored : {0, 1, 99, 5, 14}) {
    SCOPED_TRACE(stored);
    // Set before the page is made, because the constructor picks the starting row from it.
    g_currentProfile.DailyNutrient = stored;
    auto* page = new CJournalTabNutrientTracking(frame_, nutrients_, groups_);
    EXPECT_EQ(stored >= 2 && stored <= 14 ? stored : 2, page->GetSelectedRow());
    page->Destroy();
  }
}

// The list is filled in a fixed order: ResetList() clears the rows and settles the columns,
// AddMeal() appends a meal, and AddTotals() appends the totals row with its flags in the item
// data.
TEST_F(JournalTabsTest, NutrientsListRowsColumnsAndFlaggedTotal) {
  CJournalTabNutrients* page = tabs_->GetNutrientsPage();
  CNutrientListCtrl* list = page->m_list;
  page->ResetList();
  ASSERT_EQ(5, list->GetColumnCount());
  const char* headings[] = {"Time", "Carbs", "Protein", "Fat", "Sat. Fat"};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(headings[c], list->GetColumnText(c));
    EXPECT_EQ(60, list->GetColumnWidth(c));
    EXPECT_EQ(LVCFMT_CENTER, list->GetColumnFormat(c));
  }
  EXPECT_EQ(RGB(255, 255, 204), list->GetBkColor());

  CMeal meal;
  meal.Date = CTime(2026, 3, 10, 8, 5, 30);
  // A meal without foods still gets its row, with zero amounts.
  page->AddMeal(meal);
  nutrients_[0] = 100;  // below 130
  nutrients_[1] = 20;
  nutrients_[2] = 80;   // above 65
  page->AddTotals();
  ASSERT_EQ(2, list->GetItemCount());
  EXPECT_EQ(FormatTimeOfDayShort(meal.Date), list->GetItemText(0, 0));
  EXPECT_EQ("0 g", list->GetItemText(0, 1));
  EXPECT_EQ(0, list->GetItemData(0));
  EXPECT_EQ("Total", list->GetItemText(1, 0));
  EXPECT_EQ("100 g", list->GetItemText(1, 1));
  EXPECT_EQ(1, list->m_totalRow);
  EXPECT_EQ(0, list->GetItemData(1));  // no plan record: no flags

  SetPlan();
  page->ResetList();
  EXPECT_EQ(-1, list->m_totalRow);
  EXPECT_EQ(0, list->GetItemCount());
  page->AddTotals();
  // The low 16 bits flag columns below their minimum, the high 16 those above their maximum.
  // Carbs, column 1, has 100 against 130 and sets bit 1; fat, column 3, has 80 against 65 and sets
  // bit 19. Protein has no limits in the plan and sets none.
  EXPECT_EQ((1 << 1) | (1 << (16 + 3)), list->GetItemData(0));

  // The flagged cells in red with their icons; the others as the list draws them.
  list->SetSize(400, 80);
  wxRect carbs, fat, protein;
  ASSERT_TRUE(list->GetSubItemRect(0, 1, LVIR_BOUNDS, carbs));
  ASSERT_TRUE(list->GetSubItemRect(0, 3, LVIR_BOUNDS, fat));
  ASSERT_TRUE(list->GetSubItemRect(0, 2, LVIR_BOUNDS, protein));
  wxBitmap bitmap(400, 80, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetFont(list->GetFont());
    FillSolidRect(dc, wxRect(0, 0, 400, 80), RGB(255, 255, 255));
    for (int c = 0; c < 5; ++c) list->DrawSubItem(dc, 0, c, 0);
  }
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_TRUE(HasColour(image, carbs, RGB(255, 0, 0)));
  EXPECT_TRUE(HasColour(image, fat, RGB(255, 0, 0)));
  EXPECT_FALSE(HasColour(image, protein, RGB(255, 0, 0)));
  // The icons: 8 x 8 after the text, 4 pixels below the cell top.
  wxMemoryDC measure;
  measure.SetFont(list->GetFont());
  const int width = measure.GetTextExtent("100g").x;
  // Text and icon are centred together. In a cell 60 wide with a text 30 wide, the text starts (60
  // - 30 - 9) / 2 = 10 pixels in, and the icon 2 pixels after its end, at 42.
  const int x = carbs.x + (carbs.width - width - 9) / 2;
  const wxRect icon(x + width + 2, carbs.y + 4, 8, 8);
  EXPECT_TRUE(HasColour(image, icon, RGB(40, 100, 200)) ||
              PixelAt(image, icon.x + 4, icon.y + 4) != RGB(255, 255, 255));

  // The columns widen to their cells: a flagged amount with its icon beside
  // it and 6-pixel margins, "Total" in bold.
  nutrients_[2] = 10000;
  page->ResetList();
  page->AddTotals();
  const int fatText = measure.GetTextExtent(list->GetItemText(0, 3)).x;
  // The gap of 2, the icon's 8 and two margins of 6 add 22 pixels to the text.
  EXPECT_GE(list->GetColumnWidth(3), fatText + 2 + 8 + 2 * 6);
  measure.SetFont(list->m_boldFont);
  EXPECT_GE(list->GetColumnWidth(0), measure.GetTextExtent("Total").x + 2 * 6);

  // A new mask rebuilds the columns at the next reset; an unchanged one does not.
  g_currentProfile.PrefNutrients = 0x1007;
  page->ResetList();
  ASSERT_EQ(5, list->GetColumnCount());
  EXPECT_EQ("Calcium", list->GetColumnText(4));
  // An odd width serves as a marker: rebuilding the columns would replace it, so finding 33 after
  // the reset shows they were left alone.
  list->SetColumnWidth(4, 33);
  page->ResetList();
  EXPECT_EQ(33, list->GetColumnWidth(4));
  // With UsePctDV on, the rebuilt nutrient columns start at 80 instead of 60, while the Time
  // column keeps 60.
  g_currentProfile.UsePctDV = 1;
  g_currentProfile.PrefNutrients = 15;
  page->ResetList();
  EXPECT_EQ(80, list->GetColumnWidth(1));
  EXPECT_EQ(60, list->GetColumnWidth(0));
}

// A picture of the four pages of one day, read back from the screen and kept
// under the build folder's test outputs for the developer to look at.
TEST_F(JournalTabsTest, PictureOfTheFourPages) {
  SetPlan();
  nutrients_[0] = 250;
  nutrients_[1] = 80;
  nutrients_[2] = 70;
  nutrients_[3] = 12;
  const CTime day(2026, 3, 10, 9, 0, 0);
  tabs_->GetEnergyBalancePage()->UpdateDayAt(day, 1850, 400, 2000, CTime(2026, 3, 11, 9, 0, 0));
  tabs_->GetEnergyBreakdownPage()->UpdateDay();
  tabs_->GetNutrientTrackingPage()->UpdateDay(day);
  CJournalTabNutrients* list = tabs_->GetNutrientsPage();
  list->ResetList();
  CMeal meal;
  meal.Date = CTime(2026, 3, 10, 8, 5, 0);
  list->AddMeal(meal);
  list->AddTotals();

  const wxSize size = tabs_->GetSize();
  wxImage picture(size.x, size.y * 4);
  for (size_t page = 0; page < 4; ++page) {
    tabs_->SetSelection(page);
    // The picture is taken from the screen, so the newly selected page needs time to be shown and
    // painted first.
    chart_gallery::PumpEvents(300);
    tabs_->Update();
    const wxImage shot =
        chart_gallery::CaptureScreen(wxRect(tabs_->GetScreenPosition(), size));
    // The shots are stacked from top to bottom, each page one window height below the one before.
    picture.Paste(shot, 0, static_cast<int>(page) * size.y);
    // Every page is white around what it shows.
    const wxPoint corner = tabs_->GetPage(page)->GetPosition() + wxPoint(2, 40);
    // The shot starts at the tab window's own corner, so a page's position within that window is
    // also its position in the shot.
    EXPECT_EQ(RGB(255, 255, 255), PixelAt(shot, corner.x, corner.y)) << page;
  }
  const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
  const wxString folder = exe.GetPath() + "/test-outputs";
  // wxPATH_MKDIR_FULL creates missing parent folders too and accepts a folder that already exists,
  // so repeated runs pass.
  ASSERT_TRUE(wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL));
  EXPECT_TRUE(chart_gallery::SavePng(picture, folder + "/journal_tabs.png"));
}

}  // namespace
