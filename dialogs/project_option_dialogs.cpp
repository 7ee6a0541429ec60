/*
 * Connects the option dialogs to the objectbase. In most of them the constructor loads the current
 * values, ties the buttons to handlers and leaves OK disabled until the user changes something;
 * OnOk then writes the values back and ends the dialog with 1, while Cancel writes nothing.
 * RefuseApplyIfBusy() comes before the first write, so a refused OK leaves the dialog open and the
 * settings as they were. Two dialogs differ: "Execute..." starts commands and stays open, and
 * "Editor options" stores nothing.
 */
#include "dialogs/project_option_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_rules.h"
#include "dialogs/text_field.h"
#include "editor/ui/editor_button.h"
#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/comment_generation_mode.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/document_state.h"
#include "objectbase/objectbase_modes.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/stored_settings.h"
#include "platform/program_starter.h"

namespace zuv {

namespace {

// The link keeps a plain pointer to the button, so the button must exist as long as the edit can
// report changes; here both belong to the same dialog.
Link EnableLink(QPushButton* button) {
  return Link([button](void*) -> long {
    button->setEnabled(true);
    return 0;
  });
}

// Qt emits textEdited for the user's own edits and not for setText(), so code that replaces a
// field's text has to enable OK itself, as OnDefault() does.
void EnableOnEdit(TextField* field, QPushButton* ok) {
  QObject::connect(field, &QLineEdit::textEdited, ok, [ok] { ok->setEnabled(true); });
}

// The label's text without its ending ":", as a message names the field.
std::string FieldName(const char* label) {
  // Drops a single colon at the end: "Name:" becomes "Name", while "Linkername" and an empty label
  // stay as they are.
  std::string name(label);
  if (!name.empty() && name.back() == ':') name.pop_back();
  return name;
}

// Pairs a member of StoredSettings with its length limit, so that one loop can load, check and
// store all the makefile fields.
struct MakeOption {
  CharString StoredSettings::*setting;
  size_t width;  // 0: any length
};
// In the order of the layout's fields.
const MakeOption kMakeOptions[8] = {
    {&StoredSettings::compilerName, 0},
    {&StoredSettings::compilerOptions, 0},
    {&StoredSettings::linkerName, kMakeOptionWidth},
    {&StoredSettings::linkerOptions, kMakeOptionWidth},
    {&StoredSettings::executableFileName, kMakeOptionWidth},
    {&StoredSettings::mapFileName, kMakeOptionWidth},
    {&StoredSettings::libraries, kMakeOptionWidth},
    {&StoredSettings::definitionFileName, kMakeOptionWidth},
};

// In the order of the layout's fields.
CharString ObjectStoreOptions::*const kObjectStoreNames[6] = {
    &ObjectStoreOptions::objectStoreSchemaOutput, &ObjectStoreOptions::objectStoreSchemaTemplate,
    &ObjectStoreOptions::objectStoreHeaderOutput, &ObjectStoreOptions::objectStoreHeaderTemplate,
    &ObjectStoreOptions::objectStoreInitOutput,   &ObjectStoreOptions::objectStoreInitTemplate,
};

// The order is that of the kinds in the layout and of the setters in
// EditDefaultCommentsDialog::OnOk(). All three must agree, or a comment would be saved as the
// default of another kind.
std::array<std::string, 6> CurrentDefaultComments() {
  return {GetDefaultModuleComment().Str(),
          ModelClass::GetDefaultComment().Str(),
          ModelClass::GetDefaultImplementationComment().Str(),
          Slot::GetDefaultComment().Str(),
          Slot::GetDefaultImplementationComment().Str(),
          GetDefaultDatatypeComment().Str()};
}

}  // namespace

// ------------------------------------------------------------------ 290

ObjectbaseInformationDialog::ObjectbaseInformationDialog(QWidget* parent, Objectbase& objectbase)
    : ObjectbaseInformationDialogLayout(parent), objectbase_(&objectbase) {
  descriptionEditor_->SetControl(description_);
  commentEditor_->SetControl(comment_);
  description_->SetModifyLink(EnableLink(ok_));
  comment_->SetModifyLink(EnableLink(ok_));
  EnableOnEdit(name_, ok_);
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  name_->SetBytes(SettingsOf(objectbase).name.View());
  description_->SetText(SettingsOf(objectbase).description.View());
  comment_->SetText(SettingsOf(objectbase).comment.View());
  // Stands after the texts are loaded, so OK starts disabled even if loading them has triggered
  // the modify links set above.
  ok_->setEnabled(false);
  name_->setFocus(Qt::OtherFocusReason);
}

void ObjectbaseInformationDialog::OnOk() {
  // The fullscreen editors have to close before the texts are read. If one refuses, nothing is
  // written and the dialog stays open; if the description's refuses, the comment's is not asked.
  if (!descriptionEditor_->CloseEditor() || !commentEditor_->CloseEditor()) return;
  const std::string name = name_->Bytes();
  if (!CheckTextFits(name_, "Name", name, kObjectbaseNameWidth)) return;
  if (RefuseApplyIfBusy()) return;
  UpdateSettingsOf(*objectbase_, [&](StoredSettings& s) {
    s.description = description_->GetText();
    s.comment = comment_->GetText();
    s.name = name;
  });
  EndDialog(1);
}

// ------------------------------------------------------------------ 292

MakefileOptionsDialog::MakefileOptionsDialog(QWidget* parent, Objectbase& objectbase)
    : MakefileOptionsDialogLayout(parent), objectbase_(&objectbase) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  for (int i = 0; i < 8; ++i) {
    // The member pointer picks the setting: for i = 2 this reads linkerName into the third field.
    fields_[i]->SetBytes((SettingsOf(objectbase).*kMakeOptions[i].setting).View());
    EnableOnEdit(fields_[i], ok_);
  }
  ok_->setEnabled(false);
  fields_[0]->setFocus(Qt::OtherFocusReason);
}

