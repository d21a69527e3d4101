// The health records report in a host frame over a diary the tests make: its
// rows newest first in two-line cells (probed on a bitmap), the commands of
// its keys, double click and popup (editors answered through the modal hook,
// questions through the test UI), its header sorts, and its printing on the
// recording canvas.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/ListViewHelpers.h"
#include "core/records/Health.h"
#include "core/text/LocaleFormat.h"
#include "core/profile/UserProfile.h"
#include "core/gui/GdiCompat.h"
#include "diet/health/DailyHealthDlg.h"
#include "platform/Clock.h"
#include "platform/LocaleProvider.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/QuickView.h"
#include "shell/frame/RecordPopupMenus.h"
#include "shell/frame/ReportInfo.h"
#include "tests/core/DocDataFixture.h"
#include "tests/core/FixedLocale.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/GuiPump.h"
#include "tests/support/QuickViewHostFrame.h"
#include "tests/support/RecordingPrintCanvas.h"
#include "views/HealthList.h"
#include "views/QVHealthListWnd.h"
#include "views/ViewFeatures.h"
#include "views/report/HealthListRows.h"

namespace {

CTime Local(int year, int month, int day, int hour = 8, int minute = 0, int second = 0) {
  return CTime(year, month, day, hour, minute, second);
}

class CHealthHost : public CQuickViewHostFrame {
 public:
  CHealthHost() : CQuickViewHostFrame("Health", wxPoint(20, 20), wxSize(760, 560), wxSize(600, 400)) {}
};

}  // namespace

class HealthListViewTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    locale_.emplace(CFixedLocale::UnitedStates24Hour());
    SetClockForTest(Local(2010, 1, 20, 12).GetTime());
    g_currentProfile.PrefUnits = 1;
    host_ = new CHealthHost;
    host_->Show();
  }
  void TearDown() override {
    view_.reset();
    host_->Destroy();
    wxTheApp->ProcessIdle();
    SetRecordPopupRunnerForTest({});
    ResetClock();
    locale_.reset();
    DocDataTest::TearDown();
  }
  CHealth Store(const CTime& date, float weight = 0.0f, const std::string& notes = "") {
    CHealth record;
    record.Date = date;
    record.Weight = weight;
    record.Notes = notes;
    EXPECT_TRUE(db().StampAndAddHealth(record));
    return record;
  }
  // The report of January 2010 (its last second included).
  CQVHealthListWnd* Show() {
    SREPORTINFO info;
    info.nSection = 3;
    info.nReport = 3;
    info.strTitle = "Health Records";
    CPeriod period;
    period.type = kPeriodCustom;
    period.from = Local(2010, 1, 1, 0);
    period.to = Local(2010, 1, 31, 23, 59, 59);
    auto* view = static_cast<CQVHealthListWnd*>(CreateQVHealthListWnd(&doc(), info, period, nullptr));
    view_ = std::make_unique<CQuickView>(view, "Health Records", FALSE);
    view_->Activate();
    EXPECT_TRUE(view->IsCreated());
    return view;
  }
  std::vector<CTime> Dates(CHealthList* list) {
    std::vector<CTime> dates;
    for (int i = 0; i < list->GetItemCount(); ++i) dates.push_back(list->GetRecord(i)->Date);
    return dates;
  }
  void Key(CHealthList* list, int code) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = code;
    list->OnKeyDown(press);
  }

  std::optional<CFixedLocale> locale_;
  CHealthHost* host_ = nullptr;
  std::unique_ptr<CQuickView> view_;
};

