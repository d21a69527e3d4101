// The advanced workout filter dialog: its field lists, the rows set up for
// each field, OK's refusals and readings, restoring a block, and the
// "activity filter" link.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include <string>
#include <vector>

#include "controls/ControlEvents.h"
#include "core/db/TypedName.h"
#include "core/profile/UserProfile.h"
#include "core/text/LocaleFormat.h"
#include "platform/gui/WxText.h"
#include "tests/core/DocDataFixture.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TimeFieldInput.h"
#include "workouts/AdvFilterDlg.h"

namespace {

// Opens the advanced filter dialog on a document with known custom fields, an activity and a
// course, works its controls as a user would, and compares the resulting filter block. A test
// picks a field with ChooseField, which also runs the dialog's change handler so that the criteria
// and value controls match, then sets those controls and calls OnOK. The outcome is read from the
// return code, the recorded message boxes and m_filter. Each Open makes a new dialog, so a test
// that opens twice destroys the first one itself.
class AdvFilterDlgTest : public DocDataTest {
 protected:
  void SetUp() override {
    DocDataTest::SetUp();
    g_currentProfile.UseSeconds = 1;
    // The list flag makes this a field with fixed choices, one per line of the notes. The next
    // field has no flag and takes a number instead.
    mood_ = AddName(kTypeCustomField, "Mood", kCustomFieldList, "Good\nBad\n");
    cadence_ = AddName(kTypeCustomField, "cadence", 0, "");
    // This field is added and deleted again so that the field lists can be checked for leaving it
    // out.
    const WORD gone = AddName(kTypeCustomField, "Weather feel", 0, "");
    EXPECT_TRUE(db().DeleteTypedName(gone));
    canoe_ = AddName(kTypeActivity, "Canoe polo", 0, "");
    hill_ = AddName(kTypeCourse, "Hill loop", 0, "");
  }
  void TearDown() override {
    // The dialog goes before the frame that may be its parent, and the yield lets the deferred
    // deletions finish before the document is torn down.
    if (dlg_) dlg_->Destroy();
    if (frame_) frame_->Destroy();
    wxYield();
    DocDataTest::TearDown();
  }
  WORD AddName(WORD type, const std::string& name, DWORD flags, const std::string& notes) {
    CTypedName item(type);
    item.Name = name;
    item.Name_Flags = flags;
    item.Notes = notes;
    EXPECT_TRUE(doc().AddNewTypedName(item));
    // The Id is read after the add, which fills it in on the item passed.
    return item.Id;
  }
  void Open(const SADVFILTER* filter = nullptr, wxWindow* parent = nullptr) {
    dlg_ = new CAdvFilterDlg(&doc(), parent);
    // The block must be in place before Show, so that the rows are set up from it as the dialog
    // opens.
    if (filter) dlg_->m_filter = *filter;
    dlg_->Show();
  }
  CAdvFilterDlg::SRow& Row(int i) { return dlg_->m_rows[i]; }
  void ChooseField(int i, const std::string& text) {
    const int index = Row(i).field->FindString(ToWx(text));
    ASSERT_NE(wxNOT_FOUND, index) << text;
    Row(i).field->SetSelection(index);
    // Setting a selection from code sends no event, so the handler is called by hand; without it
    // the row would keep the criteria and value control of its former field.
    dlg_->OnFieldChange(i);
  }
  void ChooseValue(int i, const std::string& text) {
    const int index = Row(i).values->FindString(ToWx(text));
    ASSERT_NE(wxNOT_FOUND, index) << text;
    Row(i).values->SetSelection(index);
  }
  static std::vector<std::string> Texts(const wxItemContainerImmutable& list) {
    std::vector<std::string> texts;
    for (unsigned i = 0; i < list.GetCount(); ++i) texts.push_back(FromWx(list.GetString(i)));
    return texts;
  }
  std::vector<std::string> Refusals() {
    std::vector<std::string> texts;
    // Boxes accumulate over a test, so a caller that wants only the latest refusal clears them
    // first.
    for (const auto& box : ui().boxes) texts.push_back(box.text);
    return texts;
  }

