#include "tests/support/LayoutCheck.h"

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/eventfilter.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/vlbox.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <typeinfo>

#include "controls/ButtonEx.h"
#include "controls/DrawnTexts.h"
#include "controls/EGridTimeEdit.h"
#include "controls/HtmlStatic.h"
#include "controls/HtmlStaticFit.h"
#include "controls/MonthGrid.h"
#include "controls/ResizableDialog.h"
#include "controls/SeparatorCtrl.h"
#include "controls/StaticEx.h"
#include "controls/TreeFit.h"
#include "platform/gui/ScrollBars.h"
#include "controls/ReportList.h"
#include "controls/ReportListExtents.h"
#include "tests/support/GalleryApp.h"
#include "core/gui/GdiCompat.h"
#include "tests/support/GuiPump.h"

namespace {

std::string ClassName(const wxWindow* window) {
  const char* mangled = typeid(*window).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : mangled;
}

std::string Describe(const wxWindow* window) {
  wxString text = window->GetLabel();
  text.Replace("\n", " ");
  if (text.length() > 60) text = text.Left(57) + "...";
  std::string what = ClassName(window);
  if (!text.empty()) what += " \"" + std::string(text.utf8_str()) + "\"";
  const wxString name = window->GetName();
  if (!name.empty() && name != "panel" && name != "staticText" && name != "button" &&
      name != "check" && name != "radioButton" && name != "choice")
    what += " (" + std::string(name.utf8_str()) + ")";
  return what;
}

std::string SizeText(const wxSize& size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// The area a parent places its children in and clips them to. A group box's
// controls lie in its inner widget, inside the frame and below the caption,
// while the toolkit's client size of the box is the whole frame: a control
// past the inner area's edge is cut there, though it lies within the box.
wxSize ChildArea(wxWindow* parent) {
  if (auto* box = dynamic_cast<wxStaticBox*>(parent); box != nullptr && box->m_wxwindow != nullptr) {
    GtkAllocation inner{};
    gtk_widget_get_allocation(box->m_wxwindow, &inner);
    return {inner.width, inner.height};
  }
  return parent->GetClientSize();
}

// Whether the window `control` lies in could grow by `shortfall` pixels of
// width and still fit on its screen: a text cut that much is cut while the
// window has room to show it. A pane kept in its window (controls/TreeFit.h)
// has no room beyond the width the user gives the window.
bool WindowHasRoom(wxWindow* control, int shortfall) {
  if (control != nullptr && IsPaneKeptInItsWindow(*control)) return false;
  wxWindow* top = wxGetTopLevelParent(control);
  if (top == nullptr) return false;
  const int display = wxDisplay::GetFromWindow(top);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  return top->GetSize().x + shortfall <= area.width;
}

// A text that does not fit its width by `shortfall` pixels and is drawn
// ending in "...": named when its window has room to show it whole, or when
// the pointer over it does not show it whole (`tip`).
// True when named.
bool CheckEllipsis(wxWindow* window, const std::string& what, const std::string& text, int shortfall,
                   const std::string& tip, std::vector<std::string>& faults) {
  if (shortfall <= 0) return false;
  if (WindowHasRoom(window, shortfall))
    faults.push_back(what + ": \"" + text + "\" ends in \"...\" " + std::to_string(shortfall) +
                     " px short, while its window has room to show it");
  else if (tip != text)
    faults.push_back(what + ": \"" + text + "\" ends in \"...\" without a tooltip showing it whole");
  else
    return false;
  return true;
}

// The lines a painted static (CStaticEx) draws in its width, as its paint
// breaks them, and their height.
int StaticExTextHeight(CStaticEx& label, int width, int& lines) {
  const wxFont font = label.GetFont().IsOk() ? label.GetFont() : *wxNORMAL_FONT;
  UINT format = DT_WORDBREAK;
  if (label.GetStaticStyle() & SS_NOPREFIX) format |= DT_NOPREFIX;
  const std::vector<std::string> broken =
      LayOutDrawText(std::string(label.GetLabel().utf8_str()), width, format, [&](std::string_view part) {
        int w = 0, h = 0;
        label.GetTextExtent(wxString::FromUTF8(part.data(), part.size()), &w, &h, nullptr, nullptr, &font);
        return w;
      });
  lines = static_cast<int>(broken.size());
  int w = 0, h = 0;
  label.GetTextExtent("Ag", &w, &h, nullptr, nullptr, &font);
  return lines * h;
}

// A painted static's text: a wrapped one ends above its bottom; one on a
// single line fits its width, or ends in "..." as the rule for those says.
void CheckStaticEx(CStaticEx& label, std::vector<std::string>& faults) {
  const DWORD type = label.GetStaticStyle() & SS_TYPEMASK;
  const std::string text(label.GetLabel().utf8_str());
  if (text.empty() || (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP))
    return;
  const wxSize client = label.GetClientSize();
  const wxSize room(client.x - label.m_textOffsetX, client.y - label.m_textOffsetY);
  const wxFont font = label.GetFont().IsOk() ? label.GetFont() : *wxNORMAL_FONT;
  int width = 0, height = 0;
  label.GetTextExtent(label.GetLabel(), &width, &height, nullptr, nullptr, &font);
  const bool oneLine = type == SS_LEFTNOWORDWRAP || (label.m_flags & kStaticSingleLine) != 0 ||
                       (label.m_flags & kStaticEllipsis) != 0;
  if (oneLine) {
    if (width <= room.x) return;
    if ((label.m_flags & kStaticEllipsis) != 0)
      CheckEllipsis(&label, Describe(&label), text, width - room.x,
                    std::string(label.GetToolTipText().utf8_str()), faults);
    else
      faults.push_back(Describe(&label) + ": " + SizeText(client) + " cuts its text (needs " +
                       std::to_string(width) + " px wide)");
    return;
  }
  int lines = 0;
  const int need = StaticExTextHeight(label, room.x, lines);
  // A pixel less shows the last line whole, as for a label.
  if (need > room.y + 1)
    faults.push_back(Describe(&label) + ": " + SizeText(client) + " cuts its text, wrapped to " +
                     std::to_string(lines) + " lines " + std::to_string(need) + " px high, at its last line");
}

// An item of a tree or list `pane` that its width `width` (the client
// area's) cuts `shortfall` pixels short: named while its window could grow
// on its screen to show it. True when named.
// `clipped`: where the window has no room either, the pane cuts it off with
// neither "..." nor a tooltip (a list's column past its pane).
bool CheckItemCutByPane(wxWindow& pane, const std::string& text, int shortfall, int width,
                        std::vector<std::string>& faults, bool clipped = false) {
  if (shortfall <= 0) return false;
  if (WindowHasRoom(&pane, shortfall))
    faults.push_back(Describe(&pane) + ": item \"" + text + "\" is cut " + std::to_string(shortfall) +
                     " px short by its width " + std::to_string(width) + ", while its window has room to show it");
  else if (clipped)
    faults.push_back(Describe(&pane) + ": item \"" + text + "\" is cut " + std::to_string(shortfall) +
                     " px short by its width " + std::to_string(width) +
                     ", without \"...\" and a tooltip showing it whole");
  else
    return false;
  return true;
}

// An item of a tree or list whose text ends in "..." shows it whole in its
// tooltip `tip`. True when named.
bool CheckItemTip(wxWindow& pane, const std::string& text, const std::string& tip,
                  std::vector<std::string>& faults) {
  if (text.size() <= 3 || text.compare(text.size() - 3, 3, "...") != 0) return false;
  if (!tip.empty() && tip != text) return false;
  faults.push_back(Describe(&pane) + ": item \"" + text + "\" ends in \"...\" without a tooltip showing it whole");
  return true;
}

// The tooltip the pointer over a tree's item shows: "" for none.
std::string TreeItemTip(wxTreeCtrl& tree, const wxTreeItemId& item) {
  wxTreeEvent ask(wxEVT_TREE_ITEM_GETTOOLTIP, &tree, item);
  tree.GetEventHandler()->ProcessEvent(ask);
  return ask.IsAllowed() ? std::string(ask.GetToolTip().utf8_str()) : std::string();
}

// A tree's items that show: each text whole in the tree's width where its
// window has room, and one ending in "..." whole in its tooltip. Where the
// window has no room, an item the tree cuts shows it: the tree's scroll bar
// in sight (not the toolkit's indicator, which shows only under a moving
// pointer) and the whole text in the item's tooltip.
void CheckTreeItems(wxTreeCtrl& tree, std::vector<std::string>& faults) {
  const int width = tree.GetClientSize().x;
  for (wxTreeItemId item = tree.GetFirstVisibleItem(); item.IsOk() && tree.IsVisible(item);
       item = tree.GetNextVisible(item)) {
    const std::string text(tree.GetItemText(item).utf8_str());
    wxRect rect;
    if (text.empty() || !tree.GetBoundingRect(item, rect, true)) continue;
    const int shortfall = rect.GetRight() + 1 - width;
    if (CheckItemCutByPane(tree, text, shortfall, width, faults)) return;
    if (shortfall > 0 && (!AreScrollBarsInSight(tree) || TreeItemTip(tree, item) != text)) {
      faults.push_back(Describe(&tree) + ": item \"" + text + "\" is cut " + std::to_string(shortfall) +
                       " px short by its width " + std::to_string(width) +
                       ", without a scroll bar in sight and a tooltip showing it whole");
      return;
    }
    if (text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0 &&
        CheckItemTip(tree, text, TreeItemTip(tree, item), faults))
      return;
  }
}

// The toolkit's entry of an edit field: a text control on one line, a spin
// control, a search field (each drawn by an entry widget), else null. A
// spin button alone is the toolkit's spin entry with no width for its text.
GtkEntry* EntryOf(wxWindow* window) {
  if (window == nullptr || window->m_widget == nullptr || dynamic_cast<wxSpinButton*>(window) != nullptr)
    return nullptr;
  if (GTK_IS_ENTRY(window->m_widget)) return GTK_ENTRY(window->m_widget);
  // The toolkit's editable combo box: the entry it types into.
  if (dynamic_cast<wxComboBox*>(window) != nullptr && GTK_IS_BIN(window->m_widget)) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(window->m_widget));
    if (child != nullptr && GTK_IS_ENTRY(child)) return GTK_ENTRY(child);
  }
  return nullptr;
}

