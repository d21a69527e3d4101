#include "diet/gui/FoodNameWidth.h"

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "core/food/FoodDB.h"
#include "core/gui/Drawing.h"

namespace {

// One way a cut name may show: from the word at `from`, in which it parts
// from another name (at `parted`), and, where `tail` is past it, the name's
// end from the word at `tail`, in which it parts from another name read
// from its end; npos for none.
struct SShowing {
  std::size_t from;
  std::size_t parted;
  std::size_t tail = std::string::npos;
};

// The first byte of the word that holds byte `at`.
std::size_t WordStart(const std::string& name, std::size_t at) {
  if (at == 0) return 0;
  const std::size_t space = name.find_last_of(' ', at - 1);
  return space == std::string::npos ? 0 : space + 1;
}

// The name as `showing` says, behind its first part and "..." (or "..."
// alone), in `width`:
// its words from the parting word, ending in "..." where the room ends, and
// with a tail, the words up to the tail cut so that the tail shows whole.
// None where the name has no first part before the parting word or the
// width leaves too little room: the parting words need room for their
// parting letter and at least four letters (UTF-8 sequences whole), with
// "...".
std::optional<std::string> Show(const std::string& name, const SShowing& showing, bool withFirstPart,
                                const std::function<int(std::string_view)>& measure, int width) {
  std::size_t firstEnd = name.find(", ");
  firstEnd = firstEnd == std::string::npos ? name.find(' ') : firstEnd + 2;
  if (showing.from == 0 || (withFirstPart && (firstEnd == std::string::npos || firstEnd > showing.from)))
    return std::nullopt;
  const std::string head = withFirstPart ? name.substr(0, firstEnd) + "..." : std::string("...");
  const bool tail = showing.tail != std::string::npos && showing.tail > showing.from;
  const std::string end = tail ? name.substr(showing.tail) : std::string();
  std::size_t least = showing.from;
  for (int letter = 0; least < name.size() && (letter < 4 || least <= showing.parted); ++letter) {
    ++least;
    while (least < name.size() && (static_cast<unsigned char>(name[least]) & 0xC0) == 0x80) ++least;
  }
  int room = width - measure(head) - (tail ? measure(end) : 0);
  if (room < measure(name.substr(showing.from, least - showing.from) + "...")) return std::nullopt;
  const std::string_view words =
      std::string_view(name).substr(showing.from, tail ? showing.tail - showing.from : std::string::npos);
  std::string text = head + FitTextToWidth(words, measure, room) + end;
  // The parts measured apart may come a pixel or two short of the whole:
  // the row would cut it again at its end.
  for (int tries = 0; tries < 8 && measure(text) >= width && room > 0; ++tries) {
    room -= 2;
    text = head + FitTextToWidth(words, measure, room) + end;
  }
  if (measure(text) >= width) return std::nullopt;
  return text;
}

}  // namespace

std::vector<std::string> FitFoodNames(const std::vector<std::string>& names, int width,
                                      const std::function<int(std::string_view)>& measure) {
  return FitFoodNames(names, std::vector<int>(names.size(), width), measure);
}

std::vector<std::string> FitFoodNames(const std::vector<std::string>& names, const std::vector<int>& widths,
                                      const std::function<int(std::string_view)>& measure) {
  // The same texts are measured again and again: each once.
  std::unordered_map<std::string, int> measured;
  const std::function<int(std::string_view)> remembered = [&](std::string_view text) {
    const auto [at, added] = measured.try_emplace(std::string(text), 0);
    if (added) at->second = measure(text);
    return at->second;
  };
  const std::size_t count = names.size();
  std::vector<std::string> shown(count);
  // Each cut name's other ways to show, from the one it shows first, and
  // the one it shows.
  std::vector<std::vector<std::string>> ways(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& name = names[i];
    const int width = i < widths.size() ? widths[i] : 0;
    const std::string cut = FitTextToWidth(name, remembered, width);
    shown[i] = cut;
    if (cut == name || cut.size() < 3) continue;
    const std::string_view begins = std::string_view(cut).substr(0, cut.size() - 3);
    if (std::none_of(names.begin(), names.end(), [&](const std::string& other) {
          return other != name && other.compare(0, begins.size(), begins) == 0;
        }))
      continue;
    // Where the name parts from every other name of the list: read from its
    // beginning (byte and word), and from its end (the word of the last
    // byte that differs). The names that begin alike part latest; the
    // others give the ways that tell it from rows that would read as it.
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    std::vector<std::size_t> tails;
    for (const std::string& other : names) {
      if (other == name) continue;
      const auto parted = static_cast<std::size_t>(
          std::mismatch(name.begin(), name.end(), other.begin(), other.end()).first - name.begin());
      parts.emplace_back(WordStart(name, parted), parted);
      const auto same = static_cast<std::size_t>(
          std::mismatch(name.rbegin(), name.rend(), other.rbegin(), other.rend()).first - name.rbegin());
      if (same < name.size()) tails.push_back(WordStart(name, name.size() - same - 1));
    }
    std::sort(parts.rbegin(), parts.rend());
    parts.erase(std::unique(parts.begin(), parts.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                parts.end());
    std::sort(tails.rbegin(), tails.rend());
    tails.erase(std::unique(tails.begin(), tails.end()), tails.end());
    // First the words from where it parts from the names most like it, then
    // from where it parts from those less like it; then, the earliest
    // parting words first, those with the name's end where it parts from
    // others read from their ends.
    std::vector<SShowing> showings;
    for (const auto& [from, parted] : parts) showings.push_back({from, parted});
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
      for (std::size_t tail : tails)
        if (tail > part->first) showings.push_back({part->first, part->second, tail});
    // Last, each of these without the first part, where a long first part
    // leaves too little room.
    constexpr std::size_t kMostWays = 64;
    std::size_t withFirstPartCount = 0;
    for (bool withFirstPart : {true, false}) {
      if (!withFirstPart) withFirstPartCount = ways[i].size();
      for (const SShowing& showing : showings) {
        if (ways[i].size() >= kMostWays) break;
        if (std::optional<std::string> text = Show(name, showing, withFirstPart, remembered, width);
            text && std::find(ways[i].begin(), ways[i].end(), *text) == ways[i].end())
          ways[i].push_back(*text);
      }
    }
    // A row shows its first part unless another row reads as it.
    if (withFirstPartCount > 0) shown[i] = ways[i][0];
  }
  // Rows that still read alike, though their names differ: all but one
  // (the row with the fewest ways) show their first way that no other row
  // shows.
  std::map<std::string, std::vector<std::size_t>> rowsByText;
  for (std::size_t i = 0; i < count; ++i) rowsByText[shown[i]].push_back(i);
  std::vector<std::vector<std::size_t>> alike;
  for (const auto& [text, rows] : rowsByText)
    if (rows.size() > 1 &&
        !std::all_of(rows.begin(), rows.end(), [&](std::size_t i) { return names[i] == names[rows[0]]; }))
      alike.push_back(rows);
  for (const std::vector<std::size_t>& rows : alike) {
    const std::size_t keeper = *std::min_element(
        rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) { return ways[a].size() < ways[b].size(); });
    for (std::size_t i : rows) {
      if (i == keeper) continue;
      for (const std::string& way : ways[i]) {
        const auto used = rowsByText.find(way);
        if (used != rowsByText.end() && !used->second.empty()) continue;
        auto& before = rowsByText[shown[i]];
        before.erase(std::remove(before.begin(), before.end(), i), before.end());
        shown[i] = way;
        rowsByText[way].push_back(i);
        break;
      }
    }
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
