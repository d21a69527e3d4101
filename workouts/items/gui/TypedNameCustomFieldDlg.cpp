/*
 * Builds the custom-field editor and carries a field between its record and the controls. ShowData
 * unpacks m_typedName through ReadCustomField into the radio buttons, the value list, the swatch
 * and the sample; SaveData packs them again through WriteCustomField, after which the base's OnOK
 * stores the record. Until then edits to the values live only in the rows of the list control,
 * which the button handlers change directly. The enabled state of the buttons is derived from the
 * controls by UpdateButtons, so code that changes the rows or the selection has to end there,
 * usually through SelectValue.
 */
#include "workouts/items/gui/TypedNameCustomFieldDlg.h"

#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/system/TraceLog.h"
#include "core/gui/GdiCompat.h"
#include "platform/UiService.h"
#include "platform/gui/WxText.h"
#include "workouts/CustomFieldEditor.h"

namespace {
constexpr char kAskDiscardValues[] =
    "Changing the type of value to a number will discard all the values in the selection list.\n"
    "Click OK if you want to use the value as a number, or Cancel to keep the value as a selection.";
constexpr char kNeedValue[] = "At least one value must be entered in the selection list.";
constexpr int kIconNew = 177, kIconDelete = 178, kIconUp = 179, kIconDown = 180, kIconColor = 123;
}  // namespace

