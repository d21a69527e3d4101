/*
 * Runs the message box end to end and compares its returned result, stored flag, beeps and layout
 * with fixed expectations. Most tests install an answerer, a callback that receives the box in
 * place of a user, then call ShowMsgBox; the last one leaves the answerer out and drives the real
 * modal loop with simulated input. The tests share one registry flag per message key: a stored
 * DWORD 0 silences the message, and a silenced call returns at once with a substitute result.
 * Because that flag outlives a single call, the order of calls within a test matters.
 */
#include "controls/MsgBox.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <string>
#include <vector>

#include "controls/Beep.h"
#include "controls/StaticEx.h"
#include "platform/Registry.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

const std::string kKey = "{F195646F-8814-41DF-82D5-867EA6F72869}";

// Each message key is a subkey of its own, and the flag is that subkey's unnamed value, which is
// why the helpers below pass "" as the value name.
std::string FlagPath(const std::string& key) { return "Software\\Quorvel\\Settings\\" + key; }

// The stored flag: its type and, for a DWORD, its value.
RegValue ReadFlag(const std::string& key) {
  // If the key cannot be opened, the value is returned as constructed, so a caller has to look at
  // the type before it trusts the data.
  RegValue value;
  HKEY flagKey;
  if (RegOpenKey(HKEY_CURRENT_USER, FlagPath(key), flagKey) == ERROR_SUCCESS)
    RegQueryValue(flagKey, "", value);
  return value;
}
// Looks for the key and not its value: a key whose value was deleted still counts as existing
// here.
bool FlagKeyExists(const std::string& key) {
  HKEY flagKey;
  return RegOpenKey(HKEY_CURRENT_USER, FlagPath(key), flagKey) == ERROR_SUCCESS;
}
// The ASSERT macros need a function returning void, and a failure leaves only this helper; the
// calling test carries on.
void WriteFlag(const std::string& key, DWORD value) {
  HKEY flagKey;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, FlagPath(key), flagKey), ERROR_SUCCESS);
  ASSERT_EQ(RegSetDword(flagKey, "", value), ERROR_SUCCESS);
}

// What the user does with the box.
void Press(CMsgBox& box, int slot) {
  // The click is handled synchronously, so the box has already taken its answer when this returns.
  // No pointer position or focus is involved.
  wxButton* button = box.GetSlot(slot);
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
}
// Sends the key to the box itself as a char hook, the event a dialog gets before its focused child
// does, so it does not matter which control has the focus.
void Key(CMsgBox& box, int key) {
  wxKeyEvent event(wxEVT_CHAR_HOOK);
  event.m_keyCode = key;
  event.SetEventObject(&box);
  box.ProcessWindowEvent(event);
}

// The two vectors run in parallel: captions[i] belongs to the button in slots[i].
struct Shown {
  std::vector<int> slots;  // shown slots, in slot order
  std::vector<std::string> captions;
};
// Walks slots 0 to 4 and skips the hidden ones. IsShown reports a button's own state, so this
// works even while the box itself is not on screen.
Shown ShownSlots(CMsgBox& box) {
  Shown shown;
  for (int slot = 0; slot < 5; ++slot) {
    if (!box.GetSlot(slot)->IsShown()) continue;
    shown.slots.push_back(slot);
    shown.captions.push_back(box.GetSlot(slot)->GetLabel().utf8_string());
  }
  return shown;
}

}  // namespace

// Fixture that records beeps through a hook and removes both hooks after each test. A test sets
// its answerer before it calls ShowMsgBox, and the answerer stays in place for later calls until
// it is replaced.
class MsgBox : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    SetBeepHookForTest([this](UINT type) { beeps_.push_back(type); });
  }
  void TearDown() override {
    // The answerers capture locals of the test by reference, so one left installed would refer to
    // dead variables in the next test.
    CMsgBox::SetAnswererForTest({});
    SetBeepHookForTest({});
    ZolmTest::TearDown();
  }

  // A box must not show.
  void ForbidShowing() {
    // ADD_FAILURE records the failure without stopping, so the box is then left unanswered and the
    // test continues with the result of a closed box.
    CMsgBox::SetAnswererForTest([](CMsgBox&) { ADD_FAILURE() << "the box was shown"; });
  }

  // Beep types in the order they came, so both the count and the kind can be checked.
  std::vector<UINT> beeps_;
};

