#pragma once
// The class list beside a diagram window: the names of the classes the diagram shows (or
// of every class of the objectbase). Selecting names scrolls the diagram to each in turn,
// a double click opens the classes' windows, and the class under the diagram's pointer
// is selected here. Made hidden with its diagram window; closing it only hides it.
#include <memory>

#include "foundation/control_holder.h"
#include "frame/child_window.h"
#include "platform/command_table.h"

namespace zuv {

class DiagramWindow;
class GraphNode;
class ListBoxWidget;
class ListObject;

// The class list's help id (its resource id).
inline constexpr int32_t kListWindowHelpId = 8845;

class ListWindow : public ChildWindow {
 public:
  ListWindow(DiagramWindow& diagram, Objectbase* objectbase);
  ~ListWindow() override;

  // Refills the list: every class of the objectbase with showAll, else those with a node
  // in the diagram, in the objectbase's class order.
  void Fill();
  // Selects the entry of the node's class (nothing for an instance or no node).
  void SelectClassOfNode(const GraphNode* node);
  bool ShowsAll() const { return showAll_; }
  void SetObjectbase(Objectbase* objectbase) { objectbase_ = objectbase; }
  // The object's entry goes.
  void ForgetObject(const ListObject* object);

  ControlHolder& Holder() { return holder_; }
  ListBoxWidget* ListBox() const { return listBox_; }
  DiagramWindow& Diagram() const { return diagram_; }

  // --- ChildWindow
  // The window's one command, Show all classes.
  static const CommandTable<ListWindow>& Commands();
  bool ExecuteCommand(uint16_t id) override;
  std::optional<bool> IsCommandEnabled(uint16_t id) const override;
  std::optional<bool> IsCommandChecked(uint16_t id) const override;
  MenuBarKind MenuKind() const override { return MenuBarKind::ListWindow; }
  int32_t HelpId() const override { return kListWindowHelpId; }
  Objectbase* GetObjectbase() const override { return objectbase_; }
  // Hides the list and clears the diagram's check mark; the window stays.
  bool QueryClose() override;

 private:
  long OnSelect(void*);
  long OnDoubleClick(void*);

  DiagramWindow& diagram_;
  Objectbase* objectbase_;
  ControlHolder holder_;
  ListBoxWidget* listBox_;
  bool showAll_ = false;
  bool selecting_ = false;
};

}  // namespace zuv
