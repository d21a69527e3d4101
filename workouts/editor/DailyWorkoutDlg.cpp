/*
 * Runs the dialog that edits one workout, on a General page of fields and a Details page holding
 * the set list and custom fields. Data moves both ways between the controls and m_model.workout
 * through UpdateData and Exchange, while the sets stay in the Details list and are copied in and
 * out by SetSets and GetSets. The constructors build the windows; OnInitDialog then fills the
 * combos before the first exchange and loads custom fields and sets after it. OK reads the fields
 * and hands workout and sets to the model's Store; Cancel first asks about changes. Free functions
 * at the end open the dialog modally.
 */
#include "workouts/editor/DailyWorkoutDlg.h"

#include <wx/app.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

#include "controls/AccelSpinButtonCtrl.h"
#include "controls/ButtonEx.h"
#include "controls/CachedComboBox.h"
#include "controls/DateField.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/EGridTimeEdit.h"
#include "controls/IExploreCtrl.h"
#include "controls/NumEdit.h"
#include "controls/SeparatorCtrl.h"
#include "controls/StaticEx.h"
#include "core/text/CalendarMath.h"
#include "core/text/LocaleFormat.h"
#include "core/text/NumberHelpers.h"
#include "core/system/TraceLog.h"
#include "core/db/TypedNameRS.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DataExchange.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/TypedNameCombo.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "shell/frame/MainFrame.h"
#include "shell/dialogs/NewValueDlg.h"
#include "workouts/CustomFieldRows.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/editor/KelvorDlg.h"
#include "workouts/editor/WorkoutDetailsDlg.h"
#include "workouts/editor/WorkoutGeneralDlg.h"
#include "workouts/editor/WorkoutSetList.h"
#include "workouts/items/SetRules.h"

namespace {

using G = CWorkoutGeneralDlg;

constexpr char kEnterNumber[] = "Please enter a number.";

// Fallback used when the application's top window is not a CMainFrame. It is a plain pointer that
// nothing here deletes, so whoever sets it must keep the document alive while an editor can open.
CZynDoc* g_editorDocument = nullptr;

// The main frame wins over g_editorDocument; the result is null when there is neither, which
// DocumentOf turns into an exception.
CZynDoc* MainFrameDocument() {
  auto* frame = wxTheApp ? dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow()) : nullptr;
  return frame ? &frame->GetDocument() : g_editorDocument;
}

// An explicit document comes first, then the main frame's, then the fallback. The constructors
// call this in their initializer lists, so a missing document throws before m_model is built on
// it.
CZynDoc& DocumentOf(CZynDoc* doc) {
  CZynDoc* found = doc ? doc : MainFrameDocument();
  if (!found) throw std::logic_error("the workout editor needs the diary document");
  return *found;
}

bool IsKilojoules() { return g_currentProfile.EnergyUnit == 1; }
bool IsMetric() { return g_currentProfile.PrefUnits == 1; }

int Selection(const wxChoice* choice) { return choice->GetSelection(); }

// An index outside the list clears the selection instead of being passed on, so a stored value the
// list has no row for shows as nothing chosen.
void Select(wxChoice* choice, int index) {
  choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index : wxNOT_FOUND);
}

// A strip cut into masked pictures of one size.
std::vector<wxBitmap> CutStrip(int id, int width, int height, int count) {
  std::vector<wxBitmap> pictures;
  const wxBitmap strip = DrawBitmapResource(id);
  // An unusable strip gives an empty list; callers check the index against the size and fall back
  // to wxNullBitmap, so the rows appear without pictures.
  if (!strip.IsOk()) return pictures;
  wxImage image = strip.ConvertToImage();
  // Pixels of exactly this colour become transparent in the pictures cut below.
  image.SetMaskColour(0, 128, 128);
  // Stops at the first picture that does not fit whole: a strip 100 pixels wide cut at 16 gives 6
  // pictures, however many were asked for. The result can therefore be shorter than count.
  for (int i = 0; i < count && (i + 1) * width <= image.GetWidth(); ++i)
    pictures.emplace_back(image.GetSubImage(wxRect(i * width, 0, width, std::min(height, image.GetHeight()))));
  return pictures;
}

// The controls of one kind on the General page.
constexpr int kCardioIds[] = {1024, 1003, 1060, 1007, 1076, 1039, 1034, 1035, 1075, 1040, 1036, 1052,
                              1370, 1005, 1371, 1046, 1011, 1054, 1237, 1570, 1043, 1013, 1044, 1014};
// Ids that ShowControlsForKind shows for kind 3 and hides for kind 4; the cardio ids above go the
// other way round. A new control for one kind of workout has to be listed here or there to be
// switched.
constexpr int kStrengthIds[] = {1120, 1121, 1122, 1317, 1318, 1319, 1320, 1321, 1322};

}  // namespace

// --- Construction ---------------------------------------------------------------

CDailyWorkoutDlg::CDailyWorkoutDlg(const CTime& time, std::int16_t activity, wxWindow* parent, CZynDoc* doc)
    : CResizableDialog(IDD, kPlacementKey, parent),
      m_pDoc(&DocumentOf(doc)),
      m_model(*m_pDoc, time, activity) {
  // The model is built from *m_pDoc in the initializer list, and members are initialized in the
  // order the class declares them, so m_pDoc must stay declared before m_model.
  Build();
}

CDailyWorkoutDlg::CDailyWorkoutDlg(const CWorkout& workout, wxWindow* parent, CZynDoc* doc)
    : CResizableDialog(IDD, kPlacementKey, parent),
      m_pDoc(&DocumentOf(doc)),
      m_model(*m_pDoc, workout, false) {
  // The model gets false where the next constructor passes its isNew argument: this form opens a
  // workout as an existing one.
  Build();
}

CDailyWorkoutDlg::CDailyWorkoutDlg(const CWorkout& workout, BOOL isNew, wxWindow* parent, CZynDoc* doc)
    : CResizableDialog(IDD, kPlacementKey, parent),
      m_pDoc(&DocumentOf(doc)),
      m_model(*m_pDoc, workout, isNew != FALSE) {
  Build();
}

CDailyWorkoutDlg::CDailyWorkoutDlg(const CWorkout& workout, std::vector<CWorkoutSet>* sets, BOOL isNew,
                                   wxWindow* parent, CZynDoc* doc)
    : CResizableDialog(IDD, kPlacementKey, parent),
      m_pDoc(&DocumentOf(doc)),
      m_model(*m_pDoc, workout, isNew != FALSE, sets) {
  Build();
}

// Covers a dialog destroyed without going through EndWith. After EndWith the m_bCacheSaved flag
// makes this a no-op. The combos are still there, since wxWidgets destroys child windows in the
// base destructor, after this body.
CDailyWorkoutDlg::~CDailyWorkoutDlg() { SaveCachedItems(); }

