/*
 * Edits one model class in an MDI child window: its name, type, head text, template data, flags
 * and slots. Fill copies the class into the controls, and ApplyChanges writes the properties back
 * on OK, while slot operations change the model at once, so cancelling does not undo them. A
 * Registration object held by the class ties the two lifetimes together: whichever side goes first
 * cuts the link, and class_ is null from then on. Slot rows follow the model through that same
 * link. The functions at the end save the open class windows to a layout and open them again from
 * it.
 */
#include "windows/ui/class_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include <algorithm>
#include <unordered_set>

#include "foundation/main_application.h"
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "foundation/transfer_buffer.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/dialog_helpers.h"
#include "foundation/ui/list_box_widget.h"
#include "foundation/ui/selection_list_widget.h"
#include "frame/dialog_key_handler.h"
#include "frame/objectbase_list_fillers.h"
#include "model/class_order_commands.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/window_layout_file.h"
#include "platform/clock.h"
#include "platform/qt/qt_text.h"
#include "platform/services.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/window_geometry.h"

namespace zuv {
namespace {

// Labels and help texts of the controls.
struct ControlTexts {
  // Both members are resource string ids: the label becomes the control's text, and the help text
  // becomes its tool tip and status tip.
  int32_t label;
  int32_t help;
};
constexpr ControlTexts kTemplateTexts{1598, 1615};
constexpr ControlTexts kEditSlotTexts{1599, 1616};
constexpr ControlTexts kNewSlotTexts{1600, 1617};
constexpr ControlTexts kDeleteTexts{1643, 1618};
constexpr ControlTexts kClassInfoTexts{1601, 1619};
constexpr ControlTexts kModulesTexts{1602, 1620};
constexpr ControlTexts kCutTexts{1603, 1621};
constexpr ControlTexts kCopyTexts{1604, 1622};
constexpr ControlTexts kPasteTexts{1605, 1623};
constexpr ControlTexts kSlotFilterTexts{1606, 1624};
constexpr ControlTexts kOrderTexts{1607, 1625};
constexpr ControlTexts kOwnSlotsOnlyTexts{1608, 1626};
constexpr ControlTexts kLibraryClassTexts{1609, 1627};
constexpr ControlTexts kPersistentTexts{1610, 1628};
constexpr ControlTexts kMethodDialogTexts{1611, 1629};
constexpr ControlTexts kOkTexts{1612, 1630};
constexpr ControlTexts kHelpTexts{1613, 1631};
constexpr ControlTexts kCancelTexts{1614, 1632};
// These controls carry no label text of their own, so they need a help id only.
constexpr int32_t kTemplateParametersHelp = 1633;
constexpr int32_t kClassTypeListHelp = 1634;
constexpr int32_t kClassHeadHelp = 1635;
constexpr int32_t kNameHelp = 1636;
constexpr int32_t kSlotListHelp = 1637;

constexpr char kWindowTitle[] = "Edit Class";
// The names' text beside the copied records: each name ends with CR LF.
constexpr char kNameEnd[] = "\r\n";

// A missing or empty resource string leaves the control with neither tips nor a help link.
void SetHelp(QWidget& control, int32_t helpId) {
  const QString text = ToQString(LoadResourceString(helpId));
  if (text.isEmpty()) return;
  control.setToolTip(text);
  control.setStatusTip(text);
  InstallHelpTextLink(&control);
}

// The parent owns the returned button, as with the other Make helpers, so the window never deletes
// its controls itself.
QPushButton* MakeButton(QWidget* parent, ControlTexts texts) {
  auto* button = new QPushButton(MnemonicText(LoadResourceString(texts.label)), parent);
  button->setAutoDefault(false);
  // The window's key handler owns the mnemonics.
  button->setShortcut(QKeySequence());
  SetHelp(*button, texts.help);
  return button;
}

QCheckBox* MakeBox(QWidget* parent, ControlTexts texts) {
  auto* box = new QCheckBox(MnemonicText(LoadResourceString(texts.label)), parent);
  // Qt installs a shortcut when it is given a text with an ampersand, so the shortcut can only be
  // cleared after the text is set. Left in place, it would compete with the key handler for the
  // same key.
  box->setShortcut(QKeySequence());
  SetHelp(*box, texts.help);
  return box;
}

QLineEdit* MakeField(QWidget* parent, int32_t helpId) {
  auto* field = new QLineEdit(parent);
  SetHelp(*field, helpId);
  return field;
}

// Gives null for a null class and for a class whose objectbase is not an Objectbase; callers that
// use the result directly test it first.
Objectbase* ObjectbaseOf(const ModelClass* cls) {
  return cls ? dynamic_cast<Objectbase*>(cls->GetObjectbase()) : nullptr;
}

// The qualified name the class has once named so.
std::string QualifiedNameFor(const ModelClass& cls, const std::string& name) {
  // A class inside Outer that is to be named Inner gives "Outer::Inner"; a class with no enclosing
  // class gives the bare name. ApplyChanges uses this to look for a clash in the scope where the
  // class lives.
  if (ModelClass* enclosing = cls.GetEnclosingModelClass()) {
    return enclosing->GetQualifiedName().Str() + "::" + name;
  }
  return name;
}

}  // namespace

// The class's link to its window. The class deletes it when it goes; the window deletes
// it when it goes first.
class ClassWindow::Registration : public ClassWindowView {
 public:
  explicit Registration(ClassWindow& window) : window_(&window) {}
  // When the class deletes this object, window_ is still set and the window learns here that its
  // class is going. When the window deletes it, Detach has already nulled window_ and nothing is
  // called back.
  ~Registration() override {
    if (window_) window_->ClassGone();
  }
  // Open calls this instead of making a second window for the class, so a minimized window has to
  // be restored before it is shown.
  void ShowAndRestore() override {
    if (!window_) return;
    if (QMdiSubWindow* sub = window_->SubWindow()) {
      if (sub->isMinimized()) sub->showNormal();
    }
    window_->ShowWindow();
  }
  // A nonzero flag means that the slot's row is only to be removed; zero removes it and inserts it
  // again at its sorted place.
  void RefreshSlotList(Slot* slot, int flag) override {
    if (window_) window_->RefreshSlotRow(slot, flag != 0);
  }
  // The window must call this before deleting the object, or the destructor would run ClassGone on
  // a window that is closing by itself.
  void Detach() { window_ = nullptr; }

