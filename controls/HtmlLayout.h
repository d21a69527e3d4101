// The small tagged texts of the HTML label, parsed and laid out as lines of
// text runs, without drawing: the label hands in a measurer over its device
// context and draws what comes back. Tags (all lower or all upper case):
// <b> <i> <u> <strike> and their ends, <font color= bgcolor= face= size=>,
// </font>, <a href=...>, </a>, <br>. Anything else is text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/text/Colors.h"

// A font as the label describes it: height as the classic fonts have it
// (negative: character height in pixels), weight, styles and face.
struct HtmlFont {
  int height = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  std::string faceName;

  bool operator==(const HtmlFont&) const = default;
};

// Edges of a rectangle; right and bottom lie outside it.
struct HtmlRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const HtmlRect&) const = default;
};

// Measures text in a font. Widths of a whole line are asked for, so that a
// measurer may account for kerning.
class IHtmlMeasurer {
 public:
  virtual ~IHtmlMeasurer() = default;
  virtual int TextWidth(std::string_view text, const HtmlFont& font) = 0;
  virtual int TextHeight(std::string_view text, const HtmlFont& font) = 0;
};

// One piece of text to draw at (x, y), its cells filled with back.
struct HtmlTextOut {
  std::string text;
  int x = 0, y = 0;
  HtmlFont font;
  COLORREF text_color = 0;
  COLORREF back_color = 0;
};

struct HtmlLayout {
  std::vector<HtmlTextOut> pieces;
  // One rectangle and target per text run inside a link, in order.
  std::vector<HtmlRect> linkRects;
  std::vector<std::string> linkTargets;
};

// Where a paint starts: the control's colours and font.
struct HtmlDefaults {
  COLORREF text = 0;
  COLORREF back = 0;
  HtmlFont font;
};

// The colour of links.
inline constexpr COLORREF kHtmlLinkColor = RGB(0, 0, 255);
// Pixels kept free at the right end of each line.
inline constexpr int kHtmlRightMargin = 5;
// Faces longer than this are cut.
inline constexpr std::size_t kHtmlMaxFaceName = 31;

// Lays text out in client. Every paint starts afresh: style depths and the
// link flag begin at zero whatever an earlier text left open. A "<font" or
// "<a href=" tag without its '>' ends the text.
HtmlLayout LayoutHtml(std::string_view text, const HtmlDefaults& defaults, const HtmlRect& client,
                      IHtmlMeasurer& measurer);
