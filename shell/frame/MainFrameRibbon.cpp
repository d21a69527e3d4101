// The ribbon, the quick-access strip, the accelerators and the theme commands.
#include "shell/frame/MainFrameRibbon.h"

#include <wx/dcclient.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <exception>

#include "core/system/TraceLog.h"
#include "core/gui/DrawnBitmaps.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/gui/CachedLook.h"
#include "platform/gui/FocusKeeper.h"
#include "shell/frame/Themes.h"

namespace {

using Kind = CRibbonNode::Kind;

constexpr int kSmallIcon = kSmallIconSize;

// --- The ribbon's tables ---------------------------------------------------------

// 'L' large button, 'S' small button, '|' separator.
struct ButtonRow {
  char size;
  int command;
  const char* text;
  int icon;
};
struct GroupRow {
  int id;
  const char* caption;
  std::vector<ButtonRow> buttons;
};
struct TabRow {
  const char* caption;
  std::vector<GroupRow> groups;
};

constexpr ButtonRow kSeparator{'|', 0, "", 0};

const std::vector<TabRow>& Tabs() {
  static const std::vector<TabRow> tabs{
      {"Home",
       {{9000, "New",
         {{'L', 57600, "Add", 415},
          {'S', 10066, "Meal", 351},
          {'S', 10067, "Workout", 162},
          {'S', 10068, "Health Record", 163}}},
        {9001, "Records",
         {{'L', 10007, "Edit", 165},
          {'S', 57635, "Cut", 418},
          {'S', 57634, "Copy", 417},
          {'S', 57637, "Paste", 416}}},
        {9002, "Print", {{'L', 57607, "Print", 419}}},
        {9003, "Data",
         {{'L', 10022, "Backup", 422},
          {'L', 10023, "Restore", 423},
          {'S', 57636, "Find", 420},
          {'S', 10044, "Export", 421},
          {'S', 10103, "Purge", 424}}}}},
      {"Diet",
       {{9010, "Diet",
         {{'L', 10079, "Goals", 427}, {'S', 10078, "Plan", 380}, {'S', 10085, "Results", 426}}},
        {9011, "Food", {{'L', 10061, "Organizer", 428}}}}},
      {"Fitness",
       {{9020, "Polar",
         {{'L', 10025, "Download", 429},
          {'L', 10031, "Import XML Files\n(Beta)", 465},
          kSeparator,
          {'S', 10028, "Upload General Settings", 431},
          {'S', 10029, "Upload Exercise Settings", 431},
          {'S', 10142, "Connection Settings", 435},
          {'S', 10030, "Import HRM Files", 433},
          {'S', 10046, "Convert HRB Files", 432},
          {'S', 10143, "Files Locations", 434}}},
        {9021, "Garmin", {{'L', 10092, "Download", 436}, {'L', 10105, "Import TCX Files", 814}}},
        {9022, "Tools",
         {{'L', 10090, "Activity\nOrganizer", 437},
          {'L', 10097, "Gears", 2139},
          {'S', 10040, "Goal", 427},
          {'S', 10096, "Personal Best", 438},
          {'S', 10009, "Training Zones", 243}}}}},
      {"Profile",
       {{9030, "Profile",
         {{'L', 57601, "Select", 441},
          {'S', 10131, "My Profile", 164},
          {'S', 10041, "Calculators", 112}}},
        {9004, "Synchronization",
         {{'L', 10104, "Android", 446},
          {'L', 10106, "BlackBerry", 466},
          {'L', 10102, "iPhone, iPad\niPod Touch", 425},
          {'L', 10141, "Windows Mobile\nPalm OS", 2199}}},
        {9031, "Preferences", {{'L', 10132, "Nutrients", 378}, {'L', 10133, "Markers", 439}}},
        {9032, "Personalize",
         {{'L', 10135, "Energy\nCalculation", 442},
          {'S', 10144, "Meals", 351},
          {'S', 10134, "Workouts", 162},
          {'S', 10145, "Health", 163},
          kSeparator,
          {'L', ID_THEME_SILVER, "Theme", 2197},
          {'S', 10137, "Charts", 232},
          {'S', 10138, "Start-up Image", 396},
          {'S', 10139, "Show All Messages", 443}}},
        {9033, "Security", {{'L', 10140, "Passwords", 2198}}}}},
  };
  return tabs;
}

struct QuickRow {
  int command;
  const char* text;
  int icon;
};
constexpr QuickRow kQuickAccess[] = {
    {57601, "Select", 441}, {57600, "Add", 415},   {57607, "Print", 419},
    {10022, "Backup", 422}, {57636, "Find", 420},
};
constexpr QuickRow kThemeItems[] = {
    {ID_THEME_SILVER, "&Silver", 0}, {ID_THEME_BLUE, "&Blue", 0}, {ID_THEME_BLACK, "&Black", 0}};

struct AccelRow {
  int flags;
  int key;
  int command;
};
constexpr AccelRow kAccelerators[] = {
    {wxACCEL_CTRL, 'C', 57634},         {wxACCEL_CTRL, WXK_INSERT, 57634},
    {wxACCEL_CTRL, 'X', 57635},         {wxACCEL_SHIFT, WXK_DELETE, 57635},
    {wxACCEL_CTRL, 'V', 57637},         {wxACCEL_SHIFT, WXK_INSERT, 57637},
    {wxACCEL_CTRL, 'F', 57636},         {wxACCEL_CTRL, 'Z', 57643},
    {wxACCEL_ALT, WXK_BACK, 57643},     {wxACCEL_CTRL, 'N', 57600},
    {wxACCEL_CTRL, 'O', 57601},         {wxACCEL_CTRL, 'P', 57607},
    {wxACCEL_CTRL, 'S', 57603},         {wxACCEL_CTRL, 'G', 10079},
    {wxACCEL_CTRL, 'H', 10068},         {wxACCEL_CTRL, 'M', 10066},
    {wxACCEL_CTRL, 'W', 10067},         {wxACCEL_NORMAL, WXK_F6, 57680},
    {wxACCEL_SHIFT, WXK_F6, 57681},     {wxACCEL_CTRL, 'I', 10030},
    {wxACCEL_CTRL, 'D', 10025},         {wxACCEL_CTRL, 'T', 10009},
};

wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.c_str()); }