 private:
  ClassWindow* window_;
};

// The controls must exist before anything else touches them, and Fill runs before the window is
// shown. Both app and defaults may be null; they are kept as plain pointers, so they have to
// outlive the window.
ClassWindow::ClassWindow(ModelClass& cls, QMdiArea& area, MainApplication* app,
                         ClassWindowDefaults* defaults)
    : class_(&cls), app_(app), defaults_(defaults) {
  keys_ = std::make_unique<DialogKeyHandler>(this);
  Build();
  SetTitle(kWindowTitle);
  // Without a defaults object the box takes the value that a freshly constructed
  // ClassWindowDefaults has.
  methodDialog_->setChecked(defaults_ ? defaults_->methodDialog
                                      : ClassWindowDefaults{}.methodDialog);
  registration_ = new Registration(*this);
  // From here on Open finds this window through the class and does not create another.
  cls.SetClassWindow(registration_);
  Fill();
  // Traversal: no label gives a pending mnemonic, so only buttons and boxes have one.
  keys_->AddItem(DialogItemKind::kCheckBox, templateBox_);
  keys_->AddItem(DialogItemKind::kEdit, templateParameters_);
  keys_->AddItem(DialogItemKind::kListBox, classTypeList_);
  keys_->AddItem(DialogItemKind::kEdit, classHead_);
  keys_->AddItem(DialogItemKind::kEdit, name_);
  keys_->AddItem(DialogItemKind::kSelectionList, slotList_);
  for (QPushButton* b : {editSlot_, newSlot_, delete_, classInfo_, modules_, cut_, copy_, paste_,
                         slotFilter_, order_}) {
    keys_->AddItem(DialogItemKind::kButton, b);
  }
  for (QCheckBox* b : {ownSlotsOnlyBox_, libraryClass_, persistent_, methodDialog_}) {
    keys_->AddItem(DialogItemKind::kCheckBox, b);
  }
  keys_->AddItem(DialogItemKind::kButton, ok_);
  keys_->AddItem(DialogItemKind::kHelpButton, help_);
  keys_->AddItem(DialogItemKind::kCancelButton, cancel_);
  AddToMdiArea(area);
  // This is only a starting size; RestoreClassWindows applies the saved geometry after the
  // constructor has finished.
  SubWindow()->resize(560, 460);
  ShowWindow();
}

// After QueryClose or ClassGone the registration is already null and only the key handler is left
// to stop. The block below serves a window that is deleted without either of them.
ClassWindow::~ClassWindow() {
  keys_->Deactivate();
  if (registration_) {
    registration_->Detach();
    // Clearing the class's pointer lets a later Open create a new window instead of calling the
    // object deleted on the next line.
    if (class_) class_->SetClassWindow(nullptr);
    delete registration_;
    registration_ = nullptr;
  }
  class_ = nullptr;
}

// Null does not mean failure alone: it is also the result when the class already has a window,
// which is then brought forward. Only a newly created window is returned.
ClassWindow* ClassWindow::Open(ModelClass& cls, QMdiArea* area, MainApplication* app,
                               ClassWindowDefaults* defaults) {
  if (ClassWindowView* view = cls.GetClassWindow()) {
    view->ShowAndRestore();
    return nullptr;
  }
  if (!area) return nullptr;
  return new ClassWindow(cls, *area, app, defaults);
}

std::string ClassWindow::TextOf(int32_t id) const {
  return LoadResourceString(id);
}

// Creates every control as a child of this window, then connects the handlers, then places
// everything once. The handlers use the control members freely, so no connection is made before
// all of them are set.
void ClassWindow::Build() {
  // The frames first, so that the controls lie above them.
  for (QGroupBox*& frame : frames_) frame = new QGroupBox(this);
  templateBox_ = MakeBox(this, kTemplateTexts);
  templateParameters_ = MakeField(this, kTemplateParametersHelp);
  // A drop-down list: the selected type in one row, the others when it opens.
  classTypeList_ = new ComboBoxWidget(classTypes_.CreateListBox(), this);
  classTypeList_->setEditable(false);
  SetHelp(*classTypeList_, kClassTypeListHelp);
  classHead_ = MakeField(this, kClassHeadHelp);
  name_ = MakeField(this, kNameHelp);
  slotList_ = new SelectionListWidget(this);
  SetHelp(*slotList_, kSlotListHelp);
  editSlot_ = MakeButton(this, kEditSlotTexts);
  newSlot_ = MakeButton(this, kNewSlotTexts);
  delete_ = MakeButton(this, kDeleteTexts);
  classInfo_ = MakeButton(this, kClassInfoTexts);
  modules_ = MakeButton(this, kModulesTexts);
  cut_ = MakeButton(this, kCutTexts);
  copy_ = MakeButton(this, kCopyTexts);
  paste_ = MakeButton(this, kPasteTexts);
  slotFilter_ = MakeButton(this, kSlotFilterTexts);
  order_ = MakeButton(this, kOrderTexts);
  ownSlotsOnlyBox_ = MakeBox(this, kOwnSlotsOnlyTexts);
  libraryClass_ = MakeBox(this, kLibraryClassTexts);
  persistent_ = MakeBox(this, kPersistentTexts);
  methodDialog_ = MakeBox(this, kMethodDialogTexts);
  ok_ = MakeButton(this, kOkTexts);
  help_ = MakeButton(this, kHelpTexts);
  cancel_ = MakeButton(this, kCancelTexts);

  // The handlers.
  auto click = [this](QAbstractButton* button, void (ClassWindow::*handler)()) {
    // The clicked signal comes from user action and not from setChecked, so Fill and
    // ReadOwnSlotsOnly can set the boxes without running these handlers.
    QObject::connect(button, &QAbstractButton::clicked, this,
                     [this, handler] { (this->*handler)(); });
  };
  click(editSlot_, &ClassWindow::EditSelectedSlots);
  click(newSlot_, &ClassWindow::NewSlot);
  click(delete_, &ClassWindow::DeleteSlots);
  click(classInfo_, &ClassWindow::OpenClassInfo);
  click(modules_, &ClassWindow::OpenClassModules);
  // Cut, copy and OK call functions that return bool, which do not fit the void handler type of
  // the click helper, so they get lambdas of their own.
  QObject::connect(cut_, &QAbstractButton::clicked, this, [this] { CutSlots(); });
  QObject::connect(copy_, &QAbstractButton::clicked, this, [this] { CopySlots(); });
  click(paste_, &ClassWindow::PasteSlots);
  click(slotFilter_, &ClassWindow::EditSlotFilter);
  click(order_, &ClassWindow::ChangeSlotOrder);
  click(ownSlotsOnlyBox_, &ClassWindow::OnOwnSlotsOnlyToggled);
  click(methodDialog_, &ClassWindow::OnMethodDialogToggled);
  QObject::connect(ok_, &QAbstractButton::clicked, this, [this] { ApplyChanges(); });
  click(cancel_, &ClassWindow::CancelWindow);
  QObject::connect(help_, &QAbstractButton::clicked, this, [this] {
    Services& services = ServicesOf(GetObjectbase());
    if (services.HasHelp()) services.ShowHelp(kClassWindowHelpId);
  });
  for (QLineEdit* field : {templateParameters_, classHead_, name_}) {
    // The textEdited signal is not sent for setText, so filling the fields from the class does not
    // enable OK.
    QObject::connect(field, &QLineEdit::textEdited, this, [this] { EnableOk(); });
  }
  for (QCheckBox* box : {templateBox_, libraryClass_, persistent_}) {
    QObject::connect(box, &QAbstractButton::clicked, this, [this] { EnableOk(); });
  }
  classTypes_.SetSelectHandler(Link([this](void*) -> long {
    EnableOk();
    return 0;
  }));
  SelectionList& list = slotList_->List();
  auto slotLink = [this](void (ClassWindow::*handler)()) {
    return Link([this, handler](void*) -> long {
      (this->*handler)();
      return 1;
    });
  };
  // The list's links lead to the same handlers as the buttons, so a handler has to check selection
  // and rights itself and cannot rely on its button being disabled.
  list.SetLink7(slotLink(&ClassWindow::OnSlotSelectionChanged));
  list.SetDoubleClickHandler(slotLink(&ClassWindow::EditSelectedSlots));
  list.SetLink2(slotLink(&ClassWindow::EditSelectedSlots));
  list.SetLink6(slotLink(&ClassWindow::NewSlot));
  list.SetLink3(slotLink(&ClassWindow::DeleteSlots));
  list.SetLink4(Link([this](void*) -> long {
    CutSlots();
    return 1;
  }));
  list.SetLink5(Link([this](void*) -> long {
    CopySlots();
    return 1;
  }));
  list.SetLink1(slotLink(&ClassWindow::PasteSlots));
  PlaceControls();
}

// ------------------------------------------------------------------ geometry

void ClassWindow::resizeEvent(QResizeEvent* event) {
  ChildWindow::resizeEvent(event);
  PlaceControls();
}

// Computes the whole layout from the client size and the font height, so it can run again on every
// resize. With 560 by 460 and a font height of 16, R is 25, q is 107, c is 135 and b is 181. The
// slot list then covers y 82 to 332, the two button rows start at 340 and 369, the box row at 402
// and the OK row at 435.
void ClassWindow::PlaceControls() {
  const int W = width();
  const int H = height();
  const int T = fontMetrics().height();
  // The height of one control row: one and a half text heights plus one, in whole pixels.
  const int R = T + T / 2 + 1;
  const int q = (W - 24) / 5;
  const int c = (W - 20) / 4;
  const int b = (W - 16) / 3;
  // A window too small for its controls gives them no size rather than a negative one.
  auto place = [](QWidget* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, std::max(0, width), std::max(0, height));
  };
  place(templateBox_, 8, 12, W / 4, R);
  place(templateParameters_, W / 4 + 12, 12, W - W / 4 - 20, R);
  // The closed drop-down list takes one row; it opens downward over the frame below.
  place(classTypeList_, 8, R + 16, W / 4, R);
  place(classHead_, W / 4 + 12, R + 16, W / 4, R);
  place(name_, W / 2 + 16, R + 16, (W - 24) - W / 2, R);
  place(frames_[0], 4, -4, W - 8, 2 * R + 28);
  // Only this frame and the slot list take up spare height; the rows below are measured from the
  // bottom edge and keep their size.
  place(frames_[1], 4, 2 * R + 16, W - 8, H - 6 * R - 40);
  // The list's scroll bars lie inside its own area.
  place(slotList_, 8, 2 * R + 32, W - 16, H - 6 * R - 60);
  QPushButton* row1[] = {editSlot_, newSlot_, delete_, classInfo_, modules_};
  QPushButton* row2[] = {cut_, copy_, paste_, slotFilter_, order_};
  for (int i = 0; i < 5; ++i) {
    // Columns start at 4 + i * (q + 4): for a width of 560 that is 4, 115, 226, 337 and 448, and
    // the last button ends at 555.
    place(row1[i], 4 + i * (q + 4), H - 4 * R - 20, q, R);
    place(row2[i], 4 + i * (q + 4), H - 3 * R - 16, q, R);
  }
  place(frames_[2], 4, H - 2 * R - 20, W - 8, R + 16);
  place(ownSlotsOnlyBox_, 8, H - 2 * R - 8, c - 4, R);
  place(libraryClass_, c + 8, H - 2 * R - 8, c - 4, R);
  place(persistent_, 2 * c + 12, H - 2 * R - 8, c - 4, R);
  place(methodDialog_, 3 * c + 16, H - 2 * R - 8, c - 4, R);
  QPushButton* row3[] = {ok_, help_, cancel_};
  for (int i = 0; i < 3; ++i) place(row3[i], 4 + i * (b + 4), H - R, b, R);
}