// Answers Yes with the tick set, then asks again. The silent result IDNO differs from the pressed
// IDYES, so each returned value shows which path was taken.
TEST_F(MsgBox, TickedAnswerSilencesTheMessageWhichThenAnswersAtOnce) {
  int shown = 0;
  CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
    ++shown;
    EXPECT_EQ(box.GetTitle(), wxTheApp->GetAppDisplayName());
    EXPECT_EQ(box.GetIconArtId(), wxART_QUESTION);
    EXPECT_TRUE(box.GetIconControl()->m_hIcon.IsOk());  // the icon theme has it
    EXPECT_EQ(box.GetTextControl()->GetLabel(), "Delete it?");
    EXPECT_EQ(box.GetSlot(0)->GetId(), 1184);
    EXPECT_EQ(box.GetSlot(1)->GetId(), 1241);
    const Shown slots = ShownSlots(box);
    EXPECT_EQ(slots.slots, (std::vector<int>{0, 1}));
    EXPECT_EQ(slots.captions, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_EQ(box.GetCheckBox()->GetLabel(), "Don't show this message again");
    EXPECT_EQ(box.GetCheckBox()->GetId(), 1160);
    // Never smaller than GTK's check button can be drawn (the design's width
    // is not): a smaller box makes GTK complain each time it is shown.
    const wxSize best = box.GetCheckBox()->GetBestSize();
    EXPECT_GE(box.GetCheckBox()->GetSize().x, best.x);
    EXPECT_GE(box.GetCheckBox()->GetSize().y, best.y);
    // The tick has to be set before the press, because the button ends the box and its state is
    // stored then.
    box.GetCheckBox()->SetValue(true);
    Press(box, 0);
  });
  EXPECT_EQ(ShowMsgBox("Delete it?", MB_YESNO | MB_ICONQUESTION, kKey, IDNO), IDYES);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(beeps_, std::vector<UINT>{MB_ICONQUESTION});  // a shown box beeps once
  const RegValue flag = ReadFlag(kKey);
  EXPECT_EQ(flag.type, REG_DWORD);
  // The four bytes of a DWORD 0, the one value that silences.
  EXPECT_EQ(flag.data, (std::vector<std::uint8_t>{0, 0, 0, 0}));

  ForbidShowing();
  // The result is IDNO although the user had pressed Yes: the flag stores only that the message is
  // silenced, not the answer given.
  EXPECT_EQ(ShowMsgBox("Delete it?", MB_YESNO | MB_ICONQUESTION, kKey, IDNO), IDNO);
  EXPECT_EQ(beeps_.size(), 1u);  // silent
  // With this extra bit the silent path still beeps, using the icon's type, which makes the second
  // entry in beeps_.
  EXPECT_EQ(ShowMsgBox("Delete it?", MB_YESNO | MB_ICONQUESTION | kMsgBoxBeepWhenSilent, kKey, IDNO), IDNO);
  EXPECT_EQ(beeps_, (std::vector<UINT>{MB_ICONQUESTION, MB_ICONQUESTION}));
}

