// The date field: its typing rules alone (a table of key sequences), then
// the field typed into as a user types, and the calendar's year moves.
#include "controls/DateField.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "controls/Beep.h"
#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "tests/controls/FieldKeys.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

TEST(DateFields, TheLocalesPictureGivesTheOrderAndTheSeparators) {
  const struct {
    const char* picture;
    const char* text;  // of 2009-03-07
    CDateFields::EPart first;
  } cases[] = {
      {"dd.MM.yyyy", "07.03.2009", CDateFields::kDay},
      {"M/d/yyyy", "3/7/2009", CDateFields::kMonth},
      {"yyyy-MM-dd", "2009-03-07", CDateFields::kYear},
      {"d. M. yy", "7. 3. 2009", CDateFields::kDay},          // the year typed in full
      {"'den' d.M.yyyy", "den 7.3.2009", CDateFields::kDay},  // quoted text stays
      {"dd MMM yyyy", "2009-03-07", CDateFields::kYear},      // month names: the fallback
      {"", "2009-03-07", CDateFields::kYear},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    CDateFields fields;
    fields.SetPattern(c.picture);
    fields.Set(2009, 3, 7);
    EXPECT_EQ(c.text, fields.Text());
    EXPECT_EQ(c.first, fields.PartOf(0));
  }
}

TEST(DateFields, KeySequences) {
  const struct {
    const char* picture;
    const char* keys;
    const char* text;  // from 15.06.2026, the first part active
    int field;
  } cases[] = {
      {"dd.MM.yyyy", "01012002", "01.01.2002", 2},  // each part fills and hands on
      {"dd.MM.yyyy", "1:1:2002", "01.01.2002", 2},  // the separator ends a short part
      {"M/d/yyyy", "12312009", "12/31/2009", 2},
      {"M/d/yyyy", "2", "2/15/2026", 1},             // no month 2x: on at once
      {"M/d/yyyy", "1", "1/15/2026", 0},             // 1x could follow: waits
      {"M/d/yyyy", "13", "3/15/2026", 1},            // 13 is no month: the 3 alone
      {"dd.MM.yyyy", "4", "04.06.2026", 1},          // no day 4x
      {"dd.MM.yyyy", "3102", "28.02.2026", 2},       // held to the month's end
      {"dd.MM.yyyy", "31022028", "29.02.2028", 2},   // a leap year
      {"dd.MM.yyyy", "01:01:2002", "01.01.2002", 2}, // a separator after a full part is no move
      {"dd.MM.yyyy", "RRD", "15.06.2025", 2},        // the year steps
      {"dd.MM.yyyy", "RU", "15.07.2026", 1},         // the month
      {"dd.MM.yyyy", "RDDDDDD", "15.12.2026", 1},    // round the months
      {"dd.MM.yyyy", "UUUUUUUUUUUUUUUU", "01.06.2026", 0},  // round June's 30 days
      {"dd.MM.yyyy", "RR20", "15.06.20", 2},         // a year part typed shows so
      {"dd.MM.yyyy", "RR20L", "15.06.2020", 1},      // and leaving it takes two digits as 20xx
      {"dd.MM.yyyy", "RR200B", "15.06.20", 2},       // Backspace takes a digit back
      {"dd.MM.yyyy", "RRBL", "15.06.2026", 1},       // an empty year leaves the old one
      {"dd.MM.yyyy", "B", ".06.2026", 0},            // Backspace empties a day, shown so
      {"dd.MM.yyyy", "B2", "02.06.2026", 0},         // and a digit starts it again
      {"dd.MM.yyyy", "BL", "15.06.2026", 0},         // left empty, it keeps its day
      {"dd.MM.yyyy", "RB", "15..2026", 1},           // a month likewise
      {"dd.MM.yyyy", "RB7", "15.07.2026", 2},
      {"M/d/yyyy", "1B", "/15/2026", 0},             // the digit typed goes
      {"dd.MM.yyyy", "RR0001", "15.06.1971", 2},     // before the first year
      {"dd.MM.yyyy", "RRRRU", "15.06.2027", 2},      // Right stops at the last part
      {"dd.MM.yyyy", "LU", "16.06.2026", 0},         // Left at the first
      // A whole date typed with its separators from a later part is the
      // whole date, whichever part the caret was put into.
      {"MM/dd/yyyy", "R02:04:2027", "02/04/2027", 2},
      {"MM/dd/yyyy", "RR02:04:2027", "02/04/2027", 2},
      {"dd.MM.yyyy", "R02:04:2027", "02.04.2027", 2},
      {"MM/dd/yyyy", "R2:4:2027", "02/04/2027", 2},
      {"MM/dd/yyyy", "R0B02:04:2027", "02/04/2027", 2},  // after Backspace too
      // A part typed again stays that part.
      {"MM/dd/yyyy", "R0420272028", "06/04/2028", 2},
      {"MM/dd/yyyy", "RR20262027", "06/15/2027", 2},
      {"MM/dd/yyyy", "02:04:20272028", "02/04/2028", 2},
      {"MM/dd/yyyy", "R04:2027", "06/04/2027", 2},   // a day and a year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + c.keys);
    CDateFields fields;
    fields.SetPattern(c.picture);
    fields.Set(2026, 6, 15);
    TypeKeys(fields, c.keys);
    EXPECT_EQ(c.text, fields.Text());
    EXPECT_EQ(c.field, fields.ActiveField());
  }
}

