#pragma once
// Base of the modeless dialogs: the object editors that stay open beside the diagram
// windows, and a few modeless boxes. Every one is a child of the application window,
// carries its dialog id as help id, refills on activation when its object changed since
// it was filled, and on a close request hides and has its deletion posted (never deleted
// inside its own handler). The base keeps every open editor, so a logout can close them.
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <vector>

#include "foundation/object_edit_dialog_base.h"
#include "model/model_editor.h"

namespace zuv {

class ObjectEditDialog : public QDialog, public ObjectEditDialogBase, public ModelEditor {
 public:
  explicit ObjectEditDialog(int32_t resourceId);
  ~ObjectEditDialog() override;

  int32_t HelpId() const { return helpId_; }

  // Shows the dialog and brings it to the front (the model object's open request).
  void Show() override;
  void HideDialog() override { hide(); }
  // Those its window carries (the main window's, for an editor made on it).
  Services& EditorServices() const override;
  void Fill() override {}
  // The activation: refills when stale. Editors that show a caption set it first.
  virtual void OnActivate() { RefreshIfStale(); }

  // The window every modeless dialog is a child of (the main window): the top-level
  // window marked as the application's, or null. The mark goes with its window.
  static void MarkApplicationWindow(QWidget& window);
  static QWidget* ApplicationWindow();
  // The editors alive now (closed ones waiting for their deletion included).
  static std::vector<ObjectEditDialog*> LiveDialogs();
  // Closes every open editor without applying (logout).
  static void CloseAll();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Escape and the Cancel button reach the close request.
  void reject() override { Close(); }
  void accept() override { Close(); }

 private:
  int32_t helpId_;
};

}  // namespace zuv