// The first button of a group, for the picture a minimised group shows.
int FirstIcon(const CRibbonNode& group) {
  for (const auto& child : group.children)
    if (child->icon) return child->icon;
  return 0;
}

// The icons a button is built with: the installed theme's, made once.
struct SButtonIcons {
  CThemedIconCache& cache;
  std::vector<wxColour> faces;
};

void AddButtonToBar(CRibbonButtonBarEx* bar, const CRibbonNode& node, SButtonIcons& icons) {
  const bool large = node.kind == Kind::LargeButton;
  const wxString label = RibbonButtonLabel(node.text);
  // A button with drop-down items opens them wherever it is clicked, its
  // picture as its label: its own command is one of the items (the Theme's
  // Silver), and a click on the picture must not choose it unasked.
  const wxRibbonButtonKind kind = node.children.empty() ? wxRIBBON_BUTTON_NORMAL
                                                        : wxRIBBON_BUTTON_DROPDOWN;
  // Built with the icons the theme shows, so none is made twice; without a
  // theme the painted ones, the toolkit greying them when disabled.
  SThemedIcons themed;
  if (node.icon && !icons.faces.empty())
    themed = icons.cache.Themed(node.icon, icons.faces, !large);
  else if (node.icon)
    themed = {icons.cache.Plain(node.icon, false), icons.cache.Plain(node.icon, true), {}, {}};
  wxRibbonButtonBarButtonBase* item =
      bar->AddButton(node.id, label, themed.large, themed.small, themed.largeDisabled,
                     themed.smallDisabled, kind);
  // Pinned, so that resizing the frame never changes a button's layout: the
  // medium class keeps the small buttons' text, which the small one drops.
  const wxRibbonButtonBarButtonState sizeClass =
      large ? wxRIBBON_BUTTONBAR_BUTTON_LARGE : wxRIBBON_BUTTONBAR_BUTTON_MEDIUM;
  bar->SetButtonMinSizeClass(node.id, sizeClass);
  bar->SetButtonMaxSizeClass(node.id, sizeClass);
  auto* info = new CRibbonButtonInfo(&node, label, large);
  if (node.icon) info->bitmap = icons.cache.Plain(node.icon, !large);
  info->shown = themed;
  bar->SetItemClientObject(item, info);
}

