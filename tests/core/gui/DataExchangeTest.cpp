/*
 * Checks the functions that move values between variables and dialog controls, under German number
 * formats. A CDataExchange built with false loads, taking the variable to the control; one built
 * with true saves, taking the control to the variable. The fixture gives each test a fresh dialog,
 * and the tests fill or read its controls through Type and Text around the DDX_ calls. Text that
 * cannot be read gives a false result and a blank value, while a DDV_ report shows a message and
 * fails the whole exchange.
 */
#include "core/gui/DataExchange.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/text/LocaleFormat.h"
#include "platform/LocaleProvider.h"
#include "platform/gui/WxText.h"
#include "tests/support/TestEnv.h"

namespace {

// The exchange functions find controls by these ids, so each must be unique in the dialog. 4242
// has to stay free, since a test uses it as the id of a missing control.
enum : int {
  kFloat = 1001,
  kQuantity = 1002,
  kInt = 1003,
  kUInt = 1004,
  kShortA = 1005,
  kShortB = 1006,
  kUShort = 1007,
  kByte = 1008,
  kLabel = 1009,
  kCombo = 1010,
  kHeartRate = 1011,
};

// A dialog whose OK saves one heart rate and refuses values outside 30-240.
class CHeartRateDialog : public wxDialog {
 public:
  CHeartRateDialog() : wxDialog(nullptr, wxID_ANY, "Lap") {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // kLabel and kCombo are left out here because they get other control classes below, which keep
    // their text differently.
    for (int id : {kFloat, kQuantity, kInt, kUInt, kShortA, kShortB, kUShort, kByte, kHeartRate})
      sizer->Add(new wxTextCtrl(this, id, ""));
    sizer->Add(new wxStaticText(this, kLabel, "label"));
    sizer->Add(new wxComboBox(this, kCombo, ""));
    // This also creates the wxID_OK button that the range test looks up as the source of its
    // event.
    sizer->Add(CreateButtonSizer(wxOK | wxCANCEL));
    SetSizerAndFit(sizer);
  }

  int heartRate = 0;
  // Starts at 5 so that a test can tell whether the exchange went past the range check: it stays 5
  // if stopped there and takes the number in kInt otherwise.
  int laterValue = 5;

  // The toolkit's OK handling calls this and closes the dialog only on true. The value is stored
  // before it is compared, so a refused 300 does reach heartRate. A blank or unreadable field
  // gives 0, which is below 30 and is refused too.
  bool TransferDataFromWindow() override {
    return RunDataExchange(this, true, [this](CDataExchange& dx) {
      DDX_IntBlank(heartRate, dx, kHeartRate);
      if (heartRate < 30 || heartRate > 240) DDV_ReportIntRange(dx, "an average heart rate", 30, 240);
      DDX_IntBlank(laterValue, dx, kInt);
    });
  }
};

}  // namespace

class DataExchangeTest : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    // German answers make the comma the decimal separator, which the expected texts such as "2,5"
    // depend on.
    locale_.answers = SLocaleAnswers::Germany();
    // The provider must be in place before InitLocaleFormats. It is a member of the fixture, so
    // TearDown has to unset it before the fixture goes away.
    SetLocaleProvider(&locale_);
    InitLocaleFormats();
    dialog_ = new CHeartRateDialog();
  }
  void TearDown() override {
    dialog_->Destroy();
    // Destroy only schedules a top-level window for deletion; the idle pass carries it out while
    // the locale provider is still set.
    wxTheApp->ProcessIdle();
    SetLocaleProvider(nullptr);
    ResetLocaleFormats();
    ZolmTest::TearDown();
  }

  std::string Text(int id) { return CDataExchange::GetControlText(dialog_->FindWindow(id)); }
  void Type(int id, const std::string& text) {
    CDataExchange::SetControlText(dialog_->FindWindow(id), text);
  }

  CFixedLocaleProvider locale_;
  CHeartRateDialog* dialog_ = nullptr;
};

