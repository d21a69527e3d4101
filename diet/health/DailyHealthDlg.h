// The "Health" editor: one health record of the diary (weight with a BMI
// indication, body fat, resting heart rate, blood pressure with its class,
// activity level, mood, sleep, a note, and on the Details page the body
// measurements and blood markers). The editor stores the record itself on
// OK (add, update, move or delete) and answers IDOK only when it did.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/EGridCtrl.h"
#include "controls/ResizableDialog.h"
#include "core/records/Health.h"
#include "core/records/HealthBlobs.h"
#include "platform/Time.h"
#include "workouts/CustomFieldRows.h"

class CDateField;
class CDecSpinButtonCtrl;
class CEGridTimeEdit;
class CEditEx;
class CNumEdit;
class CStaticEx;
class CUserProfile;
class CZynDoc;
class wxBitmapComboBox;
class wxChoice;
class wxNotebook;
class wxStaticBitmap;
class wxStaticText;

// --- The editor's rules, apart from the windows ---------------------------

// The weight as the editor shows it in the profile's unit: the weight as
// entered (Health_Data bits 16-30, bit 31 kilograms) when the record holds
// one, else Weight; to 0.1, with its decimal when the profile types weights
// to one decimal ("151.0"), else without decimals when whole ("151"); empty
// for none.
std::string FormatEditorWeight(const CHealth& record, bool metric, bool oneDecimal);
// The icon of a shown BMI's class (GetBmiClass): 361 underweight, 375
// normal, 360 overweight, 359 obese.
int GetBmiIconId(float bmi);
// The background of the blood-pressure classes 0-4.
COLORREF GetBloodPressureClassColor(int bpClass);

// --- The General page ------------------------------------------------------

class CHealthGeneralDlg : public wxPanel {
 public:
  enum { IDD = 136 };
  enum : int {
    kIdDate = 1034,
    kIdTime = 1057,
    kIdWeight = 1015,
    kIdWeightSpin = 1067,
    kIdWeightUnit = 1027,
    kIdBmiLabel = 1406,
    kIdBmiValue = 1667,
    kIdBmiIcon = 1668,
    kIdBodyFat = 1017,
    kIdBodyFatSpin = 1062,
    kIdBpm = 1014,
    kIdBpmSpin = 1061,
    kIdSystolic = 1020,
    kIdSystolicSpin = 1068,
    kIdDiastolic = 1018,
    kIdDiastolicSpin = 1063,
    kIdBpClass = 1403,
    kIdActivity = 1578,
    kIdMoodPictures = 1476,
    kIdMood = 1042,
    kIdSleepQuality = 1041,
    kIdSleep = 1525,
    kIdSleepFormat = 1038,
    kIdNotes = 1092,
  };

  // The four custom-field rows: label, choice box, number box (over the
  // choice box) and "Edit Field" button.
  static constexpr std::array<int, 4> kIdFieldLabel{1112, 1119, 1121, 1123};
  static constexpr std::array<int, 4> kIdFieldChoice{1111, 1120, 1122, 1124};
  static constexpr std::array<int, 4> kIdFieldNumber{1131, 1132, 1133, 1134};
  static constexpr std::array<int, 4> kIdFieldEdit{1572, 1573, 1574, 1575};

  CHealthGeneralDlg();
  bool Create(wxWindow* parent);

  std::array<SCustomFieldRowControls, 4> m_fieldRows{};

