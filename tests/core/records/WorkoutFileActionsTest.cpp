/*
 * Checks the actions that open a workout's heart-rate and GPS files in external viewers or attach
 * them to a mail. Hooks stand in for starting programs: viewers go through the launch hook and
 * mail through the run hook, and both record the program and its arguments. Message boxes are
 * answered from a queue and kept in a list, so a test queues an answer, runs the action and then
 * compares the last box.
 */
#include "core/records/WorkoutFileActions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include "core/profile/UserProfile.h"
#include "core/records/Workout.h"
#include "platform/Folders.h"
#include "platform/Launcher.h"
#include "platform/Registry.h"
#include "tests/core/CoreTest.h"

// Profile "Anna" with its data folder, the installation folder in the
// temporary home, and a fake launcher that records every start.
class WorkoutFileActions : public CoreTest {
 protected:
  struct SLaunch {
    std::string program;
    std::vector<std::string> args;
  };
  // Builds a complete environment: current profile, data folder, and an installation folder named
  // in the registry, where the viewers are looked for first.
  void SetUp() override {
    CoreTest::SetUp();
    saved_ = g_currentProfile;
    g_currentProfile = CUserProfile();
    g_currentProfile.Id = 1;
    g_currentProfile.Name = "Anna";
    ASSERT_EQ(0, MakeFolders(home().DocumentsDir() + "/Quorvel/Anna"));
    install_ = home().Root() + "/install";
    ASSERT_EQ(0, MakeFolders(install_));
    HKEY key;
    ASSERT_EQ(0, RegCreateKey(HKEY_LOCAL_MACHINE, kAppKey, key));
    ASSERT_EQ(0, RegSetString(key, "InstallDir", install_));
    // Starts succeed unless a test asks otherwise.
    Answer(true);
    workout_.Date = CTime(2009, 4, 5, 10, 0, 0);
  }
  void TearDown() override {
    // The launch hook captures this fixture and the run hook a local of the test, so both are
    // removed before those can be called again.
    SetLaunchHookForTest({});
    SetRunHookForTest({});
    g_currentProfile = saved_;
    CoreTest::TearDown();
  }
  // Replaces the launcher by one that reports success, or failure with ENOENT. Failed attempts are
  // recorded too, and the error pointer may be null.
  void Answer(bool started) {
    SetLaunchHookForTest([this, started](const std::string& program,
                                         const std::vector<std::string>& args, int* error) {
      launches.push_back({program, args});
      if (error) *error = started ? 0 : ENOENT;
      return started;
    });
  }
  // Does not create folders, so the parent must exist already. The mode matters for viewers, which
  // need 0755 to be executable.
  static void Touch(const std::string& path, mode_t mode = 0644) {
    std::ofstream(path) << "x";
    ASSERT_EQ(0, ::chmod(path.c_str(), mode));
  }
  std::string LastBox() { return ui().boxes.empty() ? "" : ui().boxes.back().text; }

  std::vector<SLaunch> launches;
  std::string install_;
  CWorkout workout_;
  CUserProfile saved_;
};

TEST_F(WorkoutFileActions, ViewersGetThePathAsOneArgumentAndAreFoundBesideTheProgramFirst) {
  // The space and the quote would break a command line put together as text. The path has to
  // arrive unchanged as a single argument.
  const std::string odd = home().Root() + "/a b/c\"d.hrm";
  RunHrmViewer(odd);
  RunGpsViewer(odd);
  ASSERT_EQ(launches.size(), 2u);
  // Not installed beside the program: the bare name goes to the PATH search.
  EXPECT_EQ(launches[0].program, "ZOLMviewer");
  EXPECT_EQ(launches[0].args, std::vector<std::string>{odd});
  EXPECT_EQ(launches[1].program, "ZOLMgps");
  EXPECT_EQ(launches[1].args, std::vector<std::string>{odd});

  // With an executable of that name in the installation folder, the full path is used instead of
  // the bare name.
  Touch(install_ + "/ZOLMviewer", 0755);
  RunHrmViewer(odd);
  ASSERT_EQ(launches.size(), 3u);
  EXPECT_EQ(launches[2].program, install_ + "/ZOLMviewer");
  EXPECT_TRUE(ui().boxes.empty());

  Answer(false);
  const struct {
    void (*run)(const std::string&);
    const char* message;
  } failures[] = {
      {RunHrmViewer, "Quorvel Viewer could not be opened. Please re-install Halvetra."},
      {RunGpsViewer, "Quorvel GPS could not be opened. Please re-install Halvetra."},
  };
  for (const auto& f : failures) {
    // The answer must be queued before the action runs, because the error box is shown inside it.
    ui().QueueAnswer(IDOK);
    f.run(odd);
    EXPECT_EQ(LastBox(), f.message);
    EXPECT_EQ(ui().boxes.back().flags & MB_ICONMASK, MB_ICONERROR);
  }
}