// A pasted date: its numbers in the locale's order, or its eight digits;
// anything else changes nothing.
TEST(DateFields, APastedDateIsTakenWholeAndOtherTextRefused) {
  const struct {
    const char* picture;
    const char* text;
    bool taken;
    const char* shown;  // from 06/15/2026
  } cases[] = {
      {"MM/dd/yyyy", "02/04/2027", true, "02/04/2027"},
      {"MM/dd/yyyy", " 2/4/2027\n", true, "02/04/2027"},
      {"MM/dd/yyyy", "02042027", true, "02/04/2027"},
      {"MM/dd/yyyy", "2/4/27", true, "02/04/2027"},
      {"dd.MM.yyyy", "04.02.2027", true, "04.02.2027"},
      {"dd.MM.yyyy", "29.02.2028", true, "29.02.2028"},
      {"MM/dd/yyyy", "02/30/2027", false, "06/15/2026"},  // no such day
      {"MM/dd/yyyy", "13/01/2027", false, "06/15/2026"},
      {"MM/dd/yyyy", "02/04/1900", false, "06/15/2026"},  // before the first year
      {"MM/dd/yyyy", "2027-02-04", false, "06/15/2026"},  // not the locale's order
      {"MM/dd/yyyy", "02/04", false, "06/15/2026"},
      {"MM/dd/yyyy", "Feb 4 2027", false, "06/15/2026"},
      {"MM/dd/yyyy", "", false, "06/15/2026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " " + c.text);
    CDateFields fields;
    fields.SetPattern(c.picture);
    fields.Set(2026, 6, 15);
    EXPECT_EQ(c.taken, fields.Paste(c.text));
    EXPECT_EQ(c.shown, fields.Text());
  }
}

TEST(DateFields, EachPartsRangeInTheText) {
  CDateFields fields;
  fields.SetPattern("M/d/yyyy");
  fields.Set(2009, 12, 5);  // "12/5/2009"
  EXPECT_EQ(std::make_pair(0, 2), fields.FieldRange(0));
  EXPECT_EQ(std::make_pair(3, 4), fields.FieldRange(1));
  EXPECT_EQ(std::make_pair(5, 9), fields.FieldRange(2));
  // A position in the text: the part it touches, the one before a separator.
  const int parts[] = {0, 0, 0, 1, 1, 2, 2, 2, 2, 2};
  for (int at = 0; at <= 9; ++at) EXPECT_EQ(parts[at], fields.FieldAt(at)) << at;
}

class DateField : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    frame_ = new wxFrame(nullptr, wxID_ANY, "dates", wxPoint(50, 50), wxSize(300, 200));
    field_ = new CDateField(frame_, wxID_ANY);
    field_->SetPosition(wxPoint(0, 0));
    other_ = new wxButton(frame_, wxID_ANY, "Other", wxPoint(0, 80));
    field_->SetDate(CTime(2026, 6, 15, 10, 30, 0));
    field_->onChanged = [this] { ++changes_; };
    frame_->Show();
    PumpShown(frame_);
  }
  void TearDown() override {
    frame_->Destroy();
    PumpIdle();
    ResetLocaleFormats();
    SetLocaleProvider(nullptr);
    ZolmTest::TearDown();
  }

  CFixedLocaleProvider locale_{SLocaleAnswers::Germany()};
  wxFrame* frame_ = nullptr;
  CDateField* field_ = nullptr;
  wxButton* other_ = nullptr;
  int changes_ = 0;
};

