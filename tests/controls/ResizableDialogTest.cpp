#include "controls/ResizableDialog.h"
#include "controls/Anchoring.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "core/system/AppSettings.h"
#include "core/gui/GdiCompat.h"
#include "core/gui/ResourceImages.h"
#include "platform/Registry.h"
#include "tests/support/GuiPump.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestInput.h"

namespace {

constexpr char kSection[] = "{C56A896B-CB4E-4E91-9D68-065F1BF9C55E}";
constexpr char kSectionPath[] =
    "SOFTWARE\\Quorvel\\ZOLM\\Settings\\{C56A896B-CB4E-4E91-9D68-065F1BF9C55E}";
const wxSize kDesigned(400, 300);
const wxRect kParentRect(100, 100, 800, 600);

// Runs the toolkit's events until done() holds; false when it never does.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A dialog shaped like the record editors: children placed by hand, then
// anchored in the opening.
class CTestDialog : public CResizableDialog {
 public:
  static constexpr int kByIdId = 1300;

  CTestDialog(const std::string& section, wxWindow* parent)
      : CResizableDialog(2100, section, parent) {
    SetSize(kDesigned);
    const wxSize client = GetClientSize();
    list = new wxWindow(this, wxID_ANY, wxPoint(10, 10), wxSize(client.x - 120, client.y - 60));
    ok = new wxButton(this, wxID_OK, "OK", wxPoint(client.x - 100, client.y - 40), wxSize(80, 28));
    middle = new wxWindow(this, wxID_ANY, wxPoint(client.x / 2 - 20, 10), wxSize(40, 20));
    byId = new wxWindow(this, kByIdId, wxPoint(client.x - 100, 10), wxSize(80, 20));
    byWindow = new wxWindow(this, wxID_ANY, wxPoint(client.x - 100, 40), wxSize(80, 20));
  }

  bool OnInitDialog() override {
    CResizableDialog::OnInitDialog();
    AddAnchor(list, wxPoint(0, 0), wxPoint(100, 100));
    AddAnchor(ok, wxPoint(100, 100));
    AddAnchor(middle, wxPoint(50, 0));
    AddAnchor(kByIdId, wxPoint(100, 0), wxPoint(100, 0));
    AddAnchor(byWindow, wxPoint(100, 0), wxPoint(100, 0));
    if (delayed) m_bDelayedLayout = true;
    return true;
  }

  void AdjustMinMaxInfo(MINMAXINFO* info) override {
    if (fixedWidth) info->ptMaxTrackSize.x = info->ptMinTrackSize.x;
  }

  bool delayed = false;
  bool fixedWidth = false;
  wxWindow *list, *ok, *middle, *byId, *byWindow;
};

}  // namespace

class ResizableDialog : public ZolmTest {
 protected:
  void SetUp() override {
    ZolmTest::SetUp();
    SetAppRegistryNames("Quorvel", "ZOLM");
    parent_ = new wxFrame(nullptr, wxID_ANY, "Diary", kParentRect.GetPosition(),
                          kParentRect.GetSize());
    parent_->Show();
  }
  void TearDown() override {
    parent_->Destroy();
    wxYield();
    SetAppRegistryNames("", "");
    ZolmTest::TearDown();
  }

  // A dialog opened modeless, as the tests never wait in a modal loop.
  std::unique_ptr<CTestDialog> Open(const std::string& section = kSection,
                                    std::function<void(CTestDialog&)> before = {}) {
    auto dialog = std::make_unique<CTestDialog>(section, parent_);
    if (before) before(*dialog);
    dialog->Show();
    return dialog;
  }

  static wxRect CentredOverParent(const wxSize& size) {
    return wxRect(kParentRect.x + (kParentRect.width - size.x) / 2,
                  kParentRect.y + (kParentRect.height - size.y) / 2, size.x, size.y);
  }

  static void Store(const wxRect& rect) {
    HKEY key;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, kSectionPath, key), 0);
    RegSetDword(key, "x", static_cast<DWORD>(rect.x));
    RegSetDword(key, "y", static_cast<DWORD>(rect.y));
    RegSetDword(key, "cx", static_cast<DWORD>(rect.width));
    RegSetDword(key, "cy", static_cast<DWORD>(rect.height));
  }

  static std::optional<wxRect> Stored() {
    HKEY key;
    if (RegOpenKey(HKEY_CURRENT_USER, kSectionPath, key) != 0) return std::nullopt;
    DWORD v[4];
    const char* names[] = {"x", "y", "cx", "cy"};
    for (int i = 0; i < 4; ++i)
      if (RegGetDword(key, names[i], v[i]) != RegRead::Ok) return std::nullopt;
    return wxRect(static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[1]),
                  static_cast<std::int32_t>(v[2]), static_cast<std::int32_t>(v[3]));
  }

  wxFrame* parent_ = nullptr;
};

