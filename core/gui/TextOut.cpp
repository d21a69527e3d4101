#include "core/gui/TextOut.h"

#include "platform/gui/WxText.h"

void TextOutString(wxDC& dc, int x, int y, std::string_view text) {
  if (text.empty()) return;
  dc.DrawText(ToWx(text), x, y);
}
