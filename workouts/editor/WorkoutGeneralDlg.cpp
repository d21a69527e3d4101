/*
 * Builds the workout editor's general page as one column of sections: activity, course or
 * location, heart rate, files and note. The constructor creates the controls, places them in
 * nested sizers and binds the page's own events; OnInitDialog must run after it, as it colours and
 * relabels controls already made. Cardio and strength rows share one grid, and hiding one kind's
 * controls closes its rows. Hovering over the tip icon starts a short timer that leads to ShowTip;
 * leaving the icon, or a second, longer timer, leads to HideTip. Values are mostly put in from
 * outside, through the controls and their ids.
 */
#include "workouts/editor/WorkoutGeneralDlg.h"

#include <algorithm>

#include "workouts/editor/FilesListCtrl.h"

#include <wx/artprov.h>
#include <wx/popupwin.h>
#include <wx/statbmp.h>
#include <wx/sizer.h>

#include "controls/AccelSpinButtonCtrl.h"
#include "controls/ButtonEx.h"
#include "controls/CachedComboBox.h"
#include "controls/DateField.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/FieldFit.h"
#include "controls/EGridTimeEdit.h"
#include "controls/IExploreCtrl.h"
#include "controls/NumEdit.h"
#include "controls/SeparatorCtrl.h"
#include "controls/StaticEx.h"
#include "core/text/Colors.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"
#include "workouts/items/WorkoutEditModel.h"

namespace {

// The channels are handed over one by one, so the byte order of a COLORREF, red lowest, does not
// matter to the callers: 0x000000FF gives pure red.
wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Labels that are hidden with their fields carry their own ids.
wxStaticText* Label(wxWindow* parent, const char* text, int id = wxID_ANY) {
  // The text is decoded as UTF-8 whatever the system's encoding, which the degree sign of the
  // temperature unit needs. An "&" in it marks the access key and is not shown.
  return new wxStaticText(parent, id, wxString::FromUTF8(text));
}

// The small popup of the tip: a bold title with the information icon, then
// the text.
class CTipPopup : public wxPopupWindow {
 public:
  // The icon and both texts are child windows of the popup and go with it, so destroying the popup
  // is all the cleanup a tip needs.
  CTipPopup(wxWindow* parent, const std::string& title, const std::string& text)
      : wxPopupWindow(parent, wxBORDER_SIMPLE) {
    SetBackgroundColour(wxColour(255, 255, 225));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MENU)),
             0, wxRIGHT | wxALIGN_CENTER_VERTICAL, 4);
    auto* heading = new wxStaticText(this, wxID_ANY, ToWx(title));
    heading->SetFont(heading->GetFont().Bold());
    top->Add(heading, 0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(top, 0, wxALL, 6);
    sizer->Add(new wxStaticText(this, wxID_ANY, ToWx(text)), 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    // Sizes the popup to its contents once. The text is not wrapped, so the popup is as wide as
    // its longest line, and a later change of text would need a new fit.
    SetSizerAndFit(sizer);
  }
};

}  // namespace

