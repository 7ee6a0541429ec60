#pragma once
// "Result of the query" (8844): the definitions an F11 look-up found, one row each with
// its picture, the first selected. OK, Return in the list and a double click open the
// editor of the first selected definition and end the dialog; Cancel opens nothing.
#include <memory>
#include <vector>

#include "foundation/object_list.h"
#include "objectbase/objectbase_dialogs.h"
#include "windows/ui/element_row_pictures.h"
#include "windows/ui/query_result_dialog_layout.h"

namespace zuv {

class CommandImages;

class QueryResultDialog : public QueryResultDialogLayout {
 public:
  // images null: rows without pictures. The results stay the caller's; a definition opens
  // over editParent (the application window).
  QueryResultDialog(QWidget* parent, QueryResults& results, const CommandImages* images,
                    PlatformWindow* editParent = nullptr);
  ~QueryResultDialog() override;

  SelectionListWidget* Results() const { return results_; }
  QPushButton* OkButton() const { return ok_; }
  // Opens the first selected row's definition (over editParent) and ends the dialog.
  void OnOpen();

 private:
  // A row's object: the position of its result.
  struct RowIndex : ListObject {
    explicit RowIndex(size_t i) : index(i) {}
    size_t index;
  };

  QueryResults& found_;
  PlatformWindow* editParent_;
  ElementRowPictures pictures_;
  std::vector<std::unique_ptr<RowIndex>> rowObjects_;
};

// The runner of the objectbase's look-up.
void RunQueryResultDialog(PlatformWindow* parent, QueryResults& results,
                          const CommandImages* images);

}  // namespace zuv
