// The report catalogue in a host frame over a diary the tests make: its
// rows and period, every way of opening a row (once each, with the view's
// period), Filter and Open through the modal hook, the reselection after a
// refresh, the section boxes with the empty message, and the rows drawn
// into a bitmap, focused and not.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/ControlEvents.h"
#include "controls/DrawnTexts.h"
#include "controls/HotSpotListBox.h"
#include "controls/NoBorderButton.h"
#include "core/system/AppSettings.h"
#include "core/profile/UserProfile.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/PeriodDlg.h"
#include "shell/frame/QuickView.h"
#include "tests/core/DocDataFixture.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/QuickViewHostFrame.h"
#include "views/CatalogueRow.h"
#include "views/QVReportListWnd.h"
#include "workouts/AdvFilterDlg.h"

namespace {

constexpr int kAerobics = 1;
constexpr int kRunning = 4;

class CViewHost : public CQuickViewHostFrame {
 public:
  CViewHost() : CQuickViewHostFrame("Reports", wxPoint(20, 20), wxSize(820, 640), wxSize(700, 500)) {}
};

// A catalogue that records what it would open.
class CRecordingReports : public CQVReportListWnd {
 public:
  using CQVReportListWnd::CQVReportListWnd;
  struct Opened {
    SREPORTINFO report;
    int periodType = 0;
    bool filtered = false;
    int conditions = 0;
  };
  std::vector<Opened> opened;

 protected:
  void OpenReportView(const SREPORTINFO& report, const CPeriod& period, const SADVFILTER* filter) override {
    opened.push_back({report, period.type, filter != nullptr, filter ? filter->nConditions : 0});
  }
};

COLORREF At(const wxImage& image, int x, int y) {
  return RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

int CountOther(const wxImage& image, COLORREF color, const wxRect& area) {
  int count = 0;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      if (At(image, x, y) != color) ++count;
  return count;
}

COLORREF System(wxSystemColour which) { return FromWxColour(wxSystemSettings::GetColour(which)); }

}  // namespace

class ReportCatalogueViewTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    SetClockForTest(CTime(2026, 6, 20, 12, 0, 0).GetTime());
    g_currentProfile.EnergyUnit = 0;
    g_currentProfile.ReportView = -1;
    g_currentProfile.PeriodGraphs = kPeriodPast30Days;
    doc().InstallActivityImageList(std::make_unique<CActivityImageList>());
    AddWorkout(CTime(2026, 6, 1, 7, 0, 0), kRunning);     // past 30 days only
    AddWorkout(CTime(2026, 6, 18, 18, 0, 0), kAerobics);  // also past 7 days
    host_ = new CViewHost;
    host_->Show();
  }
  void TearDown() override {
    view_.reset();
    host_->Destroy();
    wxTheApp->ProcessIdle();
    ResetThemeColors();
    ResetClock();
    DocDataTest::TearDown();
  }
  CRecordingReports* Show() {
    auto* window = new CRecordingReports(&doc(), nullptr);
    view_ = std::make_unique<CQuickView>(window, "Reports", FALSE);
    view_->Activate();
    EXPECT_TRUE(window->IsCreated());
    return window;
  }
  void AddWorkout(const CTime& date, int activity) {
    CWorkout workout;
    workout.Date = date;
    workout.Duration = CTimeSpan(1800);
    workout.Activity = static_cast<std::int16_t>(activity);
    ASSERT_TRUE(db().AddWorkout(workout));
  }
  static std::vector<std::string> Titles(const CQVReportListWnd& view) {
    std::vector<std::string> titles;
    for (int i = 0; i < view.GetRowCount(); ++i) titles.push_back(view.GetRow(i)->strTitle);
    return titles;
  }
  wxImage DrawRow(CQVReportListWnd& view, int index, bool selected, int width = 400) {
    wxBitmap bitmap(width, 32);
    {
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxBLACK_BRUSH);
      dc.Clear();
      SListBoxDrawItem item{CQVReportListWnd::kIdList, index, ODA_DRAWENTIRE,
                            selected ? static_cast<UINT>(ODS_SELECTED) : 0u, view.GetList(), dc,
                            wxRect(0, 0, width, 32), 0};
      view.DrawRow(item);
      dc.SelectObject(wxNullBitmap);
    }
    return bitmap.ConvertToImage();
  }

  CViewHost* host_ = nullptr;
  std::unique_ptr<CQuickView> view_;
};

