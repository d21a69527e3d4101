/*
 * Follows a message box from its flags to the result the caller gets. The mapping cases need no
 * dialog: DescribeMessageBox lays out the flags, MapMessageBox turns the layout into a style,
 * labels and one result per toolkit button, and MapMessageBoxResult translates an answer back. The
 * dialog cases then build real boxes without showing them and read their controls. The last ones
 * call CWxUiService::MessageBox with a CAnswerDialogs hook alive, which answers before a modal
 * loop starts, so nothing waits for a user.
 */
#include "platform/gui/WxMessageBox.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/artprov.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include <algorithm>
#include <set>

#include "platform/gui/WxText.h"
#include "platform/gui/WxUiService.h"
#include "tests/platform/gui/ModalHook.h"
#include "tests/support/TestEnv.h"

namespace {

// The ID* result each of the dialog's answers gives; wxID_CANCEL is also
// what closing the dialog answers.
struct Answers {
  // Aggregate order matters: the table rows and AnswersOf both fill these as OK, Yes, No, Cancel.
  int ok, yes, no, cancel;
};

// Asks for all four answers, even those the box has no button for; such an answer must give the
// close result. For MB_OKCANCEL, Yes and No therefore both come back as IDCANCEL.
Answers AnswersOf(const WxMessageBoxSetup& setup) {
  return {MapMessageBoxResult(setup, wxID_OK), MapMessageBoxResult(setup, wxID_YES),
          MapMessageBoxResult(setup, wxID_NO), MapMessageBoxResult(setup, wxID_CANCEL)};
}

}  // namespace

TEST(WxMessageBoxMapping, ButtonsLabelsIconAndAnswersPerFlags) {
  struct Case {
    UINT flags;
    // Abort/Retry/Ignore borrows the Yes, No and Cancel buttons for Retry, Ignore and Abort. Its
    // first button is thus the toolkit's Cancel and needs wxCANCEL_DEFAULT, the second is Yes and
    // needs no flag, and the third is No and needs wxNO_DEFAULT.
    long style;
    const char *ok, *yes, *no, *cancel;  // custom labels ("" = stock)
    Answers answers;
  } cases[] = {
      {MB_OK, wxOK | wxICON_NONE, "", "", "", "", {IDOK, IDOK, IDOK, IDOK}},
      {MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
       wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_WARNING, "", "", "", "",
       {IDOK, IDCANCEL, IDCANCEL, IDCANCEL}},
      // Abort is both the box's close result and the toolkit's Cancel slot.
      {MB_ABORTRETRYIGNORE | MB_ICONHAND, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_ERROR,
       "", "&Retry", "&Ignore", "&Abort", {IDABORT, IDRETRY, IDIGNORE, IDABORT}},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, wxYES_NO | wxCANCEL | wxICON_NONE, "", "&Retry",
       "&Ignore", "&Abort", {IDABORT, IDRETRY, IDIGNORE, IDABORT}},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_NONE, "",
       "&Retry", "&Ignore", "&Abort", {IDABORT, IDRETRY, IDIGNORE, IDABORT}},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, wxYES_NO | wxCANCEL | wxCANCEL_DEFAULT | wxICON_NONE, "",
       "", "", "", {IDCANCEL, IDYES, IDNO, IDCANCEL}},
      {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2,
       wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION, "", "", "", "",
       {IDCANCEL, IDYES, IDNO, IDCANCEL}},
      // Closing a Yes/No box answers No.
      {MB_YESNO | MB_ICONQUESTION, wxYES_NO | wxICON_QUESTION, "", "", "", "",
       {IDNO, IDYES, IDNO, IDNO}},
      {MB_YESNO | MB_DEFBUTTON2, wxYES_NO | wxNO_DEFAULT | wxICON_NONE, "", "", "", "",
       {IDNO, IDYES, IDNO, IDNO}},
      {MB_RETRYCANCEL | MB_ICONASTERISK, wxOK | wxCANCEL | wxICON_INFORMATION, "&Retry", "", "",
       "", {IDRETRY, IDCANCEL, IDCANCEL, IDCANCEL}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    const WxMessageBoxSetup setup = MapMessageBox(DescribeMessageBox(c.flags));
    // The rows leave out wxCENTRE, which is expected in every style, so it is added here.
    EXPECT_EQ(setup.style, c.style | wxCENTRE);
    EXPECT_EQ(setup.okLabel, c.ok);
    EXPECT_EQ(setup.yesLabel, c.yes);
    EXPECT_EQ(setup.noLabel, c.no);
    EXPECT_EQ(setup.cancelLabel, c.cancel);
    const Answers a = AnswersOf(setup);
    EXPECT_EQ(a.ok, c.answers.ok);
    EXPECT_EQ(a.yes, c.answers.yes);
    EXPECT_EQ(a.no, c.answers.no);
    EXPECT_EQ(a.cancel, c.answers.cancel);
  }
}