// The deferred-layout constructor of the base has made the name row, so the rows added here come
// below it. FinishLayout must follow the last AddRow, because it appends the notes and OK rows and
// fits the window to the finished sizer.
CTypedNameCustomFieldDlg::CTypedNameCustomFieldDlg(CZynDoc* doc, WORD id, wxWindow* parent)
    : CTypedNameDlg(IDD, kTypeCustomField, id, doc, parent, "Edit Custom Field", "&Name of the field: ",
                    SDeferLayout{}) {
  auto* kind = new wxBoxSizer(wxVERTICAL);
  // wxRB_GROUP opens a group that runs to the next radio button with that style, so number and
  // selection exclude each other.
  m_wndNumber = new wxRadioButton(this, kIdNumber, "A n&umber", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  m_wndHideZero = new wxCheckBox(this, kIdHideZero, "Do not &display if 0");
  m_wndSelection = new wxRadioButton(this, kIdSelection, "A &selection among the following values:");
  kind->Add(m_wndNumber);
  kind->Add(m_wndHideZero, 0, wxLEFT, 20);
  kind->Add(m_wndSelection, 0, wxTOP, 4);
  auto* list = new wxBoxSizer(wxHORIZONTAL);
  m_wndValues = new wxListCtrl(this, kIdValues, wxDefaultPosition, wxSize(200, 110),
                               wxLC_REPORT | wxLC_EDIT_LABELS | wxLC_SINGLE_SEL);
  m_wndValues->InsertColumn(0, "Values", wxLIST_FORMAT_LEFT, 180);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  // Makes one button of the column beside the list. The button is returned because UpdateButtons
  // and UpdateTypeControls need the pointers later.
  auto iconButton = [&](int id, int icon, const char* tip) {
    auto* button = new CButtonEx(this, id, "", wxDefaultPosition, wxSize(26, 24));
    button->SetIconResource(icon);
    button->SetToolTip(tip);
    buttons->Add(button, 0, wxBOTTOM, 2);
    return button;
  };
  m_wndNew = iconButton(kIdNew, kIconNew, "Add Value");
  m_wndDelete = iconButton(kIdDelete, kIconDelete, "Delete Value");
  m_wndUp = iconButton(kIdUp, kIconUp, "Move Value Up");
  m_wndDown = iconButton(kIdDown, kIconDown, "Move Value Down");
  list->Add(m_wndValues, 1, wxEXPAND | wxLEFT, 20);
  list->Add(buttons, 0, wxLEFT, 4);
  kind->Add(list, 0, wxEXPAND | wxTOP, 4);
  AddRow("Value:", kind);

  auto* chart = new wxBoxSizer(wxHORIZONTAL);
  auto* style = new wxBoxSizer(wxVERTICAL);
  // A second wxRB_GROUP keeps the chart style apart from the value type; without it, choosing a
  // style would clear the number or selection choice.
  m_wndColumns = new wxRadioButton(this, kIdColumns, "Use &clustered columns", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
  m_wndLine = new wxRadioButton(this, kIdLine, "Use a &line with markers");
  style->Add(m_wndColumns);
  style->Add(m_wndLine, 0, wxTOP, 4);
  auto* colorRow = new wxBoxSizer(wxHORIZONTAL);
  m_wndColor = new CButtonEx(this, kIdColor, "", wxDefaultPosition, wxSize(26, 24));
  m_wndColor->SetIconResource(kIconColor);
  m_wndColor->SetToolTip("Change graph color");
  m_wndSwatch = new wxWindow(this, kIdSwatch, wxDefaultPosition, wxSize(40, 16), wxBORDER_SIMPLE);
  colorRow->Add(m_wndColor, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  colorRow->Add(m_wndSwatch, 0, wxALIGN_CENTER_VERTICAL);
  style->Add(colorRow, 0, wxTOP, 6);
  m_wndSample = new CSampleGraph(this, kIdSample, wxDefaultPosition, wxSize(150, 90));
  chart->Add(style, 0, wxRIGHT, 10);
  chart->Add(m_wndSample, 0);
  AddRow("Chart:", chart);
  // The notes box of the base holds the values; it is not shown here.
  FinishLayout(false);

  // These handlers answer the user only: SetValue on a radio button sends no event. That is why
  // ShowData passes the style to the sample itself and OnInitDialog calls UpdateTypeControls.
  auto bindRadio = [](wxRadioButton* radio, auto handler) { radio->Bind(wxEVT_RADIOBUTTON, handler); };
  bindRadio(m_wndNumber, [this](wxCommandEvent&) { UpdateTypeControls(); });
  bindRadio(m_wndSelection, [this](wxCommandEvent&) { UpdateTypeControls(); });
  bindRadio(m_wndColumns, [this](wxCommandEvent&) { m_wndSample->SetColumns(true); });
  bindRadio(m_wndLine, [this](wxCommandEvent&) { m_wndSample->SetColumns(false); });
  BindCommand(kIdNew, [this](wxCommandEvent&) { OnNewValue(); });
  BindCommand(kIdDelete, [this](wxCommandEvent&) { OnDeleteValue(); });
  BindCommand(kIdUp, [this](wxCommandEvent&) { OnMoveValue(-1); });
  BindCommand(kIdDown, [this](wxCommandEvent&) { OnMoveValue(1); });
  BindCommand(kIdColor, [this](wxCommandEvent&) { OnColorButton(); });
  m_wndValues->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateButtons(); });
  m_wndValues->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateButtons(); });
  // The veto makes the control keep the old label when OnEndLabelEdit refuses the text.
  m_wndValues->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& event) {
    if (!OnEndLabelEdit(event.GetIndex(), event.GetLabel(), event.IsEditCancelled())) event.Veto();
  });
  // The swatch is painted from m_crColor each time, so a new colour needs only a Refresh, as
  // SetColor does.
  m_wndSwatch->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(m_wndSwatch);
    dc.SetBrush(wxBrush(ToWxColour(m_crColor)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(wxPoint(0, 0), m_wndSwatch->GetClientSize());
  });
}

// The defaults of a new field go into the record before the base call, because the base runs
// ShowData, here the override below, which fills the controls from that record. The type controls
// are set afterwards, when the radio buttons show the field's kind.
bool CTypedNameCustomFieldDlg::OnInitDialog() {
  if (m_nId == 0) {
    // A new field: a number drawn as blue clustered columns.
    m_typedName.Name_Flags = kCustomFieldColumns;
    // A COLORREF holds blue in its high byte and red in its low one, so 0xFF0000 is pure blue.
    m_typedName.Name_Data_Ex = 0xFF0000;
  }
  CTypedNameDlg::OnInitDialog();
  if (m_wndValues->GetItemCount() > 0) SelectValue(0);
  UpdateTypeControls();
  m_wndName->SetFocus();
  return true;
}