TEST_F(ReportCatalogueViewTest, RowsPeriodAndEveryWayOfOpening) {
  CRecordingReports* reports = Show();
  EXPECT_EQ(kQVKindCatalogue, reports->GetViewKind());
  EXPECT_FALSE(reports->CanPrint());
  EXPECT_FALSE(reports->CanNew());
  CHotSpotListBox* list = reports->GetList();
  ASSERT_TRUE(list);
  EXPECT_EQ(32, list->GetItemHeight());
  EXPECT_TRUE(list->IsShown());
  EXPECT_EQ(wxNOT_FOUND, list->GetSelection());
  EXPECT_EQ((std::vector<std::string>{"All Meals", "Calorie Intake and Expenditure", "Daily Nutrients",
                                      "Nutrient Summary", "All Workouts", "Aerobics", "Running", "Health Records"}),
            Titles(*reports));
  EXPECT_EQ(reports->GetRowCount(), list->GetCount());
  EXPECT_EQ(reports->BodyRect(), reports->ListRect());
  EXPECT_EQ("Past 30 days", FromWx(reports->GetPeriodButton()->GetLabel()));
  const wxRect header = reports->HeaderRect();
  EXPECT_EQ(RectLTRB(header.x + (header.width - 220) / 2, header.y + 2, header.x + (header.width - 220) / 2 + 220,
                     RectBottom(header) - 1),
            reports->PeriodRect());
  EXPECT_EQ(reports->PeriodRect(), reports->GetPeriodButton()->GetRect());
  EXPECT_EQ(1, reports->GetFilter().bOnlyWithValues);
  EXPECT_EQ(0, reports->GetFilter().bIgnoreActivityFilter);
  EXPECT_EQ(0, reports->GetFilter().nConditions);

  // The period: Cancel changes nothing; OK stores the type, sets the caption
  // and reads the rows again.
  int type = -1;
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* chooser = dynamic_cast<CPeriodDlg*>(dialog);
      if (!chooser) return static_cast<int>(wxID_NONE);
      EXPECT_EQ(kPeriodPast30Days, chooser->m_nType);
      if (type < 0) return static_cast<int>(IDCANCEL);
      chooser->m_nType = type;
      return static_cast<int>(IDOK);
    });
    reports->OnPeriodButton();
    EXPECT_EQ(8, reports->GetRowCount());
    EXPECT_EQ(kPeriodPast30Days, g_currentProfile.PeriodGraphs);
    type = 7;
    reports->OnPeriodButton();
    EXPECT_EQ(2, answer.calls);
  }
  EXPECT_EQ("Past 7 days", FromWx(reports->GetPeriodButton()->GetLabel()));
  EXPECT_EQ(7, g_currentProfile.PeriodGraphs);
  EXPECT_EQ(7u, ReadRegistryDword(g_currentProfile.GetKey(), "Period", "Graphs", 99));
  EXPECT_EQ(7, reports->GetRowCount());
  EXPECT_EQ("Aerobics", reports->GetRow(5)->strTitle);

  // Enter, a double click, the "Open" hot spot and command 102: once each,
  // with the row's descriptor, the view's period and no filter.
  list->SetSelection(5);
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(list);
  list->GetEventHandler()->ProcessEvent(enter);
  EXPECT_EQ(1u, reports->opened.size());
  wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, CQVReportListWnd::kIdList);
  reports->ProcessWindowEvent(dclick);
  EXPECT_EQ(2u, reports->opened.size());
  list->m_pressedHotSpot = 0;
  wxCommandEvent hotSpot(EVT_ZOLM_HOTSPOT, CQVReportListWnd::kIdList);
  reports->ProcessWindowEvent(hotSpot);
  EXPECT_EQ(3u, reports->opened.size());
  wxCommandEvent open(wxEVT_MENU, CQVReportListWnd::kIdOpen);
  reports->ProcessWindowEvent(open);
  ASSERT_EQ(4u, reports->opened.size());
  for (const auto& opened : reports->opened) {
    EXPECT_EQ(kSectionWorkouts, opened.report.nSection);
    EXPECT_EQ(kReportKindActivity, opened.report.nReport);
    EXPECT_EQ(kAerobics, opened.report.nParam);
    EXPECT_EQ("Aerobics", opened.report.strTitle);
    EXPECT_EQ(7, opened.periodType);
    EXPECT_FALSE(opened.filtered);
  }
  EXPECT_EQ(5, reports->GetLastOpened());

  // Filter and Open (104): Cancel opens nothing and keeps the block; OK
  // stores it and opens with it.
  int conditions = 0;
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* filter = dynamic_cast<CAdvFilterDlg*>(dialog);
      if (!filter) return static_cast<int>(wxID_NONE);
      if (conditions == 0) return static_cast<int>(IDCANCEL);
      filter->m_filter.nConditions = conditions;
      return static_cast<int>(IDOK);
    });
    wxCommandEvent filterAndOpen(wxEVT_MENU, CQVReportListWnd::kIdFilterAndOpen);
    reports->ProcessWindowEvent(filterAndOpen);
    EXPECT_EQ(4u, reports->opened.size());
    EXPECT_EQ(0, reports->GetFilter().nConditions);
    conditions = 2;
    list->SetSelection(6);
    reports->ProcessWindowEvent(filterAndOpen);
    EXPECT_EQ(2, answer.calls);
  }
  ASSERT_EQ(5u, reports->opened.size());
  EXPECT_EQ("Health Records", reports->opened[4].report.strTitle);
  EXPECT_TRUE(reports->opened[4].filtered);
  EXPECT_EQ(2, reports->opened[4].conditions);
  EXPECT_EQ(2, reports->GetFilter().nConditions);

  // Without a selection nothing opens, and no row counts as last opened.
  list->SetSelection(wxNOT_FOUND);
  reports->OnOpen();
  EXPECT_EQ(5u, reports->opened.size());
  EXPECT_EQ(-1, reports->GetLastOpened());
}