TEST_F(DateField, TypedDigitsAndKeysChangeTheDateAndKeepItsTime) {
  EXPECT_EQ("15.06.2026", field_->GetText());
  frame_->Raise();
  field_->GetTextBox()->SetFocus();
  PumpIdle();
  CTestInput sim;
  ASSERT_TRUE(sim.Text("01012002"));
  PumpIdle();
  EXPECT_EQ("01.01.2002", field_->GetText());
  EXPECT_EQ(CTime(2002, 1, 1, 10, 30, 0), field_->GetDate());
  EXPECT_GT(changes_, 0);
  // Up on the year, Left to the month and Down round to December.
  ASSERT_TRUE(sim.Char(WXK_UP));
  ASSERT_TRUE(sim.Char(WXK_LEFT));
  ASSERT_TRUE(sim.Char(WXK_DOWN));
  PumpIdle();
  EXPECT_EQ(CTime(2003, 12, 1, 10, 30, 0), field_->GetDate());
  // The month is shown selected, as the active part.
  long from = 0, to = 0;
  field_->GetTextBox()->GetSelection(&from, &to);
  EXPECT_EQ(3, from);
  EXPECT_EQ(5, to);
  // Letters edit nothing.
  ASSERT_TRUE(sim.Text("x"));
  PumpIdle();
  EXPECT_EQ("01.12.2003", field_->GetText());
}

// A click on a part, from another control or within the field, makes that
// part the active one, shown selected; Backspace then empties it.
TEST_F(DateField, AClickSelectsThePartClickedAndBackspaceEmptiesIt) {
  frame_->Raise();
  other_->SetFocus();
  PumpIdle();
  CTestInput sim;
  wxTextCtrl* box = field_->GetTextBox();
  // The middle of a part's text on screen: where the entry draws its text,
  // plus the width of the text before the part and half the part's.
  const auto middle = [&](int from, int to) {
    gint layoutX = 0, layoutY = 0;
    gtk_entry_get_layout_offsets(GTK_ENTRY(box->GetHandle()), &layoutX, &layoutY);
    const wxString text = box->GetValue();
    const int x = layoutX + box->GetTextExtent(text.Left(from)).x +
                  box->GetTextExtent(text.Mid(from, to - from)).x / 2;
    return box->ClientToScreen(wxPoint(x, box->GetClientSize().y / 2));
  };
  const struct {
    const char* part;
    int from, to;  // in "15.06.2026"
  } clicks[] = {{"year", 6, 10}, {"day", 0, 2}, {"month", 3, 5}, {"year again", 6, 10}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.part);
    ASSERT_TRUE(sim.MouseMove(middle(click.from, click.to)));
    PumpIdle();
    ASSERT_TRUE(sim.MouseClick());
    PumpIdle();
    EXPECT_EQ(box, wxWindow::FindFocus());
    long from = 0, to = 0;
    box->GetSelection(&from, &to);
    EXPECT_EQ(click.from, from);
    EXPECT_EQ(click.to, to);
  }
  ASSERT_TRUE(sim.MouseMove(middle(0, 2)));
  ASSERT_TRUE(sim.MouseClick());
  ASSERT_TRUE(sim.Char(WXK_BACK));
  PumpIdle();
  EXPECT_EQ(".06.2026", box->GetValue());
  ASSERT_TRUE(sim.Text("20"));
  PumpIdle();
  EXPECT_EQ("20.06.2026", box->GetValue());
  EXPECT_EQ(CTime(2026, 6, 20, 10, 30, 0), field_->GetDate());
}

