/*
 * Lets tests run an objectbase's class work without a screen: windows note what they are told, and
 * dialog questions get answers a test has queued. A TreeWindow joins its objectbase's window
 * registry when built, so redraw requests reach it and land in a log that several windows can
 * share, which shows their order. OpsFixture hooks the scripted dialogs in for the length of a
 * test and loads the message texts that tests compare. Block and Paste carry classes between
 * objectbases as plain bytes, so a test can alter the bytes on the way.
 */
#pragma once
// Class operations: an objectbase with scripted class dialogs and class-tree windows
// whose layouts a test builds node by node.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/graph.h"
#include "foundation/transfer_buffer.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_hooks.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "support/scripted_class_dialogs.h"

namespace zuv::ops_test {

using ScriptedDialogs = ScriptedClassDialogs;

// A class-tree window that logs its redraws by name and owns a layout.
class TreeWindow : public DocumentWindow {
 public:
  // The objectbase must not be null; the log may be, since RequestRedraw checks it.
  TreeWindow(Objectbase* objectbase, std::vector<std::string>* log, std::string name)
      : objectbase_(objectbase), log_(log), name_(std::move(name)) {
    objectbase_->GetWindowRegistry().Add(this);
  }
  // Unless SetObjectbase(nullptr) came first, the objectbase must still be alive here, so a test
  // declares its windows after it.
  ~TreeWindow() override {
    if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
  }
  int32_t GetWindowType() const override { return type; }
  void RequestRedraw(RedrawKind value) override {
    if (log_) log_->push_back(name_ + ":" + std::to_string(static_cast<int32_t>(value)));
  }
  // objectbase_ stays set, so the destructor calls RemoveWindow a second time after a Close.
  void Close() override {
    if (objectbase_) objectbase_->GetWindowRegistry().RemoveWindow(this);
  }
  void SetObjectbase(Objectbase* objectbase) override { objectbase_ = objectbase; }
  View* GetView() const override { return view; }
  bool IsViewExclusive() const override { return exclusive; }
  Graph* GetGraphLayout() const override { return layout.get(); }
  int32_t GetDisplayMode() const override { return displayMode; }
  bool GetDisplaySortGraph() const override { return sortGraph; }
  bool GetShowInstances() const override { return showInstances; }
  void SetCaption(const std::string& text) override { caption = text; }
  // The nodes stay in the layout with a null object: CountNodesOf(object) drops to 0 while the
  // layout's own node count is unchanged.
  void ForgetObject(const ListObject* object) override {
    forgotten.push_back(object);
    for (GraphNode* node : layout->Nodes()) {
      if (node->Object() == object) node->SetObject(nullptr);
    }
  }

  // A node of the class (kind 0) or instance (kind 1) under the parent.
  GraphNode* AddNode(ListObject* object, int32_t kind, GraphNode* parent = nullptr,
                     bool selected = false) {
    auto* node = new GraphNode(0, object, kind);
    layout->AddNode(node);
    if (parent) layout->Connect(parent, node);
    node->SetSelectedFlag(selected);
    return node;
  }
  int CountNodesOf(const ListObject* object) const {
    int n = 0;
    for (GraphNode* node : layout->Nodes()) n += node->Object() == object ? 1 : 0;
    return n;
  }

  std::unique_ptr<Graph> layout = std::make_unique<Graph>();
  int32_t type = kClassTree;
  View* view = nullptr;
  bool exclusive = false;
  int32_t displayMode = 0;
  bool sortGraph = false;
  bool showInstances = false;
  std::string caption;
  std::vector<const ListObject*> forgotten;

 private:
  Objectbase* objectbase_;
  std::vector<std::string>* log_;
  std::string name_;
};

class OpsFixture : public ObjectbaseFixture {
 protected:
  OpsFixture() {
    app_.MainResources().LoadFromText(
        "972\tNot possible.\n974\tOwn base.\n969\tThere is already a class named "
        "%s.\n1132\tUntitled\n1027\tClass tree: \n");
    app_.SecondResources().LoadFromText(
        "1574\tDelete the selected classes and instances?\n1901\tThe copy is too large.\n");
    classOperationsHook_.emplace(WithHook(&ObjectbaseHooks::classOperations, &dialogs));
  }
  // dialogs is declared after the hook and so is destroyed before it. Resetting the hook here ends
  // it while the dialogs it points to still exist.
  ~OpsFixture() override { classOperationsHook_.reset(); }

  static ModelClass* MakeClass(Objectbase& ob, const std::string& name) {
    auto* cls = new ModelClass(&ob);
    cls->SetName(name);
    ob.AddClass(cls);
    return cls;
  }
  // A datatype slot with its comment.
  static Slot* AddSlot(ModelClass* cls, const std::string& name, const std::string& comment = "") {
    // The namespace is needed: inside the class the plain name finds this member and hides the
    // free function.
    Slot* slot = zuv::AddSlot(cls, name, SlotKind::kDatatype);
    slot->SetComment(comment);
    return slot;
  }
  // Writes with services of its own, so nothing reported there mixes with the messages a test
  // reads from services_.
  static std::vector<uint8_t> Block(const std::vector<ModelClass*>& list) {
    TestServices services;
    TransferBuffer buffer(services);
    Objectbase::WriteClassList(buffer, list);
    return buffer.Bytes();
  }
  std::vector<ModelClass*> Paste(Objectbase& ob, const std::vector<uint8_t>& bytes,
                                 DocumentWindow* window = nullptr) {
    TransferBuffer buffer(services_);
    // A block the buffer will not load gives the same empty result as a paste that makes nothing;
    // a test has to tell them apart by the messages.
    if (!buffer.LoadFromBytes(bytes)) return {};
    return ob.PasteClassList(buffer, window);
  }
  static std::vector<std::string> ClassNames(Objectbase& ob) {
    std::vector<std::string> names;
    for (ModelClass* cls : ob.GetClassList()) names.emplace_back(cls->GetQualifiedName().View());
    return names;
  }

  std::optional<HooksInUse<ObjectbaseHooks>> classOperationsHook_;
  ScriptedDialogs dialogs;
};

}  // namespace zuv::ops_test
