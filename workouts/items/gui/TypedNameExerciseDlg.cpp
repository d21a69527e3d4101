/*
 * Edits an exercise, whose unit and muscles are packed into bits of the record: the unit in the
 * low two bits of Name_Data, muscle i in bit i of Name_Data_Ex. ShowData unpacks them and keeps
 * the loaded values, against which SaveData compares to decide whether the record changed. The
 * chart is a second way to set the check boxes and holds no state of its own; SaveData reads the
 * boxes alone. Its tip follows the group under the pointer through OnChartMotion.
 */
#include "workouts/items/gui/TypedNameExerciseDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/settings.h>

#include "controls/MsgBox.h"
#include "core/records/PredefinedExercises.h"
#include "core/doc/ZynDoc.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/items/gui/MuscleChartPicture.h"

namespace {
constexpr LONG kUnitMask = 3;
// 18 muscles give 0x3FFFF, bits 0 to 17.
constexpr LONG kMuscleMask = (1 << CTypedNameExerciseDlg::kMuscleCount) - 1;
}  // namespace

CTypedNameExerciseDlg::CTypedNameExerciseDlg(CZynDoc* doc, WORD id, wxWindow* parent)
    : CTypedNameDlg(IDD, kTypeExercise, id, doc, parent, "Exercise", "&Exercise:", SDeferLayout{}) {
  m_wndUnit = new wxChoice(this, kIdUnit);
  // The order matters: the index of the entry is the unit value stored, 0 for none, 1 for pounds,
  // 2 for kilograms.
  m_wndUnit->Append("");
  m_wndUnit->Append(ToWx(LoadResString(IDS_WEIGHT_UNIT_LB)));
  m_wndUnit->Append(ToWx(LoadResString(IDS_WEIGHT_UNIT_KG)));
  AddRow("&Unit:", m_wndUnit);
  m_wndMaxWeight = new CNumEdit(TRUE, this, kIdMaxWeight, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
  AddRow("Max &Weight:", m_wndMaxWeight);

  auto* muscles = new wxBoxSizer(wxHORIZONTAL);
  auto* boxes = new wxGridSizer(2, 2, 8);
  for (int i = 0; i < kMuscleCount; ++i) {
    // A name table shorter than the boxes gives a blank label, not a read past its end.
    const std::string name = i < static_cast<int>(g_muscleNames.size()) ? g_muscleNames[i] : std::string();
    m_wndMuscles[i] = new wxCheckBox(this, kIdFirstMuscle + i, ToWx(name));
    boxes->Add(m_wndMuscles[i]);
  }
  // The design's two spare boxes stay hidden.
  for (int id : {kIdFirstMuscle + 18, kIdFirstMuscle + 19}) (new wxCheckBox(this, id, ""))->Hide();
  muscles->Add(boxes, 0, wxRIGHT, 10);
  RegisterMuscleChartPictures();
  COLORREF back = 0;
  // Fills both the picture's number and its background; the picture itself is loaded in
  // OnInitDialog.
  GetMuscleChartForTheme(m_nChartImage, back);
  m_wndChart = new CImageCtrl(this, kIdChart, wxDefaultPosition, wxSize(kMuscleChartWidth, kMuscleChartHeight));
  m_wndChart->m_bStretch = false;
  m_wndChart->m_clrBack = back;
  m_wndChart->SetMinSize(wxSize(kMuscleChartWidth, kMuscleChartHeight));
  muscles->Add(m_wndChart, 0);
  AddRow("Muscles:", muscles);
  FinishLayout();

  m_wndChart->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    OnChartPress(event.GetPosition());
    event.Skip();
  });
  m_wndChart->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
    OnChartMotion(event.GetPosition());
    event.Skip();
  });
  m_wndChart->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
    // A negative x tells OnChartMotion that the pointer is off the picture, so the tip goes.
    OnChartMotion(wxPoint(-1, -1));
    event.Skip();
  });
}

CTypedNameExerciseDlg::~CTypedNameExerciseDlg() {
  // The tip is made on first use, so there may be none to destroy.
  if (m_tip) m_tip->Destroy();
}

bool CTypedNameExerciseDlg::OnInitDialog() {
  m_wndUnit->SetSelection(0);
  m_wndChart->LoadFromResource(m_nChartImage);
  return CTypedNameDlg::OnInitDialog();
}

