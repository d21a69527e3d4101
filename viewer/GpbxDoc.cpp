#include "viewer/GpbxDoc.h"

#include <stdexcept>

#include "platform/UiService.h"

bool CGpbxDoc::OnOpenDocument(const std::string& path) {
  Ui().MessageBox(FormatOpenFailure(path), "", MB_OK | MB_ICONERROR, nullptr);
  return false;
}

BOOL CGpbxDoc::HasPower(BOOL* hasIndex, BOOL* hasBalance) const {
  if (hasIndex) *hasIndex = FALSE;
  if (hasBalance) *hasBalance = FALSE;
  return FALSE;
}

void CGpbxDoc::GetSample(int index, SSAMPLE&) const {
  throw std::out_of_range("sample index " + std::to_string(index));
}
