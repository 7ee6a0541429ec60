// Rules that hold in every dialog: no two controls share a mnemonic, so Alt+letter always
// reaches one control; editable combo boxes keep what was typed. Each dialog is built
// offscreen through its layout (every variant of a shared layout), or its own class where
// it has no layout.
#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/about_dialog.h"
#include "dialogs/change_order_dialog.h"
#include "dialogs/class_creation_dialog_layouts.h"
#include "dialogs/class_property_dialog_layouts.h"
#include "dialogs/datatype_dialog_layouts.h"
#include "dialogs/edit_container_classes_dialog.h"
#include "dialogs/edit_inheritance_dialog.h"
#include "dialogs/edit_slot_dialog_layout.h"
#include "dialogs/edit_slots_dialog_layout.h"
#include "dialogs/find_replace_dialog_layout.h"
#include "dialogs/found_dialog_layout.h"
#include "dialogs/global_filenames_dialog.h"
#include "dialogs/import_dialog_layouts.h"
#include "dialogs/instance_dialog_layouts.h"
#include "dialogs/kind_editor_layouts.h"
#include "dialogs/login_dialog.h"
#include "dialogs/method_dialog_layouts.h"
#include "dialogs/module_dialog_layouts.h"
#include "dialogs/module_element_dialog_layouts.h"
#include "dialogs/new_objectbase_dialog.h"
#include "dialogs/print_documentation_dialog_layout.h"
#include "dialogs/project_option_dialog_layouts.h"
#include "dialogs/relationship_dialog_layouts.h"
#include "dialogs/slot_entry_dialog_layouts.h"
#include "dialogs/user_dialog_layouts.h"
#include "dialogs/view_dialog_layouts.h"
#include "editor/search_options.h"
#include "editor/ui/confirm_replace_dialog.h"
#include "editor/ui/editor_open_dialog.h"
#include "editor/ui/find_dialog.h"
#include "editor/ui/goto_line_dialog.h"
#include "editor/ui/replace_dialog.h"
#include "frame_test_fixture.h"
#include "platform/qt/qt_progress_dialog.h"
#include "print/ui/document_print_dialog_layout.h"
#include "print/ui/print_progress_dialog.h"
#include "windows/ui/query_result_dialog_layout.h"

namespace zuv::frame_test {
namespace {

// The letter after the first single "&" of a text, lower-cased; 0 when there is none.
char MnemonicOf(const QString& text) {
  for (qsizetype i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return static_cast<char>(text[i + 1].toLower().toLatin1());
  }
  return 0;
}

// The controls of the dialog that carry each mnemonic: buttons, check boxes and radio
// buttons, labels that pass the focus on, group boxes and tabs. Controls the dialog hides
// in this form do not count.
std::map<char, std::vector<std::string>> Mnemonics(QWidget& dialog) {
  std::map<char, std::vector<std::string>> found;
  auto add = [&](const QString& text, QWidget* control) {
    if (!control->isVisibleTo(&dialog)) return;
    if (const char key = MnemonicOf(text)) {
      found[key].push_back(control->metaObject()->className() + std::string(" \"") +
                           text.toStdString() + "\"");
    }
  };
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (child->window() != &dialog) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(child)) add(button->text(), button);
    if (auto* label = qobject_cast<QLabel*>(child); label && label->buddy()) {
      add(label->text(), label);
    }
    if (auto* group = qobject_cast<QGroupBox*>(child)) add(group->title(), group);
    if (auto* tabs = qobject_cast<QTabWidget*>(child)) {
      for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i), tabs);
    }
  }
  return found;
}

// A modeless editor's layout with no object behind it.
template <class Layout>
class Unbound : public Layout {
 public:
  using Layout::Layout;
  uint64_t GetObjectChangeTime() const override { return 0; }
};

struct DialogEntry {
  std::string name;
  std::function<std::unique_ptr<QWidget>()> make;
};

