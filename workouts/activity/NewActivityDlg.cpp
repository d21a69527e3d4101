/*
 * Edits one custom activity's name, kind, icon, colour and energy use in a modal dialog.
 * RunNewActivityDlg copies the caller's fields into the dialog's members, OnInitDialog moves them
 * to the controls, and OnOK checks the input and writes the members that are copied back on IDOK.
 * Icon and colour share m_dwIconColor, with the icon number in the top byte and the colour in the
 * other three; m_nIcon mirrors that byte for drawing. Energy use is kept as one factor, where 0
 * stands for the default calculation, and the statement's three entries are turned into it at OK.
 */
#include "workouts/activity/NewActivityDlg.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <cstring>

#include "core/system/TraceLog.h"
#include "core/profile/UserProfile.h"
#include "core/doc/ZynDoc.h"
#include "core/gui/ActivityImageList.h"
#include "core/gui/GdiCompat.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "workouts/WorkoutFeatures.h"
#include "workouts/items/ActivityRules.h"

namespace {

constexpr unsigned kIdsSpecifyKind = 209;
constexpr const char* kEnterStatement =
    "Please enter the calorie count, duration in minutes and intensity for the calorie expenditure.";
constexpr const char* kEnergyTooHigh =
    "This energy is too high for that duration. Please check the calorie count and the duration.";
constexpr int kGridWidth = 240;
constexpr int kGridRowHeight = 24;

// Strips the top byte, which holds the icon number: 0x05FF8000 becomes 0x00FF8000.
COLORREF Rgb(COLORREF value) { return value & 0x00FFFFFF; }

bool UsesKilojoules() { return g_currentProfile.EnergyUnit == 1; }

// The integer of a text as atol reads it, from at most 31 characters.
long ReadLong(const wxTextCtrl* edit) {
  // Leading digits count and the rest is ignored, so "12abc" reads as 12. Empty or non-numeric
  // text reads as 0, which OnOK treats as not filled in.
  std::string text = FromWx(edit->GetValue()).substr(0, 31);
  return std::atol(text.c_str());
}

}  // namespace

