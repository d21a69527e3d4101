#include "controls/EGridCtrl.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/spinbutt.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "controls/EGridSpin.h"
#include "controls/EGridTimeEdit.h"
#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "tests/controls/FieldKeys.h"
#include "tests/controls/RenderControl.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

// Values by (column, row); every store is written to the shared log between
// the notifications the parent logs.
class CTestSource : public CEGridDataSource {
 public:
  explicit CTestSource(std::vector<std::string>& log) : m_log(log) {}
  void GetCellValue(CGridValue* value, int column, int row) override {
    const auto it = values.find({column, row});
    *value = it != values.end() ? it->second : CGridValue();
  }
  void SetCellValue(int column, int row, const CGridValue& value) override {
    values[{column, row}] = value;
    m_log.push_back("set " + FormatGridValue(value));
  }
  std::map<std::pair<int, int>, CGridValue> values;

 private:
  std::vector<std::string>& m_log;
};

}  // namespace

class EGrid : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Grid", wxPoint(0, 0), wxSize(480, 320));
    panel_ = new wxPanel(frame_);
    other_ = new wxButton(panel_, wxID_ANY, "Other", wxPoint(380, 250), wxSize(80, 30));
    panel_->Bind(EVT_ZOLM_EGRID_VALUECHANGING, [this](CEGridEvent& event) {
      EXPECT_EQ(event.GetCode(), EGN_VALUECHANGING);
      EXPECT_EQ(event.GetId(), 1700);
      log_.push_back("changing " + FormatGridValue(event.value));
      cells_.push_back({event.nColumn, event.nRow});
      if (veto_) event.Veto();
    });
    panel_->Bind(EVT_ZOLM_EGRID_VALUECHANGED, [this](CEGridEvent& event) {
      EXPECT_EQ(event.GetCode(), EGN_VALUECHANGED);
      log_.push_back("changed " + FormatGridValue(event.value));
    });
    frame_->Show();
    PumpUntil([this] { return frame_->IsShownOnScreen(); });
  }
  void TearDown() override {
    if (frame_ != nullptr) frame_->Destroy();
    PumpIdle();
    ZolmTest::TearDown();
  }

  // A grid of `rows` rows whose columns open the given editor kinds.
  CEGridCtrl* MakeGrid(int rows, const std::vector<int>& kinds, wxWindow* parent = nullptr) {
    grid_ = new CEGridCtrl(parent != nullptr ? parent : panel_, 1700, wxPoint(10, 10), wxSize(360, 200));
    editors_.resize(kinds.size());
    for (std::size_t c = 0; c < kinds.size(); ++c) {
      grid_->InsertColumn(static_cast<int>(c), "C" + std::to_string(c), LVCFMT_LEFT, 80);
      EXPECT_NE(grid_->InitColumnCells(static_cast<int>(c)), nullptr);
      editors_[c].nKind = kinds[c];
      EXPECT_TRUE(grid_->SetColumnEditor(static_cast<int>(c), &editors_[c]));
    }
    for (int r = 0; r < rows; ++r) {
      grid_->InsertItem(r, "");
      EXPECT_TRUE(grid_->InsertRowCells(r));
    }
    grid_->m_pDataSource = &source_;
    return grid_;
  }

  // Keyboard focus to the grid, as a user's pointer gives it.
  void FocusGrid() {
    CTestInput sim;
    sim.MouseMove(grid_->ClientToScreen(wxPoint(5, 5)));
    PumpIdle();
    grid_->SetFocus();
    ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_; }));
  }
  void ClickCell(int row, int column) {
    wxRect cell;
    ASSERT_TRUE(grid_->GetCellBounds(row, column, cell));
    CTestInput sim;
    sim.MouseMove(grid_->ClientToScreen(cell.GetPosition() + wxPoint(5, cell.height / 2)));
    PumpIdle();
    sim.MouseClick();
    PumpIdle();
  }
  void Key(int key, int modifiers = wxMOD_NONE) {
    CTestInput sim;
    sim.Char(key, modifiers);
    PumpIdle();
  }
  // The focus to another control, so the open editor loses it.
  void FocusElsewhere() {
    other_->SetFocus();
    PumpIdle();
  }
  bool EditorOpen() const { return grid_->m_editing != FALSE; }
  std::string EditText() const { return grid_->GetNumberEditor()->GetValue().utf8_string(); }
  CGridValue& Value(int column, int row) { return source_.values[{column, row}]; }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  wxButton* other_ = nullptr;
  CEGridCtrl* grid_ = nullptr;
  std::vector<SEGRIDEDITOR> editors_;
  // Formats and overrides live as long as the grid that points at them.
  SEGRIDFORMAT format0_, format1_;
  SEGRIDEDITOR editor0_;
  CEGridCell cell0_;
  std::vector<std::string> log_;
  std::vector<std::pair<int, int>> cells_;
  CTestSource source_{log_};
  bool veto_ = false;
};

// --- Texts and painting ---------------------------------------------------------