TEST_F(WorkoutFileActions, MissingFilesAreReportedAndFoundOnesViewedOrMailed) {
  struct SRun {
    std::string program;
    std::vector<std::string> args;
  };
  std::vector<SRun> runs;
  // Captures the local list by reference and reports exit status 0, so mailing appears to succeed.
  SetRunHookForTest([&runs](const std::string& program, const std::vector<std::string>& args,
                            int* exitStatus, int* error) {
    runs.push_back({program, args});
    *exitStatus = 0;
    *error = 0;
    return true;
  });

  // No heart-rate file named at all.
  ui().QueueAnswer(IDOK);
  // Workout_Data names no file yet, so the message comes without a path. Below, where a name is
  // known, the path precedes the message.
  MailWorkoutHrmFile(workout_);
  EXPECT_EQ(LastBox(), "The workout file could not be found.");
  ui().QueueAnswer(IDOK);
  ViewWorkoutGpsFile(workout_);
  EXPECT_EQ(LastBox(), "The GPS file could not be found.");

  // File number 1 named, but deleted from disk.
  workout_.Workout_Data = 0x0102;
  // The second byte of Workout_Data is the file number. 0x0102 gives 01, appended to the date
  // 090405.
  const std::string hrm = home().DocumentsDir() + "/Quorvel/Anna/2009/09040501.hrm";
  ui().QueueAnswer(IDOK);
  ViewWorkoutHrmFile(workout_);
  EXPECT_EQ(LastBox(), hrm + "\n\nThe workout file could not be found.");
  ui().QueueAnswer(IDOK);
  MailWorkoutHrmFile(workout_);
  EXPECT_EQ(LastBox(), hrm + "\n\nThe workout file does not exist.");
  // A missing file is reported before any program is started.
  EXPECT_TRUE(launches.empty());
  EXPECT_TRUE(runs.empty());

  // Present: viewed and mailed.
  ui().boxes.clear();
  // The year folder exists by now, made by the lookups above.
  Touch(hrm);
  ViewWorkoutHrmFile(workout_);
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].args, std::vector<std::string>{hrm});
  MailWorkoutHrmFile(workout_);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].program, "xdg-email");
  EXPECT_EQ(runs[0].args, (std::vector<std::string>{"--utf8", "--subject", "HRM exercise file",
                                                    "--attach", hrm}));

  // A .gpb track goes to the GPS viewer.
  workout_.Workout_Data |= kWorkoutGpsFile;
  std::string gpb;
  // Fails because there is no track yet, but the lookup makes the GPS folder that Touch needs on
  // the next line.
  EXPECT_FALSE(workout_.GetGpsFilePath(gpb));
  Touch(home().DocumentsDir() + "/Quorvel/Anna/GPS/ZYN20090405100000.gpb");
  ViewWorkoutGpsFile(workout_);
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[1].program, "ZOLMgps");
  EXPECT_EQ(launches[1].args,
            std::vector<std::string>{home().DocumentsDir() + "/Quorvel/Anna/GPS/ZYN20090405100000.gpb"});
  // The list was cleared before the successful actions, so none of them showed a box.
  EXPECT_TRUE(ui().boxes.empty());
}
