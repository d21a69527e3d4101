// Every question the programs ask, read from their sources: one whose Yes
// (or OK) removes something of the user's - a record, a file, a backup, the
// diary, settings, or what was typed and not yet kept - has No (or Cancel)
// as its default, so a Return pressed out of habit keeps everything. The
// questions that remove nothing are listed here by a piece of their text;
// a question that is neither fails the test until it is decided.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The questions whose Yes removes nothing: the file and a piece of the
// text around the call that names the question.
struct SKeepingQuestion {
  const char* file;
  const char* text;
};
constexpr SKeepingQuestion kKeepingQuestions[] = {
    {"diet/gui/FoodOrganizerDlg.cpp", "unselect all categories"},   // a selection
    {"diet/gui/DailyMealDlg.cpp", "kSaveChanges"},                   // Yes keeps
    {"diet/gui/FoodBrowserDlg.cpp", "kApplyChanges"},                // Yes keeps
    {"diet/gui/NewFoodItemDlg.cpp", "should be around"},             // a typed value kept
    {"diet/gui/NewFoodItemDlg.cpp", "Choose OK to leave it to 0"},   // a typed value kept
    {"diet/gui/NewFoodItemDlg.cpp", "There are no nutrients"},       // opens an editor
    {"diet/gui/NewFoodItemDlg.cpp", "nor nutrients"},                // opens an editor
    {"diet/gui/DietSchedulePage.cpp", "TotalQuestion"},              // a total checked
    {"diet/health/DietWizard.cpp", "IDS_DIET_ENDED"},
    {"diet/health/DailyHealthDlg.cpp", "kSaveChanges"},
    {"diet/health/WelcomeWizard.cpp", "IDS_ASK_DAILY_POINTS"},
    {"views/QVActivityWnd.cpp", "kOutsidePeriod"},
    {"views/QVActivityWnd.cpp", "kOtherActivityPaste"},
    {"views/chart/ChartKinds.cpp", "kPaceQuestion"},
    {"viewer/HRMDoc.cpp", "Do you want to open it now?"},
    {"shell/options/DisplayOptionsDlgs.cpp", "IDS_ASK_DAILY_POINTS"},
    {"shell/options/SystemOptionsDlgs.cpp", "Do you want to create it?"},
    {"shell/frame/MainFrameImport.cpp", "IDS_IMPORT_CONTINUE"},
    {"shell/dialogs/CalculatorsDlg.cpp", "IDS_PROFILE_MISSING_DATA"},
    {"workouts/editor/ExerciseWorkoutDlg.cpp", "kSaveChanges"},
    {"workouts/editor/KelvorDlg.cpp", "terminate this workout"},     // a session paused
    {"workouts/items/gui/TypedNameExerciseDlg.cpp", "IDS_ASK_WEIGHT_UNIT"},
    // Keeps the old file as it is and starts a diary in the empty file. (A
    // failed conversion's question, whose Yes gives the old diary up for
    // good, defaults to No.)
    {"core/doc/ZynDoc.cpp", "is empty (0 bytes)"},
    // Puts the diary kept aside back in place of a file that is no diary.
    {"core/doc/DiaryLeftovers.cpp", "Do you want to use it again?"},
    {"devices/gui/HrmImport.cpp", "Create a different workout instead?"},
    {"devices/gui/ExportDlg.cpp", "Do you want to open the file?"},
};

struct SQuestion {
  std::string file;
  int line;
  std::string context;  // the lines before the call and the call itself
};

bool IsSourceFile(const fs::path& path) {
  const std::string ext = path.extension().string();
  return ext == ".cpp" || ext == ".h";
}

// Every call that asks with Yes/No, Yes/No/Cancel or OK/Cancel, in the
// programs' own folders.
std::vector<SQuestion> Questions(const std::string& root) {
  std::vector<SQuestion> questions;
  for (const char* folder : {"app", "charts", "cleanup", "controls", "core", "devices", "diet", "platform",
                             "resources", "shell", "viewer", "views", "workouts"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root + "/" + folder)) {
      if (!entry.is_regular_file() || !IsSourceFile(entry.path())) continue;
      std::ifstream in(entry.path());
      std::vector<std::string> lines;
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        std::size_t at = line.find("MB_YESNO");
        if (at == std::string::npos) at = line.find("MB_OKCANCEL");
        if (at == std::string::npos) continue;
        // Comments, the flags' own definitions and the switches over them.
        const std::string before = line.substr(0, at);
        if (before.find("//") != std::string::npos || before.find("case ") != std::string::npos ||
            before.find("constexpr") != std::string::npos)
          continue;
        SQuestion q{fs::relative(entry.path(), root).string(), static_cast<int>(i + 1), {}};
        // Six lines before (where the text is made) to the end of the call.
        for (std::size_t k = i >= 6 ? i - 6 : 0; k < lines.size() && k <= i + 3; ++k) {
          q.context += lines[k] + "\n";
          if (k >= i && lines[k].find(';') != std::string::npos) break;
        }
        questions.push_back(q);
      }
    }
  }
  return questions;
}

}  // namespace

TEST(QuestionDefaults, EveryQuestionThatRemovesDataDefaultsToNo) {
  const std::vector<SQuestion> questions = Questions(ZOLM_SOURCE_DIR);
  ASSERT_GT(questions.size(), 40u);
  std::map<std::size_t, int> keepingUsed;
  int removing = 0;
  for (const SQuestion& q : questions) {
    // The call's own lines: from the one with the flags on.
    const std::size_t callAt = q.context.find("MB_YESNO") != std::string::npos ? q.context.find("MB_YESNO")
                                                                              : q.context.find("MB_OKCANCEL");
    const std::string call = q.context.substr(q.context.rfind('\n', callAt) + 1);
    if (call.find("MB_DEFBUTTON2") != std::string::npos) {
      ++removing;
      continue;
    }
    bool listed = false;
    for (std::size_t k = 0; k < std::size(kKeepingQuestions); ++k) {
      if (q.file == kKeepingQuestions[k].file && q.context.find(kKeepingQuestions[k].text) != std::string::npos) {
        listed = true;
        ++keepingUsed[k];
      }
    }
    EXPECT_TRUE(listed) << q.file << ":" << q.line
                        << ": a question with Yes (or OK) as its default; if its Yes removes "
                           "anything of the user's, No is its default (MB_DEFBUTTON2):\n"
                        << q.context;
  }
  // The list names questions that are there, each once.
  for (std::size_t k = 0; k < std::size(kKeepingQuestions); ++k)
    EXPECT_EQ(1, keepingUsed[k]) << kKeepingQuestions[k].file << ": " << kKeepingQuestions[k].text;
  // The removing questions found: deleting records, foods, categories,
  // profiles, markers, gear, fields, a picture, laps; a purge, a restore, a
  // backup replaced, a file overwritten, the clean-up, and closing away what
  // was typed.
  EXPECT_GE(removing, 40);
}
