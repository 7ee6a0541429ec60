/*
 * Sets up an objectbase that already exists and passes the user's choices back. The layout class
 * creates and arranges the controls; the derived class presets and connects them. The setup
 * buttons open their dialogs on the objectbase at once, while the radio buttons and option boxes
 * take effect only when OnOk has accepted the window choice and calls Apply. The window choice
 * itself is not stored in the objectbase: RunNewObjectbaseDialog reads it from the boxes after OK
 * and gives it to its caller.
 */
#include "dialogs/new_objectbase_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include "dialogs/dialog_rules.h"
#include "foundation/object_edit_dialog_base.h"
#include "foundation/resource_text.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/modules/module_editor.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_dialogs.h"
#include "platform/services.h"

namespace zuv {

namespace {

// Like the two helpers below, this ties the control to its numeric id, the one noted beside its
// field in the header.
QRadioButton* Radio(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  auto* button = new QRadioButton(QString::fromUtf8(text), parent);
  SetControlId(*button, id);
  SetHelpText(*button, helpText);
  return button;
}

QCheckBox* Box(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  QCheckBox* box = MakeCheckBox(parent, text, helpText);
  SetControlId(*box, id);
  return box;
}

QPushButton* Button(QWidget* parent, int32_t id, const char* text, const char* helpText) {
  QPushButton* button = MakePushButton(parent, text, helpText);
  SetControlId(*button, id);
  return button;
}

}  // namespace

// The control fields have no initial values, so each control must be created before the button
// groups and layouts further down use it.
NewObjectbaseDialogLayout::NewObjectbaseDialogLayout(QWidget* parent)
    : UserDialogWindow(parent, kNewObjectbaseDialogId) {
  setWindowTitle(QStringLiteral("New ObjectBase"));
  databaseGroup = MakeGroupBox(this, 1, "Database support");
  noDatabase = Radio(databaseGroup, 8830, "None", "Don't activate special database support");
  objectStore = Radio(databaseGroup, 8821, "ObjectStore", "Activate ObjectStore support");
  poet = Radio(databaseGroup, 8822, "POET", "Activate POET support");
  guiGroup = MakeGroupBox(this, 2, "GUI classlib support");
  noGuiLibrary = Radio(guiGroup, 8826, "None", "Don't activate special GUI support");
  owl = Radio(guiGroup, 8823, "OWL", "Activate Object Windows Library support");
  mfc = Radio(guiGroup, 8824, "MFC", "Activate Microsoft foundation classes support");
  generalGroup = MakeGroupBox(this, 4, "General Settings");
  warnings = Box(generalGroup, 8838, "Warnings", "Activate warnigs");
  backupFiles = Box(generalGroup, 8837, "Backup files", "Create backup files for object bases");
  windowGroup = MakeGroupBox(this, 3, "Window");
  qrvWindow = Box(windowGroup, 8833, "QRV Window", nullptr);
  classTreeWindow = Box(windowGroup, 8831, "ZUV Window", nullptr);
  globalFilenames =
      Button(this, 408, "Global filenames...", "Edit global file names and extensions");
  defaultInheritance =
      Button(this, 8835, "Default inheritance ...", "Edit default inheritance mode");
  information = Button(this, 8834, "Objectbase information ...", "Edit objectbase information");
  defaultModule = Button(this, 414, "Default module ...", "Edit default module");
  makefileOptions = Button(this, 8836, "Makefile options ...", "Edit makefile options");
  ok = MakeOkButton(this, "~OK", "Activate changes and close dialog");
  SetControlId(*ok, 1);
  cancel = MakeCancelButton(this, "~Cancel", "Close dialog, don't create new objectbase");
  SetControlId(*cancel, 2);
  help = MakeHelpButton(this, HelpId());
  SetControlId(*help, kHelpButtonId);

  // Each radio group exclusive on its own.
  auto* databases = new QButtonGroup(this);
  auto* guis = new QButtonGroup(this);
  auto* databaseLayout = new QVBoxLayout(databaseGroup);
  for (QRadioButton* button : {noDatabase, objectStore, poet}) {
    databases->addButton(button);
    databaseLayout->addWidget(button);
  }
  auto* guiLayout = new QVBoxLayout(guiGroup);
  for (QRadioButton* button : {noGuiLibrary, owl, mfc}) {
    guis->addButton(button);
    guiLayout->addWidget(button);
  }
  auto* generalLayout = new QVBoxLayout(generalGroup);
  generalLayout->addWidget(warnings);
  generalLayout->addWidget(backupFiles);
  auto* windowLayout = new QVBoxLayout(windowGroup);
  windowLayout->addWidget(qrvWindow);
  windowLayout->addWidget(classTreeWindow);

  auto* groups = new QGridLayout;
  groups->addWidget(databaseGroup, 0, 0);
  groups->addWidget(guiGroup, 0, 1);
  groups->addWidget(generalGroup, 1, 0);
  groups->addWidget(windowGroup, 1, 1);
  auto* setup = new QVBoxLayout;
  for (QPushButton* button :
       {globalFilenames, defaultInheritance, information, defaultModule, makefileOptions}) {
    setup->addWidget(button);
  }
  // The stretch takes up the spare height, which keeps the setup buttons together at the top of
  // their column.
  setup->addStretch();
  auto* top = new QHBoxLayout;
  // The factor 1 gives spare width to the groups; the setup column has no factor and keeps to the
  // width it needs.
  top->addLayout(groups, 1);
  top->addLayout(setup);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  // A widget carries one top layout, so only this one is given the dialog; the others are nested
  // in it through addLayout().
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
}

// The objectbase is kept by pointer and used again by the click handlers, so it must outlive the
// dialog.
NewObjectbaseDialog::NewObjectbaseDialog(QWidget* parent, Objectbase& objectbase)
    : NewObjectbaseDialogLayout(parent), objectbase_(&objectbase) {
  Objectbase& ob = objectbase;
  // These three conditions check exactly one button for every combination of the modes. With both
  // modes on, ObjectStore wins: the first test fails, the second holds and the third is blocked by
  // it.
  noDatabase->setChecked(!ob.IsObjectStoreMode() && !ob.IsPoetMode());
  objectStore->setChecked(ob.IsObjectStoreMode() != 0);
  poet->setChecked(ob.IsPoetMode() && !ob.IsObjectStoreMode());
  // The same scheme with MFC in front: if both flags are set, owl stays unchecked and mfc is
  // checked.
  noGuiLibrary->setChecked(!ob.Settings().mfcSupport && !ob.Settings().owlSupport);
  owl->setChecked(ob.Settings().owlSupport && !ob.Settings().mfcSupport);
  mfc->setChecked(ob.Settings().mfcSupport.IsSet());
  // These four start from fixed values, not from the objectbase. Because the class tree window
  // starts checked, an untouched dialog passes the window test in OnOk.
  warnings->setChecked(true);
  backupFiles->setChecked(true);
  qrvWindow->setChecked(false);
  classTreeWindow->setChecked(true);

  // The setup dialogs run on the new objectbase over this dialog; a button whose
  // dialog is not installed is disabled.
  struct Setup {
    QPushButton* button;
    ObjectbaseDialogKind kind;
  };
  const Setup setups[] = {
      {globalFilenames, ObjectbaseDialogKind::kGlobalFilenames},
      {defaultInheritance, ObjectbaseDialogKind::kDefaultInheritanceMode},
      {information, ObjectbaseDialogKind::kInformation},
      {makefileOptions, ObjectbaseDialogKind::kMakefileOptions},
  };
  for (const Setup& setup : setups) {
    setup.button->setEnabled(objectbase_->Hooks().dialogs.Has(setup.kind));
    // The click handler runs after the constructor has returned and its setups array is gone, so
    // it captures a copy of the kind, not the loop reference.
    const ObjectbaseDialogKind kind = setup.kind;
    connect(setup.button, &QPushButton::clicked, this,
            [this, kind] { (void)RunObjectbaseDialog(*objectbase_, kind, this); });
  }
  // The default module opens in a module editor and has no ObjectbaseDialogKind, so its button
  // depends on the installed module editors instead of the dialog table.
  defaultModule->setEnabled(objectbase_->UpperLayers().moduleEditors != nullptr);
  connect(defaultModule, &QPushButton::clicked, this, [this] {
    objectbase_->GetModelStore().Modules().GetDefaultModule()->OpenEditDialog(this);
  });
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

  // The size has to be settled first, since width() and height() enter the centering below.
  adjustSize();
  if (QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    const Point at = CenteredPosition(Size{width(), height()}, Size{area.width(), area.height()});
    // The centered position is reckoned from sizes alone, so the screen's origin is added to it:
    // on a second screen starting at x = 1920, an offset of 660 becomes 2580.
    move(area.x() + at.x, area.y() + at.y);
  }
}

// Each branch writes both flags of its pair, so the option that was on before does not stay on
// beside the new one. With POET on and ObjectStore now chosen, ObjectStore is switched on and POET
// off.
void NewObjectbaseDialog::Apply() {
  Objectbase& ob = *objectbase_;
  if (objectStore->isChecked()) {
    if (!ob.IsObjectStoreMode()) ob.Modes().SetObjectStoreMode(true);
    ob.Modes().SetPoetMode(false);
  } else if (poet->isChecked()) {
    ob.Modes().SetPoetMode(true);
    ob.Modes().SetObjectStoreMode(false);
  } else {
    ob.Modes().SetObjectStoreMode(false);
    ob.Modes().SetPoetMode(false);
  }
  if (mfc->isChecked()) {
    ob.Settings().mfcSupport = true;
    ob.Settings().owlSupport = false;
  } else if (owl->isChecked()) {
    ob.Settings().owlSupport = true;
    ob.Settings().mfcSupport = false;
  } else {
    ob.Settings().owlSupport = false;
    ob.Settings().mfcSupport = false;
  }
  ob.GetLayoutOptions().warnings = warnings->isChecked();
  ob.GetLayoutOptions().backupFiles = backupFiles->isChecked();
}

void NewObjectbaseDialog::OnOk() {
  // Without a window the new objectbase could not be reached: say so and store nothing.
  if (!IsClassTreeWindowChecked() && !IsQrvWindowChecked()) {
    // The class tree box stands for both window boxes as the field of the message. EndDialog() is
    // not reached, so the dialog stays open for another choice.
    ShowFieldError(classTreeWindow, LoadResourceString(kTextNoWindowChosen));
    return;
  }
  Apply();
  EndDialog(1);
}

bool RunNewObjectbaseDialog(Objectbase& objectbase, QWidget* parent,
                            NewObjectbaseWindows& windows) {
  NewObjectbaseDialog dialog(parent, objectbase);
  // OnOk ends the dialog with 1; with another result the windows argument keeps the values the
  // caller passed in.
  if (dialog.Execute() != 1) return false;
  windows.classTree = dialog.IsClassTreeWindowChecked();
  windows.qrv = dialog.IsQrvWindowChecked();
  return true;
}

}  // namespace zuv
