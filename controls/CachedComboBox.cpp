#include "controls/CachedComboBox.h"

#include <wx/dc.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "controls/CachedItemsStore.h"
#include "core/gui/ControlHelpers.h"
#include "core/gui/GdiCompat.h"
#include "platform/gui/WxText.h"

namespace {

std::string ToUpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The list of the box: the toolkit's, with its prefix search (which starts
// again after a second's pause) replaced by the box's own search.
class CSearchingPopup : public wxVListBoxComboPopup {
 public:
  explicit CSearchingPopup(CCachedComboBox& owner) : m_owner(owner) {}

  bool Create(wxWindow* parent) override {
    if (!wxVListBoxComboPopup::Create(parent)) return false;
    // Before the list's own keys: Backspace is no character it passes on.
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
      if (event.GetKeyCode() == WXK_BACK && !m_owner.GetSearchText().empty()) {
        m_owner.BackspaceSearchText();
        return;
      }
      // The list takes Space as a click on its current entry and passes no
      // character on: within a search it is the space of "Leg Press", which
      // would otherwise be lost and "leg press" choose "Leg Curl".
      if (event.GetKeyCode() == WXK_SPACE && !event.HasAnyModifiers() &&
          !m_owner.GetSearchText().empty()) {
        m_owner.TypeSearchText(" ");
        return;
      }
      // Tab keeps the entry the typed letters chose and goes on as from
      // the closed box: the list takes no keys meant for the next field.
      if (event.GetKeyCode() == WXK_TAB) {
        m_owner.Dismiss();
        m_owner.Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                           : wxNavigationKeyEvent::IsForward);
        return;
      }
      event.Skip();
    });
    return true;
  }
  // A character typed in the closed box (by the box) or the open list.
  void OnComboCharEvent(wxKeyEvent& event) override {
    const wxChar key = event.GetUnicodeKey();
    if (key == WXK_NONE || key < ' ' || key == 127 || event.ControlDown() || event.AltDown()) {
      wxVListBoxComboPopup::OnComboCharEvent(event);
      return;
    }
    if (!m_owner.IsPopupShown()) m_owner.Popup();
    m_owner.TypeSearchText(wxString(key).utf8_string());
  }
  void OnPopup() override {
    m_owner.ClearSearchText();
    wxVListBoxComboPopup::OnPopup();
  }
  void OnDismiss() override {
    wxVListBoxComboPopup::OnDismiss();
    m_owner.ClearSearchText();
  }
  // The box shows the search text, while there is one, as a text being
  // typed.
  void PaintComboControl(wxDC& dc, const wxRect& rect) override {
    const std::string& search = m_owner.GetSearchText();
    if (search.empty()) {
      wxVListBoxComboPopup::PaintComboControl(dc, rect);
      return;
    }
    {
      CAliasingOff aliasing(dc);
      FillSolidRect(dc, rect, GetSysColor(COLOR_WINDOW));
    }
    dc.SetFont(m_owner.GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(GetSysWxColour(COLOR_WINDOWTEXT));
    const wxSize extent = dc.GetTextExtent(ToWx(search));
    DrawText(dc, search, RectLTRB(rect.x + 2, rect.y, RectRight(rect), RectBottom(rect)),
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const int y = rect.y + (rect.height - extent.y) / 2;
    const int caret = std::min(rect.x + 2 + extent.x + 1, RectRight(rect) - 1);
    LineTo(dc, wxPen(GetSysWxColour(COLOR_WINDOWTEXT), 1), wxPoint(caret, y), wxPoint(caret, y + extent.y));
  }

 private:
  CCachedComboBox& m_owner;
};

}  // namespace

CCachedComboBox::CCachedComboBox(const HKEY& rootKey, const std::string& cacheName, int maxCached)
    : m_hRootKey(rootKey), m_strCacheName(ToUpperAscii(cacheName)), m_nMaxCached(maxCached) {}

CCachedComboBox::CCachedComboBox(wxWindow* parent, wxWindowID id, const HKEY& rootKey,
                                 const std::string& cacheName, int maxCached, const wxPoint& pos,
                                 const wxSize& size, long style)
    : CCachedComboBox(rootKey, cacheName, maxCached) {
  Create(parent, id, pos, size, style);
}

bool CCachedComboBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style) {
  if (!wxOwnerDrawnComboBox::Create(parent, id, wxEmptyString, pos, size, wxArrayString(),
                                    style | wxCB_READONLY))
    return false;
  SetPopupControl(new CSearchingPopup(*this));
  // Escape closes the open list before the dialog sees it: the dialog
  // would take it as Cancel.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && IsPopupShown()) {
      Dismiss();
      return;
    }
    event.Skip();
  });
  return true;
}

