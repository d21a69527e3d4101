// The custom-field rows over a diary: loading the rows from a record, the
// menu a row's button opens, choosing, adding, editing, clearing and
// deleting definitions, and the values' exchange under both decimal
// separators. The editors (meal, health record, workout) each bind these rows
// to their own controls and record.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>

#include "controls/ButtonEx.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"
#include "tests/support/GuiPump.h"
#include "tests/workouts/GearsFixture.h"
#include "workouts/CustomFieldRows.h"

namespace {

constexpr char kMealQuestion[] = "Are you sure you want to delete \"%s\"?";

class CustomFieldRowsTest : public GearsTest {
 protected:
  void SetUp() override {
    GearsTest::SetUp();
    frame_ = new wxFrame(nullptr, wxID_ANY, "rows");
    for (int row = 0; row < 4; ++row) {
      SCustomFieldRowControls c;
      c.label = new wxStaticText(frame_, wxID_ANY, "<...>");
      c.choice = new wxChoice(frame_, wxID_ANY);
      c.number = new wxTextCtrl(frame_, wxID_ANY);
      c.button = new CButtonEx(frame_, 1572 + row, wxString());
      controls_[row] = c;
    }
    frame_->Show();
  }
  void TearDown() override {
    rows_.reset();
    frame_->Destroy();
    wxYield();
    GearsTest::TearDown();
  }

  // The rows over record_, as the meal editor sets them up; the menu is
  // answered by menuAnswer_ and its texts kept in menu_.
  CCustomFieldRows& Open(SCustomFieldIdRule rule = {10000, 30000, false}) {
    rows_ = std::make_unique<CCustomFieldRows>(&doc(), SCustomFieldRowsSetup{rule, kMealQuestion});
    for (int row = 0; row < 4; ++row) rows_->BindRow(row, controls_[row]);
    rows_->BindRecord({&ids_[0], &ids_[1], &ids_[2], &ids_[3]}, {&values_[0], &values_[1], &values_[2], &values_[3]});
    rows_->m_exchange = [this](bool save) {
      ++exchanges_;
      rows_->Exchange(save);
    };
    rows_->m_runPopupMenu = [this](wxWindow&, wxMenu& menu, const wxPoint&) {
      menu_.clear();
      for (wxMenuItem* item : menu.GetMenuItems()) {
        if (!menu_.empty()) menu_ += "|";
        menu_ += item->IsSeparator() ? "-" : FromWx(item->GetItemLabel()) + (item->IsEnabled() ? "" : "(off)");
      }
      return menuAnswer_;
    };
    rows_->LoadDefinitions();
    rows_->Exchange(false);
    return *rows_;
  }

  WORD StoreField(const std::string& name, DWORD flags, const std::string& notes = std::string()) {
    CTypedName field(kTypeCustomField);
    field.Name = name;
    field.Notes = notes;
    EXPECT_TRUE(doc().AddNewTypedName(field));
    field.Name_Flags = flags;
    EXPECT_TRUE(db().StampAndUpdateTypedName(field, 0x010));
    return field.Id;
  }
  std::string Label(int row) { return FromWx(controls_[row].label->GetLabel()); }

