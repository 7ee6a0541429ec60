#pragma once
// The module dialogs' tests: the dialog fixture with the module texts loaded, a module of
// four text elements, and real clicks on the rows of "Edit module" and on list boxes.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <string>
#include <vector>

#include "dialogs/dialog_fixture.h"
#include "dialogs/edit_module_dialog.h"
#include "dialogs/text_field.h"
#include "foundation/ui/list_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "support/modal_script.h"
#include "support/model_builder.h"

namespace zuv {

class ModuleDialogFixture : public DialogFixture {
 protected:
  ModuleDialogFixture() {
    // Replaces the fixture's texts: both libraries get all of them.
    const std::string texts =
        "938\tCreated by %s (group %s) on %s\n"
        "939\tLast changed by %s on %s\n"
        "1109\tGenerating sources\n"
        "1132\tUntitled\n"
        "1225\tAnother module already has this name or file name.\n"
        "1407\tDo you really want to delete the selection?\n"
        "1408\tChoose the module to include.\n"
        "1576\tYou may not change the chosen module.\n"
        "1960\t%s: enter a name.\n"
        "1961\t%s: \"%s\" is no C++ identifier.\n"
        "1972\t%s: the field is empty; enter a value.\n"
        "2040\tThese objects are deleted with it:\n"
        "2041\tYou may not change %s; nothing was deleted.\n"
        "2042\t... and %d more\n";
    LoadMainTexts(texts);
    LoadSecondTexts(texts);
    // staff.cpp: the comment "one", the user entry "two", "#three", the includes section.
    comment_ = new CommentElement(staffModule_);
    comment_->SetText("one");
    entry_ = new UserEntry(staffModule_);
    entry_->SetText("two");
    preproc_ = new PreProcDefinition(staffModule_);
    preproc_->SetText("three");
    meta_ = new MetaCommand(staffModule_, MetaCommandType::kIncludes);
    ob_.ClearModified();
  }

  EditModuleDialog* Open(Module* module) {
    module->OpenEditDialog(nullptr);
    auto* dialog = dynamic_cast<EditModuleDialog*>(module->GetEditDialog());
    EXPECT_NE(dialog, nullptr);
    QApplication::processEvents();
    return dialog;
  }

  static SelectionListWidget* Rows(QWidget* d) {
    return Control<SelectionListWidget>(d, EditModuleDialogLayout::kElementsId);
  }
  static std::vector<std::string> RowTexts(QWidget* d) {
    std::vector<std::string> texts;
    const SelectionList& list = Rows(d)->List();
    for (uint16_t row = 0; row < list.GetRowCount(); ++row) texts.push_back(list.GetRowText(row));
    return texts;
  }
  static std::vector<std::string> ElementTexts(const Module* module) {
    std::vector<std::string> texts;
    for (ModuleElement* element : module->Elements()) texts.push_back(element->Describe().Str());
    return texts;
  }
  // One press and release, and for a double click the double-click event after them, as
  // the window system sends them.
  static void Press(QWidget* target, QPoint at, Qt::KeyboardModifiers mods, bool doubleClick) {
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      mods);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        mods);
    QApplication::sendEvent(target, &release);
    if (!doubleClick) return;
    QMouseEvent twice(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton,
                      mods);
    QApplication::sendEvent(target, &twice);
  }
  // A click on a row of the element list (Ctrl adds it to the selection).
  static void ClickRow(QWidget* d, int row, Qt::KeyboardModifiers mods = Qt::NoModifier,
                       bool doubleClick = false) {
    SelectionListWidget* widget = Rows(d);
    const SelectionList& list = widget->List();
    const QPoint at(10, (row - list.GetTopRow()) * list.GetRowHeight() + list.GetRowHeight() / 2);
    Press(widget->viewport(), at, mods, doubleClick);
  }
  // A click on an entry of a list box.
  static void ClickEntry(ListBoxWidget* box, int entry, Qt::KeyboardModifiers mods = Qt::NoModifier,
                         bool doubleClick = false) {
    ASSERT_NE(box, nullptr);
    const int height = box->RowHeight();
    const QPoint at(5, (entry - box->TopRow()) * height + height / 2);
    Press(box->viewport(), at, mods, doubleClick);
  }
  static int EntryOf(ListBoxWidget* box, const Module* module) {
    ListControl& list = *box->Control();
    return list.GetEntryPos(module->GetDisplayName().View());
  }

  CommentElement* comment_ = nullptr;
  UserEntry* entry_ = nullptr;
  PreProcDefinition* preproc_ = nullptr;
  MetaCommand* meta_ = nullptr;
};

}  // namespace zuv