TEST_F(HealthListViewTest, ThePeriodsRecordsNewestFirstInTwoLineRows) {
  Store(Local(2010, 1, 3), 71.0f);
  CHealth measured = Store(Local(2010, 1, 5, 6, 45), 70.0f, "Felt fine");
  Store(Local(2010, 1, 31, 23, 59, 59));  // the period's last second
  Store(Local(2009, 12, 31, 23, 59, 59));  // before it
  Store(Local(2010, 2, 1, 0));             // after it
  measured.Body_Measurements.assign(44, 1);
  ASSERT_TRUE(db().UpdateHealth(measured));
  CQVHealthListWnd* view = Show();
  CHealthList* list = view->GetHealthList();
  ASSERT_NE(nullptr, list);
  EXPECT_EQ(std::vector<CTime>({Local(2010, 1, 31, 23, 59, 59), Local(2010, 1, 5, 6, 45), Local(2010, 1, 3)}),
            Dates(list));
  EXPECT_EQ(3, view->GetRowCount());
  EXPECT_TRUE(list->IsShown());
  EXPECT_EQ(FormatShortDate(Local(2010, 1, 5)), list->GetItemText(1, 0));
  EXPECT_EQ(1, list->FindRowByDate(Local(2010, 1, 5, 6, 45)));
  EXPECT_EQ(-1, list->FindRowByDate(Local(2010, 1, 5, 6, 46)));

  // Columns, row height and colour.
  ASSERT_EQ(5, list->GetColumnCount());
  const char* titles[] = {"Date", "Weight", "Sleep", "HR", "Note"};
  // Columns 0-3: 90 pixels at least, and wide enough for their title and
  // for both lines of every cell between the 6-pixel margins.
  int others = 0;
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(titles[c], list->GetColumnText(c));
    EXPECT_GE(list->GetColumnWidth(c), 90);
    EXPECT_GE(list->GetColumnWidth(c), list->GetTextExtent(titles[c]).x + 12) << titles[c];
    for (int row = 0; row < list->GetItemCount(); ++row) {
      const SHealthCellText cell = GetHealthCellText(doc(), *list->GetRecord(row), c);
      for (const std::string& line : {cell.line1, cell.line2})
        EXPECT_GE(list->GetColumnWidth(c), list->GetTextExtent(wxString::FromUTF8(line)).x + 12)
            << titles[c] << " " << line;
    }
    others += list->GetColumnWidth(c);
  }
  EXPECT_EQ("Note", list->GetColumnText(4));
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
  EXPECT_EQ(std::max(list->GetClientSize().x - scrollBar - others, list->HeadingWidth(4)),
            list->GetColumnWidth(4));
  // Two lines of the list's font, 32 pixels the least.
  EXPECT_EQ(std::max(32, 2 * list->GetCharHeight()), list->GetRowHeight());
  // Every other row in the list colour; the rest of the area the window's.
  EXPECT_EQ(RGB(255, 204, 204), list->m_clrAltRow);
  EXPECT_NE(RGB(255, 204, 204), list->GetBkColor());

  // Drawn: the measurements icon on line 2 of the measured row's Date cell
  // only; the weight's first line in the Weight cell.
  wxBitmap bitmap(list->GetClientSize());
  {
    wxMemoryDC dc(bitmap);
    list->DrawRows(dc, list->GetRowAreaRect());
  }
  const wxImage image = bitmap.ConvertToImage();
  auto inked = [&](int row, int column, int line, int width) {
    wxRect cell;
    list->GetSubItemRect(row, column, LVIR_BOUNDS, cell);
    const COLORREF back = list->GetBkColor();
    int n = 0;
    const int step = list->GetLineHeight();
    for (int y = cell.y + line * step; y < cell.y + (line + 1) * step; ++y)
      for (int x = cell.x + 2; x < cell.x + 2 + width; ++x)
        if (RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != back) ++n;
    return n;
  };
  EXPECT_GT(inked(1, 0, 1, 16), 20);
  EXPECT_EQ(0, inked(2, 0, 1, 16));
  EXPECT_GT(inked(2, 1, 0, 40), 10);   // "71 kg"
  EXPECT_EQ(0, inked(0, 1, 0, 80));    // no weight
  EXPECT_GT(inked(1, 4, 0, 40), 10);   // the note

  // A selected row takes the selection's colour under the date as well.
  list->SelectSingleItem(1);
  wxBitmap selected(list->GetClientSize());
  {
    wxMemoryDC dc(selected);
    list->DrawRows(dc, list->GetRowAreaRect());
  }
  const wxImage selectedImage = selected.ConvertToImage();
  wxRect row;
  list->GetItemRect(1, row, LVIR_BOUNDS);
  const COLORREF expected =
      list->IsFocusWindow() ? GetSysColor(COLOR_HIGHLIGHT) : RGB(224, 224, 224);
  EXPECT_EQ(expected, RGB(selectedImage.GetRed(row.x + 1, row.y + 1),
                          selectedImage.GetGreen(row.x + 1, row.y + 1),
                          selectedImage.GetBlue(row.x + 1, row.y + 1)));

  // Nothing in the period: the list hides.
  ASSERT_EQ(0, Exec("DELETE FROM Health"));
  view->Refresh();
  EXPECT_EQ(0, list->GetItemCount());
  EXPECT_FALSE(list->IsShown());
}