// An edit field's text against the width its entry has for it: the
// client width less the entry's padding and frame, its icons and a spin
// control's buttons (the toolkit's own text area), at the field's own font
// as the entry lays it out. A text cut while its window could grow on its
// screen to show it is named. One too long for any width the screen allows
// (a long folder path) may be cut if the field shows its end, the part
// that tells one file or folder from another, and its tooltip the whole
// text. True when named.
bool CheckEntryText(wxWindow* window, const std::string& what, std::vector<std::string>& faults) {
  GtkEntry* entry = EntryOf(window);
  // Not yet placed: no width to hold a text against.
  if (entry == nullptr || gtk_widget_get_allocated_width(window->m_widget) <= 1) return false;
  GdkRectangle area{};
  gtk_entry_get_text_area(entry, &area);
  PangoRectangle logical{};
  pango_layout_get_pixel_extents(gtk_entry_get_layout(entry), nullptr, &logical);
  const int room = area.width, need = logical.width;
  if (need <= room) return false;
  const std::string text(gtk_entry_get_text(entry));
  if (text.empty()) return false;
  const int shortfall = need - room;
  const std::string line = what + ": its text area of " + std::to_string(room) + " px cuts its text \"" + text +
                           "\" (needs " + std::to_string(need) + ")";
  if (WindowHasRoom(window, shortfall)) {
    faults.push_back(line + ", while its window has room to show it");
    return true;
  }
  gint offset = 0;
  g_object_get(entry, "scroll-offset", &offset, nullptr);
  // The entry scrolls its text so that the caret at the end shows.
  const bool endShows = offset + room >= need;
  if (endShows && std::string(window->GetToolTipText().utf8_str()) == text) return false;
  faults.push_back(line + (endShows ? ", without a tooltip showing it whole" : ", and does not show its end"));
  return true;
}