// ------------------------------------------------------------------ life

Objectbase* ClassWindow::GetObjectbase() const {
  // The window stores no objectbase of its own, so this turns null as soon as class_ does. Code
  // that closes the window or deletes slots therefore fetches the pointer beforehand.
  return ObjectbaseOf(class_);
}

// Makes the class's objectbase the current one and turns on this window's key handling, which
// Deactivate and every way of closing turn off again.
void ClassWindow::Activate() {
  Objectbase* ob = GetObjectbase();
  if (ob && app_) app_->SetCurrentObjectbase(ob);
  keys_->Activate();
  // The clipboard may have changed while another window was active.
  UpdateSlotButtons();
  slotList_->setFocus();
}

void ClassWindow::Deactivate() {
  keys_->Deactivate();
}

// Never refuses. The link to the class is cut at once although the widget lives on until it is
// deleted; handlers that run in between find class_ null and do nothing to the model.
bool ClassWindow::QueryClose() {
  // Closing discards the edits; the frame deletes the window once the loop runs.
  closing_ = true;
  keys_->Deactivate();
  if (registration_) {
    registration_->Detach();
    if (class_) class_->SetClassWindow(nullptr);
    delete registration_;
    registration_ = nullptr;
  }
  class_ = nullptr;
  return true;
}