  CDateField* m_wndDate = nullptr;
  CEGridTimeEdit* m_wndTime = nullptr;
  CNumEdit* m_wndWeight = nullptr;
  CDecSpinButtonCtrl* m_wndWeightSpin = nullptr;
  wxStaticText* m_wndWeightUnit = nullptr;
  wxStaticText* m_wndBmiLabel = nullptr;
  CStaticEx* m_wndBmiValue = nullptr;
  wxStaticBitmap* m_wndBmiIcon = nullptr;
  CNumEdit* m_wndBodyFat = nullptr;
  CDecSpinButtonCtrl* m_wndBodyFatSpin = nullptr;
  CNumEdit* m_wndBpm = nullptr;
  CDecSpinButtonCtrl* m_wndBpmSpin = nullptr;
  CNumEdit* m_wndSystolic = nullptr;
  CDecSpinButtonCtrl* m_wndSystolicSpin = nullptr;
  CNumEdit* m_wndDiastolic = nullptr;
  CDecSpinButtonCtrl* m_wndDiastolicSpin = nullptr;
  CStaticEx* m_wndBpClass = nullptr;
  wxChoice* m_wndActivity = nullptr;
  wxBitmapComboBox* m_wndMoodPictures = nullptr;
  wxChoice* m_wndMood = nullptr;
  wxChoice* m_wndSleepQuality = nullptr;
  CEGridTimeEdit* m_wndSleep = nullptr;
  wxStaticText* m_wndSleepFormat = nullptr;
  CEditEx* m_wndNotes = nullptr;
};

// --- The Details page ------------------------------------------------------

// A user-defined blood marker in use: its definition's id and the value the
// record holds for it (0 for none).
struct SCUSTOMMARKER {
  std::int16_t Id = 0;
  float Value = 0.0f;
};

// The measurement grid's rows over the record's Body_Measurements blob:
// column 0 the name, column 1 the value as a float in the profile's length
// unit (kept in centimetres; a value committed as shown stores nothing).
class CMeasureGridData : public CEGridDataSource {
 public:
  explicit CMeasureGridData(CHealth* record) : m_pRecord(record) {}
  void GetCellValue(CGridValue* value, int column, int row) override;
  void SetCellValue(int column, int row, const CGridValue& value) override;

 private:
  CHealth* m_pRecord;
};

// The marker grid's rows: built-in markers (item data = blob index k) and
// user-defined ones (item data = 0x80000000 | index into m_aMarkers). Built-in
// values go straight into the blob; user-defined ones wait in m_aMarkers for
// StoreCustomMarkers.
class CMarkerGridData : public CEGridDataSource {
 public:
  CMarkerGridData(CHealth* record, CEGridCtrl** list) : m_pRecord(record), m_ppList(list) {}
  void GetCellValue(CGridValue* value, int column, int row) override;
  void SetCellValue(int column, int row, const CGridValue& value) override;
  // The units a built-in marker's value may be typed in (the unit column's
  // choices); none for the user's own markers.
  std::vector<std::string>& GetCellList(int column, int row) override;
  // Adds a row for every user-defined marker in use (Type 32, Name_Flags
  // bit 2) and takes the record's values for them.
  void LoadCustomMarkers(CEGridCtrl* list, CZynDoc* doc);
  // Writes the non-zero user-defined values into Blood_Markers, and forgets
  // the unit chosen for a built-in marker left without a value.
  void StoreCustomMarkers();
  // The row's value as the grid shows it.
  float GetValue(DWORD rowData) const;
  void SetValue(DWORD rowData, float value);
  // The unit a built-in row's value is typed in (an index of its units, -1
  // for a user's marker or a unit not known), and its choice.
  int GetUnit(DWORD rowData) const;
  void SetUnit(DWORD rowData, int unit);

  std::vector<SCUSTOMMARKER> m_aMarkers;

 private:
  CHealth* m_pRecord;
  CEGridCtrl** m_ppList;
};

// Inserts a row at its place by name (ascending, case-insensitive), as the
// marker list keeps its rows sorted; returns the row.
int InsertSortedRow(CEGridCtrl* list, const std::string& name, DWORD data);

class CHealthDetailsDlg : public wxPanel {
 public:
  enum { IDD = 2166 };
  enum : int { kIdMeasureGrid = 1576, kIdMarkerGrid = 1575 };

  explicit CHealthDetailsDlg(CHealth* record);
  bool Create(wxWindow* parent, CZynDoc* doc);

