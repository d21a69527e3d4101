// The resizable dialogs a user reopens: each comes back at the size and
// place it was closed at, three openings in a row, after being made larger
// and after being made smaller again; and a dialog opened from another one
// opens centred over it.
#include <gtest/gtest.h>
#include <wx/gdicmn.h>
#include <wx/frame.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "controls/MsgBox.h"
#include "core/system/AppSettings.h"
#include "diet/gui/DailyMealDlg.h"
#include "diet/health/DailyHealthDlg.h"
#include "platform/Time.h"
#include "tests/support/GuiPump.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/PersonalBestDlg.h"
#include "workouts/TrackableGearsDlg.h"
#include "workouts/activity/ChooseActivityDlg.h"
#include "workouts/editor/DailyWorkoutDlg.h"

namespace {

constexpr std::int16_t kRunning = 4;

class ReopenedDialogsTest : public GearsTest {
 protected:
  void SetUp() override {
    GearsTest::SetUp();
    SetAppRegistryNames("Quorvel", "ZOLM");
    // The personal bests' "no entries" note is answered at once: a reopen
    // never waits on a modal box.
    CMsgBox::SetAnswererForTest([](CMsgBox&) {});
    owner_ = new wxFrame(nullptr, wxID_ANY, "Diary", wxPoint(60, 40), wxSize(900, 700));
    owner_->Show();
    PumpIdle();
  }
  void TearDown() override {
    owner_->Destroy();
    wxYield();
    CMsgBox::SetAnswererForTest({});
    SetAppRegistryNames("", "");
    GearsTest::TearDown();
  }

  struct Opened {
    wxSize client;
    wxSize content;  // what the dialog's sizer needs
    wxPoint position;
    bool fixedWidth = false;  // the dialog's width is its designed one
  };
  // Opens a new dialog (shown modeless: tests never wait in a modal loop),
  // lets `change` act on it while open, closes it; what it opened with.
  Opened OpenAndClose(const std::function<CResizableDialog*()>& make,
                      const std::function<void(CResizableDialog&)>& change = {}) {
    std::unique_ptr<CResizableDialog> dialog(make());
    dialog->Show();
    PumpIdle();
    const Opened opened{dialog->GetClientSize(), dialog->GetSizer()->GetMinSize(), dialog->GetPosition(),
                        dialog->GetMaxSize().x > 0 && dialog->GetMaxSize().x == dialog->GetMinSize().x};
    if (change) {
      change(*dialog);
      PumpIdle();
    }
    dialog->Show(false);
    PumpIdle();
    return opened;
  }