CNewActivityDlg::CNewActivityDlg(wxWindow* parent) : CDialogEx(IDD, parent, "New Activity") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_ANY, "&Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndName = new wxTextCtrl(this, kIdName, "", wxDefaultPosition, wxSize(220, -1));
  m_wndName->SetMaxLength(63);
  nameRow->Add(m_wndName, 1);
  top->Add(nameRow, 0, wxEXPAND | wxALL, 10);

  // This hidden button opens the radio group that the next two join. It holds the mark while no
  // kind is chosen, because one button of a group is normally always set.
  m_wndNoKind = new wxRadioButton(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_wndNoKind->Hide();
  m_wndCardio = new wxRadioButton(this, kIdCardio, "&Cardio-vascular (e.g. running, etc.)");
  m_wndStrength = new wxRadioButton(this, kIdStrength, "&Strength (e.g. gym, bench, etc.)");
  top->Add(m_wndCardio, 0, wxLEFT | wxRIGHT, 10);
  top->Add(m_wndStrength, 0, wxLEFT | wxRIGHT | wxTOP, 10);

  auto* iconRow = new wxBoxSizer(wxHORIZONTAL);
  iconRow->Add(new wxStaticText(this, wxID_ANY, "Icon:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndPreview = new wxPanel(this, kIdPreview, wxDefaultPosition, wxSize(kIconSize + 1, kIconSize + 1));
  iconRow->Add(m_wndPreview, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  iconRow->Add(new wxButton(this, kIdColor, "Color"), 0, wxALIGN_CENTER_VERTICAL);
  top->Add(iconRow, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  // Three rows of ten in the grid's rectangle; the 31st icon opens a fourth
  // row below it.
  m_wndGrid = new wxPanel(this, kIdGrid, wxDefaultPosition, wxSize(kGridWidth, 4 * kGridRowHeight));
  top->Add(m_wndGrid, 0, wxLEFT | wxRIGHT | wxTOP, 10);

  // Starts a second radio group, so that choosing a calculation does not clear the kind chosen
  // above.
  m_wndDefaultCalc = new wxRadioButton(this, kIdDefaultCalc, "Use &default calculation",
                                       wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_wndBurn = new wxRadioButton(this, kIdBurn, "I &burn");
  top->Add(m_wndDefaultCalc, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* burnRow = new wxBoxSizer(wxHORIZONTAL);
  burnRow->Add(m_wndBurn, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndEnergy = new wxTextCtrl(this, kIdEnergy, "", wxDefaultPosition, wxSize(70, -1));
  m_wndEnergySpin = new CDecSpinButtonCtrl(this, kIdEnergySpin);
  // The text is a format: OnInitDialog puts the name of the energy unit in place of %s.
  m_wndEnergyLabel = new wxStaticText(this, kIdEnergyLabel, "%s when I exercise for");
  burnRow->Add(m_wndEnergy, 0, wxALIGN_CENTER_VERTICAL);
  burnRow->Add(m_wndEnergySpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  burnRow->Add(m_wndEnergyLabel, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(burnRow, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  auto* minutesRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndMinutes = new wxTextCtrl(this, kIdMinutes, "", wxDefaultPosition, wxSize(60, -1));
  m_wndMinutesSpin = new CDecSpinButtonCtrl(this, kIdMinutesSpin);
  minutesRow->Add(m_wndMinutes, 0, wxALIGN_CENTER_VERTICAL);
  minutesRow->Add(m_wndMinutesSpin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  minutesRow->Add(new wxStaticText(this, wxID_ANY, "minutes at"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_wndIntensity = new wxChoice(this, kIdIntensity);
  m_wndIntensity->Append("Low");
  m_wndIntensity->Append("Medium");
  m_wndIntensity->Append("High");
  m_wndIntensityText = new wxTextCtrl(this, kIdIntensityText, "", wxDefaultPosition, wxSize(80, -1),
                                      wxTE_READONLY);
  minutesRow->Add(m_wndIntensity, 0, wxALIGN_CENTER_VERTICAL);
  minutesRow->Add(m_wndIntensityText, 0, wxALIGN_CENTER_VERTICAL);
  minutesRow->Add(new wxStaticText(this, wxID_ANY, "intensity."), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
  // The statement's second line, under the text of "I burn" and as close
  // below its first line as the rows above each other.
  minutesRow->PrependSpacer(20);
  top->Add(minutesRow, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);

  for (CDecSpinButtonCtrl* spin : {m_wndEnergySpin, m_wndMinutesSpin}) {
    spin->SetDecimalPlaces(0);
    spin->SetAccel({{0, 1}});
  }
  m_wndEnergySpin->SetBuddy(m_wndEnergy);
  m_wndMinutesSpin->SetBuddy(m_wndMinutes);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunTracingExceptions("CNewActivityDlg::OnOK", [this] { OnOK(); }); },
       wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnColor(); }, kIdColor);
  // Only the fields change here; m_nCalculation is taken from the radio buttons at OK.
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableEnergyFields(false); }, kIdDefaultCalc);
  Bind(wxEVT_RADIOBUTTON,
       [this](wxCommandEvent&) {
         SelectBurn();
         m_wndEnergy->SetFocus();
       },
       kIdBurn);
  // Focusing a field of the statement chooses "I burn".
  for (wxWindow* field : {static_cast<wxWindow*>(m_wndEnergy), static_cast<wxWindow*>(m_wndMinutes)})
    field->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
      SelectBurn();
      // Focus events have to be skipped, or the native text control would miss its own focus
      // handling.
      event.Skip();
    });
  m_wndIntensityText->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    SelectBurn();
    // SelectBurn has hidden this text and shown the choice, so the focus must move on. CallAfter
    // delays that until the current focus event is finished.
    CallAfter([this] { m_wndIntensity->SetFocus(); });
  });
  m_wndPreview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintPreview(); });
  m_wndGrid->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { OnPaintGrid(); });
  m_wndGrid->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { OnGridClick(event.GetPosition()); });
}

bool CNewActivityDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndName->SetValue(ToWx(m_strName));
  // Any kind other than 0 or 1 marks the hidden button, leaving both visible ones clear.
  m_wndNoKind->SetValue(m_nKind != 0 && m_nKind != 1);
  m_wndCardio->SetValue(m_nKind == 0);
  m_wndStrength->SetValue(m_nKind == 1);
  m_wndEnergySpin->SetRange32(0, 99999);
  m_wndMinutesSpin->SetRange32(0, 9999);
  // The top byte is the icon number: 0x05FF8000 selects icon 5. A number past the last icon falls
  // back to 0, which keeps the drawing code within the grid.
  m_nIcon = static_cast<int>((m_dwIconColor >> 24) & 0xFF);
  if (m_nIcon >= kIconCount) m_nIcon = 0;
  bool on = false;
  if (m_nEditing) {
    SetTitle("Edit Activitiy");
    // A factor of 0 marks the default calculation, so the factor alone decides which radio button
    // an existing activity starts with.
    m_nCalculation = m_fFactor != 0.0f ? 1 : 0;
    if (m_fFactor != 0.0f) {
      m_wndEnergy->SetValue(wxString::Format("%d", ComputeActivityEnergyShown(m_fFactor, UsesKilojoules())));
      // The activity keeps a factor and not the three entries, so the statement is rebuilt for a
      // fixed 30 minutes at medium intensity, whatever was typed before.
      m_wndMinutes->SetValue("30");
      m_wndIntensity->SetSelection(kIntensityMedium);
      on = true;
    }
  }
  m_wndDefaultCalc->SetValue(m_nCalculation == 0);
  m_wndBurn->SetValue(m_nCalculation == 1);
  EnableEnergyFields(on);
  // The label's own text serves as the format, so this can be done only once per dialog;
  // afterwards the %s is gone.
  m_wndEnergyLabel->SetLabel(wxString::Format(
      m_wndEnergyLabel->GetLabel(), ToWx(LoadResString(UsesKilojoules() ? IDS_ENERGY_KJ : IDS_ENERGY_CAL))));
  Layout();
  m_wndName->SetFocus();
  return true;
}