// A whole date typed from the keyboard with the caret in a later part, as
// a user types after a click: the date typed is the date kept, also after
// Tab; Ctrl+V pastes a whole date and refuses, with a beep, text that is
// none.
TEST_F(DateField, AWholeDateTypedOrPastedIsTheDateKept) {
  std::vector<UINT> beeps;
  SetBeepHookForTest([&beeps](UINT type) { beeps.push_back(type); });
  frame_->Raise();
  field_->GetTextBox()->SetFocus();
  PumpIdle();
  CTestInput sim;
  ASSERT_TRUE(sim.Char(WXK_RIGHT));  // the month
  ASSERT_TRUE(sim.Text("02.04.2027"));
  PumpIdle();
  EXPECT_EQ("02.04.2027", field_->GetText());
  ASSERT_TRUE(sim.Char(WXK_TAB));
  PumpIdle();
  EXPECT_NE(field_->GetTextBox(), wxWindow::FindFocus());
  EXPECT_EQ(CTime(2027, 4, 2, 10, 30, 0), field_->GetDate());
  EXPECT_EQ("02.04.2027", field_->GetText());

  field_->GetTextBox()->SetFocus();
  PumpIdle();
  const auto paste = [&](const char* text) {
    if (wxTheClipboard->Open()) {
      wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
      wxTheClipboard->Close();
    }
    ASSERT_TRUE(sim.Char('V', wxMOD_CONTROL));
    PumpIdle();
  };
  paste("31.12.2027");
  EXPECT_EQ(CTime(2027, 12, 31, 10, 30, 0), field_->GetDate());
  EXPECT_EQ("31.12.2027", field_->GetText());
  EXPECT_TRUE(beeps.empty());
  paste("31.02.2027");
  EXPECT_EQ(CTime(2027, 12, 31, 10, 30, 0), field_->GetDate());
  EXPECT_EQ("31.12.2027", field_->GetText());
  EXPECT_EQ(std::vector<UINT>{kSimpleBeep}, beeps);
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
  }
  SetBeepHookForTest({});
}

TEST_F(DateField, AFieldHeldToALastDateTakesItWhenLeft) {
  field_->SetLastDate(CTime(2026, 6, 20, 0, 0, 0));
  frame_->Raise();
  field_->GetTextBox()->SetFocus();
  PumpIdle();
  CTestInput sim;
  ASSERT_TRUE(sim.Text("25"));  // the 25th, past the last date: waits
  PumpIdle();
  EXPECT_EQ("25.06.2026", field_->GetText());
  EXPECT_GE(CTime(2026, 6, 20, 10, 30, 0), field_->GetDate());
  other_->SetFocus();
  PumpIdle();
  EXPECT_EQ(CTime(2026, 6, 20, 10, 30, 0), field_->GetDate());
  EXPECT_EQ("20.06.2026", field_->GetText());
}

