/*
 * Keeps a multi-selection list box of class names in step with one diagram window. Fill rebuilds
 * the entries, each carrying its ModelClass as the entry's object, so the handlers get from a
 * selected position back to the class without comparing names. Control runs both ways: a selection
 * here scrolls the diagram, and SelectClassOfNode marks the class the diagram hands over, with
 * selecting_ keeping the second from setting off the first.
 */
#include "windows/ui/list_window.h"

#include <QVBoxLayout>

#include <unordered_set>

#include "foundation/graph.h"
#include "foundation/resource_text.h"
#include "foundation/ui/list_box_widget.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "objectbase/objectbase_of.h"
#include "platform/qt/qt_text.h"
#include "windows/ui/diagram_command_ids.h"
#include "windows/ui/diagram_window.h"

namespace zuv {
namespace {

constexpr int32_t kListTitleText = 1417;
constexpr int32_t kListHelpText = 1638;

}  // namespace

ListWindow::ListWindow(DiagramWindow& diagram, Objectbase* objectbase)
    : diagram_(diagram), objectbase_(objectbase) {
  listBox_ = CreateMultiListBox(holder_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(listBox_);
  listBox_->setToolTip(ToQString(LoadResourceString(kListHelpText)));
  holder_.SetSelectHandler(Link(this, &ListWindow::OnSelect));
  holder_.SetSecondHandler(Link(this, &ListWindow::OnDoubleClick));
  SetTitle(LoadResourceString(kListTitleText));
  resize(200, 300);
  Fill();
}

// The list box is a Qt child and is deleted only by the base destructor, after holder_ is gone, so
// its handlers are unhooked first.
ListWindow::~ListWindow() {
  holder_.SetSelectHandler(Link());
  holder_.SetSecondHandler(Link());
}

void ListWindow::Fill() {
  holder_.SetUpdateMode(false);
  holder_.Clear();
  if (objectbase_) {
    if (showAll_) {
      for (ModelClass* cls : ContextOf(*objectbase_).GetClassList()) {
        holder_.InsertEntryWithObject(cls->GetQualifiedName().View(), cls);
      }
    } else if (Graph* graph = diagram_.GetGraph()) {
      // One set of the graph's objects: a node search per class would be quadratic.
      std::unordered_set<const ListObject*> shown;
      for (GraphNode* node : graph->Nodes()) shown.insert(node->Object());
      for (ModelClass* cls : ContextOf(*objectbase_).GetClassList()) {
        if (shown.count(cls)) holder_.InsertEntryWithObject(cls->GetQualifiedName().View(), cls);
      }
    }
  }
  holder_.SetUpdateMode(true);
  holder_.ListBoxUpdate();
}

void ListWindow::SelectClassOfNode(const GraphNode* node) {
  // Kind 0 is a class node; the check has to come before the cast, since a node's object is only
  // known as a ListObject.
  if (!node || node->Kind() != 0 || !node->Object()) return;
  auto* cls = static_cast<ModelClass*>(node->Object());
  const uint16_t pos = holder_.PosOfObject(cls);
  // A class without an entry leaves the present selection as it is.
  if (pos == kListEnd) return;
  // Following the diagram's pointer only marks the entry; it does not scroll back.
  selecting_ = true;
  holder_.SetNoSelection();
  holder_.SelectEntryPos(pos, true);
  selecting_ = false;
}

void ListWindow::ForgetObject(const ListObject* object) {
  if (!object) return;
  // Positions shift with each removal, so the object is searched afresh until no entry carries it.
  for (uint16_t pos = holder_.PosOfObject(object); pos != kListEnd;
       pos = holder_.PosOfObject(object)) {
    holder_.RemoveEntryAt(pos);
  }
}

long ListWindow::OnSelect(void*) {
  if (selecting_) return 0;
  // With three names selected the diagram scrolls three times and stays at the last.
  const uint16_t count = holder_.GetSelectEntryCount();
  for (uint16_t n = 0; n < count; ++n) {
    auto* cls = static_cast<ModelClass*>(holder_.GetObjectAt(holder_.GetSelectEntryPos(n)));
    if (cls) diagram_.ScrollToClass(cls);
  }
  return 0;
}

long ListWindow::OnDoubleClick(void*) {
  // Gathered before the first window opens, so the walk over the selection does not depend on what
  // opening a window does to the list.
  std::vector<ModelClass*> chosen;
  const uint16_t count = holder_.GetSelectEntryCount();
  for (uint16_t n = 0; n < count; ++n) {
    if (auto* cls = static_cast<ModelClass*>(holder_.GetObjectAt(holder_.GetSelectEntryPos(n)))) {
      chosen.push_back(cls);
    }
  }
  for (ModelClass* cls : chosen) cls->ShowClassWindow();
  return 0;
}

const CommandTable<ListWindow>& ListWindow::Commands() {
  using W = ListWindow;
  // Always enabled: the frame would not know the item.
  static constexpr CommandRow<W> kRows[] = {
      {kCmdShowAllClasses,
       [](W& w, uint16_t) {
         // The flag turns first, because Fill reads it to choose between all classes and the
         // diagram's.
         w.showAll_ = !w.showAll_;
         w.Fill();
       },
       AlwaysEnabled<W>, [](const W& w) { return w.showAll_; }},
  };
  static constexpr CommandTable<W> kTable{kRows};
  return kTable;
}

bool ListWindow::ExecuteCommand(uint16_t id) {
  return Commands().Run(*this, id);
}

std::optional<bool> ListWindow::IsCommandEnabled(uint16_t id) const {
  return Commands().IsEnabled(*this, id);
}

std::optional<bool> ListWindow::IsCommandChecked(uint16_t id) const {
  return Commands().IsChecked(*this, id);
}

bool ListWindow::QueryClose() {
  diagram_.ShowClassList(false);
  // False refuses the close; hiding through the diagram keeps its check mark in step.
  return false;
}

}  // namespace zuv
