#include "shell/frame/QuickView.h"

#include <algorithm>

#include "shell/frame/QuickViewHost.h"

CQuickView* CreateQuickView(CQVBaseWnd* window, const char* name, BOOL createNow) {
  return new CQuickView(window, name, createNow);
}

void AddDrillDownChild(CQuickView* parent, CQuickView* child) {
  if (parent == nullptr || child == nullptr || parent == child) return;
  if (child->m_pParent && child->m_pParent != parent) RemoveDrillDownChild(child);
  child->m_pParent = parent;
  if (std::find(parent->m_children.begin(), parent->m_children.end(), child) ==
      parent->m_children.end())
    parent->m_children.push_back(child);
}

void RemoveDrillDownChild(CQuickView* child) {
  if (child == nullptr) return;
  if (CQuickView* parent = child->m_pParent) {
    auto& list = parent->m_children;
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
  }
  child->m_pParent = nullptr;
  for (CQuickView* grandChild : child->m_children)
    if (grandChild->m_pParent == child) grandChild->m_pParent = nullptr;
  child->m_children.clear();
}

CQuickView::CQuickView(CQVBaseWnd* window, const char* name, BOOL createNow)
    : m_wnd(window), m_strName(name ? name : "") {
  if (createNow && CreateWindow()) m_wnd->ApplyColors();
}

CQuickView::~CQuickView() {
  if (CQVBaseWnd* window = m_wnd.get()) {
    m_wnd = nullptr;
    // A made window is the toolkit's to delete; one never made is plain.
    if (window->IsCreated())
      window->Destroy();
    else
      delete window;
  }
  m_children.clear();
}

bool CQuickView::CreateWindow() {
  CQVBaseWnd* window = m_wnd.get();
  return window != nullptr && window->CreateInViewArea(m_strName.c_str());
}

void CQuickView::Activate() {
  CQVBaseWnd* window = m_wnd.get();
  if (window == nullptr) return;
  if (window->IsCreated()) {
    window->Refresh();
  } else {
    // A window that could not be made stays invisible.
    if (!CreateWindow()) return;
    window->ApplyColors();
  }
  window->Show();
}

BOOL CQuickView::CanPrint() {
  CQVBaseWnd* window = m_wnd.get();
  return window ? window->CanPrint() : FALSE;
}

std::string CQuickView::GetPrintHint() const {
  const CQVBaseWnd* window = m_wnd.get();
  return window ? window->GetPrintHint() : std::string();
}

void CQuickView::OnPrepareDC(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  if (CQVBaseWnd* window = m_wnd.get()) window->OnPrepareDC(pDC, pInfo);
}

bool CQuickView::OnPreparePrinting(CPrintInfo* pInfo) {
  CQVBaseWnd* window = m_wnd.get();
  if (window == nullptr) return false;
  window->SetPrintInfo(pInfo);
  window->OnPreparePrinting(pInfo);
  // The print dialog itself is the toolkit's: it runs after this.
  return true;
}

void CQuickView::OnBeginPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  if (CQVBaseWnd* window = m_wnd.get()) window->OnBeginPrinting(pDC, pInfo);
}

void CQuickView::OnPrint(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  if (CQVBaseWnd* window = m_wnd.get()) window->OnPrint(pDC, pInfo);
}

void CQuickView::OnEndPrinting(CPrintCanvas* pDC, CPrintInfo* pInfo) {
  if (CQVBaseWnd* window = m_wnd.get()) {
    window->OnEndPrinting(pDC, pInfo);
    window->SetPrintInfo(nullptr);
  }
}

bool CQuickView::FilePrint(bool prompt) {
  CQVBaseWnd* window = m_wnd.get();
  if (window == nullptr) return false;
  IQuickViewHost* host = GetQuickViewHost();
  wxWindow* parent = host ? host->GetMainWindow() : window->GetParent();
  return PrintWithToolkit(*this, parent, wxString::FromUTF8(m_strName), prompt);
}

bool CQuickView::FilePrintPreview() {
  CQVBaseWnd* window = m_wnd.get();
  if (window == nullptr) return false;
  IQuickViewHost* host = GetQuickViewHost();
  wxWindow* parent = host ? host->GetMainWindow() : window->GetParent();
  return PreviewWithToolkit(*this, parent, wxString::FromUTF8(m_strName));
}
