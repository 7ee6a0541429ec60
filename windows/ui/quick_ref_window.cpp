/*
 * Lists the classes of an objectbase, the slots of the chosen class and a description of whichever
 * was chosen last. A selection runs through OnClassSelected or OnSlotSelected, which remember the
 * name and then call ShowClass or ShowSlot. Activate rebuilds the lists and finds the choice again
 * by those names, because the objects behind the old entries may be gone. For the same reason
 * ClassAt and SlotAt compare an entry's pointer with the objects now in the model before handing
 * it out.
 */
#include "windows/ui/quick_ref_window.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "editor/ui/source_edit_control.h"
#include "foundation/resource_text.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/objectbase_list_fillers.h"
#include "frame/objectbase_query_link.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/stored_settings.h"
#include "objectbase/window_registry.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

// The window's size when it opens without a layout entry.
constexpr int kQuickRefWidth = 600;
constexpr int kQuickRefHeight = 420;

// Bit of the display filter that adds the superclasses' slots.
constexpr int32_t kFilterInheritedSlots = 0x20;

// Offset 0 is the class list, 1 the slot list and 2 the description.
std::string QuickRefHelp(int32_t offset) {
  return LoadResourceString(kTextQuickRefFirstHelp + offset);
}

}  // namespace

QuickRefWindow* QuickRefWindow::Create(Objectbase& objectbase, QMdiArea& area) {
  auto* window = new QuickRefWindow(objectbase);
  // The window stays hidden until ShowAndRaise is called.
  window->AddToMdiArea(area, true);
  WindowRegistryOf(objectbase).Add(window);
  return window;
}

QuickRefWindow::QuickRefWindow(Objectbase& objectbase) : objectbase_(&objectbase) {
  classLabel_ = new QLabel(MnemonicText(LoadResourceString(kTextQuickRefClasses)), this);
  classBox_ = CreateListBox(classHolder_, this);
  SetHelpText(*classBox_, QuickRefHelp(0).c_str());
  classLabel_->setBuddy(classBox_);
  slotLabel_ = new QLabel(MnemonicText(LoadResourceString(kTextQuickRefSlots)), this);
  slotBox_ = CreateListBox(slotHolder_, this);
  SetHelpText(*slotBox_, QuickRefHelp(1).c_str());
  slotLabel_->setBuddy(slotBox_);
  descriptionLabel_ = new QLabel(MnemonicText(LoadResourceString(kTextQuickRefDescription)), this);
  description_ = new SourceEditControl(this);
  SetHelpText(*description_, QuickRefHelp(2).c_str());
  descriptionLabel_->setBuddy(description_);
  SetTitle(LoadResourceString(kTextQuickRefTitle));

  const QFontMetrics metrics(font());
  const int32_t width = metrics.horizontalAdvance(QStringLiteral("E"));
  const int32_t height = metrics.height();
  columnCap_ = 20 * width;
  marginX_ = width / 2;
  marginY_ = height / 2;
  labelHeight_ = height * 12 / 10;

  classHolder_.SetSelectHandler(Link(this, &QuickRefWindow::OnClassSelected));
  slotHolder_.SetSelectHandler(Link(this, &QuickRefWindow::OnSlotSelected));
  description_->SetQueryLink(ObjectbaseQueryLink(objectbase));
  Refill();
  resize(kQuickRefWidth, kQuickRefHeight);
}

QuickRefWindow::~QuickRefWindow() {
  // The handlers point at this window, so they are removed before its parts go.
  classHolder_.SetSelectHandler({});
  slotHolder_.SetSelectHandler({});
  if (objectbase_) WindowRegistryOf(*objectbase_).RemoveWindow(this);
}

// ------------------------------------------------------------------ contents

void QuickRefWindow::Refill() {
  // The remembered names are left alone here; Activate needs them right after the refill.
  shownClass_ = nullptr;
  classHolder_.Clear();
  if (objectbase_) FillClassListBox(ModelStoreOf(*objectbase_), classHolder_, false);
  slotHolder_.Clear();
  description_->SetText("");
}