// A combo box of the program's own drawing shows its chosen text whole in
// its text area; an editable one, in the entry it is typed into.
void CheckComboText(wxComboCtrl& combo, std::vector<std::string>& faults) {
  const wxString value = combo.GetValue();
  if (value.empty()) return;
  if (EntryOf(combo.GetTextCtrl()) != nullptr) {
    CheckEntryText(combo.GetTextCtrl(), Describe(&combo), faults);
    return;
  }
  const wxRect area = combo.GetTextRect();
  const int need = combo.GetTextExtent(value).x + 2;
  if (area.width > 0 && area.width < need)
    faults.push_back(Describe(&combo) + ": its text area of " + std::to_string(area.width) +
                     " px cuts its chosen text \"" + std::string(value.utf8_str()) + "\" (needs " +
                     std::to_string(need) + ")");
}

bool LooksInside(const wxWindow* window);

// An edit field shows its text whole, as the rules above say: the
// toolkit's text and spin controls, and those inside a control whose parts
// the walk does not enter (a date picker's entry, a combo box's); and the
// program's time field, right of its inset and left of its arrows, where a
// longer text runs under the arrows with no "..." to say so.
void CheckEditText(wxWindow* window, std::vector<std::string>& faults, bool part = false) {
  if (auto* combo = dynamic_cast<wxComboCtrl*>(window)) {
    // Its own size's rule (CheckOwnSize) reads the combo box itself.
    if (part) CheckComboText(*combo, faults);
    return;
  }
  if (CheckEntryText(window, Describe(window), faults) || EntryOf(window) != nullptr) return;
  if (auto* time = dynamic_cast<CEGridTimeEdit*>(window)) {
    const wxString text = wxString::FromUTF8(time->GetText());
    const int room = time->GetClientSize().x - CEGridTimeEdit::kArrowWidth - CEGridTimeEdit::kTextInset;
    const int need = time->GetTextExtent(text).x;
    if (text.empty() || room <= 0 || need <= room) return;
    faults.push_back(Describe(window) + ": its text area of " + std::to_string(room) + " px cuts its text \"" +
                     std::string(text.utf8_str()) + "\" (needs " + std::to_string(need) + ")");
    return;
  }
  if (LooksInside(window)) return;  // its children are walked themselves
  for (wxWindow* child : window->GetChildren())
    if (child->IsShown() && !child->IsTopLevel()) CheckEditText(child, faults, true);
}