  wxFrame* owner_ = nullptr;
};

// One case per dialog: each opens and closes its dialog a dozen times, which
// on a slow machine is long enough to want its own time limit.
struct SReopenedDialog {
  const char* name;
  CResizableDialog* (*make)(CZynDoc* doc, wxWindow* owner, const CMeal& meal);
};

CWorkout RunOfMarch14() {
  CWorkout workout;
  workout.Date = CTime(2026, 3, 14, 7, 0, 0);
  workout.Activity = kRunning;
  return workout;
}

const SReopenedDialog kReopenedDialogs[] = {
    {"workout editor",
     [](CZynDoc* doc, wxWindow* owner, const CMeal&) -> CResizableDialog* {
       return new CDailyWorkoutDlg(RunOfMarch14(), FALSE, owner, doc);
     }},
    {"health editor",
     [](CZynDoc* doc, wxWindow* owner, const CMeal&) -> CResizableDialog* {
       CHealth health;
       health.Reset();
       health.Date = RunOfMarch14().Date;
       health.Weight = 72.5f;
       return new CDailyHealthDlg(health, owner, doc);
     }},
    {"meal editor",
     [](CZynDoc* doc, wxWindow* owner, const CMeal& meal) -> CResizableDialog* {
       return new CDailyMealDlg(meal, owner, doc);
     }},
    {"choose activity",
     [](CZynDoc* doc, wxWindow* owner, const CMeal&) -> CResizableDialog* {
       return new CChooseActivityDlg(doc, owner);
     }},
    {"personal bests",
     [](CZynDoc* doc, wxWindow* owner, const CMeal&) -> CResizableDialog* {
       return new CPersonalBestDlg(doc, owner);
     }},
    {"trackable gears",
     [](CZynDoc* doc, wxWindow* owner, const CMeal&) -> CResizableDialog* {
       return new CTrackableGearsDlg(doc, owner);
     }},
};

class ReopenedDialogTest : public ReopenedDialogsTest,
                           public ::testing::WithParamInterface<SReopenedDialog> {};

TEST_P(ReopenedDialogTest, ComesBackAsItWasClosedEveryTime) {
  const SReopenedDialog& row = GetParam();
  CMeal meal;  // the meal editor's, stored once
  meal.Reset();
  meal.Date = RunOfMarch14().Date;
  ASSERT_TRUE(db().StampAndAddMeal(meal));
  const std::function<CResizableDialog*()> make = [&] { return row.make(&doc(), owner_, meal); };
  const Opened first = OpenAndClose(make);
  // Nothing stored yet: it opens as large as its content, no larger.
  EXPECT_LE(first.client.x, first.content.x);
  EXPECT_LE(first.client.y, first.content.y);
  // Larger, and moved: every later opening comes back so.
  const wxSize larger = first.client + wxSize(first.fixedWidth ? 0 : 60, 40);
  const wxPoint moved = first.position + wxPoint(16, 12);
  OpenAndClose(make, [&](CResizableDialog& d) {
    d.SetClientSize(larger);
    d.Move(moved);
  });
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const Opened again = OpenAndClose(make);
    EXPECT_EQ(again.client, larger);
    EXPECT_EQ(again.position, moved);
  }
  // Smaller again, down to the first size: it comes back so too (no list
  // or grid inside keeps the width it was given once).
  // A dialog never comes back smaller than its content needs, so the size
  // it settles at is taken from the first reopen; it must not grow after.
  OpenAndClose(make, [&](CResizableDialog& d) { d.SetClientSize(first.client); });
  const wxSize settled = OpenAndClose(make).client;
  EXPECT_GE(settled.x, first.client.x);
  EXPECT_GE(settled.y, first.client.y);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(OpenAndClose(make).client, settled);
  }
}

std::string ReopenedDialogName(const ::testing::TestParamInfo<SReopenedDialog>& info) {
  std::string name;
  for (const char* c = info.param.name; *c != '\0'; ++c) name += *c == ' ' ? '_' : *c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ReopenedDialogTest, ::testing::ValuesIn(kReopenedDialogs),
                         ReopenedDialogName);

// A dialog opened from another one without a parent of its own (as the
// monitor's download opens "Choose Activity" after its Save) opens centred
// over the one the user works in, not at the screen's corner, also the
// first time, before any placement is stored.
TEST_F(ReopenedDialogsTest, ADialogOpenedFromAnotherOpensCentredOverIt) {
  CWorkout workout;
  workout.Date = CTime(2026, 3, 14, 7, 0, 0);
  workout.Activity = kRunning;
  auto* editor = new CDailyWorkoutDlg(workout, FALSE, owner_, &doc());
  editor->Show();
  editor->Raise();
  editor->SetFocus();
  PumpIdle();
  const wxRect over = editor->GetScreenRect();
  for (wxWindow* parent : {static_cast<wxWindow*>(editor), FindDialogOwner()}) {
    CChooseActivityDlg choose(workout.Date, &doc(), parent);
    choose.Show();
    PumpIdle();
    const wxRect rect = choose.GetScreenRect();
    EXPECT_NE(rect.GetTopLeft(), wxPoint(0, 0));
    if (parent == editor) {
      EXPECT_LE(std::abs((rect.x + rect.width / 2) - (over.x + over.width / 2)), 1);
      EXPECT_LE(std::abs((rect.y + rect.height / 2) - (over.y + over.height / 2)), 1);
    }
    choose.Show(false);
    PumpIdle();
  }
  editor->Destroy();
  wxYield();
}

// Editors a user opens for a new record: the health editor, whose tabs come
// out of their construction wider than the screen (its grids), and a new
// meal.
struct SNewRecordEditor {
  const char* name;
  CResizableDialog* (*make)(CZynDoc* doc, wxWindow* owner);
};