TEST_F(DateField, TheCalendarMovesByYearsAndStaysDown) {
  field_->OpenDropDown();
  CWeekStartMonthGrid* grid = field_->GetDropDownGrid();
  ASSERT_NE(nullptr, grid);
  EXPECT_EQ((SGridMonth{2026, 6}), grid->GetAnchorMonth());
  // The band between the year arrows holds the year they step, across it.
  wxStaticText* year = field_->GetYearText();
  ASSERT_NE(nullptr, year);
  PumpIdle();
  EXPECT_EQ("2026", year->GetLabel());
  const wxRect back = field_->GetYearButton(false)->GetRect(), on = field_->GetYearButton(true)->GetRect();
  const wxRect band = year->GetRect();
  EXPECT_GE(band.GetLeft(), back.GetRight());
  EXPECT_LE(band.GetRight(), on.GetLeft());
  EXPECT_GE(band.width, on.GetLeft() - back.GetRight() - 2);
  EXPECT_GE(band.width, year->GetTextExtent("2026").x);
  wxCommandEvent click(wxEVT_BUTTON, field_->GetYearButton(false)->GetId());
  click.SetEventObject(field_->GetYearButton(false));
  field_->GetYearButton(false)->ProcessWindowEvent(click);
  EXPECT_EQ((SGridMonth{2025, 6}), grid->GetAnchorMonth());
  EXPECT_EQ("2025", year->GetLabel());
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_PAGEUP;
  key.SetControlDown(true);
  for (int i = 0; i < 23; ++i) grid->ProcessWindowEvent(key);
  EXPECT_EQ((SGridMonth{2002, 6}), grid->GetAnchorMonth());
  // Months moved by the calendar's own keys or arrows: the year follows.
  grid->ScrollMonths(-6);
  PumpIdle();
  EXPECT_EQ("2001", year->GetLabel());
  grid->ScrollMonths(6);
  key.m_keyCode = WXK_PAGEDOWN;
  grid->ProcessWindowEvent(key);
  EXPECT_EQ((SGridMonth{2003, 6}), grid->GetAnchorMonth());
  EXPECT_EQ(field_->GetDropDownGrid(), grid);  // still down
  EXPECT_EQ(0, changes_);
  grid->PickDay(SGridDay{2003, 6, 2});
  PumpIdle();
  EXPECT_EQ(CTime(2003, 6, 2, 10, 30, 0), field_->GetDate());
  EXPECT_EQ(1, changes_);
}

// The box shows its widest date whole: the text's width in the box's font
// plus the entry's padding and border as its style has them, in a larger
// font too (where a fixed width cut the year off).
TEST_F(DateField, TheBoxFitsItsDateTextInAnyFont) {
  const struct {
    const char* name;
    SLocaleAnswers (*locale)();
    double fontScale;
  } cases[] = {
      {"Germany", SLocaleAnswers::Germany, 1.0},
      {"Germany", SLocaleAnswers::Germany, 1.25},
      {"United States", SLocaleAnswers::UnitedStates, 1.25},
      {"Germany", SLocaleAnswers::Germany, 1.6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.fontScale));
    CFixedLocaleProvider locale{c.locale()};
    SetLocaleProvider(&locale);
    InitLocaleFormats();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "dates");
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetFractionalPointSize(font.GetFractionalPointSize() * c.fontScale);
    frame->SetFont(font);
    auto* field = new CDateField(frame, wxID_ANY);
    // At its own size, as a dialog's sizer gives it.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(field, 0, wxALIGN_TOP);
    frame->SetSizerAndFit(row);
    frame->Show();
    PumpShown(frame);
    wxTextCtrl* box = field->GetTextBox();
    GtkStyleContext* style = gtk_widget_get_style_context(box->GetHandle());
    GtkBorder padding{}, border{};
    gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
    gtk_style_context_get_border(style, gtk_style_context_get_state(style), &border);
    const int frameWidth = padding.left + padding.right + border.left + border.right;
    EXPECT_GT(frameWidth, 0);
    EXPECT_GE(box->GetSize().x, 100);
    for (const CTime& date :
         {CTime(2026, 10, 5, 0, 0, 0), CTime(2028, 12, 28, 0, 0, 0), CTime(2000, 8, 30, 0, 0, 0)}) {
      field->SetDate(date);
      const wxString text = field->GetText();
      SCOPED_TRACE(text.utf8_string());
      EXPECT_GE(box->GetSize().x, box->GetTextExtent(text).x + frameWidth);
    }
    frame->Destroy();
    PumpIdle();
    ResetLocaleFormats();
  }
  SetLocaleProvider(&locale_);
  InitLocaleFormats();
}