// Every button set, default button and icon: the dialog offers exactly the
// box's buttons, closing it gives the box's close result, and an answer the
// toolkit should never give (Help, none) gives the close result too.
TEST(WxMessageBoxMapping, EveryFlagCombinationKeepsButtonsAndCloseResult) {
  // Counts through the button sets, whose MB_ values run from 0 to 5 without a gap. With three
  // defaults and five icons that makes 90 combinations.
  for (UINT set = MB_OK; set <= MB_RETRYCANCEL; ++set)
    for (UINT def : {MB_DEFBUTTON1, MB_DEFBUTTON2, MB_DEFBUTTON3})
      for (UINT icon : {0u, MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK}) {
        const UINT flags = set | def | icon;
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << flags);
        const MessageBoxLayout layout = DescribeMessageBox(flags);
        const WxMessageBoxSetup setup = MapMessageBox(layout);
        std::set<int> shown;
        for (int id : {setup.onOk, setup.onYes, setup.onNo, setup.onCancel}) {
          // A slot of 0 means the box lacks that button. Two slots with the same result would make
          // two buttons the caller cannot tell apart, so a failed insert is an error.
          if (id) {
            EXPECT_TRUE(shown.insert(id).second) << "result " << id << " twice";
          }
        }
        // Compared as sets, because the slots run in the toolkit's order and not in the box's.
        EXPECT_EQ(shown, std::set<int>(layout.buttons.begin(), layout.buttons.end()));
        EXPECT_EQ(MapMessageBoxResult(setup, wxID_CANCEL), layout.closeResult);
        EXPECT_EQ(MapMessageBoxResult(setup, wxID_HELP), layout.closeResult);
        EXPECT_EQ(MapMessageBoxResult(setup, 0), layout.closeResult);
        // The slots match the style's buttons.
        EXPECT_EQ(setup.onOk != 0, (setup.style & wxOK) != 0);
        EXPECT_EQ(setup.onYes != 0, (setup.style & wxYES) != 0);
        EXPECT_EQ(setup.onNo != 0, (setup.style & wxNO) != 0);
        EXPECT_EQ(setup.onCancel != 0, (setup.style & wxCANCEL) != 0);
        // The default button is the box's.
        const int defaultResult = setup.style & wxCANCEL_DEFAULT ? setup.onCancel
                         : setup.style & wxNO_DEFAULT   ? setup.onNo
                         : setup.onYes                  ? setup.onYes
                                                       : setup.onOk;
        // With no default flag, the expression above takes Yes, or OK where there is no Yes. MB_OK
        // with MB_DEFBUTTON3 has no second or third button: no default flag is set, onYes is 0,
        // and onOk gives IDOK, the layout's fallback to the first button.
        EXPECT_EQ(defaultResult, layout.defaultButton);
      }
}

class WxMessageDialogTest : public ZolmTest {
 protected:
  // Some cases set the application title. It is cleared here so that a later case with an empty
  // caption does not pick it up.
  void TearDown() override {
    SetAppTitle("");
    ZolmTest::TearDown();
  }
};

