#include "controls/MsgBox.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "controls/Beep.h"
#include "controls/DialogEx.h"
#include "controls/StaticEx.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "platform/Registry.h"
#include "platform/gui/WxText.h"
#include "resources/StringTable.h"

namespace {

constexpr const char* kSettingsKey = "Software\\Quorvel\\Settings";
constexpr int kMinTextHeight = 40;

CMsgBox::Answerer& TestAnswerer() {
  static CMsgBox::Answerer answerer;
  return answerer;
}

// A key names one subkey: an empty one would make the flag the settings
// key's own value (and deleting it would delete every flag).
bool IsUsableKey(const std::string& key) {
  return !key.empty() && key.find('\\') == std::string::npos;
}

std::string FlagPath(const std::string& key) { return std::string(kSettingsKey) + "\\" + key; }

struct SlotButton {
  int slot;
  const char* caption;
  int result;
};

// The buttons of each set (MB_OK ... MB_RETRYCANCEL); other sets show none.
std::vector<SlotButton> ButtonSet(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {{3, "OK", IDOK}};
    case MB_OKCANCEL: return {{0, "OK", IDOK}, {1, "Cancel", IDCANCEL}};
    case MB_ABORTRETRYIGNORE: return {{2, "Abort", IDABORT}, {3, "Retry", IDRETRY}, {4, "Ignore", IDIGNORE}};
    case MB_YESNOCANCEL: return {{2, "Yes", IDYES}, {3, "No", IDNO}, {4, "Cancel", IDCANCEL}};
    case MB_YESNO: return {{0, "Yes", IDYES}, {1, "No", IDNO}};
    case MB_RETRYCANCEL: return {{0, "Retry", IDRETRY}, {1, "Cancel", IDCANCEL}};
    default: return {};
  }
}

// The icon of the type's icon bits; a box without them shows the exclamation.
wxString IconArt(UINT type) {
  switch ((type & MB_ICONMASK) >> 4) {
    case 0: return wxART_WARNING;
    case 1: return wxART_ERROR;
    case 2: return wxART_QUESTION;
    case 3: return wxART_WARNING;
    case 4: return wxART_INFORMATION;
    default: return wxString();
  }
}

}  // namespace

CMsgBox::CMsgBox(const std::string& key, UINT textId, UINT type, int silentResult)
    : CMsgBox(key, LoadResString(textId), type, silentResult) {}

CMsgBox::CMsgBox(const std::string& key, const std::string& text, UINT type, int silentResult)
    : m_strKey(key), m_strText(text), m_nType(type), m_nSilentResult(silentResult) {}

// --- Silence flags ------------------------------------------------------------

bool CMsgBox::IsMessageSilenced(const std::string& key) {
  if (!IsUsableKey(key)) return false;
  HKEY flagKey;
  if (RegOpenKey(HKEY_CURRENT_USER, FlagPath(key), flagKey) != ERROR_SUCCESS) return false;
  DWORD value = 1;
  return RegGetDword(flagKey, "", value) == RegRead::Ok && value == 0;
}

void CMsgBox::SetMessageEnabled(const std::string& key, BOOL enable) {
  if (!IsUsableKey(key)) return;
  if (enable) {
    HKEY flagKey;
    if (RegCreateKey(HKEY_CURRENT_USER, FlagPath(key), flagKey) == ERROR_SUCCESS)
      RegSetDword(flagKey, "", 1);
  } else {
    RegDeleteTree(HKEY_CURRENT_USER, FlagPath(key));
  }
}

int CMsgBox::SilentAnswer(UINT type, int silentResult) {
  if (silentResult != -1) return silentResult;
  switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return IDOK;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return 0;
  }
}

void CMsgBox::SetAnswererForTest(Answerer answerer) { TestAnswerer() = std::move(answerer); }

// --- Running ------------------------------------------------------------------