TEST_F(EGrid, CellTextsFollowTheFormatTheEditorAndTheRowOverride) {
  MakeGrid(3, {EGRID_EDIT_NUMBER, EGRID_EDIT_LIST, EGRID_EDIT_DURATION});
  source_.m_list = {"Low", "Medium", "High"};
  format0_.bDuration = TRUE;
  ASSERT_TRUE(grid_->SetColumnFormat(2, &format0_));
  Value(0, 0) = CGridValue::I4(0);
  Value(1, 0) = CGridValue::I4(2);
  Value(2, 0) = CGridValue::R4(90.0f);
  Value(0, 1) = CGridValue::R8(2.5);
  Value(1, 1) = CGridValue::I4(7);  // beyond the choices
  Value(2, 1) = CGridValue::R4(1530.0f);
  Value(0, 2) = CGridValue::R4(0.0f);
  Value(2, 2) = CGridValue::R4(0.0f);

  EXPECT_EQ(grid_->GetCellText(0, 0), "");  // a zero without bShowZero is blank
  EXPECT_EQ(grid_->GetCellText(0, 1), "High");
  EXPECT_EQ(grid_->GetCellText(0, 2), "1:30");
  EXPECT_EQ(grid_->GetCellText(1, 0), "2.5");
  EXPECT_EQ(grid_->GetCellText(1, 1), "");  // nothing thrown, nothing shown
  EXPECT_EQ(grid_->GetCellText(1, 2), "25:30");
  EXPECT_EQ(grid_->GetCellText(2, 2), "");

  // A row override applies to every column of its row.
  format1_.bShowZero = TRUE;
  cell0_ = CEGridCell{&format1_, nullptr};
  ASSERT_TRUE(grid_->SetRowCell(2, &cell0_));
  EXPECT_EQ(grid_->GetCellText(2, 0), "0");
  EXPECT_EQ(grid_->GetCellText(2, 2), "0");  // the override has no duration flag
  EXPECT_EQ(grid_->GetCellText(0, 0), "");

  // The hour's leading zero of the locale.
  CFixedLocaleProvider german(SLocaleAnswers::Germany());
  CLocaleProviderGuard guard(german);
  InitLocaleFormats();
  EXPECT_EQ(grid_->GetCellText(0, 2), "01:30");
  ResetLocaleFormats();
}

TEST_F(EGrid, OwnerOperationsOutOfRangeAnswerFalseAndThrowNothing) {
  MakeGrid(2, {EGRID_EDIT_NUMBER, EGRID_EDIT_NUMBER});
  SEGRIDFORMAT& format = format0_;
  SEGRIDEDITOR& editor = editor0_;
  EXPECT_EQ(grid_->InitColumnCells(2), nullptr);
  EXPECT_EQ(grid_->InitColumnCells(-1), nullptr);
  EXPECT_FALSE(grid_->SetColumnFormat(2, &format));
  EXPECT_FALSE(grid_->SetColumnEditor(5, &editor));
  cell0_ = CEGridCell{&format, &editor};
  EXPECT_FALSE(grid_->SetRowCell(2, &cell0_));  // two slots only
  EXPECT_FALSE(grid_->SetRowCell(-1, &cell0_));
  EXPECT_FALSE(grid_->InsertRowCells(-1));
  EXPECT_TRUE(grid_->SetRowCell(1, &cell0_));
  EXPECT_EQ(grid_->GetCellEditor(1, 1), &editor);
  // A row beyond the slots uses the column's format and editor.
  grid_->InsertItem(2, "");
  EXPECT_EQ(grid_->GetCellEditor(2, 1), &editors_[1]);
  EXPECT_EQ(grid_->GetCellText(2, 1), "");
  // Inserting a slot moves the override down with its row.
  EXPECT_TRUE(grid_->InsertRowCells(0));
  EXPECT_EQ(grid_->GetCellEditor(2, 0), &editor);
  EXPECT_EQ(grid_->GetCellEditor(1, 0), &editors_[0]);
}

TEST_F(EGrid, PaintsFramesFillsAndTextColours) {
  MakeGrid(2, {EGRID_EDIT_NUMBER, EGRID_EDIT_NUMBER});
  SEGRIDFORMAT& left = format0_;
  left.crBack = RGB(255, 255, 200);
  left.crText = RGB(0, 0, 255);
  left.nFormat = DT_SINGLELINE | DT_VCENTER;  // 36
  SEGRIDFORMAT& centred = format1_;
  centred = left;
  centred.nFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;  // 37
  grid_->SetColumnFormat(0, &left);
  grid_->SetColumnFormat(1, &centred);
  Value(0, 0) = CGridValue::I4(888);
  Value(1, 0) = CGridValue::I4(888);
  wxRect c0, c1;
  ASSERT_TRUE(grid_->GetCellBounds(0, 0, c0));
  ASSERT_TRUE(grid_->GetCellBounds(0, 1, c1));
  EXPECT_EQ(c0.width, 80);
  EXPECT_EQ(c1.x, RectRight(c0));

  // Where the text's pixels lie in a cell, in a colour.
  auto textSpan = [](const wxImage& image, const wxRect& cell, COLORREF colour) {
    int first = -1, last = -1;
    for (int x = cell.x; x < RectRight(cell); ++x)
      for (int y = cell.y; y < RectBottom(cell); ++y)
        if (Pixel(image, x, y) == colour) {
          if (first < 0) first = x;
          last = x;
        }
    return std::make_pair(first, last);
  };

  grid_->m_gridStyle = 0;
  wxImage image = Render(*grid_);
  EXPECT_EQ(Pixel(image, c0.x, c0.y + 1), RGB(255, 255, 200));  // filled, no frame
  auto [first, last] = textSpan(image, c0, RGB(0, 0, 255));
  ASSERT_GE(first, 0) << "no text in the cell's colour";
  EXPECT_GE(first, c0.x + 2);
  EXPECT_LE(first, c0.x + 5);
  auto [cFirst, cLast] = textSpan(image, c1, RGB(0, 0, 255));
  ASSERT_GE(cFirst, 0);
  EXPECT_NEAR((cFirst + cLast) / 2.0, c1.x + c1.width / 2.0, 3.0);  // centred (37)

  grid_->m_gridStyle = 1;
  image = Render(*grid_);
  // A frame one pixel larger than the cell: its left, top and right lines.
  EXPECT_EQ(Pixel(image, c0.x, c0.y + 3), RGB(192, 192, 192));
  EXPECT_EQ(Pixel(image, c0.x + 10, c0.y), RGB(192, 192, 192));
  EXPECT_EQ(Pixel(image, RectRight(c1), c1.y + 3), RGB(192, 192, 192));
  EXPECT_EQ(Pixel(image, c0.x + 10, RectBottom(c0)), RGB(192, 192, 192));
  EXPECT_EQ(Pixel(image, c0.x + 1, c0.y + 1), RGB(255, 255, 200));

  grid_->Enable(false);
  image = Render(*grid_);
  EXPECT_EQ(textSpan(image, c0, RGB(0, 0, 255)).first, -1);
  EXPECT_GE(textSpan(image, c0, RGB(128, 128, 128)).first, c0.x + 2);
}