// Connects each custom-field row's controls to the workout's eight custom values. It runs after
// the Details page exists and after the first UpdateData(false), which passes over the rows
// because m_bFieldsLoaded is still false.
void CDailyWorkoutDlg::InitFieldRows() {
  SCustomFieldRowsSetup setup;
  setup.idRule = {6000, 6099, true};
  setup.deleteQuestion = LoadResString(IDS_CONFIRM_DELETE_NAMED);
  m_fieldRows = std::make_unique<CCustomFieldRows>(m_pDoc, setup);
  for (int row = 0; row < CCustomFieldRows::kRows; ++row)
    m_fieldRows->BindRow(row, {m_pDetails->GetFieldLabel(row), m_pDetails->GetFieldChoice(row),
                               m_pDetails->GetFieldNumber(row), m_pDetails->GetFieldButton(row)});
  CWorkout& w = m_model.workout;
  // The rows keep working on these addresses inside m_model.workout, so the workout may be
  // assigned to but must not be moved elsewhere while the dialog lives.
  m_fieldRows->BindRecord({&w.Field_Int_1, &w.Field_Int_2, &w.Field_Int_3, &w.Field_Int_4},
                          {&w.Field_Double_1, &w.Field_Double_2, &w.Field_Double_3, &w.Field_Double_4});
  // Lets the rows ask for an exchange of the whole dialog, not just of their own fields. The
  // callback captures this, which holds because the dialog owns m_fieldRows.
  m_fieldRows->m_exchange = [this](bool save) { UpdateData(save); };
  m_fieldRows->LoadDefinitions();
  m_bFieldsLoaded = true;
  m_fieldRows->Exchange(false);
}

// Creates the windows without filling them; values arrive in OnInitDialog. The order matters at
// the end: controls that do not apply are hidden first, then Fit measures what is left, then
// events are bound to controls that now exist.
void CDailyWorkoutDlg::Build() {
  SetTitle("Workout");
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_wndTabs = new wxNotebook(this, kIdTabs);
  m_pGeneral = new CWorkoutGeneralDlg(m_wndTabs);
  // The Details page gets the address of the very workout the dialog edits, so both pages see the
  // same record.
  m_pDetails = new CWorkoutDetailsDlg(m_wndTabs, m_pDoc, &m_model.workout);
  m_wndTabs->AddPage(m_pGeneral, "General", true);
  m_wndTabs->AddPage(m_pDetails, "Details", false);
  top->Add(m_wndTabs, 1, wxEXPAND | wxALL, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  m_wndPrint = new wxButton(this, kIdPrint, "&Print");
  m_wndExport = new wxButton(this, kIdExport, "Export");
  // Live Recording plays a strength workout's sets: laid out for one, and
  // shown while its Details page is (ShowLiveButton).
  m_wndLive = new CButtonEx(this, kIdLive, "Live Recording");
  m_wndLive->Show(m_model.IsStrength());
  buttons->Add(m_wndPrint, 0, wxRIGHT, 6);
  buttons->Add(m_wndExport, 0, wxRIGHT, 6);
  buttons->Add(m_wndLive, 0);
  buttons->AddStretchSpacer();
  buttons->Add(MakeStdButtonRow(this), 0);
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  // What the kind and the profile leave out is hidden before the size is taken.
  ShowControlsForKind(m_model.IsStrength() ? 3 : 4);
  (g_currentProfile.UseEmoticons ? static_cast<wxWindow*>(m_pGeneral->m_wndRating)
                                 : m_pGeneral->m_wndRatingPictures)->Hide();
  // Only a negative Activity shows the edit button; zero and positive values hide it.
  m_pGeneral->m_wndEditActivity->Show(m_model.workout.Activity < 0);
  // No fitting on the first show: the width is held at the designed size.
  SetSizer(top);
  Fit();
  BindEvents();
}

// Wires the controls to the methods below. Handlers that open a dialog or need the focus change to
// be complete are queued with CallAfter instead of running inside the event.
void CDailyWorkoutDlg::BindEvents() {
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CDailyWorkoutDlg::OnOK", [this] { OnOK(); }); },
       wxID_OK);
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) { RunTracingExceptions("CDailyWorkoutDlg::OnCancel", [this] { OnCancel(); }); },
       wxID_CANCEL);
  // Closing the window takes the Cancel path, so it asks about changes too and leaves the dialog
  // open when the question is cancelled.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancel(); });
  Bind(wxEVT_BUTTON,
       [this](wxCommandEvent&) {
         RunTracingExceptions("CDailyWorkoutDlg::OnLiveRecording", [this] { OnLiveRecording(); });
       },
       kIdLive);
  G* page = m_pGeneral;
  page->m_wndDuration->Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent&) { OnDurationChanged(); });
  // Uses the workout's own duration, since only the exertion changed; OnDurationChanged passes the
  // one read from the field.
  page->m_wndExertion->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    RecomputeEnergy(m_model.workout.Duration.GetTotalSeconds());
  });
  // Filling the field from code can raise this event as well. m_bReady is false during those
  // moments, which keeps CalculatePace from running in the middle of an exchange.
  page->m_wndDistance->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (m_bReady) CalculatePace();
  });
  // Skip lets wxWidgets finish its own focus handling, and the queued call recomputes once the
  // focus has really moved.
  page->m_wndDistance->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    CallAfter([this] { CalculatePace(); });
  });
  page->m_wndDistanceUnit->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { CalculatePace(); });
  page->m_wndPaceUnit->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { CalculatePace(); });
  page->m_wndCalculatePace->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CalculatePace(); });
  page->m_wndDistanceSpin->onDelta = [this](int delta) { OnDistanceSpin(delta); };
  page->m_wndCourse->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnCourseChanged(); });
  // Energy and fat are labels, not edit fields: a click on one opens the dialog for a new value.
  // It is queued so that the modal dialog does not start inside the mouse event.
  for (int id : {G::kIdEnergy, G::kIdFat}) {
    wxWindow* value = page->FindWindow(id);
    value->Bind(wxEVT_LEFT_UP, [this, id](wxMouseEvent& event) {
      event.Skip();
      CallAfter([this, id] { OnValueOverride(id); });
    });
    value->SetCursor(wxCursor(wxCURSOR_HAND));
  }
  const std::pair<CNumEdit*, int> heartRates[] = {{page->m_wndHeartRate, G::kIdHeartRatePercent},
                                                  {page->m_wndMaxHeartRate, G::kIdMaxHeartRatePercent},
                                                  {page->m_wndRecoveryHeartRate, G::kIdRecoveryHeartRatePercent}};
  for (const auto& [box, label] : heartRates) {
    // Copied into plain ints because a C++17 lambda cannot capture structured bindings. Copying
    // the ids also avoids referring to the local array after this method returns.
    const int boxId = box->GetId(), labelId = label;
    box->Bind(wxEVT_TEXT, [this, boxId, labelId](wxCommandEvent& event) {
      event.Skip();
      m_pGeneral->ShowPercentOfMaxHR(boxId, labelId);
    });
  }
  const std::pair<CDecSpinButtonCtrl*, CNumEdit*> spins[] = {
      {page->m_wndHeartRateSpin, page->m_wndHeartRate},
      {page->m_wndMaxHeartRateSpin, page->m_wndMaxHeartRate},
      {page->m_wndRecoveryHeartRateSpin, page->m_wndRecoveryHeartRate},
      {page->m_wndZoneSpin, page->m_wndZone}};
  for (const auto& [spin, box] : spins) {
    spin->SetBuddy(box);  // steps the whole number shown by ones
    spin->SetDecimalPlaces(0);
  }
  // The first weekday is read each time the calendar opens, so a changed profile setting applies
  // without reopening the editor.
  page->m_wndDate->onDropDown = [](CWeekStartMonthGrid& grid) {
    grid.SetFirstWeekday(GetCalendarFirstWeekday(g_currentProfile.PrefFirstWeekday));
  };
  // Fires when the user switches tabs. SelectPage uses ChangeSelection, which sends no such event,
  // and so calls ShowLiveButton itself.
  m_wndTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    event.Skip();
    ShowLiveButton();
  });
  BindCommands();
}

