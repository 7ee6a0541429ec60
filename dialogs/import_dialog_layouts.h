/*
 * Declares the dialogs as sets of public controls, so that the classes deriving from them can
 * connect signals and set values directly. The control pointers have no initial value; each
 * constructor assigns all of its own, and nothing may read one before that. A list appears twice,
 * as a ControlHolder for its entries and selection and as a ListBoxWidget for the layout, both
 * under the same id. The number behind a field is its control id, which is not unique within a
 * dialog: in the file selection, 1 is both the group box and OK.
 */
#pragma once
// The controls of the import dialogs, built in template order: "Import from
// Objectbase..." (280), "Select files to import" (7890), "Import source..." (312) and
// the progress window "Import from source" (311).
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>

#include "dialogs/text_field.h"
#include "dialogs/user_dialog_layouts.h"
#include "foundation/control_holder.h"
#include "foundation/ui/list_box_widget.h"
#include "platform/services.h"

namespace zuv {

inline constexpr int32_t kImportFromObjectbaseDialogId = 280;
inline constexpr int32_t kSelectImportFilesDialogId = 7890;
inline constexpr int32_t kImportSourceDialogId = 312;
// Used for the help key and the object name, as this window has no UserDialogWindow base to pass
// it to.
inline constexpr int32_t kImportFromSourceDialogId = 311;

class ImportFromObjectbaseDialogLayout : public UserDialogWindow {
 public:
  explicit ImportFromObjectbaseDialogLayout(QWidget* parent);

  QLabel* title;            // 547
  QGroupBox* frame;         // 426
  QGroupBox* objectsGroup;  // 345
  // Held by value and therefore destroyed before the Qt base class deletes the child widgets.
  ControlHolder objects_;   // 556
  ListBoxWidget* objects;   // 556
  QCheckBox* asLibrary;     // 466
  QPushButton* all;         // 557
  QPushButton* none;        // 558
  QPushButton* ok;          // 1
  QPushButton* cancel;      // 2
  QPushButton* help;        // 324
};

class SelectImportFilesDialogLayout : public UserDialogWindow {
 public:
  explicit SelectImportFilesDialogLayout(QWidget* parent);

  QGroupBox* filesGroup;    // 1
  ControlHolder files_;     // 7892
  ListBoxWidget* files;     // 7892
  QPushButton* ok;          // 1
  QPushButton* cancel;      // 2
  QPushButton* help;        // 324
  QPushButton* add;         // 513
  QPushButton* remove;      // 7891
  QPushButton* modules;     // 7902
  QPushButton* newModules;  // 8813
};

class ImportSourceDialogLayout : public UserDialogWindow {
 public:
  explicit ImportSourceDialogLayout(QWidget* parent);

  QLabel* includePathLabel;      // 332
  TextField* includePath;        // 546
  // At most one of the three is checked, and none if the stored mode matches none of them.
  QRadioButton* importAll;       // 624
  QRadioButton* executeInclude;  // 625
  QRadioButton* selectedOnly;    // 626
  QCheckBox* asLibrary;          // 466
  QCheckBox* oemFont;            // 402
  QCheckBox* assignComments;     // 1385
  QPushButton* ok;               // 1
  QPushButton* help;             // 324
  QPushButton* cancel;           // 2
  QGroupBox* modeGroup;          // 346
};

// Modeless, and a window of its own: the application window is disabled while it shows.
class ImportFromSourceDialogLayout : public QDialog, public PlatformWindow {
 public:
  ImportFromSourceDialogLayout();

  // Goes through Qt's enabled state, so each real change also reaches changeEvent(), which
  // ImportFromSourceDialog overrides.
  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

  QGroupBox* toParseGroup;  // 345
  QGroupBox* parsingGroup;  // 346
  QGroupBox* parsedGroup;   // 347
  QGroupBox* currentGroup;  // 348
  ControlHolder toParse_;   // 543
  ControlHolder parsing_;   // 545
  ControlHolder parsed_;    // 544
  ListBoxWidget* toParse;   // 543
  ListBoxWidget* parsing;   // 545
  ListBoxWidget* parsed;    // 544
  QLabel* currentFile;      // 1386
  QLabel* count;            // 1387
  QPushButton* cancel;      // 2

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zuv