void CNewActivityDlg::EnableEnergyFields(bool on) {
  m_wndEnergy->SetEditable(on);
  m_wndMinutes->SetEditable(on);
  // Copied before the swap so that the text shows the intensity last chosen; it is empty if none
  // was.
  if (!on) m_wndIntensityText->SetValue(m_wndIntensity->GetStringSelection());
  m_wndIntensity->Show(on);
  m_wndIntensityText->Show(!on);
  Layout();
  Fit();
}

void CNewActivityDlg::SelectBurn() {
  m_nCalculation = 1;
  m_wndBurn->SetValue(true);
  // Runs on each focus change between the fields, so the layout is redone only when they were
  // still read-only.
  if (!m_wndEnergy->IsEditable()) EnableEnergyFields(true);
}

// Covers three rows although the panel is four high. GetIconCell divides this height by three, and
// a fourth row lands below the rectangle but still inside the panel.
wxRect CNewActivityDlg::GridRect() const { return wxRect(0, 0, kGridWidth, 3 * kGridRowHeight); }

// Cells are 240 / 10 = 24 wide and 72 / 3 = 24 high, with the icon centred in each. Icon 12 is in
// column 2 of row 1, so it starts 48 pixels right of and 24 below icon 0.
wxRect CNewActivityDlg::GetIconCell(int icon) const {
  const wxRect grid = GridRect();
  const int cellWidth = grid.width / 10;
  const int cellHeight = grid.height / 3;
  const int x0 = grid.x + (cellWidth - kIconSize) / 2;
  const int y0 = grid.y + (cellHeight - kIconSize) / 2;
  return wxRect(x0 + (icon % 10) * cellWidth, y0 + (icon / 10) * cellHeight, kIconSize, kIconSize);
}

// Tests the same rectangles that OnPaintGrid draws into, so clicks and pictures cannot drift
// apart. A point in the gap between two icons gives -1, which OnGridClick ignores.
int CNewActivityDlg::HitTestIconCell(const wxPoint& point) const {
  for (int icon = 0; icon < kIconCount; ++icon)
    if (GetIconCell(icon).Contains(point)) return icon;
  return -1;
}

void CNewActivityDlg::OnGridClick(const wxPoint& point) {
  const int icon = HitTestIconCell(point);
  if (icon < 0 || icon == m_nIcon) return;
  m_nIcon = icon;
  // Swaps the icon byte and keeps the colour: icon 3 on 0x05FF8000 gives 0x03FF8000. m_nIcon and
  // this byte must change together, as only m_dwIconColor is handed back to the caller.
  m_dwIconColor = (static_cast<COLORREF>(icon) << 24) | Rgb(m_dwIconColor);
  m_wndGrid->Refresh();
  m_wndPreview->Refresh();
}

// The colour passed in is the starting choice and stays untouched when the user cancels.
bool CNewActivityDlg::ChooseColor(COLORREF& color) {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(ToWxColour(Rgb(color)));
  wxColourDialog dialog(this, &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  color = FromWxColour(dialog.GetColourData().GetColour());
  return true;
}

void CNewActivityDlg::OnColor() {
  COLORREF color = Rgb(m_dwIconColor);
  if (!ChooseColor(color)) return;
  // Keeps the icon byte and replaces the rest: 0x05FF8000 with the colour 0x00112233 becomes
  // 0x05112233. Only the preview is redrawn, because the grid draws its icons without this colour.
  m_dwIconColor = (m_dwIconColor & 0xFF000000u) | Rgb(color);
  m_wndPreview->Refresh();
}

void CNewActivityDlg::OnPaintPreview() {
  wxPaintDC dc(m_wndPreview);
  const wxColour color = ToWxColour(Rgb(m_dwIconColor));
  // The square is filled with the colour first, so the choice remains visible when there is no
  // picture to draw over it.
  dc.SetBrush(wxBrush(color));
  dc.SetPen(wxPen(color));
  dc.DrawRectangle(0, 0, kIconSize, kIconSize);
  const wxImage preview = GetPreviewImage();
  if (preview.IsOk()) dc.DrawBitmap(wxBitmap(preview, 24), 0, 0);
}

// Gives an invalid image when the document, its image list or the picture is not available;
// callers must test IsOk before drawing.
wxImage CNewActivityDlg::GetPreviewImage() const {
  auto* images = m_pDoc ? dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList()) : nullptr;
  const wxImage picture = images ? images->GetImage(m_nIcon) : wxImage();
  return picture.IsOk() ? TintActivityImage(picture, Rgb(m_dwIconColor)) : wxImage();
}

