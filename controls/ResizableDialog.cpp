#include "controls/ResizableDialog.h"
#include <wx/sizer.h>
#include <wx/bookctrl.h>
#include <functional>
#include <vector>

#include <dlfcn.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/icon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/system/AppSettings.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Registry.h"

namespace {

std::string SettingsSubkey(const std::string& section) { return "Settings\\" + section; }

// Beside the placement: the measures of the font it was stored at.
constexpr char kFontWidthValue[] = "FontCx";
constexpr char kFontHeightValue[] = "FontCy";

// The work area (the screen less its panels) of the display the window is
// on, the first display's before it is placed on one.
wxRect WorkAreaOf(const wxWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

// A rectangle moved onto `area` as far as it fits there.
wxRect MovedOnto(wxRect rect, const wxRect& area) {
  rect.x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
  rect.y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
  return rect;
}

bool LiesOnSomeDisplay(const wxRect& rect) {
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    if (wxDisplay(i).GetGeometry().Intersects(rect)) return true;
  return false;
}

// The toolkit's resize drag of a top-level window: the window manager's
// resize where there is one, GDK's own tracking where there is none. Looked
// up at run time: the GTK library is there whenever the toolkit runs on it.
using BeginResizeDragFn = void (*)(void* window, int edge, int button, int rootX, int rootY,
                                   std::uint32_t timestamp);
constexpr int kEdgeSouthEast = 7;

BeginResizeDragFn FindBeginResizeDrag() {
  static const auto fn =
      reinterpret_cast<BeginResizeDragFn>(dlsym(RTLD_DEFAULT, "gtk_window_begin_resize_drag"));
  return fn;
}

}  // namespace

// ---- CSizeGripper ----------------------------------------------------------

CSizeGripper::CSizeGripper(wxWindow* parent) {
  // Nothing erases the background: the upper-left triangle, never painted,
  // shows what lies beneath (GTK 3 draws a window over its parent's content).
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(parent, wxID_ANY, wxDefaultPosition, GetSmallIconSize(), wxBORDER_NONE);
  SetCursor(wxCursor(wxCURSOR_SIZENWSE));
  Bind(wxEVT_PAINT, &CSizeGripper::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &CSizeGripper::OnLeftDown, this);
}

void CSizeGripper::Draw(wxDC& dc, const wxRect& rect, bool maximized) {
  CAliasingOff aliasing(dc);
  const wxColour face = GetSysWxColour(COLOR_BTNFACE);
  // The triangle (left, bottom), (right, bottom), (right, top), row by row.
  for (int row = 0; row < rect.height; ++row) {
    const int from = rect.width - (row + 1) * rect.width / rect.height;
    FillSolidRect(dc, wxRect(rect.x + from, rect.y + row, rect.width - from, 1), face);
  }
  if (maximized) return;
  // Six dots in a triangle, each a shadow square with a highlight below right.
  const wxColour shadow = GetSysWxColour(COLOR_BTNSHADOW);
  const wxColour light = GetSysWxColour(COLOR_BTNHIGHLIGHT);
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      if (col + row < 2) continue;
      const int x = RectRight(rect) - 12 + col * 4;
      const int y = RectBottom(rect) - 12 + row * 4;
      FillSolidRect(dc, wxRect(x + 1, y + 1, 2, 2), light);
      FillSolidRect(dc, wxRect(x, y, 2, 2), shadow);
    }
  }
}

bool CSizeGripper::IsInGrip(const wxPoint& point) const {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return false;
  // On or below the diagonal from (left, bottom) to (right, top).
  return point.x * size.y + point.y * size.x >= size.x * size.y - std::max(size.x, size.y);
}

void CSizeGripper::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxTopLevelWindow* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  Draw(dc, wxRect(GetClientSize()), top != nullptr && top->IsMaximized());
}

bool CSizeGripper::StartWindowManagerResize(const wxMouseEvent& event) {
  BeginResizeDragFn beginResize = FindBeginResizeDrag();
  wxWindow* top = wxGetTopLevelParent(this);
  if (beginResize == nullptr || top == nullptr || top->GetHandle() == nullptr) return false;
  const wxPoint screen = ClientToScreen(event.GetPosition());
  beginResize(top->GetHandle(), kEdgeSouthEast, 1, screen.x, screen.y,
              static_cast<std::uint32_t>(event.GetTimestamp()));
  return true;
}

