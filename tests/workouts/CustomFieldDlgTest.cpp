// The custom-field editor on a real diary: a new field's defaults, the
// stored flags and values, the type-change question, the value list's
// editing, and the sample graph's pixels.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <algorithm>

#include <string>

#include "core/profile/UserProfile.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/items/gui/SampleGraph.h"
#include "workouts/items/gui/TypedNameCustomFieldDlg.h"

namespace {

// The box text is compared in full, line break included. Cancel must leave the stored row as it
// was; OK stores the field as a number with empty Notes.
constexpr char kAskDiscard[] =
    "Changing the type of value to a number will discard all the values in the selection list.\n"
    "Click OK if you want to use the value as a number, or Cancel to keep the value as a selection.";

// Drives one shown, non-modal dialog by calling its handlers directly and reading GetReturnCode()
// for the outcome. Row() reads the database while Values() and Buttons() read dlg_, so stored and
// shown state are checked apart. Call Open() before the latter two: they use dlg_ without a null
// check.
class CustomFieldEditor : public GearsTest {
 protected:
  // The dialog was given a pointer to doc(), so it goes before the base fixture is torn down.
  // wxWidgets defers the deletion of a destroyed top-level window; the yield lets pending work run
  // first.
  void TearDown() override {
    if (dlg_) dlg_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }
  // Destroys the previous dialog, so pointers from an earlier call must not be used afterwards. Id
  // 0 starts a new field; a stored id loads that record.
  CTypedNameCustomFieldDlg* Open(WORD id) {
    if (dlg_) dlg_->Destroy();
    dlg_ = new CTypedNameCustomFieldDlg(&doc(), id, nullptr);
    dlg_->Show();
    return dlg_;
  }
  // Joins the columns with '|' and shows line breaks as '/', so Notes of "a\nb\n" reads "a/b/". A
  // NULL column would turn the whole text NULL.
  std::string Row(WORD id) {
    return QueryText("SELECT Name||'|'||Name_Flags||'|'||Name_Data_Ex||'|'||replace(Notes,char(10),'/') "
                     "FROM Typed_Name WHERE Id=" + std::to_string(id));
  }
  // A comma follows each value, which tells one empty value (",") from an empty list ("").
  std::string Values() {
    std::string text;
    for (const std::string& value : dlg_->GetValues()) text += value + ",";
    return text;
  }
  // Delete, Up, Down enabled, as "DUd".
  std::string Buttons() {
    return std::string(dlg_->m_wndDelete->IsEnabled() ? "D" : "d") + (dlg_->m_wndUp->IsEnabled() ? "U" : "u") +
           (dlg_->m_wndDown->IsEnabled() ? "D" : "d");
  }

