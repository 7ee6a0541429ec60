/*
 * Supplies the registry row that pairs the query result dialog's id with a factory for its layout.
 */
#include "windows/ui/windows_dialog_rows.h"

#include <QWidget>

#include "windows/ui/query_result_dialog_layout.h"

namespace zuv {

DialogRows WindowsDialogRows() {
  return {
      {"Query result", kQueryResultDialogId,
       [](QWidget* parent) { return std::make_unique<QueryResultDialogLayout>(parent); }},
  };
}

}  // namespace zuv