// Reads and checks all eight texts before storing the first, so one text that is too long leaves
// every setting unchanged. Width 0 skips the check, which applies to the compiler's name and
// options.
void MakefileOptionsDialog::OnOk() {
  std::string texts[8];
  for (int i = 0; i < 8; ++i) {
    texts[i] = fields_[i]->Bytes();
    const size_t width = kMakeOptions[i].width;
    if (width > 0 && !CheckTextFits(fields_[i], FieldName(kFields[i].label), texts[i], width)) {
      return;
    }
  }
  if (RefuseApplyIfBusy()) return;
  UpdateSettingsOf(*objectbase_, [&](StoredSettings& s) {
    for (int i = 0; i < 8; ++i) s.*kMakeOptions[i].setting = texts[i];
  });
  EndDialog(1);
}

// ------------------------------------------------------------------ 289

ExecuteDialog::ExecuteDialog(QWidget* parent, std::string directory, ExternalCommandRunner run)
    : ExecuteDialogLayout(parent), directory_(std::move(directory)), run_(std::move(run)) {
  EnableOnEdit(commandLine_, execute_);
  connect(execute_, &QPushButton::clicked, this, [this] { OnExecute(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  execute_->setEnabled(false);
  commandLine_->setFocus(Qt::OtherFocusReason);
}

// Does not end the dialog: after a command the focus returns to the line, ready for the next one,
// and Cancel closes it.
void ExecuteDialog::OnExecute() {
  std::vector<std::string> arguments;
  if (!SplitCommandLine(commandLine_->Bytes(), arguments)) {
    ShowFieldError(commandLine_, LoadResourceString(kTextUnclosedQuote));
    return;
  }
  // Refusing an empty list means that run_ receives at least one argument.
  if (arguments.empty()) {
    ShowFieldError(commandLine_, LoadResourceString(kTextEnterCommandLine));
    return;
  }
  // Without a runner nothing is started, and only the focus moves.
  if (run_) run_(std::move(arguments), directory_);
  commandLine_->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ 304

CodeGeneratorOptionsDialog::CodeGeneratorOptionsDialog(QWidget* parent, Objectbase& objectbase)
    : CodeGeneratorOptionsDialogLayout(parent), objectbase_(&objectbase) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  // A level no button stands for checks none.
  for (int i = 0; i < 3; ++i) {
    // setChecked() does not emit clicked, so loading the level does not count as a change by the
    // user.
    level_[i]->setChecked(CommentModeCode(ModesOf(objectbase).GetCommentMode()) == i);
    connect(level_[i], &QRadioButton::clicked, this, [this] { ok_->setEnabled(true); });
  }
  includeReferenced_->setChecked(SettingsOf(objectbase).generateIncludeForReferences.IsSet());
  guardIncludes_->setChecked(SettingsOf(objectbase).generateIfdefBeforeInclude.IsSet());
  oemFont_->setChecked(SettingsOf(objectbase).generateOemFont.IsSet() != 0);
  for (QCheckBox* box : {includeReferenced_, guardIncludes_, oemFont_}) {
    connect(box, &QCheckBox::clicked, this, [this] { ok_->setEnabled(true); });
  }
  ok_->setEnabled(false);
}

void CodeGeneratorOptionsDialog::OnOk() {
  if (RefuseApplyIfBusy()) return;
  // Starts from the stored level, so a level that no button stands for survives an OK that only
  // changed a check box.
  CommentGenerationMode level = ModesOf(*objectbase_).GetCommentMode();
  for (int i = 0; i < 3; ++i) {
    if (level_[i]->isChecked()) {
      level = static_cast<CommentGenerationMode>(i);
      break;
    }
  }
  // The level travels with the objectbase's file and is the program's while it is current.
  ModesOf(*objectbase_).SetCommentMode(level);
  SetCommentGenerationMode(level);
  UpdateSettingsOf(*objectbase_, [&](StoredSettings& s) {
    s.generateIncludeForReferences = includeReferenced_->isChecked();
    s.generateIfdefBeforeInclude = guardIncludes_->isChecked();
    s.generateOemFont = oemFont_->isChecked();
  });
  EndDialog(1);
}

// ------------------------------------------------------------------ 305

EditDefaultCommentsDialog::EditDefaultCommentsDialog(QWidget* parent, Objectbase& objectbase)
    : EditDefaultCommentsDialogLayout(parent), objectbase_(&objectbase) {
  text_->SetModifyLink(EnableLink(ok_));
  for (int i = 0; i < 6; ++i) {
    // i is captured by value, so each button keeps its own index: the fifth calls ShowKind(4).
    connect(kinds_[i], &QRadioButton::clicked, this, [this, i] { ShowKind(i); });
  }
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  working_ = CurrentDefaultComments();
  // Checking the button from code does not emit clicked, so ShowKind() does not run; current_ and
  // the text are set by hand to match.
  kinds_[0]->setChecked(true);
  current_ = 0;
  text_->SetText(working_[0]);
  ok_->setEnabled(false);
}

// Saves the shown text under the old index before moving on. Going from kind 0 to 3 stores the
// edit in working_[0], sets current_ to 3 and shows working_[3]. If current_ changed first, the
// text would overwrite the copy of the new kind. Clicking the current kind again just saves and
// shows the same text.
void EditDefaultCommentsDialog::ShowKind(int index) {
  working_[static_cast<size_t>(current_)] = text_->GetText();
  current_ = index;
  text_->SetText(working_[static_cast<size_t>(index)]);
}

void EditDefaultCommentsDialog::OnOk() {
  if (RefuseApplyIfBusy()) return;
  // ShowKind() saves a text only when a kind is clicked, so the one still on display has to be
  // fetched here.
  working_[static_cast<size_t>(current_)] = text_->GetText();
  SetDefaultModuleComment(working_[0]);
  ModelClass::SetDefaultComment(working_[1]);
  ModelClass::SetDefaultImplementationComment(working_[2]);
  Slot::SetDefaultComment(working_[3]);
  Slot::SetDefaultImplementationComment(working_[4]);
  Datatype::SetDefaultComment(working_[5]);
  // The defaults are saved with the window layout, which Save writes for a modified
  // objectbase.
  ContextOf(*objectbase_).SetModified();
  EndDialog(1);
}

// ------------------------------------------------------------------ 306

ObjectStoreOptionsDialog::ObjectStoreOptionsDialog(QWidget* parent, Objectbase& objectbase)
    : ObjectStoreOptionsDialogLayout(parent), objectbase_(&objectbase) {
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(default_, &QPushButton::clicked, this, [this] { OnDefault(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  for (int i = 0; i < 6; ++i) {
    fields_[i]->SetBytes((SettingsOf(objectbase).*kObjectStoreNames[i]).View());
    EnableOnEdit(fields_[i], ok_);
  }
  ok_->setEnabled(false);
  fields_[0]->setFocus(Qt::OtherFocusReason);
}

// Changes only the fields. The names reach the settings through OnOk(), so Cancel still discards
// them.
void ObjectStoreOptionsDialog::OnDefault() {
  const ObjectStoreOptions names = DocumentOf(*objectbase_).NewObjectStoreFileNames();
  for (int i = 0; i < 6; ++i) fields_[i]->SetBytes((names.*kObjectStoreNames[i]).View());
  ok_->setEnabled(true);
}

void ObjectStoreOptionsDialog::OnOk() {
  if (RefuseApplyIfBusy()) return;
  UpdateSettingsOf(*objectbase_, [&](StoredSettings& s) {
    for (int i = 0; i < 6; ++i) s.*kObjectStoreNames[i] = fields_[i]->Bytes();
  });
  EndDialog(1);
}

// ------------------------------------------------------------------ 264

EditorOptionsDialog::EditorOptionsDialog(QWidget* parent, Objectbase&)
    : EditorOptionsDialogLayout(parent) {
  // Shows the internal editor as the fixed choice, with the controls for an external one disabled.
  // The objectbase parameter has no name because nothing is read from it; it is there to fit the
  // constructor call in the runners' Run template.
  builtIn_->setChecked(true);
  for (QWidget* control : {static_cast<QWidget*>(external_), static_cast<QWidget*>(commandLabel_),
                           static_cast<QWidget*>(command_)}) {
    control->setEnabled(false);
  }
  // Ends with 0 and not 1, so Run in project_option_dialog_runners.cpp reports no change even
  // after OK.
  connect(ok_, &QPushButton::clicked, this, [this] { EndDialog(0); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

}  // namespace zuv