// Every dialog of the program; the search dialogs keep the options while they live.
std::vector<DialogEntry> AllDialogs(QWidget* parent, SearchOptions& searchOptions) {
  std::vector<DialogEntry> dialogs = {
      {"About", [parent] { return std::make_unique<AboutDialogLayout>(parent); }},
      {"Change order", [parent] { return std::make_unique<ChangeOrderDialogLayout>(parent); }},
      {"Add new class", [parent] { return std::make_unique<AddNewClassDialogLayout>(parent); }},
      {"Add new subclass",
       [parent] { return std::make_unique<AddNewSubclassDialogLayout>(parent); }},
      {"Add existing subclass",
       [parent] { return std::make_unique<AddExistingSubclassDialogLayout>(parent); }},
      {"Default inheritance mode",
       [parent] { return std::make_unique<DefaultInheritanceModeDialogLayout>(parent); }},
      {"Duplicate class names",
       [parent] { return std::make_unique<DuplicateClassNamesDialogLayout>(parent); }},
      {"Class information",
       [] { return std::make_unique<Unbound<EditClassInformationDialogLayout>>(); }},
      {"Class modules", [] { return std::make_unique<Unbound<EditClassModulesDialogLayout>>(); }},
      {"Edit multiple classes",
       [parent] { return std::make_unique<EditMultipleClassesDialogLayout>(parent); }},
      {"Slot list options",
       [parent] { return std::make_unique<SlotListOptionsDialogLayout>(parent); }},
      {"Edit access", [parent] { return std::make_unique<EditAccessDialogLayout>(parent); }},
      {"Edit Datatype", [] { return std::make_unique<Unbound<EditDatatypeDialogLayout>>(); }},
      {"Edit Datatypes", [] { return std::make_unique<Unbound<EditDatatypesDialogLayout>>(); }},
      {"Edit comment", [parent] { return std::make_unique<EditCommentDialogLayout>(parent); }},
      {"Container classes",
       [parent] { return std::make_unique<EditContainerClassesDialogLayout>(parent); }},
      {"Edit inheritance", [] { return std::make_unique<Unbound<EditInheritanceDialogLayout>>(); }},
      {"Edit slot", [] { return std::make_unique<Unbound<EditSlotDialogLayout>>(); }},
      {"Edit slots", [parent] { return std::make_unique<EditSlotsDialogLayout>(parent); }},
      {"Find and Replace", [parent] { return std::make_unique<FindReplaceDialogLayout>(parent); }},
      {"Found", [parent] { return std::make_unique<FoundDialogLayout>(parent); }},
      {"Global file names",
       [parent] { return std::make_unique<GlobalFilenamesDialogLayout>(parent); }},
      {"Import from objectbase",
       [parent] { return std::make_unique<ImportFromObjectbaseDialogLayout>(parent); }},
      {"Select import files",
       [parent] { return std::make_unique<SelectImportFilesDialogLayout>(parent); }},
      {"Import source", [parent] { return std::make_unique<ImportSourceDialogLayout>(parent); }},
      {"Import from source", [] { return std::make_unique<ImportFromSourceDialogLayout>(); }},
      {"Add instance", [parent] { return std::make_unique<AddInstanceDialogLayout>(parent); }},
      {"Edit instance", [] { return std::make_unique<Unbound<EditInstanceDialogLayout>>(); }},
      {"Login", [parent] { return std::make_unique<LoginDialog>(parent); }},
      {"Users and groups",
       [parent] { return std::make_unique<UserGroupListDialogLayout>(parent); }},
      {"Edit user", [parent] { return std::make_unique<EditUserDialogLayout>(parent); }},
      {"Edit group", [parent] { return std::make_unique<EditGroupDialogLayout>(parent); }},
      {"Edit modules", [] { return std::make_unique<Unbound<EditModulesDialogLayout>>(); }},
      {"Module comment", [] { return std::make_unique<Unbound<EditModuleCommentDialogLayout>>(); }},
      {"Edit module", [] { return std::make_unique<Unbound<EditModuleDialogLayout>>(); }},
      {"Move out", [parent] { return std::make_unique<MoveOutDialogLayout>(parent); }},
      {"Move in", [parent] { return std::make_unique<MoveInDialogLayout>(parent); }},
      {"Comment element",
       [] { return std::make_unique<Unbound<EditCommentElementDialogLayout>>(); }},
      {"Meta command", [] { return std::make_unique<Unbound<EditMetaCommandDialogLayout>>(); }},
      {"New objectbase", [parent] { return std::make_unique<NewObjectbaseDialogLayout>(parent); }},
      {"Print documentation",
       [parent] { return std::make_unique<PrintDocumentationDialogLayout>(parent); }},
      {"Objectbase information",
       [parent] { return std::make_unique<ObjectbaseInformationDialogLayout>(parent); }},
      {"Makefile options",
       [parent] { return std::make_unique<MakefileOptionsDialogLayout>(parent); }},
      {"Execute", [parent] { return std::make_unique<ExecuteDialogLayout>(parent); }},
      {"Code generator options",
       [parent] { return std::make_unique<CodeGeneratorOptionsDialogLayout>(parent); }},
      {"Default comments",
       [parent] { return std::make_unique<EditDefaultCommentsDialogLayout>(parent); }},
      {"ObjectStore options",
       [parent] { return std::make_unique<ObjectStoreOptionsDialogLayout>(parent); }},
      {"Editor options", [parent] { return std::make_unique<EditorOptionsDialogLayout>(parent); }},
      {"Create relationship",
       [parent] { return std::make_unique<CreateRelationshipDialogLayout>(parent); }},
      {"Edit relationship",
       [] { return std::make_unique<Unbound<EditRelationshipDialogLayout>>(); }},
      {"Include slot", [] { return std::make_unique<Unbound<EditIncludeSlotDialogLayout>>(); }},
      {"Include element",
       [] { return std::make_unique<Unbound<EditIncludeSlotDialogLayout>>(8000, "Edit include"); }},
      {"Preprocessor slot",
       [] { return std::make_unique<Unbound<SlotTextDialogLayout>>(kPreprocessorSlotTexts); }},
      {"User entry slot",
       [] { return std::make_unique<Unbound<SlotTextDialogLayout>>(kUserEntrySlotTexts); }},
      {"Preprocessor element",
       [] { return std::make_unique<Unbound<SlotTextDialogLayout>>(kPreprocessorElementTexts); }},
      {"User entry element",
       [] { return std::make_unique<Unbound<SlotTextDialogLayout>>(kUserEntryElementTexts); }},
      {"Select view", [parent] { return std::make_unique<SelectViewDialogLayout>(parent); }},
      {"Edit views", [parent] { return std::make_unique<EditViewsDialogLayout>(parent); }},
      {"View name", [parent] { return std::make_unique<ViewNameDialogLayout>(parent); }},
      {"Query result", [parent] { return std::make_unique<QueryResultDialogLayout>(parent); }},
      {"find text",
       [parent, &searchOptions] { return std::make_unique<FindDialog>(parent, searchOptions); }},
      {"replace text",
       [parent, &searchOptions] { return std::make_unique<ReplaceDialog>(parent, searchOptions); }},
      {"confirm replacement",
       [parent] { return std::make_unique<ConfirmReplaceDialog>(parent, "Replace?", true); }},
      {"go to line", [parent] { return std::make_unique<GotoLineDialog>(parent, 10); }},
      {"editor open", [parent] { return std::make_unique<EditorOpenDialog>(parent); }},
      {"Print", [parent] { return std::make_unique<DocumentPrintDialogLayout>(parent); }},
      {"Printing", [] { return std::make_unique<Unbound<PrintProgressDialogLayout>>(); }},
      {"Progress", [parent] { return std::make_unique<ProgressDialogWidget>(parent); }},
  };
  for (KindEditorFamily family :
       {KindEditorFamily::kData, KindEditorFamily::kReference, KindEditorFamily::kEnumeration}) {
    for (KindEditorEdition edition :
         {KindEditorEdition::kPlain, KindEditorEdition::kPoet, KindEditorEdition::kObjectStore}) {
      dialogs.push_back({KindEditorTitle(family, edition), [family, edition] {
                           return std::make_unique<Unbound<KindEditorLayout>>(family, edition);
                         }});
    }
  }
  for (MethodEdition edition : {MethodEdition::kPlain, MethodEdition::kOwl, MethodEdition::kMfc,
                                MethodEdition::kConstructor, MethodEdition::kDestructor}) {
    dialogs.push_back({MethodEditorTitle(edition), [edition] {
                         return std::make_unique<Unbound<MethodEditorLayout>>(edition);
                       }});
  }
  return dialogs;
}