  CAdvFilterDlg* dlg_ = nullptr;
  wxFrame* frame_ = nullptr;
  WORD mood_ = 0, cadence_ = 0, canoe_ = 0, hill_ = 0;
};

TEST_F(AdvFilterDlgTest, FieldListsHoldTheFieldsSortedWithCustomFieldsBold) {
  Open();
  EXPECT_EQ("Advanced Workout Filter", FromWx(dlg_->GetTitle()));
  // The order ignores case, which puts "cadence" between "Average HR" and "Course". The empty
  // first entry leaves a row unused.
  const std::vector<std::string> expected = {"",         "Activity", "Average HR", "cadence",
                                             "Course",   "Distance", "Duration",   "Energy",
                                             "Exertion", "Maximum HR", "Mood",     "Rating",
                                             "Workout type"};
  for (int i = 0; i < kAdvFilterRows; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(expected, Texts(*Row(i).field));
    CAdvFieldCombo& field = *Row(i).field;
    for (int e = 0; e < static_cast<int>(field.GetCount()); ++e) {
      const std::string text = FromWx(field.GetString(e));
      const bool custom = text == "cadence" || text == "Mood";
      EXPECT_EQ(custom, field.IsBoldEntry(e)) << text;
    }
    // Entries carry a field code built from the typed name's Id, so a stored condition finds its
    // field by code and not by its place in the list.
    EXPECT_EQ(MakeAdvCustomField(mood_), field.GetEntryData(field.FindString("Mood")));
    EXPECT_EQ(MakeAdvCustomField(cadence_), field.GetEntryData(field.FindString("cadence")));
    EXPECT_EQ(kAdvFieldWorkoutType, field.GetEntryData(field.FindString("Workout type")));
  }
  EXPECT_TRUE(dlg_->m_wndOnlyWithValues->GetValue());
  EXPECT_FALSE(dlg_->m_wndIgnoreActivities->GetValue());
  EXPECT_TRUE(dlg_->m_wndMatchAll->GetValue());
}

TEST_F(AdvFilterDlgTest, EachFieldGetsItsCriteriaAndValueControl) {
  Open();
  // Fields with a fixed set of values can only be equal or not; fields that hold a quantity can
  // also be compared by size.
  const std::vector<std::string> two = {"Is", "Is not"};
  const std::vector<std::string> six = {"Is",           "Is not",
                                        "Is less than", "Is less than or equal to",
                                        "Is more than", "Is more than or equal to"};
  ChooseField(0, "Activity");
  EXPECT_EQ(two, Texts(*Row(0).criteria));
  const std::vector<std::string> activities = Texts(*Row(0).values);
  // Thirty built-in activities and the added "Canoe polo".
  EXPECT_EQ(31u, activities.size());
  EXPECT_TRUE(std::is_sorted(activities.begin(), activities.end(), [](const std::string& a, const std::string& b) {
    return wxString::FromUTF8(a).CmpNoCase(wxString::FromUTF8(b)) < 0;
  }));
  const int running = Row(0).values->FindString("Running");
  ASSERT_NE(wxNOT_FOUND, running);
  // Built-in activities are stored as negative numbers, Running being 4 and so -4, while added
  // ones keep their positive Id. The two kinds can share one list without clashing.
  EXPECT_EQ(-4, Row(0).valueData[running]);
  EXPECT_EQ(canoe_, Row(0).valueData[Row(0).values->FindString("Canoe polo")]);
  EXPECT_TRUE(Row(0).values->IsShown());

  ChooseField(0, "Course");
  // The same row held activities a moment ago, so this also shows that a change of field replaces
  // the old values.
  EXPECT_EQ(std::vector<std::string>{"Hill loop"}, Texts(*Row(0).values));
  EXPECT_EQ(hill_, Row(0).valueData[0]);

  ChooseField(1, "Mood");
  EXPECT_EQ(two, Texts(*Row(1).criteria));
  // The choices keep the order of the notes instead of being sorted, and the final line break adds
  // no empty choice.
  EXPECT_EQ((std::vector<std::string>{"Good", "Bad"}), Texts(*Row(1).values));

  // "cadence" stands with the built-in numbers because a custom field without the list flag is
  // treated as one.
  for (const char* field : {"cadence", "Distance", "Average HR", "Maximum HR"}) {
    SCOPED_TRACE(field);
    ChooseField(2, field);
    EXPECT_EQ(six, Texts(*Row(2).criteria));
    EXPECT_TRUE(Row(2).number->IsShown());
    EXPECT_FALSE(Row(2).values->IsShown());
    EXPECT_FALSE(Row(2).duration->IsShown());
  }
  ChooseField(2, "Duration");
  EXPECT_EQ(six, Texts(*Row(2).criteria));
  EXPECT_TRUE(Row(2).duration->IsShown());
  EXPECT_FALSE(Row(2).number->IsShown());
  EXPECT_EQ(GetTimeFieldPattern(true), dlg_->GetDurationPattern());
  EXPECT_EQ(0, Row(2).duration->GetTotalSeconds());
  EXPECT_TRUE(Row(2).duration->Fields().ShowsSeconds());

  ChooseField(2, "");
  // Going back to the empty field must take the criteria away as well.
  EXPECT_EQ(0u, Row(2).criteria->GetCount());

  // Without seconds the duration is hours and minutes.
  dlg_->Destroy();
  g_currentProfile.UseSeconds = 0;
  Open();
  EXPECT_EQ(GetTimeFieldPattern(false), dlg_->GetDurationPattern());
  EXPECT_FALSE(Row(2).duration->Fields().ShowsSeconds());
}

// Each refusal names the first incomplete row and leaves the dialog's block
// as it was: the switches and the rows read before the refused one are not
// taken until OK succeeds.
TEST_F(AdvFilterDlgTest, OkRefusesIncompleteRowsInOrder) {
  Open();
  // A copy, not a reference, since it is compared with the dialog's block after every refusal.
  const SADVFILTER before = dlg_->m_filter;
  dlg_->m_wndMatchAny->SetValue(true);
  // Both switches are set to the opposite of the block's values, so that taking them over too
  // early would show in the comparison.
  dlg_->m_wndOnlyWithValues->SetValue(!before.bOnlyWithValues);
  dlg_->m_wndIgnoreActivities->SetValue(!before.bIgnoreActivityFilter);
  // The steps build on each other: each one fills in what the last refusal asked for and then
  // leaves the next gap. The focus target is a function so that it is looked up after the step has
  // run.
  struct Step {
    std::function<void()> set;
    const char* message;
    std::function<wxWindow*()> focus;
  } steps[] = {
      {[&] { ChooseField(0, "Activity"); }, "Please specify a criteria.", [&] { return Row(0).criteria; }},
      {[&] { Row(0).criteria->SetSelection(0); }, "Please specify a value.", [&] { return Row(0).values; }},
      {[&] {
         ChooseValue(0, "Running");
         ChooseField(1, "Duration");
         // The duration is left at zero, which OK treats as not given.
         Row(1).criteria->SetSelection(4);
       },
       "Please specify the duration.", [&] { return Row(1).duration; }},
      {[&] {
         TypeIntoTimeField(Row(1).duration, "0:45:00");
         ChooseField(2, "Distance");
         Row(2).criteria->SetSelection(2);
       },
       "Please specify a value.", [&] { return Row(2).number; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.message);
    step.set();
    ui().boxes.clear();
    ui().QueueAnswer(IDOK);
    // The code is reset so that a zero after OnOK proves the dialog was not accepted.
    dlg_->SetReturnCode(0);
    dlg_->OnOK();
    EXPECT_EQ(std::vector<std::string>{step.message}, Refusals());
    EXPECT_EQ(0, dlg_->GetReturnCode());
    EXPECT_TRUE(IsSameAdvFilter(before, dlg_->m_filter));
    wxWindow* want = step.focus();
    EXPECT_TRUE(PumpUntil([want] {
      wxWindow* focus = wxWindow::FindFocus();
      // The focus may arrive late and may land on an inner part of a compound control, so the wait
      // also accepts a direct child of the wanted window.
      return focus == want || (focus && focus->GetParent() == want);
    }, std::chrono::seconds(2)));
  }
  ui().boxes.clear();
  // Filling the last gap in the same dialog lets OK succeed, and only now do the switches and all
  // three conditions reach the block.
  Row(2).number->ChangeValue("12");
  dlg_->OnOK();
  EXPECT_TRUE(Refusals().empty());
  EXPECT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_EQ(0, dlg_->m_filter.bMatchAll);
  EXPECT_EQ(3, dlg_->m_filter.nConditions);
}

TEST_F(AdvFilterDlgTest, OkReadsTheRowsIntoTheBlock) {
  Open();
  ChooseField(0, "Activity");
  Row(0).criteria->SetSelection(0);
  ChooseValue(0, "Running");
  ChooseField(1, "Mood");
  Row(1).criteria->SetSelection(1);
  ChooseValue(1, "Bad");
  ChooseField(2, "Duration");
  Row(2).criteria->SetSelection(5);
  TypeIntoTimeField(Row(2).duration, "1:30:00");
  dlg_->m_wndMatchAny->SetValue(true);
  dlg_->m_wndOnlyWithValues->SetValue(false);
  dlg_->m_wndIgnoreActivities->SetValue(true);
  dlg_->OnOK();
  ASSERT_EQ(IDOK, dlg_->GetReturnCode());
  const SADVFILTER& f = dlg_->m_filter;
  EXPECT_EQ(0, f.bMatchAll);
  EXPECT_EQ(0, f.bOnlyWithValues);
  EXPECT_EQ(1, f.bIgnoreActivityFilter);
  EXPECT_EQ(3, f.nConditions);
  EXPECT_EQ(0, f.aCond[0].bEmpty);
  EXPECT_EQ(kAdvFieldActivity, f.aCond[0].nField);
  EXPECT_EQ(-4, f.aCond[0].dValue);
  EXPECT_EQ(MakeAdvCustomField(mood_), f.aCond[1].nField);
  EXPECT_EQ(1, f.aCond[1].nCriteria);
  // A choice of a list field is stored by its position counted from 1, so "Bad", the second line
  // of the notes, gives 2.
  EXPECT_EQ(2, f.aCond[1].dValue);
  EXPECT_EQ(kAdvFieldDuration, f.aCond[2].nField);
  EXPECT_EQ(5, f.aCond[2].nCriteria);
  // Durations are stored in seconds: 1:30:00 is 90 minutes, or 5400.
  EXPECT_EQ(5400, f.aCond[2].dValue);

  // A number in the user's notation; a row left empty is not counted.
  dlg_->Destroy();
  Open();
  ChooseField(1, "Distance");
  Row(1).criteria->SetSelection(2);
  // The text is made by the locale formatter so that its decimal sign is the one the dialog
  // expects when it reads the number.
  Row(1).number->ChangeValue(ToWx(FormatLocaleNumber(10.5, 0)));
  dlg_->OnOK();
  ASSERT_EQ(IDOK, dlg_->GetReturnCode());
  EXPECT_EQ(1, dlg_->m_filter.nConditions);
  EXPECT_EQ(1, dlg_->m_filter.bMatchAll);
  // Conditions stay at the index of their row: the unused first row is marked empty and the
  // distance remains at index 1, though only one condition is counted.
  EXPECT_EQ(1, dlg_->m_filter.aCond[0].bEmpty);
  EXPECT_EQ(10.5, dlg_->m_filter.aCond[1].dValue);
}

TEST_F(AdvFilterDlgTest, RestoresABlockAndGivesItBackUnchanged) {
  SADVFILTER block;
  block.bMatchAll = 0;
  block.bOnlyWithValues = 0;
  block.bIgnoreActivityFilter = 1;
  block.nConditions = 3;
  // The values are the empty mark, field, criteria and value, in that order. The three rows mean
  // Running, more than 2700 seconds or 45 minutes, and not the first choice, "Good".
  block.aCond[0] = {0, kAdvFieldActivity, kAdvCriteriaIs, -4};
  block.aCond[1] = {0, kAdvFieldDuration, kAdvCriteriaMore, 2700};
  block.aCond[2] = {0, MakeAdvCustomField(mood_), kAdvCriteriaIsNot, 1};
  Open(&block);
  EXPECT_TRUE(dlg_->m_wndMatchAny->GetValue());
  EXPECT_FALSE(dlg_->m_wndOnlyWithValues->GetValue());
  EXPECT_TRUE(dlg_->m_wndIgnoreActivities->GetValue());
  EXPECT_EQ("Running", FromWx(Row(0).values->GetStringSelection()));
  EXPECT_EQ(2700, Row(1).duration->GetTotalSeconds());
  EXPECT_EQ("Is more than", FromWx(Row(1).criteria->GetStringSelection()));
  EXPECT_EQ("Good", FromWx(Row(2).values->GetStringSelection()));
  dlg_->OnOK();
  ASSERT_EQ(IDOK, dlg_->GetReturnCode());
  // Opening and accepting without a change must lose nothing, including the switches.
  EXPECT_TRUE(IsSameAdvFilter(block, dlg_->m_filter));

  // A custom field deleted since: no selection, and the row reads as empty.
  dlg_->Destroy();
  // No typed name has this Id, so the stored field code matches no entry in the list.
  block.aCond[2].nField = MakeAdvCustomField(mood_ + 100);
  Open(&block);
  EXPECT_EQ(wxNOT_FOUND, Row(2).field->GetSelection());
  dlg_->OnOK();
  ASSERT_EQ(IDOK, dlg_->GetReturnCode());
  // The count is worked out again from the rows, so the stored 3 becomes 2.
  EXPECT_EQ(2, dlg_->m_filter.nConditions);
  EXPECT_EQ(1, dlg_->m_filter.aCond[2].bEmpty);
}

TEST_F(AdvFilterDlgTest, ActivityFilterLinkSendsTheCommandAndStays) {
  frame_ = new wxFrame(nullptr, wxID_ANY, "main");
  std::vector<int> commands;
  // The handler is bound to this one command, so other menu events do not enter the list.
  frame_->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); },
               CAdvFilterDlg::kCommandActivityFilter);
  Open(nullptr, frame_);
  wxCommandEvent click(EVT_ZOLM_LINK_CLICKED, CAdvFilterDlg::kIdActivityLink);
  click.SetEventObject(dlg_->m_wndLink);
  // The click is processed at once, so the command has already reached the parent frame when the
  // next line checks it.
  dlg_->GetEventHandler()->ProcessEvent(click);
  // The literal number pins the command id itself, and the single entry shows it was sent once.
  EXPECT_EQ(std::vector<int>{10011}, commands);
  EXPECT_TRUE(dlg_->IsShown());
  // The sentence is spread over the check box, the link and a trailing label; joined with spaces,
  // they must read as one.
  EXPECT_EQ("Ignore the activity filter and search all workouts.",
            FromWx(dlg_->m_wndIgnoreActivities->GetLabel() + " " + dlg_->m_wndLink->GetLabel() + " " +
                   dlg_->m_wndIgnoreTail->GetLabel()));
}

}  // namespace
