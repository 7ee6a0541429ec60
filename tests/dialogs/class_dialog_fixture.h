#pragma once
// The class, inheritance and view dialogs: the dialog model with its objectbase open in
// the application, a class-tree window whose selection a test sets, and the modal runs
// driven by a script of real key and mouse events.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_class_operations.h"
#include "dialogs/dialog_fixture.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "objectbase/objectbase_hooks.h"
#include "support/modal_script.h"
#include "support/selection_window.h"

namespace zuv {

class ClassDialogFixture : public DialogFixture {
 protected:
  ClassDialogFixture() {
    LoadMainTexts(
        "962\tThis name is already taken.\n"
        "965\tAdd new subclasses\n966\tAdd new superclasses\n"
        "969\tThere is already a class named %s.\n"
        "970\tAdd existing subclasses\n971\tAdd existing superclasses\n"
        "972\tThis inheritance is not possible.\n974\tA class cannot be its own base class.\n"
        "1132\tUntitled\n"
        "1144\tChoose a group.\n1419\tMove the members too?\n");
    app_.AddObjectbase(&ob_);
    classOperationDialogsHooks_.emplace(ChangedHooks<ObjectbaseHooks>(
        [&](ObjectbaseHooks& hooks) { AddClassOperationDialogs(hooks, classOperations_); }));
    for (ModelClass* cls : {shape_, point_, cell_}) window_.AddClassNode(cls);
  }
  ~ClassDialogFixture() override {
    classOperationDialogsHooks_.reset();
    app_.RemoveObjectbase(&ob_);
  }

  // Runs the code that opens the dialogs with the script driving them; checks that every
  // step ran.
  void Drive(ModalScript& script, const std::function<void()>& run) {
    script.Start();
    run();
    EXPECT_FALSE(script.TimedOut()) << "stuck at: " << script.Stuck();
    EXPECT_TRUE(script.Done());
  }
  static void ClickRow(ListBoxWidget* list, uint16_t row) {
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::mouseClick(
        list->viewport(), Qt::LeftButton, {},
        QPoint(5, (row - list->TopRow()) * list->RowHeight() + list->RowHeight() / 2));
  }
  // The row of the entry text, -1 when none.
  static int RowOf(ListBoxWidget* list, const std::string& text) {
    ListControl* control = list->Control();
    for (uint16_t i = 0; i < control->GetEntryCount(); ++i) {
      if (control->GetEntry(i) == text) return i;
    }
    return -1;
  }
  static void ClickEntry(ListBoxWidget* list, const std::string& text) {
    const int row = RowOf(list, text);
    ASSERT_GE(row, 0) << text;
    ClickRow(list, static_cast<uint16_t>(row));
  }
  // The texts of the selected entries, in list order.
  static std::vector<std::string> Selected(ListBoxWidget* list) {
    std::vector<std::string> texts;
    ListControl* control = list->Control();
    for (uint16_t i = 0; i < control->GetEntryCount(); ++i) {
      if (control->IsEntryPosSelected(i)) texts.push_back(control->GetEntry(i));
    }
    return texts;
  }
  static std::vector<std::string> Entries(ListBoxWidget* list) {
    std::vector<std::string> texts;
    ListControl* control = list->Control();
    for (uint16_t i = 0; i < control->GetEntryCount(); ++i) texts.push_back(control->GetEntry(i));
    return texts;
  }
  // Clicks a button; check boxes and radio buttons on their box, which a click in the
  // middle of a stretched one misses.
  static void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
      QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
    } else {
      QTest::mouseClick(widget, Qt::LeftButton);
    }
  }
  static void PressKey(QWidget* dialog, Qt::Key key) { QTest::keyClick(dialog, key); }
  std::vector<std::string> ClassNames() const {
    std::vector<std::string> names;
    for (ModelClass* cls : ob_.GetModelStore().Classes())
      names.push_back(cls->GetQualifiedName().Str());
    return names;
  }
  std::vector<std::string> ErrorTexts() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::Error)) texts.push_back(m.text);
    return texts;
  }

  SelectionWindow window_{&ob_};
  DialogClassOperations classOperations_{app_};
  std::optional<HooksInUse<ObjectbaseHooks>> classOperationDialogsHooks_;
};

}  // namespace zuv