  wxFrame* frame_ = nullptr;
  std::array<SCustomFieldRowControls, 4> controls_{};
  std::unique_ptr<CCustomFieldRows> rows_;
  std::array<std::int16_t, 4> ids_{};
  std::array<float, 4> values_{};
  std::string menu_;
  int menuAnswer_ = wxID_NONE;
  int exchanges_ = 0;
};

TEST_F(CustomFieldRowsTest, RowsLoadChooseAndStoreListAndNumberFields) {
  const WORD hunger = StoreField("Hunger", kNameFlagInUse | kCustomFieldList, "Low\nHigh");
  const WORD weight = StoreField("weight", kNameFlagInUse);
  const WORD gone = StoreField("Gone", kCustomFieldList, "a\nb");  // marked deleted
  const WORD zero = StoreField("Zero", kNameFlagInUse | kCustomFieldShowZero);
  ids_ = {static_cast<std::int16_t>(gone), 0, static_cast<std::int16_t>(zero), 4321};  // 4321: missing
  values_ = {2.0f, 9.0f, 0.0f, 7.0f};
  CCustomFieldRows& rows = Open();

  // A definition only marked deleted still shows in its row, with its value.
  EXPECT_EQ("Gone:", Label(0));
  EXPECT_EQ(2, controls_[0].choice->GetSelection());
  EXPECT_EQ("<...>", Label(1));
  EXPECT_FALSE(controls_[1].choice->IsEnabled());
  EXPECT_FALSE(controls_[1].number->IsShown());
  EXPECT_EQ("0", FromWx(controls_[2].number->GetValue()));  // shows zero (0x20)
  EXPECT_EQ("<...>", Label(3));
  EXPECT_TRUE(rows.IsShown(zero));
  EXPECT_FALSE(rows.IsShown(hunger));

  // Row 2's menu: neither the shown nor the deleted definitions.
  menuAnswer_ = hunger;
  rows.OnRowButton(1);
  EXPECT_EQ("Hunger|weight|-|Add Field|Edit (off)|Delete (off)", menu_);
  EXPECT_EQ(1, rows.GetCurrentRow());
  EXPECT_EQ("Hunger:", Label(1));
  EXPECT_TRUE(controls_[1].choice->IsShown());
  EXPECT_EQ(3u, controls_[1].choice->GetCount());
  EXPECT_EQ(0, controls_[1].choice->GetSelection());  // the blank entry
  EXPECT_FLOAT_EQ(9.0f, values_[1]);                  // the value waits for the exchange

  // With a definition the row offers Clear, Edit and Delete.
  menuAnswer_ = wxID_NONE;
  rows.OnRowButton(1);
  EXPECT_EQ("weight|-|Clear Field|-|Add Field|Edit Hunger|Delete Hunger", menu_);

  controls_[1].choice->SetSelection(2);
  rows.Exchange(true);
  EXPECT_EQ((std::array<std::int16_t, 4>{static_cast<std::int16_t>(gone), static_cast<std::int16_t>(hunger),
                                         static_cast<std::int16_t>(zero), 0}),
            ids_);
  EXPECT_FLOAT_EQ(2.0f, values_[1]);
  EXPECT_FLOAT_EQ(7.0f, values_[3]);  // a missing definition stores id 0, the value stays

  // A number field in the user's notation.
  CFixedLocaleProvider comma(SLocaleAnswers::Germany());
  CLocaleProviderGuard guard(comma);
  menuAnswer_ = weight;
  rows.OnRowButton(3);
  EXPECT_TRUE(controls_[3].number->IsShown());
  EXPECT_FALSE(controls_[3].choice->IsShown());
  controls_[3].number->ChangeValue("2,5 kg");
  rows.Exchange(true);
  EXPECT_EQ(static_cast<std::int16_t>(weight), ids_[3]);
  EXPECT_FLOAT_EQ(2.5f, values_[3]);
  values_[3] = 0.0f;
  rows.Exchange(false);
  EXPECT_EQ("", FromWx(controls_[3].number->GetValue()));
  values_[3] = 1.25f;
  rows.Exchange(false);
  EXPECT_EQ("1,25", FromWx(controls_[3].number->GetValue()));

  // Clear Field: id 0 on the next exchange, the old value kept.
  menuAnswer_ = kIdCustomFieldClear;
  rows.OnRowButton(3);
  EXPECT_EQ("<...>", Label(3));
  rows.Exchange(true);
  EXPECT_EQ(0, ids_[3]);
  EXPECT_FLOAT_EQ(1.25f, values_[3]);
  // A command the row does not have now does nothing.
  EXPECT_FALSE(rows.RunCommand(kIdCustomFieldEdit));
}

TEST_F(CustomFieldRowsTest, AddEditAndDeleteDefinitions) {
  const WORD hunger = StoreField("Hunger", kNameFlagInUse | kCustomFieldList | 0x80, "Low\nHigh");
  ids_ = {0, static_cast<std::int16_t>(hunger), 0, 0};
  values_ = {5.0f, 1.0f, 0.0f, 0.0f};
  CCustomFieldRows& rows = Open();

  // Add Field: the editor's record goes into the row, the row's value to 0.
  std::string caption;
  rows.m_runFieldDlg = [&](wxWindow*, CZynDoc*, const std::string& title, CTypedName& field) {
    caption = title;
    EXPECT_EQ(0, field.Id);
    field.Name = "Sleep";
    EXPECT_TRUE(doc().AddNewTypedName(field));
    return IDOK;
  };
  menuAnswer_ = kIdCustomFieldAdd;
  rows.OnRowButton(0);
  EXPECT_EQ("Add Custom Field", caption);
  EXPECT_EQ("Sleep:", Label(0));
  EXPECT_FLOAT_EQ(0.0f, values_[0]);
  EXPECT_EQ(2, exchanges_);
  EXPECT_EQ("", FromWx(controls_[0].number->GetValue()));

  // Edit keeps the value; Cancel changes nothing.
  controls_[0].number->ChangeValue("3");
  rows.m_runFieldDlg = [&](wxWindow*, CZynDoc*, const std::string& title, CTypedName& field) {
    caption = title;
    field.Name = "Sleep hours";
    return IDOK;
  };
  menuAnswer_ = kIdCustomFieldEdit;
  rows.OnRowButton(0);
  EXPECT_EQ("Edit Custom Field", caption);
  EXPECT_EQ("Sleep hours:", Label(0));
  EXPECT_EQ("3", FromWx(controls_[0].number->GetValue()));
  EXPECT_FLOAT_EQ(3.0f, values_[0]);
  rows.m_runFieldDlg = [](wxWindow*, CZynDoc*, const std::string&, CTypedName& field) {
    field.Name = "never";
    return IDCANCEL;
  };
  rows.OnRowButton(0);
  EXPECT_EQ("Sleep hours:", Label(0));

  // Delete asks the editor's question; No keeps, Yes clears the in-use bit only.
  menuAnswer_ = kIdCustomFieldDelete;
  ui().QueueAnswer(IDNO);
  rows.OnRowButton(1);
  EXPECT_EQ("Hunger:", Label(1));
  ui().QueueAnswer(IDYES);
  rows.OnRowButton(1);
  ASSERT_EQ(2u, ui().boxes.size());
  EXPECT_EQ("Are you sure you want to delete \"Hunger\"?", ui().boxes[1].text);
  EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), ui().boxes[1].flags);
  EXPECT_EQ("<...>", Label(1));
  EXPECT_EQ(std::to_string(kCustomFieldList | 0x80),
            QueryText("SELECT Name_Flags FROM Typed_Name WHERE Id=" + std::to_string(hunger)));
  menuAnswer_ = wxID_NONE;
  rows.OnRowButton(1);
  EXPECT_EQ("Add Field|Edit (off)|Delete (off)", menu_);  // row 1 shows Sleep, Hunger is deleted
}

TEST_F(CustomFieldRowsTest, WorkoutRowsNumberTheirMenuByPosition) {
  const WORD b = StoreField("b", kNameFlagInUse);
  StoreField("A", kNameFlagInUse);
  CCustomFieldRows& rows = Open({6000, 6099, true});
  menuAnswer_ = 6001;
  rows.OnRowButton(2);
  EXPECT_EQ("A|b|-|Add Field|Edit (off)|Delete (off)", menu_);
  EXPECT_EQ(b, rows.GetDefinition(2).Id);
  EXPECT_EQ("b:", Label(2));
}

}  // namespace
