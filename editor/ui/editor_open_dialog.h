#pragma once
// The editor's open dialog: a file to open, or with the extra "~Create" button the name of
// a new file (no wildcards).
#include <QFileDialog>

#include <optional>

#include "editor/editor_view.h"
#include "platform/services.h"

class QPushButton;

namespace zuv {

class EditorOpenDialog : public QFileDialog, public PlatformWindow {
 public:
  EditorOpenDialog(QWidget* parent, Services& services);

  // Runs the dialog: the file chosen or created, none when cancelled.
  std::optional<EditorOpenChoice> Run();

  QPushButton* CreateButton() const { return create_; }
  // The name typed in the dialog.
  QString TypedName() const;

  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

 private:
  void CreateClicked();

  Services& services_;
  QPushButton* create_ = nullptr;
  std::optional<std::string> created_;
};

}  // namespace zuv