bool Shown(const wxWindow* window) { return window->IsShown() && !window->IsTopLevel(); }

// A control that shows its label whole only at its best size.
bool NeedsBestSize(const wxWindow* window) {
  if (const auto* text = dynamic_cast<const wxStaticText*>(window))
    return !text->GetLabel().empty() && !text->HasFlag(wxST_ELLIPSIZE_START) &&
           !text->HasFlag(wxST_ELLIPSIZE_MIDDLE) && !text->HasFlag(wxST_ELLIPSIZE_END);
  return dynamic_cast<const wxAnyButton*>(window) != nullptr ||
         dynamic_cast<const wxCheckBox*>(window) != nullptr ||
         dynamic_cast<const wxRadioButton*>(window) != nullptr ||
         dynamic_cast<const wxHyperlinkCtrl*>(window) != nullptr;
}

void CheckOwnSize(wxWindow* window, std::vector<std::string>& faults) {
  const wxSize size = window->GetSize();
  if (auto* text = dynamic_cast<wxStaticText*>(window);
      text != nullptr && !text->GetLabel().empty() && !NeedsBestSize(window)) {
    // Made to ellipsize: cut only where its window cannot grow.
    const wxString label = text->GetLabel();
    const int shortfall = text->GetTextExtent(label).x - text->GetClientSize().x;
    CheckEllipsis(window, Describe(window), std::string(label.utf8_str()), shortfall,
                  std::string(text->GetToolTipText().utf8_str()), faults);
    return;
  }
  if (auto* label = dynamic_cast<CStaticEx*>(window)) {
    CheckStaticEx(*label, faults);
    return;
  }
  if (auto* tree = dynamic_cast<wxTreeCtrl*>(window)) {
    CheckTreeItems(*tree, faults);
    return;
  }
  if (auto* combo = dynamic_cast<wxComboCtrl*>(window)) {
    CheckComboText(*combo, faults);
    return;
  }
  if (NeedsBestSize(window)) {
    window->InvalidateBestSize();
    const wxSize best = window->GetBestSize();
    // A pixel less in height shows the text whole (the label's own padding).
    if (size.x < best.x || size.y < best.y - 1)
      faults.push_back(Describe(window) + ": " + SizeText(size) + " is smaller than its best size " +
                       SizeText(best));
    return;
  }
  if (auto* button = dynamic_cast<CButtonEx*>(window)) {
    // The icon, the caption and the arrow with the face's 8-pixel margins
    // beside and 2-pixel margins above and below
    // (its best size also holds a least width of 75, which a small button
    // need not have).
    wxString label = button->GetLabel();
    label.Replace("&&", "\x01");
    label.Replace("&", "");
    label.Replace("\x01", "&");
    if (label.empty() || (button->GetButtonStyle() & BS_ICON) != 0) return;
    const wxFont font = button->GetFont().IsOk() ? button->GetFont() : *wxNORMAL_FONT;
    int width = 0, height = 0;
    button->GetTextExtent(label, &width, &height, nullptr, nullptr, &font);
    wxSize need(width + 16, height + 4);
    if (button->m_hIcon.IsOk() && (button->m_dwFlags & (kButtonIconLeft | kButtonIconRight)) != 0) {
      need.x += button->m_sizeIcon.x + CButtonEx::kIconGap;
      need.y = std::max(need.y, button->m_sizeIcon.y + 4);
    }
    if ((button->m_dwFlags & kButtonDropDown) != 0) need.x += CButtonEx::kArrowWidth;
    if (size.x < need.x || size.y < need.y)
      faults.push_back(Describe(window) + ": " + SizeText(size) + " cuts its caption (needs " +
                       SizeText(need) + ")");
    return;
  }
  if (auto* line = dynamic_cast<CSeparatorCtrl*>(window)) {
    // A heading's caption, painted at the top left, shows whole only at its best size.
    line->InvalidateBestSize();
    const wxSize best = line->GetBestSize();
    if (size.x < best.x || size.y < best.y)
      faults.push_back(Describe(window) + ": " + SizeText(size) + " cuts its caption (needs " +
                       SizeText(best) + ")");
    return;
  }
  if (auto* html = dynamic_cast<CHtmlStatic*>(window)) {
    // Laid out in its width, the text must end above its bottom edge.
    const wxSize client = html->GetClientSize();
    const wxSize need = GetHtmlLaidOutSize(*html, client.x);
    if (need.y > client.y)
      faults.push_back(Describe(window) + ": " + SizeText(client) + " cuts its text, laid out " +
                       SizeText(need));
    return;
  }
  if (auto* grid = dynamic_cast<CMonthGrid*>(window)) {
    // The month column's days, as laid out for the paint, end inside it.
    const int width = grid->GetClientSize().x;
    const int need = grid->GetLayout().TotalSize().x;
    if (need > width)
      faults.push_back(Describe(window) + ": " + std::to_string(width) +
                       " px wide cuts its days (laid out " + std::to_string(need) + ")");
    return;
  }
  if (auto* choice = dynamic_cast<wxChoice*>(window)) {
    // The chosen item shows whole: the best size less the widest item, plus it.
    // A combo box's text is its value, chosen or typed.
    const int chosen = choice->GetSelection();
    auto* combo = dynamic_cast<wxComboBox*>(window);
    const wxString shown = combo != nullptr ? combo->GetValue()
                           : chosen == wxNOT_FOUND ? wxString() : choice->GetString(chosen);
    if (shown.empty()) return;
    int widest = 0;
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
      widest = std::max(widest, choice->GetTextExtent(choice->GetString(i)).x);
    choice->InvalidateBestSize();
    const int need = choice->GetBestSize().x - widest + choice->GetTextExtent(shown).x;
    if (size.x < need)
      faults.push_back(Describe(window) + ": " + std::to_string(size.x) +
                       " px wide cuts its chosen item \"" + std::string(shown.utf8_str()) +
                       "\" (needs " + std::to_string(need) + ")");
    return;
  }
}

