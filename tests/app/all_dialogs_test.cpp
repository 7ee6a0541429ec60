// Rules that hold in every dialog: no two controls share a mnemonic, so Alt+letter always
// reaches one control; editable combo boxes keep what was typed; each carries the help
// topic of its row. Each dialog is built offscreen through its row in the registry (its
// layout, every variant of a shared layout, or its own class where it has no layout).
#include <QAbstractButton>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/all_dialogs.h"
#include "dialogs/kind_editor_layouts.h"
#include "dialogs/method_dialog_layouts.h"
#include "frame/dialog_help.h"
#include "frame_test_fixture.h"
#include "support/app_fixture.h"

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

// The dialogs these checks named one by one before the registry, besides every edition of
// the kind and method editors: it holds at least these. A new dialog needs a row in its library's
// list, not a name here.
const char* const kDialogsNamedBefore[] = {
    "About",
    "Change order",
    "Add new class",
    "Add new subclass",
    "Add existing subclass",
    "Default inheritance mode",
    "Duplicate class names",
    "Class information",
    "Class modules",
    "Edit multiple classes",
    "Slot list options",
    "Edit access",
    "Edit Datatype",
    "Edit Datatypes",
    "Edit comment",
    "Container classes",
    "Edit inheritance",
    "Edit slot",
    "Edit slots",
    "Find and Replace",
    "Found",
    "Global file names",
    "Import from objectbase",
    "Select import files",
    "Import source",
    "Import from source",
    "Add instance",
    "Edit instance",
    "Login",
    "Users and groups",
    "Edit user",
    "Edit group",
    "Edit modules",
    "Module comment",
    "Edit module",
    "Move out",
    "Move in",
    "Comment element",
    "Meta command",
    "New objectbase",
    "Print documentation",
    "Objectbase information",
    "Makefile options",
    "Execute",
    "Code generator options",
    "Default comments",
    "ObjectStore options",
    "Editor options",
    "Create relationship",
    "Edit relationship",
    "Include slot",
    "Include element",
    "Preprocessor slot",
    "User entry slot",
    "Preprocessor element",
    "User entry element",
    "Select view",
    "Edit views",
    "View name",
    "Query result",
    "find text",
    "replace text",
    "confirm replacement",
    "go to line",
    "editor open",
    "Print",
    "Printing",
    "Progress",
};

TEST(DialogRegistryTest, HoldsEveryDialogOnceWithItsHelpTopic) {
  std::set<std::string> names;
  std::set<int32_t> helpIds;
  ScopedApplication application;
  for (const DialogRow& row : AllDialogRows(application.app_)) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
    EXPECT_TRUE(row.make) << row.name;
    if (row.helpId != 0) {
      EXPECT_TRUE(helpIds.insert(row.helpId).second) << row.name << ": help id " << row.helpId;
    }
  }
  for (const char* name : kDialogsNamedBefore) EXPECT_TRUE(names.count(name)) << name;
  // Every edition of the kind and method editors.
  for (KindEditorFamily family :
       {KindEditorFamily::kData, KindEditorFamily::kReference, KindEditorFamily::kEnumeration}) {
    for (KindEditorEdition edition :
         {KindEditorEdition::kPlain, KindEditorEdition::kPoet, KindEditorEdition::kObjectStore}) {
      EXPECT_TRUE(helpIds.count(KindEditorId(family, edition))) << KindEditorTitle(family, edition);
    }
  }
  for (MethodEdition edition : {MethodEdition::kPlain, MethodEdition::kOwl, MethodEdition::kMfc,
                                MethodEdition::kConstructor, MethodEdition::kDestructor}) {
    EXPECT_TRUE(helpIds.count(MethodEditorId(edition))) << MethodEditorTitle(edition);
  }
}

class DialogTableTest : public FrameTest {
 protected:
  DialogRows Dialogs() {
    Start();
    RunPosted();
    return AllDialogRows(app_->Core());
  }
};

TEST_F(DialogTableTest, NoTwoControlsOfADialogShareAMnemonic) {
  for (const DialogRow& entry : Dialogs()) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<QWidget> dialog = entry.make(&Window());
    ASSERT_NE(dialog, nullptr);
    // (Dialogs that reach their topic only through their Help button show no help id.)
    if (const int32_t helpId = HelpIdOf(dialog.get())) {
      EXPECT_EQ(helpId, entry.helpId) << "the help topic of its row";
    }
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
  int checked = 0;
  for (const DialogRow& entry : Dialogs()) {
    SCOPED_TRACE(entry.name);
    std::unique_ptr<QWidget> dialog = entry.make(&Window());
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
