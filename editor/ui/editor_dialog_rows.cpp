#include "editor/ui/editor_dialog_rows.h"

#include <QWidget>

#include "editor/search_options.h"
#include "editor/ui/confirm_replace_dialog.h"
#include "editor/ui/editor_open_dialog.h"
#include "editor/ui/find_dialog.h"
#include "editor/ui/goto_line_dialog.h"
#include "editor/ui/replace_dialog.h"

namespace zuv {

namespace {

// A search dialog with search options of its own: the dialog keeps the options it is given
// while it lives, and the editor that shares them is not there.
struct OwnSearchOptions {
  SearchOptions searchOptions;
};

template <class D>
class WithOwnSearchOptions : private OwnSearchOptions, public D {
 public:
  WithOwnSearchOptions(QWidget* parent, Services& services) : D(parent, searchOptions, services) {}
};

}  // namespace

DialogRows EditorDialogRows(Services& services) {
  return {
      {"find text", FindDialog::kResourceId,
       [&services](QWidget* parent) {
         return std::make_unique<WithOwnSearchOptions<FindDialog>>(parent, services);
       }},
      {"replace text", ReplaceDialog::kResourceId,
       [&services](QWidget* parent) {
         return std::make_unique<WithOwnSearchOptions<ReplaceDialog>>(parent, services);
       }},
      {"confirm replacement", ConfirmReplaceDialog::kResourceId,
       [](QWidget* parent) {
         return std::make_unique<ConfirmReplaceDialog>(parent, "Replace?", true);
       }},
      {"go to line", GotoLineDialog::kResourceId,
       [&services](QWidget* parent) {
         return std::make_unique<GotoLineDialog>(parent, 10, services);
       }},
      {"editor open", 0,
       [&services](QWidget* parent) {
         return std::make_unique<EditorOpenDialog>(parent, services);
       }},
  };
}

}  // namespace zuv
