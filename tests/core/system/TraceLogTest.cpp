/*
 * Tests the trace log by opening it, writing entries and comparing the file byte for byte. The
 * clock is pinned in SetUp, so header and stamps are known in advance. Values under the
 * application's user key decide whether Open acts and which path it uses, and Open(true) overrules
 * the first of these. Many tests read the file while the log is still open, so they also rely on
 * entries reaching it at once.
 */
#include "core/system/TraceLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/system/AppFolders.h"
#include "core/system/AppSettings.h"
#include "platform/Clock.h"
#include "platform/Registry.h"
#include "tests/core/CoreTest.h"

namespace {

// Builds the expected block: an empty line, a rule of 80 asterisks, the start line, a second rule
// and another empty line, with CR LF as line end.
std::string HeaderBlock(const char* started) {
  const std::string rule(80, '*');
  return "\r\n" + rule + "\r\n" + "Log Started on " + started + "\r\n" + rule + "\r\n" + "\r\n";
}

// Matches the time set in SetUp, so it fits a log that is opened before a test moves the clock.
const std::string kHeader = HeaderBlock("2026-12-13 at 09:05:07");

// Replaces the whole content. The temporary stream is closed at the end of the statement, so the
// file is complete when the next line runs.
void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

class TraceLogTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    SetClockForTest(CTime(2026, 12, 13, 9, 5, 7).GetTime());
  }

  std::string DefaultPath() { return home().DataHome() + "/Quorvel/ZOLM/ZOLMLogPC.txt"; }

  // A failed ASSERT leaves just this helper, not the test that called it; the test is still marked
  // as failed.
  void SetUserDword(const char* name, DWORD value) {
    ASSERT_EQ(0, WriteRegistryDword(HKEY_CURRENT_USER, kAppKey, name, value));
  }
  void SetUserString(const char* name, const std::string& value) {
    ASSERT_EQ(0, WriteRegistryString(value, kAppKey, HKEY_CURRENT_USER, name));
  }
};

// "Trace" absent, 0 or a string: no file is created, and an existing file
// keeps its size and modification time.
TEST_F(TraceLogTest, StaysClosedUnlessTraceIsANonZeroDword) {
  enum class Trace { Absent, DwordZero, StringOne };
  const struct {
    const char* name;
    Trace value;
  } cases[] = {{"absent", Trace::Absent}, {"dword 0", Trace::DwordZero}, {"string 1", Trace::StringOne}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HKEY key;
    ASSERT_EQ(0, RegOpenKey(HKEY_CURRENT_USER, kAppKey, key, true));
    // Clears what the previous case wrote. The result is not checked, because the value may be
    // absent already.
    RegDeleteValue(key, "Trace");
    if (c.value == Trace::DwordZero) SetUserDword("Trace", 0);
    if (c.value == Trace::StringOne) SetUserString("Trace", "1");
    ::unlink(DefaultPath().c_str());
    std::string folder;
    // WriteFile cannot create folders, so the data folder has to exist first. It also means that a
    // missing log file below is not merely due to a missing folder.
    ASSERT_TRUE(GetDataFolder(folder));

    CTraceLog log;
    log.Open(false);
    EXPECT_FALSE(log.IsOpen());
    log.Trace("entry %d\r\n", 1);
    EXPECT_FALSE(Exists(DefaultPath()));

    WriteFile(DefaultPath(), "older run\r\n");
    // Puts both file times at a fixed second in the past. A write would move the modification time
    // to the present, even if the size stayed at 11 bytes.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, DefaultPath().c_str(), old, 0));
    log.Open(false);
    log.Write("entry\r\n");
    struct stat st;
    ASSERT_EQ(0, ::stat(DefaultPath().c_str(), &st));
    EXPECT_EQ(11, st.st_size);
    EXPECT_EQ(1000000000, st.st_mtim.tv_sec);
  }
}

TEST_F(TraceLogTest, OpensForANonZeroDwordOrWhenForced) {
  SetUserDword("Trace", 1);
  CTraceLog log;
  log.Open(false);
  EXPECT_TRUE(log.IsOpen());
  log.Close();
  EXPECT_FALSE(log.IsOpen());

  // Forced, it opens even without the application's user key.
  ASSERT_EQ(0, RegDeleteTree(HKEY_CURRENT_USER, kAppKey));
  ASSERT_FALSE(OpenAppUserKey());
  log.Open(false);
  EXPECT_FALSE(log.IsOpen());
  g_traceLog.Open(true);
  EXPECT_TRUE(g_traceLog.IsOpen());
  // Two openings succeeded, the one with Trace set to 1 and the forced one. The refused attempt
  // between them left no block.
  EXPECT_EQ(kHeader + kHeader, ReadWholeFile(DefaultPath()));
}