void ClassWindow::CloseWindow() {
  // Either QueryClose or ClassGone has already begun the closing, so deletion must not be
  // requested a second time.
  if (closing_) return;
  QueryClose();
  DestroyLater();
}

void ClassWindow::CancelWindow() {
  CloseWindow();
}

// Runs from inside the Registration's destructor, so it may only forget the pointer; deleting the
// registration or calling back into the class here would act on objects that are being destroyed.
void ClassWindow::ClassGone() {
  // The class is going: its slots are gone already, so the rows are dropped unread.
  registration_ = nullptr;
  class_ = nullptr;
  slotList_->List().Clear();
  if (closing_) return;
  closing_ = true;
  keys_->Deactivate();
  DestroyLater();
}

// Also false when there is no class any more, so a true result guarantees that class_ can be
// dereferenced.
bool ClassWindow::MayChangeClass() const {
  return class_ && class_->MayCurrentUserChange();
}

// ------------------------------------------------------------------ properties

void ClassWindow::Fill() {
  if (!class_) return;
  Objectbase* ob = GetObjectbase();
  // Has to come before the refill, which reads the check box to decide whether inherited slots are
  // listed.
  ReadOwnSlotsOnly();
  RefillSlotList();
  SetTitle(class_->GetQualifiedName().Str());
  name_->setText(ToQString(class_->GetName().View()));
  const bool may = MayChangeClass();
  // Without the right every property stays as it is: none of its controls is open.
  for (QWidget* w :
       std::initializer_list<QWidget*>{classHead_, name_, delete_, classTypeList_, templateBox_,
                                       templateParameters_, order_, libraryClass_, persistent_}) {
    w->setEnabled(may);
  }
  UpdateSlotButtons();
  // Persistence can be edited only in these two modes; ApplyChanges tests the same condition
  // before it reads the hidden box.
  const bool database = ob && (ob->IsPoetMode() || ob->IsObjectStoreMode());
  persistent_->setVisible(database);
  persistent_->setChecked(database && class_->IsPersistent());
  libraryClass_->setChecked(class_->IsLibraryClass());
  classTypes_.Clear();
  if (ob) FillClassTypeList(ob->GetModelStore(), classTypes_);
  // The entry can be selected only once the list has been filled with the objectbase's types.
  if (ClassType* type = class_->GetClassType()) classTypes_.SelectEntry(type->GetName().View());
  templateBox_->setChecked(class_->IsTemplate());
  templateParameters_->setText(
      class_->IsTemplate() ? ToQString(class_->GetTemplateParameters().View()) : QString());
  classHead_->setText(ToQString(class_->GetClassHeadText().View()));
  // Comes last: the controls now match the class, so there is nothing to apply until an edit calls
  // EnableOk.
  ok_->setEnabled(false);
}

void ClassWindow::EnableOk() {
  ok_->setEnabled(true);
}

