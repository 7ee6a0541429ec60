/*
 * Lists the frame's own dialogs, one row without a help topic, and joins row lists by moving the
 * rows, which spares copying their factories.
 */
#include "frame/dialog_registry.h"

#include <QWidget>

#include <iterator>

#include "platform/qt/qt_progress_dialog.h"

namespace zuv {

DialogRows FrameDialogRows() {
  return {
      {"Progress", 0,
       [](QWidget* parent) { return std::make_unique<ProgressDialogWidget>(parent); }},
  };
}

void AppendDialogRows(DialogRows& rows, DialogRows more) {
  rows.insert(rows.end(), std::make_move_iterator(more.begin()),
              std::make_move_iterator(more.end()));
}

}  // namespace zuv
