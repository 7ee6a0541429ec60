// Every route that changes the model, taken by a user without the right over what it
// would change: the objectbase saves byte for byte as it was read.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class_operations_fixture.h"
#include "foundation/foundation_hooks.h"
#include "foundation/graph.h"
#include "foundation/order_editor.h"
#include "foundation/transfer_buffer.h"
#include "model/class_order_commands.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "scripted_find_replace_ui.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"

namespace zuv::rights_test {
namespace {

// A class-tree window whose layout the test fills.
class LayoutWindow : public RecordingWindow {
 public:
  explicit LayoutWindow(Objectbase* ob) : RecordingWindow(ob) {}
  Graph* GetGraphLayout() const override { return layout_.get(); }
  GraphNode* AddNode(ListObject* object, int32_t kind, bool selected) {
    auto* node = new GraphNode(0, object, kind);
    layout_->AddNode(node);
    node->SetSelectedFlag(selected);
    return node;
  }

 private:
  std::unique_ptr<Graph> layout_ = std::make_unique<Graph>();
};

// What a route works on: One's objectbase as Two read it.
struct World {
  Objectbase& ob;
  LayoutWindow& window;
  ModelClass* account;
  ModelClass* base;
  Slot* balance;
  Instance* instance;
};

struct Route {
  const char* what;
  std::function<void(World&)> run;
};

class AccessRightsRoutes : public FileFixture {
 protected:
  AccessRightsRoutes() {
    upper_ = AddGroup("Upper", 3);
    lower_ = AddGroup("Lower", 2);
    one_ = AddUser("One", "ONE", "Upper");
    two_ = AddUser("Two", "TWO", "Lower");
  }
  ~AccessRightsRoutes() override { app_.ResetToDefaultUser(); }

  // One's objectbase: Account : Base with a slot, an instance and a header module,
  // a second subclass of Base, a datatype.
  void WriteOnesFile(const std::string& path) {
    app_.SetCurrentUser(one_, upper_);
    Objectbase ob;
    ob.SetWarnings(false);
    ModelClass* base = AddClass(ob, "Base");
    ModelClass* account = AddClass(ob, "Account");
    ModelClass* other = AddClass(ob, "Other");
    Inherit(account, base);
    Inherit(other, base);
    Slot* balance = AddSlot(account, "balance", SlotKind::kInteger);
    balance->SetComment("the balance in cents");
    AddSlot(account, "owner", SlotKind::kInteger);
    Slot* deposit = AddSlot(account, "deposit", SlotKind::kMethod);
    deposit->SetParameterList("int amount");
    auto* instance = new Instance("mainAccount");
    instance->SetCommentText("the balance of the bank");
    account->AddInstance(instance);
    Datatype* money = AddDatatype(ob, "Money");
    money->SetComment("a balance");
    ASSERT_TRUE(ob.Save(nullptr, path));
  }
  World Read(Objectbase& ob, LayoutWindow& window, const std::string& path) {
    EXPECT_TRUE(ob.Load(path, nullptr));
    ModelClass* account = ob.FindClassByQualifiedName("Account");
    EXPECT_NE(account, nullptr);
    return World{ob,
                 window,
                 account,
                 ob.FindClassByQualifiedName("Base"),
                 account ? account->Slots().ItemAt(1) : nullptr,
                 account ? account->Instances().ItemAt(1) : nullptr};
  }

  GroupRecord* upper_;
  GroupRecord* lower_;
  UserRecord* one_;
  UserRecord* two_;
};

TEST_F(AccessRightsRoutes, AUserWithoutTheRightChangesNothingOnAnyRoute) {
  const std::string path = Path("one.zuv");
  WriteOnesFile(path);
  const std::string original = ReadBytes(path);
  findrep_test::ScriptedUi findUi;
  HooksInUse<FoundationHooks> orderHook(
      WithHook(&FoundationHooks::changeOrder, [](const OrderListDescription& description) {
        // The editor reverses whatever list it is given.
        OrderEditor editor(nullptr, description);
        editor.SetSelected(editor.Count() - 1, true);
        editor.MoveSelectedToTop();
        editor.ApplyOrder();
        return 1;
      }));

  const Route routes[] = {
      {"rename everywhere", [](World& w) { w.ob.RenameIdentifier("balance", "stolen", 1, 0); }},
      {"find and replace",
       [&](World& w) {
         FindReplaceSettings& s = findUi.dialogSettings;
         s.findText = "balance";
         s.replaceText = "stolen";
         s.findOnly = false;
         s.queryReplace = false;
         s.classes = {w.account};
         w.ob.FindAndReplace(nullptr, findUi);
       }},
      {"paste slots into the class",
       [](World& w) {
         Objectbase scratch;
         Slot* slot = AddSlot(AddClass(scratch, "Scratch"), "extra", SlotKind::kInteger);
         TransferBuffer copy;
         copy.Reset();
         slot->WriteTransfer(copy);
         TransferBuffer buffer;
         ASSERT_TRUE(buffer.LoadFromBytes(copy.Bytes()));
         w.ob.PasteSlotList(buffer, *w.account);
       }},
      {"delete the selected class",
       [](World& w) {
         w.window.AddNode(w.account, 0, true);
         w.ob.DeleteSelectedNodes(w.window, false);
       }},
      {"delete the class from the window",
       [](World& w) {
         w.ob.DeleteClassFromWindow(w.window, w.window.AddNode(w.account, 0, false));
       }},
      {"delete the instance",
       [](World& w) { w.ob.DeleteInstance(w.window, w.window.AddNode(w.instance, 1, false)); }},
      {"existing class as superclass",
       [](World& w) { w.ob.AddExistingSuperclasses(w.account, {"Other"}, NewSubclassChoice{}); }},
      {"existing class as subclass",
       [](World& w) { w.ob.AddExistingSubclasses(w.account, {"Other"}, NewSubclassChoice{}); }},
      {"new superclass",
       [](World& w) {
         NewSubclassChoice choice;
         choice.names = "Fresh";
         w.ob.AddNewSuperclasses(w.account, choice);
       }},
      {"order of the slots", [](World& w) { ChangeOrderOfClassList(nullptr, *w.account); }},
      {"order of the subclasses", [](World& w) { ChangeOrderOfSubclasses(*w.base); }},
      {"subclass dragged before another",
       [](World& w) {
         w.base->MoveSubclassBefore(w.ob.FindClassByQualifiedName("Other"), w.account);
       }},
  };

  app_.SetCurrentUser(two_, lower_);
  {
    // As read, the objectbase saves as it was: the routes compare with that.
    Objectbase ob;
    LayoutWindow window(&ob);
    World world = Read(ob, window, path);
    ASSERT_FALSE(world.account->MayCurrentUserChange());
    ASSERT_TRUE(ob.Save(nullptr, Path("as_read.zuv")));
    ASSERT_EQ(ReadBytes(Path("as_read.zuv")), original);
  }
  for (const Route& route : routes) {
    SCOPED_TRACE(route.what);
    Objectbase ob;
    LayoutWindow window(&ob);
    World world = Read(ob, window, path);
    ASSERT_NE(world.balance, nullptr);
    ASSERT_NE(world.instance, nullptr);
    clock_.Advance(60);
    route.run(world);
    ASSERT_TRUE(ob.Save(nullptr, Path("after.zuv")));
    EXPECT_EQ(ReadBytes(Path("after.zuv")), original);
  }
}

}  // namespace
}  // namespace zuv::rights_test