void BuildGroup(wxRibbonPage* page, const CRibbonNode& group, SButtonIcons& icons) {
  const int icon = FirstIcon(group);
  auto* panel = new CCachedLook<wxRibbonPanel>(page, group.id, FromUtf8(group.text),
                                               icon ? icons.cache.Plain(icon, false) : wxNullBitmap);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  CRibbonButtonBarEx* bar = nullptr;
  for (const auto& child : group.children) {
    if (child->kind == Kind::Separator) {
      // wx's button bar has no separator: the buttons after it go into a
      // second bar, with a line between the two.
      sizer->Add(new CRibbonSeparator(panel), 0, wxEXPAND);
      bar = nullptr;
      continue;
    }
    if (!bar) {
      bar = new CRibbonButtonBarEx(panel);
      sizer->Add(bar, 0, wxEXPAND);
    }
    AddButtonToBar(bar, *child, icons);
  }
  panel->SetSizer(sizer);
  // The toolkit's own leave handling sees only where the pointer is, not
  // whether a window now covers the group: check once the leave is through.
  const auto checkHover = [panel](wxMouseEvent& event) {
    event.Skip();
    wxWeakRef<wxRibbonPanel> weak(panel);
    panel->CallAfter([weak] {
      if (weak) EndStaleGroupHover(*weak);
    });
  };
  panel->Bind(wxEVT_LEAVE_WINDOW, checkHover);
  for (wxWindow* child : panel->GetChildren()) child->Bind(wxEVT_LEAVE_WINDOW, checkHover);
}

void EndStaleHoverOnPage(wxRibbonBar* ribbon) {
  if (!ribbon) return;
  wxRibbonPage* page = ribbon->GetPage(ribbon->GetActivePage());
  if (!page) return;
  for (wxWindow* child : page->GetChildren())
    if (auto* panel = dynamic_cast<wxRibbonPanel*>(child)) EndStaleGroupHover(*panel);
}

const CRibbonNode* FindButtonIn(const CRibbonNode& node, int command) {
  for (const auto& child : node.children) {
    if ((child->kind == Kind::LargeButton || child->kind == Kind::SmallButton) &&
        child->id == command)
      return child.get();
    if (child->kind == Kind::Tabs || child->kind == Kind::Tab || child->kind == Kind::Group)
      if (const CRibbonNode* found = FindButtonIn(*child, command)) return found;
  }
  return nullptr;
}

}  // namespace

// --- Helpers ---------------------------------------------------------------------

namespace {

// The art keeps the Help button's two pictures (normal, hovered) in a member
// it only lets its own kind reach.
class CHelpButtonArtAccess : public wxRibbonMSWArtProvider {
 public:
  static bool SetHelpButtonBitmap(wxRibbonArtProvider& art, const wxBitmap& bitmap) {
    auto* msw = dynamic_cast<wxRibbonMSWArtProvider*>(&art);
    if (!msw || !bitmap.IsOk()) return false;
    wxBitmap(&pictures)[2] = msw->*(&CHelpButtonArtAccess::m_ribbon_bar_help_button_bitmap);
    pictures[0] = pictures[1] = bitmap;
    return true;
  }
};

}  // namespace

namespace {

// The bar's hover flags, which the toolkit keeps protected.
class CRibbonBarHoverAccess : public wxRibbonBar {
 public:
  static void Clear(wxRibbonBar& ribbon) {
    ribbon.*(&CRibbonBarHoverAccess::m_bar_hovered) = false;
    ribbon.*(&CRibbonBarHoverAccess::m_toggle_button_hovered) = false;
    ribbon.*(&CRibbonBarHoverAccess::m_help_button_hovered) = false;
  }
};

}  // namespace

void ClearRibbonButtonHover(wxRibbonBar& ribbon) { CRibbonBarHoverAccess::Clear(ribbon); }