// The cell texts and titles of a report list against its columns' widths.
void CheckColumns(wxWindow* window, std::vector<std::string>& faults) {
  auto fault = [&](int column, const std::string& title, const std::string& what) {
    faults.push_back(Describe(window) + ": column " + std::to_string(column) + " \"" + title +
                     "\" " + what);
  };
  if (auto* list = dynamic_cast<CReportList*>(window)) {
    int first = 0, last = 0;
    ReportShownRows(*list, first, last);
    const int pane = list->GetRowAreaRect().width;
    bool paneNamed = false;  // one item cut by the pane is enough
    for (int column = 0; column < list->GetColumnCount(); ++column) {
      const int width = list->GetColumnWidth(column);
      const std::string title = list->GetColumnText(column);
      if (width <= 0) continue;  // a hidden column
      const int headingNeed = ReportHeadingExtent(*list, column);
      if ((list->GetListStyle() & LVS_NOCOLUMNHEADER) == 0 && width < headingNeed)
        fault(column, title,
              "is " + std::to_string(width) + " px, narrower than its title (" +
                  std::to_string(headingNeed) + ")");
      const bool cuts = ReportColumnCutsText(*list, column);
      const int left = list->GetColumnLeft(column);
      for (int row = first; row < last; ++row) {
        const int need = ReportCellExtent(*list, row, column);
        const std::string text = ReportCellText(*list, row, column);
        if (width < need && !cuts) {
          fault(column, title,
                "is " + std::to_string(width) + " px, narrower than row " + std::to_string(row) +
                    "'s \"" + text + "\" (" + std::to_string(need) + ")");
          break;
        }
        if (width < need) {
          // Drawn ending in "...": cut only where neither the list beside
          // its columns nor the window has room for the rest.
          const int spare = pane - list->GetTotalColumnWidth();
          if (need - width <= spare) {
            fault(column, title,
                  "cuts row " + std::to_string(row) + "'s \"" + text + "\" " + std::to_string(need - width) +
                      " px short, while the list has " + std::to_string(spare) + " px beside its columns");
            break;
          }
          if (CheckEllipsis(list, Describe(list) + ": column " + std::to_string(column) + " \"" + title + "\"",
                            text, need - width, ReportCellTip(*list, row, column), faults))
            break;
          continue;
        }
        // Whole in its column; the column's part past the pane is cut by it
        // (in list mode the pane scrolls through columns of items instead).
        const int right = list->GetColumnFormat(column) == LVCFMT_LEFT ? left + need : left + width;
        if (!paneNamed && !text.empty() && !list->IsListMode() && CheckItemCutByPane(*list, text, right - pane, pane, faults, true)) {
          paneNamed = true;
          break;
        }
        if (CheckItemTip(*list, text, ReportCellTip(*list, row, column), faults)) break;
      }
    }
    return;
  }
  if (auto* box = dynamic_cast<wxVListBox*>(window)) {
    // An owner-drawn list's rows are at least a line of its font high: a
    // row of a fixed height cuts its text at a larger font.
    const std::size_t shown = std::min<std::size_t>(box->GetItemCount(), box->GetVisibleRowsEnd());
    for (std::size_t item = box->GetVisibleRowsBegin(); item < shown; ++item) {
      const int height = box->GetItemRect(item).height;
      if (height > 0 && height < box->GetCharHeight()) {
        faults.push_back(Describe(window) + ": row " + std::to_string(item) + " is " +
                         std::to_string(height) + " px high, lower than a line of its font (" +
                         std::to_string(box->GetCharHeight()) + ")");
        break;
      }
    }
    return;
  }
  if (auto* box = dynamic_cast<wxListBox*>(window)) {
    // Every item shows whole in the box's width (a scroll bar aside), and
    // one ending in "..." whole in the box's tooltip.
    const int room = box->GetClientSize().x - 8;
    const std::string tip(box->GetToolTipText().utf8_str());
    for (unsigned int item = 0; item < box->GetCount(); ++item) {
      const std::string text(box->GetString(item).utf8_str());
      const int need = box->GetTextExtent(box->GetString(item)).x;
      if (need > room) {
        faults.push_back(Describe(window) + ": item " + std::to_string(item) + " \"" + text + "\" needs " +
                         std::to_string(need) + " px, the box shows " + std::to_string(room));
        break;
      }
      if (CheckItemTip(*box, text, tip, faults)) break;
    }
    return;
  }
  auto* list = dynamic_cast<wxListCtrl*>(window);
  if (list == nullptr || !list->InReportView()) return;
  const int first = list->GetTopItem();
  const int last = std::min(list->GetItemCount(), first + list->GetCountPerPage() + 1);
  const int imageWidth = list->GetImageList(wxIMAGE_LIST_SMALL) != nullptr
                             ? list->GetImageList(wxIMAGE_LIST_SMALL)->GetSize().x + 2
                             : 0;
  const int pane = list->GetClientSize().x;
  const bool kept = IsPaneKeptInItsWindow(*list);
  const std::string tip(list->GetToolTipText().utf8_str());
  bool paneNamed = false;  // one item cut by the pane is enough
  int left = 0;
  for (int column = 0; column < list->GetColumnCount(); ++column) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_FORMAT);
    list->GetColumn(column, item);
    const std::string title(item.GetText().utf8_str());
    const int width = list->GetColumnWidth(column);
    if (width <= 0) continue;
    const int headingNeed = list->GetTextExtent(item.GetText()).x + 2 * 6;
    if (!list->HasFlag(wxLC_NO_HEADER) && width < headingNeed)
      fault(column, title,
            "is " + std::to_string(width) + " px, narrower than its title (" +
                std::to_string(headingNeed) + ")");
    for (int row = first; row < last; ++row) {
      const wxString text = list->GetItemText(row, column);
      const std::string utf8(text.utf8_str());
      const int need = list->GetTextExtent(text).x + 2 * 4 + (column == 0 ? imageWidth : 0);
      // A list kept in its window (controls/TreeFit.h) ends a text its
      // column cuts in "...", as the library draws the toolkit's list; the
      // pointer over the row shows it whole. Past the pane, the pane cuts it.
      if (width < need && kept && left + width <= pane) {
        if (RowTipOf(list, row) == utf8) continue;
        faults.push_back(Describe(list) + ": item \"" + utf8 + "\" ends in \"...\" without a tooltip showing it whole");
        break;
      }
      if (width < need) {
        fault(column, title,
              "is " + std::to_string(width) + " px, narrower than row " + std::to_string(row) +
                  "'s \"" + utf8 + "\" (" + std::to_string(need) + ")");
        break;
      }
      // Whole in its column; the column's part past the pane is cut by it.
      const int right = item.GetAlign() == wxLIST_FORMAT_LEFT ? left + need : left + width;
      if (!paneNamed && !utf8.empty() && CheckItemCutByPane(*list, utf8, right - pane, pane, faults, true)) {
        paneNamed = true;
        break;
      }
      // A list whose tooltip follows its rows (ShowRowTips) shows the row's.
      const std::string rowTip = RowTipOf(list, row);
      if (CheckItemTip(*list, utf8, rowTip.empty() ? tip : rowTip, faults)) break;
    }
    left += width;
  }
}