TEST_F(EGrid, InvalidTextIsSetForEnglishUsersOnly) {
  // The language variables go back as they were, for the cases after this.
  std::optional<std::string> saved[3];
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  for (int i = 0; i < 3; ++i)
    if (const char* value = std::getenv(names[i])) saved[i] = value;
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", "de_DE.UTF-8", 1);
  auto* german = new CEGridCtrl(panel_, wxID_ANY);
  setenv("LANG", "C", 1);
  auto* plain = new CEGridCtrl(panel_, wxID_ANY);
  for (int i = 0; i < 3; ++i)
    if (saved[i])
      setenv(names[i], saved[i]->c_str(), 1);
    else
      unsetenv(names[i]);
  EXPECT_EQ(german->m_invalidText, "");
  EXPECT_EQ(plain->m_invalidText, "The value is not valid.");
  german->Destroy();
  plain->Destroy();
}

// --- The number editor ------------------------------------------------------------

TEST_F(EGrid, TypingCommitsEachChangeBetweenTheTwoNotifications) {
  MakeGrid(2, {EGRID_EDIT_NUMBER});
  Value(0, 0) = CGridValue::I4(0);
  FocusGrid();
  ClickCell(0, 0);
  ASSERT_TRUE(PumpUntil([this] { return grid_->GetNumberEditor() != nullptr; }));
  EXPECT_EQ(EditText(), "0");  // blank in the cell, the digit in the editor
  EXPECT_TRUE(log_.empty()) << "opening commits nothing";
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));

  Key('1');
  Key('2');
  const std::vector<std::string> expected = {"changing 1", "set 1", "changed 1",
                                             "changing 12", "set 12", "changed 12"};
  EXPECT_EQ(log_, expected);
  EXPECT_TRUE(Value(0, 0) == CGridValue::I4(12));
  for (const auto& cell : cells_) EXPECT_EQ(cell, std::make_pair(0, 0));

  // Enter closes after one last commit; the focus is the grid's again.
  log_.clear();
  Key(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 12", "set 12", "changed 12"}));
  EXPECT_EQ(wxWindow::FindFocus(), grid_);
  EXPECT_EQ(grid_->GetNumberEditor(), nullptr);
  EXPECT_EQ(grid_->GetSpinButton(), nullptr);
}

TEST_F(EGrid, ARefusedValueIsNotStoredAndTheEditorStillClosesOnFocusLoss) {
  MakeGrid(1, {EGRID_EDIT_NUMBER});
  Value(0, 0) = CGridValue::R4(3.0f);
  FocusGrid();
  ClickCell(0, 0);
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));
  veto_ = true;
  Key('7');
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 7"}));
  FocusElsewhere();
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 7", "changing 7"}));
  EXPECT_TRUE(Value(0, 0) == CGridValue::R4(3.0f));
  EXPECT_EQ(grid_->GetNumberEditor(), nullptr);
}

TEST_F(EGrid, TheSpinStepsTheWholeNumberWithin0To1000) {
  MakeGrid(1, {EGRID_EDIT_NUMBER});
  Value(0, 0) = CGridValue::R4(2.5f);
  FocusGrid();
  ClickCell(0, 0);
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));
  ASSERT_NE(grid_->GetSpinButton(), nullptr);
  wxRect field = grid_->GetNumberEditor()->GetRect();
  wxRect spin = grid_->GetSpinButton()->GetRect();
  wxRect cell;
  grid_->GetCellBounds(0, 0, cell);
  EXPECT_EQ(field.x, cell.x);
  EXPECT_EQ(RectRight(spin), RectRight(cell));  // within the column it edits
  EXPECT_EQ(spin.x, RectRight(field));

  Key(WXK_UP);  // the arrow keys of the field step the spin
  EXPECT_EQ(EditText(), "3");
  Key(WXK_DOWN);
  Key(WXK_DOWN);
  EXPECT_EQ(EditText(), "1");
  EXPECT_TRUE(Value(0, 0) == CGridValue::R4(1.0f));

  // A click on the spin's upper half; the editor keeps the focus. The spin
  // is placed on screen only once the toolkit has laid it out and painted
  // it, which a loaded machine does after the editor has the focus.
  {
    ASSERT_TRUE(PumpShown(grid_->GetSpinButton()));
    const wxRect arrows = grid_->GetSpinButton()->GetScreenRect();
    CTestInput sim;
    sim.MouseMove(arrows.GetPosition() + wxPoint(arrows.width / 2, 2));
    PumpIdle();
    sim.MouseClick();
    PumpIdle();
  }
  EXPECT_EQ(EditText(), "2");
  EXPECT_TRUE(EditorOpen());
  EXPECT_EQ(wxWindow::FindFocus(), grid_->GetNumberEditor());

  grid_->GetNumberEditor()->SetValue("1000");
  log_.clear();
  Key(WXK_UP);
  EXPECT_EQ(EditText(), "1000");
  EXPECT_TRUE(log_.empty()) << "no step, no commit";
  grid_->GetNumberEditor()->SetValue("0");
  Key(WXK_DOWN);
  EXPECT_EQ(EditText(), "0");
}