// Both timers name the panel as their owner, so their events arrive here and are told apart by
// timer id in the bindings at the end of the constructor.
CWorkoutGeneralDlg::CWorkoutGeneralDlg(wxWindow* parent)
    : wxPanel(parent, wxID_ANY), m_tipDelay(this), m_tipClose(this) {
  // Not the template id: 1005 is also the ascent box, which lookups by id must find.
  auto heading = [&](int id, const char* text) {
    auto* line = new CSeparatorCtrl(this, id, wxString::FromUTF8(text), wxDefaultPosition, wxSize(200, 16));
    return line;
  };
  // Sections are stacked in the order they are added. The note box alone is added to this sizer
  // with a proportion above 0, so it takes the spare height when the page grows.
  auto* top = new wxBoxSizer(wxVERTICAL);

  // Activity, time, energy.
  m_wndHeadings[0] = heading(kIdHeadingActivity, "Activity ");
  top->Add(m_wndHeadings[0], 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
  // Six columns hold three pairs of label and field, with gaps of 4 pixels between rows and 6
  // between columns. Cells fill strictly in the order of the Add calls, so a shorter row must be
  // padded to six: the first has the link and the name row, then four spacers. One cell too few
  // would shift everything after it.
  auto* activity = new wxFlexGridSizer(6, 4, 6);
  m_wndActivityLink = new CIExploreCtrl(this, kIdActivityLink, "Activity:");
  activity->Add(m_wndActivityLink, 0, wxALIGN_CENTER_VERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndActivityName = new wxStaticText(this, kIdActivityName, wxEmptyString, wxDefaultPosition, wxSize(150, -1));
  m_wndEditActivity = new CButtonEx(this, kIdEditActivity, "Edit Activity");
  nameRow->Add(m_wndActivityName, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  nameRow->Add(m_wndEditActivity, 0);
  activity->Add(nameRow, 0, wxEXPAND);
  activity->AddSpacer(0);
  activity->AddSpacer(0);
  activity->AddSpacer(0);
  activity->AddSpacer(0);

  activity->Add(Label(this, "Date:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndDate = new CDateField(this, kIdDate);
  activity->Add(m_wndDate, 0, wxEXPAND);
  activity->Add(Label(this, "Time:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndTime = new CEGridTimeEdit(this, kIdTime, wxDefaultPosition, wxSize(90, -1));
  m_wndTime->UseTimeOfDayClock();
  activity->Add(m_wndTime, 0);
  activity->AddSpacer(0);
  activity->AddSpacer(0);

  activity->Add(Label(this, "D&uration:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* durationRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndDuration = new CEGridTimeEdit(this, kIdDuration, wxDefaultPosition, wxSize(90, -1));
  // An ultra or a hike of several days keeps its days: the hours go past 23.
  m_wndDuration->SetMaxHours(kMaxWorkoutDurationHours);
  m_wndDurationLabel = new wxStaticText(this, kIdDurationLabel, "H:mm:ss");
  durationRow->Add(m_wndDuration, 0, wxRIGHT, 4);
  durationRow->Add(m_wndDurationLabel, 0, wxALIGN_CENTER_VERTICAL);
  activity->Add(durationRow, 0);
  // This caption is a placeholder until OnInitDialog sets the one for the profile's energy unit,
  // so the label is kept in a member.
  m_wndEnergyLabel = Label(this, "&Calories:", kIdEnergyLabel);
  activity->Add(m_wndEnergyLabel, 0, wxALIGN_CENTER_VERTICAL);
  m_wndEnergy = new CStaticEx(this, kIdEnergy, wxEmptyString, wxDefaultPosition, wxSize(70, 20), SS_LEFT);
  activity->Add(m_wndEnergy, 0, wxALIGN_CENTER_VERTICAL);
  activity->Add(Label(this, "Fat:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* fatRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndFat = new CStaticEx(this, kIdFat, wxEmptyString, wxDefaultPosition, wxSize(60, 20), SS_LEFT);
  m_wndFatUnit = Label(this, "kg", kIdFatUnit);
  fatRow->Add(m_wndFat, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  fatRow->Add(m_wndFatUnit, 0, wxALIGN_CENTER_VERTICAL);
  activity->Add(fatRow, 0);

  activity->Add(Label(this, "E&xertion:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndExertion = new wxChoice(this, kIdExertion, wxDefaultPosition, wxSize(120, -1));
  activity->Add(m_wndExertion, 0, wxEXPAND);
  activity->Add(Label(this, "&Rating:"), 0, wxALIGN_CENTER_VERTICAL);
  // The text and the picture choice share one grid cell. A box sizer gives a hidden window no
  // room, so either can be hidden without disturbing the six-column count.
  auto* ratingRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndRating = new wxChoice(this, kIdRating, wxDefaultPosition, wxSize(120, -1));
  m_wndRatingPictures = new wxBitmapComboBox(this, kIdRatingPictures, wxEmptyString, wxDefaultPosition,
                                             wxSize(130, -1), 0, nullptr, wxCB_READONLY);
  ratingRow->Add(m_wndRating, 0);
  ratingRow->Add(m_wndRatingPictures, 0);
  activity->Add(ratingRow, 0);
  activity->Add(Label(this, "Ener&gy:"), 0, wxALIGN_CENTER_VERTICAL);
  m_wndEnergyLevel = new wxChoice(this, kIdEnergyLevel, wxDefaultPosition, wxSize(110, -1));
  activity->Add(m_wndEnergyLevel, 0);
  top->Add(activity, 0, wxALL, 6);

  // Course (cardio) or location (strength).
  m_wndHeadings[1] = heading(kIdHeadingCourse, "Course ");
  // A second name for the same separator: the heading can be reworded through this member while
  // the colour loop in OnInitDialog still reaches it through the array.
  m_wndCourseHeading = m_wndHeadings[1];
  top->Add(m_wndHeadings[1], 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  // The cardio rows come first and the strength rows after them, in one grid. Each row is filled
  // to exactly six cells so that no row mixes the two kinds; a mixed row could not close up when
  // one kind is hidden.
  auto* course = new wxFlexGridSizer(6, 4, 6);
  const HKEY appKey = HKEY();
  // Cardio.
  course->Add(Label(this, "C&ourse:", 1040), 0, wxALIGN_CENTER_VERTICAL);
  m_wndCourse = new CCachedComboBox(this, kIdCourse, appKey, kCourseCache, 5, wxDefaultPosition, wxSize(150, -1));
  m_wndCourse->m_bShowNone = true;
  course->Add(m_wndCourse, 0, wxEXPAND);
  m_wndEditCourse = new CButtonEx(this, kIdEditCourse, "Edit Course");
  course->Add(m_wndEditCourse, 0);
  course->AddSpacer(0);
  course->AddSpacer(0);
  course->AddSpacer(0);

  course->Add(Label(this, "&Distance:", 1024), 0, wxALIGN_CENTER_VERTICAL);
  auto* distanceRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndDistance = new CNumEdit(TRUE, this, kIdDistance, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  // The limit counts typed characters, the decimal separator included: "123.45" just fits.
  m_wndDistance->SetMaxLength(6);
  m_wndDistanceSpin = new CAccelSpinButtonCtrl(this, kIdDistanceSpin);
  // As wide as its longest unit shows, at any font.
  m_wndDistanceUnit = new wxChoice(this, kIdDistanceUnit);
  distanceRow->Add(m_wndDistance, 0, wxALIGN_CENTER_VERTICAL);
  distanceRow->Add(m_wndDistanceSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  distanceRow->Add(m_wndDistanceUnit, 0, wxALIGN_CENTER_VERTICAL);
  course->Add(distanceRow, 0);
  course->Add(Label(this, "&Ascent:", 1370), 0, wxALIGN_CENTER_VERTICAL);
  m_wndAscent = new CNumEdit(FALSE, this, kIdAscent, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  m_wndAscent->SetMaxLength(6);
  auto* ascentRow = new wxBoxSizer(wxHORIZONTAL);
  ascentRow->Add(m_wndAscent, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_wndAscentUnit = Label(this, "", kIdAscentUnit);
  // The unit is read as the page is built. If the height unit changes while the page is open, the
  // label has to be set again.
  m_wndAscentUnit->SetLabel(ToWx(GetHeightUnitText()));
  ascentRow->Add(m_wndAscentUnit, 0, wxALIGN_CENTER_VERTICAL);
  course->Add(ascentRow, 0);
  course->AddSpacer(0);
  course->AddSpacer(0);

  course->Add(Label(this, "&Pace:", 1039), 0, wxALIGN_CENTER_VERTICAL);
  auto* paceRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndPace = new CStaticEx(this, kIdPace, wxEmptyString, wxDefaultPosition, wxSize(60, 20), SS_LEFT);
  m_wndPaceUnit = new wxChoice(this, 1035, wxDefaultPosition, wxSize(90, -1));
  // The button has no caption, so the tooltip is its only wording.
  m_wndCalculatePace = new CButtonEx(this, kIdCalculatePace, wxEmptyString, wxDefaultPosition, wxSize(28, 26));
  m_wndCalculatePace->SetToolTip("Calculate Pace");
  m_wndGps = new CButtonEx(this, kIdGps, wxEmptyString, wxDefaultPosition, wxSize(28, 26));
  // Hidden but still in the row's sizer, where it takes no room. Code that shows it must also lay
  // the page out again, or the button has no place of its own.
  m_wndGps->Hide();
  paceRow->Add(m_wndPace, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  paceRow->Add(m_wndPaceUnit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  paceRow->Add(m_wndCalculatePace, 0, wxALIGN_CENTER_VERTICAL);
  paceRow->Add(m_wndGps, 0, wxALIGN_CENTER_VERTICAL);
  course->Add(paceRow, 0);
  course->Add(Label(this, "&Weather:", 1046), 0, wxALIGN_CENTER_VERTICAL);
  m_wndWeather = new wxBitmapComboBox(this, kIdWeather, wxEmptyString, wxDefaultPosition, wxSize(110, -1), 0,
                                      nullptr, wxCB_READONLY);
  course->Add(m_wndWeather, 0);
  course->AddSpacer(0);
  course->AddSpacer(0);

  course->Add(Label(this, "&Temperature:", 1054), 0, wxALIGN_CENTER_VERTICAL);
  auto* temperatureRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndTemperature = new CNumEdit(FALSE, this, kIdTemperature, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
  m_wndTemperature->SetMaxLength(4);
  m_wndTemperatureUnit = Label(this, "\u00B0C", kIdTemperatureUnit);
  temperatureRow->Add(m_wndTemperature, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  temperatureRow->Add(m_wndTemperatureUnit, 0, wxALIGN_CENTER_VERTICAL);
  course->Add(temperatureRow, 0);
  course->Add(Label(this, "W&ind:", 1043), 0, wxALIGN_CENTER_VERTICAL);
  m_wndWind = new wxChoice(this, kIdWind, wxDefaultPosition, wxSize(110, -1));
  course->Add(m_wndWind, 0);
  course->Add(Label(this, "&Humidity:", 1044), 0, wxALIGN_CENTER_VERTICAL);
  m_wndHumidity = new wxChoice(this, kIdHumidity, wxDefaultPosition, wxSize(110, -1));
  course->Add(m_wndHumidity, 0);

  // Strength.
  course->Add(Label(this, "P&lace:", 1120), 0, wxALIGN_CENTER_VERTICAL);
  m_wndPlace = new CCachedComboBox(this, kIdPlace, appKey, kPlaceCache, 5, wxDefaultPosition, wxSize(150, -1));
  m_wndPlace->m_bShowNone = true;
  course->Add(m_wndPlace, 0, wxEXPAND);
  m_wndLocation = new CButtonEx(this, kIdLocation, "Location");
  course->Add(m_wndLocation, 0);
  course->AddSpacer(0);
  course->AddSpacer(0);
  course->AddSpacer(0);
  course->Add(Label(this, "Warm-&up:", 1317), 0, wxALIGN_CENTER_VERTICAL);
  auto* warmupRow = new wxBoxSizer(wxHORIZONTAL);
  // An editable combo box: minutes can be typed as well as picked, so a reader of the value must
  // expect any text, an empty one included.
  m_wndWarmup = new wxComboBox(this, kIdWarmup, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  warmupRow->Add(m_wndWarmup, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  warmupRow->Add(Label(this, "min", 1319), 0, wxALIGN_CENTER_VERTICAL);
  course->Add(warmupRow, 0);
  course->Add(Label(this, "Cool-&down:", 1320), 0, wxALIGN_CENTER_VERTICAL);
  auto* cooldownRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndCooldown = new wxComboBox(this, kIdCooldown, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
  cooldownRow->Add(m_wndCooldown, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  cooldownRow->Add(Label(this, "min", 1322), 0, wxALIGN_CENTER_VERTICAL);
  course->Add(cooldownRow, 0);
  course->AddSpacer(0);
  course->AddSpacer(0);
  // The empty cells count as hidden: a row whose controls are all hidden
  // (the cardio rows of a strength workout and the other way round) then
  // takes no room, where its gap was otherwise placed but not measured and
  // the last row reached into the heading below.
  for (wxSizerItem* item : course->GetChildren())
    if (item->IsSpacer()) item->Show(false);
  top->Add(course, 0, wxALL, 6);

  // Heart rate.
  m_wndHeadings[2] = heading(kIdHeadingHeartRate, "Heart Rate ");
  top->Add(m_wndHeadings[2], 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  auto* heart = new wxFlexGridSizer(6, 4, 6);
  auto heartBox = [&](const char* text, int id, int spinId, int labelId, CNumEdit*& box,
                      CDecSpinButtonCtrl*& spin, wxStaticText*& percent) {
    // Adds one pair of cells, a label and a row of box, spin button and percent label. The
    // controls come back through the reference parameters, straight into the members, so the three
    // calls below fill exactly one row of the grid.
    heart->Add(Label(this, text), 0, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box = new CNumEdit(FALSE, this, id, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    // A heart rate of 30-240, its steps' range, whole at any font.
    FitNumberField(*box, 30, 240, 0);
    spin = new CDecSpinButtonCtrl(this, spinId);
    // Room for a three-digit share ("118% MHR" over a maximum set too low).
    percent = new wxStaticText(this, labelId, "888% MHR");
    // Measured while the sample text is still set. If the label were cleared first, its best size
    // would be that of an empty text and only the floor of 70 pixels would remain: a sample 84
    // pixels wide gives 84, one of 62 gives 70.
    percent->SetMinSize(wxSize(std::max(70, percent->GetBestSize().x), -1));
    percent->SetLabel(wxEmptyString);
    row->Add(box, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    row->Add(percent, 0, wxALIGN_CENTER_VERTICAL);
    heart->Add(row, 0);
  };
  heartBox("A&verage:", kIdHeartRate, kIdHeartRateSpin, kIdHeartRatePercent, m_wndHeartRate,
           m_wndHeartRateSpin, m_wndPercentLabels[0]);
  heartBox("Ma&ximum:", kIdMaxHeartRate, kIdMaxHeartRateSpin, kIdMaxHeartRatePercent, m_wndMaxHeartRate,
           m_wndMaxHeartRateSpin, m_wndPercentLabels[1]);
  heartBox("Re&covery:", kIdRecoveryHeartRate, kIdRecoveryHeartRateSpin, kIdRecoveryHeartRatePercent,
           m_wndRecoveryHeartRate, m_wndRecoveryHeartRateSpin, m_wndPercentLabels[2]);
  heart->Add(Label(this, "&Zone:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* zoneRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndZone = new CNumEdit(FALSE, this, kIdZone, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
  m_wndZoneSpin = new CDecSpinButtonCtrl(this, kIdZoneSpin);
  zoneRow->Add(m_wndZone, 0, wxALIGN_CENTER_VERTICAL);
  zoneRow->Add(m_wndZoneSpin, 0, wxALIGN_CENTER_VERTICAL);
  heart->Add(zoneRow, 0);
  heart->Add(Label(this, "% in zo&ne:"), 0, wxALIGN_CENTER_VERTICAL);
  auto* percentRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndPercent = new CNumEdit(TRUE, this, kIdPercent, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
  // Wide enough for "100.0" at any font.
  m_wndPercent->SetMinSize(
      wxSize(std::max(50, m_wndPercent->GetSizeFromTextSize(m_wndPercent->GetTextExtent("100.0").x).x), -1));
  m_wndPercentSpin = new CDecSpinButtonCtrl(this, kIdPercentSpin);
  // Ties the spin button to its box, which therefore has to exist first.
  m_wndPercentSpin->SetBuddy(m_wndPercent);
  percentRow->Add(m_wndPercent, 0, wxALIGN_CENTER_VERTICAL);
  percentRow->Add(m_wndPercentSpin, 0, wxALIGN_CENTER_VERTICAL);
  heart->Add(percentRow, 0);
  auto* toolRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndShowZone = new CButtonEx(this, kIdShowZone, "Show Zone");
  m_wndCalculator = new CButtonEx(this, kIdCalculator, "Show Calculator");
  toolRow->Add(m_wndShowZone, 0, wxRIGHT, 4);
  toolRow->Add(m_wndCalculator, 0);
  // An empty label fills the label column, so the two buttons line up under the fields and the
  // second row also comes to six cells.
  heart->Add(Label(this, ""), 0);
  heart->Add(toolRow, 0);
  top->Add(heart, 0, wxALL, 6);
  for (int id : {kIdViewHrm, kIdMailHrm}) {
    // These two buttons are kept neither in a member nor in a sizer: they can be reached by id
    // alone, and the panel destroys them as its children. Showing one would also mean giving it a
    // position.
    auto* hidden = new CButtonEx(this, id, id == kIdViewHrm ? "View HRM Chart" : "Mail HRM File");
    hidden->Hide();
  }

  // Files: the editor lists them and shows the row when there are any.
  auto* filesRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndHeadings[3] = heading(kIdHeadingFiles, "Files");
  m_wndTipIcon = new CStaticEx(this, kIdTipIcon, wxEmptyString, wxDefaultPosition, wxSize(16, 16), SS_ICON);
  m_wndTipIcon->LoadTipIcon();
  filesRow->Add(m_wndHeadings[3], 1, wxALIGN_CENTER_VERTICAL);
  filesRow->Add(m_wndTipIcon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  top->Add(filesRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  // High enough for its header, two rows and its scroll bars: lower, GTK's
  // scroll bars are given less than they need.
  m_wndFiles = new CFilesListCtrl(this, kIdFiles, wxDefaultPosition, wxSize(-1, 100));
  top->Add(m_wndFiles, 0, wxEXPAND | wxALL, 6);
  // Heading, icon and list start hidden, so the section takes no room. They belong together: show
  // or hide all three, then lay the page out.
  for (wxWindow* w : std::initializer_list<wxWindow*>{m_wndHeadings[3], m_wndTipIcon, m_wndFiles}) w->Hide();

  // Note.
  m_wndHeadings[4] = heading(kIdHeadingNote, "Note ");
  top->Add(m_wndHeadings[4], 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  m_wndNote = new wxTextCtrl(this, kIdNote, wxEmptyString, wxDefaultPosition, wxSize(-1, 60),
                             wxTE_MULTILINE);
  top->Add(m_wndNote, 1, wxEXPAND | wxALL, 6);
  // The panel takes ownership of the sizer and, through it, of the nested ones; none of them may
  // be deleted by hand.
  SetSizer(top);

  // GTK's multi-line box has no length limit: longer text is cut back.
  m_wndNote->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
    // Skip only marks the event to be passed on. Other handlers run after this one returns, so
    // they find the text already cut to the limit.
    event.Skip();
    const wxString text = m_wndNote->GetValue();
    if (text.length() > static_cast<size_t>(kNoteLimit)) {
      // ChangeValue sends no text event, where SetValue would call this handler again. The cut is
      // made at the end: pasting 10 characters into the middle of a full note keeps them and drops
      // the note's last 10. Text of exactly the limit is left alone.
      m_wndNote->ChangeValue(text.Left(kNoteLimit));
      // Replacing the whole text loses the cursor position, so the cursor is put at the end.
      m_wndNote->SetInsertionPointEnd();
    }
  });
  // The tip shows after a short hover over its icon.
  m_wndTipIcon->Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent& event) {
    // A one-shot timer of a quarter of a second: a pointer that merely crosses the icon leaves
    // before it fires and no tip appears.
    m_tipDelay.StartOnce(250);
    event.Skip();
  });
  m_wndTipIcon->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    // The delay is stopped as well as the tip hidden; otherwise a tip still pending would open
    // after the pointer had left.
    m_tipDelay.Stop();
    HideTip();
    event.Skip();
  });
  // Each binding is limited to its timer's id. Without the id, the end of the closing timer would
  // also reach the handler that opens the tip.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowTip(); }, m_tipDelay.GetId());
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HideTip(); }, m_tipClose.GetId());
}

CWorkoutGeneralDlg::~CWorkoutGeneralDlg() {
  // The timers stop first, so that no tick reaches a panel being torn down; a tip still open then
  // goes with the page.
  m_tipDelay.Stop();
  m_tipClose.Stop();
  if (m_tip) m_tip->Destroy();
}

// Worked out from the theme colour on each call and not kept here, so a heading coloured earlier
// keeps its old shade until OnInitDialog runs again.
COLORREF CWorkoutGeneralDlg::GetHeadingColor() { return GetDarkerShade(GetThemeColor(3029), 128); }

// Applies what depends on the theme and the profile. It only sets values and creates nothing, so
// running it again refreshes the page without doubling controls.
void CWorkoutGeneralDlg::OnInitDialog() {
  m_wndNote->SetBackgroundColour(ToColour(kNoteColor));
  const COLORREF color = GetHeadingColor();
  // Every entry of the array is dereferenced, so a heading added to it must be created in the
  // constructor before this runs.
  for (CSeparatorCtrl* line : m_wndHeadings) {
    line->SetForegroundColour(ToColour(color));
    line->Refresh();
  }
  // An energy unit of 1 takes string 532, and all other values take 179. The "&" put in front
  // makes the caption's first letter its access key.
  m_wndEnergyLabel->SetLabel(wxString::FromUTF8(
      "&" + LoadResString(g_currentProfile.EnergyUnit == 1 ? 532 : 179) + ":"));
  m_tipTitle.clear();
  m_tipText.clear();
  // The same limits as in the constructor; a change to either has to be made in both places, since
  // the values here win.
  m_wndAscent->SetMaxLength(6);
  m_wndTemperature->SetMaxLength(4);
}

// Shows the name and makes its field wide enough for it. The minimum width is worked out afresh
// for each name, so a short name after a long one lets the field shrink again.
void CWorkoutGeneralDlg::SetActivityName(const wxString& name) {
  m_wndActivityName->SetLabel(name);
  // Measured in the font itself: the toolkit measures a font given before
  // the editor is drawn only once it draws. Two pixels for the label's own
  // rounding.
  const wxFont font = m_wndActivityName->GetFont();
  int width = 0;
  m_wndActivityName->GetTextExtent(name, &width, nullptr, nullptr, nullptr, &font);
  // At least 150 pixels: a name measuring 210 gives 212, one measuring 90 stays at 150. The sizer
  // respects this minimum and widens the grid column to suit.
  m_wndActivityName->SetMinSize(wxSize(std::max(150, width + 2), -1));
  // A new minimum size moves nothing by itself; the layout has to be run for the neighbouring
  // controls to make room.
  Layout();
}

// Serves all three heart rate rows: the caller names the box and its percent label by id, and the
// two must belong to the same row.
void CWorkoutGeneralDlg::ShowPercentOfMaxHR(int heartRateId, int labelId) {
  auto* box = dynamic_cast<wxTextCtrl*>(FindWindow(heartRateId));
  auto* label = dynamic_cast<wxStaticText*>(FindWindow(labelId));
  // A missing window and one of another type both end up as null through the casts, so a wrong id
  // leaves the page as it was.
  if (!box || !label) return;
  // Reads at most the first 31 characters. Conversion stops at the first character that is not a
  // digit: "142 bpm" gives 142, while an empty box or plain words give 0.
  const int value = std::atoi(FromWx(box->GetValue()).substr(0, 31).c_str());
  const int maximum = g_currentProfile.MaxHR;
  label->SetLabel(ToWx(PercentOfMaxHRText(value, maximum)));
  // The normal colour is set explicitly as well; otherwise a label once marked as over the maximum
  // would keep that colour after the value was corrected.
  label->SetForegroundColour(IsAboveMaxHR(value, maximum) ? ToColour(kOverMaxColor)
                                                          : GetForegroundColour());
  label->Refresh();
}

void CWorkoutGeneralDlg::ShowTip() {
  // Closes a tip that is still open, so there is never more than one. It must come before the
  // texts are set, because HideTip clears them.
  HideTip();
  m_tipTitle = kTipTitle;
  m_tipText = kTipText;
  m_tip = new CTipPopup(this, m_tipTitle, m_tipText);
  // The point lies 2 pixels below the icon's lower left corner, 18 down from its top if the icon
  // is 16 high. It is converted because a popup is placed in screen coordinates.
  const wxPoint at = m_wndTipIcon->ClientToScreen(wxPoint(0, m_wndTipIcon->GetSize().y + 2));
  m_tip->Position(at, wxSize(0, 0));
  m_tip->Show();
  // Closes the tip after 30 seconds even if the pointer stays on the icon; to see it again, the
  // pointer has to leave and come back.
  m_tipClose.StartOnce(30000);
}

// May be called at any time, with or without a tip open: stopping an idle timer does nothing, and
// the popup is destroyed only if there is one.
void CWorkoutGeneralDlg::HideTip() {
  m_tipClose.Stop();
  if (m_tip) {
    m_tip->Destroy();
    // Cleared at once, so that neither a second call nor the destructor destroys the same popup
    // again.
    m_tip = nullptr;
  }
  m_tipTitle.clear();
  m_tipText.clear();
}

// Title and text are filled only while a tip is up, so an empty result from these two getters
// means that none is showing.
std::string CWorkoutGeneralDlg::GetTipTitle() const { return m_tipTitle; }
std::string CWorkoutGeneralDlg::GetTipText() const { return m_tipText; }