// All refusals come before the first write, so a false result leaves the class as it was and the
// window open for correction. True means that the window has been closed, which includes the case
// where the user has no right and nothing was written.
bool ClassWindow::ApplyChanges() {
  if (!class_ || closing_) return false;
  Services& services = ServicesOf(GetObjectbase());
  Objectbase* ob = GetObjectbase();
  // Without the right nothing is written, however OK was reached.
  if (!MayChangeClass()) {
    CloseWindow();
    return true;
  }
  if (templateBox_->isChecked() && templateParameters_->text().isEmpty()) {
    services.ShowError(TextOf(kTextTemplateWithoutParameters), 0, this);
    templateParameters_->setFocus();
    return false;
  }
  const std::string name = FromQString(name_->text());
  if (name.empty()) {
    services.ShowError(TextOf(kTextClassNameEmpty), 0, this);
    name_->setFocus();
    return false;
  }
  // Set by a new name, a switched library flag or a switched template flag. The other properties
  // are written without setting it, and the result is handed to Changed at the end.
  bool changed = false;
  if (name != class_->GetName().View()) {
    // The search uses the qualified name, so the same short name may exist in another enclosing
    // class. Finding this very class is not a clash.
    ModelClass* other =
        ob ? ob->FindClassByQualifiedName(QualifiedNameFor(*class_, name)) : nullptr;
    if (other && other != class_) {
      services.ShowError(TextOf(kTextClassNameTaken), 0, this);
      name_->setFocus();
      return false;
    }
    // With the warnings option off neither question is asked: the class is renamed and its
    // references are renamed with it.
    const bool warnings = ob && ob->GetLayoutOptions().warnings.IsSet();
    if (warnings && services.AskOkCancel(TextOf(kTextRenameClassWarning), 0, this) != Answer::Ok) {
      return false;
    }
    // Copied before SetName, because RenameIdentifier needs the old name to find the references.
    const std::string oldName = class_->GetName().Str();
    class_->SetName(name);
    if (ob) {
      ob->ClassRenamed(*class_);
      // With warnings on, any answer but Yes leaves the references with the old name; the class
      // itself stays renamed either way.
      if (!warnings || services.AskYesNo(TextOf(kTextRenameReferences), 0, this) == Answer::Yes) {
        ob->RenameIdentifier(oldName, name, true, false);
      }
      ob->Settings().renameTime = static_cast<int32_t>(CurrentTime());
    }
    changed = true;
  }
  const bool database = ob && (ob->IsPoetMode() || ob->IsObjectStoreMode());
  // Outside the two database modes the flag is written as false, whatever the hidden box shows.
  class_->SetPersistent(database && persistent_->isChecked());
  const bool library = libraryClass_->isChecked();
  if (library != class_->IsLibraryClass()) {
    class_->SetLibraryClass(library);
    changed = true;
    // Switching the library flag marks the class's own module as changed, and below it the
    // definition module of each slot that needs a definition.
    if (Module* module = class_->GetModule()) MarkModelObjectChanged(module, false);
    // The second loop walks a copy, so it does not depend on the class's slot list staying
    // unchanged during the calls.
    std::vector<Slot*> members;
    for (Slot* slot : class_->Slots()) members.push_back(slot);
    for (Slot* slot : members) {
      if (!slot->NeedsDefinition()) continue;
      if (Module* module = slot->GetDefinitionModule(true)) MarkModelObjectChanged(module, false);
    }
  }
  const bool isTemplate = templateBox_->isChecked();
  // Compared before SetTemplate, since afterwards both sides would be equal.
  if (isTemplate != class_->IsTemplate()) changed = true;
  class_->SetTemplate(isTemplate);
  // Unticking the template box drops the parameters, even if the field still holds text.
  class_->SetTemplateParameters(isTemplate ? FromQString(templateParameters_->text())
                                           : std::string());
  class_->SetClassHeadText(FromQString(classHead_->text()));
  if (ob) {
    const std::string typeName = classTypes_.GetSelectEntry();
    ClassType* type = typeName.empty() ? nullptr : ob->FindClassType(typeName);
    // No selection, or a type name the objectbase does not know, falls back to the first class
    // type in its list.
    if (!type) type = ob->GetClassTypes().GoFirst();
    class_->SetClassType(type);
  }
  class_->Changed(changed);
  if (ob) ob->SetModified();
  // Must stay the last step, because closing sets class_ to null.
  CloseWindow();
  return true;
}

// ------------------------------------------------------------------ slot list

void ClassWindow::ReadOwnSlotsOnly() {
  Objectbase* ob = GetObjectbase();
  // The box is the inverse of the filter bit: a set bit shows inherited slots and leaves the box
  // unticked. Without an objectbase the window shows own slots only.
  ownSlotsOnly_ = !ob || (ob->Settings().displayFilter & kFilterShowInherited) == 0;
  ownSlotsOnlyBox_->setChecked(ownSlotsOnly_);
}

// Returns the selected slots in row order, as a copy that stays valid as a list while rows are
// added or removed. Slots that the current filter no longer lets through are left out.
std::vector<Slot*> ClassWindow::SelectedSlots() const {
  std::vector<Slot*> chosen;
  if (!class_) return chosen;
  // Only slots the class still lists: a row may outlive a superclass's slot.
  ObjectList shown(Ownership::Shares);
  const int32_t filter = GetObjectbase() ? GetObjectbase()->Settings().displayFilter : 31;
  if (ownSlotsOnlyBox_->isChecked()) {
    class_->SortSlotList(shown, filter, false);
  } else {
    class_->SortSlots(shown, filter, false);
  }
  std::unordered_set<const ListObject*> live;
  for (ObjectList::Node* n = shown.First(); n; n = n->next) live.insert(n->item);
  shown.Clear();
  const SelectionList& list = slotList_->List();
  for (uint16_t row = 0; row < list.GetRowCount(); ++row) {
    if (!list.IsRowSelected(row)) continue;
    ListObject* object = list.GetRowObject(row);
    // Rows are matched by address alone; only an object that the class has just listed is cast and
    // handed out.
    if (live.count(object)) chosen.push_back(static_cast<Slot*>(object));
  }
  return chosen;
}

// Counts selected rows without the check SelectedSlots makes, so it can be true while that
// function returns nothing. The handlers therefore test the returned vector again.
bool ClassWindow::HasSelectedSlots() const {
  return slotList_->List().GetSelectedCount() > 0;
}

// An empty selection gives true, so callers must also make sure that something is selected.
bool ClassWindow::MayChangeSelectedSlots() const {
  for (Slot* slot : SelectedSlots()) {
    if (!slot->MayCurrentUserChange()) return false;
  }
  return true;
}

bool ClassWindow::HasSlotData() const {
  return ServicesOf(GetObjectbase()).ClipboardSize(ClipboardFormat::Slots) > 0;
}

void ClassWindow::RefillSlotList() {
  if (!class_) return;
  SelectionList& list = slotList_->List();
  // The selection is remembered by object and not by row number, because rows may move or vanish
  // in the refill. It has to be collected before the list is cleared.
  std::unordered_set<const ListObject*> selected;
  for (uint16_t row = 0; row < list.GetRowCount(); ++row) {
    if (list.IsRowSelected(row)) selected.insert(list.GetRowObject(row));
  }
  // Painting is held back so that the emptied and half-filled list is not seen.
  slotList_->setUpdatesEnabled(false);
  list.Clear();
  class_->RefillSlotList(list, ownSlotsOnlyBox_->isChecked());
  for (uint16_t row = 0; row < list.GetRowCount(); ++row) {
    if (selected.count(list.GetRowObject(row))) list.SetRowSelected(row, true);
  }
  slotList_->setUpdatesEnabled(true);
  slotList_->InvalidateAll();
  // Paints at once instead of waiting for the event loop to come round.
  slotList_->viewport()->repaint();
}