TEST_F(EGrid, EscapePutsTheStartingTextBackAndCommitsIt) {
  MakeGrid(1, {EGRID_EDIT_NUMBER});
  Value(0, 0) = CGridValue::I4(5);
  FocusGrid();
  ClickCell(0, 0);
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));
  Key('8');
  EXPECT_TRUE(Value(0, 0) == CGridValue::I4(8));
  log_.clear();
  Key(WXK_ESCAPE);
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  EXPECT_TRUE(Value(0, 0) == CGridValue::I4(5));
  ASSERT_GE(log_.size(), 3u);
  EXPECT_EQ(log_[0], "changing 5");
  EXPECT_EQ(log_[1], "set 5");
  EXPECT_EQ(log_[2], "changed 5");
}

// --- Tab between number cells ---------------------------------------------------

TEST_F(EGrid, TabMovesBetweenNumberCellsInReadingOrder) {
  // Column 0 read-only, 1 number, 2 duration, 3 list, 4 number.
  MakeGrid(3, {EGRID_EDIT_NONE, EGRID_EDIT_NUMBER, EGRID_EDIT_DURATION, EGRID_EDIT_LIST,
               EGRID_EDIT_NUMBER});
  FocusGrid();
  struct Step {
    int key, modifiers;
    int row, column;  // the cell open afterwards
  };
  ASSERT_TRUE(grid_->BeginEdit(2, 4));  // the last number cell of the last row
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));
  const Step steps[] = {
      {WXK_TAB, wxMOD_NONE, 0, 1},   // wraps to the first of the first row
      {WXK_TAB, wxMOD_NONE, 0, 4},   // skips duration and list
      {WXK_TAB, wxMOD_NONE, 1, 1},   // wraps to the next row, skipping read-only
      {WXK_TAB, wxMOD_SHIFT, 0, 4},  // back
      {WXK_TAB, wxMOD_SHIFT, 0, 1},
      {WXK_TAB, wxMOD_SHIFT, 2, 4},  // back from the first to the last
  };
  for (const Step& step : steps) {
    Key(step.key, step.modifiers);
    ASSERT_TRUE(PumpUntil([this] { return EditorOpen() && grid_->GetNumberEditor() != nullptr; }));
    EXPECT_EQ(grid_->m_editRow, step.row);
    EXPECT_EQ(grid_->m_editCol, step.column);
    EXPECT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));
  }
}

TEST_F(EGrid, TabFromTheOnlyNumberCellOpensNothing) {
  MakeGrid(1, {EGRID_EDIT_NONE, EGRID_EDIT_NUMBER, EGRID_EDIT_LIST});
  FocusGrid();
  ASSERT_TRUE(grid_->BeginEdit(0, 1));
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));
  Key(WXK_TAB);
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  PumpIdle();
  EXPECT_FALSE(EditorOpen());
  EXPECT_FALSE(grid_->BeginEdit(0, 0)) << "read-only cells never open";
}

TEST_F(EGrid, TabEnterAndEscapeInTheEditorNeverReachTheDialog) {
  wxDialog* dialog = new wxDialog(frame_, wxID_ANY, "Dialog", wxPoint(20, 20), wxSize(420, 300));
  auto* ok = new wxButton(dialog, wxID_OK, "OK", wxPoint(240, 230), wxSize(70, 30));
  new wxButton(dialog, wxID_CANCEL, "Cancel", wxPoint(320, 230), wxSize(70, 30));
  ok->SetDefault();
  int pressed = 0;
  dialog->Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent&) { ++pressed; });
  dialog->Bind(wxEVT_CLOSE_WINDOW, [&pressed](wxCloseEvent&) { ++pressed; });
  dialog->Bind(EVT_ZOLM_EGRID_VALUECHANGED, [this](CEGridEvent& e) { log_.push_back("changed " + FormatGridValue(e.value)); });
  MakeGrid(2, {EGRID_EDIT_NUMBER, EGRID_EDIT_NUMBER, EGRID_EDIT_DURATION, EGRID_EDIT_LIST}, dialog);
  source_.m_list = {"A", "B"};
  dialog->Show();
  ASSERT_TRUE(PumpUntil([dialog] { return dialog->IsShownOnScreen(); }));
  FocusGrid();
  // Every editor kind keeps the three keys from the dialog.
  for (int column : {0, 2, 3}) {
    for (int key : {WXK_TAB, WXK_RETURN, WXK_ESCAPE}) {
      ASSERT_TRUE(grid_->BeginEdit(0, column));
      ASSERT_TRUE(PumpUntil([this] {
        const wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && focus != grid_ && focus->GetParent() == grid_;
      }));
      Key(key);
      PumpIdle();
      EXPECT_EQ(pressed, 0) << "column " << column << ", key " << key;
      EXPECT_TRUE(dialog->IsShown()) << "column " << column << ", key " << key;
      if (EditorOpen()) {
        ASSERT_TRUE(grid_->EndEdit(false));
      }
    }
  }
  EXPECT_FALSE(log_.empty());
  // Return on a list with a choice made: the toolkit's list box answers it as
  // a double click, and presses the default button when nobody takes that.
  Value(3, 1) = CGridValue::I4(0);
  ASSERT_TRUE(grid_->BeginEdit(1, 3));
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetListEditor(); }));
  Key(WXK_DOWN);
  Key(WXK_RETURN);
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  PumpIdle();
  EXPECT_EQ(pressed, 0);
  EXPECT_TRUE(dialog->IsShown());
  EXPECT_EQ(log_.back(), "changed 1") << "the choice is stored once the list closes";
  dialog->Destroy();
  grid_ = nullptr;
}

// --- The choice list and the duration editor -----------------------------------

