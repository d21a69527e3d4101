#include "controls/Anchoring.h"

#include <wx/wupdlock.h>

#include <algorithm>

#include "core/text/NumberHelpers.h"

namespace {

int Shift(int percent, int change) { return RoundToInt(percent * static_cast<double>(change) / 100.0); }

}  // namespace

CAnchorLayout::CAnchorLayout(wxWindow& host) : m_host(host) {}

bool CAnchorLayout::AddAnchor(wxWindow* child, const wxPoint& topLeft, const wxPoint& bottomRight) {
  if (child == nullptr || child == &m_host) return false;
  // A host laid out by a sizer places its children once, at its current size,
  // before the first anchor records where they are.
  if (m_anchors.empty() && m_host.GetSizer() != nullptr) m_host.Layout();
  Anchor anchor;
  anchor.window = child;
  anchor.topLeft = topLeft;
  anchor.bottomRight = (bottomRight == wxPoint(-1, -1)) ? topLeft : bottomRight;
  anchor.rect = child->GetRect();
  anchor.hostClient = m_host.GetClientSize();
  auto same = std::find_if(m_anchors.begin(), m_anchors.end(),
                           [child](const Anchor& a) { return a.window.get() == child; });
  if (same != m_anchors.end())
    *same = anchor;
  else
    m_anchors.push_back(anchor);
  return true;
}

bool CAnchorLayout::AddAnchor(int id, const wxPoint& topLeft, const wxPoint& bottomRight) {
  return AddAnchor(m_host.FindWindow(id), topLeft, bottomRight);
}

void CAnchorLayout::RemoveAllAnchors() { m_anchors.clear(); }

bool CAnchorLayout::IsAnchored(const wxWindow* child) const {
  return std::any_of(m_anchors.begin(), m_anchors.end(),
                     [child](const Anchor& a) { return a.window.get() == child; });
}

void CAnchorLayout::RecordPlaces() {
  for (Anchor& a : m_anchors) {
    if (a.window.get() == nullptr) continue;
    a.rect = a.window->GetRect();
    a.hostClient = m_host.GetClientSize();
  }
}

void CAnchorLayout::ArrangeLayout(const wxSize& clientSize) {
  m_timer.Stop();
  ++m_arrangeCount;
  const wxSize client = (clientSize == wxDefaultSize) ? m_host.GetClientSize() : clientSize;
  // Children destroyed since they were anchored drop out here.
  std::erase_if(m_anchors, [](const Anchor& a) { return a.window.get() == nullptr; });
  if (m_anchors.empty()) return;

  // One batch: the host does not repaint until every child is in place.
  wxWindowUpdateLocker freeze(&m_host);
  for (const Anchor& a : m_anchors) {
    const int dx = client.x - a.hostClient.x;
    const int dy = client.y - a.hostClient.y;
    const int left = a.rect.x + Shift(a.topLeft.x, dx);
    const int top = a.rect.y + Shift(a.topLeft.y, dy);
    const int right = a.rect.GetRight() + 1 + Shift(a.bottomRight.x, dx);
    const int bottom = a.rect.GetBottom() + 1 + Shift(a.bottomRight.y, dy);
    const wxRect target(left, top, std::max(0, right - left), std::max(0, bottom - top));
    if (a.window->GetRect() != target)
      a.window->SetSize(target.x, target.y, target.width, target.height, wxSIZE_ALLOW_MINUS_ONE);
  }
}

void CAnchorLayout::OnHostSize(bool delayed) {
  // Until the first anchor, a sizer of the host keeps placing the children.
  if (m_anchors.empty() && m_host.GetSizer() != nullptr) {
    m_host.Layout();
    return;
  }
  if (m_initialised && delayed) {
    m_timer.StartOnce(kDelayedLayoutMs);  // restarts a running timer
    return;
  }
  ArrangeLayout();
}

void CAnchorLayout::Initialise(bool recordMinimum) {
  if (recordMinimum) m_minTrack = m_host.GetSize();
  m_initialised = true;
  ArrangeLayout();
}

void CAnchorLayout::SetMaximizedRect(const wxPoint& position, const wxSize& size) {
  m_maxPosition = position;
  m_maxSize = size;
}

void CAnchorLayout::FillMinMaxInfo(MINMAXINFO& info) const {
  if (m_minTrack.x >= 0) info.ptMinTrackSize.x = m_minTrack.x;
  if (m_minTrack.y >= 0) info.ptMinTrackSize.y = m_minTrack.y;
  if (m_maxTrack.x >= 0) info.ptMaxTrackSize.x = m_maxTrack.x;
  if (m_maxTrack.y >= 0) info.ptMaxTrackSize.y = m_maxTrack.y;
  if (m_maxPosition != wxPoint(-1, -1)) info.ptMaxPosition = m_maxPosition;
  if (m_maxSize != wxSize(-1, -1)) info.ptMaxSize = wxPoint(m_maxSize.x, m_maxSize.y);
}

CAnchoredPanel::CAnchoredPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                               long style)
    : wxPanel(parent, id, pos, size, style) {
  m_layout.Initialise(false);
  Bind(wxEVT_SIZE, &CAnchoredPanel::OnSize, this);
}

void CAnchoredPanel::OnSize(wxSizeEvent&) {
  // Not skipped: a sizer of the page placed the children once, the anchors
  // place them from now on.
  m_layout.OnHostSize(m_bDelayedLayout);
}
