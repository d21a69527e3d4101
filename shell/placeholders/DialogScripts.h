// Answers that tests give the stand-in dialogs of the record commands. A set
// function answers in place of the stand-in (which cancels); tests clear
// them again (ClearPlaceholderDialogScripts). The real dialogs remove their
// stand-in and its entry here together.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

class CTime;
class CWorkout;
class CHealth;
class CHrmFile;
class CGarminData;
struct SImportOptions;

struct SPlaceholderDialogScripts {
  // The importers: they answer in place of the stand-ins (which store
  // nothing and fail).
  std::function<BOOL(CGarminData& data, const std::string& path, bool polarXml)> loadRuns;
  std::function<BOOL(CGarminData& data, int run, const SImportOptions& options)> saveRun;
};

SPlaceholderDialogScripts& PlaceholderDialogScripts();
void ClearPlaceholderDialogScripts();
