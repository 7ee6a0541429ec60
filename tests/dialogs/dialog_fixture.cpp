/*
 * Builds the objectbase that the dialog tests edit and drives dialog controls as a user would. The
 * constructor loads the message texts and installs the editor hooks, then fills the model, shares
 * it out between two groups and clears the modified flag, so a test starts from an unmodified
 * document. Take reduces the model to values that two calls can compare, which shows whether a
 * dialog wrote something in between. The input helpers send Qt events to widgets, and RunModal
 * queues such input before it enters the dialog's blocking loop.
 */
#include "dialogs/dialog_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "dialogs/dialog_editor_factory.h"
#include "editor/ui/editor_widget.h"
#include "foundation/class_type.h"
#include "frame/object_edit_dialog.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase_file.h"
#include "platform/file_handle.h"
#include "support/model_builder.h"

namespace zuv {

namespace {

// An entry is a number, a tab and a text closed by a newline. Tests compare the filled-in texts
// literally: 1960 with "Name" for its %s must read "Name: enter a name.".
constexpr char kTexts[] =
    "938\tCreated by %s (group %s) on %s\n"
    "939\tLast changed by %s on %s\n"
    "1122\tReference \n"
    "1123\tMember class \n"
    "1201\tImplementation comment of\n"
    "1408\tChoose the module to include.\n"
    "1576\tYou may not change the chosen module.\n"
    "1960\t%s: enter a name.\n"
    "1961\t%s: \"%s\" is no C++ identifier.\n"
    "1962\t%s: the class already has a member named \"%s\".\n"
    "1963\t%s: enter a whole number from %d to %d.\n"
    "1964\t%s: \"%s\" is no entry of the list.\n"
    "1972\t%s: the field is empty; enter a value.\n";

void OwnedBy(ModelObject& object, const GroupRecord& group) {
  object.SetOwnerGroup(group);
}

}  // namespace

DialogFixture::DialogFixture() {
  LoadMainTexts(kTexts);
  LoadSecondTexts(kTexts);
  ObjectEditDialog::MarkApplicationWindow(mainWindow_);
  editors_.emplace();

  lead_ = AddGroup("Lead", 5);
  staff_ = AddGroup("Staff", 1);
  AddUser("Lena", "LE", "Lead");
  staffUser_ = AddUser("Sam", "SA", "Staff");

  auto* classType = new ClassType(1, "class", ClassType::Class);
  auto* structType = new ClassType(1, "struct", ClassType::Struct);
  auto* unionType = new ClassType(1, "union", ClassType::Union);
  for (ClassType* type : {classType, structType, unionType}) ob_.GetClassTypes().Append(type);

  shape_ = AddClass(ob_, "Shape");
  point_ = AddClass(ob_, "Point");
  cell_ = AddClass(ob_, "Cell");
  shape_->SetClassType(classType);
  point_->SetClassType(structType);
  cell_->SetClassType(unionType);
  width_ = AddSlot(shape_, "width", SlotKind::kInteger);
  height_ = AddSlot(shape_, "height", SlotKind::kInteger);
  height_->SetStatic(true);
  draw_ = AddSlot(shape_, "draw", SlotKind::kMethod);
  include_ = AddSlot(shape_, "", SlotKind::kInclude);
  preproc_ = AddSlot(shape_, "", SlotKind::kPreProc);
  entry_ = AddSlot(shape_, "", SlotKind::kUserEntry);
  cellValue_ = AddSlot(cell_, "value", SlotKind::kInteger);
  width_->SetAccess(2);
  staffModule_ = new Module(ob_.GetModuleLists(), "staff.cpp");
  leadModule_ = new Module(ob_.GetModuleLists(), "lead.cpp");
  staffModule_->SetFileName("staff.cpp");
  leadModule_->SetFileName("lead.cpp");

  // Staff owns the model but for the lead module.
  for (ModelClass* cls : ob_.GetClassList()) {
    OwnedBy(*cls, *staff_);
    for (Slot* slot : cls->Slots()) OwnedBy(*slot, *staff_);
  }
  // This loop also gives lead.cpp to Staff, so the call for the lead module has to come after it.
  for (Module* module : ob_.GetModuleLists()->Modules()) OwnedBy(*module, *staff_);
  OwnedBy(*leadModule_, *lead_);
  ob_.ClearModified();
}

DialogFixture::~DialogFixture() {
  // Dialogs still waiting for deletion go first, while the editor hooks and the model members they
  // may refer to still exist.
  services_.RunPostedDeletions();
  editors_.reset();
}

DialogFixture::Snapshot DialogFixture::Take() {
  Snapshot snapshot;
  const std::string path = Path("snapshot.zuv");
  {
    // The inner block closes the file before ReadBytes opens it, so the bytes read are complete.
    FileHandle file = CreateFileForWriting(path);
    std::string message;
    EXPECT_TRUE(WriteObjectbaseFile(ob_, file, message)) << message;
    EXPECT_TRUE(file.Close());
  }
  snapshot.bytes = ReadBytes(path);
  snapshot.modified = ob_.Document().IsModified();
  // Counters are compared by position: a class, then its slots, then the modules. An added or
  // removed object therefore shows as a difference too.
  for (ModelClass* cls : ob_.GetClassList()) {
    snapshot.counters.push_back(cls->ChangeCount());
    for (Slot* slot : cls->Slots()) snapshot.counters.push_back(slot->ChangeCount());
  }
  for (Module* module : ob_.GetModuleLists()->Modules()) {
    snapshot.counters.push_back(module->ChangeCount());
  }
  return snapshot;
}

void DialogFixture::LogInAsStaff() {
  app_.SetCurrentUser(staffUser_, staff_);
}

void DialogFixture::Activate(QWidget& window) {
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&window, &activate);
}

void DialogFixture::Click(QWidget* widget) {
  // A failed assertion leaves only this helper; the calling test records the failure and goes on.
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton);
}

void DialogFixture::TypeInto(QWidget* widget, const QString& text, bool replace) {
  ASSERT_NE(widget, nullptr);
  widget->setFocus(Qt::OtherFocusReason);
  QWidget* target = widget;
  // An editable combo box takes its keys through the inner line edit, so that becomes the target.
  if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit()) {
    target = combo->lineEdit();
  }
  if (replace) {
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
      edit->selectAll();
      QTest::keyClick(target, Qt::Key_Backspace);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
      plain->selectAll();
      QTest::keyClick(target, Qt::Key_Backspace);
    } else if (auto* editor = dynamic_cast<EditorWidget*>(target)) {
      editor->ReplaceTextAsUser("");
    }
  }
  // "a\nb" becomes a, Return, b. An empty text gives one empty piece, so only the clearing above
  // takes effect.
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClicks(target, lines[i]);
  }
}

int DialogFixture::RunModal(ModalDialogBase& dialog, const std::function<void()>& action) {
  // The zero timer cannot fire before Execute runs an event loop, so it must be set first.
  QTimer::singleShot(0, &dialog, [&dialog, action] {
    if (dialog.isVisible()) action();
    // A check that refused leaves the dialog open: the test ends it.
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.Execute();
}

}  // namespace zuv
