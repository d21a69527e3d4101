#include "core/gui/DataExchange.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <cstring>

#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "platform/TextConv.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"

namespace {

// Saving reads what the old 32-character buffers held.
constexpr std::size_t kMaxReadChars = 31;

// The control of a step, or nullptr when the step is to be skipped (the
// exchange already failed, or the dialog has no such control).
wxWindow* Control(CDataExchange& dx, int id) {
  if (dx.IsFailed()) return nullptr;
  return dx.PrepareCtrl(id);
}

std::string ReadText(wxWindow* control) {
  return Utf8Left(CDataExchange::GetControlText(control), kMaxReadChars);
}

// Whole numbers: "" for 0 when loading; when saving, the parsed value or 0.
template <typename T, typename Parse>
bool ExchangeBlank(CDataExchange& dx, int id, T& value, const char* format, Parse parse) {
  wxWindow* control = Control(dx, id);
  if (!control) return false;
  if (!dx.IsSaving()) {
    CDataExchange::SetControlText(control, value == 0 ? std::string() : FormatNumberText(format, value));
    return true;
  }
  T parsed{};
  if (parse(ReadText(control), parsed)) {
    value = parsed;
    return true;
  }
  value = 0;
  return false;
}

void ReportRange(CDataExchange& dx, const std::string& what, const std::string& minimum,
                 const std::string& maximum) {
  if (!dx.IsSaving() || dx.IsFailed()) return;
  const std::string text = "Please enter " + what + " between " + minimum + " and " + maximum + ".";
  UiMessageBox(text, MB_OK | MB_ICONEXCLAMATION, "", dx.Dialog());
  dx.Fail();
}

}  // namespace

wxWindow* CDataExchange::PrepareCtrl(int id) {
  wxWindow* control = m_dialog ? m_dialog->FindWindow(id) : nullptr;
  if (control) m_lastControl = control;
  return control;
}

void CDataExchange::Fail() {
  m_failed = true;
  if (m_lastControl) {
    m_lastControl->SetFocus();
    if (auto* text = dynamic_cast<wxTextCtrl*>(m_lastControl)) text->SelectAll();
  }
}

std::string CDataExchange::GetControlText(wxWindow* control) {
  if (auto* text = dynamic_cast<wxTextCtrl*>(control)) return FromWx(text->GetValue());
  if (auto* combo = dynamic_cast<wxComboBox*>(control)) return FromWx(combo->GetValue());
  return FromWx(control->GetLabel());
}

void CDataExchange::SetControlText(wxWindow* control, const std::string& text) {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(control)) {
    edit->ChangeValue(ToWx(text));  // no change event: nothing was typed
  } else if (auto* combo = dynamic_cast<wxComboBox*>(control)) {
    combo->ChangeValue(ToWx(text));
  } else {
    control->SetLabel(ToWx(text));
  }
}

bool RunDataExchange(wxWindow* dialog, bool save, const std::function<void(CDataExchange&)>& exchange) {
  CDataExchange dx(dialog, save);
  exchange(dx);
  return !dx.IsFailed();
}

bool DDX_LocaleFloat(CDataExchange& dx, int id, float& value, int decimals, float noValue) {
  wxWindow* control = Control(dx, id);
  if (!control) return false;
  auto shown = [&](float number) {
    std::string text;
    if (number != noValue) {
      text = decimals <= 0 ? FormatNumberText("%g", static_cast<double>(number))
                           : FormatFixedDecimals(static_cast<double>(number), decimals);
      ApplyLocaleDecimalPoint(text);
    }
    return text;
  };
  if (!dx.IsSaving()) {
    CDataExchange::SetControlText(control, shown(value));
    return true;
  }
  // A field that still shows the value keeps it whole: 8.349598 km read
  // from a file and shown as "8.35" is no change, and stays as it was.
  const std::string text = ReadText(control);
  if (text == shown(value)) return !text.empty();
  float parsed = 0.0f;
  if (ParseFloat(LocaleDecimalToPoint(ReadText(control)), parsed)) {
    value = parsed;
    return true;
  }
  value = noValue;
  return false;
}

bool DDX_QuantityFloat(float& value, CDataExchange& dx, int id, float noValue) {
  wxWindow* control = Control(dx, id);
  if (!control) return false;
  if (!dx.IsSaving()) {
    CDataExchange::SetControlText(
        control, FormatQuantity(static_cast<double>(value), 2, static_cast<double>(noValue)));
    return true;
  }
  return ParseQuantity(ReadText(control), value, noValue);
}

bool DDX_IntBlank(int& value, CDataExchange& dx, int id) {
  return ExchangeBlank(dx, id, value, "%d",
                       [](const std::string& t, int& v) { return ParseInteger(t, v); });
}

bool DDX_OptionalInt(std::optional<int>& value, CDataExchange& dx, int id) {
  wxWindow* control = Control(dx, id);
  if (!control) return false;
  if (!dx.IsSaving()) {
    CDataExchange::SetControlText(control, value ? std::to_string(*value) : std::string());
    return true;
  }
  int parsed = 0;
  const std::string text = ReadText(control);
  const bool ok = !text.empty() && ParseInteger(text, parsed);
  value = ok ? std::optional<int>(parsed) : std::nullopt;
  return ok;
}

bool DDX_UIntBlank(unsigned& value, CDataExchange& dx, int id) {
  return ExchangeBlank(dx, id, value, "%u",
                       [](const std::string& t, unsigned& v) { return ParseUInt(t, v); });
}

// The control is the one passed in (the exchange once always used 1005, its
// only caller's control).
bool DDX_ShortBlank(short& value, CDataExchange& dx, int id) {
  return ExchangeBlank(dx, id, value, "%hd",
                       [](const std::string& t, short& v) { return ParseShort(t, v); });
}

bool DDX_UShortBlank(unsigned short& value, CDataExchange& dx, int id) {
  return ExchangeBlank(dx, id, value, "%hu",
                       [](const std::string& t, unsigned short& v) { return ParseUShort(t, v); });
}

bool DDX_ByteBlank(const char* format, CDataExchange& dx, BYTE& value, int id) {
  wxWindow* control = Control(dx, id);
  if (!control) return false;
  if (!dx.IsSaving()) {
    // printf has no byte size letter: show the value as ParseByFormat reads
    // it back, signed for "%bd", unsigned otherwise.
    const char* percent = format ? std::strchr(format, '%') : nullptr;
    const bool signedByte = percent && percent[1] == 'b' && (percent[2] == 'd' || percent[2] == 'i');
    const int shown = signedByte ? static_cast<int>(static_cast<signed char>(value)) : value;
    CDataExchange::SetControlText(control, value == 0 ? std::string() : FormatNumberText("%d", shown));
    return true;
  }
  BYTE parsed = 0;
  if (ParseByFormat(format, ReadText(control), parsed)) {
    value = parsed;
    return true;
  }
  value = 0;
  return false;
}

void DDV_ReportIntRange(CDataExchange& dx, const std::string& what, long minimum, long maximum) {
  ReportRange(dx, what, FormatNumberText("%ld", minimum), FormatNumberText("%ld", maximum));
}

void DDV_ReportZonePercentRange(CDataExchange& dx, double minimum, double maximum) {
  ReportRange(dx, "a training zone percentage", FormatNumberText("%g", minimum),
              FormatNumberText("%g", maximum));
}