TEST_F(ReportCatalogueViewTest, RefreshReselectsAndSectionBoxesHideTheList) {
  CRecordingReports* reports = Show();
  CHotSpotListBox* list = reports->GetList();
  ASSERT_EQ(8, reports->GetRowCount());
  list->SetSelection(2);
  reports->OnOpen();
  list->SetSelection(wxNOT_FOUND);
  reports->Refresh();
  EXPECT_EQ(2, list->GetSelection());

  // The boxes reach the view as the panel sends them.
  list->SetSelection(7);
  reports->OnOpen();
  wxCommandEvent meals(wxEVT_CHECKBOX, 1585);
  meals.SetInt(0);
  reports->ProcessWindowEvent(meals);
  EXPECT_EQ(~1, reports->GetSectionFlags());
  EXPECT_EQ(~1, g_currentProfile.ReportView);
  EXPECT_EQ(static_cast<DWORD>(~1), ReadRegistryDword(g_currentProfile.GetKey(), "Runtime", "ReportView", 0));
  EXPECT_EQ((std::vector<std::string>{"All Workouts", "Aerobics", "Running", "Health Records"}), Titles(*reports));
  EXPECT_EQ(wxNOT_FOUND, list->GetSelection());  // row 7 is gone
  reports->OnSectionBox(1587, false);
  reports->OnSectionBox(1588, false);
  EXPECT_EQ(~0xD, reports->GetSectionFlags());
  EXPECT_EQ(0, reports->GetRowCount());
  EXPECT_FALSE(list->IsShown());

  // The empty view says so in the middle.
  const wxSize size = reports->GetClientSize();
  wxBitmap bitmap(size);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    reports->Draw(dc);
    dc.SelectObject(wxNullBitmap);
  }
  const wxImage image = bitmap.ConvertToImage();
  const COLORREF back = At(image, size.x / 2, size.y - 20);
  EXPECT_GT(CountOther(image, back, wxRect(size.x / 2 - 100, size.y / 2 - 10, 200, 20)), 20);
  EXPECT_EQ(0, CountOther(image, back, wxRect(size.x / 2 - 100, size.y / 2 + 40, 200, 20)));

  reports->OnSectionBox(1588, true);
  EXPECT_EQ((std::vector<std::string>{"Health Records"}), Titles(*reports));
  EXPECT_TRUE(list->IsShown());
}