TEST_F(ResizableDialog, FirstOpeningIsCentredAndEveryClosingStoresThePlacement) {
  auto press = [](CTestDialog& d, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(d.FindWindow(id));
    d.ProcessWindowEvent(click);
  };
  // OK and Cancel end the dialog; a dialog may also be destroyed while open.
  const std::vector<std::function<void(std::unique_ptr<CTestDialog>&)>> closers = {
      [&](auto& d) { press(*d, wxID_OK); },
      [&](auto& d) { press(*d, wxID_CANCEL); },
      [](auto& d) { d.reset(); },
  };
  for (const auto& close : closers) {
    RegDeleteTree(HKEY_CURRENT_USER, "SOFTWARE\\Quorvel\\ZOLM\\Settings");
    auto dialog = Open();
    EXPECT_EQ(dialog->GetScreenRect(), CentredOverParent(kDesigned));
    EXPECT_FALSE(Stored());
    dialog->SetSize(150, 120, 520, 380);
    close(dialog);
    EXPECT_TRUE(!dialog || !dialog->IsShown());
    EXPECT_EQ(Stored(), wxRect(150, 120, 520, 380));
  }
}

TEST_F(ResizableDialog, ReopensAtTheStoredRectangleNegativeCoordinatesIncluded) {
  for (const wxRect& rect : {wxRect(200, 150, 500, 350), wxRect(-60, -25, 450, 330)}) {
    {
      auto dialog = Open();
      dialog->SetSize(rect.x, rect.y, rect.width, rect.height, wxSIZE_ALLOW_MINUS_ONE);
      PumpIdle();
    }
    auto dialog = Open();
    PumpIdle();
    EXPECT_EQ(dialog->GetScreenRect(), rect);
  }
}

// A size stored at another font comes back in proportion to the font in
// use: closed at a font whose alphabet was twice as wide and whose line was
// twice as high as now, 1000 x 700 comes back as 500 x 350, where it was
// left. Stored without the font's measures (by an older version), the size
// comes back as stored.
TEST_F(ResizableDialog, ASizeStoredAtAnotherFontComesBackInProportionToTheFontInUse) {
  wxSize font;
  {
    auto dialog = Open();
    font = PlacementFontMeasure(*dialog);
    dialog->SetSize(200, 150, 520, 380);
    PumpIdle();
  }
  HKEY key;
  ASSERT_EQ(RegOpenKey(HKEY_CURRENT_USER, kSectionPath, key), 0);
  DWORD stored[2] = {};
  ASSERT_EQ(RegRead::Ok, RegGetDword(key, "FontCx", stored[0]));
  ASSERT_EQ(RegRead::Ok, RegGetDword(key, "FontCy", stored[1]));
  EXPECT_EQ(font, wxSize(static_cast<int>(stored[0]), static_cast<int>(stored[1])));
  struct SCase {
    const char* name;
    bool fontStored;
    wxSize client;
  } const cases[] = {{"stored at twice the font", true, wxSize(500, 350)},
                     {"stored without the font", false, wxSize(1000, 700)}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    RegDeleteTree(HKEY_CURRENT_USER, "SOFTWARE\\Quorvel\\ZOLM\\Settings");
    Store(wxRect(120, 90, 1000, 700));
    if (c.fontStored) {
      ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, kSectionPath, key), 0);
      RegSetDword(key, "FontCx", static_cast<DWORD>(2 * font.x));
      RegSetDword(key, "FontCy", static_cast<DWORD>(2 * font.y));
    }
    auto dialog = Open();
    PumpIdle();
    EXPECT_EQ(c.client, dialog->GetClientSize());
    EXPECT_EQ(wxPoint(120, 90), dialog->GetPosition());
  }
}

