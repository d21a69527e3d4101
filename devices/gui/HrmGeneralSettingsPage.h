// "Heart Rate Monitor General Settings": the last page of the monitor
// wizard in settings mode. A list of the model's categories on the left and,
// beside it, the settings panel of the chosen one under a painted caption;
// "Apply" checks every category, sends the settings to the monitor and
// rewrites the settings mirror.
#pragma once

#include <wx/listbox.h>

#include <array>
#include <string>
#include <vector>

#include "controls/WizardSheet.h"

class CHrmPropertySheet;
class CHrmSettingsDlg;
class CZynDoc;

// The categories listed for a family, by their texts in list order.
std::vector<std::string> GetHrmSettingsCategories(int family);
// Sends the records in the order the monitor takes them, then rewrites the
// mirror: false after the message of the send that failed (the mirror kept).
bool UploadHrmSettings(int family);

class CHrmGeneralSettingsPage : public CWizardPage {
 public:
  static constexpr UINT IDD = 198;
  static constexpr int kIdList = 1198;
  static constexpr int kIdCaption = 1099;

  CHrmGeneralSettingsPage(CHrmPropertySheet* sheet, CZynDoc* document);

  void OnSetActive() override;
  bool OnWizardFinish() override;
  bool OnQueryCancel() override;
  void OnCancel() override;

  // Shows the category of list row `row`.
  void SelectCategory(int row);
  CHrmSettingsDlg* GetShown() const { return m_pShown; }
  // The panel of a category's text.
  CHrmSettingsDlg* FindCategory(const std::string& text) const;

  wxListBox* m_wndList = nullptr;
  wxWindow* m_wndCaption = nullptr;
  std::array<CHrmSettingsDlg*, 5> m_children{};  // user, watch, reminders, functions, bicycles
  wxFont m_fontCaption;  // bold 10-point "Tahoma"

 private:
  // The caption strip: the chosen category's name on the theme's band.
  void DrawCaption(wxDC& dc);

  CHrmPropertySheet* m_pSheet;
  [[maybe_unused]] CZynDoc* m_pDoc;
  CHrmSettingsDlg* m_pShown = nullptr;
  bool m_opened = false;
};
