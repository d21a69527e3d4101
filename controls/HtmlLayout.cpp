#include "controls/HtmlLayout.h"

#include <cstdlib>

namespace {

bool StartsWith(std::string_view text, std::string_view lower, std::string_view upper) {
  return text.starts_with(lower) || text.starts_with(upper);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the code point that starts at pos.
std::size_t NextCodePoint(std::string_view text, std::size_t pos) {
  ++pos;
  while (pos < text.size() && IsContinuationByte(text[pos])) ++pos;
  return pos;
}

// The text cut to at most `bytes` bytes on a code point boundary.
std::string CutUtf8(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return std::string(text);
  while (bytes > 0 && IsContinuationByte(text[bytes])) --bytes;
  return std::string(text.substr(0, bytes));
}

bool HasInk(std::string_view line) {
  return line.find_first_not_of(" \t") != std::string_view::npos;
}

// The parser's state during one paint.
struct ParseState {
  int bold = 0, italic = 0, underline = 0, strike = 0;
  bool inLink = false;
  std::string target;
  COLORREF text = 0;
  COLORREF back = 0;
  HtmlFont font;
};

COLORREF ParseColor(std::string_view value) {
  CHtmlColors colors;
  colors.Parse(value);
  return colors.m_clr;
}

// The attributes of a <font> tag, read left to right.
void ApplyFontAttributes(std::string_view attributes, ParseState& state) {
  std::size_t pos = 0;
  while (pos < attributes.size()) {
    while (pos < attributes.size() && attributes[pos] == ' ') ++pos;
    if (pos >= attributes.size()) break;
    const std::string_view rest = attributes.substr(pos);
    enum { kNone, kColor, kBgColor, kFace, kSize } which = kNone;
    std::size_t nameLength = 0;
    if (StartsWith(rest, "color", "COLOR")) which = kColor, nameLength = 5;
    else if (StartsWith(rest, "bgcolor", "BGCOLOR")) which = kBgColor, nameLength = 7;
    else if (StartsWith(rest, "face", "FACE")) which = kFace, nameLength = 4;
    else if (StartsWith(rest, "size", "SIZE")) which = kSize, nameLength = 4;
    if (which == kNone) {
      pos = attributes.find(' ', pos);
      continue;  // npos ends the loop
    }
    const std::size_t open = attributes.find('"', pos + nameLength);
    if (open == std::string_view::npos) break;  // no value: nothing more to read
    std::size_t close = attributes.find('"', open + 1);
    if (close == std::string_view::npos) close = attributes.size();
    const std::string value(attributes.substr(open + 1, close - open - 1));
    switch (which) {
      case kColor: state.text = ParseColor(value); break;
      case kBgColor: state.back = ParseColor(value); break;
      case kFace: state.font.faceName = CutUtf8(value, kHtmlMaxFaceName); break;
      case kSize: state.font.height -= std::atoi(value.c_str()); break;
      case kNone: break;
    }
    pos = close + 1;
  }
}

class CLayout {
 public:
  CLayout(const HtmlRect& client, IHtmlMeasurer& measurer, HtmlLayout& out)
      : m_rect(client), m_measurer(measurer), m_out(out) {}

  // Lays out one run from offset x; returns the offset after it.
  int Run(std::string_view run, int x, const HtmlFont& font, COLORREF text, COLORREF back) {
    if (m_rect.top >= m_rect.bottom - 1) return 0;
    const int lineHeight = m_measurer.TextHeight("abcdefgABCDEFG", font);
    int y = m_rect.top;
    int result = 0;
    std::size_t pos = 0;
    for (;;) {
      const std::string line = TakeLine(run, pos, x, font);
      if (y + lineHeight <= m_rect.bottom && HasInk(line))
        m_out.pieces.push_back({line, m_rect.left + x, y, font, text, back});
      result = x + m_measurer.TextWidth(line, font);
      if (pos >= run.size()) break;
      y += lineHeight;
      x = 0;
      if (y >= m_rect.bottom) break;
    }
    m_rect.top = y + lineHeight <= m_rect.bottom ? y : m_rect.bottom;
    return result;
  }

  const HtmlRect& Rect() const { return m_rect; }

 private:
  // The next line of run from pos, which moves past it.
  std::string TakeLine(std::string_view run, std::size_t& pos, int x, const HtmlFont& font) {
    const int room = m_rect.right - x - kHtmlRightMargin;
    std::string line;
    if (x == 0) {
      while (pos < run.size() && run[pos] == ' ') ++pos;
    }
    bool hasWord = false;
    while (pos < run.size()) {
      if (run[pos] == '\n') {
        ++pos;
        break;
      }
      const std::size_t wordStart = pos;
      std::string word;
      while (pos < run.size() && run[pos] != ' ' && run[pos] != '\n') {
        if (run[pos] != '\r') word += run[pos];
        ++pos;
      }
      while (pos < run.size() && (run[pos] == ' ' || run[pos] == '\r')) {
        if (run[pos] == ' ') word += ' ';
        ++pos;
      }
      if (word.empty()) continue;  // carriage returns only
      if (m_measurer.TextWidth(line + word, font) < room) {
        line += word;
        hasWord = true;
        continue;
      }
      if (hasWord) {
        pos = wordStart;  // the word starts the next line
        break;
      }
      // A run that starts inside a line (after a bold number, say) moves its
      // first word to the next line when it fits there whole: cutting it
      // would show "1" and "4 kg" for "14 kg".
      if (x > 0 && m_measurer.TextWidth(TrimRight(word), font) < m_rect.right - kHtmlRightMargin) {
        pos = wordStart;
        break;
      }
      // The line's first word is too wide: keep its longest beginning that
      // fits, at least one character at the start of a line.
      std::size_t cut = 0;
      for (std::size_t next = NextCodePoint(word, 0); next <= word.size();
           next = NextCodePoint(word, next)) {
        if (m_measurer.TextWidth(line + word.substr(0, next), font) >= room) break;
        cut = next;
        if (next == word.size()) break;
      }
      if (cut == 0 && x == 0 && !word.empty()) cut = NextCodePoint(word, 0);
      line += word.substr(0, cut);
      pos = AdvanceBy(run, wordStart, cut);
      break;
    }
    return line;
  }

  static std::string_view TrimRight(std::string_view word) {
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    return word;
  }

  // The position in run after `count` bytes of a word taken from start
  // (carriage returns inside the word are skipped and not counted).
  static std::size_t AdvanceBy(std::string_view run, std::size_t start, std::size_t count) {
    std::size_t pos = start;
    while (count > 0 && pos < run.size()) {
      if (run[pos] != '\r') --count;
      ++pos;
    }
    return pos;
  }

  HtmlRect m_rect;
  IHtmlMeasurer& m_measurer;
  HtmlLayout& m_out;
};

}  // namespace

HtmlLayout LayoutHtml(std::string_view text, const HtmlDefaults& defaults, const HtmlRect& client,
                      IHtmlMeasurer& measurer) {
  HtmlLayout out;
  CLayout layout(client, measurer, out);
  ParseState state;
  state.text = defaults.text;
  state.back = defaults.back;
  state.font = defaults.font;
  int x = 0;

  while (!text.empty()) {
    if (StartsWith(text, "<b>", "<B>")) {
      ++state.bold;
      text.remove_prefix(3);
    } else if (StartsWith(text, "</b>", "</B>")) {
      if (state.bold > 0) --state.bold;
      text.remove_prefix(4);
    } else if (StartsWith(text, "<i>", "<I>")) {
      ++state.italic;
      text.remove_prefix(3);
    } else if (StartsWith(text, "</i>", "</I>")) {
      if (state.italic > 0) --state.italic;
      text.remove_prefix(4);
    } else if (StartsWith(text, "<u>", "<U>")) {
      ++state.underline;
      text.remove_prefix(3);
    } else if (StartsWith(text, "</u>", "</U>")) {
      if (state.underline > 0) --state.underline;
      text.remove_prefix(4);
    } else if (StartsWith(text, "<strike>", "<STRIKE>")) {
      ++state.strike;
      text.remove_prefix(8);
    } else if (StartsWith(text, "</strike>", "</STRIKE>")) {
      if (state.strike > 0) --state.strike;
      text.remove_prefix(9);
    } else if (StartsWith(text, "<font", "<FONT")) {
      const std::size_t end = text.find('>');
      if (end == std::string_view::npos) break;  // an unclosed tag ends the text
      ApplyFontAttributes(text.substr(5, end - 5), state);
      text.remove_prefix(end + 1);
    } else if (StartsWith(text, "</font>", "</FONT>")) {
      state.text = defaults.text;
      state.back = defaults.back;
      state.font = defaults.font;
      text.remove_prefix(7);
    } else if (StartsWith(text, "<a href=", "<A HREF=")) {
      const std::size_t end = text.find('>');
      if (end == std::string_view::npos) break;
      state.target = std::string(text.substr(8, end - 8));
      state.inLink = true;
      text.remove_prefix(end + 1);
    } else if (StartsWith(text, "</a>", "</A>")) {
      state.inLink = false;
      text.remove_prefix(4);
    } else {
      std::string_view run;
      if (StartsWith(text, "<br>", "<BR>")) {
        run = "\r\n ";
        text.remove_prefix(4);
      } else {
        std::size_t end = text.find('<');
        if (end == 0) end = 1;  // a '<' that opens no known tag
        run = text.substr(0, end);
        text.remove_prefix(run.size());
      }
      HtmlFont font = state.font;
      font.weight = state.bold > 0 ? 700 : 400;
      font.underline = state.inLink || state.underline > 0;
      font.italic = state.italic > 0;
      font.strike = state.strike > 0;
      const COLORREF color = state.inLink ? kHtmlLinkColor : state.text;
      if (state.inLink) {
        const HtmlRect& rect = layout.Rect();
        out.linkRects.push_back({rect.left, rect.top, rect.left + measurer.TextWidth(run, font),
                                 rect.top + measurer.TextHeight(run, font)});
        out.linkTargets.push_back(state.target);
      }
      x = layout.Run(run, x, font, color, state.back);
    }
  }
  return out;
}