bool CloseFoldedGroupPopups(wxRibbonBar& ribbon) {
  bool closed = false;
  for (size_t p = 0; p < ribbon.GetPageCount(); ++p)
    for (wxWindow* child : ribbon.GetPage(p)->GetChildren()) {
      auto* group = dynamic_cast<wxRibbonPanel*>(child);
      if (group && group->GetExpandedPanel()) closed = group->HideExpanded() || closed;
    }
  return closed;
}

void ApplyHelpIconToRibbon(wxRibbonBar& ribbon) {
  wxRibbonArtProvider* art = ribbon.GetArtProvider();
  if (!art) return;
  const wxBitmap icon =
      LoadIconResource(kRibbonHelpIcon, wxSize(kRibbonHelpIconSize, kRibbonHelpIconSize));
  if (CHelpButtonArtAccess::SetHelpButtonBitmap(*art, IconForFaces(icon, RibbonIconFaces(*art))))
    ribbon.Refresh(false);
}

void ApplyIconFacesToRibbon(wxRibbonBar& ribbon, CThemedIconCache& cache) {
  wxRibbonArtProvider* art = ribbon.GetArtProvider();
  if (!art) return;
  const std::vector<wxColour> faces = RibbonIconFaces(*art);
  for (size_t p = 0; p < ribbon.GetPageCount(); ++p)
    for (wxWindow* group : ribbon.GetPage(p)->GetChildren())
      for (wxWindow* item : group->GetChildren()) {
        auto* bar = dynamic_cast<CRibbonButtonBarEx*>(item);
        if (!bar) continue;
        bool changed = false;
        for (size_t i = 0; i < bar->GetButtonCount(); ++i) {
          const CRibbonButtonInfo* info = bar->GetButtonInfo(i);
          if (!info || !info->node || !info->node->icon) continue;
          changed = bar->SetButtonIcons(i, cache.Themed(info->node->icon, faces, !info->large)) ||
                    changed;
        }
        if (changed) bar->Refresh(false);
      }
}

void EndStaleGroupHover(wxRibbonPanel& group) {
  wxPoint at;
  wxWindow* const pointed = wxFindWindowAtPointer(at);
  const auto under = [pointed](const wxWindow* window) {
    for (wxWindow* w = pointed; w; w = w->GetParent())
      if (w == window) return true;
    return false;
  };
  // The group's and its button bars' own leave handling, told the pointer
  // is outside: the caption and a button lit by the pointer go back.
  const auto leave = [](wxWindow& window) {
    wxMouseEvent event(wxEVT_LEAVE_WINDOW);
    event.SetPosition(wxPoint(-1, -1));
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
  };
  for (wxWindow* child : group.GetChildren())
    if (auto* bar = dynamic_cast<CRibbonButtonBarEx*>(child);
        bar && bar->GetHoveredItem() && !under(bar))
      leave(*bar);
  if (group.IsHovered() && !under(&group)) leave(group);
}

wxString RibbonButtonLabel(const std::string& caption) {
  const auto lineBreak = caption.find('\n');
  if (lineBreak == std::string::npos) return FromUtf8(caption);
  // wx breaks a large button's caption at the space that balances the two
  // lines best; leaving the "\n" as the only ordinary space puts it there.
  std::string label;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (i == lineBreak)
      label += ' ';
    else if (caption[i] == ' ')
      label += "\xC2\xA0";  // no-break space
    else
      label += caption[i];
  }
  return FromUtf8(label);
}

std::unique_ptr<wxMenu> CreateThemeMenu(const CRibbonNode& themeButton) {
  auto menu = std::make_unique<wxMenu>();
  for (const auto& item : themeButton.children) {
    if (item->kind != Kind::MenuItem) continue;
    menu->AppendRadioItem(item->id, FromUtf8(item->text));
    if (item->id == GetCurrentThemeCommand()) menu->Check(item->id, true);
  }
  return menu;
}

const CRibbonNode* FindRibbonButton(const CRibbonNode& root, int command) {
  return FindButtonIn(root, command);
}

std::vector<wxAcceleratorEntry> GetMainAcceleratorEntries() {
  std::vector<wxAcceleratorEntry> entries;
  for (const AccelRow& row : kAccelerators) entries.emplace_back(row.flags, row.key, row.command);
  return entries;
}