// A list whose entries are wider than their 80-pixel cell opens as wide as
// its longest entry, reaching left where the grid's right edge would cut it.
TEST_F(EGrid, AChoiceListIsAsWideAsItsLongestEntry) {
  MakeGrid(1, {EGRID_EDIT_NUMBER, EGRID_EDIT_NUMBER, EGRID_EDIT_NUMBER, EGRID_EDIT_LIST});
  source_.m_list = {"mg/dL", "\u00B5mol/L per litre of blood"};
  FocusGrid();
  ASSERT_TRUE(grid_->BeginEdit(0, 3));
  wxListBox* list = grid_->GetListEditor();
  ASSERT_NE(nullptr, list);
  const int longest = list->GetTextExtent(wxString::FromUTF8(source_.m_list[1])).x;
  EXPECT_GT(list->GetSize().x, longest);
  EXPECT_GE(list->GetPosition().x, 0);
  EXPECT_LE(list->GetRect().GetRight(), grid_->GetClientSize().x);
  ASSERT_TRUE(grid_->EndEdit(false));
}

TEST_F(EGrid, AChoiceListOpensUnderTheCellAndCommitsTheIndexOnFocusLoss) {
  MakeGrid(2, {EGRID_EDIT_LIST});
  source_.m_list = {"None", "Light", "Heavy", "Extreme"};
  Value(0, 0) = CGridValue::I4(1);
  FocusGrid();
  ClickCell(0, 0);
  ASSERT_TRUE(PumpUntil([this] { return grid_->GetListEditor() != nullptr; }));
  wxListBox* list = grid_->GetListEditor();
  wxRect cell;
  grid_->GetCellBounds(0, 0, cell);
  EXPECT_EQ(list->GetRect(), wxRect(cell.x, cell.y, cell.width, cell.height + 100));
  EXPECT_EQ(list->GetSelection(), 1);
  EXPECT_EQ(list->GetCount(), 4u);
  ASSERT_TRUE(PumpUntil([list] { return wxWindow::FindFocus() == list; }));

  list->SetSelection(2);
  veto_ = true;
  FocusElsewhere();
  // Refused: the list stays open and takes the focus back.
  EXPECT_TRUE(PumpUntil([list] { return wxWindow::FindFocus() == list; }));
  EXPECT_TRUE(EditorOpen());
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 2"}));

  veto_ = false;
  log_.clear();
  FocusElsewhere();
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 2", "set 2", "changed 2"}));
  EXPECT_TRUE(Value(0, 0) == CGridValue::I4(2));
  EXPECT_EQ(grid_->GetListEditor(), nullptr);
}

TEST_F(EGrid, AChoiceListWithNothingSelectedStoresNothing) {
  MakeGrid(2, {EGRID_EDIT_LIST});
  source_.m_list = {"None", "Light"};
  Value(0, 1) = CGridValue::I4(9);  // beyond the list: opens with nothing selected
  FocusGrid();
  ASSERT_TRUE(grid_->BeginEdit(1, 0));
  ASSERT_NE(grid_->GetListEditor(), nullptr);
  EXPECT_EQ(grid_->GetListEditor()->GetSelection(), wxNOT_FOUND);
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetListEditor(); }));
  FocusElsewhere();
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  EXPECT_TRUE(log_.empty());
  EXPECT_TRUE(Value(0, 1) == CGridValue::I4(9));
}

TEST_F(EGrid, ADurationOpensAtItsTimeOfDayAndCommitsMinutes) {
  MakeGrid(2, {EGRID_EDIT_DURATION});
  format0_.bDuration = TRUE;
  grid_->SetColumnFormat(0, &format0_);
  Value(0, 0) = CGridValue::R4(90.0f);
  Value(0, 1) = CGridValue::R4(1530.0f);  // a day and 1:30
  FocusGrid();
  ClickCell(0, 0);
  ASSERT_TRUE(PumpUntil([this] { return grid_->GetDurationEditor() != nullptr; }));
  CEGridTimeEdit* picker = grid_->GetDurationEditor();
  EXPECT_EQ(picker->GetText(), "1:30");
  wxRect cell;
  grid_->GetCellBounds(0, 0, cell);
  EXPECT_EQ(picker->GetRect(), wxRect(cell.x - 1, cell.y - 1, cell.width + 2, cell.height + 2));
  ASSERT_TRUE(PumpUntil([picker] { return wxWindow::FindFocus() == picker; }));

  // Picking 2:15 by keys: hours, to the minutes, minutes.
  Key('2');
  Key(WXK_RIGHT);
  Key('1');
  Key('5');
  EXPECT_EQ(picker->GetText(), "2:15");
  EXPECT_TRUE(log_.empty()) << "the duration stores when it closes";
  veto_ = true;
  FocusElsewhere();
  EXPECT_TRUE(PumpUntil([picker] { return wxWindow::FindFocus() == picker; }));
  EXPECT_TRUE(EditorOpen());
  veto_ = false;
  log_.clear();
  FocusElsewhere();
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 135", "set 135", "changed 135"}));
  EXPECT_TRUE(Value(0, 0) == CGridValue::R4(135.0f));

  // The whole days of the old value stay.
  ASSERT_TRUE(grid_->BeginEdit(1, 0));
  EXPECT_EQ(grid_->GetDurationEditor()->GetText(), "1:30");
  grid_->GetDurationEditor()->SetTime(2, 15);
  EXPECT_TRUE(grid_->EndEdit());
  EXPECT_TRUE(Value(0, 1) == CGridValue::R4(1575.0f));
}