// --- Opening --------------------------------------------------------------------

bool CDailyWorkoutDlg::OnInitDialog() {
  CResizableDialog::OnInitDialog();
  m_pGeneral->OnInitDialog();
  // The lists have to be filled before UpdateData(false): Exchange selects rows by index, by
  // rating code or by id, and an empty list would leave nothing to select.
  PrepareCombos();
  FillCourseOrPlaceCombo();
  // The duration field shows its seconds before it is given the workout's.
  m_pGeneral->m_wndDurationLabel->SetLabel(ToWx(GetTimeFieldPattern(g_currentProfile.UseSeconds != 0)));
  m_pGeneral->m_wndDuration->SetShowSeconds(g_currentProfile.UseSeconds != 0);
  UpdateData(false);
  FinishGeneralPage();
  const bool strength = m_model.IsStrength();
  // Kinds 1 and 3 are the strength layouts of the Details and General pages, 2 and 4 the cardio
  // ones.
  if (strength) {
    ShowControlsForKind(1);
    ShowControlsForKind(3);
    m_pGeneral->m_wndCourseHeading->SetLabel("Location ");
  } else {
    ShowControlsForKind(2);
    ShowControlsForKind(4);
  }
  InitFilesList();
  InitFieldRows();
  InitGearRows();
  // Comes after the custom-field rows, because loading the sets can change the workout and trigger
  // another UpdateData(false), which by now refreshes those rows as well.
  FillSetList(false);
  m_wndPrint->Enable(IsCommandEnabled(kIdPrint));
  m_pGeneral->Layout();
  m_pDetails->Layout();
  // The height follows the user; the width is the designed one, or wider
  // when the pages need more once shown (the tabs then widen with the
  // dialog and OK and Cancel keep to its right edge).
  AddAnchor(m_wndTabs, wxPoint(0, 0), wxPoint(100, 100));
  for (int id : {static_cast<int>(kIdPrint), static_cast<int>(kIdExport), static_cast<int>(kIdLive)})
    AddAnchor(id, wxPoint(0, 100));
  for (int id : {static_cast<int>(wxID_OK), static_cast<int>(wxID_CANCEL)}) AddAnchor(id, wxPoint(100, 100));
  SelectPage(0);
  // The focus is set through the event queue, after the rest of the opening work, and the pointers
  // are checked again when the call runs.
  CallAfter([this] {
    if (m_pGeneral && m_pGeneral->m_wndDuration) m_pGeneral->m_wndDuration->SetFocus();
  });
  // By the MFC convention, false says that the dialog places the focus itself, as the queued call
  // above does.
  return false;
}

// Making the largest width equal to the smallest leaves only the height free to change. A smallest
// width of zero or less leaves the limits as they are.
void CDailyWorkoutDlg::AdjustMinMaxInfo(MINMAXINFO* info) {
  if (info && info->ptMinTrackSize.x > 0) info->ptMaxTrackSize.x = info->ptMinTrackSize.x;
}

// Fills the lists that do not depend on the stored values. m_ratingData runs parallel to the
// rating list: entry i is the rating code of row i, and Exchange uses it in both directions, so
// the two must be appended to together.
void CDailyWorkoutDlg::PrepareCombos() {
  G* page = m_pGeneral;
  CZynDoc& doc = *m_pDoc;
  // Rating: with pictures when the profile shows emoticons.
  m_ratingData.clear();
  if (g_currentProfile.UseEmoticons) {
    const std::vector<wxBitmap> faces = CutStrip(IDB_FACES, kFaceImageWidth, kFaceImageHeight, kFaceImageCount);
    // An index outside the cut pictures gives an empty bitmap, so the call with -1 leaves the
    // blank row without a face.
    auto picture = [&](int index) { return index >= 0 && index < static_cast<int>(faces.size()) ? faces[static_cast<std::size_t>(index)] : wxNullBitmap; };
    page->m_wndRatingPictures->Append(wxEmptyString, picture(-1));
    m_ratingData.push_back(0);
    page->m_wndRatingPictures->Append(ToWx(doc.m_strPersonalBest.empty() ? "Personal Best" : doc.m_strPersonalBest),
                                      picture(kRatingPictures[1]));
    // With pictures the codes by row are 0, 6, 1, 2, 3, 4, 5, so row number and code differ. The
    // plain list below has no row for code 6 and its codes equal its rows.
    m_ratingData.push_back(6);
    for (int i = 0; i < 5 && i < static_cast<int>(doc.m_astrRatingNames.size()); ++i) {
      page->m_wndRatingPictures->Append(ToWx(doc.m_astrRatingNames[static_cast<std::size_t>(i)]),
                                        picture(kRatingPictures[i + 2]));
      m_ratingData.push_back(i + 1);
    }
    page->m_wndRating->Hide();
  } else {
    page->m_wndRating->Append(wxEmptyString);
    m_ratingData.push_back(0);
    for (int i = 0; i < 5 && i < static_cast<int>(doc.m_astrRatingNames.size()); ++i) {
      page->m_wndRating->Append(ToWx(doc.m_astrRatingNames[static_cast<std::size_t>(i)]));
      m_ratingData.push_back(i + 1);
    }
    page->m_wndRatingPictures->Hide();
  }
  FillComboStrings(*page->m_wndExertion, doc.m_astrEffortNames, true);
  FillComboStrings(*page->m_wndEnergyLevel, doc.m_astrEnergyLevelNames, true);
  // The lists after this branch are for cardio workouts only; a strength workout gets its warm-up
  // and cool-down suggestions and is done.
  if (m_model.IsStrength()) {
    for (wxComboBox* box : {page->m_wndWarmup, page->m_wndCooldown})
      for (const char* item : {"", "2", "5", "10", "15", "20", "30"}) box->Append(item);
    return;
  }
  FillComboStrings(*page->m_wndDistanceUnit, doc.m_astrDistanceUnitNames, true);
  FillComboStrings(*page->m_wndPaceUnit, doc.m_astrPaceUnitNames, true);
  const std::vector<wxBitmap> weather = CutStrip(IDB_WEATHER, 16, 16, kWeatherImageCount);
  page->m_wndWeather->Append(wxEmptyString);
  // Starts at 1 because the blank row takes index 0. Row i thus carries weather name i and picture
  // i - 1, and the row number is the weather index Exchange packs and selects.
  for (std::size_t i = 1; i < doc.m_astrWeatherNames.size(); ++i)
    page->m_wndWeather->Append(ToWx(doc.m_astrWeatherNames[i]), i - 1 < weather.size() ? weather[i - 1] : wxNullBitmap);
  FillComboStrings(*page->m_wndWind, doc.m_astrWindNames, false);
  FillComboStrings(*page->m_wndHumidity, doc.m_astrHumidityNames, false);
}