// The texts a window paints itself (controls/DrawnTexts.h): each whole in
// the part of its rectangle within the client area (a pixel less in height
// shows a line whole, as for a label).
void CheckDrawnTexts(wxWindow* window, std::vector<std::string>& faults) {
  const wxRect client(window->GetClientSize());
  for (const SDrawnText& drawn : GetDrawnTexts(window)) {
    const wxRect shown = drawn.rect.Intersect(client);
    if (shown.width >= drawn.need.x && shown.height >= drawn.need.y - 1) continue;
    if (drawn.ellipsis && shown.height >= drawn.need.y - 1 && shown.width == drawn.rect.width) {
      CheckEllipsis(window, Describe(window) + ": its text", drawn.text, drawn.need.x - shown.width,
                    drawn.tip, faults);
      continue;
    }
    faults.push_back(Describe(window) + ": its text \"" + drawn.text + "\" shows in " +
                     SizeText(shown.GetSize()) + " at " + std::to_string(drawn.rect.x) + "," +
                     std::to_string(drawn.rect.y) + " of its client area " +
                     SizeText(client.GetSize()) + ", needs " + SizeText(drawn.need));
  }
}

// Windows whose children are their own business (a native composite's parts).
bool LooksInside(const wxWindow* window) {
  if (dynamic_cast<const wxStaticBox*>(window) != nullptr) return true;
  if (dynamic_cast<const wxBookCtrlBase*>(window) != nullptr) return true;
  if (dynamic_cast<const CReportList*>(window) != nullptr) return false;
  return dynamic_cast<const wxControl*>(window) == nullptr;
}