// Presses every button of every set in a box of its own, then silences the message and checks the
// substitute result.
TEST_F(MsgBox, ButtonSetsTheirSlotsResultsAndSilentDefaults) {
  // results[i] is what pressing slots[i] returns. silentDefault is the result of a silenced call
  // whose silent result is -1; in the sets with buttons it equals the first button's result.
  struct Case {
    UINT type;
    std::vector<int> slots;
    std::vector<std::string> captions;
    std::vector<int> results;
    int silentDefault;
  };
  // Two buttons use slots 0 and 1, three use 2 to 4, and a single one takes the middle slot 3.
  // Type 6 names no set: its slot list is empty, so the press loop does not run and only the
  // silent result 0 is checked.
  const std::vector<Case> cases = {
      {MB_OK, {3}, {"OK"}, {IDOK}, IDOK},
      {MB_OKCANCEL, {0, 1}, {"OK", "Cancel"}, {IDOK, IDCANCEL}, IDOK},
      {MB_ABORTRETRYIGNORE, {2, 3, 4}, {"Abort", "Retry", "Ignore"}, {IDABORT, IDRETRY, IDIGNORE}, IDABORT},
      {MB_YESNOCANCEL, {2, 3, 4}, {"Yes", "No", "Cancel"}, {IDYES, IDNO, IDCANCEL}, IDYES},
      {MB_YESNO, {0, 1}, {"Yes", "No"}, {IDYES, IDNO}, IDYES},
      {MB_RETRYCANCEL, {0, 1}, {"Retry", "Cancel"}, {IDRETRY, IDCANCEL}, IDRETRY},
      {6, {}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (size_t i = 0; i < c.slots.size(); ++i) {
      CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
        const Shown shown = ShownSlots(box);
        EXPECT_EQ(shown.slots, c.slots);
        EXPECT_EQ(shown.captions, c.captions);
        // Each button at least as large as GTK draws it, inside the box,
        // below the check box and beside, not over, the next one.
        const wxRect client(box.GetClientSize());
        for (size_t k = 0; k < c.slots.size(); ++k) {
          const wxRect rect = box.GetSlot(c.slots[k])->GetRect();
          const wxSize best = box.GetSlot(c.slots[k])->GetBestSize();
          EXPECT_GE(rect.width, best.x) << c.captions[k];
          EXPECT_GE(rect.height, best.y) << c.captions[k];
          EXPECT_TRUE(client.Contains(rect)) << c.captions[k];
          EXPECT_GT(rect.y, box.GetCheckBox()->GetRect().GetBottom()) << c.captions[k];
          if (k > 0) {
            EXPECT_GT(rect.x, box.GetSlot(c.slots[k - 1])->GetRect().GetRight()) << c.captions[k];
          }
        }
        Press(box, c.slots[i]);
      });
      EXPECT_EQ(ShowMsgBox("Text", c.type, kKey, -1), c.results[i]);
    }
    // The same set silenced, with the silent result -1 and with one given.
    WriteFlag(kKey, 0);
    // From here on a box that appears is a failure, since the flag written above must answer for
    // it.
    ForbidShowing();
    EXPECT_EQ(ShowMsgBox("Text", c.type, kKey, -1), c.silentDefault);
    EXPECT_EQ(ShowMsgBox("Text", c.type, kKey, IDIGNORE), IDIGNORE);
    // Enabling stores 1 over the 0; otherwise the next case would be silent and its answerer would
    // not run.
    CMsgBox::SetMessageEnabled(kKey, TRUE);
  }
}

// With no icon bits the box falls back to the warning icon, the same as for MB_ICONEXCLAMATION.
TEST_F(MsgBox, IconFollowsTheIconBits) {
  const std::pair<UINT, wxString> cases[] = {{0, wxART_WARNING},
                                             {MB_ICONHAND, wxART_ERROR},
                                             {MB_ICONQUESTION, wxART_QUESTION},
                                             {MB_ICONEXCLAMATION, wxART_WARNING},
                                             {MB_ICONASTERISK, wxART_INFORMATION}};
  for (const auto& c : cases) {
    const UINT bits = c.first;
    const wxString& art = c.second;
    CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
      EXPECT_EQ(box.GetIconArtId(), art) << bits;
      Press(box, 3);
    });
    ShowMsgBox("Text", MB_OK | bits, kKey, -1);
  }
}

// Enter gives IDOK and Escape or closing gives IDCANCEL whatever buttons the set has: for
// MB_YESNO, Enter returns IDOK, not IDYES. The tick is set each time to show that only a button
// press stores it.
TEST_F(MsgBox, EnterEscapeAndTheCloseBoxEndTheBoxWithoutStoringTheTick) {
  struct Case {
    UINT type;
    int key;  // 0: the close box
    int result;
  };
  const Case cases[] = {{MB_YESNO, WXK_RETURN, IDOK},         {MB_ABORTRETRYIGNORE, WXK_RETURN, IDOK},
                        {MB_YESNO, WXK_ESCAPE, IDCANCEL},     {MB_OK, WXK_ESCAPE, IDCANCEL},
                        {MB_RETRYCANCEL, 0, IDCANCEL},        {MB_YESNOCANCEL, WXK_NUMPAD_ENTER, IDOK}};
  for (const Case& c : cases) {
    CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
      box.GetCheckBox()->SetValue(true);
      if (c.key == 0)
        box.Close();
      else
        Key(box, c.key);
    });
    EXPECT_EQ(ShowMsgBox("Text", c.type, kKey, -1), c.result) << c.key;
    // Checks for the key itself, so even an empty key left behind would fail.
    EXPECT_FALSE(FlagKeyExists(kKey));
  }
  // A button without the tick stores nothing either.
  CMsgBox::SetAnswererForTest([](CMsgBox& box) { Press(box, 1); });
  EXPECT_EQ(ShowMsgBox("Text", MB_YESNO, kKey, -1), IDNO);
  EXPECT_FALSE(FlagKeyExists(kKey));
  // A box left open answers as closed.
  CMsgBox::SetAnswererForTest([](CMsgBox&) {});
  EXPECT_EQ(ShowMsgBox("Text", MB_YESNO, kKey, -1), IDCANCEL);
}