// Workout.Course holds the id of either a course or a place; the kind of workout decides which
// combo and which name type it belongs to. ExchangeCourseOrPlace makes the same choice and must
// agree with this one.
void CDailyWorkoutDlg::FillCourseOrPlaceCombo() {
  const bool strength = m_model.IsStrength();
  CCachedComboBox* combo = strength ? m_pGeneral->m_wndPlace : m_pGeneral->m_wndCourse;
  FillTypedNameCombo(*m_pDoc, *combo, strength ? 5 : kTypeCourse, true);
  combo->LoadCachedItems();
}

void CDailyWorkoutDlg::FinishGeneralPage() {
  G* page = m_pGeneral;
  wxFont bold = page->m_wndActivityName->GetFont();
  bold.MakeBold();
  page->m_wndActivityName->SetFont(bold);
  page->SetActivityName(page->m_wndActivityName->GetLabel());  // measured again in bold
  // The two labels that BindEvents makes clickable get a green corner.
  for (CStaticEx* value : {page->m_wndEnergy, page->m_wndFat}) {
    value->m_showCorner = TRUE;
    value->m_cornerColor = RGB(0, 128, 0);
    value->Redraw();
  }
  page->m_wndFatUnit->SetLabel(ToWx(LoadResString(IsMetric() ? 513 : 512)));
  // These limits match the check in Exchange. Change both together, or the arrows could step to a
  // heart rate that OK refuses.
  for (CDecSpinButtonCtrl* spin : {page->m_wndHeartRateSpin, page->m_wndMaxHeartRateSpin, page->m_wndRecoveryHeartRateSpin})
    spin->SetRange(30, 240);
  // The arrows stay within 1 to 10, while an empty zone is stored as 0 and passes Exchange.
  page->m_wndZoneSpin->SetRange(1, 10);
  page->m_wndPercentSpin->SetRange32(0, 100);
  page->m_wndPercentSpin->SetDecimalPlaces(1);
  page->m_wndPercentSpin->SetAccel({{0, 1}, {2, 10}, {5, 100}});
  page->m_wndNote->SetFont(GetNotesFont());
  if (!m_model.IsStrength()) {
    // The step table follows the decimals shown: it begins at 5 for distances with two decimals
    // and at 10 for one.
    if (g_currentProfile.Use2DecWithDist)
      page->m_wndDistanceSpin->SetAccel({{0, 5}, {1, 10}, {2, 50}, {3, 100}, {4, 500}});
    else
      page->m_wndDistanceSpin->SetAccel({{0, 10}, {1, 50}, {2, 100}, {3, 500}});
    page->m_wndDistanceSpin->SetRange(0, 32767);
    page->m_wndTemperatureUnit->SetLabel(wxString::FromUTF8(GetTemperatureUnitText()));
    page->m_wndCalculatePace->SetIconResource(139);
    page->m_wndEditCourse->SetIconResource(181);
    page->m_wndGps->SetIconResource(323);
  } else {
    page->m_wndLocation->SetIconResource(181);
  }
  page->m_wndEditActivity->SetIconResource(165);
  page->m_wndShowZone->SetIconResource(243);
  page->m_wndCalculator->SetIconResource(112);
  m_wndLive->SetIconResource(2204);
  // Adding i to the first label's id relies on the three percent labels having consecutive ids in
  // the order average, maximum, recovery.
  for (int i = 0; i < 3; ++i)
    page->ShowPercentOfMaxHR(i == 0 ? G::kIdHeartRate : (i == 1 ? G::kIdMaxHeartRate : G::kIdRecoveryHeartRate),
                             G::kIdHeartRatePercent + i);
}

// Kinds 1 and 2 are passed to the Details page; 3 (strength) and 4 (cardio) switch the controls of
// the General page. One call handles one page, so a full switch takes two.
void CDailyWorkoutDlg::ShowControlsForKind(int kind) {
  if (kind == 1 || kind == 2) {
    m_pDetails->ShowControlsForKind(kind);
    m_pDetails->Layout();
    return;
  }
  // The GPS button is in the cardio list but stays hidden here for both kinds. An id with no
  // window on the page is skipped.
  for (int id : kCardioIds)
    if (wxWindow* w = m_pGeneral->FindWindow(id)) w->Show(kind == 4 && id != G::kIdGps);
  for (int id : kStrengthIds)
    if (wxWindow* w = m_pGeneral->FindWindow(id)) w->Show(kind == 3);
  m_pGeneral->Layout();
}

// ChangeSelection switches the tab without a page-changed event, so the Live Recording button has
// to be updated by hand.
void CDailyWorkoutDlg::SelectPage(int page) {
  if (m_wndTabs->GetSelection() != page) m_wndTabs->ChangeSelection(static_cast<size_t>(page));
  ShowLiveButton();
}

// Needs both a strength workout and the Details page, index 1, in front.
void CDailyWorkoutDlg::ShowLiveButton() {
  m_wndLive->Show(m_model.IsStrength() && m_wndTabs->GetSelection() == 1);
}

// --- Sets -------------------------------------------------------------------------

void CDailyWorkoutDlg::FillSetList(bool store) {
  // Storing updates only the count in the workout. The sets themselves go to the model from OnOK,
  // which calls this after UpdateData and before Store.
  if (store) {
    m_model.workout.Workout_Set_Count = static_cast<std::int16_t>(GetSets().size());
    return;
  }
  // A copy taken before LoadSets, which may overwrite the workout's values. Comparing against it
  // at the end tells whether the fields need refreshing; Workout_Data is compared separately from
  // IsEqual.
  const CWorkout kept = m_model.workout;
  std::vector<CWorkoutSet> sets = m_model.LoadSets();
  // A routine may bring its own list (laps or intervals).
  if (!m_model.IsStrength()) ShowControlsForKind(2);
  // SetSets fills whichever list the Details page has current, so the layout call has to come
  // first.
  SetSets(sets);
  // A routine replaced the workout's values: show them.
  if (!m_model.workout.IsEqual(kept) || kept.Workout_Data != m_model.workout.Workout_Data) UpdateData(false);
}