TEST(TimeFields, TypingAndSteppingFollowTheFields) {
  CTimeFields fields;
  fields.Set(1, 30);
  fields.TypeDigit(2);  // could become 2x: waits for a second digit
  EXPECT_EQ(fields.Hours(), 2);
  EXPECT_EQ(fields.ActiveField(), 0);
  fields.TypeDigit(3);  // 23: full, on to the minutes
  EXPECT_EQ(fields.Hours(), 23);
  EXPECT_EQ(fields.ActiveField(), 1);
  fields.TypeDigit(7);  // 7x cannot be a minute: 07 at once
  EXPECT_EQ(fields.Minutes(), 7);
  fields.TypeDigit(4);
  EXPECT_EQ(fields.Minutes(), 4);
  fields.TypeDigit(5);
  EXPECT_EQ(fields.Minutes(), 45);
  fields.Step(15);
  EXPECT_EQ(fields.Minutes(), 0);  // round the range
  fields.SetActiveField(0);
  fields.Step(1);
  EXPECT_EQ(fields.Hours(), 0);
  fields.Step(-1);
  EXPECT_EQ(fields.Hours(), 23);
  fields.TypeDigit(3);  // 3x cannot be an hour
  EXPECT_EQ(fields.Hours(), 3);
  EXPECT_EQ(fields.ActiveField(), 1);
  EXPECT_EQ(fields.Text(false, ":"), "3:00");
  EXPECT_EQ(fields.Text(true, "."), "03.00");
  fields.Set(30, 70);
  EXPECT_EQ(fields.MinutesOfDay(), 23 * 60 + 59);
}

// A span of days (a multi-day hike) counts its hours past 23: it is set and
// stepped whole, and stepping never drops a day.
TEST(TimeFields, ASpanOfDaysKeepsItsHours) {
  CTimeFields fields;
  fields.SetShowSeconds(true);
  fields.SetMaxHours(999);
  fields.SetTotalSeconds(25 * 3600 + 15);
  EXPECT_EQ(fields.Text(false, ":"), "25:00:15");
  fields.Step(1);
  EXPECT_EQ(fields.TotalSeconds(), 26 * 3600 + 15);
  fields.Step(-2);
  EXPECT_EQ(fields.TotalSeconds(), 24 * 3600 + 15);
  fields.Set(999, 0);
  fields.Step(1);  // round its range
  EXPECT_EQ(fields.Hours(), 0);
  fields.SetTotalSeconds(2000LL * 3600);
  EXPECT_EQ(fields.Text(false, ":"), "999:59:59");
  // A field of a day keeps to it.
  CTimeFields day;
  day.SetTotalSeconds(25 * 3600);
  EXPECT_EQ(day.TotalSeconds(), 24 * 3600 - 1);
}

// What people type into a time field, and what they mean by it: digits
// alone fill two digits a field in every time field (also the workout's
// duration, whose hours go past 99), separators end a field, Backspace
// starts one again, and a paste replaces the value. Hours past 99 take the
// separator after their three digits.
TEST(TimeFields, KeystrokesPeopleTypeGiveTheTimeTheyMean) {
  const struct {
    int maxHours;
    bool seconds;    // shown
    const char* keys;   // as in TypeKeys: digits, ':' the separator, B Backspace
    const char* paste;  // pasted after the keys; null: none
    const char* text;
    long long total;
  } cases[] = {
      // A duration of 45 minutes, typed as digits.
      {23, true, "004500", nullptr, "0:45:00", 2700},
      {23, false, "0045", nullptr, "0:45", 2700},
      // The same six digits where the seconds are hidden: the two zeros
      // that end them are the seconds, and the value is what is shown.
      {23, false, "004500", nullptr, "0:45", 2700},
      {999, false, "004500", nullptr, "0:45", 2700},
      {999, false, "013000", nullptr, "1:30", 5400},
      {23, false, "00450", nullptr, "0:45", 2700},
      // Other digits typed on after the minutes type them again.
      {23, false, "004550", nullptr, "0:50", 3000},
      {999, false, "004550", nullptr, "0:50", 3000},
      {23, false, "004505", nullptr, "0:05", 300},
      {23, false, "003215", nullptr, "0:15", 900},
      {999, false, "0045007", nullptr, "0:07", 420},
      // Seconds typed after a separator are passed over: none is stored.
      {23, false, "00:32:15", nullptr, "0:32", 1920},
      {999, false, "0:32:15", nullptr, "0:32", 1920},
      {999, false, "125:30:15", nullptr, "125:30", 125 * 3600 + 1800},
      {23, false, "00:32:15", "0:45:50", "0:45", 2700},
      {999, true, "004500", nullptr, "0:45:00", 2700},
      {999, false, "0045", nullptr, "0:45", 2700},
      {23, false, "0130", nullptr, "1:30", 5400},
      {999, false, "0130", nullptr, "1:30", 5400},
      {999, true, "013000", nullptr, "1:30:00", 5400},
      {999, true, "2500", nullptr, "25:00:00", 90000},
      {999, true, "1030", nullptr, "10:30:00", 37800},
      // With separators.
      {23, true, "0:45:00", nullptr, "0:45:00", 2700},
      {23, true, "00:45:00", nullptr, "0:45:00", 2700},
      {999, true, "0:45:00", nullptr, "0:45:00", 2700},
      {999, true, "00:45", nullptr, "0:45:00", 2700},
      {999, false, "1:30", nullptr, "1:30", 5400},
      {999, true, "12:5:", nullptr, "12:05:00", 43500},
      {999, true, "45:", nullptr, "45:10:00", 162600},  // typed hours leave the minutes
      // Hours past 99: three digits, then the separator.
      {999, true, "125:30:00", nullptr, "125:30:00", 125 * 3600 + 1800},
      {999, false, "125:30", nullptr, "125:30", 125 * 3600 + 1800},
      {999, true, "100:", nullptr, "100:10:00", 360600},  // the minutes as they were
      {999, true, "1255", nullptr, "12:55:00", 46500},  // without the separator: 12 hours
      {23, true, "125:", nullptr, "12:05:00", 43500},    // a field of a day has no such hours
      // Backspace.
      {23, false, "2B0045", nullptr, "0:45", 2700},
      {999, false, "0045B30", nullptr, "0:30", 1800},
      {999, true, "004B500", nullptr, "0:50:00", 3000},
      // A paste replaces the value.
      {23, true, "", "0:45:00", "0:45:00", 2700},
      {23, false, "", " 0:45 ", "0:45", 2700},
      {999, false, "", "004500", "0:45", 2700},
      {999, true, "", "0045", "0:45:00", 2700},
      {999, true, "", "125:30:00", "125:30:00", 125 * 3600 + 1800},
      {999, true, "0130", "1:05", "1:05:00", 3900},
      {23, true, "0130", "25:00", "1:30:00", 5400},     // no hour 25 in a day: refused
      {999, true, "0130", "45 min", "1:30:00", 5400},   // no time: refused
      {999, true, "0130", "1:60", "1:30:00", 5400},
      {999, true, "0130", "", "1:30:00", 5400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " then " + (c.paste ? c.paste : "no paste") + " up to " +
                 std::to_string(c.maxHours) + (c.seconds ? " with seconds" : ""));
    CTimeFields fields;
    fields.SetShowSeconds(c.seconds);
    fields.SetMaxHours(c.maxHours);
    fields.Set(7, 10, 0);
    fields.SetActiveField(0);
    TypeKeys(fields, c.keys);
    if (c.paste != nullptr) fields.Paste(c.paste, ":");
    EXPECT_EQ(c.text, fields.Text(false, ":"));
    EXPECT_EQ(c.total, fields.TotalSeconds());
  }
}