// Updates a single row by removing it and inserting it where the sorted list now has the slot,
// which also covers a changed name or order. A null slot asks for a full refill.
void ClassWindow::RefreshSlotRow(Slot* slot, bool removeOnly) {
  if (!class_) return;
  // With own slots only, a superclass's slot has no row here, so its change is of no interest.
  if (ownSlotsOnly_ && slot && slot->GetClass() != class_) return;
  if (!slot) {
    RefillSlotList();
    return;
  }
  SelectionList& list = slotList_->List();
  bool wasSelected = false;
  const uint16_t row = list.FindRowOfObject(slot);
  if (row != kNoRow) {
    wasSelected = list.IsRowSelected(row);
    list.RemoveRow(row);
  }
  if (!removeOnly) {
    ObjectList sorted(Ownership::Shares);
    const int32_t filter = GetObjectbase() ? GetObjectbase()->Settings().displayFilter : 31;
    if (ownSlotsOnlyBox_->isChecked()) {
      class_->SortSlotList(sorted, filter, true);
    } else {
      class_->SortSlots(sorted, filter, true);
    }
    uint16_t index = 0;
    bool found = false;
    // The position in the sorted list becomes the row number. If B changes in A, B, C, its row is
    // removed, B is found at index 1, and inserting there restores the order A, B, C.
    for (ObjectList::Node* n = sorted.First(); n; n = n->next, ++index) {
      if (n->item == slot) {
        found = true;
        break;
      }
    }
    sorted.Clear();
    // A slot the filter does not show gets no row.
    if (found) {
      // The index is capped at the row count, since the sorted list may hold slots that have no
      // row yet: index 4 with only 2 rows appends at row 2.
      list.InsertTextRow(slot, slot->GetLineText(true).View(),
                         std::min<uint16_t>(index, list.GetRowCount()));
      if (wasSelected) list.SetObjectSelected(slot, true);
    }
  }
  slotList_->InvalidateAll();
}

void ClassWindow::UpdateSlotButtons() {
  const bool selected = HasSelectedSlots();
  const bool editors = UpperLayersOf(GetObjectbase()).modelEditors != nullptr;
  const bool mayClass = MayChangeClass();
  editSlot_->setEnabled(selected && editors);
  // The selection is tested first, because MayChangeSelectedSlots accepts an empty one.
  const bool mayAll = selected && MayChangeSelectedSlots();
  delete_->setEnabled(mayAll && mayClass);
  cut_->setEnabled(mayAll && mayClass);
  // Copying only reads, so it needs no right. Pasting and adding need the right on the class,
  // while deleting and cutting need it on each selected slot as well.
  copy_->setEnabled(selected);
  paste_->setEnabled(HasSlotData() && mayClass);
  newSlot_->setEnabled(mayClass);
  classInfo_->setEnabled(editors && class_);
  modules_->setEnabled(editors && class_);
  slotFilter_->setEnabled(
      GetObjectbaseDialogs(GetObjectbase()).Has(ObjectbaseDialogKind::kSlotListOptions));
  order_->setEnabled(mayClass);
  help_->setEnabled(ServicesOf(GetObjectbase()).HasHelp());
}

// Updates just the buttons that depend on the selection; UpdateSlotButtons handles the full set,
// including those that follow the clipboard and the services.
void ClassWindow::OnSlotSelectionChanged() {
  const SelectionList& list = slotList_->List();
  if (!HasSelectedSlots()) {
    for (QPushButton* b : {editSlot_, delete_, cut_, copy_}) b->setEnabled(false);
    return;
  }
  const bool mayChangeAll = MayChangeSelectedSlots();
  const bool editors = UpperLayersOf(GetObjectbase()).modelEditors != nullptr;
  editSlot_->setEnabled(editors && (list.GetRowCount() == 1 || mayChangeAll));
  // A slot the user may not change is neither deleted nor cut.
  delete_->setEnabled(mayChangeAll && MayChangeClass());
  cut_->setEnabled(mayChangeAll && MayChangeClass());
  copy_->setEnabled(true);
}

// Several slots go to one common dialog, a single slot to its own editor.
void ClassWindow::EditSelectedSlots() {
  if (!class_) return;
  std::vector<Slot*> chosen = SelectedSlots();
  if (chosen.empty()) {
    ServicesOf(GetObjectbase()).ShowError(TextOf(kTextNoSlotSelected), 0, this);
    return;
  }
  if (!UpperLayersOf(GetObjectbase()).modelEditors) return;
  if (chosen.size() > 1) {
    ObjectList list(Ownership::Shares);
    for (Slot* slot : chosen) list.Append(slot);
    const int end = class_->RunEditSlotsDialog(this, list);
    list.Clear();
    // A nonzero end is taken as a change. class_ is tested again because the window may have lost
    // its class while the dialog was open.
    if (end != 0 && class_) {
      RefillSlotList();
      EnableOk();
    }
    return;
  }
  Slot* slot = chosen.front();
  // The editor is made for the template state the window shows.
  const bool wasTemplate = class_->IsTemplate();
  ModelClass* cls = class_;
  cls->SetTemplate(templateBox_->isChecked());
  const int kind = slot->GetKind();
  // Only these two kinds have the direct editor that the method dialog box selects; the rest open
  // the general slot window whether or not the box is ticked.
  const bool detail = kind == KindCode(SlotKind::kMethod) || kind == KindCode(SlotKind::kSlotType);
  if (detail && methodDialog_->isChecked()) {
    slot->OpenKindEditor(this);
  } else {
    slot->GetEditWindow(this);
  }
  // The class took the box's state only while the editor was being opened. The lasting change is
  // left to ApplyChanges, so cancelling the window keeps the old flag.
  cls->SetTemplate(wasTemplate);
}