void CNewActivityDlg::OnPaintGrid() {
  wxPaintDC dc(m_wndGrid);
  auto* images = m_pDoc ? dynamic_cast<CActivityImageList*>(m_pDoc->m_activityImages.GetList()) : nullptr;
  for (int icon = 0; icon < kIconCount; ++icon) {
    const wxRect cell = GetIconCell(icon);
    // The image list can hold fewer pictures than the grid has cells, so those without one stay
    // blank.
    if (images && icon < images->GetMaskedList().GetImageCount())
      images->GetMaskedList().Draw(icon, dc, cell.x, cell.y, wxIMAGELIST_DRAW_TRANSPARENT);
  }
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // The frame comes last, with a transparent brush and two pixels outside the icon, so it does not
  // cover the picture.
  dc.DrawRectangle(GetIconCell(m_nIcon).Inflate(2));
}

// Works through the input in a fixed order: an empty name ends the dialog as a cancel before
// anything else is checked, while a missing kind or an incomplete statement shows a message and
// keeps the dialog open.
void CNewActivityDlg::OnOK() {
  m_strName = FromWx(m_wndName->GetValue());
  m_nKind = m_wndCardio->GetValue() ? 0 : m_wndStrength->GetValue() ? 1 : -1;
  m_nCalculation = m_wndBurn->GetValue() ? 1 : 0;
  if (m_strName.empty()) {
    CloseDialog(IDCANCEL);
    return;
  }
  if (m_nKind < 0) {
    UiMessageBox(LoadResString(kIdsSpecifyKind), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (m_nCalculation == 1) {
    const int intensity = m_wndIntensity->GetSelection();
    const long energy = ReadLong(m_wndEnergy);
    const long minutes = ReadLong(m_wndMinutes);
    // Zero stands for an empty or unreadable entry as well as a typed 0, and a negative intensity
    // means that nothing is selected.
    if (energy == 0 || minutes == 0 || intensity < 0) {
      UiMessageBox(kEnterStatement, MB_OK | MB_ICONEXCLAMATION);
      m_wndEnergy->SetFocus();
      return;
    }
    // The result depends on the body weight and the energy unit in the current profile at this
    // moment; only the factor is kept.
    const float factor =
        ComputeActivityFactor(energy, minutes, intensity, UsesKilojoules(), g_currentProfile.Weight);
    // A factor whose tenfold passes 16 bits would be stored wrapped.
    if (!IsStorableActivityFactor(factor)) {
      UiMessageBox(kEnergyTooHigh, MB_OK | MB_ICONEXCLAMATION);
      m_wndEnergy->SetFocus();
      return;
    }
    // Set only after the checks have passed, so a refused entry leaves the previous factor in
    // place.
    m_fFactor = factor;
  } else {
    // Zero is what OnInitDialog later reads as the default calculation.
    m_fFactor = 0.0f;
  }
  CloseDialog(IDOK);
}

// The fields are written only on IDOK, so a cancelled dialog leaves the caller's values unchanged.
// A non-zero typedNameId selects the editing form.
int RunNewActivityDlg(wxWindow* parent, SActivityEditFields& fields) {
  CNewActivityDlg dlg(parent);
  dlg.m_pDoc = fields.document;
  dlg.m_nEditing = fields.typedNameId != 0 ? 1 : 0;
  dlg.m_strName = fields.name;
  // The kind is bit 0 of the flags, so it arrives as 0 or 1 and one of the visible kinds is marked
  // at the start.
  dlg.m_nKind = static_cast<int>(fields.flags & 1);
  dlg.m_dwIconColor = fields.iconColor;
  dlg.m_fFactor = fields.energyFactor;
  if (dlg.ShowModal() != IDOK) return IDCANCEL;
  fields.name = dlg.m_strName;
  // Replaces bit 0 alone, since the other bits carry unrelated information: flags 0x31 with kind 0
  // become 0x30.
  fields.flags = (fields.flags & ~DWORD{1}) | static_cast<DWORD>(dlg.m_nKind & 1);
  fields.iconColor = dlg.m_dwIconColor;
  fields.energyFactor = dlg.m_fFactor;
  return IDOK;
}
