/*
 * Declares the find variant of the shared search dialog, adding its help id and two buttons.
 */
#pragma once
// The "find text" dialog.
#include <cstdint>

#include "editor/ui/search_dialog.h"

class QPushButton;

namespace zuv {

class FindDialog : public SearchDialog {
 public:
  static constexpr int32_t kResourceId = 4103;

  FindDialog(QWidget* parent, SearchOptions& options, Services& services);

  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

 private:
  // Children of the dialog, so Qt deletes them with it.
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace zuv