// A window manager moves a frame by its border once it maps it; a dialog
// that then settles at another size is centred again all the same. One the
// program placed itself stays where it was put.
TEST_F(ResizableDialog, SettledSizeIsCentredAgainThoughTheWindowManagerMovedTheFrame) {
  const wxSize settled = kDesigned + wxSize(160, 90);
  for (const bool placedByProgram : {false, true}) {
    SCOPED_TRACE(placedByProgram ? "placed by the program" : "centred at the opening");
    auto dialog = Open("");
    if (placedByProgram) dialog->Move(130, 140);
    const wxPoint before = dialog->GetPosition();
    // Moved outside the toolkit's calls, as the window manager does (the
    // server's answer is handled before the first idle time's work), and
    // grown as the toolkit's measures make it once shown.
    gtk_window_move(GTK_WINDOW(dialog->GetHandle()), before.x + 6, before.y + 27);
    gdk_display_sync(gdk_display_get_default());
    dialog->SetSize(settled);
    PumpIdle();
    ASSERT_NE(dialog->GetPosition(), before);
    if (placedByProgram) {
      EXPECT_EQ(dialog->GetScreenRect(), wxRect(before + wxPoint(6, 27), settled));
    } else {
      EXPECT_EQ(dialog->GetScreenRect(), CentredOverParent(settled));
    }
  }
}