// The entry's pointer is only compared, not followed, until it turns up in the current class list.
// A position without an object, a missing objectbase or a deleted class gives null.
ModelClass* QuickRefWindow::ClassAt(uint16_t position) const {
  const ListObject* object = classHolder_.GetObjectAt(position);
  if (!object || !objectbase_) return nullptr;
  for (ModelClass* cls : ContextOf(*objectbase_).GetClassList()) {
    if (static_cast<const ListObject*>(cls) == object) return cls;
  }
  return nullptr;
}

Slot* QuickRefWindow::SlotAt(uint16_t position) const {
  const ListObject* object = slotHolder_.GetObjectAt(position);
  if (!object || !objectbase_) return nullptr;
  // Inherited slots are listed too: any class's slot will do, as long as it exists.
  for (ModelClass* cls : ContextOf(*objectbase_).GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      if (static_cast<const ListObject*>(slot) == object) return slot;
    }
  }
  return nullptr;
}

void QuickRefWindow::ShowClass(uint16_t position) {
  slotHolder_.Clear();
  shownClass_ = ClassAt(position);
  if (!shownClass_) {
    description_->SetText("");
    return;
  }
  // With bit 0x20 set in the filter, ownOnly is false and inherited slots are listed; a filter of
  // 0x01 gives true. The objectbase needs no test here, since ClassAt finds no class without one.
  const bool ownOnly = (SettingsOf(*objectbase_).displayFilter & kFilterInheritedSlots) == 0;
  shownClass_->RefillSlotListTwin(slotHolder_, ownOnly);
  description_->SetText(shownClass_->Describe().View());
}

void QuickRefWindow::ShowSlot(uint16_t position) {
  Slot* slot = SlotAt(position);
  description_->SetText(slot ? slot->Describe().View() : std::string_view());
}

long QuickRefWindow::OnClassSelected(void*) {
  const uint16_t position = classHolder_.GetSelectEntryPos();
  // A slot remembered belongs to the class chosen before.
  selectedSlotName_.clear();
  // The class name is kept when nothing is selected, so the next activation chooses that class
  // again.
  if (position == kListEnd) {
    shownClass_ = nullptr;
    slotHolder_.Clear();
    description_->SetText("");
    return 0;
  }
  selectedClassName_ = classHolder_.GetEntryText(position);
  ShowClass(position);
  return 1;
}

long QuickRefWindow::OnSlotSelected(void*) {
  const uint16_t position = slotHolder_.GetSelectEntryPos();
  if (position == kListEnd) {
    description_->SetText("");
    return 0;
  }
  // The name is stored and not the position or pointer, as neither need hold after the next
  // refill.
  selectedSlotName_ = slotHolder_.GetEntryText(position);
  ShowSlot(position);
  return 1;
}

void QuickRefWindow::Activate() {
  // The model may have changed while the window was inactive.
  Refill();
  if (selectedClassName_.empty()) return;
  const uint16_t classPos = classHolder_.GetEntryPos(selectedClassName_);
  // A class that was deleted or renamed cannot be found by its old name; the slot name means
  // nothing without it, so both are dropped.
  if (classPos == kListEnd) {
    selectedClassName_.clear();
    selectedSlotName_.clear();
    return;
  }
  classHolder_.SelectEntryPos(classPos);
  ClassList().SetCurrentPos(classPos);
  // Listing the class's slots again is what lets the remembered slot be found.
  ShowClass(classPos);
  if (selectedSlotName_.empty()) return;
  const uint16_t slotPos = slotHolder_.GetEntryPos(selectedSlotName_);
  // The slot may be gone, or be an inherited one that the filter now leaves out. The description
  // of the class, set by ShowClass, stays in the pane.
  if (slotPos == kListEnd) {
    selectedSlotName_.clear();
    return;
  }
  slotHolder_.SelectEntryPos(slotPos);
  SlotList().SetCurrentPos(slotPos);
  ShowSlot(slotPos);
}

