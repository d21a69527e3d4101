/*
 * Runs one step of the monitor wizard and answers with a page id or kStay. A sound transfer is
 * waited for and its exercise count settled; any other link is opened first, then the user record
 * is read, then the data of the mode. The order matters because the reads depend on the family in
 * g_hrmState, and the page for exercises depends on the count stored there. A failed read closes
 * the link and hides the progress window before staying on the page.
 */
#include "devices/HrmConnectFlow.h"

#include "devices/HrmComFactory.h"
#include "devices/HrmModelTable.h"
#include "devices/HrmMonitorLink.h"
#include "devices/HrmMonitorState.h"
#include "platform/UiService.h"

namespace {

constexpr int kStay = -1;

bool In(int f, int lo, int hi) { return f >= lo && f <= hi; }

// Nonzero lets the flow go on, and so does a family with no read of its own here. The SHRMUSER
// branch keeps its record in g_hrmState; the other branches read into a local that is dropped, so
// there the result of the call is what counts.
int ReadUserRecord(IHrmCom& com, int family, HRMWND wnd) {
  SHRMLINK* link = &g_hrmState.Link;
  if (family == 6 || In(family, 9, 13) || family == 22 || family == 23) {
    // Cleared so that nothing of an earlier monitor survives; Size has to follow, as the clearing
    // wipes it.
    g_hrmState.Settings.User = SHRMUSER{};
    g_hrmState.Settings.User.Size = sizeof(SHRMUSER);
    return com.ReadUserSettings(link, &g_hrmState.Settings.User);
  }
  if (family == 20 || family == 21) {
    SHRMUSER_A user;
    user.Size = sizeof user;
    return com.A_ReadUserSettings(link, &user);
  }
  if (family == 27) {
    SHRMUSER_F55 user;
    user.Size = sizeof user;
    return com.ReadF55UserSettings(wnd, &user);
  }
  if (In(family, 30, 38)) {
    SHRMUSER_RSCS user;
    return com.ReadUserSettings_RSCS(link, &user);
  }
  return 1;
}

// The mode's data; "" when read, else the message of the first failure.
const char* ReadModeData(IHrmCom& com, int mode, int family, HRMWND wnd) {
  SHRMLINK* link = &g_hrmState.Link;
  if (mode == 1) {
    SHrmSettingsRecords& s = g_hrmState.Settings;
    s.Watch = SHRMWATCH{};
    s.Watch.Size = sizeof(SHRMWATCH);
    // Records read before a failure stay in g_hrmState.
    if (!com.ReadWatchSettings(link, &s.Watch)) return "An error occurred while reading watch settings.";
    if (family == 12 || family == 22 || family == 23) {
      s.Bikes = SHRMBIKES{};
      s.Bikes.Size = sizeof(SHRMBIKES);
      if (!com.ReadBikesSettings(link, &s.Bikes)) return "An error occurred while reading bicycle settings.";
    }
    // Reminders are numbered from 0, but the exercise sets below from 1, hence Sets[n - 1] there.
    for (int i = 0; i < SHRMREMINDER::kCount; ++i) {
      s.Reminders[i] = SHRMREMINDER{};
      s.Reminders[i].Size = sizeof(SHRMREMINDER);
      if (!com.ReadReminder(link, i, &s.Reminders[i]))
        return "An error occurred while reading reminder settings.";
    }
  } else if (mode == 2) {
    const int flag = (family == 22 || family == 23) ? 1 : 0;
    for (int n = 1; n <= SHRMEXERCISESET::kCount; ++n) {
      SHRMEXERCISESET& set = g_hrmState.Sets[n - 1];
      set = SHRMEXERCISESET{};
      set.Size = sizeof(SHRMEXERCISESET);
      if (!com.ReadExerciseSet(link, n, &set, flag)) return "An error occurred while reading exercise settings.";
    }
  } else if (mode == 4) {
    com.SetComText(2, kHrmTextReadingExercises);
    // A family in neither branch, such as 30, reads nothing here and counts as success.
    if (family == 6 || In(family, 9, 13) || In(family, 20, 23)) {
      if (!com.ReadExercisesData(wnd, 0)) {
        com.EndIRCommunication(0);
        return "An error occurred while reading exercise data.";
      }
    } else if (family == 27) {
      // The result is a count, so 0 is no failure; ModePage then picks the page for several
      // exercises.
      g_hrmState.Ident.ExerciseCount = com.ReadF55ExerciseFiles(0);
    }
  }
  return "";
}

// For exercises the count must be settled before this call. Exactly 1 gives the single page; 0
// goes with the larger counts.
int ModePage(int mode) {
  if (mode == 1) return kHrmGeneralSettingsPageId;
  if (mode == 2) return kHrmExerciseSettingsPageId;
  return g_hrmState.Ident.ExerciseCount == 1 ? kHrmSingleExercisePageId : kHrmMultiExercisePageId;
}

}  // namespace

int RunHrmConnectNext(int mode, int chosenFamily, HRMWND wnd, IHrmConnectUi& ui) {
  IHrmCom& com = GetHrmCom();
  if (g_hrmState.Kind() == kHrmKindSonicLink) {
    const int family = g_hrmState.Family();
    if (!ui.WaitForSonicLink(family)) return kStay;
    // The count is fixed at 1 for these families, while those below ask the back end for it.
    if (family == 6 || family == 9 || family == 10) {
      g_hrmState.Ident.ExerciseCount = 1;
    } else if (family == 25 || family == 26 || In(family, 30, 32)) {
      // Families 30 to 32 skip this check and go straight to the file count.
      if ((family == 25 || family == 26) && com.GetFitnessDataType() != 2) {
        UiMessageBox("Please select the File Send mode.", MB_OK | MB_ICONEXCLAMATION);
        return kStay;
      }
      g_hrmState.Ident.ExerciseCount = com.GetFitnessFileCount();
    }
    return ModePage(mode);
  }

  ui.ShowProgress();
  // Nothing was opened on failure, so CloseConnection is not called here.
  if (!OpenMonitorConnection(g_hrmState.Port(), wnd, g_hrmState.Kind())) {
    g_hrmState.Ident.Family = chosenFamily;
    ui.HideProgress();
    return kStay;
  }
  ui.SetProgress(1);
  com.SetComText(2, kHrmTextReadingUser);
  // Taken after the link is open, so that the reads below go by the family g_hrmState holds then.
  const int family = g_hrmState.Family();
  if (!ReadUserRecord(com, family, wnd)) {
    ui.CloseConnection();
    ui.HideProgress();
    return kStay;
  }
  ui.SetProgress(2);
  const char* failure = ReadModeData(com, mode, family, wnd);
  if (*failure) {
    UiMessageBox(failure, MB_OK | MB_ICONERROR);
    ui.CloseConnection();
    ui.HideProgress();
    return kStay;
  }
  // On success the progress window is not hidden here and CloseConnection is not called.
  ui.SetProgress(3);
  return ModePage(mode);
}
