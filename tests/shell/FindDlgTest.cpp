// Find in notes: the text search over UTF-8 notes and the context a row
// shows before a match (tables), then the dialogs on a real diary: hits of
// both kinds newest first, case, collapsed white space, progress, no hits,
// an empty profile, Cancel during a long search, a click on a hit and the
// rows' day texts and colours.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/timer.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/system/GlobalState.h"
#include "core/text/LocaleFormat.h"
#include "platform/Clock.h"
#include "platform/gui/WxText.h"
#include "shell/dialogs/FindDlg.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/NoteSearch.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"

namespace {

// Checks the note helpers with tables first: where a match lies, where the text shown before it
// starts and how a cut row ends. The dialog cases then add records with Workout and Health, call
// Open, and search with Find. Open replaces the dialog's m_runSearch with a hook that shows the
// searching dialog, pumps events until it has a return code and copies its logs into the fixture,
// where the checks read them. Records must be added before Find, and an answer queued before a
// search that may find nothing. One case runs the searching dialog's own modal loop instead.
TEST(NoteSearchTest, FindsTheFirstOccurrenceWithOrWithoutCase) {
  const struct {
    const char* note;
    bool matchCase;
    const char* text;  // lower case when the case does not count
    int offset;
    int length;
  } cases[] = {
      {"Morning Run", false, "run", 8, 3},
      {"MORNING RUN", false, "run", 8, 3},
      {"Morning Run", true, "Run", 8, 3},
      {"MORNING RUN", true, "Run", -1, 0},
      {"a run, then a run", false, "run", 2, 3},
      {"Long run in the rain", false, "long run", 0, 8},
      {"x \xC3\x9C\xC3\x8E\xC3\x8F y", false, "\xC3\xBC\xC3\xAE\xC3\xAF", 2, 6},  // ÜÎÏ / üîï
      {"caf\xC3\xA9", false, "\xC3\xA9", 3, 2},
      {"nothing here", false, "run", -1, 0},
      {"", false, "run", -1, 0},
      {"run", false, "", -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.note) + " / " + c.text);
    int offset = -1, length = 0;
    // This form tells whether there is a hit and fills in its place; the shorter one below returns
    // the offset alone, or -1. Both count bytes, not letters: the three accented letters after "x
    // " start at offset 2 and have length 6.
    const bool found = FindTextInNote(c.note, c.matchCase, std::string(c.text), offset, length);
    EXPECT_EQ(c.offset >= 0, found);
    if (found) {
      EXPECT_EQ(c.offset, offset);
      EXPECT_EQ(c.length, length);
    }
    EXPECT_EQ(c.offset, FindTextInNote(c.note, c.matchCase, c.text));
  }
  EXPECT_EQ(-1, FindTextInNote("run", FALSE, nullptr));
  EXPECT_EQ("\xC3\xBC\xC3\xAE\xC3\xAFnic", LowerCaseText("\xC3\x9C\xC3\x8E\xC3\x8FNIC"));
}

TEST(NoteSearchTest, ShowsWholeWordsBeforeTheMatchAsTheColumnAllows) {
  // Every byte is 10 pixels wide.
  const auto measure = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
  const std::string note = "one two three four five match and the rest of a long note";
  const std::size_t match = note.find("match");
  // The match takes 50 pixels, and whole words before it may use half of what is left. At 250 that
  // is 100, just enough for the ten bytes of "four five "; adding "three " would make 160. At 60
  // it is 5, too little for "five ", so the text starts at the match.
  const struct {
    const char* name;
    std::string note;
    std::size_t offset, length;
    int width;
    std::size_t start;
  } cases[] = {
      {"a match wider than the column starts the text", note, match, 5, 40, match},
      {"a match as wide as the column starts the text", note, match, 5, 50, match},
      {"a short note shows whole", "one two match", 8, 5, 300, 0},
      {"a long note keeps the words within half the rest", note, match, 5, 250, note.find("four")},
      {"no word fits: the match starts", note, match, 5, 60, match},
      {"a match at the start", "match then more", 0, 5, 80, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.start, GetNoteContextStart(c.note, c.offset, c.length, c.width, measure));
  }
}

