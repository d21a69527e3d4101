/*
 * Checks how mail is handed to the xdg-email program and how formatted lines reach a file. The
 * mail tests put a hook in place of the process launcher; it stores the program and its arguments
 * in runs and returns a chosen outcome. Message boxes are recorded by ui(), where the failure
 * cases look for their text. The line tests write through a real FILE and compare the bytes.
 */
#include "core/system/Mail.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/Launcher.h"
#include "platform/TextConv.h"
#include "tests/support/TestEnv.h"

class Mail : public ZolmTest {
 protected:
  struct SRun {
    std::string program;
    std::vector<std::string> args;
  };
  // The fake launcher: records each run and answers started and status.
  void Answer(bool started, int status) {
    // The hook keeps a pointer to the fixture and appends to runs, so it must not be called once
    // the fixture is gone.
    SetRunHookForTest([this, started, status](const std::string& program,
                                              const std::vector<std::string>& args, int* exitStatus,
                                              int* error) {
      runs.push_back({program, args});
      *exitStatus = status;
      *error = started ? 0 : ENOENT;
      return started;
    });
  }
  std::vector<SRun> runs;
};

TEST_F(Mail, StartsXdgEmailWithSubjectAttachmentsAndRecipientLast) {
  Answer(true, 0);
  SendMailWithAttachments("", "Subject", {"/tmp/a b.hrm", "-b"});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].program, "xdg-email");
  // An empty recipient leaves out the mailto: argument altogether. The name -b stays the value of
  // its own --attach.
  EXPECT_EQ(runs[0].args, (std::vector<std::string>{"--utf8", "--subject", "Subject", "--attach",
                                                    "/tmp/a b.hrm", "--attach", "-b"}));

  SendMailWithAttachments("coach@example.com", "Läufe", {});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].args, (std::vector<std::string>{"--utf8", "--subject", "Läufe",
                                                    "mailto:coach@example.com"}));
  EXPECT_TRUE(ui().boxes.empty());
}

// A recipient text cannot add headers or attachments to the mailto: URI.
TEST_F(Mail, RecipientIsEncodedAsAnAddressOnly) {
  Answer(true, 0);
  SendMailWithAttachments("a@b.org?attach=/etc/passwd&body=x", "S", {});
  ASSERT_EQ(runs.size(), 1u);
  // The @ stays as it is, while ?, =, / and & are percent-encoded, so the whole text remains one
  // address.
  EXPECT_EQ(runs[0].args.back(), "mailto:a@b.org%3Fattach%3D%2Fetc%2Fpasswd%26body%3Dx");
}

TEST_F(Mail, FailuresAreShownAndTheCallReturns) {
  struct Case {
    bool started;
    int status;
    const char* message;  // nullptr: nothing shown
  };
  // Status 3 has its own text, 1 and 4 share the general one, and a program that did not start
  // gives the first text although its status is 0.
  const Case cases[] = {
      {false, 0, "Unable to load mail system support."},
      {true, 3, "Mail system DLL is invalid."},
      {true, 1, "Send Mail failed to send message."},
      {true, 4, "Send Mail failed to send message."},
      {true, 0, nullptr},
  };
  for (const Case& c : cases) {
    ui().boxes.clear();
    Answer(c.started, c.status);
    if (c.message) ui().QueueAnswer(IDOK);
    SendMailWithAttachments("", "Subject", {"a"});
    if (!c.message) {
      EXPECT_TRUE(ui().boxes.empty()) << c.status;
      continue;
    }
    ASSERT_EQ(ui().boxes.size(), 1u) << c.status;
    EXPECT_EQ(ui().boxes[0].text, c.message);
    EXPECT_EQ(ui().boxes[0].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
  }
}

class LineWriter : public ZolmTest {};

TEST_F(LineWriter, WritesTheLineWithCrLfAndCutsLongLinesBetweenCharacters) {
  const std::string path = home().Root() + "/settings.txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(WriteFormattedLine(f, "%s=%d", "Age", 30));
  const std::string longText(300, 'x');
  EXPECT_TRUE(WriteFormattedLine(f, "%s", longText.c_str()));
  // The limit counts characters, not bytes: 300 two-byte umlauts are cut to 255 characters, which
  // is 510 bytes, and CR LF comes on top.
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "ä";
  EXPECT_TRUE(WriteFormattedLine(f, "%s", umlauts.c_str()));
  EXPECT_TRUE(WriteFormattedLine(f, "%s", ""));
  // Flushed by each call: the file holds the lines before it is closed.
  const std::string written = ReadWholeFile(path);
  std::fclose(f);
  std::string expectedUmlauts;
  for (int i = 0; i < 255; ++i) expectedUmlauts += "ä";
  EXPECT_EQ(written, "Age=30\r\n" + std::string(255, 'x') + "\r\n" + expectedUmlauts + "\r\n\r\n");
  EXPECT_TRUE(IsValidUtf8(written));
}

TEST_F(LineWriter, AFullDiskGivesFalseInTheFailingCall) {
  // Writes to /dev/full fail with ENOSPC, but stdio may hold the text back until it is flushed.
  // False from this very call shows that the error is noticed before fclose.
  std::FILE* f = std::fopen("/dev/full", "w");
  if (!f) GTEST_SKIP() << "/dev/full is not available";
  EXPECT_FALSE(WriteFormattedLine(f, "%s=%d", "Age", 30));
  std::fclose(f);
  EXPECT_FALSE(WriteFormattedLine(nullptr, "%d", 1));
}