// --- CRibbonButtonBarEx ---------------------------------------------------------

void CRibbonButtonBarEx::EnableButton(int id, bool enable) {
  m_enabled[id] = enable;
  wxRibbonButtonBar::EnableButton(id, enable);
}

void CRibbonButtonBarEx::UpdateWindowUI(long flags) {
  // wx's own version leaves a button as it was when nobody answers, and it
  // would show the Theme button pressed while its command is checked.
  wxWindowBase::UpdateWindowUI(flags);
  RunTracingExceptions("CRibbonButtonBarEx::UpdateWindowUI", [&] {
    for (size_t i = 0; i < GetButtonCount(); ++i) {
      const int id = GetItemId(GetItem(i));
      wxUpdateUIEvent event(id);
      event.SetEventObject(this);
      const bool answered = ProcessWindowEvent(event);
      const bool enabled = !answered || !event.GetSetEnabled() || event.GetEnabled();
      if (IsButtonEnabled(id) != enabled) EnableButton(id, enabled);
    }
  });
}

bool CRibbonButtonBarEx::SetButtonIcons(size_t index, const SThemedIcons& icons) {
  auto* info = dynamic_cast<CRibbonButtonInfo*>(GetItemClientObject(GetItem(index)));
  if (!info || !info->node) return false;
  // The same pictures again (a theme shown again) leave the button be.
  const auto same = [](const wxBitmap& a, const wxBitmap& b) { return a.IsSameAs(b); };
  if (same(info->shown.large, icons.large) && same(info->shown.small, icons.small) &&
      same(info->shown.largeDisabled, icons.largeDisabled) &&
      same(info->shown.smallDisabled, icons.smallDisabled))
    return false;
  info->shown = icons;
  SetButtonIcon(info->node->id, icons.large, icons.small, icons.largeDisabled, icons.smallDisabled);
  return true;
}

bool CRibbonButtonBarEx::IsButtonEnabled(int id) const {
  auto it = m_enabled.find(id);
  return it == m_enabled.end() || it->second;
}

const CRibbonButtonInfo* CRibbonButtonBarEx::GetButtonInfo(size_t index) const {
  if (index >= GetButtonCount()) return nullptr;
  return dynamic_cast<const CRibbonButtonInfo*>(GetItemClientObject(GetItem(index)));
}

// --- CRibbonSeparator -----------------------------------------------------------

CRibbonSeparator::CRibbonSeparator(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(kWidth, -1), wxBORDER_NONE,
               "ribbonSeparator") {
  SetMinSize(wxSize(kWidth, 1));
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CRibbonSeparator::OnPaint, this);
}

void CRibbonSeparator::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  RunTracingExceptions("CRibbonSeparator::OnPaint", [&] { Draw(dc); });
}

void CRibbonSeparator::Draw(wxDC& dc) {
  {
    const wxSize size = GetClientSize();
    // The panel's own background shows around the line.
    wxColour back = GetParent() ? GetParent()->GetBackgroundColour() : wxColour();
    if (const CPaintManager* theme = GetPaintManager())
      back = ToWxColour(theme->GetPalette().ribbonPrimary).ChangeLightness(170);
    FillSolidRect(dc, wxRect(size), back);
    const COLORREF line = GetThemeColor(kThemeColorFrame);
    const int margin = size.y > 12 ? 4 : 0;
    FillSolidRect(dc, RectLTRB(kWidth / 2, margin, kWidth / 2 + 1, size.y - margin), line);
  }
}

// --- CQuickAccessStrip ------------------------------------------------------------