// The player receives copies of the sets as the list holds them now, including edits not yet
// stored. Nothing is read back here when it closes.
void CDailyWorkoutDlg::OnLiveRecording() {
  // The names as the list shows them, row for row with the sets.
  std::vector<std::string> names;
  if (CWorkoutSetList* list = m_pDetails->GetCurrentList())
    for (int i = 0; i < list->GetSetCount(); ++i) names.push_back(list->GetItemText(i, 0));
  CKelvorDlg player(GetSets(), this, names);
  player.ShowModal();
}

// Returns copies in list order, so callers can change them without touching the rows. With no
// current list the result is empty.
std::vector<CWorkoutSet> CDailyWorkoutDlg::GetSets() const {
  std::vector<CWorkoutSet> sets;
  CWorkoutSetList* list = m_pDetails->GetCurrentList();
  if (!list) return sets;
  for (int i = 0; i < list->GetSetCount(); ++i)
    if (const CWorkoutSet* set = list->GetSet(i)) sets.push_back(*set);
  return sets;
}

// Replaces the list's whole content. Each row gets its own heap copy, which the dialog does not
// delete; it clears the rows through DeleteAllSets, here and in EndWith. Without a current list
// the sets are dropped.
void CDailyWorkoutDlg::SetSets(const std::vector<CWorkoutSet>& sets) {
  CWorkoutSetList* list = m_pDetails->GetCurrentList();
  if (!list) return;
  list->DeleteAllSets();
  for (const CWorkoutSet& set : sets) list->AppendSet(new CWorkoutSet(set));
}

// --- Exchange ---------------------------------------------------------------------

void CDailyWorkoutDlg::ShowDuration(std::int64_t seconds) {
  // Without seconds the field shows the duration rounded to the minute, as
  // every list of workouts does (RoundedToMinute); the stored seconds stay
  // the value until the field is changed.
  CEGridTimeEdit* field = m_pGeneral->m_wndDuration;
  field->SetTotalSeconds(g_currentProfile.UseSeconds ? seconds : RoundedToMinute(seconds));
  // Read back from the field rather than computed, so it is what the field really holds even if a
  // long span did not fit. For 3640 seconds shown without seconds, m_durationShown is 3660 and
  // m_durationHeld 3640; GetShownDuration needs both.
  m_durationShown = field->GetTotalSeconds();
  m_durationHeld = seconds;
}

void CDailyWorkoutDlg::ExchangeDistance(CDataExchange& dx, float& distance, int decimals, bool report) {
  wxTextCtrl* field = m_pGeneral->m_wndDistance;
  if (!dx.IsSaving()) {
    DDX_LocaleFloat(dx, G::kIdDistance, distance, decimals, 0.0f);
    // Remembers the text and the exact value behind it. A distance of 10.04 shown with one decimal
    // reads 10.0; while that text stands, saving gives back 10.04 instead of 10.0.
    m_distanceShown = field->GetValue();
    m_distanceHeld = distance;
    return;
  }
  // The field's rounding is no change: the distance it was shown for stays.
  if (field->GetValue() == m_distanceShown) {
    distance = m_distanceHeld;
    return;
  }
  // A text that is no number ("6.46.4": the field lets a second point
  // through) is refused where OK reads it, not stored as no distance.
  if (!DDX_LocaleFloat(dx, G::kIdDistance, distance, decimals, 0.0f) && report &&
      !field->GetValue().Strip(wxString::both).empty()) {
    // Reached only with report set. CalculatePace passes false, so half-typed text brings up no
    // message while the user is still typing.
    UiMessageBox(kEnterNumber, MB_OK | MB_ICONEXCLAMATION, "", this);
    dx.Fail();
  }
}

std::int64_t CDailyWorkoutDlg::GetShownDuration() const {
  const std::int64_t shown = m_pGeneral->m_wndDuration->GetTotalSeconds();
  // An untouched field returns the exact seconds it was filled from, not the rounded ones.
  if (shown == m_durationShown) return m_durationHeld;
  // A changed field keeps the seconds its rounding hid (less than half a
  // minute either way), so the value still rounds to what it shows; a span
  // beyond the field's most hours gives way to what is typed.
  const std::int64_t hidden = m_durationHeld - m_durationShown;
  // Held 3640 and shown 3660 give a hidden part of -20. Changing the field from 1:01 to 1:05 reads
  // 3900 and returns 3880, which still rounds to 1:05. The lower bound of 0 matters when the field
  // is set to 0:00, where -20 would come out.
  return std::abs(hidden) < 60 ? std::max<std::int64_t>(0, shown + hidden) : shown;
}

// With true the controls are read into the workout, with false the workout is shown. Methods that
// go on to use the values stop when reading returns false.
bool CDailyWorkoutDlg::UpdateData(bool save) {
  return RunDataExchange(m_pGeneral, save, [this](CDataExchange& dx) { Exchange(dx); });
}

