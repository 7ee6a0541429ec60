#pragma once
// "New ObjectBase" (8827): the database and GUI class library support of a new
// objectbase, two general options, the windows that open first, and the buttons that
// open the other setup dialogs on it.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <cstdint>
#include <functional>

#include "dialogs/user_dialog_layouts.h"

namespace zuv {

class Objectbase;

inline constexpr int32_t kNewObjectbaseDialogId = 8827;
inline constexpr int32_t kTextNoWindowChosen = 2047;

class NewObjectbaseDialogLayout : public UserDialogWindow {
 public:
  explicit NewObjectbaseDialogLayout(QWidget* parent);

  QGroupBox* databaseGroup;         // 1
  QRadioButton* noDatabase;         // 8830
  QRadioButton* objectStore;        // 8821
  QRadioButton* poet;               // 8822
  QGroupBox* guiGroup;              // 2
  QRadioButton* noGuiLibrary;       // 8826
  QRadioButton* owl;                // 8823
  QRadioButton* mfc;                // 8824
  QGroupBox* generalGroup;          // 4
  QCheckBox* warnings;              // 8838
  QCheckBox* backupFiles;           // 8837
  QGroupBox* windowGroup;           // 3
  QCheckBox* qrvWindow;             // 8833
  QCheckBox* classTreeWindow;       // 8831
  QPushButton* globalFilenames;     // 408
  QPushButton* defaultInheritance;  // 8835
  QPushButton* information;         // 8834
  QPushButton* defaultModule;       // 414
  QPushButton* makefileOptions;     // 8836
  QPushButton* ok;                  // 1
  QPushButton* cancel;              // 2
  QPushButton* help;                // 324
};

class NewObjectbaseDialog : public NewObjectbaseDialogLayout {
 public:
  NewObjectbaseDialog(QWidget* parent, Objectbase& objectbase);

  bool IsClassTreeWindowChecked() const { return classTreeWindow->isChecked(); }
  bool IsQrvWindowChecked() const { return qrvWindow->isChecked(); }
  // Stores the choices in the objectbase.
  void Apply();

 private:
  void OnOk();

  Objectbase* objectbase_;
};

// The windows the New command opens on the new objectbase.
struct NewObjectbaseWindows {
  bool classTree = false;
  bool qrv = false;
};
// Sets the new objectbase up: true on OK, with the windows chosen. After Cancel the
// caller discards the objectbase, and with it what the dialogs stored and every editor
// opened on it.
using NewObjectbaseRunner =
    std::function<bool(Objectbase& objectbase, QWidget* parent, NewObjectbaseWindows& windows)>;
bool RunNewObjectbaseDialog(Objectbase& objectbase, QWidget* parent, NewObjectbaseWindows& windows);

}  // namespace zuv