TEST_F(HealthListViewTest, KeysDoubleClickAndPopupReachTheRecordCommands) {
  Store(Local(2010, 1, 3), 71.0f);
  Store(Local(2010, 1, 5), 70.0f);
  CQVHealthListWnd* view = Show();
  CHealthList* list = view->GetHealthList();

  // Insert: the editor on a new record now; OK stores it (here: the hook)
  // and the list shows it at the top.
  CTime editorTime;
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* editor = dynamic_cast<CDailyHealthDlg*>(dialog);
      if (!editor) return static_cast<int>(wxID_NONE);
      editorTime = editor->GetRecord().Date;
      Store(Local(2010, 1, 20, 12), 69.5f);
      return static_cast<int>(IDOK);
    });
    Key(list, WXK_INSERT);
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(Local(2010, 1, 20, 12), editorTime);
  ASSERT_EQ(3, list->GetItemCount());
  EXPECT_EQ(Local(2010, 1, 20, 12), list->GetRecord(0)->Date);

  // Enter and a double click: the editor on the row's record.
  list->SelectSingleItem(1);
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* editor = dynamic_cast<CDailyHealthDlg*>(dialog);
      if (!editor) return static_cast<int>(wxID_NONE);
      editorTime = editor->GetRecord().Date;
      return static_cast<int>(IDCANCEL);
    });
    Key(list, WXK_RETURN);
    EXPECT_EQ(Local(2010, 1, 5), editorTime);
    wxRect row;
    list->GetItemRect(2, row, LVIR_BOUNDS);
    wxMouseEvent click(wxEVT_LEFT_DCLICK);
    click.SetPosition(wxPoint(row.x + 40, row.y + 10));
    list->OnLButtonDblClk(click);
    EXPECT_EQ(Local(2010, 1, 3), editorTime);
    EXPECT_EQ(2, answer.calls);
  }

  // Delete: No keeps the row, Yes deletes record and row, a failure keeps both.
  // The deleted row was the newest weighing and the profile's weight: the
  // one before it takes over.
  g_currentProfile.Weight = 69.5f;
  g_currentProfile.WeightDate = static_cast<std::int32_t>(Local(2010, 1, 20, 12).GetTime());
  list->SelectSingleItem(0);
  ui().QueueAnswer(IDNO);
  Key(list, WXK_DELETE);
  EXPECT_EQ(3, list->GetItemCount());
  EXPECT_EQ("Are you sure you want to delete this health record?", ui().boxes.back().text);
  ui().QueueAnswer(IDYES);
  Key(list, WXK_DELETE);
  EXPECT_EQ(std::vector<CTime>({Local(2010, 1, 5), Local(2010, 1, 3)}), Dates(list));
  EXPECT_EQ(2, view->GetRowCount());
  CHealth gone;
  EXPECT_FALSE(doc().m_HealthRS.FindHealthAtTime(Local(2010, 1, 20, 12), gone));
  EXPECT_FLOAT_EQ(70.0f, g_currentProfile.Weight);
  EXPECT_EQ(Local(2010, 1, 5).GetTime(), g_currentProfile.WeightDate);
  FailOn("DELETE", "Health");
  list->SelectSingleItem(0);
  ui().QueueAnswer(IDYES);
  ui().QueueAnswer(IDOK);
  EXPECT_FALSE(view->DeleteSelectedRecord());
  EXPECT_EQ("The information could not be deleted.", ui().boxes.back().text);
  EXPECT_EQ(2, list->GetItemCount());

  // The popup of a selected row: "Health" with New, Edit and Delete, enabled,
  // its choice reaching the view.
  std::vector<std::string> labels;
  SetRecordPopupRunnerForTest([&](wxWindow&, wxMenu& menu, const wxPoint&) {
    labels.clear();
    for (wxMenuItem* item : menu.GetMenuItems()) {
      labels.push_back(item->GetItemLabel().utf8_string());
      EXPECT_TRUE(item->IsEnabled()) << labels.back();
    }
    return ID_RECORD_EDIT;
  });
  {
    CAnswerDialogs answer([&](wxDialog* dialog) {
      auto* editor = dynamic_cast<CDailyHealthDlg*>(dialog);
      if (!editor) return static_cast<int>(wxID_NONE);
      editorTime = editor->GetRecord().Date;
      return static_cast<int>(IDCANCEL);
    });
    list->SelectSingleItem(1);
    wxRect row;
    list->GetItemRect(1, row, LVIR_BOUNDS);
    wxMouseEvent up(wxEVT_RIGHT_UP);
    up.SetPosition(wxPoint(row.x + 40, row.y + 10));
    list->OnRButtonUp(up);
    EXPECT_EQ(1, answer.calls);
  }
  EXPECT_EQ(std::vector<std::string>({"&New", "&Edit", "&Delete"}), labels);
  EXPECT_EQ(Local(2010, 1, 3), editorTime);
  // Without a selection there is no popup.
  labels.clear();
  ClearListSelection(*list);
  EXPECT_EQ(nullptr, list->CreateContextMenu());
}

