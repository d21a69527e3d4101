/*
 * Adds a distance with a spin button, a unit and a pace unit to the typed-name dialog, for
 * courses. The values live packed in m_typedName: ShowData unpacks them into the controls and
 * SaveData packs them back. A spin step runs the full circle of save, step and show, so the record
 * and the controls agree afterwards.
 */
#include "workouts/items/gui/TypedNameCourseDlg.h"

#include <wx/sizer.h>

#include "core/text/LocaleFormat.h"
#include "core/text/Units.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "platform/gui/WxText.h"
#include "workouts/items/NamedItemRules.h"

CTypedNameCourseDlg::CTypedNameCourseDlg(CZynDoc* doc, WORD id, wxWindow* parent)
    : CTypedNameDlg(IDD, kTypeCourse, id, doc, parent, "Course", "&Course:", SDeferLayout{}) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndDistance = new CNumEdit(TRUE, this, kIdDistance, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
  m_wndSpin = new CAccelSpinButtonCtrl(this, kIdSpin);
  m_wndUnit = new wxChoice(this, kIdUnit);
  row->Add(m_wndDistance, 0, wxALIGN_CENTER_VERTICAL);
  row->Add(m_wndSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  row->Add(m_wndUnit, 0, wxALIGN_CENTER_VERTICAL);
  AddRow("&Distance:", row);
  m_wndPace = new wxChoice(this, kIdPace);
  AddRow("&Pace:", m_wndPace);
  // Comes after both AddRow calls because the base was constructed with its layout deferred.
  FinishLayout();
  m_wndSpin->onDelta = [this](int delta) { OnSpinDelta(delta); };
}

// The finer table starts at 5 and the coarser one at 10, and both speed up to 500 as the button is
// held.
std::vector<SpinAccel> CTypedNameCourseDlg::SpinAccelTable(bool twoDecimals) {
  if (twoDecimals) return {{0, 5}, {1, 10}, {2, 50}, {3, 100}, {4, 500}};
  return {{0, 10}, {1, 50}, {2, 100}, {3, 500}};
}

int CTypedNameCourseDlg::Decimals() const { return g_currentProfile.Use2DecWithDist ? 2 : 1; }

bool CTypedNameCourseDlg::OnInitDialog() {
  if (m_pDoc) {
    // The lists are filled before the base's OnInitDialog runs, since ShowData selects only
    // entries they already hold. Without a document they stay empty.
    for (const std::string& unit : m_pDoc->m_astrDistanceUnitNames) m_wndUnit->Append(ToWx(unit));
    for (const std::string& pace : m_pDoc->m_astrPaceUnitNames) m_wndPace->Append(ToWx(pace));
  }
  if (m_wndUnit->GetCount()) m_wndUnit->SetSelection(0);
  if (m_wndPace->GetCount()) m_wndPace->SetSelection(0);
  m_wndSpin->SetAccel(SpinAccelTable(Decimals() == 2));
  Layout();
  Fit();
  return CTypedNameDlg::OnInitDialog();
}

void CTypedNameCourseDlg::ShowData() {
  CTypedNameDlg::ShowData();
  m_wndDistance->ChangeValue(ToWx(FormatLocaleNumber(GetCourseDistance(m_typedName), Decimals())));
  // A new course starts in the units a new workout starts in (km and km/h
  // in a metric diary), not in the first of each list.
  const bool fresh = m_nId == 0 && m_typedName.Name_Data == 0 && GetCourseDistance(m_typedName) == 0;
  const int unit = fresh ? GetProfileDistanceUnit() : GetCourseUnit(m_typedName);
  const int pace = fresh ? GetProfilePaceUnit() : GetCoursePace(m_typedName);
  // A unit beyond the list leaves the selection as it was, at first the entry 0 set in
  // OnInitDialog; the pace below does the same.
  if (unit < static_cast<int>(m_wndUnit->GetCount())) m_wndUnit->SetSelection(unit);
  if (pace < static_cast<int>(m_wndPace->GetCount())) m_wndPace->SetSelection(pace);
}

bool CTypedNameCourseDlg::SaveData() {
  // The base goes first; if it refuses, the distance and units aren't read at all.
  if (!CTypedNameDlg::SaveData()) return false;
  double distance = 0;
  if (!ParseLocaleDouble(FromWx(m_wndDistance->GetValue()), distance) || distance < 0) {
    Refuse("Please enter a valid distance.", m_wndDistance);
    return false;
  }
  CTypedName course = m_typedName;
  // An empty list reports a selection of -1, which is stored as 0.
  SetCourseData(course, distance, std::max(0, m_wndUnit->GetSelection()),
                std::max(0, m_wndPace->GetSelection()));
  // Packing into a copy and comparing the three packed fields marks the record modified only when
  // something really differs, not on every save.
  if (course.Name_Data != m_typedName.Name_Data || course.Name_Data_Ex != m_typedName.Name_Data_Ex ||
      course.Name_Flags != m_typedName.Name_Flags) {
    m_typedName = course;
    m_bModified = 1;
  }
  return true;
}

void CTypedNameCourseDlg::OnSpinDelta(int delta) {
  // The controls first, so that what was typed is kept and the step
  // applies to the distance shown.
  if (!SaveData()) return;
  const double distance = StepCourseDistance(GetCourseDistance(m_typedName), delta);
  CTypedName course = m_typedName;
  // The unit and pace just saved are passed back, so a step changes the distance alone.
  SetCourseData(course, distance, GetCourseUnit(m_typedName), GetCoursePace(m_typedName));
  if (course.Name_Data_Ex != m_typedName.Name_Data_Ex) m_bModified = 1;
  m_typedName = course;
  // Rewrites the controls from the record, which is why everything typed had to be saved first.
  ShowData();
}