CQuickAccessStrip::CQuickAccessStrip(CMainFramePN* frame, const CRibbonNode& quickAccess,
                                     const CRibbonNode& fileMenu)
    : wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL,
              "quickAccessStrip"),
      m_frame(frame),
      m_fileMenu(fileMenu) {
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  wxBitmap fileBitmap = LoadBitmapResource(IDB_FILE_BUTTON);
  if (fileBitmap.IsOk())
    fileBitmap.SetMask(new wxMask(fileBitmap, ToWxColour(kTransparentColor)));
  m_fileButton = new wxBitmapButton(this, wxID_ANY, fileBitmap, wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_NONE, wxDefaultValidator, "fileButton");
  m_fileButton->SetToolTip("File");
  m_fileButton->Bind(wxEVT_BUTTON, &CQuickAccessStrip::OnFileButton, this);
  sizer->Add(m_fileButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);

  for (const auto& node : quickAccess.children) {
    const wxBitmap icon = LoadIconResource(node->icon, wxSize(kSmallIcon, kSmallIcon));
    auto* button = new wxBitmapButton(this, wxID_ANY, icon, wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE);
    button->SetToolTip(FromUtf8(node->text));
    button->Bind(wxEVT_BUTTON, &CQuickAccessStrip::OnButton, this);
    sizer->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    m_buttons.push_back(button);
    m_nodes.push_back(node.get());
  }
  SetSizer(sizer);
  // Items of the file menu arrive here from its popup.
  Bind(wxEVT_MENU, &CQuickAccessStrip::OnMenu, this);
  Bind(wxEVT_UPDATE_UI, &CQuickAccessStrip::OnUpdateMenu, this);
}

std::unique_ptr<wxMenu> CQuickAccessStrip::CreateFileMenu() const {
  auto menu = std::make_unique<wxMenu>();
  for (const auto& node : m_fileMenu.children) {
    auto* item = new wxMenuItem(menu.get(), node->id, FromUtf8(node->text));
    if (node->icon) item->SetBitmap(LoadIconResource(node->icon, wxSize(kSmallIcon, kSmallIcon)));
    menu->Append(item);
  }
  return menu;
}

void CQuickAccessStrip::RunCommand(int command, wxObject* source) {
  RunTracingExceptions("CQuickAccessStrip::RunCommand", [&] { m_frame->RouteCommand(command, source); });
}

void CQuickAccessStrip::UpdateWindowUI(long flags) {
  wxPanel::UpdateWindowUI(flags);
  RunTracingExceptions("CQuickAccessStrip::UpdateWindowUI", [&] {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
      const bool enabled = m_frame->IsCommandEnabled(m_nodes[i]->id);
      if (m_buttons[i]->IsEnabled() != enabled) m_buttons[i]->Enable(enabled);
    }
  });
}

void CQuickAccessStrip::OnButton(wxCommandEvent& event) {
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i] == event.GetEventObject()) {
      RunCommand(m_nodes[i]->id, m_buttons[i]);
      return;
    }
  }
}

void CQuickAccessStrip::OnFileButton(wxCommandEvent&) {
  RunTracingExceptions("CQuickAccessStrip::OnFileButton", [&] {
    std::unique_ptr<wxMenu> menu = CreateFileMenu();
    const wxRect rect = m_fileButton->GetRect();
    PopupMenu(menu.get(), rect.GetLeft(), rect.GetBottom() + 1);
  });
}

void CQuickAccessStrip::OnMenu(wxCommandEvent& event) {
  RunCommand(event.GetId(), this);
}

// The file menu's items ask the frame about their command.
void CQuickAccessStrip::OnUpdateMenu(wxUpdateUIEvent& event) {
  if (!dynamic_cast<wxMenu*>(event.GetEventObject())) {
    event.Skip();
    return;
  }
  RunTracingExceptions("CQuickAccessStrip::OnUpdateMenu",
          [&] { event.Enable(m_frame->IsCommandEnabled(event.GetId())); });
}

// --- The frame's ribbon --------------------------------------------------------------

