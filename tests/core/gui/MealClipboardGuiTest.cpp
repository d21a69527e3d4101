// "MEAL" through the toolkit's real clipboard.
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <vector>

#include "core/records/ClipboardHelpers.h"
#include "core/records/Meal.h"
#include "core/records/MealItem.h"
#include "core/db/ZynDatabase.h"
#include "platform/gui/WxClipboard.h"
#include "tests/support/TestEnv.h"

namespace {

// Every test here runs with profile 7 as the current one and with the clipboard helpers working on
// clipboard_, a member that TearDown unhooks before the fixture is destroyed.
class MealClipboardGuiTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    g_currentProfileId = 7;
    SetClipboardService(&clipboard_);
    CMeal::RegisterClipboardFormat();
  }
  void TearDown() override {
    SetClipboardService(nullptr);
    g_currentProfileId = -1;
    ZolmTest::TearDown();
  }

  CWxClipboard clipboard_;
};

TEST_F(MealClipboardGuiTest, MealRoundTripsThroughTheClipboard) {
  CMeal copied;
  copied.Date = CTime(2009, 4, 5, 8, 15, 0);
  copied.Type = 0;
  copied.Fruit = 1.5f;
  copied.Notes = "Frühstück";
  copied.Custom_Field_2 = 10002;
  copied.Custom_Value_2 = 3;
  copied.Meal_Item_Count = 2;
  std::vector<CMealItem> items(2);
  for (int i = 0; i < 2; ++i) {
    items[i].Date = copied.Date;
    items[i].Item_Index = static_cast<std::int16_t>(i);
    items[i].DBN_No = 1001 + i;
    items[i].Calories = static_cast<WORD>(120 * (i + 1));
    // The initialiser fills the first nutrient and leaves the rest zero, so the items differ: 1
    // for the first, 2 for the second.
    float n[kMealNutrientCount] = {static_cast<float>(i + 1)};
    SetNutrientValues(items[i].Nutrients, n);
  }
  ASSERT_TRUE(copied.CopyToClipboard(items));
  ASSERT_TRUE(wxTheClipboard->Open());
  EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("MEAL")));
  wxTheClipboard->Close();

  CMeal pasted;
  std::vector<CMealItem> pastedItems;
  ASSERT_TRUE(pasted.PasteFromClipboard(pastedItems));
  EXPECT_TRUE(pasted.IsEqual(copied));
  // The test puts no profile on the copied meal or its items; the 7 expected here and below is
  // g_currentProfileId from SetUp.
  EXPECT_EQ(7, pasted.ProfileId);
  EXPECT_EQ(copied.Date, pasted.Date);
  EXPECT_FALSE(pasted.AreTotalsValid());
  ASSERT_EQ(2u, pastedItems.size());
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(items[i].DBN_No, pastedItems[i].DBN_No);
    EXPECT_EQ(items[i].Calories, pastedItems[i].Calories);
    EXPECT_EQ(items[i].Nutrients, pastedItems[i].Nutrients);
    EXPECT_EQ(7, pastedItems[i].ProfileId);
  }

  // Text from another program holds no meal.
  ASSERT_TRUE(wxTheClipboard->Open());
  // The clipboard takes ownership of the data object, so nothing here deletes it.
  wxTheClipboard->SetData(new wxTextDataObject("2 eggs"));
  wxTheClipboard->Close();
  const CMeal kept = pasted;
  EXPECT_FALSE(pasted.PasteFromClipboard(pastedItems));
  // A refused paste has to leave both outputs as they were: the meal still equals kept and the two
  // items are still in the vector.
  EXPECT_TRUE(pasted.IsEqual(kept));
  EXPECT_EQ(2u, pastedItems.size());

  // A block whose item count the bytes cannot hold.
  std::vector<BYTE> bytes = copied.Pack({});
  // Pack was given no items, so a header that announces 40 promises data that does not follow. The
  // bytes go out under the meal's own format, so it is the content that has to be refused.
  bytes[10] = 40;
  ASSERT_TRUE(CopyBytesToClipboard(bytes.size(), bytes.data(), CMeal::GetClipboardFormat()));
  EXPECT_FALSE(pasted.PasteFromClipboard(pastedItems));
  EXPECT_TRUE(pasted.IsEqual(kept));
  EXPECT_EQ(2u, pastedItems.size());
}

}  // namespace