  CEGridCtrl* m_wndMeasures = nullptr;
  CEGridCtrl* m_wndMarkers = nullptr;
  CMeasureGridData m_measureData;
  CMarkerGridData m_markerData;

 private:
  SEGRIDFORMAT m_nameFormat;
  SEGRIDFORMAT m_measureFormat;
  SEGRIDFORMAT m_markerFormat;
  SEGRIDEDITOR m_nameEditor;
  SEGRIDEDITOR m_valueEditor;
  SEGRIDEDITOR m_unitEditor;
};

// --- The editor ------------------------------------------------------------

class CDailyHealthDlg : public CResizableDialog {
 public:
  enum { IDD = 2165 };
  enum : int { kIdTabs = 1569, kIdPrint = 1241 };
  static constexpr char kPlacementKey[] = "{FAAF474D-903D-499D-B471-EC16706FF5F3}";

  // A new record at `time` of the current profile.
  CDailyHealthDlg(const CTime& time, wxWindow* parent = nullptr, CZynDoc* doc = nullptr);
  // A stored record.
  CDailyHealthDlg(const CHealth& health, wxWindow* parent = nullptr, CZynDoc* doc = nullptr);

  ~CDailyHealthDlg() override;

  bool OnInitDialog() override;

  // Control exchange; SaveControls shows the first failed check and puts
  // the focus on its field (checks are off while m_bValidate is 0).
  void LoadControls();
  bool SaveControls();
  // The custom-field rows (workouts/CustomFieldRows.h over Field_Int and
  // Field_Double): one row shown by its definition, the values' exchange
  // (the last step of LoadControls and SaveControls), and whether a row
  // shows the definition with this Id (1) or not (0).
  void SetupCustomFieldRow(int row);
  void ExchangeCustomFields(bool save);
  int IsCustomFieldShown(WORD id) const;
  CCustomFieldRows& GetCustomFields() { return *m_customFields; }
  void UpdateBMI();
  void UpdateBloodPressureClass();
  void OnKillfocusWeight();
  void OnOK();
  void OnCancel();
  void OnTabChanged(int tab);

  // The health-print function of the views: the Print button is enabled
  // only while one is registered.
  using PrintFunction = std::function<void(CZynDoc* doc, const CHealth& record)>;
  static void SetPrintFunction(PrintFunction print);

  const CHealth& GetRecord() const { return m_health; }
  CHealth& Record() { return m_health; }
  int GetResult() const { return m_result; }

  // The pages are windows of the tab control, which owns them.
  CHealthGeneralDlg& m_General;
  CHealthDetailsDlg& m_Details;
  wxNotebook* m_wndTabs = nullptr;
  wxButton* m_wndPrint = nullptr;

 private:
  void Build();
  void OnWeightKillFocus(wxFocusEvent& event);
  void EndWith(int result);
  bool Fail(wxWindow* focus, const std::string& text);
  // The weight field's own range check (a weight of 0 or none passes).
  bool CheckWeight();
  // The stored result: IDOK stored, 0 stays open, IDCANCEL nothing to store.
  int Store();

  CZynDoc* m_pDoc = nullptr;
  std::unique_ptr<CCustomFieldRows> m_customFields;
  CTime m_initialDate;
  CHealth m_health;
  CHealth m_unchanged;
  int m_bNewRecord = 1;
  int m_bValidate = 1;
  int m_bMetric = 1;
  bool m_bEmoticons = false;
  bool m_bLoading = false;
  bool m_bInWeightFollowUp = false;
  std::string m_followedWeight;  // the weight text the follow-up last ran on
  // The record's date when the follow-up last made its typed weight the
  // profile's: on closing, the profile goes back to the stored weighings.
  CTime m_followedDate;
  // The weight text as loaded: while the field still shows it, the record
  // keeps its stored weight (a weight shown in the other unit would not
  // convert back to the same number).
  std::string m_loadedWeight;
  int m_sleepLoadedMinutes = 0;
  int m_sleepShownMinutes = 0;
  int m_result = 0;
};