int CMsgBox::DoModal() {
  // Decided before any window exists, so a silenced message never shows.
  if (IsMessageSilenced(m_strKey)) {
    if (m_nType & kMsgBoxBeepWhenSilent) MessageBeep(m_nType & MB_ICONMASK);
    return SilentAnswer(m_nType, m_nSilentResult);
  }
  if (!Build()) return IDCANCEL;
  MessageBeep(m_nType & MB_ICONMASK);

  m_ended = false;
  m_result = IDCANCEL;
  if (TestAnswerer()) {
    TestAnswerer()(*this);
    return m_ended ? m_result : IDCANCEL;
  }
  const int result = ShowModal();
  return m_ended ? m_result : result;
}

bool CMsgBox::Build() {
  // Over the window the user is in, as every box of the program.
  wxWindow* owner = FindDialogOwner();
  const wxString caption = wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString();
  if (!Create(owner, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU))
    return false;

  // The user's font: the design's dialog units follow it, so the box reads
  // and is laid out at whatever size the desktop sets.
  SetFont(GetDefaultGuiFont());
  auto place = [this](int x, int y, int cx, int cy) {
    return wxRect(ConvertDialogToPixels(wxPoint(x, y)), ConvertDialogToPixels(wxSize(cx, cy)));
  };

  wxRect rect = place(7, 7, 20, 20);
  m_icon = new CStaticEx(this, kIconId, "", rect.GetPosition(), rect.GetSize(), SS_ICON);
  m_icon->m_drawBackground = false;
  rect = place(35, 7, 240, 40);
  m_text = new CStaticEx(this, kTextId, "", rect.GetPosition(), rect.GetSize(), SS_LEFT | SS_NOPREFIX);
  m_text->m_drawBackground = false;
  rect = place(84, 50, 112, 10);
  m_check = new wxCheckBox(this, kCheckId, "Don't show this message again", rect.GetPosition(),
                           rect.GetSize());
  // GTK's check box may need more room than the design's 112 x 10 units:
  // it grows around the design's centre.
  const wxSize best = m_check->GetBestSize();
  const wxSize checkSize(std::max(rect.width, best.x), std::max(rect.height, best.y));
  m_check->SetSize(rect.x - (checkSize.x - rect.width) / 2, rect.y - (checkSize.y - rect.height) / 2,
                   checkSize.x, checkSize.y);
  const int slotX[5] = {92, 142, 68, 118, 168};
  for (int slot = 0; slot < 5; ++slot) {
    rect = place(slotX[slot], 65, 44, 14);
    m_slots[slot] = new wxButton(this, kSlotIds[slot], "", rect.GetPosition(), rect.GetSize());
    m_slots[slot]->Hide();
    m_slots[slot]->Bind(wxEVT_BUTTON, &CMsgBox::OnSlot, this);
  }
  SetClientSize(ConvertDialogToPixels(wxSize(282, 86)));
  Bind(wxEVT_CHAR_HOOK, &CMsgBox::OnCharHook, this);
  Bind(wxEVT_CLOSE_WINDOW, &CMsgBox::OnClose, this);

  m_iconArt = IconArt(m_nType);
  if (!m_iconArt.empty()) {
    // A theme without the icon leaves the icon area empty.
    m_icon->m_hIcon = wxArtProvider::GetBitmap(m_iconArt, wxART_MESSAGE_BOX, wxSize(32, 32));
    m_icon->Redraw();
  }
  m_text->SetLabel(ToWx(m_strText));
  FitLayout();
  SetUpButtons();
  FitButtons();
  Centre();
  return true;
}

