/*
 * Declares the replace variant of the shared search dialog, whose end code tells a single run from
 * "replace all".
 */
#pragma once
// The "replace text" dialog: OK and "replace ~all" start the same run.
#include <cstdint>
#include <string>

#include "editor/ui/search_dialog.h"

class QPushButton;

namespace zuv {

class ReplaceDialog : public SearchDialog {
 public:
  static constexpr int32_t kResourceId = 4104;

  ReplaceDialog(QWidget* parent, SearchOptions& options, Services& services);

  std::string Replacement() const { return replacement_; }
  QComboBox* ReplacementBox() const { return replacementBox_; }
  QCheckBox* ConfirmationBox() const { return confirmBox_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* ReplaceAllButton() const { return all_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  // Adds the confirmation box to what the base class reads.
  void ReadControls(SearchOptions& options) const override;

 private:
  // Takes the end code to finish with if the input check passes.
  void Confirm(int end);

  QComboBox* replacementBox_ = nullptr;
  QCheckBox* confirmBox_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* all_ = nullptr;
  QPushButton* cancel_ = nullptr;
  // Holds the text of the last confirm attempt; empty before the first.
  std::string replacement_;
};

}  // namespace zuv
