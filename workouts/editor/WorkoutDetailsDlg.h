// The workout editor's Details page (dialog 2160): four gear rows, four
// custom-field rows and the workout's set list, which is the exercise list
// of a strength workout or, for a cardio workout, the interval list or the
// lap list chosen in a small choice box.
//
// The page reads and switches the laps bit (0x40) of the record it is given
// and handles the commands of its lists itself: the "Add" row opens the set
// editor of the list and appends what it returns; Edit (double-click or the
// "WorkoutSet" menu) edits a copy of the selected set and puts it back; the
// menu's other commands (chart, scratch, clipboard, delete, move) and
// "Erase" act on the current list. The gear and custom-field rows are laid
// out here by sizers (each name as wide as its text) and filled by the
// editor, which handles their buttons.
#pragma once

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <functional>

#include "platform/WinTypes.h"

class CButtonEx;
class CExerciseList;
class CHtmlStatic;
class CIntervalList;
class CLapList;
class CSeparatorCtrl;
class CWorkout;
class CWorkoutSet;
class CWorkoutSetList;
class CZynDoc;
class wxDialog;
class wxMenu;
class wxUpdateUIEvent;

class CWorkoutDetailsDlg : public wxPanel {
 public:
  enum { IDD = 2160 };
  // Workout_Data bits the page reads.
  static constexpr DWORD kStrengthBit = 0x01;
  static constexpr DWORD kLapsBit = 0x40;

  static constexpr int kIdGearsHeading = 1637;
  static constexpr int kIdFieldsHeading = 1638;
  static constexpr int kIdChoiceHeading = 1639;
  static constexpr int kIdExercisesHeading = 1662;
  static constexpr int kIdErase = 1663;
  static constexpr int kIdListChoice = 1571;
  static constexpr int kIdIntervalList = 1055;
  static constexpr int kIdExerciseList = 1054;
  static constexpr int kIdLapList = 1065;
  static constexpr std::array<int, 4> kIdGearLabel{1113, 1125, 1127, 1129};
  static constexpr std::array<int, 4> kIdGearUsage{1630, 1631, 1632, 1633};
  static constexpr std::array<int, 4> kIdGearButton{1576, 1577, 1578, 1579};
  static constexpr std::array<int, 4> kIdFieldLabel{1112, 1119, 1121, 1123};
  static constexpr std::array<int, 4> kIdFieldChoice{1111, 1120, 1122, 1124};
  static constexpr std::array<int, 4> kIdFieldNumber{1131, 1132, 1133, 1134};
  static constexpr std::array<int, 4> kIdFieldButton{1572, 1573, 1574, 1575};

  // `workout` is the editor's record: the page switches its laps bit and
  // gives new sets its Date. Neither pointer is owned.
  CWorkoutDetailsDlg(wxWindow* parent, CZynDoc* document, CWorkout* workout);
  ~CWorkoutDetailsDlg() override;
  // The sizers' layout, a row's hidden value box placed on the shown one.
  bool Layout() override;

  // 1: strength (heading "Exercises " and the exercise list); 2: cardio (the
  // list choice and the interval or lap list, by the laps bit).
  void ShowControlsForKind(int kind);
  // The list whose sets the editor stores.
  CWorkoutSetList* GetCurrentList() const;
  CExerciseList* GetExerciseList() const { return m_wndExercises; }
  CIntervalList* GetIntervalList() const { return m_wndIntervals; }
  CLapList* GetLapList() const { return m_wndLaps; }

  // The rows the gear and custom-field commands fill (row 0-3).
  wxStaticText* GetGearLabel(int row) const { return m_wndGearLabel.at(row); }
  CHtmlStatic* GetGearUsage(int row) const { return m_wndGearUsage.at(row); }
  CButtonEx* GetGearButton(int row) const { return m_wndGearButton.at(row); }
  wxStaticText* GetFieldLabel(int row) const { return m_wndFieldLabel.at(row); }
  wxChoice* GetFieldChoice(int row) const { return m_wndFieldChoice.at(row); }
  wxTextCtrl* GetFieldNumber(int row) const { return m_wndFieldNumber.at(row); }
  CButtonEx* GetFieldButton(int row) const { return m_wndFieldButton.at(row); }
  CButtonEx* GetEraseButton() const { return m_wndErase; }
  wxChoice* GetListChoice() const { return m_wndListChoice; }
  CSeparatorCtrl* GetHeading(int id) const;

  // The list choice changed: switch between intervals and laps, asking
  // first when the sets of the current list would be lost.
  void OnListChoiceChange();
  // The "Add" row: a new set through the list's editor.
  void OnNewSet();
  // Edit: the selected set through the list's editor.
  void OnEditSet();
  // Whether a command of the "WorkoutSet" menu is enabled now.
  bool IsSetCommandEnabled(int id) const;
  // Enables the menu's items by IsSetCommandEnabled.
  void UpdateSetMenu(wxMenu& menu) const;
  // The menu's commands but Edit (10111-10119), on the selected row.
  void OnSetCommand(int id);
  // "Erase": after a question, the current list keeps only "Add".
  void OnErase();

  // Runs the history chart modally; tests replace it.
  std::function<int(wxDialog&)> m_runChartDlg;

  // Runs a set editor modally (its caption already set); tests replace it.
  std::function<int(wxDialog&)> m_runSetDlg;

 private:
  bool IsStrength() const;
  bool HasLaps() const;
  void ChartSet(CWorkoutSetList& list, int row);
  // The editor of the workout's list on `set`, with its entry caption.
  int RunSetEditor(CWorkoutSet& set);
  void ShowList(CWorkoutSetList* list, bool show);

  CZynDoc* m_pDoc;
  CWorkout* m_pWorkout;
  int m_nKind = 0;

  CSeparatorCtrl* m_wndGearsHeading = nullptr;
  CSeparatorCtrl* m_wndFieldsHeading = nullptr;
  CSeparatorCtrl* m_wndChoiceHeading = nullptr;
  CSeparatorCtrl* m_wndExercisesHeading = nullptr;
  std::array<wxStaticText*, 4> m_wndGearLabel{};
  std::array<CHtmlStatic*, 4> m_wndGearUsage{};
  std::array<CButtonEx*, 4> m_wndGearButton{};
  CButtonEx* m_wndErase = nullptr;
  std::array<wxStaticText*, 4> m_wndFieldLabel{};
  std::array<wxChoice*, 4> m_wndFieldChoice{};
  std::array<wxTextCtrl*, 4> m_wndFieldNumber{};
  std::array<CButtonEx*, 4> m_wndFieldButton{};
  wxChoice* m_wndListChoice = nullptr;
  CIntervalList* m_wndIntervals = nullptr;
  CExerciseList* m_wndExercises = nullptr;
  CLapList* m_wndLaps = nullptr;
};
