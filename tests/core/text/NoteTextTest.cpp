/*
 * Looks up text in notes and checks the offset of the first match, or -1 without one.
 */
#include "core/text/NoteText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NoteText, OffsetOfTheFirstMatchWithOrWithoutCase) {
  // Literals are split after a hex escape, because the following d and e would be read as further
  // hex digits.
  const struct {
    const char* note;
    bool matchCase;
    const char* text;
    int offset;
  } cases[] = {
      {"Ran 5 km", false, "5 km", 4},
      {"Long RUN", false, "run", 5},
      {"Long RUN", true, "run", -1},
      {"Long run", false, "walk", -1},
      {"M\xC3\xBC" "de", false, "m\xC3\xBC" "de", 0},
      {"M\xC3\x9C" "DE", false, "m\xC3\xBC" "de", 0},
      {"sehr m\xC3\xBC" "de", false, "m\xC3\xBC" "de", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.note) + " / " + c.text);
    EXPECT_EQ(FindTextInNote(c.note, c.matchCase ? TRUE : FALSE, c.text), c.offset);
  }
}

}  // namespace