// A row's note the column cuts ends in "...": the pieces that fit whole,
// then the one that reaches past the edge shortened with "...", and nothing
// after it. Every byte is 10 pixels wide; the match (piece 1) is 20 in bold.
TEST(NoteSearchTest, ANoteTheColumnCutsEndsInAnEllipsis) {
  const auto measure = [](std::size_t piece, const std::string& text) {
    return static_cast<int>(text.size()) * (piece == 1 ? 20 : 10);
  };
  using Pieces = std::vector<std::string>;
  // At 230 the first two pieces take 70 and 100, which leaves 60: 30 for the dots and 30 for "
  // af". The dots are measured as part of the piece they end, so in the match they take 60 of the
  // 80 left at 150, and only "t" fits. In the last case 40 pixels would hold four bytes, but the
  // fourth is the first half of a two-byte letter, so that letter goes whole.
  const struct {
    const char* name;
    Pieces pieces;
    int width;
    Pieces shown;
  } cases[] = {
      {"all fit: as they are", {"calves ", "tight", " after"}, 300, {"calves ", "tight", " after"}},
      {"exactly the width: whole", {"ab", "cd", "ef"}, 20 + 40 + 20, {"ab", "cd", "ef"}},
      {"the rest cut", {"calves ", "tight", " after 12 km"}, 230, {"calves ", "tight", " af..."}},
      {"the match cut", {"calves ", "tight", " after"}, 150, {"calves ", "t..."}},
      {"nothing of the first fits", {"calves", "x", "y"}, 20, {"..."}},
      {"a character of two bytes is never split", {"caf\xC3\xA9 noir", "x", ""}, 70, {"caf..."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.shown, FitNotePieces(c.pieces, c.width, measure));
  }
}

// Runs the find dialog without a modal loop. The members keep the outcome of the latest search,
// and each further search overwrites them.
class FindDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    savedDays_ = g_dayNames;
    // Entry 0 stays empty because CTime numbers the days from 1, which is Sunday.
    g_dayNames = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  }
  void TearDown() override {
    // Destroy only schedules the deletion. The yield gives it a turn while the document the dialog
    // was given still exists, so both come before the base TearDown.
    if (dlg_) dlg_->Destroy();
    wxYield();
    g_dayNames = savedDays_;
    DocDataTest::TearDown();
  }
  void Workout(const CTime& date, const std::string& note) {
    CWorkout workout;
    workout.Date = date;
    workout.Activity = 4;
    workout.Notes = note;
    // A failed ASSERT returns from this helper only; the test goes on but is marked as failed.
    ASSERT_TRUE(db().StampAndAddWorkout(workout));
  }
  void Health(const CTime& date, const std::string& note) {
    CHealth health;
    health.Date = date;
    health.Notes = note;
    ASSERT_TRUE(db().StampAndAddHealth(health));
  }
  CFindDlg* Open() {
    dlg_ = new CFindDlg(&doc(), nullptr);
    dlg_->Show();
    // The search runs without a modal loop: shown, then pumped until it ends.
    dlg_->m_runSearch = [this](CSearchingDlg& searching) {
      searching.Show();
      if (cancelAtOnce_) searching.OnCancel();
      const auto begin = std::chrono::steady_clock::now();
      // A return code other than 0 is the sign that the search has ended. The limit keeps a search
      // that never ends from hanging the test.
      EXPECT_TRUE(PumpUntil([&] { return searching.GetReturnCode() != 0; }, kWorkLimit));
      searchSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      // The logs are copied because the searching dialog belongs to the caller of this hook and
      // may be gone once Find returns.
      progress_ = searching.m_progressLog;
      statuses_ = searching.m_statusLog;
      total_ = searching.m_nTotal;
      result_ = searching.GetReturnCode();
      searching.Hide();
      return result_;
    };
    return dlg_;
  }
  void Find(const std::string& text, bool matchCase = false) {
    // Setting the text also raises the text event that enables the button, as typing does; the
    // search itself is started by a direct call.
    dlg_->m_wndText->SetValue(ToWx(text));
    dlg_->m_wndMatchCase->SetValue(matchCase);
    dlg_->OnFind();
  }
  std::vector<std::string> Notes() {
    std::vector<std::string> notes;
    for (int i = 0; i < dlg_->m_wndList->GetItemCount(); ++i)
      notes.push_back(dlg_->m_wndList->GetFoundItem(i)->note);
    return notes;
  }

  CFindDlg* dlg_ = nullptr;
  // Read when a search runs, so it may be set after Open but must be set before Find.
  bool cancelAtOnce_ = false;
  double searchSeconds_ = 0;
  std::vector<int> progress_;
  std::vector<std::string> statuses_;
  int total_ = 0;
  int result_ = 0;
  std::vector<std::string> savedDays_;
};

