#pragma once
// "Edit Class": a document window that edits one class like a dialog among the diagram
// windows. Its properties (name, class head, class type, template, library class,
// persistent) wait for OK; its slot commands (new, edit, delete, cut, copy, paste, the
// slot filter and the order) act on the model at once. A class has at most one.
//
// The window goes with OK, Cancel, its close request and the deletion of its class; it
// is never reused. It leaves its class at once and is deleted once control is back in
// the event loop, so no handler of its own runs on a deleted window.
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/control_holder.h"
#include "frame/child_window.h"
#include "model/model_editor.h"
#include "platform/command_table.h"
#include "windows/ui/class_window_defaults.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMdiArea;
class QPushButton;

namespace zuv {

class DialogKeyHandler;
class MainApplication;
class ComboBoxWidget;
class ListBoxWidget;
class ModelClass;
class SelectionListWidget;
class Slot;
struct WindowLayout;

// Resource texts of the window.
inline constexpr int32_t kTextTemplateWithoutParameters = 1184;
inline constexpr int32_t kTextClassNameEmpty = 1106;
inline constexpr int32_t kTextClassNameTaken = 1315;
inline constexpr int32_t kTextRenameClassWarning = 1316;
inline constexpr int32_t kTextRenameReferences = 1420;
inline constexpr int32_t kTextNoSlotSelected = 1317;
inline constexpr int32_t kTextDeleteSlots = 946;
inline constexpr int32_t kTextNewSlotName = 1132;
inline constexpr int32_t kClassWindowHelpId = 8848;

// The display filter's bit for inherited slots.
inline constexpr int32_t kFilterShowInherited = 0x20;

class ClassWindow : public ChildWindow {
 public:
  // The window of the class, shown in the area and registered with the class. app: the
  // application whose current objectbase the window's becomes when it is activated (none:
  // nothing changes). defaults: what the window starts with and where its method-dialog
  // box is remembered (none: the box starts checked and is remembered nowhere).
  ClassWindow(ModelClass& cls, QMdiArea& area, MainApplication* app, ClassWindowDefaults* defaults);
  ~ClassWindow() override;

  // Raises the class's window, or builds it in the area (the main window's). Null when
  // there is no area.
  static ClassWindow* Open(ModelClass& cls, QMdiArea* area, MainApplication* app,
                           ClassWindowDefaults* defaults);

  ModelClass* GetClass() const { return class_; }

  // --- ChildWindow
  // The window's commands: a row for every id it answers.
  static const CommandTable<ClassWindow>& Commands();
  bool ExecuteCommand(uint16_t id) override;
  std::optional<bool> IsCommandEnabled(uint16_t id) const override;
  MenuBarKind MenuKind() const override { return MenuBarKind::ClassWindow; }
  int32_t HelpId() const override { return kClassWindowHelpId; }
  Objectbase* GetObjectbase() const override;
  void Activate() override;
  void Deactivate() override;
  bool QueryClose() override;

  // --- the properties
  void Fill();
  // OK: checks, writes the properties and closes; false when a check kept it open.
  bool ApplyChanges();
  void EnableOk();
  // Cancel: closes without writing.
  void CancelWindow();

  // --- the slot list
  void RefillSlotList();
  // One slot's row to its sorted place (removeOnly: the slot goes); null refills all.
  void RefreshSlotRow(Slot* slot, bool removeOnly);
  void UpdateSlotButtons();
  bool HasSelectedSlots() const;
  void OnSlotSelectionChanged();
  void EditSelectedSlots();
  void NewSlot();
  void DeleteSlots();
  // Copy and cut answer whether the slots went to the clipboard.
  bool CopySlots();
  bool CutSlots();
  void PasteSlots();
  void EditSlotFilter();
  void ChangeSlotOrder();
  void OnOwnSlotsOnlyToggled();
  void OnMethodDialogToggled();
  void OpenClassInfo();
  void OpenClassModules();