void ClassWindow::NewSlot() {
  if (!class_) return;
  if (!MayChangeClass()) return;
  ModelClass* cls = class_;
  const bool wasTemplate = cls->IsTemplate();
  // Lends the class the template state shown in the window, as EditSelectedSlots does; the old
  // state is put back at the end.
  cls->SetTemplate(templateBox_->isChecked());
  auto* slot = new Slot(cls);
  slot->SetName(TextOf(kTextNewSlotName));
  slot->SetAccess(2);
  slot->SetKind(SlotKind::kInteger);
  cls->Changed(false);
  // The window's row and those of the subclasses' windows.
  cls->SlotChanged(slot, 0);
  slot->GetEditWindow(this);
  // Closing the window while the editor is open nulls class_; the list and the OK button are then
  // left alone.
  if (class_ == cls) {
    slotList_->List().UnselectAll();
    slotList_->List().SetObjectSelected(slot, true);
    OnSlotSelectionChanged();
    EnableOk();
  }
  cls->SetTemplate(wasTemplate);
  // The slot is in the model already, so the objectbase counts as modified even if this window is
  // cancelled later.
  if (Objectbase* ob = ObjectbaseOf(cls)) ob->SetModified();
}

// Checks the selection, then the rights, then asks; only an Ok answer deletes. The deletion takes
// effect at once and does not wait for the window's OK button.
void ClassWindow::DeleteSlots() {
  if (!class_) return;
  std::vector<Slot*> chosen = SelectedSlots();
  if (chosen.empty()) {
    ServicesOf(GetObjectbase()).ShowError(TextOf(kTextNoSlotSelected), 0, this);
    return;
  }
  if (!MayChangeClass() || !MayChangeSelectedSlots()) return;
  if (ServicesOf(GetObjectbase()).AskOkCancel(TextOf(kTextDeleteSlots), 0, this) != Answer::Ok)
    return;
  Objectbase* ob = GetObjectbase();
  // The chosen slots are held in a separate vector, so rows that disappear during the loop do not
  // disturb it. Painting waits until all of them are gone.
  slotList_->setUpdatesEnabled(false);
  // Each slot takes its row with it as it goes.
  for (Slot* slot : chosen) delete slot;
  slotList_->setUpdatesEnabled(true);
  slotList_->InvalidateAll();
  editSlot_->setEnabled(false);
  delete_->setEnabled(false);
  UpdateSlotButtons();
  EnableOk();
  if (ob) ob->SetModified();
}

// True only if the clipboard took the block, which is what CutSlots relies on before it deletes
// anything.
bool ClassWindow::CopySlots() {
  std::vector<Slot*> chosen = SelectedSlots();
  if (chosen.empty()) return false;
  ShowWaitPointer();
  // A transferBound_ of zero means the buffer's usual maximum; another value replaces that limit.
  TransferBuffer buffer(ServicesOf(GetObjectbase()),
                        transferBound_ ? transferBound_ : TransferBuffer::kMaxData);
  buffer.Reset();
  std::string names;
  for (Slot* slot : chosen) {
    slot->WriteTransfer(buffer);
    // Two slots named a and b give the text "a", CR LF, "b", CR LF beside the records.
    names += slot->GetName().View();
    names += kNameEnd;
    ShowWaitPointerForYield();
  }
  // A block that does not fit is refused with a message; the clipboard keeps what it had.
  const bool put = buffer.PutToClipboard(ClipboardFormat::Slots, names);
  ShowNormalPointer();
  // The clipboard may hold slots only since this copy, so the paste button is worked out afresh.
  paste_->setEnabled(HasSlotData() && MayChangeClass());
  return put;
}

bool ClassWindow::CutSlots() {
  if (!class_) return false;
  // Collected before CopySlots, which gathers the same selection for itself. Unlike DeleteSlots
  // this asks no question, since the slots can be pasted back.
  std::vector<Slot*> chosen = SelectedSlots();
  if (chosen.empty()) return false;
  if (!MayChangeClass() || !MayChangeSelectedSlots()) return false;
  // The slots go only once their records and names are on the clipboard.
  if (!CopySlots()) return false;
  Objectbase* ob = GetObjectbase();
  slotList_->setUpdatesEnabled(false);
  for (Slot* slot : chosen) delete slot;
  slotList_->setUpdatesEnabled(true);
  slotList_->InvalidateAll();
  for (QPushButton* b : {editSlot_, delete_, cut_, copy_}) b->setEnabled(false);
  EnableOk();
  if (ob) ob->SetModified();
  return true;
}

void ClassWindow::PasteSlots() {
  if (!class_ || !HasSlotData()) return;
  if (!MayChangeClass()) return;
  Objectbase* ob = GetObjectbase();
  if (!ob) return;
  TransferBuffer buffer(ServicesOf(GetObjectbase()));
  if (!buffer.LoadFromClipboard(ClipboardFormat::Slots)) return;
  ModelClass* cls = class_;
  // Repainting stays off until the matching call below. No return may be added in between, or the
  // objectbase's windows would stay without automatic repainting.
  ob->GetWindowRegistry().SetAutoRepaint(false);
  // Clears the old selection so that just the pasted slots end up selected.
  slotList_->List().UnselectAll();
  // A damaged block is reported and pastes nothing.
  const std::vector<Slot*> pasted = ob->PasteSlotList(buffer, *cls);
  buffer.Free();
  if (class_ == cls) {
    for (Slot* slot : pasted) {
      // Gives the slot its row first, as only an object with a row can be selected in the list.
      cls->SlotChanged(slot, 0);
      slotList_->List().SetObjectSelected(slot, true);
    }
  }
  ob->GetWindowRegistry().SetAutoRepaint(true);
  // A paste that brought nothing leaves OK and the modified mark as they were.
  if (!pasted.empty()) {
    EnableOk();
    ob->SetModified();
  }
  UpdateSlotButtons();
}