void CMainFramePN::BuildRibbon() {
  if (m_pRibbonRoot) return;  // built once
  m_pRibbonRoot = std::make_unique<CRibbonNode>();
  CRibbonNode& root = *m_pRibbonRoot;

  // The model, in the order tabs, right-hand buttons, quick access, file menu.
  CRibbonNode* tabs = root.Add(Kind::Tabs);
  for (const TabRow& tabRow : Tabs()) {
    CRibbonNode* tab = tabs->Add(Kind::Tab, 0, tabRow.caption);
    for (const GroupRow& groupRow : tabRow.groups) {
      CRibbonNode* group = tab->Add(Kind::Group, groupRow.id, groupRow.caption);
      for (const ButtonRow& row : groupRow.buttons) {
        if (row.size == '|') {
          group->Add(Kind::Separator);
        } else if (row.size == 'L') {
          CRibbonNode* button = AddLargeButton(group, row.command, row.text, row.icon);
          if (row.command == ID_THEME_SILVER)
            for (const QuickRow& item : kThemeItems)
              button->Add(Kind::MenuItem, item.command, item.text, item.icon);
        } else {
          AddSmallButton(group, row.command, row.text, row.icon);
        }
      }
    }
  }
  CRibbonNode* right = root.Add(Kind::RightButtons);
  right->Add(Kind::SmallButton, ID_HELP_FINDER, "Help", kRibbonHelpIcon);
  CRibbonNode* quick = root.Add(Kind::QuickAccess);
  for (const QuickRow& row : kQuickAccess) AddQuickAccessButton(quick, row.command, row.text, row.icon);
  CRibbonNode* fileMenu = root.Add(Kind::FileMenu);
  fileMenu->Add(Kind::MenuItem, ID_APP_ABOUT, "&About", IDR_APPICON);

  // The widgets, from the model, with the installed theme's colours and icons.
  if (m_wndRibbonBar) {
    ClearRibbonButtonHover(*m_wndRibbonBar);
    if (!m_pRibbonIcons) m_pRibbonIcons = std::make_unique<CThemedIconCache>();
    wxRibbonArtProvider* art = m_wndRibbonBar->GetArtProvider();
    if (art) ApplyPaletteToRibbonArt(*art, GetCurrentPaintManager().GetPalette());
    // Only the first page, the one shown, is built now: the others, most of
    // the ribbon's buttons and icons, are built as they are first shown.
    m_ribbonPageBuilt.assign(tabs->children.size(), false);
    for (size_t index = 0; index < tabs->children.size(); ++index) {
      auto* page =
          new CCachedLook<wxRibbonPage>(m_wndRibbonBar, wxID_ANY, FromUtf8(tabs->children[index]->text));
      if (index == 0) continue;
      // The bar shows a page it activates (a click on its tab, or a call).
      page->Bind(wxEVT_SHOW, [this, index](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown())
          RunTracingExceptions("ribbon page", [&] { BuildRibbonPage(index); });
      });
    }
    BuildRibbonPage(0);
    m_wndRibbonBar->SetActivePage(static_cast<size_t>(0));

    m_wndRibbonBar->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, [this](wxRibbonButtonBarEvent& event) {
      RunTracingExceptions("ribbon click", [&] { RouteCommand(event.GetId(), event.GetEventObject()); });
      // A dialog the command ran disabled the frame, and a disabled window
      // hears no leave: the group stays lit where the pointer has gone.
      EndStaleHoverOnPage(m_wndRibbonBar);
    });
    // The same once the frame is back in use after a window that held it
    // disabled (the print preview, a dialog of the quick access strip).
    Bind(wxEVT_ACTIVATE, [this](wxActivateEvent& event) {
      event.Skip();
      if (event.GetActive()) CallAfter([this] { EndStaleHoverOnPage(m_wndRibbonBar); });
    });
    m_wndRibbonBar->Bind(
        wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [this](wxRibbonButtonBarEvent& event) {
          RunTracingExceptions("ribbon drop-down", [&] {
            const CRibbonNode* node = FindRibbonButton(*m_pRibbonRoot, event.GetId());
            if (!node || node->children.empty()) return;
            std::unique_ptr<wxMenu> menu = CreateThemeMenu(*node);
            event.PopupMenu(menu.get());
            // The menu held the pointer: the group it left may still look hovered.
            EndStaleHoverOnPage(m_wndRibbonBar);
          });
        });
    m_wndRibbonBar->Bind(wxEVT_RIBBONBAR_HELP_CLICK, [this](wxRibbonBarEvent& event) {
      RunTracingExceptions("ribbon help", [&] { RouteCommand(ID_HELP_FINDER, event.GetEventObject()); });
    });
  }

  m_pQuickAccessStrip = new CQuickAccessStrip(this, *quick, *fileMenu);

  const std::vector<wxAcceleratorEntry> entries = GetMainAcceleratorEntries();
  SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
  // The accelerators work only while a child holds the focus: a window run
  // over the frame that disabled it (an export, a question) leaves none.
  KeepKeyboardFocus(*this, [this] { return GetActiveQuickViewWindow(); });

  // The art took the palette before the pages were built; the scheme is
  // worked out again only when the theme changes.
  ApplyThemeToRibbonWidgets();
}