TEST_F(HealthListViewTest, HeaderClicksSortAndTheArrowFollows) {
  Store(Local(2010, 1, 3), 70.0f, "walk");
  Store(Local(2010, 1, 4), 72.0f, "");
  Store(Local(2010, 1, 5), 70.6f, "Apple");
  CQVHealthListWnd* view = Show();
  CHealthList* list = view->GetHealthList();
  auto click = [&](int column) {
    CListViewEvent event(EVT_ZOLM_LIST_HEADER_CLICK, list->GetId(), HDN_ITEMCLICK);
    event.iItem = event.iSubItem = column;
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
  };
  auto notes = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < list->GetItemCount(); ++i) out.push_back(list->GetRecord(i)->Notes);
    return out;
  };
  click(4);
  EXPECT_EQ(std::vector<std::string>({"", "Apple", "walk"}), notes());
  EXPECT_EQ(HDF_LEFT | HDF_SORTUP, list->GetHeaderItemFormat(4));
  click(4);
  EXPECT_EQ(std::vector<std::string>({"walk", "Apple", ""}), notes());
  EXPECT_EQ(HDF_LEFT | HDF_SORTDOWN, list->GetHeaderItemFormat(4));
  // Weight: 70.0 and 70.6 are equal and keep their order.
  click(1);
  EXPECT_EQ(std::vector<std::string>({"walk", "Apple", ""}), notes());
  EXPECT_EQ(HDF_LEFT, list->GetHeaderItemFormat(4));
  EXPECT_EQ(HDF_LEFT | HDF_SORTUP, list->GetHeaderItemFormat(1));
  click(0);
  EXPECT_EQ(std::vector<CTime>({Local(2010, 1, 3), Local(2010, 1, 4), Local(2010, 1, 5)}), Dates(list));

  // 1,000 rows 0.3 kg apart by Weight, both ways: every row stays.
  list->DeleteAllRows();
  std::vector<float> weights;
  for (int i = 0; i < 1000; ++i) {
    CHealth record;
    record.Date = Local(2010, 1, 1) + CTimeSpan(i * 60);
    record.Weight = 50.0f + static_cast<float>((i * 617) % 1000) * 0.3f;
    weights.push_back(record.Weight);
    list->AddRecord(record, 0);
  }
  std::sort(weights.begin(), weights.end());
  for (int round = 0; round < 2; ++round) {
    click(1);
    ASSERT_EQ(1000, list->GetItemCount());
    std::vector<float> after;
    for (int i = 0; i < 1000; ++i) after.push_back(list->GetRecord(i)->Weight);
    std::sort(after.begin(), after.end());
    EXPECT_EQ(weights, after);
  }
}

