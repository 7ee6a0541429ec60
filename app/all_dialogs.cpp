#include "app/all_dialogs.h"

#include "dialogs/dialog_rows.h"
#include "editor/ui/editor_dialog_rows.h"
#include "platform/services.h"
#include "print/ui/print_dialog_rows.h"
#include "windows/ui/windows_dialog_rows.h"

namespace zuv {

DialogRows AllDialogRows(MainApplication& app) {
  DialogRows rows = DialogLibraryRows(app);
  AppendDialogRows(rows, WindowsDialogRows());
  // The checks build the rows: their dialogs show messages through the services in use.
  AppendDialogRows(rows, EditorDialogRows(GetServices()));
  AppendDialogRows(rows, PrintDialogRows());
  AppendDialogRows(rows, FrameDialogRows());
  return rows;
}

}  // namespace zuv
