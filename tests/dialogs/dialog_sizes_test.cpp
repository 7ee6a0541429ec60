// Every dialog layout opens at least at the size it gives and never below what its
// controls need; its embedded text controls show a few lines of some words, and the
// fields of their status lines never draw over one another.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include <functional>
#include <memory>
#include <type_traits>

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
#include "editor/ui/editor_widget.h"
#include "editor/ui/source_edit_control.h"

namespace zuv {
namespace {

struct Case {
  const char* what;
  std::function<QDialog*()> make;
};

// A layout of an object editor, shown without an object.
template <class L>
class Unbound : public L {
 public:
  using L::L;
  uint64_t GetObjectChangeTime() const override { return 0; }
};

template <class D, class... A>
Case Make(const char* what, A... arguments) {
  if constexpr (std::is_abstract_v<D>) {
    return {what, [=]() -> QDialog* { return new Unbound<D>(arguments...); }};
  } else {
    return {what, [=]() -> QDialog* { return new D(arguments...); }};
  }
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

TEST(DialogSizes, EveryDialogOpensAtItsSizeAndItsTextControlsShowSomeLines) {
  const Case cases[] = {
      Make<AboutDialogLayout>("about", nullptr),
      Make<ChangeOrderDialogLayout>("change order", nullptr),
      Make<AddNewClassDialogLayout>("add new class", nullptr),
      Make<AddNewSubclassDialogLayout>("add new subclass", nullptr),
      Make<AddExistingSubclassDialogLayout>("add existing subclass", nullptr),
      Make<EditClassInformationDialogLayout>("class information"),
      Make<EditClassModulesDialogLayout>("class modules"),
      Make<EditMultipleClassesDialogLayout>("multiple classes", nullptr),
      Make<SlotListOptionsDialogLayout>("slot list options", nullptr),
      Make<EditAccessDialogLayout>("access", nullptr),
      Make<EditDatatypeDialogLayout>("datatype"),
      Make<EditDatatypesDialogLayout>("datatypes"),
      Make<EditContainerClassesDialogLayout>("container classes", nullptr),
      Make<EditInheritanceDialogLayout>("inheritance"),
      Make<EditSlotDialogLayout>("slot"),
      Make<EditSlotsDialogLayout>("slots", nullptr),
      Make<GlobalFilenamesDialogLayout>("global file names", nullptr),
      Make<EditInstanceDialogLayout>("instance"),
      Make<AddInstanceDialogLayout>("add instance", nullptr),
      Make<KindEditorLayout>("data slot", KindEditorFamily::kData, KindEditorEdition::kPlain),
      Make<KindEditorLayout>("reference slot", KindEditorFamily::kReference,
                             KindEditorEdition::kPlain),
      Make<KindEditorLayout>("enumeration slot", KindEditorFamily::kEnumeration,
                             KindEditorEdition::kPlain),
      Make<MethodEditorLayout>("method", MethodEdition::kPlain),
      Make<MethodEditorLayout>("constructor", MethodEdition::kConstructor),
      Make<EditCommentDialogLayout>("comment", nullptr),
      Make<EditModulesDialogLayout>("modules"),
      Make<EditModuleCommentDialogLayout>("module comment"),
      Make<EditModuleDialogLayout>("module"),
      Make<EditCommentElementDialogLayout>("comment element"),
      Make<EditMetaCommandDialogLayout>("meta command"),
      Make<NewObjectbaseDialogLayout>("new objectbase", nullptr),
      Make<PrintDocumentationDialogLayout>("print documentation", nullptr),
      Make<EditDefaultCommentsDialogLayout>("default comments", nullptr),
      Make<CreateRelationshipDialogLayout>("create relationship", nullptr),
      Make<EditRelationshipDialogLayout>("relationship"),
      Make<EditIncludeSlotDialogLayout>("include slot", 268, "Edit include"),
      Make<SlotTextDialogLayout>("preprocessor slot", kPreprocessorSlotTexts),
      Make<SlotTextDialogLayout>("user entry slot", kUserEntrySlotTexts),
      Make<LoginDialogLayout>("login", nullptr),
      Make<EditUserDialogLayout>("user", nullptr),
      Make<EditViewsDialogLayout>("views", nullptr),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QDialog> dialog(c.make());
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