void CSizeGripper::OnLeftDown(wxMouseEvent& event) {
  if (!IsInGrip(event.GetPosition()) || !StartWindowManagerResize(event)) event.Skip();
}

namespace {

// The best sizes of a window and its children asked again: those asked
// before the window existed can be short (GTK's combo and choice boxes come
// out taller once realised).
void ForgetBestSizes(wxWindow* window) {
  window->InvalidateBestSize();
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel()) ForgetBestSizes(child);
}

// What a book of tabs adds around its page beyond the toolkit's estimate
// of its tabs: the tabs' padding and the frame, which the toolkit measures
// only once a book shows. Learnt from every shown book, used for books not
// yet shown.
wxSize& TabsFrameBeyondEstimate() {
  static wxSize beyond(0, 0);
  return beyond;
}

wxSize TabsEstimate(const wxBookCtrlBase& book) { return book.CalcSizeFromPage(wxSize(0, 0)); }

// Before the first show and once shown: the dialog's own sizer and the pages
// of its tabs are measured again with the sizes their controls have now. Where a sizer needs more room
// than it has (the toolkit also measures the tabs' frame only once the window
// exists), the dialog grows by what is missing, which is its least size from
// then on, and the sizers lay their controls out again.
void GrowToContent(CResizableDialog& dialog) {
  const wxSize measured = dialog.GetSizer() != nullptr ? dialog.GetSizer()->GetMinSize() : wxDefaultSize;
  ForgetBestSizes(&dialog);
  wxSize missing(0, 0);
  std::vector<wxWindow*> pages;
  std::function<void(wxWindow*)> look = [&](wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
      if (child->IsTopLevel() || !child->IsShown()) continue;
      if (auto* book = dynamic_cast<wxBookCtrlBase*>(child)) {
        const wxWindow* current = book->GetCurrentPage();
        if (current == nullptr) continue;
        // The pages share the current one's area; before the window shows,
        // the toolkit has sized no page yet, and the area is what the tabs
        // leave of their own size (their frame is measured once shown).
        wxSize area = current->GetClientSize();
        if (dialog.IsShown()) {
          TabsFrameBeyondEstimate().IncTo(book->GetSize() - area - TabsEstimate(*book));
        } else {
          area = book->GetSize() - TabsEstimate(*book) - TabsFrameBeyondEstimate();
        }
        for (size_t i = 0; i < book->GetPageCount(); ++i) {
          wxWindow* page = book->GetPage(i);
          if (page->GetSizer() == nullptr) continue;
          pages.push_back(page);
          const wxSize need = page->GetSizer()->GetMinSize();
          missing.x = std::max(missing.x, need.x - area.x);
          missing.y = std::max(missing.y, need.y - area.y);
        }
      }
      look(child);
    }
  };
  look(&dialog);
  // A dialog laid out by a sizer outside its tabs: the sizer's own need.
  wxSize ownMissing(0, 0);
  if (wxSizer* sizer = dialog.GetSizer(); sizer != nullptr && pages.empty()) {
    const wxSize need = sizer->GetMinSize();
    const wxSize client = dialog.GetClientSize();
    ownMissing = wxSize(std::max(0, need.x - client.x), std::max(0, need.y - client.y));
    missing.IncTo(ownMissing);
  }
  if (missing.x > 0 || missing.y > 0) {
    wxSize grown = dialog.GetSize() + wxSize(std::max(missing.x, 0), std::max(missing.y, 0));
    // Never past a largest size the dialog sets itself, unless it fixes that
    // side (its least and largest alike, "only the width changes"): a fixed
    // side is fixed at its content's size.
    const wxSize least = dialog.GetMinTrackSize();
    wxSize largest = dialog.GetAnchorLayout().GetMaxTrackSize();
    const bool fixedX = largest.x > 0 && largest.x == least.x;
    const bool fixedY = largest.y > 0 && largest.y == least.y;
    if (largest.x > 0 && !fixedX) grown.x = std::min(grown.x, largest.x);
    if (largest.y > 0 && !fixedY) grown.y = std::min(grown.y, largest.y);
    // Never past the screen either: a dialog taller than its screen hides
    // its OK and Cancel below the edge, and would store that size.
    grown.DecTo(WorkAreaOf(dialog).GetSize());
    if (fixedX) largest.x = grown.x;
    if (fixedY) largest.y = grown.y;
    if (fixedX || fixedY) dialog.SetMaxTrackSize(largest);
    dialog.SetMinTrackSize(grown);
    dialog.SetSize(grown);
  }
  for (wxWindow* page : pages) page->Layout();
  // The dialog's own sizer places its children anew where it needs more room
  // or its controls came out of their realisation larger (GTK's choice boxes
  // grow taller), and the anchors move them from there.
  if (ownMissing.x > 0 || ownMissing.y > 0 ||
      (pages.empty() && dialog.GetSizer() != nullptr && dialog.GetSizer()->GetMinSize() != measured)) {
    // At the client size (the sizer's own Layout keeps the size it was last
    // given).
    dialog.GetSizer()->SetDimension(wxPoint(0, 0), dialog.GetClientSize());
    dialog.GetAnchorLayout().RecordPlaces();
  }
}

}  // namespace

