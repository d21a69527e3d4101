#include "platform/LateLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// A library that is missing, or lacks a function, fails with its name and a
// single trace line however many threads ask at once; one that is whole
// hands out working functions.
TEST(LateLibraryTest, LoadsOnceAndNamesWhatIsMissing) {
  struct SCase {
    const char* name;
    const char* soname;
    const char* second;  // the function asked for after xmlInitParser
    bool loads;
    std::vector<std::string> named;  // what the failure names
  };
  const SCase cases[] = {
      {"missing library", "libzolm-absent.so.7", "xmlStrlen", false, {"libzolm-absent.so.7"}},
      {"missing function", ZOLM_LIBXML2_SONAME, "xmlNoSuchCall", false,
       {ZOLM_LIBXML2_SONAME, "xmlNoSuchCall"}},
      {"whole library", ZOLM_LIBXML2_SONAME, "xmlStrlen", true, {}},
  };
  using StrlenCall = int (*)(const unsigned char*);
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> traced;
    SetLateLibraryTraceHook([&traced](const std::string& line) { traced.push_back(line); });
    CLateLibrary library(c.soname, {"xmlInitParser", c.second});
    std::vector<char> loaded(4, 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < loaded.size(); ++i)
      threads.emplace_back([&library, &loaded, i] { loaded[i] = library.Load() ? 1 : 0; });
    for (std::thread& thread : threads) thread.join();
    SetLateLibraryTraceHook({});

    for (const char result : loaded) EXPECT_EQ(result != 0, c.loads);
    const StrlenCall second = library.Function<StrlenCall>(c.second);
    if (c.loads) {
      EXPECT_EQ(library.Error(), "");
      EXPECT_TRUE(traced.empty());
      ASSERT_NE(second, nullptr);
      EXPECT_EQ(second(reinterpret_cast<const unsigned char*>("trail")), 5);
    } else {
      EXPECT_EQ(second, nullptr);
      ASSERT_EQ(traced.size(), 1u);
      EXPECT_EQ(traced[0], library.Error());
      for (const std::string& text : c.named)
        EXPECT_NE(library.Error().find(text), std::string::npos) << library.Error();
    }
  }
}

}  // namespace