TEST_F(MsgBox, EnablingWritesOneDisablingDeletesAndOnlyAStoredZeroSilences) {
  WriteFlag(kKey, 0);
  EXPECT_TRUE(CMsgBox::IsMessageSilenced(kKey));
  CMsgBox::SetMessageEnabled(kKey, TRUE);
  const RegValue flag = ReadFlag(kKey);
  EXPECT_EQ(flag.type, REG_DWORD);
  // DWORD 1 with its low byte first, as it lies in the registry data.
  EXPECT_EQ(flag.data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  EXPECT_FALSE(CMsgBox::IsMessageSilenced(kKey));

  WriteFlag(kKey, 0);
  CMsgBox::SetMessageEnabled(kKey, FALSE);
  // Disabling removes the whole key and not just its value. With nothing stored the message shows,
  // so neither setting silences it.
  EXPECT_FALSE(FlagKeyExists(kKey));
  EXPECT_FALSE(CMsgBox::IsMessageSilenced(kKey));

  // Anything but a DWORD 0 shows the message.
  HKEY flagKey;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, FlagPath(kKey), flagKey), ERROR_SUCCESS);
  // The string "0" looks like the silencing value but has the wrong type. The steps below
  // overwrite the same unnamed value: four zero bytes as binary, then DWORD 2, then no value in an
  // existing key.
  RegSetString(flagKey, "", "0");
  EXPECT_FALSE(CMsgBox::IsMessageSilenced(kKey));
  const std::uint8_t zeros[4] = {0, 0, 0, 0};
  RegSetBinary(flagKey, "", zeros, sizeof zeros);
  EXPECT_FALSE(CMsgBox::IsMessageSilenced(kKey));
  RegSetDword(flagKey, "", 2);
  EXPECT_FALSE(CMsgBox::IsMessageSilenced(kKey));
  RegDeleteValue(flagKey, "");
  EXPECT_FALSE(CMsgBox::IsMessageSilenced(kKey));

  int shown = 0;
  CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
    ++shown;
    Press(box, 3);
  });
  // A silenced call would have returned IDCANCEL, so IDOK proves that the box was shown and its
  // button pressed.
  EXPECT_EQ(ShowMsgBox("Text", MB_OK, kKey, IDCANCEL), IDOK);
  EXPECT_EQ(shown, 1);

  // An empty key names no message: it neither silences nor removes the others.
  WriteFlag(kKey, 0);
  // With an empty key the path ends at the parent of all the message keys, so a delete carried out
  // there could take the other flags with it.
  CMsgBox::SetMessageEnabled("", FALSE);
  EXPECT_TRUE(CMsgBox::IsMessageSilenced(kKey));
  CMsgBox::SetAnswererForTest([](CMsgBox& box) {
    box.GetCheckBox()->SetValue(true);
    Press(box, 3);
  });
  EXPECT_EQ(ShowMsgBox("Text", MB_OK, "", -1), IDOK);
  EXPECT_EQ(ReadFlag("").type, REG_NONE);
}