TEST_F(WxMessageDialogTest, DialogShowsTextCaptionAndLabels) {
  WxMessageBoxSetup setup;
  auto dialog = CreateMessageDialog("Datei „Grüße“ fehlt", "System Error",
                                    MB_ABORTRETRYIGNORE | MB_ICONHAND, nullptr, setup);
  EXPECT_EQ(FromWx(dialog->GetMessage()), "Datei „Grüße“ fehlt");
  EXPECT_EQ(FromWx(dialog->GetTextControl()->GetLabelText()), "Datei „Grüße“ fehlt");
  EXPECT_EQ(FromWx(dialog->GetTitle()), "System Error");
  EXPECT_EQ(FromWx(dialog->GetButtonLabel(wxID_YES)), "&Retry");
  EXPECT_EQ(FromWx(dialog->GetButtonLabel(wxID_NO)), "&Ignore");
  EXPECT_EQ(FromWx(dialog->GetButtonLabel(wxID_CANCEL)), "&Abort");
  // This set has no OK button, so there is no label to report.
  EXPECT_EQ(FromWx(dialog->GetButtonLabel(wxID_OK)), "");

  auto retry = CreateMessageDialog("Again?", "", MB_RETRYCANCEL, nullptr, setup);
  // Retry sits in the OK slot here, but in the Yes slot for Abort/Retry/Ignore above.
  EXPECT_EQ(FromWx(retry->GetButtonLabel(wxID_OK)), "&Retry");
  EXPECT_EQ(FromWx(retry->GetButtonLabel(wxID_YES)), "");
  // A text's ampersand is shown, not taken for a mnemonic.
  auto amp = CreateMessageDialog("Salt & pepper", "", MB_OK, nullptr, setup);
  // GetLabelText strips mnemonics, so a lone ampersand in the control would be lost. The text
  // comes back whole only if the control holds it doubled, as "&&".
  EXPECT_EQ(FromWx(amp->GetTextControl()->GetLabelText()), "Salt & pepper");
}

// Each box shows the icon its flags ask for, drawn (the toolkit's own dialog
// showed none of them), and a box without one keeps no room for it: its text
// starts at the box's margin. A short text ("Backup completed") still makes
// a box of a readable width: 30 average characters at the least.
TEST_F(WxMessageDialogTest, EachKindShowsItsIconAndAShortBoxReadsAsABox) {
  const struct {
    UINT flags;
    // The art the box must report; empty means that it has no icon control at all.
    wxString art;
  } cases[] = {
      {MB_OK, ""},
      {MB_YESNO, ""},
      {MB_YESNO | MB_ICONQUESTION, wxART_QUESTION},
      {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, wxART_QUESTION},
      {MB_OKCANCEL | MB_ICONQUESTION, wxART_QUESTION},
      {MB_OK | MB_ICONEXCLAMATION, wxART_WARNING},
      {MB_OK | MB_ICONASTERISK, wxART_INFORMATION},
      {MB_OK | MB_ICONHAND, wxART_ERROR},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    WxMessageBoxSetup setup;
    auto box = CreateMessageDialog("Backup completed", "", c.flags, nullptr, setup);
    EXPECT_EQ(box->GetIconArt(), c.art);
    // The text's left edge tells whether room was kept for an icon: without one it lies within 16
    // DIP of the box's edge, with one it lies to the right of the icon.
    const int margin = box->GetTextControl()->GetPosition().x;
    if (c.art.empty()) {
      EXPECT_EQ(box->GetIconControl(), nullptr);
      EXPECT_LE(margin, box->FromDIP(16));
    } else {
      // Stops the case here, since the lines below use the pointer.
      ASSERT_NE(box->GetIconControl(), nullptr);
      const wxBitmap icon = box->GetIconControl()->GetBitmap();
      // An icon control can exist and still have nothing to draw, so the bitmap itself is checked
      // for content and size.
      ASSERT_TRUE(icon.IsOk());
      EXPECT_GE(icon.GetWidth(), 24);
      EXPECT_GT(margin, box->GetIconControl()->GetRect().GetRight());
    }
    // Measured in the box's own font, so the limit follows it: at 8 pixels a character the text
    // must be at least 240 wide.
    EXPECT_GE(box->GetTextControl()->GetSize().x, 30 * box->GetCharWidth());
  }
}