  // The bound of the copy block (tests make it small).
  void SetTransferBound(uint32_t bound) { transferBound_ = bound; }

  // --- the controls, in the order the keys walk them
  QCheckBox* TemplateBox() const { return templateBox_; }
  QLineEdit* TemplateParametersField() const { return templateParameters_; }
  ComboBoxWidget* ClassTypeList() const { return classTypeList_; }
  ControlHolder& ClassTypes() { return classTypes_; }
  QLineEdit* ClassHeadField() const { return classHead_; }
  QLineEdit* NameField() const { return name_; }
  SelectionListWidget* SlotList() const { return slotList_; }
  QPushButton* EditSlotButton() const { return editSlot_; }
  QPushButton* NewSlotButton() const { return newSlot_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* ClassInfoButton() const { return classInfo_; }
  QPushButton* ModulesButton() const { return modules_; }
  QPushButton* CutButton() const { return cut_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* PasteButton() const { return paste_; }
  QPushButton* SlotFilterButton() const { return slotFilter_; }
  QPushButton* OrderButton() const { return order_; }
  QCheckBox* OwnSlotsOnlyBox() const { return ownSlotsOnlyBox_; }
  QCheckBox* LibraryClassBox() const { return libraryClass_; }
  QCheckBox* PersistentBox() const { return persistent_; }
  QCheckBox* MethodDialogBox() const { return methodDialog_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* HelpButton() const { return help_; }
  QPushButton* CancelButton() const { return cancel_; }
  QGroupBox* Frame(int index) const { return frames_[index]; }
  DialogKeyHandler& KeyHandler() { return *keys_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Registration;
  void Build();
  void PlaceControls();
  void ClassGone();
  // Leaves the class and is deleted from the event loop.
  void CloseWindow();
  bool MayChangeClass() const;
  bool MayChangeSelectedSlots() const;
  bool HasSlotData() const;
  void ReadOwnSlotsOnly();
  std::vector<Slot*> SelectedSlots() const;
  std::string TextOf(int32_t id) const;

  ModelClass* class_;
  MainApplication* app_;
  ClassWindowDefaults* defaults_;
  Registration* registration_ = nullptr;  // owned by the class once registered
  std::unique_ptr<DialogKeyHandler> keys_;
  ControlHolder classTypes_;
  bool ownSlotsOnly_ = false;
  bool closing_ = false;
  uint32_t transferBound_ = 0;

  QCheckBox* templateBox_ = nullptr;
  QLineEdit* templateParameters_ = nullptr;
  ComboBoxWidget* classTypeList_ = nullptr;
  QLineEdit* classHead_ = nullptr;
  QLineEdit* name_ = nullptr;
  SelectionListWidget* slotList_ = nullptr;
  QPushButton* editSlot_ = nullptr;
  QPushButton* newSlot_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* classInfo_ = nullptr;
  QPushButton* modules_ = nullptr;
  QPushButton* cut_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* paste_ = nullptr;
  QPushButton* slotFilter_ = nullptr;
  QPushButton* order_ = nullptr;
  QCheckBox* ownSlotsOnlyBox_ = nullptr;
  QCheckBox* libraryClass_ = nullptr;
  QCheckBox* persistent_ = nullptr;
  QCheckBox* methodDialog_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* help_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QGroupBox* frames_[3] = {nullptr, nullptr, nullptr};
};

// The class windows of an objectbase for the layout file (the class's qualified name
// and the geometry), and the windows made again from a layout read; a class that is
// gone is left out. area: where the class windows are (none: none are described or made).
void DescribeClassWindows(Objectbase& objectbase, WindowLayout& layout, QMdiArea* area);
void RestoreClassWindows(Objectbase& objectbase, const WindowLayout& layout, QMdiArea* area,
                         MainApplication* app, ClassWindowDefaults* defaults);

}  // namespace zuv