TEST_F(ReportCatalogueViewTest, RowsAreDrawnWithFadeIconTextSeparatorAndOpenButton) {
  SetThemeColor(3028, RGB(10, 200, 30));
  SetThemeColor(3029, RGB(200, 60, 90));
  CRecordingReports* reports = Show();
  reports->ApplyColors();
  const COLORREF window = System(wxSYS_COLOUR_WINDOW);

  // Unfocused: the row's colour fading to the window's over 40 pixels, the
  // icon at (12, 8), the bold title from (40, 2), the separator at the bottom.
  for (int index : {0, 5, 7}) {
    SCOPED_TRACE(index);
    const wxImage image = DrawRow(*reports, index, false);
    EXPECT_EQ(reports->GetRow(index)->color, At(image, 0, 2));
    EXPECT_EQ(window, At(image, 41, 2));
    EXPECT_EQ(window, At(image, 399, 10));
    EXPECT_EQ(RGB(10, 200, 30), At(image, 200, 31));
    EXPECT_GT(CountOther(image, window, wxRect(40, 2, 80, 12)), 10);      // title
    EXPECT_GT(CountOther(image, window, wxRect(40, 16, 80, 12)), 10);     // description
    EXPECT_EQ(0, CountOther(image, window, wxRect(300, 0, 100, 31)));     // no button
    // Something drawn in the icon's square that the fade alone does not hold.
    int icon = 0;
    for (int y = 8; y < 24; ++y)
      for (int x = 12; x < 28; ++x)
        if (At(image, x, y) != At(image, x, 2)) ++icon;
    EXPECT_GT(icon, 10);
  }
  // A workout row shows its activity's icon in the activity's own blue.
  {
    const wxImage image = DrawRow(*reports, 5, false);
    int blue = 0;
    for (int y = 8; y < 24; ++y)
      for (int x = 12; x < 28; ++x)
        if (image.GetBlue(x, y) > 200 && image.GetRed(x, y) < 80 && image.GetGreen(x, y) < 80) ++blue;
    EXPECT_GT(blue, 20);
  }

  // Focused (selected while the list has the focus): the highlight, and the
  // "Open" button 64 to 4 pixels left of the right edge, 4 pixels inside.
  CHotSpotListBox* list = reports->GetList();
  list->SetSelection(1);
  ASSERT_TRUE(PumpUntil([&] {
    if (wxWindow::FindFocus() == list) return true;
    list->SetFocus();
    return false;
  }));
  const wxImage focused = DrawRow(*reports, 1, true);
  EXPECT_EQ(System(wxSYS_COLOUR_HIGHLIGHT), At(focused, 20, 4));
  EXPECT_EQ(System(wxSYS_COLOUR_HIGHLIGHT), At(focused, 330, 16));
  EXPECT_EQ(RGB(200, 60, 90), At(focused, 400 - 64 + 2, 4 + 2));
  EXPECT_EQ(RGB(200, 60, 90), At(focused, 400 - 4 - 3, 28 - 3));
  EXPECT_NE(RGB(200, 60, 90), At(focused, 400 - 64 - 1, 10));
  EXPECT_NE(RGB(200, 60, 90), At(focused, 400 - 64 + 10, 4 - 1));
  EXPECT_GT(CountOther(focused, RGB(200, 60, 90), wxRect(400 - 64 + 8, 8, 44, 16)), 10);  // "Open"
  // The layout check reads the rows' texts from their own paint: the
  // focused row's title and its button's caption too.
  std::vector<std::string> drawn;
  for (const SDrawnText& text : GetDrawnTexts(list)) drawn.push_back(text.text);
  EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), reports->GetRow(1)->strTitle));
  EXPECT_NE(drawn.end(), std::find(drawn.begin(), drawn.end(), "Open"));
  // Not focused while another window has the focus.
  host_->GetViewArea()->SetFocus();
  PumpIdle();
  if (!list->HasFocus()) {
    EXPECT_EQ(reports->GetRow(1)->color, At(DrawRow(*reports, 1, true), 0, 2));
  }
}

// A focused row's buttons are as wide as their captions where the font
// needs more than their designed widths (a larger desktop font), right to
// left from 4 pixels inside the row's right edge, 4 pixels apart.
TEST_F(ReportCatalogueViewTest, RowButtonsAreAsWideAsTheirCaptions) {
  const wxRect row(0, 0, 600, 40);
  for (const int points : {9, 20}) {
    SCOPED_TRACE(points);
    wxFont bold(wxFontInfo(points).Bold());
    const std::vector<wxRect> spots =
        CatalogueButtonSpots(*host_, bold, {{"Filter and Open", 120}, {"Open", 60}});
    ASSERT_EQ(2u, spots.size());
    const wxRect filter = PlaceHotSpot(spots[0], row), open = PlaceHotSpot(spots[1], row);
    EXPECT_EQ(600 - 4, open.GetRight() + 1);
    EXPECT_EQ(open.x - 4, filter.GetRight() + 1);
    for (const wxRect& spot : {filter, open}) {
      EXPECT_EQ(4, spot.y);
      EXPECT_EQ(40 - 4, spot.GetBottom() + 1);
    }
    EXPECT_GE(filter.width, 120);
    EXPECT_GE(open.width, 60);
    const auto width = [&](const char* caption) {
      int w = 0, h = 0;
      host_->GetTextExtent(caption, &w, &h, nullptr, nullptr, &bold);
      return w;
    };
    EXPECT_GE(filter.width, width("Filter and Open") + 16);
    EXPECT_GE(open.width, width("Open") + 16);
  }
}