// The last argument is the blank value: it loads as an empty field, and it is what the variable
// receives when the text cannot be read.
TEST_F(DataExchangeTest, LocaleFloat) {
  CDataExchange load(dialog_, false);
  float value = 2.5f;
  EXPECT_TRUE(DDX_LocaleFloat(load, kFloat, value, 1, -1.0f));
  EXPECT_EQ(Text(kFloat), "2,5");
  // With 0 decimals, 2.5 is still shown as "2,5" and not rounded to a whole number.
  EXPECT_TRUE(DDX_LocaleFloat(load, kFloat, value, 0, -1.0f));
  EXPECT_EQ(Text(kFloat), "2,5");
  value = 3.0f;
  EXPECT_TRUE(DDX_LocaleFloat(load, kFloat, value, 2, -1.0f));
  EXPECT_EQ(Text(kFloat), "3,00");
  value = -1.0f;
  EXPECT_TRUE(DDX_LocaleFloat(load, kFloat, value, 1, -1.0f));
  EXPECT_EQ(Text(kFloat), "");

  CDataExchange save(dialog_, true);
  Type(kFloat, "abc");
  value = 7.0f;
  EXPECT_FALSE(DDX_LocaleFloat(save, kFloat, value, 1, -1.0f));
  EXPECT_EQ(value, -1.0f);
  Type(kFloat, "2,5");
  EXPECT_TRUE(DDX_LocaleFloat(save, kFloat, value, 1, -1.0f));
  EXPECT_EQ(value, 2.5f);
  EXPECT_FALSE(save.IsFailed());  // a text that does not parse is no failed exchange
  EXPECT_TRUE(ui().boxes.empty());

  // A field that still shows its value keeps it whole; a typed one is read.
  const struct {
    const char* text;
    int decimals;
    float expected;
  } kept[] = {{"8,35", 2, 8.349598f}, {"8,3", 1, 8.349598f}, {"8,36", 2, 8.36f},
              {"8,350", 2, 8.35f},    {"8,35", 1, 8.35f}};
  for (const auto& k : kept) {
    SCOPED_TRACE(k.text);
    // Set again for each case, because the save compares the text with what the variable holds and
    // then may overwrite it. At two decimals 8.349598 shows as "8,35", so that text keeps the full
    // value; at one decimal it shows as "8,3", so "8,35" counts as typed and gives 8.35. "8,350"
    // is read as well, since the text differs from the one shown.
    value = 8.349598f;
    Type(kFloat, k.text);
    EXPECT_TRUE(DDX_LocaleFloat(save, kFloat, value, k.decimals, 0.0f));
    EXPECT_EQ(value, k.expected);
  }
  Type(kFloat, "");
  value = 0.0f;
  // The result tells whether a number was read, not whether the value changed: an empty field
  // gives false even though the variable already holds the blank value.
  EXPECT_FALSE(DDX_LocaleFloat(save, kFloat, value, 2, 0.0f));
  EXPECT_EQ(value, 0.0f);
}

TEST_F(DataExchangeTest, QuantityFloat) {
  CDataExchange save(dialog_, true);
  float value = 0.0f;
  // A whole number followed by the one-half character reads as their sum, 1.5.
  Type(kQuantity, "1\u00BD");
  EXPECT_TRUE(DDX_QuantityFloat(value, save, kQuantity, 0.0f));
  EXPECT_EQ(value, 1.5f);
  Type(kQuantity, "2,25");
  EXPECT_TRUE(DDX_QuantityFloat(value, save, kQuantity, 0.0f));
  EXPECT_EQ(value, 2.25f);
  Type(kQuantity, "two");
  EXPECT_FALSE(DDX_QuantityFloat(value, save, kQuantity, 0.0f));
  EXPECT_EQ(value, 0.0f);

  CDataExchange load(dialog_, false);
  value = 0.5f;
  DDX_QuantityFloat(value, load, kQuantity, 0.0f);
  EXPECT_EQ(Text(kQuantity), "\u00BD");
  value = 2.3f;
  DDX_QuantityFloat(value, load, kQuantity, 0.0f);
  EXPECT_EQ(Text(kQuantity), "2,30");
  value = 0.0f;
  DDX_QuantityFloat(value, load, kQuantity, 0.0f);
  EXPECT_EQ(Text(kQuantity), "");
}