TEST_F(WxMessageDialogTest, EmptyCaptionIsTheApplicationTitleAndLegacyTextIsKept) {
  SetAppTitle("Halvetra");
  WxMessageBoxSetup setup;
  // Windows-1252 bytes, not UTF-8: shown as what they were, not dropped.
  auto dialog = CreateMessageDialog("Gr\xFC\xDF" "e", "", MB_OK, nullptr, setup);
  EXPECT_EQ(FromWx(dialog->GetTitle()), "Halvetra");
  // FC and DF are ü and ß in Windows-1252. The literal above is split before the "e" because a hex
  // escape takes every hex digit that follows, and "e" would be read as part of \xDF.
  EXPECT_EQ(FromWx(dialog->GetMessage()), "Grüße");
}

// MessageBox end to end: the dialog's answer is given as ShowModal starts.
TEST_F(WxMessageDialogTest, MessageBoxMapsTheDialogsAnswer) {
  SetAppTitle("Halvetra");
  CWxUiService service;
  // Set by the hook and later only compared with null. What the checks need is copied into the
  // strings while the dialog is open, so they do not depend on its lifetime.
  CWxMessageBox* seen = nullptr;
  std::string caption, text, art;
  // The hook captures this by reference, so changing it between calls changes the next dialog's
  // answer.
  int answer = wxID_NO;
  CAnswerDialogs hook([&](wxDialog* d) {
    // Any other kind of dialog leaves this null, and the check after the first call then fails.
    seen = dynamic_cast<CWxMessageBox*>(d);
    if (seen) {
      caption = FromWx(seen->GetTitle());
      text = FromWx(seen->GetMessage());
      art = FromWx(seen->GetIconArt());
    }
    return answer;
  });
  EXPECT_EQ(service.MessageBox("Delete the entry?", "", MB_YESNO | MB_ICONQUESTION, nullptr),
            IDNO);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(caption, "Halvetra");
  EXPECT_EQ(text, "Delete the entry?");
  EXPECT_EQ(art, FromWx(wxART_QUESTION));

  answer = wxID_CANCEL;  // closed
  // Closing gives wxID_CANCEL. Yes/No has no Cancel button, so its close result, No, is returned;
  // the next three sets answer Abort, OK and Cancel.
  EXPECT_EQ(service.MessageBox("t", "c", MB_YESNO, nullptr), IDNO);
  EXPECT_EQ(service.MessageBox("t", "c", MB_ABORTRETRYIGNORE, nullptr), IDABORT);
  EXPECT_EQ(service.MessageBox("t", "c", MB_OK, nullptr), IDOK);
  EXPECT_EQ(service.MessageBox("t", "c", MB_YESNOCANCEL, nullptr), IDCANCEL);
  answer = wxID_YES;
  // Retry is reached through Yes in this set and through OK in the next, so the same IDRETRY comes
  // from two different toolkit answers.
  EXPECT_EQ(service.MessageBox("t", "c", MB_ABORTRETRYIGNORE, nullptr), IDRETRY);
  answer = wxID_OK;
  EXPECT_EQ(service.MessageBox("t", "c", MB_RETRYCANCEL, nullptr), IDRETRY);
  // One call with wxID_NO, four closed, one Yes and one OK: each opened exactly one dialog.
  EXPECT_EQ(hook.calls, 7);
}

TEST_F(WxMessageDialogTest, OwnerBecomesTheDialogsParent) {
  auto* owner = new wxFrame(nullptr, wxID_ANY, "Owner");
  owner->Show();
  CWxUiService service;
  wxWindow* parent = nullptr;
  CAnswerDialogs hook([&](wxDialog* d) {
    // Read while the dialog is open; afterwards just the pointer is compared.
    parent = d->GetParent();
    return wxID_OK;
  });
  service.MessageBox("t", "c", MB_OK, static_cast<wxWindow*>(owner));
  EXPECT_EQ(parent, owner);
  // Destroy only schedules a top-level window for deletion. The idle pass deletes it, so the frame
  // does not linger into the next case.
  owner->Destroy();
  wxTheApp->ProcessIdle();
}
