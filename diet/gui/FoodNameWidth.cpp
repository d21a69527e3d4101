#include "diet/gui/FoodNameWidth.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "core/food/FoodDB.h"
#include "core/gui/Drawing.h"

namespace {

// Where a row's words could start: the word in which the name parts from
// another (`from`, its first byte) and the byte where they part (`parted`).
struct SPartingWord {
  std::size_t from;
  std::size_t parted;
};

// The name from the word at `word`, behind its first part and "...", in
// `width`; `cut` (its plain beginning) where the name has no first part
// before that word or the width leaves too little room: the words need room
// for their parting letter and at least four letters (UTF-8 sequences
// whole), with "...".
std::string ShowFromWord(const std::string& name, const SPartingWord& word, const std::string& cut,
                         const std::function<int(std::string_view)>& measure, int width) {
  std::size_t firstEnd = name.find(", ");
  firstEnd = firstEnd == std::string::npos ? name.find(' ') : firstEnd + 2;
  if (word.from == 0 || firstEnd == std::string::npos || firstEnd > word.from) return cut;
  const std::string head = name.substr(0, firstEnd) + "...";
  std::size_t end = word.from;
  for (int letter = 0; end < name.size() && (letter < 4 || end <= word.parted); ++letter) {
    ++end;
    while (end < name.size() && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) ++end;
  }
  int room = width - measure(head);
  if (room < measure(name.substr(word.from, end - word.from) + "...")) return cut;
  const std::string_view words = std::string_view(name).substr(word.from);
  std::string text = head + FitTextToWidth(words, measure, room);
  // The two parts measured apart may come a pixel or two short of the
  // whole: the row would cut it again at its end.
  for (int tries = 0; tries < 8 && measure(text) >= width && room > 0; ++tries) {
    room -= 2;
    text = head + FitTextToWidth(words, measure, room);
  }
  return text;
}

}  // namespace

std::vector<std::string> FitFoodNames(const std::vector<std::string>& names, int width,
                                      const std::function<int(std::string_view)>& measure) {
  return FitFoodNames(names, std::vector<int>(names.size(), width), measure);
}

std::vector<std::string> FitFoodNames(const std::vector<std::string>& names, const std::vector<int>& widths,
                                      const std::function<int(std::string_view)>& measure) {
  const std::size_t count = names.size();
  std::vector<std::string> shown(count), cuts(count);
  // Each cut name's parting words, from the latest (the names most like it)
  // to the earliest, and the one shown.
  std::vector<std::vector<SPartingWord>> words(count);
  std::vector<std::size_t> at(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = names[i];
    const int width = i < widths.size() ? widths[i] : 0;
    cuts[i] = FitTextToWidth(name, measure, width);
    shown[i] = cuts[i];
    if (cuts[i] == name || cuts[i].size() < 3) continue;
    const std::string_view begins = std::string_view(cuts[i]).substr(0, cuts[i].size() - 3);
    std::vector<std::size_t> parts;
    for (const std::string& other : names) {
      if (other == name || other.compare(0, begins.size(), begins) != 0) continue;
      const auto parted = std::mismatch(name.begin(), name.end(), other.begin(), other.end()).first;
      parts.push_back(static_cast<std::size_t>(parted - name.begin()));
    }
    std::sort(parts.rbegin(), parts.rend());
    for (std::size_t parted : parts) {
      const std::size_t from = parted == 0 ? 0 : name.find_last_of(' ', parted - 1) + 1;
      if (words[i].empty() || words[i].back().from != from) words[i].push_back({from, parted});
    }
    if (!words[i].empty()) shown[i] = ShowFromWord(name, words[i][0], cuts[i], measure, width);
  }
  // Rows that still read alike, though their names differ, show the words
  // where they part from names less like them, one step at a time; the row
  // with the fewest such words left keeps what it shows.
  for (int round = 0; round < 32; ++round) {
    std::map<std::string, std::vector<std::size_t>> rowsByText;
    for (std::size_t i = 0; i < count; ++i) rowsByText[shown[i]].push_back(i);
    bool changed = false;
    for (const auto& [text, rows] : rowsByText) {
      if (rows.size() < 2) continue;
      const bool sameName = std::all_of(rows.begin(), rows.end(), [&](std::size_t i) { return names[i] == names[rows[0]]; });
      if (sameName) continue;
      const auto left = [&](std::size_t i) { return words[i].size() - std::min(words[i].size(), at[i] + 1); };
      const std::size_t keeper =
          *std::min_element(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) { return left(a) < left(b); });
      for (std::size_t i : rows) {
        if (i == keeper) continue;
        const int width = i < widths.size() ? widths[i] : 0;
        while (at[i] + 1 < words[i].size()) {
          ++at[i];
          const std::string next = ShowFromWord(names[i], words[i][at[i]], cuts[i], measure, width);
          if (next != shown[i]) {
            shown[i] = next;
            changed = true;
            break;
          }
        }
      }
    }
    if (!changed) break;
  }
  return shown;
}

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