// Both directions share this one sequence, so each field's reading and showing stay side by side.
// A refused value returns early: fields handled before it are already in the workout, later ones
// keep their old values.
void CDailyWorkoutDlg::Exchange(CDataExchange& dx) {
  G* page = m_pGeneral;
  CWorkout& w = m_model.workout;
  const bool save = dx.IsSaving();
  const bool strength = m_model.IsStrength();
  if (strength) {
    unsigned warmup = w.Duration_Warmup, cooldown = w.Duration_Cooldown;
    DDX_UIntBlank(warmup, dx, G::kIdWarmup);
    DDX_UIntBlank(cooldown, dx, G::kIdCooldown);
    w.Duration_Warmup = warmup;
    w.Duration_Cooldown = cooldown;
  } else {
    // Stored in metres, typed in the profile's height unit; 1 ft typed reads
    // 0 m, not an empty field.
    const SKeptHeight stored = w.GetKeptAscent();
    // An ascent equal to a default SKeptHeight counts as none and shows as an empty field;
    // emptying the field stores that default again.
    std::optional<int> ascent;
    if (stored != SKeptHeight{}) ascent = ShownHeight(stored);
    DDX_OptionalInt(ascent, dx, G::kIdAscent);
    if (save) w.SetKeptAscent(ascent ? HeightFromShown(*ascent, stored) : SKeptHeight{});
  }
  // ChangeValue is used for showing because, unlike SetValue, it sends no text event.
  if (save)
    w.Notes = FromWx(page->m_wndNote->GetValue());
  else
    page->m_wndNote->ChangeValue(ToWx(w.Notes));
  // Zero means an empty field and passes; other values must lie between 30 and 240, so 25 is
  // refused. The workout's field is written only while the exchange has not failed, which keeps a
  // refused number out of the record.
  auto heartRate = [&](int id, std::int16_t& field, const char* what) {
    unsigned short value = static_cast<unsigned short>(field);
    DDX_UShortBlank(value, dx, id);
    if (save && value != 0 && (value < 30 || value > 240)) DDV_ReportIntRange(dx, what, 30, 240);
    if (!dx.IsFailed()) field = static_cast<std::int16_t>(value);
  };
  heartRate(G::kIdHeartRate, w.HR, "an average heart rate");
  heartRate(G::kIdRecoveryHeartRate, w.HR_Min, "a minimum heart rate");
  heartRate(G::kIdMaxHeartRate, w.HR_Max, "a maximum heart rate");
  if (dx.IsFailed()) return;
  // Zero is an empty zone and passes the check; 11 is refused. The local copy keeps a refused zone
  // out of the workout.
  unsigned short zone = static_cast<unsigned short>(w.Zone);
  DDX_UShortBlank(zone, dx, G::kIdZone);
  if (save && zone > 10) DDV_ReportIntRange(dx, "a training zone", 1, 10);
  if (dx.IsFailed()) return;
  w.Zone = static_cast<std::int16_t>(zone);
  // Goes through a local for the same reason. Zero counts as no percentage and is not reported.
  float pct = w.Pct;
  DDX_LocaleFloat(dx, G::kIdPercent, pct, 1, 0.0f);
  if (save && pct != 0.0f && (pct < 0.0f || pct > 100.0f)) DDV_ReportZonePercentRange(dx, 0, 100);
  if (dx.IsFailed()) return;
  w.Pct = pct;

  // Energy and fat: the values shown.
  const bool kj = IsKilojoules();
  // Energy and fat are read back from the label texts, so the values saved are those last
  // displayed, fat with two decimals. Code that changes either one must call ShowEnergyAndFat, or
  // the next read puts the old value back.
  if (save) {
    unsigned shown = 0;
    DDX_UIntBlank(shown, dx, G::kIdEnergy);
    // The step through WORD keeps the low 16 bits: 40000 is stored as -25536 in the signed field
    // and reads as 40000 again when taken as a WORD.
    w.Calories = static_cast<std::int16_t>(static_cast<WORD>(EnergyFromShown(static_cast<long>(shown), kj)));
    float fat = 0.0f;
    DDX_LocaleFloat(dx, G::kIdFat, fat, 2, 0.0f);
    w.Fat = FatFromShown(fat, IsMetric());
  } else {
    ShowEnergyAndFat();
  }
  ExchangeCourseOrPlace(dx);
  ExchangeDate(save);
  if (!save) {
    page->SetActivityName(w.Activity != 0 ? ToWx(m_pDoc->GetActivityName(w.Activity)) : wxString());
    // The field counts hours past a day (25:00 for 25 hours); a span longer
    // than it holds stays as stored unless the field is changed.
    ShowDuration(w.Duration.GetTotalSeconds());
  }
  if (!strength) {
    // Showing the distance changes the field's text, and the flag stops that event from starting
    // CalculatePace. It is set again before the failure check, so a refused distance does not
    // leave the pace updates switched off.
    m_bReady = false;
    float distance = w.Distance;
    ExchangeDistance(dx, distance, g_currentProfile.Use2DecWithDist ? 2 : 1, true);
    m_bReady = true;
    if (dx.IsFailed()) return;
    w.Distance = distance;
    // The pace is only shown here and has no reading side; CalculatePace is what writes w.Pace.
    if (!save) ShowPace(w.Pace, w.Pace_Unit);
    // Stored in °C, typed in the profile's unit; the range is the stored
    // byte's, in that unit (-198 to 261 °F). An empty field is none; 0 is
    // a temperature.
    const SKeptTemperature stored = w.GetKeptTemperature();
    std::optional<int> temperature;
    if (stored.present) temperature = ShownTemperature(stored);
    DDX_OptionalInt(temperature, dx, G::kIdTemperature);
    const int lowest = ShownTemperature({true, -128, 0}), highest = ShownTemperature({true, 127, 0});
    if (save && temperature && (*temperature < lowest || *temperature > highest))
      DDV_ReportIntRange(dx, "a temperature", lowest, highest);
    if (dx.IsFailed()) return;
    if (save) {
      // A list with nothing selected reports -1, which max turns into 0, so no negative index is
      // packed.
      w.Weather = PackWeather(std::max(0, page->m_wndWeather->GetSelection()), std::max(0, Selection(page->m_wndWind)),
                              std::max(0, Selection(page->m_wndHumidity)), 0);
      w.SetKeptTemperature(TemperatureFromShown(temperature, stored));
      // Row 0 stands for no unit, stored as -1, so the stored number is the row minus 1. Nothing
      // selected gives -1 - 1 = -2, which the checks below bring back to -1.
      w.Distance_Unit = static_cast<std::int16_t>(Selection(page->m_wndDistanceUnit) - 1);
      w.Pace_Unit = static_cast<std::int16_t>(Selection(page->m_wndPaceUnit) - 1);
      if (w.Distance_Unit < -1) w.Distance_Unit = -1;
      if (w.Pace_Unit < -1) w.Pace_Unit = -1;
    } else {
      const int weather = GetWeatherIndex(w.Weather);
      // A weather index past the end of the list falls back to row 0, the blank one.
      page->m_wndWeather->SetSelection(weather < static_cast<int>(page->m_wndWeather->GetCount()) ? weather : 0);
      Select(page->m_wndWind, GetWindIndex(w.Weather));
      Select(page->m_wndHumidity, GetHumidityIndex(w.Weather));
      Select(page->m_wndDistanceUnit, w.Distance_Unit + 1);
      Select(page->m_wndPaceUnit, w.Pace_Unit + 1);
    }
  }
  if (save) {
    // The same shift as for the units: row 0 is stored as -1 and row 3 as 2. The energy level
    // below is stored as its row number, unshifted.
    w.Exertion = static_cast<std::int16_t>(Selection(page->m_wndExertion) - 1);
    if (w.Exertion < -1) w.Exertion = -1;
    w.Energy_Level = static_cast<BYTE>(std::max(0, Selection(page->m_wndEnergyLevel)));
    const int index = g_currentProfile.UseEmoticons ? page->m_wndRatingPictures->GetSelection()
                                                    : Selection(page->m_wndRating);
    // The row is translated through m_ratingData, since row and code differ in the picture list.
    // No selection, or a row beyond the table, passes -1.
    SetRatingFromItemData(w, index >= 0 && index < static_cast<int>(m_ratingData.size())
                                 ? m_ratingData[static_cast<std::size_t>(index)]
                                 : -1);
  } else {
    Select(page->m_wndExertion, w.Exertion + 1);
    Select(page->m_wndEnergyLevel, w.Energy_Level);
    // The reverse lookup: the workout's code is searched in m_ratingData to find its row. A code
    // the current list does not offer leaves nothing selected.
    const int data = GetRatingItemData(w);
    const auto found = std::find(m_ratingData.begin(), m_ratingData.end(), data);
    const int index = found == m_ratingData.end() ? wxNOT_FOUND : static_cast<int>(found - m_ratingData.begin());
    if (g_currentProfile.UseEmoticons)
      page->m_wndRatingPictures->SetSelection(index);
    else
      page->m_wndRating->SetSelection(index);
  }
  // The custom-field rows come last.
  if (m_bFieldsLoaded) m_fieldRows->Exchange(save);
}