TEST_F(HealthListViewTest, PrintsTitlesRowsAndTheRecordCount) {
  CHealth full;
  full.Date = Local(2010, 1, 5, 6, 45);
  full.Weight = 70.0f;
  full.Body_Fat = 21.5f;
  full.Mood = 1;
  full.BP_Systolic = 120;
  full.BP_Diastolic = 80;
  full.BPM = 58;
  ASSERT_TRUE(db().StampAndAddHealth(full));
  Show();
  for (int rows : {1, 2}) {
    SCOPED_TRACE(rows);
    if (rows == 2) {
      Store(Local(2010, 1, 6));
      view_->GetWindow()->Refresh();
    }
    CRecordingPrintCanvas canvas;
    CPrintInfo info;
    ASSERT_EQ(1, RunPrintLoop(*view_, canvas, info));
    std::vector<std::pair<int, std::string>> texts;
    for (const auto& text : canvas.texts) texts.push_back({text.x, text.text});
    auto has = [&](int x, const std::string& text) {
      return std::find(texts.begin(), texts.end(), std::make_pair(100 + x, text)) != texts.end();
    };
    for (const auto& [x, title] : std::vector<std::pair<int, std::string>>{
             {0, "Date"}, {400, "Weight"}, {600, "Body Fat"}, {800, "Mood"}, {1100, "BP"},
             {1400, "HR (rest)"}}) {
      EXPECT_TRUE(has(x, title)) << title;
    }
    EXPECT_TRUE(has(0, "Tue " + FormatShortDate(full.Date) + " 6:45"));
    EXPECT_TRUE(has(400, "70 kg"));
    EXPECT_TRUE(has(600, "21.5 %"));
    EXPECT_TRUE(has(800, "Great"));
    EXPECT_TRUE(has(1100, "120/80 mmHg"));
    EXPECT_TRUE(has(1400, "58"));
    EXPECT_TRUE(has(0, rows == 1 ? "1 Record" : "2 Records"));
  }
}

// A large font: the rows hold two lines of it, and the Date cell's second
// line (the measurements icon) is drawn below the first, inside its row.
TEST_F(HealthListViewTest, RowsGrowToTwoLinesOfTheListsFont) {
  CHealth measured = Store(Local(2010, 1, 5, 6, 45), 70.0f, "Felt fine");
  measured.Body_Measurements.assign(44, 1);
  ASSERT_TRUE(db().UpdateHealth(measured));
  CQVHealthListWnd* view = Show();
  CHealthList* list = view->GetHealthList();
  ASSERT_NE(nullptr, list);
  list->SetFont(wxFont(wxFontInfo(20).Bold()));
  const int line = list->GetCharHeight();
  ASSERT_GT(line, CHealthList::kLineHeight);
  EXPECT_GE(list->GetLineHeight(), line);
  EXPECT_GE(list->GetRowHeight(), 2 * line);

  wxBitmap bitmap(list->GetClientSize());
  {
    wxMemoryDC dc(bitmap);
    list->DrawRows(dc, list->GetRowAreaRect());
  }
  const wxImage image = bitmap.ConvertToImage();
  wxRect row, cell;
  ASSERT_TRUE(list->GetItemRect(0, row, LVIR_BOUNDS));
  ASSERT_TRUE(list->GetSubItemRect(0, 0, LVIR_BOUNDS, cell));
  const COLORREF back = list->GetBkColor();
  int lowest = -1;
  for (int y = row.y; y < row.y + row.height && y < image.GetHeight(); ++y)
    for (int x = cell.x + 2; x < cell.x + 18; ++x)
      if (RGB(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != back) lowest = y;
  EXPECT_GT(lowest, row.y + CHealthList::kRowHeight);
  EXPECT_LT(lowest, row.y + row.height);
}
