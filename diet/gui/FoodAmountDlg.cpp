/*
 * Asks for an amount and a unit and hands both back through public fields. The constructor lays
 * out the controls and binds the buttons, OnInitDialog fills the two boxes, and OnOK copies the
 * controls into m_fAmount, m_nUnit and m_bOneServing before it closes with IDOK. The fields
 * therefore hold the user's answer once the dialog has ended with that result.
 */
#include "diet/gui/FoodAmountDlg.h"

#include <wx/button.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "controls/FieldFit.h"
#include "core/records/MealItem.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/DataExchange.h"
#include "core/gui/FoodCombos.h"
#include "platform/UiService.h"

void FitAmountBox(wxComboBox& box) { FitChoiceToText(box, WidestNumberText(box, 0, 9999, 0)); }

CFoodAmountDlg::CFoodAmountDlg(wxWindow* parent) : CDialogEx(IDD, parent, "Food Amount") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "Enter the amount for the food item:"), 0,
           wxLEFT | wxRIGHT | wxTOP, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_wndAmount = new wxComboBox(this, kIdAmount, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
  m_wndUnit = new wxChoice(this, kIdUnit, wxDefaultPosition, wxSize(160, -1));
  row->Add(m_wndAmount, 0, wxRIGHT, 6);
  row->Add(m_wndUnit, 1);
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  m_wndOneServing = new wxCheckBox(this, kIdOneServing, "Always use one serving when adding this food item.");
  m_wndOneServing->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  top->Add(m_wndOneServing, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  top->Add(MakeOkCancelRow(), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseDialog(IDCANCEL); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseDialog(IDCANCEL); });
}

bool CFoodAmountDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  m_wndAmount->Clear();
  FillServingQuantityCombo(*m_wndAmount);
  FitAmountBox(*m_wndAmount);
  m_wndUnit->Clear();
  // Appended to the emptied list, the serving entry has index 0, the index its data is set on and
  // the one selected below.
  m_wndUnit->Append("serving");
  SetComboItemData(*m_wndUnit, 0, kServingUnitServing);
  FillServingUnitCombo(false, *m_wndUnit);
  m_wndAmount->SetSelection(3);
  m_wndUnit->SetSelection(0);
  return true;
}

void CFoodAmountDlg::OnOK() {
  float amount = 0.0f;
  RunDataExchange(this, true,
                  [&](CDataExchange& dx) { DDX_QuantityFloat(amount, dx, kIdAmount, 0.0f); });
  // Written as a negated comparison so that a NaN is refused along with 0 and negative amounts.
  if (!(amount > 0.0f)) {
    UiMessageBox("Please specify the amount you consumed.", MB_OK, "", this);
    m_wndAmount->SetFocus();
    return;
  }
  // The fields change after the check, so a refused amount leaves them as they were and the user
  // can correct the text.
  m_fAmount = amount;
  const int selection = m_wndUnit->GetSelection();
  m_nUnit = selection == wxNOT_FOUND
                ? -1
                : static_cast<int>(GetComboItemData(*m_wndUnit, static_cast<unsigned>(selection)));
  m_bOneServing = m_wndOneServing->GetValue() ? TRUE : FALSE;
  CloseDialog(IDOK);
}