// ---- CResizableDialog ------------------------------------------------------

CResizableDialog::CResizableDialog(UINT templateId)
    : CDialogEx(templateId, nullptr, wxEmptyString, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  Bind(wxEVT_SIZE, &CResizableDialog::OnSize, this);
}

wxSize PlacementFontMeasure(const wxWindow& window) {
  return wxSize(window.GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ").x,
                window.GetCharHeight());
}

CResizableDialog::CResizableDialog(UINT templateId, const std::string& section, wxWindow* parent)
    : CDialogEx(templateId, parent, wxEmptyString, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_strSection(section) {
  Bind(wxEVT_SIZE, &CResizableDialog::OnSize, this);
}

CResizableDialog::~CResizableDialog() {
  // A dialog destroyed while open (without closing first) stores its
  // placement here.
  if (m_bOpened) SavePlacement();
}

void CResizableDialog::RunInitDialog() {
  // The designed size is the minimum, as the first size change before the
  // opening makes it on other systems: even a stored placement that opens
  // the dialog larger does not raise it.
  const bool first = !m_layout.IsInitialised();
  if (first) m_layout.Initialise(true);
  CDialogEx::RunInitDialog();
  if (first && GetSizer() != nullptr) {
    // A dialog laid out by a sizer may come out of its construction larger
    // than its content needs (a control's size from an earlier opening, a
    // control its opening hid): its content, measured once the derived
    // opening has shown and hidden what it shows, is the least then, so that
    // the size stored at the last closing comes back as it was.
    ForgetBestSizes(this);
    const wxSize least = GetMinTrackSize();
    // The sizer's own need: the window's best size also holds the least
    // size its construction fitted it to.
    const wxSize best = GetSizer()->GetMinSize() + (GetSize() - GetClientSize());
    if (best.x < least.x || best.y < least.y)
      m_layout.SetMinTrackSize(wxSize(std::min(least.x, best.x), std::min(least.y, best.y)));
  }
  // What the opening added (rows, lists, longer texts) is made room for
  // before the first paint; once shown the toolkit's own measures are
  // looked at again.
  GrowToContent(*this);

  wxIcon icon;
  const wxBitmap small = LoadIconResource(IDR_APPICON, GetSmallIconSize());
  if (small.IsOk() && (icon.CopyFromBitmap(small), icon.IsOk())) SetIcon(icon);

  CreateSizeGripper();
  UpdateMinMaxInfo();
  m_bPlaced = RestorePlacement();
  CentreAgainAtSettledSize();
  m_bOpened = true;
}

bool CResizableDialog::Show(bool show) {
  if (!show && m_bOpened && IsShown()) {
    SavePlacement();
    m_bOpened = false;
  }
  const bool opening = show && !IsShown();
  const bool changed = CDialogEx::Show(show);
  if (opening) CallAfter([this] {
    if (!IsShown()) return;
    GrowToContent(*this);
    CentreAgainAtSettledSize();
  });
  return changed;
}

void CResizableDialog::GrowToItsContent() { GrowToContent(*this); }

void CResizableDialog::CentreAgainAtSettledSize() {
  // The opening centred the dialog at the size its construction gave it;
  // tabs with grids can come out wider than the screen there (which keeps
  // it at the screen's corner) and settle narrower once realised. Without
  // a stored placement, and unless the program placed it elsewhere since,
  // it is centred again at the size it settled at. Not its position but the
  // last one the program asked for is compared with the centring's: the
  // window manager moves a mapped frame by its border. This runs before the
  // opening and at the first idle time after the show, before the user
  // could have moved it.
  if (!m_bPlaced && m_placedAt == m_centredRect.GetPosition() && GetSize() != m_centredRect.GetSize())
    CentreOverOwner();
}

void CResizableDialog::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
  // A size alone passes -1 for the position, which then stays.
  if ((sizeFlags & wxSIZE_ALLOW_MINUS_ONE) != 0) {
    m_placedAt = wxPoint(x, y);
  } else {
    if (x != wxDefaultCoord) m_placedAt.x = x;
    if (y != wxDefaultCoord) m_placedAt.y = y;
  }
  CDialogEx::DoSetSize(x, y, width, height, sizeFlags);
}