void ClassWindow::EditSlotFilter() {
  Objectbase* ob = GetObjectbase();
  // If the query is not confirmed the list stays as it is; otherwise the box is read again,
  // because the options include the inherited-slots bit it shows.
  if (!ob || !QuerySlotListOptions(*ob, this)) return;
  ReadOwnSlotsOnly();
  RefillSlotList();
}

// The right is checked first, which also ensures that class_ is not null when it is dereferenced
// for the order dialog.
void ClassWindow::ChangeSlotOrder() {
  // The operation checks the right again and marks the class changed on OK.
  if (!MayChangeClass() || !ChangeOrderOfClassList(this, *class_)) return;
  ReadOwnSlotsOnly();
  RefillSlotList();
}

// Ticking the box clears the inherited bit and unticking sets it; the other filter bits are kept.
// The setting belongs to the objectbase, so class windows opened on it later start with the same
// choice.
void ClassWindow::OnOwnSlotsOnlyToggled() {
  const bool on = ownSlotsOnlyBox_->isChecked();
  if (on == ownSlotsOnly_) return;
  ownSlotsOnly_ = on;
  if (Objectbase* ob = GetObjectbase()) {
    int32_t filter = ob->Settings().displayFilter & ~kFilterShowInherited;
    if (!on) filter |= kFilterShowInherited;
    ob->Settings().displayFilter = filter;
  }
  RefillSlotList();
}

void ClassWindow::OnMethodDialogToggled() {
  // Stored in the object passed to the constructor, so windows opened later with the same defaults
  // start with this state.
  if (defaults_) defaults_->methodDialog = methodDialog_->isChecked();
}

void ClassWindow::OpenClassInfo() {
  if (class_) class_->GetEditWindow(this);
}

void ClassWindow::OpenClassModules() {
  if (class_) class_->GetModulesWindow(this);
}

// ------------------------------------------------------------------ commands

const CommandTable<ClassWindow>& ClassWindow::Commands() {
  using W = ClassWindow;
  // Repeats the conditions that DeleteSlots and CutSlots check, so the menu items are enabled only
  // when the commands can act.
  static constexpr auto mayRemove = [](const W& w) {
    return w.HasSelectedSlots() && w.MayChangeClass() && w.MayChangeSelectedSlots();
  };
  static constexpr auto never = NeverEnabled<W>;
  static constexpr CommandRow<W> kRows[] = {
      {kCmdDelete, [](W& w, uint16_t) { w.DeleteSlots(); }, mayRemove},
      {kCmdCut, [](W& w, uint16_t) { w.CutSlots(); }, mayRemove},
      {kCmdCopy, [](W& w, uint16_t) { w.CopySlots(); },
       [](const W& w) { return w.HasSelectedSlots(); }},
      {kCmdPaste, [](W& w, uint16_t) { w.PasteSlots(); },
       [](const W& w) { return w.HasSlotData() && w.MayChangeClass(); }},
      {kCmdSlotFilter, [](W& w, uint16_t) { w.EditSlotFilter(); },
       [](const W& w) {
         // The objectbase is tested first, since it is null once the window has lost its class.
         return w.GetObjectbase() &&
                w.GetObjectbase()->Hooks().dialogs.Has(ObjectbaseDialogKind::kSlotListOptions);
       }},
      // The bar's printing items of the diagrams: disabled, and left to the frame.
      {kCmdPrintClassHierarchy, nullptr, never},
      {kCmdPrintHorizontal, nullptr, never},
      {kCmdPrintVertical, nullptr, never},
      {kCmdPrintQrvDiagram, nullptr, never},
  };
  // One constant table serves every class window; its functions receive the window as an argument
  // and keep no state.
  static constexpr CommandTable<W> kTable{kRows};
  return kTable;
}

bool ClassWindow::ExecuteCommand(uint16_t id) {
  return Commands().Run(*this, id);
}

std::optional<bool> ClassWindow::IsCommandEnabled(uint16_t id) const {
  return Commands().IsEnabled(*this, id);
}

// ------------------------------------------------------------------ layout file

void DescribeClassWindows(Objectbase& objectbase, WindowLayout& layout, QMdiArea* area) {
  // Old entries are dropped first, so a null area yields an empty list and not leftovers from an
  // earlier call.
  layout.classWindows.clear();
  if (!area) return;
  for (QMdiSubWindow* sub : area->subWindowList()) {
    auto* window = dynamic_cast<ClassWindow*>(sub->widget());
    ModelClass* cls = window ? window->GetClass() : nullptr;
    // Skips windows of other kinds, class windows that have already let go of their class, and
    // those belonging to another objectbase.
    if (!cls || window->GetObjectbase() != &objectbase) continue;
    ClassWindowLayout entry;
    // The class is recorded by its qualified name, which RestoreClassWindows looks up again; a
    // pointer would mean nothing in a later session.
    entry.qualifiedName = cls->GetQualifiedName().Str();
    entry.geometry = DescribeWindowGeometry(window);
    layout.classWindows.push_back(std::move(entry));
  }
}

// Opens a window for each saved entry whose class can still be found. If several entries claim the
// focus, the last one gets it.
void RestoreClassWindows(Objectbase& objectbase, const WindowLayout& layout, QMdiArea* area,
                         MainApplication* app, ClassWindowDefaults* defaults) {
  if (!area) return;
  ClassWindow* focused = nullptr;
  for (const ClassWindowLayout& entry : layout.classWindows) {
    ModelClass* cls = objectbase.FindClassByQualifiedName(entry.qualifiedName);
    // A class that already has a window keeps it as it stands; the saved geometry is not applied
    // to it.
    if (!cls || cls->GetClassWindow()) continue;
    auto* window = new ClassWindow(*cls, *area, app, defaults);
    ApplyWindowGeometry(window, entry.geometry);
    if (entry.geometry.hasFocus) focused = window;
  }
  // Done after the loop, because windows opened after the focused one could take the activation
  // from it.
  if (focused && focused->SubWindow()) area->setActiveSubWindow(focused->SubWindow());
}

}  // namespace zuv