int CCachedComboBox::FindPrefix(const std::string& prefix) const {
  const wxString wanted = ToWx(prefix).Lower();
  for (unsigned int i = 0; i < GetCount(); ++i)
    if (GetString(i).Lower().StartsWith(wanted)) return static_cast<int>(i);
  return wxNOT_FOUND;
}

void CCachedComboBox::HighlightEntry(int index) {
  // As the list's own search chose: the entry at once, with its event; the
  // open list's highlight follows the selection.
  if (index == wxNOT_FOUND || GetSelection() == index) return;
  SetSelection(index);
  wxCommandEvent event(wxEVT_COMBOBOX, GetId());
  event.SetEventObject(this);
  event.SetInt(index);
  event.SetString(GetString(static_cast<unsigned>(index)));
  GetEventHandler()->ProcessEvent(event);
}

int CCachedComboBox::TypeSearchText(const std::string& letter) {
  m_strSearch += letter;
  const int found = FindPrefix(m_strSearch);
  HighlightEntry(found);
  Refresh();
  return found;
}

void CCachedComboBox::BackspaceSearchText() {
  if (m_strSearch.empty()) return;
  // The last character, whole: UTF-8 continuation bytes go with it.
  std::size_t end = m_strSearch.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(m_strSearch[end]) & 0xC0) == 0x80) --end;
  m_strSearch.erase(end);
  if (!m_strSearch.empty()) HighlightEntry(FindPrefix(m_strSearch));
  Refresh();
}

void CCachedComboBox::ClearSearchText() {
  if (m_strSearch.empty()) return;
  m_strSearch.clear();
  Refresh();
}

std::string CCachedComboBox::ItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(GetCount())) return {};
  return FromWx(GetString(static_cast<unsigned>(index)));
}

void CCachedComboBox::LoadCachedItems() {
  m_nCachedCount = 0;
  std::vector<std::string> texts;
  if (!ReadCachedTexts(m_hRootKey, m_strCacheName, texts)) return;
  for (const std::string& text : texts) {
    if (m_nCachedCount >= m_nMaxCached) break;
    // From the first entry below the block: an entry already placed must
    // not be found again when two entries share a text.
    const int index = FindComboString(m_nCachedCount, *this, text);
    if (index < 0) continue;
    if (index != m_nCachedCount) MoveItem(index, m_nCachedCount);
    ++m_nCachedCount;
  }
}

void CCachedComboBox::SaveCachedItems() {
  const int count = std::min(m_nCachedCount, static_cast<int>(GetCount()));
  // Every text whole: the settings store has no size limit to fit.
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) texts.push_back(ItemText(i));
  WriteCachedTexts(m_hRootKey, m_strCacheName, texts);
}

void CCachedComboBox::CacheItem(int index) {
  if (index < 0 || index >= static_cast<int>(GetCount()) || m_nMaxCached <= 0) return;
  if (index == 0 && m_nCachedCount > 0) return;  // already first
  const bool noSelection = GetSelection() == wxNOT_FOUND;
  const bool movedSelected = GetSelection() == index;
  const wxString text = GetString(static_cast<unsigned>(index));
  const bool hasData = HasClientUntypedData();
  const std::intptr_t data = GetComboItemData(*this, static_cast<unsigned>(index));
  Delete(static_cast<unsigned>(index));  // a block entry leaves the count one lower here
  if (m_nCachedCount >= m_nMaxCached && m_nCachedCount > 0) UncacheLastItem(m_nCachedCount - 1);
  Insert(text, 0);
  if (hasData) SetComboItemData(*this, 0, data);
  ++m_nCachedCount;
  // Any other selected entry has followed its item through the moves.
  if (noSelection || movedSelected) Select(0);
}

void CCachedComboBox::UncacheLastItem(int index) {
  if (index < 0 || index >= static_cast<int>(GetCount())) return;
  const bool selected = GetSelection() == index;
  const std::string text = ItemText(index);
  const bool hasData = HasClientUntypedData();
  const std::intptr_t data = GetComboItemData(*this, static_cast<unsigned>(index));
  Delete(static_cast<unsigned>(index));  // the deletion lowers the count
  int at = index;
  const int count = static_cast<int>(GetCount());
  while (at < count && ItemText(at) < text) ++at;
  Insert(ToWx(text), static_cast<unsigned>(at));
  if (hasData) SetComboItemData(*this, static_cast<unsigned>(at), data);
  if (selected) Select(at);
}