  CTypedNameCustomFieldDlg* dlg_ = nullptr;
};

TEST_F(CustomFieldEditor, NewSelectionFieldAndTheValueList) {
  auto* dlg = Open(0);
  EXPECT_EQ("Edit Custom Field", FromWx(dlg->GetTitle()));
  EXPECT_TRUE(dlg->m_wndNumber->GetValue());
  EXPECT_TRUE(dlg->m_wndHideZero->IsEnabled());
  EXPECT_FALSE(dlg->m_wndValues->IsEnabled());
  EXPECT_FALSE(dlg->m_wndNew->IsEnabled());
  EXPECT_EQ("dud", Buttons());
  EXPECT_TRUE(dlg->m_wndColumns->GetValue());
  // Red is the low byte here, so 0xFF0000 is blue, the colour the sample graph test reads back
  // from its pixels.
  EXPECT_EQ(0xFF0000u, dlg->m_crColor);
  EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dlg->m_wndName; }));
  EXPECT_EQ("Add Value", FromWx(dlg->m_wndNew->GetToolTipText()));
  EXPECT_EQ("Change graph color", FromWx(dlg->m_wndColor->GetToolTipText()));

  dlg->m_wndSelection->SetValue(true);
  // Setting a wxRadioButton from code sends no event, so the dependent controls are refreshed by
  // hand.
  dlg->UpdateTypeControls();
  EXPECT_FALSE(dlg->m_wndHideZero->IsEnabled());
  EXPECT_TRUE(dlg->m_wndNew->IsEnabled());
  dlg->m_wndName->ChangeValue("Mood");
  ui().QueueAnswer(IDOK);
  dlg->OnOK();
  ASSERT_EQ(1u, ui().boxes.size());
  EXPECT_EQ("At least one value must be entered in the selection list.", ui().boxes[0].text);
  EXPECT_NE(IDOK, dlg->GetReturnCode());

  // New: an empty value in label editing, whose cancelled edit removes it.
  dlg->OnNewValue();
  EXPECT_EQ(",", Values());
  ASSERT_NE(nullptr, dlg->m_wndValues->GetEditControl());
  dlg->m_wndValues->EndEditLabel(true);
  PumpIdle();
  EXPECT_EQ("", Values());
  for (const char* value : {"a", "b", "c"}) {
    dlg->OnNewValue();
    ASSERT_NE(nullptr, dlg->m_wndValues->GetEditControl());
    dlg->m_wndValues->GetEditControl()->SetValue(value);
    // False accepts the typed text, where true above cancelled the edit.
    dlg->m_wndValues->EndEditLabel(false);
    PumpIdle();
  }
  EXPECT_EQ("a,b,c,", Values());
  // An empty text typed into a value is refused: the old text stays.
  dlg->m_wndValues->EditLabel(1);
  ASSERT_NE(nullptr, dlg->m_wndValues->GetEditControl());
  dlg->m_wndValues->GetEditControl()->SetValue("");
  dlg->m_wndValues->EndEditLabel(false);
  PumpIdle();
  EXPECT_EQ("a,b,c,", Values());
  dlg->m_wndValues->SetFocus();
  dlg->SelectValue(2);
  EXPECT_EQ(2, dlg->GetSelectedValue());
  EXPECT_EQ("DUd", Buttons());
  // The argument is an offset: c moves from index 2 to 1 and stays selected, now with neighbours
  // on both sides.
  dlg->OnMoveValue(-1);
  EXPECT_EQ("a,c,b,", Values());
  EXPECT_EQ(1, dlg->GetSelectedValue());
  EXPECT_EQ("DUD", Buttons());
  dlg->OnMoveValue(1);
  EXPECT_EQ("a,b,c,", Values());
  dlg->OnDeleteValue();  // the last: the new last is selected
  EXPECT_EQ("a,b,", Values());
  EXPECT_EQ(1, dlg->GetSelectedValue());
  // State 0 under the selected mask deselects row 1; with no selection the three buttons are
  // disabled.
  dlg->m_wndValues->SetItemState(1, 0, wxLIST_STATE_SELECTED);
  dlg->UpdateButtons();
  EXPECT_EQ("dud", Buttons());

  dlg->m_wndLine->SetValue(true);
  dlg->SetColor(0x00FF00);
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  const WORD id = dlg->m_typedName.Id;
  // The flags are 4 + 16 + 128 = 148, and 65280 is the 0x00FF00 set above. Each value in Notes
  // ends with a line break.
  EXPECT_EQ("Mood|" + std::to_string(4 | 0x10 | 0x80) + "|65280|a/b/", Row(id));

  // Back to a number: Cancel keeps the selection, OK empties the values.
  dlg = Open(id);
  EXPECT_TRUE(dlg->m_wndSelection->GetValue());
  EXPECT_EQ("a,b,", Values());
  EXPECT_EQ(0, dlg->GetSelectedValue());
  dlg->m_wndNumber->SetValue(true);
  dlg->UpdateTypeControls();
  ui().QueueAnswer(IDCANCEL);
  dlg->OnOK();
  EXPECT_NE(IDOK, dlg->GetReturnCode());
  // Recorded boxes add up over the whole test: the empty-list message was the first.
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ(kAskDiscard, ui().boxes[1].text);
  EXPECT_EQ("Mood|" + std::to_string(4 | 0x10 | 0x80) + "|65280|a/b/", Row(id));
  ui().QueueAnswer(IDOK);
  dlg->m_wndHideZero->SetValue(false);
  dlg->m_wndColumns->SetValue(true);
  dlg->OnOK();
  ASSERT_EQ(IDOK, dlg->GetReturnCode());
  // The unchecked hide-zero box gives 0x20, so the flags are 4 + 32 + 64 = 100. 0x10 and 0x80 are
  // gone, the colour stays.
  EXPECT_EQ("Mood|" + std::to_string(4 | 0x20 | 0x40) + "|65280|", Row(id));

  // A number with "Do not display if 0" is stored without 0x20; every OK stores.
  dlg = Open(id);
  EXPECT_FALSE(dlg->m_wndHideZero->GetValue());
  dlg->m_wndHideZero->SetValue(true);
  dlg->OnOK();
  EXPECT_EQ("Mood|" + std::to_string(4 | 0x40) + "|65280|", Row(id));
}