class DialogTableTest : public FrameTest {
 protected:
  std::vector<DialogEntry> Dialogs() {
    Start();
    RunPosted();
    return AllDialogs(&Window(), searchOptions_);
  }
  SearchOptions searchOptions_;
};

TEST_F(DialogTableTest, NoTwoControlsOfADialogShareAMnemonic) {
  const std::vector<DialogEntry> dialogs = Dialogs();
  for (const DialogEntry& entry : dialogs) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<QWidget> dialog = entry.make();
    ASSERT_NE(dialog, nullptr);
    const std::map<char, std::vector<std::string>> mnemonics = Mnemonics(*dialog);
    std::string keys;
    for (const auto& pair : mnemonics) keys += pair.first;
    for (const auto& [key, controls] : mnemonics) {
      if (controls.size() < 2) continue;
      std::string list;
      for (const std::string& control : controls) list += "\n  " + control;
      ADD_FAILURE() << entry.name << " (" << dialog->windowTitle().toStdString() << "): Alt+" << key
                    << " is shared by" << list << "\n(the dialog's keys: " << keys << ")";
    }
  }
}

// Leaving an editable combo box keeps what was typed: a text equal to an entry but for
// case is neither completed nor replaced by the entry, and no entry becomes current.
TEST_F(DialogTableTest, EditableComboBoxesKeepTheTypedText) {
  const std::vector<DialogEntry> dialogs = Dialogs();
  int checked = 0;
  for (const DialogEntry& entry : dialogs) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<QWidget> dialog = entry.make();
    for (QComboBox* combo : dialog->findChildren<QComboBox*>()) {
      if (!combo->isEditable()) continue;
      SCOPED_TRACE(combo->objectName().toStdString());
      ++checked;
      EXPECT_TRUE(!combo->completer() ||
                  combo->completer()->caseSensitivity() == Qt::CaseSensitive);
      combo->clear();
      combo->addItems({QStringLiteral("Alpha"), QStringLiteral("Beta")});
      combo->setCurrentIndex(-1);
      combo->lineEdit()->setText(QStringLiteral("alpha"));
      emit combo->lineEdit()->editingFinished();
      EXPECT_EQ(combo->currentText(), QStringLiteral("alpha"));
      EXPECT_EQ(combo->currentIndex(), -1);
      combo->lineEdit()->setText(QStringLiteral("Beta"));
      emit combo->lineEdit()->editingFinished();
      EXPECT_EQ(combo->currentText(), QStringLiteral("Beta"));
      EXPECT_EQ(combo->currentIndex(), -1);
    }
  }
  EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace zuv::frame_test