void CResizableDialog::ArrangeLayout(const wxSize& clientSize) { m_layout.ArrangeLayout(clientSize); }

void CResizableDialog::AdjustMinMaxInfo(MINMAXINFO*) {}

void CResizableDialog::CreateSizeGripper() {
  if (m_wndGripper != nullptr) return;
  m_wndGripper = new CSizeGripper(this);
  PlaceGripper();
  if (m_bShowGripper) {
    m_wndGripper->Raise();
    m_wndGripper->Show();
  } else {
    m_wndGripper->Hide();
  }
}

void CResizableDialog::PlaceGripper() {
  if (m_wndGripper == nullptr) return;
  const wxSize client = GetClientSize();
  const wxSize grip = m_wndGripper->GetSize();
  m_wndGripper->Move(client.x - grip.x, client.y - grip.y);
  m_wndGripper->Refresh();
}

void CResizableDialog::SetMinTrackSize(const wxSize& size) {
  m_layout.SetMinTrackSize(size);
  UpdateMinMaxInfo();
}

void CResizableDialog::SetMaxTrackSize(const wxSize& size) {
  m_layout.SetMaxTrackSize(size);
  UpdateMinMaxInfo();
}

void CResizableDialog::SetMinSize(const wxSize& minSize) {
  wxSize max = GetMaxSize();
  if (max.x != wxDefaultCoord && minSize.x > max.x) max.x = minSize.x;
  if (max.y != wxDefaultCoord && minSize.y > max.y) max.y = minSize.y;
  if (max != GetMaxSize()) SetMaxSize(max);
  CDialogEx::SetMinSize(minSize);
}

void CResizableDialog::UpdateMinMaxInfo() {
  // Before the opening the window keeps the limits the system gives it.
  if (!m_layout.IsInitialised()) return;
  MINMAXINFO info;
  FillMinMaxInfo(info);
  AdjustMinMaxInfo(&info);
  // No least size beyond the screen's work area: the window manager would
  // keep the dialog that large, past the screen's edge.
  const wxSize screen = WorkAreaOf(*this).GetSize();
  info.ptMinTrackSize.x = std::min<int>(info.ptMinTrackSize.x, screen.x);
  info.ptMinTrackSize.y = std::min<int>(info.ptMinTrackSize.y, screen.y);
  SetSizeHints(wxSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y),
               wxSize(info.ptMaxTrackSize.x, info.ptMaxTrackSize.y));
  // The toolkit keeps the current size as it is; bring it within the limits.
  const wxSize size = GetSize();
  wxSize limited = size;
  if (info.ptMaxTrackSize.x >= 0) limited.x = std::min(limited.x, info.ptMaxTrackSize.x);
  if (info.ptMaxTrackSize.y >= 0) limited.y = std::min(limited.y, info.ptMaxTrackSize.y);
  if (info.ptMinTrackSize.x >= 0) limited.x = std::max(limited.x, info.ptMinTrackSize.x);
  if (info.ptMinTrackSize.y >= 0) limited.y = std::max(limited.y, info.ptMinTrackSize.y);
  if (limited != size) SetSize(limited);
}

void CResizableDialog::OnSize(wxSizeEvent&) {
  // Not skipped: the toolkit's own layout would undo the anchors.
  if (IsIconized()) return;
  m_layout.OnHostSize(m_bDelayedLayout);
  PlaceGripper();
}

