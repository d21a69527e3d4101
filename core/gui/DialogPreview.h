// The print dialog's Preview button in the program's own preview: GTK would
// hand the pages to an outside PDF viewer. Installed once, before a print
// dialog is shown; after the dialog, TakeDialogPreviewRequest tells whether
// its Preview was pressed (nothing was printed then).
#pragma once

void InstallDialogPreviewHandler();
// True once after a dialog's Preview was pressed.
bool TakeDialogPreviewRequest();