int CCachedComboBox::InsertSortedString(const std::string& text) {
  const int count = static_cast<int>(GetCount());
  int at = std::clamp(m_nCachedCount, 0, count);
  while (at < count && ItemText(at) < text) ++at;
  return Insert(ToWx(text), static_cast<unsigned>(at));
}

void CCachedComboBox::MoveItem(int from, int to) {
  const bool selected = GetSelection() == from;
  const wxString text = GetString(static_cast<unsigned>(from));
  const bool hasData = HasClientUntypedData();
  const std::intptr_t data = GetComboItemData(*this, static_cast<unsigned>(from));
  Delete(static_cast<unsigned>(from));
  const int at = Insert(text, static_cast<unsigned>(std::min<int>(to, GetCount())));
  if (hasData) SetComboItemData(*this, static_cast<unsigned>(at), data);
  if (selected) Select(at);
}

int CCachedComboBox::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos,
                                   void** clientData, wxClientDataType type) {
  const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  int last = wxNOT_FOUND;
  for (unsigned int i = 0; i < items.GetCount(); ++i) {
    const wxString text = items[i];
    int width = 0;
    GetTextExtent(text, &width, nullptr);
    if (width > m_nWidestText) {
      m_nWidestText = width;
      SetPopupMinWidth(m_nWidestText + std::max(scrollBar, 0) + 6);
    }
    // One at a time, so that the selected entry can be kept on its item.
    const int selection = GetSelection();
    void* data = clientData != nullptr ? clientData[i] : nullptr;
    last = wxOwnerDrawnComboBox::DoInsertItems(wxArrayStringsAdapter(text), pos + i,
                                               data != nullptr ? &data : nullptr, type);
    if (last < 0) return last;
    const int keep = selection != wxNOT_FOUND && selection >= last ? selection + 1 : selection;
    if (GetSelection() != keep) Select(keep);
  }
  return last;
}

void CCachedComboBox::DoDeleteOneItem(unsigned int n) {
  if (n >= GetCount()) return;
  if (static_cast<int>(n) < m_nCachedCount) --m_nCachedCount;
  const int selection = GetSelection();
  wxOwnerDrawnComboBox::DoDeleteOneItem(n);
  int keep = selection;
  if (selection == static_cast<int>(n)) keep = wxNOT_FOUND;
  else if (selection > static_cast<int>(n)) keep = selection - 1;
  if (GetSelection() != keep) Select(keep);
}

void CCachedComboBox::DoClear() {
  m_nCachedCount = 0;
  wxOwnerDrawnComboBox::DoClear();
}

void CCachedComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const {
  // DrawItem paints whole entries; only the field without a selection is
  // left to this.
  if (item < 0 && (flags & wxODCB_PAINTING_CONTROL)) {
    CAliasingOff aliasing(dc);
    FillSolidRect(dc, rect, GetSysColor(COLOR_WINDOW));
    dc.SetTextForeground(GetSysWxColour(COLOR_WINDOWTEXT));
  }
}

void CCachedComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  dc.SetFont(GetFont());
  DrawItem(dc, rect, item, flags);
}

void CCachedComboBox::DrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
  if (item < 0) return;
  CAliasingOff aliasing(dc);
  const bool inField = (flags & wxODCB_PAINTING_CONTROL) != 0;
  const bool inBlock = !inField && item < m_nCachedCount;
  COLORREF back = GetSysColor(COLOR_WINDOW);
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  if (flags & wxODCB_PAINTING_SELECTED) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    text = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (inBlock) {
    back = kBlockColor;
  }
  FillSolidRect(dc, rect, back);
  if (inBlock && item == m_nCachedCount - 1) {
    const int y = RectBottom(rect) - 1;
    LineTo(dc, wxPen(ToWxColour(kSeparatorColor), 1), wxPoint(rect.x, y),
           wxPoint(RectRight(rect), y));
  }

  std::string label = ItemText(item);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  if (inField) {
    dc.SetTextForeground(ToWxColour(text));
    DrawText(dc, label, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    return;
  }
  if (label.empty() && m_bShowNone) {
    label = "None";
    text = kNoneColor;
  }
  dc.SetTextForeground(ToWxColour(text));
  DrawText(dc, label, RectLTRB(rect.x + 2, rect.y + 1, RectRight(rect), RectBottom(rect)),
           DT_NOPREFIX);
}
