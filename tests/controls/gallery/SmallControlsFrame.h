// The gallery's second frame: the small controls dialogs and views are
// built from (painted statics, flat buttons, the hot-spot list, number
// fields with spins, clickable edits, the check-box tree, the icon drop
// list, the HTML and hyperlink labels). What they report to their parent
// shows in the status line at the bottom. Part of the gallery header.
#pragma once

#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/ControlEvents.h"
#include "controls/DecSpinButtonCtrl.h"
#include "controls/DropList.h"
#include "controls/EditEx.h"
#include "controls/HotSpotListBox.h"
#include "controls/HtmlStatic.h"
#include "controls/IExploreCtrl.h"
#include "controls/MsgBox.h"
#include "controls/NoBorderButton.h"
#include "controls/NumEdit.h"
#include "controls/StaticEx.h"
#include "controls/TreeCtrlEx.h"
#include "core/gui/Drawing.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"

namespace gallery {

// Builds a window that shows the small controls side by side in fixed states, and reports what the
// user does with them in one status line. The constructor runs the Build functions, which place
// controls on one panel in three columns, then creates the status line and binds the panel's
// handlers. Command events climb from a control to its parent, so the handlers on the panel
// receive them and turn them into text through Status. The hot-spot list also calls back into the
// frame to paint its rows, and the message box button steps through GalleryMessages.
inline wxFont SmallControlsFont(int height = -11, int weight = FW_NORMAL) {
  LogFont font;
  font.height = height;
  font.weight = weight;
  font.faceName = "MS Sans Serif";
  return CreateFontIndirect(font);
}

// The texts of the HTML label: every tag once.
inline constexpr const char* kHtmlSample =
    "<b>Bold</b>, <i>italic</i>, <u>underlined</u>, <strike>struck</strike>, <B>BOLD</B> "
    "and <Bx> as text.<br>"
    "<font color=\"red\" size=\"3\">Red, 3 pixels taller</font>, "
    "<font bgcolor=\"#FFFF00\">on yellow</font>, <font color=\"0,128,0\" face=\"Arial\">green "
    "Arial</font>, <FONT COLOR=\"Navy\"><I>navy italic</I></FONT>.<br>"
    "A <a href=\"https://example.org\">link</a> is blue and underlined. A long sentence wraps "
    "inside the label and continues on the next line without its leading spaces.";

// The message boxes of the gallery: one of each button set.
struct SGalleryMessage {
  // Points at a string literal, so nothing has to be copied or freed.
  const char* text;
  // One MB_ button set combined with one MB_ICON flag, passed unchanged to ShowMsgBox.
  UINT type;
};
// The list is built at the first call and lives until the program ends, so references to its
// entries stay valid. ShowNextMessage walks it in this order and takes its length from size(), so
// an entry can be added without another change; an empty list would make its modulo divide by
// zero.
inline const std::vector<SGalleryMessage>& GalleryMessages() {
  static const std::vector<SGalleryMessage> messages = {
      {"The workout was saved.", MB_OK | MB_ICONINFORMATION},
      {"Replace the meal with the copied one?", MB_OKCANCEL | MB_ICONQUESTION},
      {"The heart-rate monitor does not answer.", MB_ABORTRETRYIGNORE | MB_ICONERROR},
      {"Save the changes to the profile before closing?", MB_YESNOCANCEL | MB_ICONEXCLAMATION},
      {"Delete it?", MB_YESNO | MB_ICONQUESTION},
      {"The file could not be read. It may be in use by another program; close that program "
       "and try again.",
       MB_RETRYCANCEL | MB_ICONWARNING},
  };
  return messages;
}

// Counting starts above wxID_HIGHEST to keep these ids out of the range wx reserves for its stock
// ids.
enum {
  kIdHotSpotList = wxID_HIGHEST + 100,
  kIdTree,
  kIdClickEdit,
  kIdLink,
  kIdNotifyLink,
  kIdFlatButton,
  kIdShowMessage,
};

// The frame keeps raw pointers to its controls, but wx owns those windows through their parents
// and deletes them. The image list is the exception: it is no window, so the frame holds it in a
// unique_ptr.
class CSmallControlsFrame : public wxFrame {
 public:
  // The resize border is taken out of the frame style because the controls sit at absolute
  // positions and no sizer would move them.
  explicit CSmallControlsFrame(wxWindow* parent)
      : wxFrame(parent, wxID_ANY, "Small controls", wxDefaultPosition, wxDefaultSize,
                wxDEFAULT_FRAME_STYLE & ~wxRESIZE_BORDER) {
    m_panel = new wxPanel(this);
    // Set before the Build functions run, since a child takes over its parent's font when it is
    // created, not later.
    m_panel->SetFont(SmallControlsFont());
    // Three columns start at x = 10, 330 and 650, and their blocks are at most about 300 wide,
    // which leaves gaps of 20. The second argument is the top of a block and has to clear the
    // block above: the statics end at 178 + 32 = 210, so the flat buttons start at 218.
    BuildStatics(10, 8);
    BuildFlatButtons(10, 218);
    BuildHotSpotList(10, 308);
    BuildNumbers(330, 8);
    BuildTree(330, 200);
    BuildDropList(650, 8);
    BuildLabels(650, 60);
    // Created after the blocks and before the handlers. Status dereferences m_status, so no
    // handler may run before this line; events raised while the blocks are being filled find
    // nothing bound yet.
    m_status = new wxStaticText(m_panel, wxID_ANY, "Click, type or tick something.",
                                wxPoint(10, 446), wxSize(940, 18), wxST_NO_AUTORESIZE);
    // The event's id names the list, not the spot, so the spot number is read from the list
    // itself.
    m_panel->Bind(EVT_ZOLM_HOTSPOT, [this](wxCommandEvent& e) {
      Status(wxString::Format("Hot spot %d of the list %d pressed.", m_hotSpots->m_pressedHotSpot,
                              e.GetId()));
    });
    // The tick is asked of the tree while the event is handled, so the text gives the state the
    // tree holds at that moment.
    m_panel->Bind(EVT_ZOLM_TREE_CHECK, [this](wxTreeEvent& e) {
      Status(wxString::Format("\"%s\" %s.", m_tree->GetItemText(e.GetItem()),
                              m_tree->GetCheck(e.GetItem()) ? "ticked" : "cleared"));
    });
    m_panel->Bind(EVT_ZOLM_EDIT_CLICK, [this](wxCommandEvent& e) {
      Status(wxString::Format("Click in the edit %d, caret at %ld.", e.GetId(),
                              m_clickEdit->GetInsertionPoint()));
    });
    m_panel->Bind(EVT_ZOLM_EDIT_DBLCLICK, [this](wxCommandEvent& e) {
      Status(wxString::Format("Double click in the edit %d.", e.GetId()));
    });
    m_panel->Bind(EVT_ZOLM_LINK_CLICKED, [this](wxCommandEvent& e) {
      Status(wxString::Format("Link %d pressed (notify only).", e.GetId()));
    });
    m_panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
      if (e.GetId() == kIdShowMessage) ShowNextMessage();
      else Status(wxString::Format("Flat button %d clicked.", e.GetId()));
    });
    // Sizes the inside of the frame, so title bar and borders come on top. The right column ends
    // at 650 + 300 = 950 and the status line at 446 + 18 = 464, both just inside 960 x 470.
    SetClientSize(960, 470);
  }

  // The getters hand out pointers set during construction. The caller must not delete them, and
  // they are good only as long as the frame's windows exist.
  CDropList* GetDropList() const { return m_dropList; }
  CHtmlStatic* GetHtml() const { return m_html; }
  CTreeCtrlEx* GetTree() const { return m_tree; }
  CStaticEx* GetBlackRect() const { return m_blackRect; }
  CIExploreCtrl* GetLink() const { return m_link; }

 private:
  // The label starts empty and gets its text after the bold font. With wxST_NO_AUTORESIZE it keeps
  // the given width and 16 pixels of height, so a long heading does not grow over the next column.
  static void Heading(wxWindow* parent, const wxString& text, int x, int y, int width = 300) {
    auto* label = new wxStaticText(parent, wxID_ANY, "", wxPoint(x, y), wxSize(width, 16),
                                   wxST_NO_AUTORESIZE);
    label->SetFont(SmallControlsFont(-11, FW_BOLD));
    label->SetLabel(text);
  }
  void Status(const wxString& text) { m_status->SetLabel(text); }

  // Returns the control so that the caller can set its public drawing fields, or replace the font
  // given here, before it is first shown. The panel owns it.
  CStaticEx* MakeStatic(const wxString& text, int x, int y, int width, int height,
                        DWORD style = SS_LEFT) {
    auto* control = new CStaticEx(m_panel, wxID_ANY, text, wxPoint(x, y), wxSize(width, height), style);
    control->SetFont(SmallControlsFont());
    return control;
  }

  // y runs down the column as a cursor: each step is the height of the row just placed plus a gap.
  // From y = 8 the rows start at 26, 56, 84, 110, 134 and 178. A taller row needs a larger step,
  // and the block below must then move as well.
  void BuildStatics(int x, int y) {
    Heading(m_panel, "Painted statics", x, y);
    y += 18;
    m_blackRect = MakeStatic("", x, y, 40, 24, SS_BLACKRECT);
    MakeStatic("", x + 48, y, 40, 24, SS_GRAYRECT);
    MakeStatic("", x + 96, y, 40, 24, SS_WHITERECT);
    auto* styled = MakeStatic("Style 4, centred", x + 144, y, 156, 24, SS_CENTER | SS_CENTERIMAGE);
    styled->m_backStyle = 4;
    styled->m_backColor = RGB(70, 130, 180);
    styled->m_textColor = RGB(255, 255, 255);
    styled->m_flags = kStaticSingleLine;
    y += 30;
    auto* shadow = MakeStatic("White text with a shadow", x, y, 300, 22, SS_LEFT | SS_CENTERIMAGE);
    // Replaces the normal font that MakeStatic has just set.
    shadow->SetFont(SmallControlsFont(-14, FW_BOLD));
    shadow->m_backStyle = 9;
    shadow->m_backColor = RGB(70, 130, 180);
    shadow->m_textColor = RGB(255, 255, 255);
    shadow->m_flags = kStaticShadow | kStaticSingleLine;
    y += 28;
    auto* ellipsis = MakeStatic("A long text that does not fit its control ends in dots", x, y,
                                190, 18);
    ellipsis->m_flags = kStaticEllipsis | kStaticSingleLine;
    ellipsis->m_backColor = RGB(255, 255, 255);
    auto* corner = MakeStatic("Corner", x + 200, y, 100, 20);
    corner->m_showCorner = TRUE;
    corner->m_cornerColor = RGB(200, 40, 40);
    corner->m_backColor = RGB(255, 255, 225);
    y += 26;
    auto* tip = MakeStatic("", x, y, 16, 16, SS_ICON);
    tip->LoadTipIcon();
    MakeStatic("Tip: the icon is resource 400 at 16 x 16.", x + 22, y + 1, 278, 16);
    y += 24;
    auto* icon = MakeStatic("", x, y, 40, 40, SS_ICON);
    icon->m_hIcon = LoadIconResource(IDI_HEALTH);
    icon->m_iconWidth = 24;
    icon->m_iconHeight = 24;
    auto* disabled = MakeStatic("Disabled text is grey.", x + 50, y + 12, 250, 16);
    disabled->Disable();
    y += 44;
    auto* wrapped = MakeStatic("A message line that breaks at word ends when it is longer than "
                               "its control.", x, y, 300, 32);
    wrapped->m_backColor = RGB(235, 240, 250);
  }

  void BuildFlatButtons(int x, int y) {
    Heading(m_panel, "Flat buttons: normal, hot, pressed", x, y);
    y += 18;
    const char* captions[] = {"Normal", "Hot", "Pressed"};
    // A step of 102 for buttons 96 wide leaves gaps of 6: with x = 10 they start at 10, 112 and
    // 214.
    for (int i = 0; i < 3; ++i) {
      auto* button = new CNoBorderButton(captions[i], 0, wxRect(x + i * 102, y, 96, 26), m_panel,
                                         kIdFlatButton + i);
      button->SetFont(SmallControlsFont());
      button->SetBaseColors(RGB(214, 226, 244), RGB(255, 214, 140));
      button->m_hIcon = LoadIconResource(i == 2 ? IDI_EDIT : IDI_ADD, wxSize(16, 16));
      // Pressed is drawn only while hot, as when the pointer is over it.
      if (i >= 1) button->m_hot = TRUE;
      // The third button is given both m_hot and the pressed state, the second only m_hot, the
      // first neither.
      if (i == 2) button->SetState(true);
    }
    auto* right = new CNoBorderButton("Icon right", 0, wxRect(x, y + 32, 140, 26), m_panel,
                                      kIdFlatButton + 3);
    right->SetFont(SmallControlsFont());
    right->SetGradientColors(RGB(250, 250, 250), RGB(200, 210, 225), RGB(255, 240, 200),
                             RGB(250, 200, 120));
    right->m_backStyle = 0;
    right->m_hIcon = LoadIconResource(IDI_DELETE, wxSize(16, 16));
    right->m_iconPos = CNoBorderButton::kIconRight;
    auto* show = new CNoBorderButton("Show a message box", 0, wxRect(x + 150, y + 32, 150, 26),
                                     m_panel, kIdShowMessage);
    show->SetFont(SmallControlsFont());
  }

  void BuildHotSpotList(int x, int y) {
    Heading(m_panel, "Hot-spot list (row 1 selected, spot 0 pressed)", x, y);
    m_hotSpots = new CHotSpotListBox(m_panel, kIdHotSpotList, wxPoint(x, y + 18), wxSize(300, 106));
    m_hotSpots->SetItemHeight(20);
    for (const char* row : {"Breakfast", "Lunch", "Dinner", "Snack", "Supper"})
      m_hotSpots->AddString(row);
    // A spot's place in this vector is its number: DrawHotSpotRow compares it with
    // m_pressedHotSpot, and the status line prints it.
    m_hotSpots->m_hotSpots = {HotSpot(-20, 2, -4, -2), HotSpot(-40, 2, -24, -2)};
    m_hotSpots->SetSelection(1);
    // Captures the frame, because the drawing reads and clears m_showPressedSpot.
    m_hotSpots->SetDrawItemHandler([this](const SListBoxDrawItem& item) { DrawHotSpotRow(item); });
  }

  // Paints one row from scratch: background, text, then the hot spots if the row is selected. The
  // font and colours are set on each call, so nothing depends on what an earlier row left in the
  // device context.
  void DrawHotSpotRow(const SListBoxDrawItem& item) {
    CHotSpotListBox& list = *item.control;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillSolidRect(item.dc, item.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    item.dc.SetFont(SmallControlsFont());
    item.dc.SetTextForeground(ToWxColour(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
    item.dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    wxRect text = item.rcItem;
    text.x += 4;
    DrawText(item.dc, std::string(list.GetText(item.itemId).utf8_str()), text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Unselected rows end here, so they show no spots and cannot reach the reset of
    // m_showPressedSpot at the end.
    if (!selected) return;
    // The hot spots: raised, or sunken while pressed with the pointer inside
    // (the gallery starts with spot 0 shown pressed).
    for (int i = 0; i < static_cast<int>(list.m_hotSpots.size()); ++i) {
      wxRect spot;
      // A spot for which the list gives no rectangle is left out; the others are still drawn.
      if (!list.GetHotSpotRect(i, &spot)) continue;
      // While the list tracks the mouse, its own state decides, and a pressed spot rises again
      // when the pointer leaves it. Otherwise spot 0 looks pressed as long as m_showPressedSpot
      // holds.
      const bool pressed = list.m_tracking ? (list.m_pressedInside && list.m_pressedHotSpot == i)
                                           : (m_showPressedSpot && i == 0);
      FillSolidRect(item.dc, spot, pressed ? RGB(160, 170, 190) : RGB(236, 236, 236));
      const wxPen light(wxColour(255, 255, 255)), dark(wxColour(90, 90, 90));
      // Light above and left with dark below and right looks raised; swapping the two pens makes
      // the same four lines look sunken. These are references to the two pens above, not copies.
      const wxPen& topLeft = pressed ? dark : light;
      const wxPen& bottomRight = pressed ? light : dark;
      LineTo(item.dc, topLeft, spot.GetTopLeft(), wxPoint(RectRight(spot), spot.y));
      LineTo(item.dc, topLeft, spot.GetTopLeft(), wxPoint(spot.x, RectBottom(spot)));
      // The bottom and right lines come second, so their colour stays where they cross the top and
      // left ones.
      LineTo(item.dc, bottomRight, wxPoint(spot.x, RectBottom(spot) - 1),
             wxPoint(RectRight(spot), RectBottom(spot) - 1));
      LineTo(item.dc, bottomRight, wxPoint(RectRight(spot) - 1, spot.y),
             wxPoint(RectRight(spot) - 1, RectBottom(spot)));
    }
    // The first real press ends the staged one for good. The flag is cleared after the loop, so it
    // has one value for all spots of this row.
    if (list.m_tracking) m_showPressedSpot = false;
  }

  // Rows are placed by measured heights, because the native edit and spin differ in size between
  // platforms.
  void BuildNumbers(int x, int y) {
    Heading(m_panel, "Number fields with spins, clickable edits", x, y);
    y += 18;
    // One field and its spin a row: GTK's spin button is wide.
    auto* decimal = new CNumEdit(TRUE, m_panel, wxID_ANY, "", wxPoint(x, y), wxSize(90, -1));
    decimal->SetFloatValue(2.5f, 1);
    // The spin keeps its own height: GTK's spin button cannot be made lower
    // than its buttons.
    auto* spin = new CDecSpinButtonCtrl(m_panel, wxID_ANY, wxPoint(x + 92, y));
    // The taller of field and spin sets the row step, so the next row cannot overlap either of
    // them.
    const int height = std::max(decimal->GetSize().y, spin->GetSize().y);
    spin->SetBuddy(decimal);
    spin->SetRange32(0, 100);
    spin->SetDecimalPlaces(1);
    // The spin starts at x + 92 and the note at x + 100 plus the spin's width, so the gap is 8
    // pixels however wide the platform makes the spin.
    auto* note = new wxStaticText(m_panel, wxID_ANY, "0..100, tenths", wxPoint(x + 100 + spin->GetSize().x, y + 6));
    note->SetFont(SmallControlsFont());
    y += height + 6;
    auto* whole = new CNumEdit(FALSE, m_panel, wxID_ANY, "", wxPoint(x, y), wxSize(90, -1));
    whole->SetIntValue(42);
    auto* wholeSpin = new CDecSpinButtonCtrl(m_panel, wxID_ANY, wxPoint(x + 92, y));
    wholeSpin->SetBuddy(whole);
    wholeSpin->SetRange32(0, 1000);
    wholeSpin->SetDecimalPlaces(0);
    auto* wholeNote = new wxStaticText(m_panel, wxID_ANY, "0..1000, whole", wxPoint(x + 100 + wholeSpin->GetSize().x, y + 6));
    wholeNote->SetFont(SmallControlsFont());
    y += height + 8;
    new CEditEx(m_panel, wxID_ANY, "Read-only: grey on white", wxPoint(x, y), wxSize(300, -1),
                wxTE_READONLY);
    y += height + 8;
    m_clickEdit = new CEditEx(m_panel, kIdClickEdit, "Click or double-click here", wxPoint(x, y),
                              wxSize(300, -1));
  }

  void BuildTree(int x, int y) {
    Heading(m_panel, "Check-box tree", x, y);
    // The root is hidden, so \"Foods\" is never seen and the three groups form the top level.
    m_tree = new CTreeCtrlEx(m_panel, kIdTree, wxPoint(x, y + 18), wxSize(300, 220),
                             wxTR_DEFAULT_STYLE | wxTR_HIDE_ROOT, TVS_CHECKBOXES);
    const wxTreeItemId root = m_tree->AddRoot("Foods");
    // The first string of a row is the group, the other three are its children. The inner loop
    // relies on exactly four strings per row.
    const char* groups[][4] = {{"Fruit", "Apples", "Pears", "Cherries"},
                               {"Vegetables", "Carrots", "Peas", "Leeks"},
                               {"Dairy", "Milk", "Cheese", "Yoghurt"}};
    for (const auto& group : groups) {
      const wxTreeItemId parent = m_tree->AppendItem(root, group[0]);
      for (int i = 1; i < 4; ++i) {
        const wxTreeItemId item = m_tree->AppendItem(parent, group[i]);
        // Skips the middle child, so that each group shows both states: Apples and Cherries are
        // ticked, Pears is not.
        if (i != 2) m_tree->SetCheck(item, true);
      }
      // Opened only after its children are in, as an item without children has nothing to expand.
      m_tree->Expand(parent);
    }
    // Ticks the first group, Fruit, itself. GetFirstChild writes to the cookie by reference, so it
    // needs a variable even though the walk is not continued.
    m_tree->SetCheck(m_tree->GetFirstChild(root, m_cookie), true);
  }

  void BuildDropList(int x, int y) {
    Heading(m_panel, "Icon drop list", x, y);
    // The order of adding gives the image numbers used in the rows below: add 0, edit 1, delete 2,
    // health 3.
    m_images = std::make_unique<wxImageList>(16, 16, false);
    for (int id : {IDI_ADD, IDI_EDIT, IDI_DELETE, IDI_HEALTH})
      m_images->Add(LoadIconResource(id, wxSize(16, 16)));
    m_dropList = new CDropList(m_panel, wxID_ANY, wxPoint(x, y + 18), wxSize(300, -1));
    // The drop list gets a plain pointer; the frame remains the owner, so m_images must not be
    // replaced while the list still uses it.
    m_dropList->m_pImageList = m_images.get();
    m_dropList->m_hFont = SmallControlsFont();
    m_dropList->m_nItemHeight = 18;
    struct Row {
      const char* text;
      // Tells which of the optional fields count. The zeros in the other fields are fillers: the
      // plain row has image 0 but no DLIF_IMAGE, so it is not meant to show the add icon.
      UINT mask;
      int image;
      COLORREF back, text_color;
      bool bold;
    };
    const Row rows[] = {
        {"Plain text only", 0, 0, 0, 0, false},
        {"Add, with an icon", DLIF_IMAGE, 0, 0, 0, false},
        {"Edit, on light green", DLIF_IMAGE | DLIF_BACKCOLOR, 1, RGB(210, 240, 210), 0, false},
        {"Delete, in red", DLIF_IMAGE | DLIF_TEXTCOLOR, 2, 0, RGB(200, 0, 0), false},
        {"Health, bold on blue", DLIF_IMAGE | DLIF_BACKCOLOR | DLIF_TEXTCOLOR | DLIF_FONT, 3,
         RGB(70, 130, 180), RGB(255, 255, 255), true},
    };
    for (const Row& row : rows) {
      DLITEM item;
      item.mask = row.mask;
      item.pszText = row.text;
      item.iImage = row.image;
      item.clrBack = row.back;
      item.clrText = row.text_color;
      // Goes together with DLIF_FONT in the row's mask; a new bold row needs both.
      if (row.bold) item.hFont = SmallControlsFont(-11, FW_BOLD);
      m_dropList->InsertItem(item, -1);
    }
    m_dropList->SetSelection(2);
  }

  // Called with y = 60, it puts the HTML heading at 210 and the label at 228 to 338. The next
  // heading is at 346 and the links at 364 and 386, clear of the status line at 446.
  void BuildLabels(int x, int y) {
    // Below the drop list's field; its open list covers part of this.
    y += 150;
    Heading(m_panel, "HTML label", x, y);
    m_html = new CHtmlStatic(m_panel, wxID_ANY, "", wxPoint(x, y + 18), wxSize(300, 110));
    m_html->SetFont(SmallControlsFont());
    m_html->m_clrBack = RGB(255, 255, 255);
    m_html->SetLabel(kHtmlSample);
    y += 136;
    Heading(m_panel, "Hyperlink labels (opens; notify only, right)", x, y);
    m_link = new CIExploreCtrl(m_panel, kIdLink, "https://example.org", wxPoint(x, y + 18),
                               wxSize(300, 18), SS_LEFT);
    auto* notify = new CIExploreCtrl(m_panel, kIdNotifyLink, "Show the details", wxPoint(x, y + 40),
                                     wxSize(300, 18), SS_RIGHT);
    // Makes this label report its click, which the panel shows in the status line, instead of
    // opening anything.
    notify->m_bNotifyOnly = TRUE;
  }

  // The box returns its answer before the status text is set, so the line always tells the result
  // of the latest box.
  void ShowNextMessage() {
    const auto& messages = GalleryMessages();
    // The counter only grows and the modulo wraps it: with six messages, counts 0 to 5 show each
    // once and count 6 shows the first again.
    const SGalleryMessage& message = messages[m_nextMessage++ % messages.size()];
    const int answer = ShowMsgBox(message.text, message.type, "GalleryMessage", -1);
    // A tick in "Don't show this message again" is not kept beyond the click.
    CMsgBox::SetMessageEnabled("GalleryMessage", FALSE);
    Status(wxString::Format("The message box answered %d.", answer));
  }

  wxPanel* m_panel = nullptr;
  wxStaticText* m_status = nullptr;
  CStaticEx* m_blackRect = nullptr;
  CHotSpotListBox* m_hotSpots = nullptr;
  // True until a selected row is painted while the list tracks the mouse; it is not set again.
  bool m_showPressedSpot = true;
  CEditEx* m_clickEdit = nullptr;
  CTreeCtrlEx* m_tree = nullptr;
  wxTreeItemIdValue m_cookie = nullptr;
  std::unique_ptr<wxImageList> m_images;
  CDropList* m_dropList = nullptr;
  CHtmlStatic* m_html = nullptr;
  CIExploreCtrl* m_link = nullptr;
  // Counts the boxes shown so far, not an index: it has to be reduced by the list's length before
  // use.
  std::size_t m_nextMessage = 0;
};

}  // namespace gallery