TEST_F(CustomFieldEditor, SampleGraphPixels) {
  wxFrame frame(nullptr, wxID_ANY, "Sample");
  auto* graph = new CSampleGraph(&frame, wxID_ANY, wxDefaultPosition, wxSize(126, 96));
  graph->Seed(7);
  const wxSize size(126, 96);
  graph->ComputePoints(size);
  // Six-pixel margins leave 114 pixels, split into six steps of 19. The five points stand at x =
  // 25, 44, 63, 82 and 101.
  const int step = (126 - 12) / 6;
  EXPECT_EQ(step, graph->m_nStep);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(6 + step * (i + 1), graph->m_points[i].x);
    EXPECT_GE(graph->m_points[i].y, 6);
    EXPECT_LE(graph->m_points[i].y, 6 + 84 + 1);
  }
  auto paint = [&](bool columns, bool enhanced) {
    g_currentProfile.Use3DEffect = enhanced;
    graph->SetColumns(columns);
    graph->SetColor(0xFF0000);
    wxBitmap bitmap(size.x, size.y, 24);
    wxMemoryDC dc(bitmap);
    graph->Draw(dc, size);
    // The bitmap has to be released from the DC before it is converted.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  };
  // Packs red highest, the reverse of SetColor(), so the 0xFF0000 set in paint() reads back as
  // 0x0000FF.
  auto rgb = [](const wxImage& image, int x, int y) {
    return (image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
  };
  // Columns, plain: white around, black axes, grey grid, blue bars of step - 6.
  wxImage image = paint(true, false);
  EXPECT_EQ(0xFFFFFF, rgb(image, 2, 2));
  EXPECT_EQ(0x000000, rgb(image, 6, 50));
  EXPECT_EQ(0x000000, rgb(image, 60, 90));
  EXPECT_EQ(0xC0C0C0, rgb(image, 100, 6));
  const wxPoint p = graph->m_points[2];
  const int width = step - 6;
  EXPECT_EQ(0x0000FF, rgb(image, p.x, std::min(p.y + 2, 88)));
  // The width is 13, so the bar starts 6 pixels left of the point; one pixel further must not be
  // blue. Row 89 lies just above the axis at 90.
  EXPECT_EQ(0x0000FF, rgb(image, p.x - width / 2, 89));
  EXPECT_NE(0x0000FF, rgb(image, p.x - width / 2 - 1, 89));
  // Enhanced graphics: a raised box, lighter at its top edge than its middle.
  image = paint(true, true);
  // y grows downwards, so the smallest y is the tallest bar.
  const wxPoint tall = *std::min_element(graph->m_points.begin(), graph->m_points.end(),
                                         [](const wxPoint& a, const wxPoint& b) { return a.y < b.y; });
  // The light lines stand above the box.
  const int above = rgb(image, tall.x, tall.y - 2);
  EXPECT_TRUE(above != 0xFFFFFF && above != 0xC0C0C0) << std::hex << above;
  // The same pixel drawn plain must be background or grid, which ties the difference to the
  // enhanced drawing.
  const int plain = rgb(paint(true, false), tall.x, tall.y - 2);
  EXPECT_TRUE(plain == 0xFFFFFF || plain == 0xC0C0C0) << std::hex << plain;
  // Line: 2 pixels wide, a 6 x 6 square on each point.
  image = paint(false, false);
  for (const wxPoint& point : graph->m_points) {
    EXPECT_EQ(0x0000FF, rgb(image, point.x - 3, point.y - 3));
    EXPECT_EQ(0x0000FF, rgb(image, point.x + 2, point.y + 2));
  }
  // The profile is global, so the setting is put back for later tests.
  g_currentProfile.Use3DEffect = 0;
}

}  // namespace
