// Dialog data exchange for numeric edit boxes: one exchange context per
// transfer (loading the controls or saving them), helpers that move one
// value between a control and a variable, and the range message that fails a
// save. A failed save shows its message, puts the focus on the control and
// keeps the dialog open: the dialog's TransferDataFromWindow returns false.
//
//   bool TransferDataFromWindow() override {
//     return RunDataExchange(this, true, [this](CDataExchange& dx) { Exchange(dx); });
//   }
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/WinTypes.h"

class wxWindow;

class CDataExchange {
 public:
  // save: true reads the controls into the variables, false writes them.
  CDataExchange(wxWindow* dialog, bool save) : m_dialog(dialog), m_save(save) {}

  bool IsSaving() const { return m_save; }
  wxWindow* Dialog() const { return m_dialog; }

  // The control with this id inside the dialog (nullptr when there is none);
  // it becomes the control a failure puts the focus on.
  wxWindow* PrepareCtrl(int id);
  wxWindow* LastControl() const { return m_lastControl; }

  // Marks the exchange failed and focuses the last prepared control. Once
  // failed, the helpers leave the remaining values alone, as the exchange
  // stops at its first failure.
  void Fail();
  bool IsFailed() const { return m_failed; }

  // The text of a control (an edit box, combo box or static text); saving
  // reads at most 31 characters.
  static std::string GetControlText(wxWindow* control);
  static void SetControlText(wxWindow* control, const std::string& text);

 private:
  wxWindow* m_dialog;
  bool m_save;
  bool m_failed = false;
  wxWindow* m_lastControl = nullptr;
};

// Runs one exchange over the dialog; true unless it failed.
bool RunDataExchange(wxWindow* dialog, bool save, const std::function<void(CDataExchange&)>& exchange);

// A float in the locale's format: loading shows "" for the no-value number,
// else "%g" (decimals 0 or less) or that many decimals. Saving parses
// strictly; text that does not parse stores the no-value number, and text
// that is what loading the value shows keeps the value whole (not rounded
// to the decimals shown). Returns whether the text parsed (the exchange
// itself does not fail).
bool DDX_LocaleFloat(CDataExchange& dx, int id, float& value, int decimals, float noValue);
// The same for a serving quantity: ¼ ½ ¾ and "1½" are shown and accepted;
// two decimals otherwise.
bool DDX_QuantityFloat(float& value, CDataExchange& dx, int id, float noValue);

// Whole numbers, shown empty for 0; an empty or unparsable text (or one out
// of the type's range) stores 0. Each returns whether the text parsed.
bool DDX_IntBlank(int& value, CDataExchange& dx, int id);
bool DDX_UIntBlank(unsigned& value, CDataExchange& dx, int id);  // refuses a minus sign
// A whole number where 0 is a value too: shown empty for none; an empty or
// unparsable text stores none.
bool DDX_OptionalInt(std::optional<int>& value, CDataExchange& dx, int id);
bool DDX_ShortBlank(short& value, CDataExchange& dx, int id);
bool DDX_UShortBlank(unsigned short& value, CDataExchange& dx, int id);
// A byte, read with ParseByFormat (core/text/LocaleFormat.h): "%bd" shows and
// reads -128..127, the other formats 0..255.
bool DDX_ByteBlank(const char* format, CDataExchange& dx, BYTE& value, int id);

// Only while saving, for a value the caller found out of range: shows
// "Please enter <what> between <minimum> and <maximum>." with the warning
// icon and fails the exchange.
void DDV_ReportIntRange(CDataExchange& dx, const std::string& what, long minimum, long maximum);
// The same for "a training zone percentage" with "%g" limits.
void DDV_ReportZonePercentRange(CDataExchange& dx, double minimum, double maximum);