void CDailyWorkoutDlg::ExchangeCourseOrPlace(CDataExchange& dx) {
  const bool strength = m_model.IsStrength();
  CCachedComboBox* combo = strength ? m_pGeneral->m_wndPlace : m_pGeneral->m_wndCourse;
  CWorkout& w = m_model.workout;
  if (dx.IsSaving()) {
    // Nothing selected stores 0, the value that stands for no course or place; otherwise the id
    // attached to the row is stored.
    const int index = combo->GetSelection();
    w.Course = index == wxNOT_FOUND ? 0 : static_cast<std::int16_t>(GetComboItemData(*combo, static_cast<unsigned>(index)));
    return;
  }
  // Row 0 stays selected when the workout has no course or when its id is not found among the
  // names.
  int select = 0;
  CTypedName named(strength ? 5 : kTypeCourse);
  if (w.Course != 0 &&
      m_pDoc->m_TypedNameRS.FindExactTypedName(static_cast<WORD>(w.Course), strength ? 5 : kTypeCourse, named)) {
    m_pDoc->m_TypedNameRS.Close();
    const int found = FindComboItemData(-1, *combo, w.Course);
    if (found != wxNOT_FOUND && (named.Name_Flags & 4)) {
      select = found;
    } else if (found != wxNOT_FOUND) {
      select = found;
    } else {
      // The name exists in the document but the combo has no row for it. Adding a row with its id
      // keeps the workout's course selected, so that saving does not replace it; later exchanges
      // find the row already there.
      select = combo->InsertSortedString(named.Name);
      SetComboItemData(*combo, static_cast<unsigned>(select), w.Course);
    }
  }
  if (combo->GetCount() > 0) combo->SetSelection(select);
}

void CDailyWorkoutDlg::ExchangeDate(bool save) {
  CWorkout& w = m_model.workout;
  if (!save) {
    m_pGeneral->m_wndDate->SetDate(w.Date);
    m_pGeneral->m_wndTime->SetTime(w.Date.GetHour(), w.Date.GetMinute());
    return;
  }
  const CTime day = m_pGeneral->m_wndDate->GetDate();
  // Compared with w.Date before it is overwritten. A workout at 18:30:45 keeps its 45 seconds when
  // only the day changes, while a new time of 18:31 is stored as 18:31:00.
  const int hours = m_pGeneral->m_wndTime->GetHours(), minutes = m_pGeneral->m_wndTime->GetMinutes();
  // The field shows hours and minutes: the seconds stay while they are unchanged.
  const int seconds = hours == w.Date.GetHour() && minutes == w.Date.GetMinute() ? w.Date.GetSecond() : 0;
  w.Date = CTime(day.GetYear(), day.GetMonth(), day.GetDay(), hours, minutes, seconds);
}

// --- Computations -------------------------------------------------------------------

void CDailyWorkoutDlg::ShowEnergyAndFat() {
  const CWorkout& w = m_model.workout;
  // Zero is shown as an empty label, for fat below as well, and Exchange reads an empty label back
  // as 0.
  const long energy = EnergyToShown(w.Calories, IsKilojoules());
  m_pGeneral->m_wndEnergy->SetLabel(energy == 0 ? wxString() : wxString::Format("%ld", energy));
  const float fat = FatToShown(w.Fat, IsMetric());
  m_pGeneral->m_wndFat->SetLabel(ToWx(fat == 0.0f ? std::string() : FormatLocaleNumber(fat, 2)));
}

// Exertion is taken from the control, because w.Exertion changes only when Exchange saves. Row 0
// passes -1, matching the stored form.
void CDailyWorkoutDlg::RecomputeEnergy(std::int64_t durationSeconds) {
  ::RecomputeEnergy(*m_pDoc, m_model.workout, durationSeconds, Selection(m_pGeneral->m_wndExertion) - 1);
  // Not just display: Exchange saves from these labels, so without this the recomputed values
  // would be lost at the next read.
  ShowEnergyAndFat();
}

// The energy step comes first: it is the call given both the new seconds and the workout, and
// CalculatePace afterwards takes the duration from the workout, not from the field.
void CDailyWorkoutDlg::OnDurationChanged() {
  RecomputeEnergy(GetShownDuration());
  if (!m_model.IsStrength()) CalculatePace();
}

void CDailyWorkoutDlg::CalculatePace() {
  // Reads just distance and units into the workout, not the whole dialog, so it can run on each
  // keystroke without checking unrelated fields.
  if (m_model.IsStrength()) return;
  // The other fields are read quietly: a range message belongs to OK.
  CDataExchange dx(m_pGeneral, true);
  CWorkout& w = m_model.workout;
  float distance = w.Distance;
  // Switched off around the exchange so that a text event raised by it cannot call this method
  // again.
  m_bReady = false;
  ExchangeDistance(dx, distance, g_currentProfile.Use2DecWithDist ? 2 : 1, false);
  m_bReady = true;
  w.Distance = distance;
  // The row-minus-1 form used in Exchange, with max handling the -2 of an empty selection.
  w.Distance_Unit = static_cast<std::int16_t>(std::max(-1, Selection(m_pGeneral->m_wndDistanceUnit) - 1));
  w.Pace_Unit = static_cast<std::int16_t>(std::max(-1, Selection(m_pGeneral->m_wndPaceUnit) - 1));
  w.Pace = ComputePace(w.Distance, w.Distance_Unit, w.Duration.GetTotalSeconds());
  ShowPace(w.Pace, w.Pace_Unit);
  // Distance-based gear usage follows the workout being edited.
  UpdateGearSlots();
}

// The label is empty for a pace of 0 or a missing unit. The calculate button is off when the unit
// is -1, as there is nothing to express a pace in.
void CDailyWorkoutDlg::ShowPace(float pace, int unit) {
  m_pGeneral->m_wndPace->SetLabel(ToWx(pace == 0.0f || unit < 0 ? std::string() : FormatSpeed(unit, pace, false)));
  m_pGeneral->m_wndCalculatePace->Enable(unit != -1);
}

void CDailyWorkoutDlg::OnDistanceSpin(int step) {
  // All fields are read first, since UpdateData(false) below rewrites every one of them and would
  // otherwise discard what was typed. A refused field cancels the step.
  if (!UpdateData(true)) return;
  m_model.workout.Distance = SpinDistance(m_model.workout.Distance, step);
  UpdateData(false);
  CalculatePace();
}

void CDailyWorkoutDlg::OnCourseChanged() {
  CCachedComboBox* combo = m_pGeneral->m_wndCourse;
  const int index = combo->GetSelection();
  // No selection and a row with id 0 both change nothing: clearing the course leaves the values an
  // earlier one filled in.
  if (index == wxNOT_FOUND) return;
  const auto id = GetComboItemData(*combo, static_cast<unsigned>(index));
  if (id == 0) return;
  CTypedName course(kTypeCourse);
  const BOOL found = m_pDoc->m_TypedNameRS.FindExactTypedName(static_cast<WORD>(id), kTypeCourse, course);
  m_pDoc->m_TypedNameRS.Close();
  // Reading the fields before ApplyCourse lets it work on what is currently typed. The fields are
  // shown again only when it reports a change.
  if (!found || !UpdateData(true)) return;
  if (ApplyCourse(m_model.workout, course)) {
    UpdateData(false);
    CalculatePace();
  }
}