void CTypedNameExerciseDlg::ShowData() {
  CTypedNameDlg::ShowData();
  // Two bits can hold 3, for which the choice has no entry; the remainder turns it into 0, the
  // blank one.
  m_wndUnit->SetSelection(static_cast<int>(m_typedName.Name_Data & kUnitMask) % 3);
  const float weight = m_typedName.GetMaxWeight();
  // Cleared first, so that a weight of zero shows as an empty box.
  m_wndMaxWeight->ChangeValue(wxEmptyString);
  if (weight != 0) m_wndMaxWeight->SetFloatValue(weight, 0);
  for (int i = 0; i < kMuscleCount; ++i) m_wndMuscles[i]->SetValue((m_typedName.Name_Data_Ex >> i) & 1);
  m_loadedData = m_typedName.Name_Data;
  m_loadedMask = m_typedName.Name_Data_Ex;
  m_loadedWeight = weight;
}

bool CTypedNameExerciseDlg::SaveData() {
  if (!CTypedNameDlg::SaveData()) return false;
  // The choice gives -1 when nothing is selected, which counts as no unit.
  const int unit = std::max(0, m_wndUnit->GetSelection());
  // Yes means going back to choose a unit, so the save stops; any other answer saves the exercise
  // without one.
  if (unit == 0 && ShowMsgBox(IDS_ASK_WEIGHT_UNIT, MB_YESNO | MB_ICONQUESTION, kAskWeightUnitKey, IDNO) == IDYES) {
    m_wndUnit->SetFocus();
    return false;
  }
  LONG mask = 0;
  for (int i = 0; i < kMuscleCount; ++i)
    if (m_wndMuscles[i]->GetValue()) mask |= 1 << i;
  const float weight = m_wndMaxWeight->GetFloatValue();
  // Replaces the unit bits and keeps the others: 0x12 with unit 1 becomes 0x11.
  m_typedName.Name_Data = (m_typedName.Name_Data & ~kUnitMask) | unit;
  // Bits above the muscles are not the editor's: they are kept.
  m_typedName.Name_Data_Ex = (m_typedName.Name_Data_Ex & ~kMuscleMask) | mask;
  m_typedName.SetMaxWeight(weight);
  if (m_typedName.Name_Data != m_loadedData || m_typedName.Name_Data_Ex != m_loadedMask ||
      weight != m_loadedWeight)
    m_bModified = 1;
  return true;
}

// Only ticks the box; a point outside the groups does nothing.
void CTypedNameExerciseDlg::OnChartPress(const wxPoint& point) {
  const int group = HitTestMuscleChart(point.x, point.y);
  if (group >= 0 && group < kMuscleCount) m_wndMuscles[group]->SetValue(true);
}

void CTypedNameExerciseDlg::HideTip() {
  if (m_tip) m_tip->Hide();
  m_tipText.clear();
}

void CTypedNameExerciseDlg::OnChartMotion(const wxPoint& point) {
  const int group = point.x < 0 ? -1 : HitTestMuscleChart(point.x, point.y);
  // Moves within one group end here, so the tip stays still and does not flicker.
  if (group == m_tipGroup) return;
  m_tipGroup = group;
  HideTip();
  if (group < 0 || group >= static_cast<int>(g_muscleNames.size())) return;
  m_tipText = g_muscleNames[group];
  if (!m_tip) {
    m_tip = new wxPopupWindow(this, wxBORDER_SIMPLE);
    m_tip->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK));
    m_tipLabel = new wxStaticText(m_tip, wxID_ANY, "", wxPoint(3, 2));
    m_tipLabel->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
  }
  m_tipLabel->SetLabel(ToWx(m_tipText));
  const wxSize text = m_tipLabel->GetBestSize();
  // The label sits at (3, 2), so 6 and 4 more pixels leave the same margin on both sides.
  m_tip->SetSize(text.x + 6, text.y + 4);
  // A popup is placed in screen coordinates; the offset keeps it clear of the pointer.
  m_tip->Position(m_wndChart->ClientToScreen(point) + wxPoint(12, 16), wxSize(0, 0));
  if (IsShown()) m_tip->Show();
}
