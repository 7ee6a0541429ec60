/*
 * Lists the results of a look-up and opens the editor of the chosen one. Each row carries a
 * RowIndex, the place of its result, which leads from the selected row back to the definition. The
 * list's link, its double click and OK all end in OnOpen.
 */
#include "windows/ui/query_result_dialog.h"

#include <QPushButton>

#include "foundation/object_list.h"
#include "foundation/ui/selection_list_widget.h"
#include "platform/services.h"

namespace zuv {

QueryResultDialog::QueryResultDialog(QWidget* parent, QueryResults& results,
                                     const CommandImages* images, PlatformWindow* editParent)
    : QueryResultDialogLayout(parent), found_(results), editParent_(editParent), pictures_(images) {
  SelectionList& list = results_->List();
  // Row numbers are 16 bits with kNoRow kept for "none", so filling stops at kNoRow - 1 rows and
  // further results are not listed.
  for (size_t i = 0; i < found_.size() && list.GetRowCount() < kNoRow - 1; ++i) {
    rowObjects_.push_back(std::make_unique<RowIndex>(i));
    list.InsertRow(rowObjects_.back().get(), found_[i]->GetText(),
                   pictures_.Get(found_[i]->GetIconId()));
  }
  if (list.GetRowCount() > 0) list.SetRowSelected(0, true);
  Link open([this](void*) -> long {
    OnOpen();
    return 1;
  });
  list.SetLink2(open);
  list.SetDoubleClickHandler(open);
  QObject::connect(ok_, &QPushButton::clicked, this, [this] { OnOpen(); });
  results_->setFocus();
}

// The handlers capture this dialog, so they go before its members do.
QueryResultDialog::~QueryResultDialog() {
  results_->List().SetLink2({});
  results_->List().SetDoubleClickHandler({});
}

void QueryResultDialog::OnOpen() {
  SelectionList& list = results_->List();
  const uint16_t row = list.NextSelectedRow(0);
  // Without a selected row nothing opens, but the dialog still ends.
  if (row != kNoRow) {
    const auto* index = static_cast<const RowIndex*>(list.GetRowObject(row));
    if (index && index->index < found_.size()) {
      found_[index->index]->Edit(editParent_);
    }
  }
  EndDialog(0);
}

void RunQueryResultDialog(PlatformWindow* parent, QueryResults& results,
                          const CommandImages* images) {
  QueryResultDialog dialog(dynamic_cast<QWidget*>(parent), results, images, parent);
  dialog.Execute();
}

}  // namespace zuv
