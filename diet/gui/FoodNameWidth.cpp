#include "diet/gui/FoodNameWidth.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "core/food/FoodDB.h"

int WidestFoodNameExtent(const CFoodDB* foods, const wxWindow& window, EFoodNameForm form) {
  if (foods == nullptr) return 0;
  // Some seven thousand names: each is first reckoned as the sum of its
  // bytes' widths, and only those near the widest so reckoned are measured
  // (kerning and the UTF-8 of a few names move a width by a few pixels).
  std::array<int, 256> widths{};
  const auto reckon = [&](const std::string& name) {
    int sum = 0;
    for (unsigned char c : name) {
      if (widths[c] == 0) widths[c] = std::max(1, window.GetTextExtent(wxString(static_cast<wchar_t>(c < 128 ? c : 'W'))).x);
      sum += widths[c];
    }
    return sum;
  };
  std::vector<std::pair<int, std::string>> names;
  names.reserve(foods->GetFoodCount());
  int widestReckoned = 0;
  for (std::uint32_t i = 0; i < foods->GetFoodCount(); ++i) {
    const SFOODENTRY* food = foods->GetFood(i);
    if (food == nullptr) continue;
    std::string name = form == EFoodNameForm::kName ? foods->GetFoodName(food) : foods->GetFoodDisplayName(food);
    if (form == EFoodNameForm::kName && !name.empty())
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const int width = reckon(name);
    widestReckoned = std::max(widestReckoned, width);
    names.emplace_back(width, std::move(name));
  }
  int widest = 0;
  for (const auto& [width, name] : names)
    if (width * 10 >= widestReckoned * 9) widest = std::max(widest, window.GetTextExtent(wxString::FromUTF8(name)).x);
  return widest;
}

void OpenWideForPane(wxWindow& pane, int need) {
  wxWindow* top = wxGetTopLevelParent(&pane);
  const int shortfall = need - pane.GetSize().x;
  if (top == nullptr || shortfall <= 0) return;
  if (auto* row = dynamic_cast<wxBoxSizer*>(pane.GetContainingSizer()); row != nullptr && row->GetOrientation() == wxHORIZONTAL) {
    for (wxSizerItem* item : row->GetChildren())
      if (item->GetProportion() > 0 && item->IsWindow())
        item->SetProportion(std::max(1, item->GetWindow() == &pane ? need : item->GetWindow()->GetSize().x));
  }
  // Not shown yet, the window is on its owner's screen.
  const wxWindow* placed = top->IsShown() || top->GetParent() == nullptr ? top : top->GetParent();
  const int display = wxDisplay::GetFromWindow(placed);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  const int grow = std::min(shortfall, std::max(0, area.width - top->GetSize().x));
  if (grow > 0) top->SetSize(wxSize(top->GetSize().x + grow, top->GetSize().y));
  top->Layout();
}
