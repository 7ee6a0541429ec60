#pragma once
// The model the dialog tests work on: an objectbase with classes of class types class,
// struct and union, slots of every family, modules owned by two groups, and users of two
// levels; the editor factory installed; and a snapshot of everything a dialog may write.
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/modal_dialog_base.h"
#include "support/dialog_editor_hooks.h"
#include "support/objectbase_fixture.h"

namespace zuv {

class Module;
class ModelClass;
class Slot;

class DialogFixture : public FileFixture {
 protected:
  DialogFixture();
  ~DialogFixture() override;

  // The file bytes, the modified flag and every object's change counter.
  struct Snapshot {
    std::string bytes;
    uint8_t modified = 0;
    std::vector<uint64_t> counters;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take();

  // The staff user: may change what the staff group owns, not what the lead group owns.
  void LogInAsStaff();
  // A control of a dialog by its template id.
  template <class W = QWidget>
  static W* Control(QWidget* dialog, int32_t id) {
    return dialog->findChild<W*>(QString::number(id));
  }
  static void Activate(QWidget& window);
  // Clicks, types into or focuses a control; the texts are typed key by key.
  static void Click(QWidget* widget);
  static void TypeInto(QWidget* widget, const QString& text, bool replace = true);
  // Runs the modal dialog; the action drives it once its loop runs.
  static int RunModal(ModalDialogBase& dialog, const std::function<void()>& action);

  QWidget mainWindow_;
  std::optional<DialogEditorHooks> editors_;
  Objectbase ob_{WiringIn(app_)};
  GroupRecord* lead_ = nullptr;
  GroupRecord* staff_ = nullptr;
  UserRecord* staffUser_ = nullptr;
  ModelClass* shape_ = nullptr;  // class type "class"
  ModelClass* point_ = nullptr;  // "struct"
  ModelClass* cell_ = nullptr;   // "union"
  Slot* width_ = nullptr;        // integer
  Slot* height_ = nullptr;       // integer, static
  Slot* draw_ = nullptr;         // method
  Slot* include_ = nullptr;      // include
  Slot* preproc_ = nullptr;      // preprocessor statement
  Slot* entry_ = nullptr;        // user entry
  Slot* cellValue_ = nullptr;    // integer of the union
  Module* staffModule_ = nullptr;
  Module* leadModule_ = nullptr;
};

}  // namespace zuv
