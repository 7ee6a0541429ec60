#include "app/all_dialogs.h"

#include "dialogs/dialog_rows.h"
#include "editor/ui/editor_dialog_rows.h"
#include "print/ui/print_dialog_rows.h"
#include "windows/ui/windows_dialog_rows.h"

namespace zuv {

DialogRows AllDialogRows(MainApplication& app) {
  DialogRows rows = DialogLibraryRows(app);
  AppendDialogRows(rows, WindowsDialogRows());
  AppendDialogRows(rows, EditorDialogRows());
  AppendDialogRows(rows, PrintDialogRows());
  AppendDialogRows(rows, FrameDialogRows());
  return rows;
}

}  // namespace zuv