void CheckChildren(wxWindow* parent, std::vector<std::string>& faults) {
  std::vector<wxWindow*> shown;
  // A frame's tool bar and status bar lie around its client area, where the
  // toolkit puts them, not in it.
  const auto* frame = dynamic_cast<const wxFrame*>(parent);
  const auto frameBar = [frame](const wxWindow* child) {
    return frame != nullptr && (child == frame->GetToolBar() || child == frame->GetStatusBar());
  };
  for (wxWindow* child : parent->GetChildren())
    if (Shown(child) && !frameBar(child)) shown.push_back(child);
  const bool scrolls = dynamic_cast<wxScrollHelperBase*>(parent) != nullptr;
  const bool book = dynamic_cast<wxBookCtrlBase*>(parent) != nullptr;
  const wxSize client = ChildArea(parent);
  for (wxWindow* child : shown) {
    const wxRect rect = child->GetRect();
    if (!scrolls && !book && rect.width > 0 && rect.height > 0 &&
        (rect.x < 0 || rect.y < 0 || rect.GetRight() >= client.x || rect.GetBottom() >= client.y))
      faults.push_back(Describe(child) + ": at " + std::to_string(rect.x) + "," +
                       std::to_string(rect.y) + " size " + SizeText(rect.GetSize()) +
                       ", partly outside its parent " + Describe(parent) + "'s client area " +
                       SizeText(client));
  }
  if (!book) {
    for (size_t i = 0; i < shown.size(); ++i) {
      for (size_t j = i + 1; j < shown.size(); ++j) {
        wxWindow* a = shown[i];
        wxWindow* b = shown[j];
        const wxRect ra = a->GetRect(), rb = b->GetRect();
        if (ra.IsEmpty() || rb.IsEmpty() || !ra.Intersects(rb)) continue;
        // The size grip lies over the window's corner on purpose.
        if (dynamic_cast<CSizeGripper*>(a) != nullptr || dynamic_cast<CSizeGripper*>(b) != nullptr)
          continue;
        const bool aBox = dynamic_cast<wxStaticBox*>(a) != nullptr;
        const bool bBox = dynamic_cast<wxStaticBox*>(b) != nullptr;
        if (aBox != bBox) {
          // A control laid out inside a group box is fine; one across its frame is not.
          const wxRect box = aBox ? ra : rb, inner = aBox ? rb : ra;
          if (box.Contains(inner)) continue;
          faults.push_back(Describe(aBox ? b : a) + ": crosses the frame of the group box " +
                           Describe(aBox ? a : b));
          continue;
        }
        faults.push_back(Describe(a) + " and " + Describe(b) + ": overlap (" +
                         SizeText(ra.Intersect(rb).GetSize()) + " in common)");
      }
    }
  }
  for (wxWindow* child : shown) {
    const size_t before = faults.size();
    CheckOwnSize(child, faults);
    CheckEditText(child, faults);
    CheckColumns(child, faults);
    // A window that one of its own rules finds cut (a heading, a month
    // grid, a time field) is not read again for the texts it paints: that
    // rule names the fault plainer, and once.
    if (faults.size() == before) CheckDrawnTexts(child, faults);
    if (LooksInside(child)) CheckChildren(child, faults);
  }
}

}  // namespace

std::vector<std::string> FindLayoutFaults(wxWindow* top) {
  std::vector<std::string> faults;
  if (top == nullptr || !top->IsShown()) return {"the window is not shown"};
  CheckColumns(top, faults);
  CheckDrawnTexts(top, faults);
  CheckChildren(top, faults);
  return faults;
}