// Builds the dialog and fills in the present value in the profile's unit, without showing it;
// OnValueOverride runs it and applies the answer.
std::unique_ptr<CNewValueDlg> CDailyWorkoutDlg::MakeValueOverrideDlg(int id) {
  const bool kj = IsKilojoules(), metric = IsMetric();
  auto dialog = std::make_unique<CNewValueDlg>(this);
  const CWorkout& w = m_model.workout;
  if (id == G::kIdEnergy) {
    dialog->SetValueName("energy", GetEnergyUnitLabel());
    dialog->SetIntValue(static_cast<int>(EnergyToShown(w.Calories, kj)));
  } else {
    dialog->SetValueName("fat", LoadResString(metric ? IDS_WEIGHT_KG : IDS_WEIGHT_LB));
    // Rounded to two decimals before it is handed over: 12.346 times 100 rounds to 1235, giving
    // 12.35.
    dialog->SetDecimalValue(RoundToInt(FatToShown(w.Fat, metric) * 100.0) / 100.0f, 2);
  }
  return dialog;
}

void CDailyWorkoutDlg::OnValueOverride(int id) {
  const bool kj = IsKilojoules(), metric = IsMetric();
  const std::unique_ptr<CNewValueDlg> made = MakeValueOverrideDlg(id);
  CNewValueDlg& dialog = *made;
  CWorkout& w = m_model.workout;
  if (dialog.ShowModal() != IDOK) return;
  if (id == G::kIdEnergy) {
    if (!OverrideEnergy(w, dialog.m_nNewValue, kj)) {
      // This exchange reads nothing; it only ties the range message to the energy label. The upper
      // limit depends on the unit in use.
      CDataExchange dx(m_pGeneral, true);
      dx.PrepareCtrl(G::kIdEnergy);
      DDV_ReportIntRange(dx, "an energy value", 0, GetMaxShownEnergy(kj));
      return;
    }
  } else {
    OverrideFat(w, dialog.m_fNewValue, metric);
  }
  // Updates the labels Exchange reads from; otherwise the next save would bring back the value
  // just replaced.
  ShowEnergyAndFat();
}

// --- Closing ----------------------------------------------------------------------

void CDailyWorkoutDlg::OnOK() {
  // A refused field stops here with the dialog still open. The set count is then written to the
  // workout before Store receives it with the sets.
  if (!UpdateData(true)) return;
  FillSetList(true);
  std::vector<CWorkoutSet> sets = GetSets();
  switch (m_model.Store(sets)) {
    case EWorkoutStore::kStored:
      break;
    case EWorkoutStore::kTimeTaken:
      // The time field is on the General page, so that page comes forward before the message and
      // the focus. The dialog stays open for another time to be entered.
      SelectPage(0);
      UiMessageBox(kWorkoutTimeTakenMessage, MB_OK | MB_ICONEXCLAMATION, "", this);
      m_pGeneral->m_wndTime->SetFocus();
      return;
    case EWorkoutStore::kFailed:
      UiMessageBox(LoadResString(240), MB_OK | MB_ICONERROR, "", this);
      return;
  }
  const bool strength = m_model.IsStrength();
  CCachedComboBox* combo = strength ? m_pGeneral->m_wndPlace : m_pGeneral->m_wndCourse;
  const int index = combo->GetSelection();
  // Only reached after a successful Store, and only for a real id, so the blank row is not
  // remembered. It must precede EndWith, which saves the cache once.
  if (index != wxNOT_FOUND && GetComboItemData(*combo, static_cast<unsigned>(index)) != 0) combo->CacheItem(index);
  EndWith(IDOK);
}

// The result of reading is ignored on purpose of closing: a field that would be refused must not
// keep the user from cancelling. What was read is still needed for the comparison below.
void CDailyWorkoutDlg::OnCancel() {
  UpdateData(true);
  if (m_model.IsChanged(g_currentProfile.Use2DecWithDist != 0)) {
    // A workout from a file the user meant to cancel is not added by Enter:
    // the question says what Yes adds, and No is its default.
    const bool fromFile = m_model.IsFilledNew();
    const int answer = UiMessageBox(fromFile ? kWorkoutAddFromFileMessage : kWorkoutSaveChangesMessage,
                                    MB_YESNOCANCEL | MB_ICONQUESTION | (fromFile ? MB_DEFBUTTON2 : 0), "", this);
    if (answer == IDYES) {
      // OnOK does its own checks and may leave the dialog open, so nothing is closed here after
      // it.
      OnOK();
      return;
    }
    // Every answer other than No returns to the editor with the fields as they were.
    if (answer != IDNO) return;
  }
  EndWith(IDCANCEL);
}

// Runs at most once per dialog, whether EndWith or the destructor gets here first.
void CDailyWorkoutDlg::SaveCachedItems() {
  if (m_bCacheSaved || !m_pGeneral) return;
  m_bCacheSaved = true;
  (m_model.IsStrength() ? m_pGeneral->m_wndPlace : m_pGeneral->m_wndCourse)->SaveCachedItems();
}

// The common way out for OK and Cancel. Callers must be done with the set list, because its rows
// are deleted before the dialog closes.
void CDailyWorkoutDlg::EndWith(int result) {
  SaveCachedItems();
  if (CWorkoutSetList* list = m_pDetails->GetCurrentList()) list->DeleteAllSets();
  CloseDialog(result);
}

// --- The shell's entry points ---------------------------------------------------------

void SetWorkoutEditorDocument(CZynDoc* doc) { g_editorDocument = doc; }

// Opens a workout for the given time and activity. *storedActivity is written only after OK and
// may differ from the one passed in; the pointer may be null. No document is passed, so the main
// frame or SetWorkoutEditorDocument must provide one, or the constructor throws.
int RunDailyWorkoutDlg(wxWindow* parent, const CTime& time, std::int16_t activity, std::int16_t* storedActivity) {
  CDailyWorkoutDlg dialog(time, activity, parent);
  const int result = dialog.ShowModal();
  if (result == IDOK && storedActivity) *storedActivity = dialog.GetWorkout().Activity;
  return result;
}

// Opens a given workout, as new or existing according to isNew, and returns the modal result. The
// dialog works on its model's workout; the caller's is const and stays unchanged.
int RunDailyWorkoutDlg(wxWindow* parent, const CWorkout& workout, BOOL isNew) {
  CDailyWorkoutDlg dialog(workout, isNew, parent);
  return dialog.ShowModal();
}

// As above, with the caller's sets handed to the model by pointer.
int RunDailyWorkoutDlg(wxWindow* parent, const CWorkout& workout, std::vector<CWorkoutSet>* sets, BOOL isNew) {
  CDailyWorkoutDlg dialog(workout, sets, isNew, parent);
  return dialog.ShowModal();
}