TEST_F(ResizableDialog, PlacementIsNotUsedWithoutSectionKeyOrDwordValues) {
  const std::string hive = RegHivePath(RegRoot::CurrentUser);
  struct Case {
    const char* name;
    std::string section;
    std::function<void()> prepare;
    bool storeUntouched;
  } cases[] = {
      {"empty section", "", [] { Store({10, 10, 600, 500}); }, true},
      {"no application key", kSection,
       [] { RegDeleteTree(HKEY_CURRENT_USER, "SOFTWARE\\Quorvel\\ZOLM"); }, true},
      {"values stored as strings", kSection,
       [] {
         HKEY key;
         RegCreateKey(HKEY_CURRENT_USER, kSectionPath, key);
         for (const char* name : {"x", "y", "cx", "cy"}) RegSetString(key, name, "20");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetAppRegistryNames("Quorvel", "ZOLM");
    c.prepare();
    const std::string before = FileText(hive);
    {
      auto dialog = Open(c.section);
      EXPECT_EQ(dialog->GetScreenRect(), CentredOverParent(kDesigned));
      dialog->SetSize(30, 40, 450, 350);
    }
    if (c.storeUntouched) {
      EXPECT_EQ(FileText(hive), before);
    }
    RegDeleteTree(HKEY_CURRENT_USER, "SOFTWARE\\Quorvel\\ZOLM\\Settings");
  }
}

TEST_F(ResizableDialog, PlacementOnNoDisplayKeepsItsSizeCentredOverTheParent) {
  Store({5000, 4000, 450, 330});
  auto dialog = Open();
  EXPECT_EQ(dialog->GetScreenRect(), CentredOverParent({450, 330}));
}

TEST_F(ResizableDialog, CannotBeMadeSmallerThanDesignedAndAdjustCanFixTheWidth) {
  Store({100, 100, 520, 400});
  auto dialog = Open();
  EXPECT_EQ(dialog->GetSize(), wxSize(520, 400));
  dialog->SetSize(300, 200);
  EXPECT_EQ(dialog->GetSize(), kDesigned);
  EXPECT_EQ(dialog->GetMinSize(), kDesigned);

  auto fixed = Open(kSection, [](CTestDialog& d) { d.fixedWidth = true; });
  EXPECT_EQ(fixed->GetSize().x, kDesigned.x);  // the stored width is capped too
  fixed->SetSize(700, 450);
  EXPECT_EQ(fixed->GetSize(), wxSize(kDesigned.x, 450));
}

// The toolkit sets the least size again after the first show, once the
// window manager's borders are known; above a fixed width it must raise the
// greatest size with it, not fail the toolkit's check.
TEST_F(ResizableDialog, ALeastSizeAboveAFixedWidthRaisesTheGreatest) {
  auto fixed = Open(kSection, [](CTestDialog& d) { d.fixedWidth = true; });
  ASSERT_EQ(fixed->GetMaxSize().x, kDesigned.x);
  fixed->SetMinSize(kDesigned + wxSize(12, 30));
  EXPECT_EQ(fixed->GetMinSize(), kDesigned + wxSize(12, 30));
  EXPECT_EQ(fixed->GetMaxSize().x, kDesigned.x + 12);
}

TEST_F(ResizableDialog, AnchorsMoveEachEdgeByItsShareOfTheSizeChange) {
  auto dialog = Open("");
  const wxRect list = dialog->list->GetRect(), ok = dialog->ok->GetRect(),
               middle = dialog->middle->GetRect(), byId = dialog->byId->GetRect(),
               byWindow = dialog->byWindow->GetRect();
  const wxSize client = dialog->GetClientSize();
  const int before = dialog->GetAnchorLayout().GetArrangeCount();
  dialog->SetSize(kDesigned.x + 100, kDesigned.y + 60);
  ASSERT_TRUE(PumpUntil([&] { return dialog->GetAnchorLayout().GetArrangeCount() > before; }));
  ASSERT_EQ(dialog->GetClientSize(), client + wxSize(100, 60));

  EXPECT_EQ(dialog->list->GetRect(), wxRect(list.GetPosition(), list.GetSize() + wxSize(100, 60)));
  EXPECT_EQ(dialog->ok->GetRect(), wxRect(ok.GetPosition() + wxPoint(100, 60), ok.GetSize()));
  EXPECT_EQ(dialog->middle->GetRect(), wxRect(middle.GetPosition() + wxPoint(50, 0), middle.GetSize()));
  EXPECT_EQ(dialog->byWindow->GetRect(), wxRect(byWindow.GetPosition() + wxPoint(100, 0), byWindow.GetSize()));
  EXPECT_EQ(dialog->byId->GetRect(), wxRect(byId.GetPosition() + wxPoint(100, 0), byId.GetSize()));

  // Emptied, nothing follows; anchored again, the new rectangles count.
  dialog->RemoveAllAnchors();
  const wxRect okNow = dialog->ok->GetRect();
  dialog->ArrangeLayout(client);
  EXPECT_EQ(dialog->ok->GetRect(), okNow);
  dialog->AddAnchor(wxID_OK, wxPoint(100, 100));
  dialog->ArrangeLayout(client + wxSize(120, 70));
  EXPECT_EQ(dialog->ok->GetRect(), wxRect(okNow.GetPosition() + wxPoint(20, 10), okNow.GetSize()));

  // Placed anew (as a sizer does) and recorded again, a child moves from its
  // new place; without the record it would jump back to the old one.
  const wxRect placed(30, 40, 70, 25);
  dialog->ok->SetSize(placed);
  dialog->GetAnchorLayout().RecordPlaces();
  const wxSize recorded = dialog->GetClientSize();
  dialog->ArrangeLayout(recorded + wxSize(50, 20));
  EXPECT_EQ(dialog->ok->GetRect(), wxRect(placed.GetPosition() + wxPoint(50, 20), placed.GetSize()));
}

TEST_F(ResizableDialog, DelayedLayoutRunsOnceAfterABurstButPlacementArrangesAtOnce) {
  Store({120, 110, 480, 360});
  auto dialog = Open(kSection, [](CTestDialog& d) { d.delayed = true; });
  // The stored placement has placed the children already.
  const wxPoint okAtOpen = dialog->ok->GetPosition();
  EXPECT_EQ(okAtOpen, wxPoint(dialog->GetClientSize().x - 100, dialog->GetClientSize().y - 40));
  // Size changes the opening itself brings run their course first.
  ASSERT_TRUE(PumpUntil([&] { return !dialog->GetAnchorLayout().IsLayoutPending(); }));

  const int before = dialog->GetAnchorLayout().GetArrangeCount();
  const wxSize client = dialog->GetClientSize();
  for (int i = 1; i <= 10; ++i) {
    wxSizeEvent event(dialog->GetSize() + wxSize(i, i));
    event.SetEventObject(dialog.get());
    dialog->ProcessWindowEvent(event);
  }
  EXPECT_EQ(dialog->GetAnchorLayout().GetArrangeCount(), before);
  EXPECT_TRUE(dialog->GetAnchorLayout().IsLayoutPending());
  ASSERT_TRUE(PumpUntil([&] { return !dialog->GetAnchorLayout().IsLayoutPending(); }));
  PumpIdle();
  EXPECT_EQ(dialog->GetAnchorLayout().GetArrangeCount(), before + 1);
  EXPECT_EQ(dialog->GetClientSize(), client);
}

TEST_F(ResizableDialog, GripSitsInTheCornerAndIsHiddenWhenSwitchedOff) {
  auto dialog = Open("");
  CSizeGripper* grip = dialog->GetSizeGripper();
  ASSERT_NE(grip, nullptr);
  EXPECT_TRUE(grip->IsShown());
  EXPECT_EQ(grip->GetSize(), GetSmallIconSize());
  for (const wxSize& size : {wxSize(450, 320), wxSize(600, 500), wxSize(410, 305)}) {
    dialog->SetSize(size);
    PumpUntil([&] { return grip->GetRect().GetBottomRight() + wxPoint(1, 1) ==
                           wxPoint(dialog->GetClientSize().x, dialog->GetClientSize().y); });
    EXPECT_EQ(grip->GetRect().GetBottomRight() + wxPoint(1, 1),
              wxPoint(dialog->GetClientSize().x, dialog->GetClientSize().y));
  }

  auto page = Open("", [](CTestDialog& d) { d.m_bShowGripper = false; });
  ASSERT_NE(page->GetSizeGripper(), nullptr);
  EXPECT_FALSE(page->GetSizeGripper()->IsShown());
}

TEST_F(ResizableDialog, GripDrawsOnlyItsLowerRightTriangle) {
  const wxSize size(16, 16);
  wxBitmap bitmap(size, 24);
  {
    wxMemoryDC dc(bitmap);
    FillSolidRect(dc, wxRect(size), wxColour(255, 0, 255));
    CSizeGripper::Draw(dc, wxRect(size), false);
  }
  const wxImage image = bitmap.ConvertToImage();
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const bool untouched = image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 0 &&
                             image.GetBlue(x, y) == 255;
      EXPECT_EQ(untouched, x + y < size.x - 1) << x << "," << y;
    }
  }
  // The corner pixels of the triangle show the face colour.
  const wxColour face = GetSysWxColour(COLOR_BTNFACE);
  EXPECT_EQ(wxColour(image.GetRed(15, 0), image.GetGreen(15, 0), image.GetBlue(15, 0)), face);
  EXPECT_EQ(wxColour(image.GetRed(0, 15), image.GetGreen(0, 15), image.GetBlue(0, 15)), face);
}