TEST_F(DataExchangeTest, WholeNumbersAreBlankForZero) {
  CDataExchange load(dialog_, false);
  int i = 0;
  // Above 2147483647, so a signed conversion would show -294967296. The two shorts below are at
  // the ends of their ranges for the same reason.
  unsigned u = 4000000000u;
  short s = -32768;
  unsigned short us = 65535;
  DDX_IntBlank(i, load, kInt);
  DDX_UIntBlank(u, load, kUInt);
  DDX_ShortBlank(s, load, kShortA);
  DDX_UShortBlank(us, load, kUShort);
  EXPECT_EQ(Text(kInt), "");
  EXPECT_EQ(Text(kUInt), "4000000000");
  EXPECT_EQ(Text(kShortA), "-32768");
  EXPECT_EQ(Text(kUShort), "65535");

  CDataExchange save(dialog_, true);
  Type(kInt, "x");
  i = 9;
  EXPECT_FALSE(DDX_IntBlank(i, save, kInt));
  EXPECT_EQ(i, 0);
  Type(kInt, " -42\t");
  EXPECT_TRUE(DDX_IntBlank(i, save, kInt));
  EXPECT_EQ(i, -42);
  // Out of range gives 0 and false, not a wrapped number: 3000000000 would become -1294967296 in
  // 32 bits, and 40000 below would become -25536 in a short.
  Type(kInt, "3000000000");
  EXPECT_FALSE(DDX_IntBlank(i, save, kInt));
  EXPECT_EQ(i, 0);
  Type(kUInt, "-3");
  EXPECT_FALSE(DDX_UIntBlank(u, save, kUInt));
  EXPECT_EQ(u, 0u);
  Type(kShortA, "40000");
  EXPECT_FALSE(DDX_ShortBlank(s, save, kShortA));
  EXPECT_EQ(s, 0);
  Type(kUShort, "");
  EXPECT_FALSE(DDX_UShortBlank(us, save, kUShort));
  EXPECT_EQ(us, 0);
  // None of the unreadable texts above fails the exchange, so the fields after them are still
  // read.
  EXPECT_FALSE(save.IsFailed());
}

TEST_F(DataExchangeTest, ShortBlankUsesTheControlItIsGiven) {
  Type(kShortA, "11");
  Type(kShortB, "22");
  CDataExchange save(dialog_, true);
  short s = 0;
  EXPECT_TRUE(DDX_ShortBlank(s, save, kShortB));
  EXPECT_EQ(s, 22);
  CDataExchange load(dialog_, false);
  s = 33;
  DDX_ShortBlank(s, load, kShortB);
  EXPECT_EQ(Text(kShortB), "33");
  EXPECT_EQ(Text(kShortA), "11");
}

// The format decides how the byte is read and shown: "%u" as unsigned, "%bd" as signed. The same
// bits 0x80 therefore stand for -128 under "%bd".
TEST_F(DataExchangeTest, ByteBlankStoresOnlyWhatFitsAByte) {
  CDataExchange save(dialog_, true);
  BYTE b = 7;
  Type(kByte, "300");
  EXPECT_FALSE(DDX_ByteBlank("%u", save, b, kByte));
  EXPECT_EQ(b, 0);
  Type(kByte, "-128");
  EXPECT_TRUE(DDX_ByteBlank("%bd", save, b, kByte));
  EXPECT_EQ(b, 0x80);

  // Every value shown reads back as the same byte.
  CDataExchange load(dialog_, false);
  DDX_ByteBlank("%bd", load, b, kByte);
  EXPECT_EQ(Text(kByte), "-128");
  b = 0xFF;
  DDX_ByteBlank("%u", load, b, kByte);
  EXPECT_EQ(Text(kByte), "255");
  BYTE back = 0;
  EXPECT_TRUE(DDX_ByteBlank("%u", save, back, kByte));
  EXPECT_EQ(back, 0xFF);
  b = 0;
  DDX_ByteBlank("%u", load, b, kByte);
  EXPECT_EQ(Text(kByte), "");
}