TEST(TimeFields, ATwelveHourClockShowsAMarkerAndKeepsTheHalfOfTheDay) {
  CTimeFields fields;
  fields.SetTwelveHour(true);
  const struct {
    int hours;
    const char* text;
  } cases[] = {{0, "12:05 AM"}, {9, "9:05 AM"}, {12, "12:05 PM"}, {23, "11:05 PM"}};
  for (const auto& c : cases) {
    fields.Set(c.hours, 5);
    EXPECT_EQ(c.text, fields.Text(false, ":")) << c.hours;
  }
  EXPECT_EQ("11:05 nm", fields.Text(false, ":", "vm", "nm"));
  fields.SetActiveField(0);
  fields.Step(1);  // 11 PM steps on to midnight
  EXPECT_EQ(0, fields.Hours());
  fields.Set(15, 0);
  fields.SetActiveField(0);
  fields.TypeDigit(1);  // could become 1x: waits
  EXPECT_EQ(13, fields.Hours());
  fields.TypeDigit(2);  // 12 in the afternoon is noon
  EXPECT_EQ(12, fields.Hours());
  EXPECT_EQ(1, fields.ActiveField());
  fields.SetActiveField(2);
  EXPECT_EQ(2, fields.ActiveField());
  fields.Step(1);  // the marker switches the half of the day
  EXPECT_EQ(0, fields.Hours());
  fields.TypeDigit(7);  // digits do not reach the marker
  EXPECT_EQ(0, fields.Hours());
  fields.SetAfternoon(true);
  EXPECT_EQ(12, fields.Hours());
  fields.SetTwelveHour(false);
  EXPECT_EQ(1, fields.ActiveField());
  fields.SetActiveField(2);
  EXPECT_EQ(1, fields.ActiveField());  // no marker on a 24-hour clock
}

TEST(TimeFields, KeySequencesWithSeconds) {
  const struct {
    long long start;  // seconds
    bool twelveHour;
    const char* keys;
    const char* text;
    int field;
  } cases[] = {
      {0, false, "013045", "1:30:45", 2},        // each field fills and hands on
      {0, false, "13045", "13:04:05", 2},
      {0, false, "1:5:7", "1:05:07", 2},         // the separator ends a short field
      {0, false, "01:30:45", "1:30:45", 2},      // and after a full one is no move
      {0, false, "235959", "23:59:59", 2},       // the top of the range
      {0, false, "99", "9:09:00", 2},            // no hour 9x: the 9 alone, then minutes
      {0, false, "2", "2:00:00", 0},             // 2x could follow: waits
      {0, false, "24", "4:00:00", 1},            // 24 is no hour: the 4 alone
      {3723, false, "RU", "1:03:03", 1},         // 1:02:03, the minutes up
      {3723, false, "RRD", "1:02:02", 2},        // the seconds down
      {0, false, "RRD", "0:00:59", 2},           // round the seconds' range
      {0, false, "D", "23:00:00", 0},            // round the hours'
      {3723, false, "RRRRU", "1:02:04", 2},      // Right stops at the last field
      {3723, false, "RRLLLU", "2:02:03", 0},     // Left stops at the first
      {3723, false, "RB", "1:00:03", 1},         // Backspace clears the field
      {3723, false, "RB45", "1:45:03", 2},       // and typing starts again
      {90000, false, "", "23:59:59", 0},         // a longer span is held at the top
      {-5, false, "", "0:00:00", 0},
      {13 * 3600, true, "RRRU", "1:00:00 AM", 3},    // the marker is the last field
      {13 * 3600, true, "RRR7:", "1:00:00 PM", 3},   // digits and separators miss it
      {13 * 3600, true, "11", "11:00:00 PM", 1},     // the hours keep the half of the day
      {1 * 3600, true, "12", "12:00:00 AM", 1},      // 12 in the morning is midnight
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + " from " + std::to_string(c.start));
    CTimeFields fields;
    fields.SetShowSeconds(true);
    fields.SetTwelveHour(c.twelveHour);
    fields.SetTotalSeconds(c.start);
    TypeKeys(fields, c.keys);
    EXPECT_EQ(c.text, fields.Text(false, ":"));
    EXPECT_EQ(c.field, fields.ActiveField());
  }
}