TEST_F(FindDlgTest, FindIsEnabledOnlyWithAText) {
  Open();
  EXPECT_EQ("Find", FromWx(dlg_->GetTitle()));
  wxWindow* find = dlg_->FindWindow(CFindDlg::kIdFind);
  ASSERT_TRUE(find);
  EXPECT_FALSE(find->IsEnabled());
  dlg_->m_wndText->SetValue("r");
  EXPECT_TRUE(find->IsEnabled());
  dlg_->m_wndText->SetValue("");
  EXPECT_FALSE(find->IsEnabled());
  EXPECT_EQ("Item", dlg_->m_wndList->GetColumnText(0));
  EXPECT_EQ(120, dlg_->m_wndList->GetColumnWidth(0));
  EXPECT_EQ("Note", dlg_->m_wndList->GetColumnText(1));
}

TEST_F(FindDlgTest, HitsOfBothKindsComeNewestFirstWithTheMatchMarked) {
  Workout(CTime(2009, 3, 1, 8, 0, 0), "Easy run");
  Workout(CTime(2009, 3, 7, 8, 0, 0), "Long\r\n\trun in the rain, run again");
  Workout(CTime(2009, 3, 4, 8, 0, 0), "Swim");
  Health(CTime(2009, 3, 5, 8, 0, 0), "Sore after the RUN");
  Health(CTime(2009, 3, 2, 8, 0, 0), "");
  for (int i = 0; i < 5; ++i) Workout(CTime(2008, 1, 1 + i, 8, 0, 0), "rest day");
  Open();
  Find("Run");
  EXPECT_EQ(IDOK, result_);
  EXPECT_EQ(10, total_);
  EXPECT_EQ((std::vector<std::string>{"Long run in the rain, run again", "Sore after the RUN",
                                      "Easy run"}),
            Notes());
  EXPECT_EQ(3, dlg_->m_nFound);
  // The position counts in the note as listed: the line break and tab have become one space, so
  // "run" starts at 5, right after "Long ".
  const SFoundItem* first = dlg_->m_wndList->GetFoundItem(0);
  EXPECT_EQ(0, first->kind);
  EXPECT_EQ(5, first->position);  // the first of the two
  EXPECT_EQ(3, first->length);
  EXPECT_EQ(1, dlg_->m_wndList->GetFoundItem(1)->kind);
  // Progress every 5th record, the exact count after the workouts, the total.
  EXPECT_EQ((std::vector<int>{5, 8, 10, 10}), progress_);
  EXPECT_EQ((std::vector<std::string>{"Searching workouts...", "Searching health records...",
                                      "Search completed!"}),
            statuses_);
  // The day: "Sat 03/07/2009" in the test's locale; Saturdays blue.
  EXPECT_EQ("Sat " + FormatShortDate(CTime(2009, 3, 7, 8, 0, 0)),
            dlg_->m_wndList->GetItemText(0, 0));
  // Starts as true so that the false for a Saturday must come from the call; the Thursday then has
  // to turn it back to true.
  bool other = true;
  EXPECT_EQ(RGB(0, 0, 255), CFoundItemsListCtrl::GetDayColor(*first, &other));
  EXPECT_FALSE(other);
  CFoundItemsListCtrl::GetDayColor(*dlg_->m_wndList->GetFoundItem(1), &other);  // a Thursday
  EXPECT_TRUE(other);

  ui().QueueAnswer(IDOK);  // "No matching items were found."
  Find("Run", true);
  EXPECT_TRUE(Notes().empty());
  Find("long run");
  EXPECT_EQ((std::vector<std::string>{"Long run in the rain, run again"}), Notes());
}

