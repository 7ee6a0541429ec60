// Every dialog layout (its row in the registry) opens at least at the size it gives and
// never below what its controls need; its embedded text controls show a few lines of some
// words, and the fields of their status lines never draw over one another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "dialogs/dialog_rows.h"
#include "dialogs/kind_editor_layouts.h"
#include "dialogs/method_dialog_layouts.h"
#include "editor/ui/editor_dialog_rows.h"
#include "editor/ui/editor_widget.h"
#include "editor/ui/source_edit_control.h"
#include "support/app_fixture.h"
#include "windows/ui/windows_dialog_rows.h"

namespace zuv {
namespace {

// The dialogs of the libraries up to this one.
DialogRows DialogsUpToHere(MainApplication& app, Services& services) {
  DialogRows rows = DialogLibraryRows(app);
  AppendDialogRows(rows, WindowsDialogRows());
  AppendDialogRows(rows, EditorDialogRows(services));
  AppendDialogRows(rows, FrameDialogRows());
  return rows;
}

void ExpectReadableTextControl(SourceEditControl& text) {
  const QFontMetrics metrics = text.fontMetrics();
  EXPECT_GE(text.height(), 3 * metrics.height()) << "one line high";
  EXPECT_GE(text.width(), 20 * metrics.horizontalAdvance(QLatin1Char('x'))) << "too narrow";
  // The status fields shown stand side by side inside the line.
  for (EditorStatusBar* bar : text.findChildren<EditorStatusBar*>()) {
    int right = 0;
    for (QLabel* field : bar->findChildren<QLabel*>()) {
      if (!field->isVisibleTo(bar)) continue;
      EXPECT_GE(field->x(), right) << field->text().toStdString() << " over another field";
      EXPECT_LE(field->geometry().right(), bar->width()) << field->text().toStdString();
      right = field->geometry().right() + 1;
    }
  }
}

// The dialogs this check named one by one before the registry, a few kind and method
// editors besides: it holds at least these. A new dialog needs a row in its library's
// list, not a name here.
const char* const kDialogsSizedBefore[] = {
    "About",
    "Change order",
    "Add new class",
    "Add new subclass",
    "Add existing subclass",
    "Class information",
    "Class modules",
    "Edit multiple classes",
    "Slot list options",
    "Edit access",
    "Edit Datatype",
    "Edit Datatypes",
    "Container classes",
    "Edit inheritance",
    "Edit slot",
    "Edit slots",
    "Global file names",
    "Edit instance",
    "Add instance",
    "Edit comment",
    "Edit modules",
    "Module comment",
    "Edit module",
    "Comment element",
    "Meta command",
    "New objectbase",
    "Print documentation",
    "Default comments",
    "Create relationship",
    "Edit relationship",
    "Include slot",
    "Preprocessor slot",
    "User entry slot",
    "Login",
    "Edit user",
    "Edit views",
};

// Some dialogs read the application's lists when they are made (the login its users).
using DialogSizes = AppFixture;

TEST_F(DialogSizes, EveryDialogOpensAtItsSizeAndItsTextControlsShowSomeLines) {
  const DialogRows rows = DialogsUpToHere(app_, services_);
  std::set<std::string> expected(std::begin(kDialogsSizedBefore), std::end(kDialogsSizedBefore));
  expected.insert(KindEditorTitle(KindEditorFamily::kData, KindEditorEdition::kPlain));
  expected.insert(KindEditorTitle(KindEditorFamily::kReference, KindEditorEdition::kPlain));
  expected.insert(KindEditorTitle(KindEditorFamily::kEnumeration, KindEditorEdition::kPlain));
  expected.insert(MethodEditorTitle(MethodEdition::kPlain));
  expected.insert(MethodEditorTitle(MethodEdition::kConstructor));
  for (const DialogRow& row : rows) expected.erase(row.name);
  for (const std::string& name : expected) ADD_FAILURE() << name << " has no row";
  for (const DialogRow& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<QWidget> dialog = row.make(nullptr);
    const QSize given = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : QSize(0, 0);
    dialog->show();
    QApplication::processEvents();
    EXPECT_GE(dialog->width(), given.width());
    EXPECT_GE(dialog->height(), given.height());
    const QSize need = dialog->minimumSizeHint();
    EXPECT_GE(dialog->width(), need.width());
    EXPECT_GE(dialog->height(), need.height());
    for (SourceEditControl* text : dialog->findChildren<SourceEditControl*>()) {
      if (!text->isVisibleTo(dialog.get())) continue;
      SCOPED_TRACE(text->objectName().toStdString());
      ExpectReadableTextControl(*text);
    }
    dialog->hide();
  }
}

}  // namespace
}  // namespace zuv