TEST(TimeFields, SecondsComeAndGoWithTheirField) {
  CTimeFields fields;
  fields.SetShowSeconds(true);
  fields.SetTotalSeconds(3725);
  EXPECT_EQ(3725, fields.TotalSeconds());
  EXPECT_EQ("01.02.05", fields.Text(true, "."));
  fields.SetActiveField(2);
  fields.SetShowSeconds(false);  // hidden seconds stay part of the value
  EXPECT_EQ(1, fields.ActiveField());
  EXPECT_EQ(3725, fields.TotalSeconds());
  EXPECT_EQ("1:02", fields.Text(false, ":"));
  TypeKeys(fields, "0:7");  // without seconds the separator stays on the minutes
  EXPECT_EQ("1:07", fields.Text(false, ":"));
  EXPECT_EQ(3600 + 7 * 60 + 5, fields.TotalSeconds());
}

// A value given while the seconds are hidden keeps them: shown later, or
// stepped up and back down, it is the value given.
TEST(TimeFields, SecondsGivenWhileHiddenAreKept) {
  const struct {
    const char* keys;  // typed while hidden
    bool showAfter;
    long long total;
    const char* text;
  } cases[] = {
      {"", true, 1935, "0:32:15"},
      {"UD", false, 1935, "0:32"},
      {"RUD", true, 1935, "0:32:15"},
      {"RU", false, 1995, "0:33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    CTimeFields fields;
    fields.SetTotalSeconds(1935);
    TypeKeys(fields, c.keys);
    fields.SetShowSeconds(c.showAfter);
    EXPECT_EQ(c.total, fields.TotalSeconds());
    EXPECT_EQ(c.text, fields.Text(false, ":"));
  }
}

// --- Clicks, scrolling, hiding and destruction ----------------------------------

TEST_F(EGrid, ScrollingCommitsAndClosesTheEditorFirst) {
  MakeGrid(40, {EGRID_EDIT_NUMBER, EGRID_EDIT_NUMBER});
  Value(1, 0) = CGridValue::I4(1);
  FocusGrid();
  ClickCell(0, 1);
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));
  EXPECT_EQ(grid_->m_editRow, 0);
  EXPECT_EQ(grid_->m_editCol, 1);
  log_.clear();
  grid_->Scroll(wxSize(0, grid_->GetRowHeight() * 3));
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 1", "set 1", "changed 1"}));
  EXPECT_EQ(grid_->GetTopIndex(), 3);

  // The wheel as well.
  ClickCell(5, 0);
  ASSERT_TRUE(PumpUntil([this] { return grid_->GetNumberEditor() != nullptr; }));
  EXPECT_EQ(grid_->m_editRow, 5);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = -120;
  wheel.m_wheelDelta = 120;
  wheel.m_linesPerAction = 3;
  wheel.SetEventObject(grid_);
  grid_->GetEventHandler()->ProcessEvent(wheel);
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(grid_->GetNumberEditor(), nullptr);
}

TEST_F(EGrid, DestroyingTheGridCommitsTheOpenEditor) {
  MakeGrid(1, {EGRID_EDIT_DURATION});
  Value(0, 0) = CGridValue::R4(60.0f);
  ASSERT_TRUE(grid_->BeginEdit(0, 0));
  grid_->GetDurationEditor()->SetTime(0, 45);
  grid_->Destroy();
  grid_ = nullptr;
  EXPECT_TRUE(Value(0, 0) == CGridValue::R4(45.0f));
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 45", "set 45", "changed 45"}));
}

TEST_F(EGrid, ACellRemovedByTheCommitOfTheOpenEditorDoesNotOpen) {
  MakeGrid(3, {EGRID_EDIT_NUMBER});
  Value(0, 0) = CGridValue::I4(1);
  // The owner drops the last row when a value is stored.
  panel_->Bind(EVT_ZOLM_EGRID_VALUECHANGED, [this](CEGridEvent& event) {
    event.Skip();
    if (grid_->GetItemCount() == 3) grid_->DeleteItem(2);
  });
  ASSERT_TRUE(grid_->BeginEdit(0, 0));
  EXPECT_FALSE(grid_->BeginEdit(2, 0));
  EXPECT_FALSE(EditorOpen());
  EXPECT_EQ(grid_->GetNumberEditor(), nullptr);
}

TEST_F(EGrid, HidingTheWindowCommitsTheOpenEditor) {
  MakeGrid(1, {EGRID_EDIT_LIST});
  source_.m_list = {"A", "B", "C"};
  Value(0, 0) = CGridValue::I4(0);
  ASSERT_TRUE(grid_->BeginEdit(0, 0));
  grid_->GetListEditor()->SetSelection(1);
  frame_->Hide();
  EXPECT_FALSE(EditorOpen());
  EXPECT_TRUE(Value(0, 0) == CGridValue::I4(1));
}

TEST_F(EGrid, AClickOnAnotherCellCommitsTheOpenEditorAndOpensThatCell) {
  MakeGrid(3, {EGRID_EDIT_NUMBER, EGRID_EDIT_DURATION, EGRID_EDIT_NONE});
  Value(0, 0) = CGridValue::I4(4);
  FocusGrid();
  ClickCell(0, 0);
  ASSERT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == grid_->GetNumberEditor(); }));
  ClickCell(2, 1);
  ASSERT_TRUE(PumpUntil([this] { return grid_->GetDurationEditor() != nullptr; }));
  EXPECT_EQ(grid_->m_editRow, 2);
  EXPECT_EQ(grid_->m_editCol, 1);
  EXPECT_EQ(grid_->GetNumberEditor(), nullptr);
  EXPECT_EQ(log_, (std::vector<std::string>{"changing 4", "set 4", "changed 4"}));
  // A read-only cell closes the editor and opens nothing.
  ClickCell(1, 2);
  EXPECT_TRUE(PumpUntil([this] { return !EditorOpen(); }));
  PumpIdle();
  EXPECT_FALSE(EditorOpen());
}