bool CResizableDialog::RestorePlacement() {
  if (m_strSection.empty()) return false;
  HKEY key = OpenAppUserKey();
  if (!key) return false;
  HKEY section;
  if (RegOpenKey(key, SettingsSubkey(m_strSection), section) != 0) return false;
  // DWORDs read back as signed: a window left of or above the primary
  // display keeps its negative position.
  DWORD values[4];
  const char* const names[] = {"x", "y", "cx", "cy"};
  for (int i = 0; i < 4; ++i) {
    // Nothing stored yet: the dialog stays where its opening centred it
    // (an unmapped window knows no screen position to fall back on).
    if (RegGetDword(section, names[i], values[i]) != RegRead::Ok) return false;
  }
  const auto value = [&](int i) { return static_cast<int>(static_cast<std::int32_t>(values[i])); };
  // The position is the frame's outer corner, as Move takes it; the size is
  // the client area's, which the window manager's decorations do not touch
  // (an outer size stored and applied before the decorations are known
  // would grow by them at every opening).
  const wxPoint position(value(0), value(1));
  wxSize client(value(2), value(3));
  if (client.x <= 0 || client.y <= 0) client = GetClientSize();
  // Stored at another font, the size is the one the user gave the dialog's
  // content at that font: it comes back in proportion to the font in use
  // (a list sized for its names at the default font cut them at a larger
  // one). A size stored without the font's measures stays as it is.
  DWORD fontWidth = 0, fontHeight = 0;
  if (RegGetDword(section, kFontWidthValue, fontWidth) == RegRead::Ok &&
      RegGetDword(section, kFontHeightValue, fontHeight) == RegRead::Ok && fontWidth > 0 && fontHeight > 0 &&
      fontWidth < 100000 && fontHeight < 100000) {
    const wxSize now = PlacementFontMeasure(*this);
    client.x = static_cast<int>(std::lround(static_cast<double>(client.x) * now.x / fontWidth));
    client.y = static_cast<int>(std::lround(static_cast<double>(client.y) * now.y / fontHeight));
  }

  // Re-arrange at once, even for a dialog that defers its layout.
  const bool delayed = m_bDelayedLayout;
  m_bDelayedLayout = false;
  // A size stored larger than the screen (by a larger screen, or a font
  // since made smaller) comes back as large as the screen's work area.
  const wxSize frame = GetSize() - GetClientSize();
  const wxRect storedRect(position, client + frame);
  const int at = wxDisplay::GetFromPoint(storedRect.GetTopLeft());
  const wxRect area = at != wxNOT_FOUND ? wxDisplay(static_cast<unsigned>(at)).GetClientArea() : WorkAreaOf(*this);
  const wxSize storedClient = client;
  client.DecTo(area.GetSize() - frame);
  SetClientSize(client);
  if (LiesOnSomeDisplay(storedRect)) {
    // A size cut to the screen comes back wholly on it, where a dialog
    // partly past its edge would hide its buttons; one that fits stays
    // where it was left, a corner past the edge included.
    const bool cut = client != storedClient;
    Move(cut ? MovedOnto(wxRect(position, GetSize()), area).GetPosition() : position,
         wxSIZE_ALLOW_MINUS_ONE);
  } else {
    // Stored while a display now gone was attached: a dialog opened there
    // could not be reached. Keep the size, centre it over the parent.
    wxWindow* over = GetParentWnd();
    if (over == nullptr) over = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    CentreWindowOver(*this, over == this ? nullptr : over);
  }
  ArrangeLayout();
  PlaceGripper();
  m_bDelayedLayout = delayed;
  return true;
}

void CResizableDialog::SavePlacement() {
  if (m_strSection.empty()) return;
  HKEY key = OpenAppUserKey();
  if (!key) return;
  // The frame's corner (as Move places it) and the client size: see
  // RestorePlacement.
  // Never larger than the screen's work area.
  const wxRect area = WorkAreaOf(*this);
  const wxSize frame = GetSize() - GetClientSize();
  wxSize client = GetClientSize();
  client.DecTo(area.GetSize() - frame);
  const wxPoint position = GetPosition();
  const std::string subkey = SettingsSubkey(m_strSection);
  CRegWriteBatch batch;  // one replace of the store for the four values
  WriteRegistryDword(key, subkey, "x", static_cast<DWORD>(position.x));
  WriteRegistryDword(key, subkey, "y", static_cast<DWORD>(position.y));
  WriteRegistryDword(key, subkey, "cx", static_cast<DWORD>(client.x));
  WriteRegistryDword(key, subkey, "cy", static_cast<DWORD>(client.y));
  const wxSize font = PlacementFontMeasure(*this);
  WriteRegistryDword(key, subkey, kFontWidthValue, static_cast<DWORD>(font.x));
  WriteRegistryDword(key, subkey, kFontHeightValue, static_cast<DWORD>(font.y));
  batch.End();
}
