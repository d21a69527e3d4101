// Linked into the test programs, galleries and benchmarks that make views,
// dialogs or the main window without the program: every feature folder
// registers with the shell's feature table as the program does at its
// start, here before main runs.
#include "app/Features.h"
#include "shell/frame/FeatureTable.h"

namespace {

const bool g_allFeaturesRegistered = (RegisterAllFeatures(Features()), true);

}  // namespace
