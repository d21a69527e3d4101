# Sources that compile alone in a unity build (see CMAKE_UNITY_BUILD in the
# top-level CMakeLists.txt), each with its reason.
set(ZOLM_UNITY_EXCLUSIONS
  # X11's headers define None, Status, Bool and the like as macros.
  platform/gui/KeyState.cpp
  tests/support/gui_main.cpp
  tests/support/TestInput.cpp
  tests/support/OtherProcessWindows.cpp
  # A name local to the file (a helper, a constant, a fixture) that another
  # file of the same library or test program also defines.
  charts/gui/DietChart.cpp
  controls/SplashWnd.cpp
  core/records/MealItem.cpp
  core/db/WorkoutRS.cpp
  core/db/ZynDatabaseRecords.cpp
  core/db/ZynDatabaseTypedNames.cpp
  core/doc/ZynDocBackup.cpp
  core/doc/ZynDocLookups.cpp
  core/gui/FaceBitmaps.cpp
  core/gui/JournalBitmaps.cpp
  core/gui/PrintCanvas.cpp
  core/gui/ProgramIcons.cpp
  core/gui/SetListBitmaps.cpp
  core/gui/WorkoutBitmaps.cpp
  devices/ExchangeFile.cpp
  devices/RawExerciseNewer.cpp
  devices/gui/HrmImport.cpp
  diet/gui/FoodOrganizerDlg.cpp
  diet/gui/SearchFoodDlg.cpp
  diet/health/DietWizard.cpp
  platform/Odbc.cpp
  tests/charts/DietChartModelTest.cpp
  tests/charts/gui/HRChartCtrlTest.cpp
  tests/charts/gui/PieCtrlTest.cpp
  tests/controls/CachedListCtrlTest.cpp
  tests/controls/DropListTest.cpp
  tests/controls/GalleryTest.cpp
  tests/controls/HtmlStaticTest.cpp
  tests/controls/PictureTest.cpp
  tests/controls/TreeCtrlExTest.cpp
  tests/core/records/MealTest.cpp
  tests/core/db/SyncJournalTest.cpp
  tests/core/db/ZynDatabaseTest.cpp
  tests/devices/HrmWriteTest.cpp
  tests/devices/gui/GarminViewDlgTest.cpp
  tests/diet/FoodSearchTest.cpp
  tests/diet/MealStoreTest.cpp
  tests/platform/RegistryTest.cpp
  tests/shell/RecordCommandsTest.cpp
  tests/shell/SystemOptionsDlgsTest.cpp
  tests/shell/TrackedItemsDlgsTest.cpp
  tests/shell/WaitWindowsTest.cpp
  tests/viewer/gui/FileViewTest.cpp
  tests/viewer/gui/HRChartTest.cpp
  tests/viewer/gui/ToolDialogsTest.cpp
  tests/views/ChartViewsTest.cpp
  tests/views/HealthListViewTest.cpp
  tests/views/JournalViewTest.cpp
  tests/views/MealReportTest.cpp
  tests/views/SummaryPanesTest.cpp
  tests/views/SummaryViewTest.cpp
  tests/views/WorkoutPrintoutTest.cpp
  tests/workouts/DailyWorkoutDlgTest.cpp
  viewer/gui/ViewerApp.cpp
  views/JournalTabs.cpp
  views/QVJournal.cpp
  workouts/items/gui/TypedNameCustomFieldDlg.cpp
  workouts/tracking/WorkoutList.cpp
)

# Marks the listed sources in the calling directory (a source property is
# per directory, so the top level and tests/ each call it).
function(zolm_unity_exclusions)
  foreach(_file IN LISTS ZOLM_UNITY_EXCLUSIONS)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${_file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
