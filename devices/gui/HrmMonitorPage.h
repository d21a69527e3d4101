// The monitor wizard's first page (184): the model list and its picture.
#pragma once

#include <wx/listbox.h>
#include <wx/statbmp.h>

#include <vector>

#include "controls/WizardSheet.h"
#include "devices/HrmModelTable.h"

class CHrmPropertySheet;

class CHrmMonitorPage : public CWizardPage {
 public:
  CHrmMonitorPage(CHrmPropertySheet* sheet, int mode);

  bool OnInitDialog() override;
  void OnSetActive() override;
  int OnWizardNext() override;
  bool OnKillActive() override;

  const SHrmModel* GetSelectedModel() const;
  wxListBox* GetList() const { return m_list; }
  wxStaticBitmap* GetPicture() const { return m_picture; }

 private:
  void ShowPicture();

  CHrmPropertySheet* m_sheet;
  int m_mode;
  // Holds pointers to model entries rather than copies, so those entries must outlive the page.
  std::vector<const SHrmModel*> m_models;
  // Null until the control is made, and GetList returns null until then; the same goes for
  // m_picture and GetPicture.
  wxListBox* m_list = nullptr;
  wxStaticBitmap* m_picture = nullptr;
};