namespace {

// Counts the paint events of every window, before any handler sees them.
class CPaintCounter : public wxEventFilter {
 public:
  CPaintCounter() { wxEvtHandler::AddFilter(this); }
  ~CPaintCounter() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_PAINT)
      if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow)) ++paints[window];
    return Event_Skip;
  }
  std::map<wxWindow*, int> paints;
};

bool IsWithin(wxWindow* window, wxWindow* top) {
  for (; window != nullptr; window = window->GetParent())
    if (window == top) return true;
  return false;
}

}  // namespace

std::vector<std::string> FindWindowsRepaintingWhenIdle(wxWindow* top, int spanMs) {
  std::vector<std::string> looping;
  CPaintCounter counter;
  const auto end = gui_pump::Clock::now() + std::chrono::milliseconds(spanMs);
  while (gui_pump::Clock::now() < end) {
    if (!gui_pump::PumpOnce()) gui_pump::WaitForX(2);
  }
  for (const auto& [window, paints] : counter.paints) {
    if (paints < 3 || !IsWithin(window, top)) continue;
    looping.push_back(ClassName(window) + " \"" + window->GetLabel().ToStdString(wxConvUTF8) + "\" painted " +
                      std::to_string(paints) + " times while idle");
  }
  return looping;
}

namespace {

// Whether every edit field under `window` that shows on screen has been
// placed by the toolkit at the width it was given.
bool EntriesPlaced(wxWindow* window) {
  if (!window->IsShownOnScreen()) return true;
  if (EntryOf(window) != nullptr && gtk_widget_get_allocated_width(window->m_widget) != window->GetSize().x)
    return false;
  for (wxWindow* child : window->GetChildren())
    if (!child->IsTopLevel() && !EntriesPlaced(child)) return false;
  return true;
}

}  // namespace

void PumpUntilEntriesPlaced(wxWindow* top) {
  PumpUntil([top] { return EntriesPlaced(top); }, std::chrono::seconds(2));
}

std::string JoinLayoutFaults(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

void ExpectKeepsLayoutWhenResized(wxWindow* window, const std::string& name, const char* pending) {
  if (!window->HasFlag(wxRESIZE_BORDER) || dynamic_cast<wxDialog*>(window) == nullptr) return;
  PumpIdle();
  const wxSize opened = window->GetSize();
  struct SStep {
    const char* what;
    wxSize size;
  } const steps[] = {{"widened", opened + wxSize(240, 160)},
                     {"narrowed", window->GetMinSize().IsFullySpecified() ? window->GetMinSize() : opened}};
  // A window that only grows one way (a fixed height, say) is given no more
  // than its largest size; waiting for a size it refuses would only wait out
  // the limit.
  const wxSize largest = window->GetMaxSize();
  const auto within = [&](wxSize size) {
    if (largest.x > 0) size.x = std::min(size.x, largest.x);
    if (largest.y > 0) size.y = std::min(size.y, largest.y);
    return size;
  };
  for (const SStep& step : steps) {
    SCOPED_TRACE(step.what);
    const wxSize size = within(step.size);
    window->SetSize(size);
    // The toolkit places the children once the window manager has sized it,
    // a group box's inner area a frame after the controls in it.
    PumpUntil([&] { return window->GetSize() == size; });
    PumpUntilEntriesPlaced(window);
    // On a busy machine the toolkit may place them later than that: what
    // is still wrong once it has nothing left to do is a fault.
    if (!PumpUntil([&] { return FindLayoutFaults(window).empty(); }, std::chrono::seconds(2))) PumpIdle();
    const std::vector<std::string> faults = FindLayoutFaults(window);
    if (pending != nullptr && !faults.empty())
      GTEST_SKIP() << name << " (" << pending << "):\n" << JoinLayoutFaults(faults);
    EXPECT_TRUE(faults.empty()) << name << ", " << step.what << ":\n" << JoinLayoutFaults(faults);
  }
}

void ExpectLaidOutForItsText(wxWindow* window, const std::string& shot, const char* pending) {
  if (const char* folder = std::getenv("ZOLM_SCREENSHOTS")) {
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(gallery_support::SaveWindowPng(window, std::string(folder) + "/" + shot + ".png"));
  }
  PumpUntilEntriesPlaced(window);
  const std::vector<std::string> faults = FindLayoutFaults(window);
  if (pending != nullptr && !faults.empty())
    GTEST_SKIP() << shot << " (" << pending << "):\n" << JoinLayoutFaults(faults);
  EXPECT_TRUE(faults.empty()) << shot << ":\n" << JoinLayoutFaults(faults);
}