// Measures the same box with a long and a short text. The height the text loses moves everything
// below it up and shortens the box by that same amount, while x positions and the width stay.
TEST_F(MsgBox, AShortMessageShrinksTheBoxALongOneKeepsTheDesign) {
  struct Geometry {
    wxRect text, check;
    std::vector<wxRect> slots;
    wxSize client;
  };
  // Copies the geometry out while the answerer has the box at hand. All five slots are measured,
  // hidden ones included, because they must move together.
  auto measure = [&](const std::string& text) {
    Geometry g;
    CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
      g.text = box.GetTextControl()->GetRect();
      g.check = box.GetCheckBox()->GetRect();
      for (int slot = 0; slot < 5; ++slot) g.slots.push_back(box.GetSlot(slot)->GetRect());
      g.client = box.GetClientSize();
      Press(box, 3);
    });
    ShowMsgBox(text, MB_OK, kKey, -1);
    return g;
  };
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "A long message that needs many lines. ";
  const Geometry design = measure(longText);
  const Geometry shortBox = measure("Food item added!");

  // The height given up by the text, the one number that every vertical check below is derived
  // from.
  const int shift = design.text.height - shortBox.text.height;
  EXPECT_EQ(shortBox.text.height, 40);  // one line, raised to the least height
  EXPECT_GT(shift, 0);
  EXPECT_EQ(shortBox.text.GetPosition(), design.text.GetPosition());
  EXPECT_EQ(shortBox.check.y, design.check.y - shift);
  for (int slot = 0; slot < 5; ++slot) {
    EXPECT_EQ(shortBox.slots[slot].y, design.slots[slot].y - shift);
    EXPECT_EQ(shortBox.slots[slot].x, design.slots[slot].x);
  }
  EXPECT_EQ(shortBox.client.y, design.client.y - shift);
  EXPECT_EQ(shortBox.client.x, design.client.x);
  // The single button (slot 3) lies in the middle of the box.
  EXPECT_NEAR(design.slots[3].x + design.slots[3].width / 2, design.client.x / 2, 3);
}

TEST_F(MsgBox, TheStringIdTwinShowsThatStringsText) {
  // A start value that neither call can produce, so an answerer that did not run is not mistaken
  // for an empty text.
  std::string text = "-";
  CMsgBox::SetAnswererForTest([&](CMsgBox& box) {
    text = box.GetTextControl()->GetLabel().utf8_string();
    Press(box, 3);
  });
  ShowMsgBox(IDS_ERR_STORE_FAILED, MB_OK | MB_ICONHAND, kKey, -1);
  EXPECT_EQ(text, LoadResString(IDS_ERR_STORE_FAILED));
  EXPECT_FALSE(text.empty());
  ShowMsgBox(65000, MB_OK, kKey, -1);  // no such string
  EXPECT_EQ(text, "");
}

// The real modal loop, answered by simulated input from inside it.
TEST_F(MsgBox, ModalLoopEndsByTheKeysAndTheButtons) {
  struct Case {
    int key;  // 0: click slot 0 (with the tick)
    int result;
  };
  // The ticked case has to come last: it silences the message, and a later call would return IDNO
  // without opening a box.
  for (const Case& c : {Case{WXK_ESCAPE, IDCANCEL}, Case{WXK_RETURN, IDOK}, Case{0, IDYES}}) {
    wxTimer guard;  // a box nobody answers ends after a while instead of hanging
    // 99 matches none of the expected results, so a box ended by the guard fails the check below.
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* box = dynamic_cast<CMsgBox*>(window); box != nullptr && box->IsModal()) box->EndModal(99);
    });
    guard.StartOnce(8000);
    // Queued before the box exists and run by the modal loop once ShowMsgBox has entered it. The
    // case is captured by value, so the callback does not depend on the loop variable.
    wxTheApp->CallAfter([c] {
      CMsgBox* box = nullptr;
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<CMsgBox*>(window); found != nullptr) box = found;
      // A failed ASSERT leaves only this callback; the box then stays open until the guard ends
      // it.
      ASSERT_NE(box, nullptr);
      // On a loaded machine this can run before the box is on screen; input
      // sent then goes nowhere, and focus given to it is an X error.
      ASSERT_TRUE(PumpShown(box));
      CTestInput sim;
      if (c.key == 0) {
        box->GetCheckBox()->SetValue(true);
        wxButton* yes = box->GetSlot(0);
        sim.MouseMove(yes->ClientToScreen(wxPoint(yes->GetSize().x / 2, yes->GetSize().y / 2)));
        sim.MouseClick();
      } else {
        sim.MouseMove(box->GetTextControl()->ClientToScreen(wxPoint(5, 5)));
        sim.Char(c.key);
      }
    });
    EXPECT_EQ(ShowMsgBox("Delete it?", MB_YESNO | MB_ICONQUESTION, kKey, IDNO), c.result) << c.key;
  }
  EXPECT_TRUE(CMsgBox::IsMessageSilenced(kKey));  // only the ticked button stored it
}