// Each opening appends one header block; earlier content stays.
TEST_F(TraceLogTest, OpeningAppendsTheHeaderBlock) {
  // 2 + 82 + 39 + 82 + 2 bytes: two empty lines, two rules and the start line, with their CR LF
  // counted.
  ASSERT_EQ(207u, kHeader.size());
  std::string folder;
  ASSERT_TRUE(GetDataFolder(folder));
  WriteFile(DefaultPath(), "earlier\r\n");

  CTraceLog log;
  log.Open(true);
  EXPECT_EQ("earlier\r\n" + kHeader, ReadWholeFile(DefaultPath()));
  log.Open(true);  // already open: nothing more
  EXPECT_EQ("earlier\r\n" + kHeader, ReadWholeFile(DefaultPath()));
  log.Close();

  SetClockForTest(CTime(2027, 7, 1, 23, 59, 58).GetTime());  // summer time
  log.Open(true);
  EXPECT_EQ("earlier\r\n" + kHeader + HeaderBlock("2027-07-01 at 23:59:58"),
            ReadWholeFile(DefaultPath()));
}

TEST_F(TraceLogTest, EntriesCarryAStampAndTheirExactText) {
  g_traceLog.Open(true);
  g_traceLog.Trace("CHealthRS::FindFirstHealth\r\n");
  // Trace adds a stamp but no line end, so the stamp of the next entry follows directly on the
  // same line.
  g_traceLog.Trace("CZynDatabase::Open(%s,0x%x)... ", "/home/u/ZOLMDB.db", 0x12);
  g_traceLog.Trace("done\r\n");
  // The length of 5 keeps the zero byte in the middle and leaves out the rest of the literal.
  g_traceLog.Write("ab\0cd and more", 5);
  SetClockForTest(CTime(2026, 12, 13, 17, 0, 9).GetTime());
  g_traceLog.Write("100% %s %n\r\n");  // raw text is never a format
  // An empty text still produces an entry, which consists of the stamp alone.
  g_traceLog.Write("", 0);

  const std::string expected = kHeader + "[09:05:07] CHealthRS::FindFirstHealth\r\n" +
                               "[09:05:07] CZynDatabase::Open(/home/u/ZOLMDB.db,0x12)... " +
                               "[09:05:07] done\r\n" + "[09:05:07] " + std::string("ab\0cd", 5) +
                               "[17:00:09] 100% %s %n\r\n" + "[17:00:09] ";
  EXPECT_EQ(expected, ReadWholeFile(DefaultPath()));
}

TEST_F(TraceLogTest, ClosedLogWritesNothing) {
  CTraceLog never;
  never.Trace("CHealthRS::FindFirstHealth\r\n");
  never.Write("text\r\n");
  EXPECT_FALSE(Exists(DefaultPath()));

  CTraceLog log;
  log.Open(true);
  log.Close();
  log.Trace("after %s\r\n", "close");
  log.Write("after close\r\n");
  EXPECT_EQ(kHeader, ReadWholeFile(DefaultPath()));
}

// Entries around and beyond the 8192-byte format buffer are written whole,
// multi-byte characters included.
TEST_F(TraceLogTest, LongEntriesAreWrittenWhole) {
  CTraceLog log;
  log.Open(true);
  std::string expected = kHeader;
  for (std::size_t length : {8189u, 8190u, 8191u, 8192u, 20000u}) {
    std::string text;
    while (text.size() + 2 < length) text += text.size() % 3 == 0 ? "x" : "\xC3\xA9";  // é
    // A pass of x and é adds three bytes, so the loop can end one byte past the target. For 8191
    // it stops at 8190 and resize brings the text to 8189, leaving room for CR LF.
    text.resize(length - 2, 'y');
    text += "\r\n";
    ASSERT_EQ(length, text.size());
    log.Trace("%s", text.c_str());
    expected += "[09:05:07] " + text;
  }
  EXPECT_EQ(expected, ReadWholeFile(DefaultPath()));
}

