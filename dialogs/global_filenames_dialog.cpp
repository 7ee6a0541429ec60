/*
 * Edits an objectbase's make file names, datatype module, output paths and file extensions. Fill
 * copies the stored values into the fields, and "Default" changes the fields alone. OK first asks
 * whether applying is possible now, then checks the fields, and only then does Apply write the
 * settings and choose the module, so Cancel leaves the objectbase untouched. The first two fields
 * stand for one of two pairs of settings; Borland decides which, both when they are shown and when
 * they are stored.
 */
#include "dialogs/global_filenames_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

#include "dialogs/dialog_rules.h"
#include "dialogs/global_filename_widths.h"
#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "frame/dialog_controls.h"
#include "frame/dialog_help.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/document_state.h"
#include "objectbase/model_store.h"
#include "objectbase/objectbase_dialogs.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/stored_settings.h"
#include "platform/paths.h"

namespace zuv {

namespace {

constexpr char kDefaultScheme[] = "makefile.mtp";
constexpr char kDefaultMakefile[] = "makefile.";
constexpr char kDefaultProject[] = "def.prj";
constexpr char kDefaultTypesModule[] = "Global types";
constexpr char kDefaultHeaderExtension[] = "hxx";
constexpr char kDefaultSourceExtension[] = "cxx";

TextField* Field(QWidget* parent, int32_t id, const char* helpText) {
  auto* field = new TextField(parent);
  SetControlId(*field, id);
  SetHelpText(*field, helpText);
  return field;
}

QLabel* Label(QWidget* parent, int32_t id, const char* text, QWidget* buddy) {
  QLabel* label = MakeLabel(parent, text, buddy);
  SetControlId(*label, id);
  return label;
}

// The resource bytes are read as UTF-8.
QString Text(int32_t id) {
  return QString::fromUtf8(LoadResourceString(id).c_str());
}

// The label's text without its "~" and ":", for the messages.
std::string FieldName(const QLabel* label) {
  // "Header path:" becomes "Header path". A label made up only of colons and spaces ends as an
  // empty name, since the loop tests for that before it looks at the last character.
  std::string name = label->text().remove(QLatin1Char('&')).toStdString();
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  return name;
}

bool IsPlainExtension(std::string_view text) {
  // "hxx" passes; ".hxx", "a/b" and an empty text do not. The extension is stored without its dot.
  return !text.empty() && text.find_first_of("./\\") == std::string_view::npos;
}

}  // namespace

GlobalFilenamesDialogLayout::GlobalFilenamesDialogLayout(QWidget* parent)
    : ModalDialogBase(parent, kGlobalFilenamesDialogId) {
  setWindowTitle(QStringLiteral("Edit global filenames"));
  // Each field is created before its label, because the label takes the field as its buddy.
  scheme = Field(this, 599,
                 "Generator scheme for the make file or default project for Borland project files");
  schemeLabel = Label(this, 422, "Makefile scheme:", scheme);
  makefile = Field(this, 533, "Name of the make file or project file");
  makefileLabel = Label(this, 423, "Makefile:", makefile);
  SetHelpText(*makefileLabel, "Name of the make file or project file");
  datatypeModule = Field(this, 512, "Name of the module for global datatypes");
  datatypeModuleLabel = Label(this, 340, "Datatype module:", datatypeModule);
  headerPath = Field(this, 471, "Path where header files are generated to");
  headerPathLabel = Label(this, 341, "Header path:", headerPath);
  sourcePath = Field(this, 472, "Path where source files are generated to");
  sourcePathLabel = Label(this, 342, "Source path:", sourcePath);
  headerExtension = Field(this, 473, "Default filename extension for header files");
  headerExtensionLabel = Label(this, 337, "Header extension:", headerExtension);
  sourceExtension = Field(this, 474, "Default filename extension for source files");
  sourceExtensionLabel = Label(this, 338, "Source extension:", sourceExtension);
  ok = MakeOkButton(this);
  SetControlId(*ok, 1);
  defaults = MakePushButton(this, "~Default", "Sets the default settings");
  SetControlId(*defaults, 507);
  help = MakeHelpButton(this, HelpId());
  SetControlId(*help, kHelpButtonId);
  cancel = MakeCancelButton(this);
  SetControlId(*cancel, 2);
  makeGroup = MakeGroupBox(this, 355, "");
  moduleGroup = MakeGroupBox(this, 1, "");
  pathGroup = MakeGroupBox(this, 2, "");

  // The three grids take the controls over from the dialog: a widget in a layout becomes a child
  // of the box that the layout belongs to.
  auto* make = new QGridLayout(makeGroup);
  make->addWidget(schemeLabel, 0, 0);
  make->addWidget(scheme, 0, 1);
  make->addWidget(makefileLabel, 1, 0);
  make->addWidget(makefile, 1, 1);
  auto* module = new QGridLayout(moduleGroup);
  module->addWidget(datatypeModuleLabel, 0, 0);
  module->addWidget(datatypeModule, 0, 1);
  auto* paths = new QGridLayout(pathGroup);
  paths->addWidget(headerPathLabel, 0, 0);
  paths->addWidget(headerPath, 0, 1);
  paths->addWidget(sourcePathLabel, 1, 0);
  paths->addWidget(sourcePath, 1, 1);
  paths->addWidget(headerExtensionLabel, 2, 0);
  paths->addWidget(headerExtension, 2, 1);
  paths->addWidget(sourceExtensionLabel, 3, 0);
  paths->addWidget(sourceExtension, 3, 1);

  auto* fields = new QVBoxLayout;
  fields->addWidget(makeGroup);
  fields->addWidget(moduleGroup);
  fields->addWidget(pathGroup);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(MakeButtonColumn({ok, defaults, help, cancel}));
  setMinimumWidth(480);
}

GlobalFilenamesDialog::GlobalFilenamesDialog(QWidget* parent, Objectbase& objectbase,
                                             std::string programDirectory)
    : GlobalFilenamesDialogLayout(parent),
      objectbase_(&objectbase),
      programDirectory_(std::move(programDirectory)) {
  connect(ok, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(defaults, &QPushButton::clicked, this, [this] { OnDefault(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  for (TextField* field : {scheme, makefile, datatypeModule, headerPath, sourcePath,
                           headerExtension, sourceExtension}) {
    // textEdited is sent when the user types but not when a program sets the text, so filling the
    // fields does not enable OK.
    connect(field, &QLineEdit::textEdited, this, [this] { ok->setEnabled(true); });
  }
  Fill();
  // There is nothing to apply until a field is edited or "Default" is pressed.
  ok->setEnabled(false);
}

bool GlobalFilenamesDialog::Borland() const {
  // The kind of project is not stored as a flag of its own; a Turbo C project file that is set
  // stands for it.
  return SettingsOf(*objectbase_).turboCProjectFile.IsSet();
}

void GlobalFilenamesDialog::Fill() {
  Objectbase& ob = *objectbase_;
  // Captions and values change together, so the two fields always show the pair that Apply will
  // write.
  if (Borland()) {
    schemeLabel->setText(Text(kTextDefaultProjectLabel));
    makefileLabel->setText(Text(kTextProjectFileLabel));
    scheme->SetBytes(SettingsOf(ob).defaultProjectFile.View());
    makefile->SetBytes(SettingsOf(ob).projectFile.View());
  } else {
    schemeLabel->setText(Text(kTextMakefileSchemeLabel));
    makefileLabel->setText(Text(kTextMakefileLabel));
    scheme->SetBytes(SettingsOf(ob).makefileScheme.View());
    makefile->SetBytes(SettingsOf(ob).makefile.View());
  }
  headerPath->SetBytes(SettingsOf(ob).headerPath.View());
  headerExtension->SetBytes(SettingsOf(ob).headerExtension.View());
  // Showing the dialog makes no module: a missing one is made at OK, under its name.
  Module* types = ContextOf(ob).GetModuleLists()->FindGlobalTypesModule();
  // When there is no types module yet, the default name is offered as a proposal.
  datatypeModule->SetBytes(types ? types->GetName().View() : std::string_view(kDefaultTypesModule));
  sourcePath->SetBytes(SettingsOf(ob).sourcePath.View());
  sourceExtension->SetBytes(SettingsOf(ob).sourceExtension.View());
}

void GlobalFilenamesDialog::OnDefault() {
  Objectbase& ob = *objectbase_;
  if (Borland()) {
    // The project file is named after the document's file, or after the objectbase's name as long
    // as the document has no file name.
    const std::string base = DocumentOf(ob).GetFileName().View().empty()
                                 ? SettingsOf(ob).name.Str()
                                 : DocumentOf(ob).GetFileName().Str();
    makefile->SetBytes(ReplaceExtension(base, "prj"));
    // The default project is looked for in the program's directory, the only use of the path given
    // to the constructor.
    scheme->SetBytes(JoinPath(programDirectory_, kDefaultProject));
  } else {
    scheme->SetBytes(kDefaultScheme);
    makefile->SetBytes(kDefaultMakefile);
  }
  datatypeModule->SetBytes(kDefaultTypesModule);
  headerPath->SetBytes("");
  sourcePath->SetBytes("");
  headerExtension->SetBytes(kDefaultHeaderExtension);
  sourceExtension->SetBytes(kDefaultSourceExtension);
  // Needed here because setting the fields from code does not send textEdited.
  ok->setEnabled(true);
}

bool GlobalFilenamesDialog::Check() {
  struct Width {
    TextField* field;
    QLabel* label;
    size_t width;
  };
  // The widths include the closing zero, so a header extension may have 9 bytes and a source
  // extension 11. The datatype module is not in this table; for it, Check asks only that a name is
  // given.
  const Width widths[] = {
      {scheme, schemeLabel, kFileNameFieldWidth},
      {makefile, makefileLabel, kFileNameFieldWidth},
      {headerPath, headerPathLabel, kHeaderPathFieldWidth},
      {sourcePath, sourcePathLabel, kSourcePathFieldWidth},
      {headerExtension, headerExtensionLabel, kHeaderExtensionFieldWidth},
      {sourceExtension, sourceExtensionLabel, kSourceExtensionFieldWidth},
  };
  for (const Width& w : widths) {
    // The first field refused ends the check, so the user sees one message at a time, in the order
    // of the table.
    if (!CheckTextFits(w.field, FieldName(w.label), w.field->Bytes(), w.width)) return false;
  }
  // Runs after the width test, so an extension that is too long is reported as such even if it
  // also contains a dot.
  for (auto [field, label] : {std::pair{headerExtension, headerExtensionLabel},
                              std::pair{sourceExtension, sourceExtensionLabel}}) {
    if (!IsPlainExtension(field->Bytes())) {
      ShowFieldError(field, FormatResourceText(kTextBadExtension, FieldName(label).c_str()));
      return false;
    }
  }
  return CheckNameGiven(datatypeModule, FieldName(datatypeModuleLabel), datatypeModule->Bytes());
}

void GlobalFilenamesDialog::Apply() {
  Objectbase& ob = *objectbase_;
  // The header names first: a new types module takes its file name from them.
  const bool borland = Borland();
  UpdateSettingsOf(ob, [&](StoredSettings& s) {
    if (borland) {
      // Only the pair in use is written; the settings of the other kind of project keep their
      // values.
      s.defaultProjectFile = scheme->Bytes();
      s.projectFile = makefile->Bytes();
    } else {
      s.makefileScheme = scheme->Bytes();
      s.makefile = makefile->Bytes();
    }
    s.headerPath = headerPath->Bytes();
    s.headerExtension = headerExtension->Bytes();
  });
  const std::string moduleName = datatypeModule->Bytes();
  // Looked up by name, so entering the name of an existing module makes that one the types module.
  // A new name creates a module; the former types module is neither renamed nor removed here.
  Module* module = ContextOf(ob).GetModuleLists()->FindModule(moduleName);
  if (!module) {
    // The new module is built from the default module, which must exist because the pointer is
    // dereferenced without a test.
    module =
        Module::ConstructFromTemplate(*ModelStoreOf(ob).Modules().GetDefaultModule(), moduleName);
    module->SetHeader(true);
    module->SetLibrary(false);
    module->SetFileName(module->MakeDefaultFileName().View());
  }
  // Done for a found module as well as for a new one, even if it already was the types module.
  ModelStoreOf(ob).Modules().SetGlobalTypesModule(module);
  UpdateSettingsOf(ob, [&](StoredSettings& s) {
    s.sourcePath = sourcePath->Bytes();
    s.sourceExtension = sourceExtension->Bytes();
  });
}

void GlobalFilenamesDialog::OnOk() {
  // The busy test comes first, and when it refuses, the fields are not checked. After either
  // refusal the dialog stays open with the entries as typed.
  if (RefuseApplyIfBusy() || !Check()) return;
  Apply();
  EndDialog(1);
}

void AddGlobalFilenamesDialog(ObjectbaseDialogs& dialogs, const MainApplication& app) {
  // The stored function keeps a reference to the application, which must therefore outlive the
  // table of dialogs. The program directory is asked for anew at each call.
  dialogs.modal[ObjectbaseDialogKind::kGlobalFilenames] = [&app](Objectbase& ob,
                                                                 PlatformWindow* parent) {
    GlobalFilenamesDialog dialog(dynamic_cast<QWidget*>(parent), ob, app.ProgramDirectory());
    // True only after OK, which ends the dialog with 1.
    return dialog.Execute() == 1;
  };
}

}  // namespace zuv
