#pragma once
// The quick reference of an objectbase: every class in a list, the slots of the class
// chosen there and a pane describing the chosen class or slot. It is refilled at every
// activation and chooses again the class and slot chosen last. Closing deletes it.
#include <cstdint>
#include <string>

#include "foundation/control_holder.h"
#include "frame/child_window.h"
#include "objectbase/objectbase_dialogs.h"

class QLabel;

namespace zuv {

class ListBoxWidget;
class ModelClass;
class Slot;
class SourceEditControl;

// Resource texts of the window.
inline constexpr int32_t kTextQuickRefClasses = 1414;
inline constexpr int32_t kTextQuickRefSlots = 1415;
inline constexpr int32_t kTextQuickRefDescription = 1416;
inline constexpr int32_t kTextQuickRefTitle = 1418;
inline constexpr int32_t kTextQuickRefFirstHelp = 1640;  // 1640 to 1642

// The quick reference's help id (its resource id).
inline constexpr int32_t kQuickRefWindowHelpId = 8847;

class QuickRefWindow : public ChildWindow, public QuickRefWindowView {
 public:
  // Made in the area, hidden, and entered into the objectbase's window list.
  static QuickRefWindow* Create(Objectbase& objectbase, QMdiArea& area);
  ~QuickRefWindow() override;

  // Every class of the objectbase; no slots, no description.
  void Refill();
  // The slots of the class at the class list's position, and its description.
  void ShowClass(uint16_t position);
  // The description of the slot at the slot list's position.
  void ShowSlot(uint16_t position);

  const std::string& SelectedClassName() const { return selectedClassName_; }
  const std::string& SelectedSlotName() const { return selectedSlotName_; }
  ListControl& ClassList() const { return *classHolder_.GetControl(); }
  ListControl& SlotList() const { return *slotHolder_.GetControl(); }
  ListBoxWidget* ClassListBox() const { return classBox_; }
  ListBoxWidget* SlotListBox() const { return slotBox_; }
  SourceEditControl* Description() const { return description_; }
  // 20 widths of "E": the class column is never wider.
  int32_t ClassColumnCap() const { return columnCap_; }

  // --- QuickRefWindowView
  void ShowAndRaise() override;

  // --- DocumentWindow
  void RequestRedraw(RedrawKind) override {}
  void Close() override;
  void SetObjectbase(Objectbase* objectbase) override;
  PlatformWindow* GetPlatformWindow() override { return this; }
  void ForgetObject(const ListObject* object) override;

  // --- ChildWindow: every command goes to the application
  bool ExecuteCommand(uint16_t) override { return false; }
  MenuBarKind MenuKind() const override { return MenuBarKind::QuickRef; }
  int32_t HelpId() const override { return kQuickRefWindowHelpId; }
  Objectbase* GetObjectbase() const override { return objectbase_; }
  void Activate() override;
  // The objectbase forgets the window, which goes once the close has been handled.
  bool QueryClose() override;
  // Room for the labels and a few lines of each list and of the description.
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  explicit QuickRefWindow(Objectbase& objectbase);
  long OnClassSelected(void*);
  long OnSlotSelected(void*);
  void Layout();
  // The class at a class-list position, when it is still one of the objectbase's.
  ModelClass* ClassAt(uint16_t position) const;
  // The slot at a slot-list position, when it is still one of the shown class's.
  Slot* SlotAt(uint16_t position) const;

  Objectbase* objectbase_;
  QLabel* classLabel_;
  ControlHolder classHolder_;
  ListBoxWidget* classBox_;
  QLabel* slotLabel_;
  ControlHolder slotHolder_;
  ListBoxWidget* slotBox_;
  QLabel* descriptionLabel_;
  SourceEditControl* description_;
  int32_t columnCap_ = 0;
  int32_t marginX_ = 0;
  int32_t marginY_ = 0;
  int32_t labelHeight_ = 0;
  ModelClass* shownClass_ = nullptr;
  std::string selectedClassName_;
  std::string selectedSlotName_;
};

}  // namespace zuv