TEST_F(ResizableDialog, SmallIconIsIcon101) {
  auto dialog = Open("");
  const wxIcon icon = dialog->GetIcons().GetIconOfExactSize(GetSmallIconSize());
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetSize(), GetSmallIconSize());
  const wxImage shown = wxBitmap(icon).ConvertToImage();
  const wxImage expected = LoadIconResource(IDR_APPICON, GetSmallIconSize()).ConvertToImage();
  ASSERT_EQ(shown.GetSize(), expected.GetSize());
  EXPECT_TRUE(std::equal(shown.GetData(), shown.GetData() + 3 * 16 * 16, expected.GetData()));
}

// The child pages of the editors: the same anchors on a panel.
TEST_F(ResizableDialog, PanelPageFollowsItsAnchorsWithDelayedLayout) {
  auto* page = new CAnchoredPanel(parent_, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  auto* notes = new wxWindow(page, wxID_ANY, wxPoint(10, 10), wxSize(100, 50));
  auto* print = new wxWindow(page, 1241, wxPoint(10, 150), wxSize(60, 20));
  page->AddAnchor(notes, wxPoint(0, 0), wxPoint(100, 100));
  page->AddAnchor(1241, wxPoint(0, 100));
  page->m_bDelayedLayout = true;
  page->SetSize(400, 260);
  EXPECT_TRUE(page->GetAnchorLayout().IsLayoutPending());
  ASSERT_TRUE(PumpUntil([&] { return !page->GetAnchorLayout().IsLayoutPending(); }));
  EXPECT_EQ(notes->GetRect(), wxRect(10, 10, 200, 110));
  EXPECT_EQ(print->GetRect(), wxRect(10, 210, 60, 20));
}

// Pages and dialogs laid out by a sizer: the sizer places the children until
// the first anchor records them; from then on the anchors alone move them.
TEST_F(ResizableDialog, SizerPlacesChildrenUntilTheyAreAnchored) {
  auto* page = new CAnchoredPanel(parent_, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* notes = new wxWindow(page, wxID_ANY, wxDefaultPosition, wxSize(100, 50));
  auto* print = new wxWindow(page, wxID_ANY, wxDefaultPosition, wxSize(60, 20));
  sizer->Add(notes, 1, wxEXPAND | wxALL, 10);
  sizer->Add(print, 0, wxLEFT | wxBOTTOM, 10);
  page->SetSizer(sizer);
  page->SetSize(320, 220);
  EXPECT_EQ(notes->GetRect(), wxRect(10, 10, 300, 170));
  EXPECT_EQ(print->GetRect(), wxRect(10, 190, 60, 20));

  page->AddAnchor(notes, wxPoint(0, 0), wxPoint(100, 100));
  page->AddAnchor(print, wxPoint(0, 100));
  page->SetSize(420, 260);
  EXPECT_EQ(notes->GetRect(), wxRect(10, 10, 400, 210));
  EXPECT_EQ(print->GetRect(), wxRect(10, 230, 60, 20));

  // A dialog that fits its sizer and anchors in its opening.
  class CSizerDialog : public CResizableDialog {
   public:
    explicit CSizerDialog(wxWindow* parent) : CResizableDialog(2100, "", parent) {
      auto* box = new wxBoxSizer(wxVERTICAL);
      list = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(200, 100));
      box->Add(list, 1, wxEXPAND | wxALL, 12);
      SetSizerAndFit(box);
    }
    bool OnInitDialog() override {
      CResizableDialog::OnInitDialog();
      AddAnchor(list, wxPoint(0, 0), wxPoint(100, 100));
      return true;
    }
    wxWindow* list;
  };
  CSizerDialog dialog(parent_);
  dialog.Show();
  EXPECT_EQ(dialog.list->GetPosition(), wxPoint(12, 12));
  const wxSize listSize = dialog.list->GetSize();
  dialog.SetSize(dialog.GetSize() + wxSize(30, 20));
  EXPECT_EQ(dialog.list->GetRect(), wxRect(wxPoint(12, 12), listSize + wxSize(30, 20)));
}

// A dialog laid out by a sizer that fixes its height at its opening ("only
// the width changes"), with content that measures taller once shown (the
// toolkit's buttons do once realised): the fixed height becomes the
// content's, and the width stays free.
TEST_F(ResizableDialog, AFixedHeightFollowsContentThatGrowsOnceShown) {
  class CFixedHeightDialog : public CResizableDialog {
   public:
    explicit CFixedHeightDialog(wxWindow* parent) : CResizableDialog(2100, "", parent) {
      auto* box = new wxBoxSizer(wxVERTICAL);
      text = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(200, 30));
      button = new wxWindow(this, wxID_ANY, wxDefaultPosition, wxSize(80, 22));
      box->Add(text, 0, wxEXPAND | wxALL, 10);
      box->Add(button, 0, wxALL, 10);
      SetSizerAndFit(box);
    }
    bool OnInitDialog() override {
      CResizableDialog::OnInitDialog();
      const int height = GetSize().y;
      SetMinTrackSize(wxSize(GetSize().x, height));
      SetMaxTrackSize(wxSize(-1, height));
      return true;
    }
    wxWindow *text, *button;
  };
  CFixedHeightDialog dialog(parent_);
  const wxSize before = dialog.GetSize();
  dialog.Show();
  // Taller from the showing on, as the toolkit measures it once realised.
  dialog.button->SetMinSize(wxSize(80, 34));
  ASSERT_TRUE(PumpUntil([&] { return dialog.GetSize().y > before.y; }));
  EXPECT_EQ(dialog.GetClientSize().y, 30 + 34 + 40);
  EXPECT_EQ(dialog.button->GetSize().y, 34);

  const wxSize opened = dialog.GetSize();
  dialog.SetSize(opened + wxSize(60, 80));
  EXPECT_EQ(dialog.GetSize(), wxSize(opened.x + 60, opened.y));
  dialog.SetSize(opened - wxSize(20, 20));
  EXPECT_EQ(dialog.GetSize(), opened);
}

// Dragging the grip as a user would: press on it, move, release.
TEST_F(ResizableDialog, DraggingTheGripResizesTheDialog) {
  auto dialog = Open("");
  ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
  PumpIdle();
  CSizeGripper* grip = dialog->GetSizeGripper();
  const wxPoint start = grip->ClientToScreen(wxPoint(12, 12));
  const wxSize before = dialog->GetSize();

  CTestInput sim;
  sim.MouseMove(start);
  PumpIdle();
  sim.MouseDown();
  PumpIdle();
  for (int step = 1; step <= 5; ++step) {
    sim.MouseMove(start + wxPoint(step * 12, step * 8));
    PumpIdle();
  }
  sim.MouseUp();
  EXPECT_TRUE(PumpUntil([&] { return dialog->GetSize() == before + wxSize(60, 40); }))
      << dialog->GetSize().x << " x " << dialog->GetSize().y;
}