void CMsgBox::FitLayout() {
  const wxRect textRect = m_text->GetRect();
  wxBitmap scratch(1, 1);
  wxMemoryDC dc(scratch);
  const wxFont font = GetFont();
  dc.SetFont(font.IsOk() ? font : GetDefaultGuiFont());
  wxRect measure(0, 0, std::max(0, textRect.width - 2), 0);
  DrawText(dc, m_strText, measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  const int needed = std::max(measure.height, kMinTextHeight);
  // The box only shrinks: a longer text keeps the design's size and is cut.
  if (needed >= textRect.height - 2) return;
  const int shift = textRect.height - needed;
  m_text->SetSize(textRect.width, needed);
  MoveWindowVert(m_check, -shift);
  for (wxButton* slot : m_slots) MoveWindowVert(slot, -shift);
  const wxSize client = GetClientSize();
  SetClientSize(client.x, client.y - shift);
}

void CMsgBox::SetUpButtons() {
  m_nResults.fill(0);
  for (const SlotButton& button : ButtonSet(m_nType)) {
    m_slots[button.slot]->SetLabel(button.caption);
    m_slots[button.slot]->Show();
    m_nResults[button.slot] = button.result;
  }
}

void CMsgBox::FitButtons() {
  // GTK's buttons may need more room than the design's 44 x 14 units: the
  // shown ones grow to their best size, side by side at the design's gap,
  // centred where the design centres them, below the check box; the box
  // grows to keep its bottom margin.
  std::vector<wxButton*> shown;
  for (wxButton* slot : m_slots)
    if (slot->IsShown()) shown.push_back(slot);
  if (shown.empty()) return;
  std::sort(shown.begin(), shown.end(),
            [](const wxButton* a, const wxButton* b) { return a->GetPosition().x < b->GetPosition().x; });
  const wxRect first = shown.front()->GetRect();
  const wxRect last = shown.back()->GetRect();
  std::vector<wxSize> sizes;
  bool grows = false;
  int width = 0, height = first.height;
  for (const wxButton* button : shown) {
    const wxSize design = button->GetSize();
    const wxSize best = button->GetBestSize();
    sizes.emplace_back(std::max(design.x, best.x), std::max(design.y, best.y));
    grows = grows || sizes.back() != design;
    width += sizes.back().x;
    height = std::max(height, sizes.back().y);
  }
  if (!grows) return;
  const wxSize gap = ConvertDialogToPixels(wxSize(6, 3));
  width += gap.x * static_cast<int>(shown.size() - 1);
  const int centre = (first.GetLeft() + last.GetRight() + 1) / 2;
  const int top = std::max(first.y + first.height / 2 - height / 2, m_check->GetRect().GetBottom() + 1 + gap.y);
  int x = std::max(centre - width / 2, gap.x);
  for (size_t i = 0; i < shown.size(); ++i) {
    shown[i]->SetSize(x, top + (height - sizes[i].y) / 2, sizes[i].x, sizes[i].y);
    x += sizes[i].x + gap.x;
  }
  const int margin = ConvertDialogToPixels(wxSize(0, 7)).y;
  const wxSize client = GetClientSize();
  SetClientSize(std::max(client.x, x), std::max(client.y, top + height + margin));
}

void CMsgBox::EndBox(int result) {
  if (m_ended) return;
  m_ended = true;
  m_result = result;
  if (IsModal()) EndModal(result);
}

void CMsgBox::OnSlot(wxCommandEvent& event) {
  const auto it = std::find(kSlotIds.begin(), kSlotIds.end(), event.GetId());
  if (it == kSlotIds.end()) return;
  if (m_check->GetValue() && IsUsableKey(m_strKey)) {
    HKEY flagKey;
    if (RegCreateKey(HKEY_CURRENT_USER, FlagPath(m_strKey), flagKey) == ERROR_SUCCESS)
      RegSetDword(flagKey, "", 0);
  }
  EndBox(m_nResults[it - kSlotIds.begin()]);
}

void CMsgBox::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (!event.HasAnyModifiers() && (key == WXK_RETURN || key == WXK_NUMPAD_ENTER)) {
    EndBox(IDOK);
  } else if (key == WXK_ESCAPE) {
    EndBox(IDCANCEL);
  } else {
    event.Skip();
  }
}

void CMsgBox::OnClose(wxCloseEvent&) { EndBox(IDCANCEL); }

// --- The calls of the program -------------------------------------------------

int ShowMsgBox(const std::string& text, UINT type, const std::string& key, int silentResult) {
  CMsgBox box(key, text, type, silentResult);
  return box.DoModal();
}

int ShowMsgBox(UINT textId, UINT type, const std::string& key, int silentResult) {
  CMsgBox box(key, textId, type, silentResult);
  return box.DoModal();
}