bool CMainFramePN::BuildRibbonPage(size_t index) {
  if (!m_wndRibbonBar || !m_pRibbonRoot || index >= m_ribbonPageBuilt.size() ||
      m_ribbonPageBuilt[index])
    return false;
  wxRibbonPage* page = m_wndRibbonBar->GetPage(static_cast<int>(index));
  const CRibbonNode* tabs = m_pRibbonRoot->children.empty() ? nullptr : m_pRibbonRoot->children[0].get();
  if (!page || !tabs || index >= tabs->children.size()) return false;
  m_ribbonPageBuilt[index] = true;
  if (!m_pRibbonIcons) m_pRibbonIcons = std::make_unique<CThemedIconCache>();
  // The faces of the theme installed now, as a change of theme gives the
  // pages already built.
  wxRibbonArtProvider* art = m_wndRibbonBar->GetArtProvider();
  SButtonIcons icons{*m_pRibbonIcons, art ? RibbonIconFaces(*art) : std::vector<wxColour>{}};
  for (const auto& group : tabs->children[index]->children) BuildGroup(page, *group, icons);
  // The first page is laid out with the others once the frame is made.
  if (index == 0) return true;
  m_wndRibbonBar->Realize();
  page->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return true;
}

CRibbonNode* CMainFramePN::AddLargeButton(CRibbonNode* group, int command, const std::string& text,
                                          int icon) {
  return group->Add(CRibbonNode::Kind::LargeButton, command, text, icon);
}

CRibbonNode* CMainFramePN::AddSmallButton(CRibbonNode* group, int command, const std::string& text,
                                          int icon) {
  return group->Add(CRibbonNode::Kind::SmallButton, command, text, icon);
}

CRibbonNode* CMainFramePN::AddQuickAccessButton(CRibbonNode* toolbar, int command,
                                                const std::string& text, int icon) {
  return toolbar->Add(CRibbonNode::Kind::SmallButton, command, text, icon);
}

// --- Theme commands ----------------------------------------------------------------

void CMainFramePN::OnThemeCommand(wxCommandEvent& event) {
  RunTracingExceptions("CMainFramePN::OnThemeCommand", [&] {
    const char* className = GetThemeClassForCommand(event.GetId());
    if (!className) return;
    // The installed theme is only repainted; another one replaces it.
    if (!IsPaintManagerInstalled(className)) InstallPaintManagerByName(className);
    RepaintAfterThemeChange();
  });
}

void CMainFramePN::OnUpdateThemeCommand(wxUpdateUIEvent& event) {
  event.Enable(GetThemeClassForCommand(event.GetId()) != nullptr);
  event.Check(event.GetId() == GetCurrentThemeCommand());
}

void CMainFramePN::ApplyThemeToRibbon() {
  if (m_wndRibbonBar)
    if (wxRibbonArtProvider* art = m_wndRibbonBar->GetArtProvider())
      ApplyPaletteToRibbonArt(*art, GetCurrentPaintManager().GetPalette());
  ApplyThemeToRibbonWidgets();
}

void CMainFramePN::ApplyThemeToRibbonWidgets() {
  const ThemePalette& palette = GetCurrentPaintManager().GetPalette();
  if (m_wndRibbonBar) {
    if (!m_pRibbonIcons) m_pRibbonIcons = std::make_unique<CThemedIconCache>();
    ApplyIconFacesToRibbon(*m_wndRibbonBar, *m_pRibbonIcons);
    ApplyHelpIconToRibbon(*m_wndRibbonBar);
    m_wndRibbonBar->Refresh(true);
  }
  if (m_pQuickAccessStrip) {
    m_pQuickAccessStrip->SetBackgroundColour(ToWxColour(palette.frameBack));
    m_pQuickAccessStrip->Refresh(true);
  }
}