TEST_F(TraceLogTest, FileLocation) {
  // Default: the data folder, readable by the user alone.
  EXPECT_EQ(DefaultPath(), CTraceLog::GetTraceFilePath());
  CTraceLog log;
  log.Open(true);
  ASSERT_TRUE(log.IsOpen());
  struct stat st;
  ASSERT_EQ(0, ::stat(DefaultPath().c_str(), &st));
  // The mask keeps the permission bits, so a right for group or others would fail the test.
  EXPECT_EQ(0600u, st.st_mode & 07777);
  log.Close();

  // An empty "TraceFile" keeps the default; a set one is honoured.
  SetUserString("TraceFile", "");
  EXPECT_EQ(DefaultPath(), CTraceLog::GetTraceFilePath());
  const std::string other = home().Root() + "/other log.txt";
  SetUserString("TraceFile", other);
  EXPECT_EQ(other, CTraceLog::GetTraceFilePath());
  // Open does nothing on a log that is already open, so the Close above is what lets the new path
  // take effect.
  log.Open(true);
  log.Trace("elsewhere\r\n");
  log.Close();
  EXPECT_EQ(kHeader + "[09:05:07] elsewhere\r\n", ReadWholeFile(other));

  // A file that cannot be created (its folder is a file) leaves the log closed.
  WriteFile(home().Root() + "/plain", "x");
  SetUserString("TraceFile", home().Root() + "/plain/log.txt");
  log.Open(true);
  EXPECT_FALSE(log.IsOpen());
  log.Trace("dropped\r\n");

  // So does a data folder that cannot be made.
  SetUserString("TraceFile", "");
  // A plain file takes the place of the parent folder, so nothing can be created below it.
  RemoveTree(home().DataHome() + "/Quorvel");
  WriteFile(home().DataHome() + "/Quorvel", "x");
  EXPECT_EQ("", CTraceLog::GetTraceFilePath());
  log.Open(true);
  EXPECT_FALSE(log.IsOpen());
}

// What the settings store repairs while the log is open shows up in it.
TEST_F(TraceLogTest, TracesSettingsStoreRepairs) {
  CTraceLog log;
  log.Open(true);
  // The bad line is added directly to the file, past the registry functions. The read below has to
  // meet it and report it.
  std::ofstream(home().UserHive(), std::ios::app) << "garbage\n";
  DWORD value = 0;
  EXPECT_EQ(RegRead::Missing, RegGetDword(OpenAppUserKey(), "Trace", value));
  const std::string content = ReadWholeFile(DefaultPath());
  // Searching for the header joined to the message shows that the report is the first entry after
  // the opening.
  EXPECT_NE(std::string::npos,
            content.find(kHeader + "[09:05:07] Settings store: Settings file " + home().UserHive()))
      << content;
  EXPECT_TRUE(content.ends_with("line skipped\r\n")) << content;

  // Once closed, the log no longer receives them.
  log.Close();
  std::ofstream(home().UserHive(), std::ios::app) << "more garbage\n";
  RegGetDword(OpenAppUserKey(), "Trace", value);
  EXPECT_EQ(content, ReadWholeFile(DefaultPath()));
}

// Two threads' entries come out as whole lines, each stamp followed by its
// own text, in each thread's order.
TEST_F(TraceLogTest, ThreadsNeverInterleave) {
  CTraceLog log;
  log.Open(true);
  constexpr int kEntries = 1000;
  // Both threads use the same log by reference, so they must be joined before it is closed and
  // read back.
  auto writer = [&log](char name) {
    for (int i = 0; i < kEntries; ++i) log.Trace("thread %c entry %04d\r\n", name, i);
  };
  std::thread a(writer, 'A');
  std::thread b(writer, 'B');
  a.join();
  b.join();
  log.Close();

  const std::string content = ReadWholeFile(DefaultPath());
  ASSERT_EQ(kHeader, content.substr(0, kHeader.size()));
  std::istringstream lines(content.substr(kHeader.size()));
  int next[2] = {0, 0};
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    // getline drops the LF but keeps the CR: 11 characters of stamp and space, 19 of text and the
    // CR make 31.
    ASSERT_EQ(31u, line.size()) << line;
    ASSERT_EQ("[09:05:07] thread ", line.substr(0, 18)) << line;
    const char name = line[18];
    ASSERT_TRUE(name == 'A' || name == 'B') << line;
    char want[40];
    // next holds the number expected from each thread, A at index 0 and B at index 1. The threads
    // may alternate in any way, but a lost, repeated or reordered entry breaks the match.
    std::snprintf(want, sizeof want, "[09:05:07] thread %c entry %04d\r", name, next[name - 'A']++);
    ASSERT_EQ(want, line);
  }
  EXPECT_EQ(2 * kEntries, count);
  EXPECT_EQ(kEntries, next[0]);
  EXPECT_EQ(kEntries, next[1]);
}

}  // namespace