TEST_F(FindDlgTest, NoHitOrNoRecordTellsSoAndKeepsTheText) {
  Open();
  ui().QueueAnswer(IDOK);
  Find("anything");  // the profile has no record: the search ends at once
  EXPECT_EQ(0, total_);
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("No matching items were found.", ui().boxes[0].text);

  Workout(CTime(2009, 3, 1, 8, 0, 0), "Easy run");
  ui().QueueAnswer(IDOK);
  Find("swim");
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("No matching items were found.", ui().boxes[1].text);
  // Focus may arrive through later events, so it is waited for and not read at once.
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg_->m_wndText; },
                        std::chrono::seconds(2)));
}

TEST_F(FindDlgTest, SearchingWithNothingToReadEndsItsModalLoopAtOnce) {
  CSearchingDlg searching(&doc(), "x", FALSE, nullptr, {});
  bool timedOut = false;
  wxTimer guard;  // only bounds a failing run
  guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    timedOut = true;
    searching.EndModal(IDABORT);
  });
  // Must start before ShowModal, which returns only when its loop ends. If the search never ended,
  // the timer would end the loop after ten seconds with IDABORT.
  guard.StartOnce(10000);
  EXPECT_EQ(IDOK, searching.ShowModal());
  guard.Stop();
  EXPECT_FALSE(timedOut);
}

TEST_F(FindDlgTest, CancelStopsALongSearchSoonAndKeepsTheHitsSoFar) {
  // One transaction holds all 5000 inserts; otherwise SQLite would commit each by itself, which is
  // far slower.
  sqlite3_exec(db().GetHandle(), "BEGIN", nullptr, nullptr, nullptr);
  for (int i = 0; i < 5000; ++i)
    Workout(CTime(2000, 1, 1, 0, 0, 0) + CTimeSpan(static_cast<std::int64_t>(i) * 3600), "a run");
  sqlite3_exec(db().GetHandle(), "COMMIT", nullptr, nullptr, nullptr);
  Open();
  cancelAtOnce_ = true;
  // Cancelled before the first record was read, the search tells it found
  // nothing; the answer is queued for that case.
  ui().QueueAnswer(IDOK);
  Find("run");
  EXPECT_EQ(IDCANCEL, result_);
  EXPECT_LT(searchSeconds_, 3.0);
  ASSERT_FALSE(statuses_.empty());
  EXPECT_EQ("Search cancelled!", statuses_.back());
  // How many hits come before the cancel depends on timing, so only a bound is checked, and that
  // the count agrees with the rows.
  EXPECT_LT(dlg_->m_nFound, 5000);
  EXPECT_EQ(dlg_->m_nFound, dlg_->m_wndList->GetItemCount());
}

TEST_F(FindDlgTest, AClickOpensTheHitsEditorWithTheListsCopy) {
  Workout(CTime(2009, 3, 1, 8, 0, 0), "Easy run");
  Health(CTime(2009, 3, 2, 8, 0, 0), "ran? no: run");
  Open();
  Find("run");
  ASSERT_EQ(2, dlg_->m_wndList->GetItemCount());
  std::vector<std::pair<int, const void*>> shown;
  dlg_->m_showRecord = [&](int kind, const void* record) -> long {
    shown.emplace_back(kind, record);
    return 0;
  };
  // The health record is a day newer, so it is row 0. The addresses passed on must be those of the
  // list's own items, not of further copies.
  dlg_->OnItemClick(0);
  dlg_->OnItemClick(1);
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ(kShowRecordHealth, shown[0].first);
  EXPECT_EQ(&dlg_->m_wndList->GetFoundItem(0)->health, shown[0].second);
  EXPECT_EQ(kShowRecordWorkout, shown[1].first);
  EXPECT_EQ(&dlg_->m_wndList->GetFoundItem(1)->workout, shown[1].second);
}

}  // namespace