void CTypedNameCustomFieldDlg::ShowData() {
  CTypedNameDlg::ShowData();
  const SCustomFieldForm form = ReadCustomField(m_typedName);
  // Remembered so that SaveData can tell a selection turned into a number, which loses values,
  // from a field that was a number before.
  m_bWasSelection = form.selection;
  m_wndSelection->SetValue(form.selection);
  m_wndNumber->SetValue(!form.selection);
  m_wndHideZero->SetValue(form.hideZero);
  // Emptied first, so that showing the record again does not double the rows.
  m_wndValues->DeleteAllItems();
  for (const std::string& value : form.values)
    m_wndValues->InsertItem(m_wndValues->GetItemCount(), ToWx(value));
  m_wndColumns->SetValue(form.columns);
  m_wndLine->SetValue(!form.columns);
  m_wndSample->SetColumns(form.columns);
  SetColor(form.color);
}

// Reads the rows from top to bottom, so the order the user made with Up and Down is the order
// saved.
std::vector<std::string> CTypedNameCustomFieldDlg::GetValues() const {
  std::vector<std::string> values;
  for (long i = 0; i < m_wndValues->GetItemCount(); ++i) values.push_back(FromWx(m_wndValues->GetItemText(i)));
  return values;
}

// Gives -1 when no row is selected. The list is single-selection, so the first selected row found
// is the only one.
long CTypedNameCustomFieldDlg::GetSelectedValue() const {
  return m_wndValues->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Takes the selection off the old row before setting the new one. An index outside the rows, such
// as -1 for an empty list, just leaves nothing selected. The closing UpdateButtons is needed even
// when the selection stays where it was, since the row count may have changed.
void CTypedNameCustomFieldDlg::SelectValue(long index) {
  const long selected = GetSelectedValue();
  if (selected >= 0 && selected != index) m_wndValues->SetItemState(selected, 0, wxLIST_STATE_SELECTED);
  if (index >= 0 && index < m_wndValues->GetItemCount()) {
    m_wndValues->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_wndValues->EnsureVisible(index);
  }
  UpdateButtons();
}

// Choosing a number only disables the list; its rows stay, so switching back to a selection before
// OK brings the values back.
void CTypedNameCustomFieldDlg::UpdateTypeControls() {
  const bool selection = m_wndSelection->GetValue();
  m_wndHideZero->Enable(!selection);
  m_wndValues->Enable(selection);
  m_wndNew->Enable(selection);
  UpdateButtons();
}

void CTypedNameCustomFieldDlg::UpdateButtons() {
  const bool selection = m_wndSelection->GetValue();
  const long count = m_wndValues->GetItemCount();
  const long selected = GetSelectedValue();
  // With three values and row 2 selected, Up is enabled (2 > 0) and Down is not (2 < 2 fails).
  // With no row selected all three buttons are off.
  const bool any = selection && count > 0 && selected >= 0;
  m_wndDelete->Enable(any);
  m_wndUp->Enable(any && selected > 0);
  m_wndDown->Enable(any && selected < count - 1);
}

// A label edit needs a row to work on, so an empty one is appended first. If the user cancels,
// OnEndLabelEdit takes it away again.
void CTypedNameCustomFieldDlg::OnNewValue() {
  const long index = m_wndValues->InsertItem(m_wndValues->GetItemCount(), "");
  SelectValue(index);
  m_wndValues->SetFocus();
  m_wndValues->EditLabel(index);
}

bool CTypedNameCustomFieldDlg::OnEndLabelEdit(long index, const wxString& text, bool cancelled) {
  if (index < 0 || index >= m_wndValues->GetItemCount()) return false;
  if (cancelled) {
    // A value just added and left empty goes again.
    if (index == m_wndValues->GetItemCount() - 1 && m_wndValues->GetItemText(index).empty()) {
      // The row is deleted after the event has been handled, because the control is still ending
      // the edit of that very row. The test is repeated since the list may have changed in
      // between.
      CallAfter([this, index] {
        if (index < m_wndValues->GetItemCount() && m_wndValues->GetItemText(index).empty()) {
          m_wndValues->DeleteItem(index);
          // Cancelling new row 2 of three leaves two rows, and min(2, 1) selects row 1. If it was
          // the only row, min(0, -1) gives -1 and nothing is selected.
          SelectValue(std::min(index, static_cast<long>(m_wndValues->GetItemCount()) - 1));
        }
      });
    }
    return false;
  }
  if (text.empty()) return false;
  // Written here as well as by the accepted edit, so the row holds the text as soon as the method
  // returns.
  m_wndValues->SetItemText(index, text);
  return true;
}

void CTypedNameCustomFieldDlg::OnDeleteValue() {
  const long selected = GetSelectedValue();
  if (selected < 0) return;
  m_wndValues->DeleteItem(selected);
  const long count = m_wndValues->GetItemCount();
  // The row after the deleted one has moved into its index. Deleting row 1 of three selects the
  // new row 1; deleting row 2 leaves a count of 2, so row 1 is selected; deleting the only row
  // gives -1.
  SelectValue(selected < count ? selected : count - 1);
}

// Moves a value by swapping its text with the neighbour's, then moves the selection along so that
// repeated presses carry the same value on.
void CTypedNameCustomFieldDlg::OnMoveValue(int by) {
  const long selected = GetSelectedValue();
  const long other = selected + by;
  // The selected test is needed beside the range test: with nothing selected, -1 + 1 gives row 0,
  // which looks like a valid target.
  if (selected < 0 || other < 0 || other >= m_wndValues->GetItemCount()) return;
  const wxString text = m_wndValues->GetItemText(selected);
  m_wndValues->SetItemText(selected, m_wndValues->GetItemText(other));
  m_wndValues->SetItemText(other, text);
  SelectValue(other);
}

// The one place that sets the colour, for ShowData and the colour dialog alike, so m_crColor, the
// sample and the swatch agree.
void CTypedNameCustomFieldDlg::SetColor(COLORREF color) {
  m_crColor = color;
  m_wndSample->SetColor(color);
  m_wndSwatch->Refresh();
}

void CTypedNameCustomFieldDlg::OnColorButton() {
  wxColourData data;
  data.SetChooseFull(true);
  data.SetColour(ToWxColour(m_crColor));
  wxColourDialog dialog(this, &data);
  // Cancel leaves the colour as it was.
  if (dialog.ShowModal() != wxID_OK) return;
  const wxColour colour = dialog.GetColourData().GetColour();
  SetColor(RGB(colour.Red(), colour.Green(), colour.Blue()));
}

// The base takes the name and notes first, and its refusal ends the save. The field's own settings
// reach the record only after the question and the check for values have passed.
bool CTypedNameCustomFieldDlg::SaveData() {
  if (!CTypedNameDlg::SaveData()) return false;
  SCustomFieldForm form;
  form.selection = m_wndSelection->GetValue();
  // Asked only when a selection becomes a number. Cancel is the default button, so pressing Enter
  // by reflex keeps the dialog open and the values in place.
  if (!form.selection && m_bWasSelection &&
      UiMessageBox(kAskDiscardValues, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, "", this) != IDOK)
    return false;
  // For a number, form.values stays empty, so the listed values are not handed to
  // WriteCustomField.
  if (form.selection) {
    form.values = GetValues();
    if (form.values.empty()) {
      Refuse(kNeedValue, m_wndValues);
      return false;
    }
  }
  form.hideZero = m_wndHideZero->GetValue();
  form.columns = m_wndColumns->GetValue();
  form.color = m_crColor;
  WriteCustomField(m_typedName, form);
  // Set without comparing, so OK on an existing field writes the record even if nothing changed.
  m_bModified = 1;
  return true;
}

// Only the Id of field goes in: the dialog reads the row from the document, and Id 0 starts a new
// field. The caller's field is replaced after OK alone, by the stored record; on cancel it is
// untouched.
int RunCustomFieldDlg(wxWindow* parent, CZynDoc* doc, const std::string& caption, CTypedName& field) {
  CTypedNameCustomFieldDlg dialog(doc, field.Id, parent);
  if (!caption.empty()) dialog.SetTitle(ToWx(caption));
  if (dialog.ShowModal() != IDOK) return IDCANCEL;
  field = dialog.m_typedName;
  return IDOK;
}