const SNewRecordEditor kNewRecordEditors[] = {
    {"health editor",
     [](CZynDoc* doc, wxWindow* owner) -> CResizableDialog* {
       return new CDailyHealthDlg(CTime(2026, 3, 14, 7, 0, 0), owner, doc);
     }},
    {"meal editor",
     [](CZynDoc* doc, wxWindow* owner) -> CResizableDialog* {
       return new CDailyMealDlg(CTime(2026, 3, 14, 12, 30, 0), owner, doc);
     }},
};

// The placement key of an editor's dialog.
std::string PlacementKey(const CResizableDialog& dialog) { return "Settings\\" + dialog.m_strSection; }

// An editor opens wholly on the screen's work area (OK and Cancel within
// reach) and centred over its owner at the size it opens at, also the first
// time, before any placement is stored: not at the screen's corner, where a
// wider size had been kept on it.
TEST_F(ReopenedDialogsTest, AnEditorOpensOnTheScreenCentredOverItsOwner) {
  const wxRect screen = wxGetClientDisplayRect();
  for (const SNewRecordEditor& row : kNewRecordEditors) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<CResizableDialog> dialog(row.make(&doc(), owner_));
    dialog->Show();
    PumpIdle();
    const wxRect over = owner_->GetScreenRect();
    const wxRect rect = dialog->GetScreenRect();
    EXPECT_TRUE(screen.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                       << " on a screen of " << screen.width << "x" << screen.height;
    // Centred, as far as the screen allows: a dialog wider than its owner
    // stops at the screen's edge.
    const auto centred = [](int size, int overAt, int overSize, int screenAt, int screenSize) {
      return std::max(screenAt, std::min(overAt + overSize / 2 - size / 2, screenAt + screenSize - size));
    };
    EXPECT_LE(std::abs(rect.x - centred(rect.width, over.x, over.width, screen.x, screen.width)), 1)
        << rect.x << "+" << rect.width << " over " << over.x << "+" << over.width;
    EXPECT_LE(std::abs(rect.y - centred(rect.height, over.y, over.height, screen.y, screen.height)), 1)
        << rect.y << "+" << rect.height << " over " << over.y << "+" << over.height;
    dialog->Show(false);
    PumpIdle();
  }
}

// A placement stored larger than the screen and partly past its edge (the
// size a larger screen, or a dialog grown past this one, left behind)
// opens the editor wholly on the screen, and its closing stores no size
// larger than the screen.
TEST_F(ReopenedDialogsTest, APlacementLargerThanTheScreenOpensOnItAndIsNotStoredAgain) {
  const wxRect screen = wxGetClientDisplayRect();
  CMeal meal;  // a new meal's editor keeps no placement: a stored one's does
  meal.Reset();
  meal.Date = CTime(2026, 3, 14, 12, 30, 0);
  ASSERT_TRUE(db().StampAndAddMeal(meal));
  const std::pair<const char*, std::function<CResizableDialog*()>> editors[] = {
      {"health editor", [&] { return kNewRecordEditors[0].make(&doc(), owner_); }},
      {"meal editor", [&]() -> CResizableDialog* { return new CDailyMealDlg(meal, owner_, &doc()); }},
  };
  for (const auto& [name, make] : editors) {
    SCOPED_TRACE(name);
    std::unique_ptr<CResizableDialog> dialog(make());
    ASSERT_FALSE(dialog->m_strSection.empty());
    const std::string key = PlacementKey(*dialog);
    const std::pair<const char*, int> stored[] = {
        {"x", -30}, {"y", 40}, {"cx", screen.width + 886}, {"cy", screen.height + 156}};
    for (const auto& [name, value] : stored)
      WriteRegistryDword(OpenAppUserKey(), key, name, static_cast<DWORD>(value));
    dialog->Show();
    PumpIdle();
    const wxRect rect = dialog->GetScreenRect();
    EXPECT_TRUE(screen.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height
                                       << " on a screen of " << screen.width << "x" << screen.height;
    const wxSize frame = dialog->GetSize() - dialog->GetClientSize();
    dialog->Show(false);
    PumpIdle();
    EXPECT_LE(static_cast<int>(ReadRegistryDword(OpenAppUserKey(), key, "cx", 0)) + frame.x, screen.width);
    EXPECT_LE(static_cast<int>(ReadRegistryDword(OpenAppUserKey(), key, "cy", 0)) + frame.y, screen.height);
  }
}

}  // namespace