TEST_F(DataExchangeTest, StaticTextAndComboBoxExchangeTheirText) {
  CDataExchange load(dialog_, false);
  int a = 12, b = 34;
  DDX_IntBlank(a, load, kLabel);
  DDX_IntBlank(b, load, kCombo);
  EXPECT_EQ(FromWx(dialog_->FindWindow(kLabel)->GetLabel()), "12");
  EXPECT_EQ(FromWx(static_cast<wxComboBox*>(dialog_->FindWindow(kCombo))->GetValue()), "34");
  CDataExchange save(dialog_, true);
  // Cleared so that 12 and 34 can only come back from the controls.
  a = b = 0;
  DDX_IntBlank(a, save, kLabel);
  DDX_IntBlank(b, save, kCombo);
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, 34);
  // A missing control changes nothing.
  EXPECT_FALSE(DDX_IntBlank(a, save, 4242));
  EXPECT_EQ(a, 12);
}

TEST_F(DataExchangeTest, RangeReportFailsTheSaveAndKeepsTheDialogOpen) {
  dialog_->Show();
  Type(kHeartRate, "300");
  Type(kInt, "77");
  // The answer is queued before the click, because the message box opens while the event is being
  // processed.
  ui().QueueAnswer(IDOK);
  wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
  ok.SetEventObject(dialog_->FindWindow(wxID_OK));
  dialog_->ProcessWindowEvent(ok);

  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, "Please enter an average heart rate between 30 and 240.");
  EXPECT_EQ(ui().boxes[0].flags & MB_ICONMASK, MB_ICONWARNING);
  EXPECT_EQ(ui().boxes[0].owner, static_cast<void*>(dialog_));
  EXPECT_TRUE(dialog_->IsShown());
  EXPECT_EQ(dialog_->laterValue, 5);  // the exchange stopped at the failure

  // The focus is on the control that failed.
  CDataExchange dx(dialog_, true);
  int rate = 0;
  Type(kHeartRate, "20");
  // This call makes kHeartRate the exchange's last control, and the report below sends the focus
  // there.
  DDX_IntBlank(rate, dx, kHeartRate);
  ui().QueueAnswer(IDOK);
  DDV_ReportIntRange(dx, "an average heart rate", 30, 240);
  EXPECT_TRUE(dx.IsFailed());
  EXPECT_EQ(dx.LastControl(), dialog_->FindWindow(kHeartRate));
  // The focus is checked only after pending events have run, as the move may be posted and not
  // made at once.
  wxTheApp->ProcessPendingEvents();
  EXPECT_EQ(wxWindow::FindFocus(), dialog_->FindWindow(kHeartRate));

  // With a value in range OK closes the dialog.
  Type(kHeartRate, "150");
  dialog_->ProcessWindowEvent(ok);
  EXPECT_EQ(dialog_->heartRate, 150);
  EXPECT_EQ(dialog_->laterValue, 77);
  EXPECT_FALSE(dialog_->IsShown());
  EXPECT_EQ(ui().boxes.size(), 2u);
}

TEST_F(DataExchangeTest, RangeReportsShowNothingWhileLoading) {
  CDataExchange load(dialog_, false);
  // The reports receive no value; the caller has already compared it. Calling one while saving is
  // thus itself the failure, and while loading it does nothing.
  DDV_ReportIntRange(load, "an average heart rate", 30, 240);
  DDV_ReportZonePercentRange(load, 0, 100);
  EXPECT_FALSE(load.IsFailed());
  EXPECT_TRUE(ui().boxes.empty());

  CDataExchange save(dialog_, true);
  ui().QueueAnswer(IDOK);
  DDV_ReportZonePercentRange(save, 0, 100);
  ASSERT_EQ(ui().boxes.size(), 1u);
  EXPECT_EQ(ui().boxes[0].text, "Please enter a training zone percentage between 0 and 100.");
  EXPECT_TRUE(save.IsFailed());
  // One message per exchange.
  DDV_ReportZonePercentRange(save, 0, 100);
  EXPECT_EQ(ui().boxes.size(), 1u);
}