// The object can be of a kind not listed here, in which case both tests fail and nothing changes.
// A deleted slot keeps its entry, but SlotAt no longer finds it and ShowSlot then empties the
// description.
void QuickRefWindow::ForgetObject(const ListObject* object) {
  const uint16_t position = classHolder_.PosOfObject(object);
  if (position != kListEnd) classHolder_.RemoveEntryAt(position);
  if (object == static_cast<const ListObject*>(shownClass_)) {
    shownClass_ = nullptr;
    slotHolder_.Clear();
    description_->SetText("");
  }
}

// ------------------------------------------------------------------ window

void QuickRefWindow::ShowAndRaise() {
  ShowWindow();
  if (QMdiSubWindow* sub = SubWindow()) sub->raise();
}

bool QuickRefWindow::QueryClose() {
  // The sub-window deletes the window once this handler has returned.
  if (objectbase_) WindowRegistryOf(*objectbase_).RemoveWindow(this);
  return true;
}

// Unlike QueryClose, no sub-window close is under way here, so the window has to arrange its own
// deletion.
void QuickRefWindow::Close() {
  if (objectbase_) WindowRegistryOf(*objectbase_).RemoveWindow(this);
  DestroyLater();
}

void QuickRefWindow::SetObjectbase(Objectbase* objectbase) {
  // Once this is null, Refill leaves the class list empty and ClassAt and SlotAt answer null, so a
  // later activation cannot reach the old model.
  objectbase_ = objectbase;
  if (!objectbase) {
    shownClass_ = nullptr;
    classHolder_.Clear();
    slotHolder_.Clear();
    description_->SetQueryLink({});
  }
}

void QuickRefWindow::resizeEvent(QResizeEvent* event) {
  ChildWindow::resizeEvent(event);
  Layout();
}

QSize QuickRefWindow::minimumSizeHint() const {
  const int32_t line = QFontMetrics(font()).height();
  // Columns of ten "E" each, the slot list and the description four lines high each.
  const int32_t columns = 2 * 10 * 2 * marginX_ + 3 * marginX_;
  // Layout gives the slot list and the description (h - 2 labels - 3 margins) / 2 each. With
  // labels of 24, margins of 10 and lines of 20 the height is 48 + 30 + 160 = 238, which leaves
  // each of them 80, or four lines.
  return QSize(columns, 2 * labelHeight_ + 3 * marginY_ + 2 * 4 * line);
}

void QuickRefWindow::Layout() {
  const int32_t w = width();
  const int32_t h = height();
  const int32_t mx = marginX_;
  const int32_t my = marginY_;
  const int32_t lh = labelHeight_;
  // The class column takes a quarter of the width up to the cap: at a width of 600 it is 150, and
  // with a cap of 200 it stops growing at 800. The right column gets all the rest.
  const int32_t lw = std::min(w / 4, columnCap_);
  const int32_t s = (h - 2 * lh - 3 * my) / 2;
  auto place = [](QWidget* widget, int32_t x, int32_t y, int32_t width, int32_t height) {
    widget->setGeometry(x, y, std::max(0, width), std::max(0, height));
  };
  const int32_t right = lw + 2 * mx;
  const int32_t rightWidth = w - lw - 3 * mx;
  place(classLabel_, mx, my, lw, lh);
  place(classBox_, mx, lh + my, lw, h - 2 * lh - 3 * my);
  place(slotLabel_, right, my, rightWidth, lh);
  place(slotBox_, right, lh + my, rightWidth, s);
  place(descriptionLabel_, right, lh + s + 2 * my, rightWidth, lh);
  // With h = 420, labels of 24 and margins of 10, s is 171: the description starts at 48 + 171 +
  // 20 = 239 and ends at 410, one margin above the lower edge.
  place(description_, right, 2 * lh + s + 2 * my, rightWidth, s);
}

}  // namespace zuv
