// Every route that changes the model, taken by a user without the right over what it
// would change: the objectbase saves byte for byte as it was read, and where the route
// would have changed something, one message says what was not changed. Each route runs
// with the Warnings option (kept with the windows, not in the file) on and off.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "class_operations_fixture.h"
#include "foundation/graph.h"
#include "foundation/order_editor.h"
#include "foundation/transfer_buffer.h"
#include "model/class_order_commands.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "model/view.h"
#include "objectbase/access_assignment.h"
#include "objectbase/view_edit.h"
#include "scripted_find_replace_ui.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "support/scripted_class_dialogs.h"

namespace zuv::rights_test {
namespace {

// A class-tree window whose layout the test fills.
class LayoutWindow : public RecordingWindow {
 public:
  explicit LayoutWindow(Objectbase* ob) : RecordingWindow(ob) {}
  Graph* GetGraphLayout() const override { return layout_.get(); }
  // The node is handed to the layout and the returned pointer is only borrowed. The selected flag
  // matters to routes that act on the selection; others are given the node directly.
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
  // Both references and all pointers below belong to one load of the file, so a World must not be
  // kept beyond its objectbase.
  Objectbase& ob;
  LayoutWindow& window;
  ModelClass* account;
  ModelClass* base;
  Slot* balance;
  Instance* instance;
  View* view;
};

// One row of the table: the test loads a fresh objectbase, calls run on it, then checks the
// messages and the saved bytes.
struct Route {
  std::string what;
  std::function<void(World&)> run;
  // A piece of the one message the route shows; null: the route says nothing here (the
  // window that offers it says it, or it is not offered).
  const char* told = nullptr;
  // The route exists only with Warnings on (the duplicate names question).
  bool warningsOnly = false;
};

// The windows that paste classes: the class tree, the class list and the diagram.
struct PasteWindow {
  const char* what;
  // Written to the window's type before pasting, which is all that tells the three windows apart
  // here.
  int32_t type;
};
constexpr PasteWindow kPasteWindows[] = {{"class tree", DocumentWindow::kClassTree},
                                         {"class list", DocumentWindow::kOther},
                                         {"diagram", DocumentWindow::kQrv}};

class AccessRightsRoutes : public FileFixture {
 protected:
  // Two users in two groups. That Two may not change One's objects is checked in the tests
  // themselves, as the rest would prove nothing otherwise.
  AccessRightsRoutes() {
    upper_ = AddGroup("Upper", 3);
    lower_ = AddGroup("Lower", 2);
    one_ = AddUser("One", "ONE", "Upper");
    two_ = AddUser("Two", "TWO", "Lower");
  }
  // The tests end with Two as the current user, so the default user is put back here.
  ~AccessRightsRoutes() override { app_.ResetToDefaultUser(); }

  // One's objectbase: Account : Base with a slot, an instance and a header module,
  // a second subclass of Base, a datatype, a view of Account.
  void WriteOnesFile(const std::string& path) {
    // The user is set before anything is built, so that the objects carry One's name and group.
    app_.SetCurrentUser(one_, upper_);
    Objectbase ob;
    ob.GetLayoutOptions().warnings = false;
    ModelClass* base = AddClass(ob, "Base");
    ModelClass* account = AddClass(ob, "Account");
    ModelClass* other = AddClass(ob, "Other");
    Inherit(account, base);
    Inherit(other, base);
    // The first slot added, which Read later fetches as item 1. The word "balance" also stands in
    // this slot's comment, the instance's comment and the datatype's comment, giving rename and
    // replace several places they could change.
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
    auto* view = new View();
    view->SetName(CharString("Accounts"));
    view->GetClassList().Append(account);
    ob.GetViewList().Append(view);
    // A failed assertion here leaves only this helper; the calling test carries on and fails at
    // its own checks.
    ASSERT_TRUE(ob.Save(nullptr, path));
  }
  // Two's own Account : Base, copied to the clipboard from his objectbase.
  void CopyTwosAccount() {
    // Two stays the current user after this returns, and the tests rely on it: everything they
    // load and paste afterwards is done as Two. It must therefore be called after WriteOnesFile,
    // which switches to One.
    app_.SetCurrentUser(two_, lower_);
    Objectbase his;
    ModelClass* base = AddClass(his, "Base");
    ModelClass* account = AddClass(his, "Account");
    Inherit(account, base);
    AddSlot(account, "interest", SlotKind::kInteger);
    AddSlot(base, "id", SlotKind::kInteger);
    TransferBuffer buffer(services_);
    // Both classes are written, so a paste meets two names that One's objectbase already has,
    // Account and Base.
    Objectbase::WriteClassList(buffer, {account, base});
    // The clipboard holds written bytes, so it outlasts this objectbase and serves all the pastes
    // of a test.
    ASSERT_TRUE(buffer.PutToClipboard(ClipboardFormat::Classes));
  }
  // The messages shown (the questions asked are not counted).
  std::vector<std::string> Told() const {
    std::vector<std::string> told;
    for (const ShownMessage& m : services_.Messages()) {
      if (m.kind == MessageKind::Info || m.kind == MessageKind::Error ||
          m.kind == MessageKind::Warning) {
        told.push_back(m.text);
      }
    }
    return told;
  }
  // Loads the file and looks up what the routes need. It returns a value, so it can use only the
  // EXPECT checks, which do not leave the function; what is not found is passed on as null for the
  // caller to assert. ItemAt counts from 1.
  World Read(Objectbase& ob, LayoutWindow& window, const std::string& path) {
    EXPECT_TRUE(ob.Load(path, nullptr));
    ModelClass* account = ob.FindClassByQualifiedName("Account");
    EXPECT_NE(account, nullptr);
    return World{ob,
                 window,
                 account,
                 ob.FindClassByQualifiedName("Base"),
                 account ? account->Slots().ItemAt(1) : nullptr,
                 account ? account->Instances().ItemAt(1) : nullptr,
                 ob.GetViewList().Count() ? ob.GetViewList().ItemAt(1) : nullptr};
  }

  ScriptedClassDialogs dialogs_;
  // Sends the questions of class operations to dialogs_. Declared after it, so the hook is
  // destroyed first and never outlives the object it points to.
  HooksInUse<ObjectbaseHooks> dialogsHook_{
      WithHook(&ObjectbaseHooks::classOperations, static_cast<ClassOperationDialogs*>(&dialogs_))};
  GroupRecord* upper_;
  GroupRecord* lower_;
  UserRecord* one_;
  UserRecord* two_;
};

// Fills a table of routes and runs each on its own fresh load, so that one route can neither cause
// nor hide a change in the next. There are 15 routes in the table and six class pastes added to
// it, so 21 run with Warnings on and 15 with them off.
TEST_F(AccessRightsRoutes, AUserWithoutTheRightChangesNothingOnAnyRoute) {
  // Routes capture this by reference, and the order hook serves the routes that open the order
  // editor, so both must live until the last route has run.
  findrep_test::ScriptedUi findUi;
  HooksInUse<ModelHooks> orderHook(
      WithHook(&ModelHooks::changeOrder, [](const OrderListDescription& description) {
        // The editor reverses whatever list it is given.
        OrderEditor editor(nullptr, description);
        // Moving the last entry to the top alters any list of two or more different entries: a, b,
        // c becomes c, a, b. An order that was applied would therefore show in the saved file.
        editor.SetSelected(editor.Count() - 1, true);
        editor.MoveSelectedToTop();
        editor.ApplyOrder();
        return 1;
      }));

  std::vector<Route> routes = {
      {"rename everywhere", [](World& w) { w.ob.RenameIdentifier("balance", "stolen", 1, 0); },
       "keep the old name"},
      {"find and replace",
       [&](World& w) {
         // The settings are shared by all runs, so each run fills them again. The class pointer in
         // particular belongs to this load and would dangle in the next.
         FindReplaceSettings& s = findUi.dialogSettings;
         s.findText = "balance";
         s.replaceText = "stolen";
         s.findOnly = false;
         s.queryReplace = false;
         s.classes = {w.account};
         w.ob.FindAndReplace(nullptr, findUi);
       },
       "\"balance\" was not replaced in these"},
      {"edit access: another group's class to his own group",
       [&](World& w) {
         // lower_ is Two's own group: he tries to take over two classes that belong to One's
         // group.
         AssignOwnerGroup(w.ob, {{w.account, "Account"}, {w.base, "Base"}}, *lower_, nullptr);
       },
       "These keep their group"},
      {"edit views: classes chosen for another group's view",
       [](World& w) {
         // Text and auto-add are copied from the view, so the class list is the only difference:
         // the view holds Account, and Base would be new.
         ViewEdit edit;
         edit.classes = std::vector<ModelClass*>{w.account, w.base};
         edit.text = w.view->GetText().Str();
         edit.autoAdd = w.view->GetAutoAdd();
         ApplyViewEdit(w.ob, *w.view, edit, nullptr);
       },
       "View Accounts belongs to a group whose objects you may not change"},
      {"edit views: another group's view commented",
       [](World& w) {
         // Here the class list is left alone and only the text differs from the view.
         ViewEdit edit;
         edit.text = "mine now";
         edit.autoAdd = w.view->GetAutoAdd();
         ApplyViewEdit(w.ob, *w.view, edit, nullptr);
       },
       "were not changed"},
      {"paste slots into the class",
       [](World& w) {
         // Two builds a slot of his own elsewhere and carries it over as bytes, so the slot itself
         // may be pasted and only the target class stands in the way.
         Objectbase scratch;
         Slot* slot = AddSlot(AddClass(scratch, "Scratch"), "extra", SlotKind::kInteger);
         TransferBuffer copy(scratch.WindowServices());
         copy.Reset();
         slot->WriteTransfer(copy);
         TransferBuffer buffer(w.ob.WindowServices());
         ASSERT_TRUE(buffer.LoadFromBytes(copy.Bytes()));
         w.ob.PasteSlotList(buffer, *w.account);
       }},
      {"delete the selected class",
       [](World& w) {
         // This route works on the selection, so the node is added as selected. The next one
         // passes its node as an argument and leaves it unselected.
         w.window.AddNode(w.account, 0, true);
         w.ob.DeleteSelectedNodes(w.window, Answer::Yes);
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
         // Account was made a subclass of Base before Other, so this move would really change the
         // order.
         w.base->MoveSubclassBefore(w.ob.FindClassByQualifiedName("Other"), w.account);
       }},
  };

  // Two's Account pasted over One's: merged (No to a new name) or all merged; Base too.
  const std::pair<const char*, std::vector<DuplicateNameAnswer>> merges[] = {
      {"No to a new name", {DuplicateNameAnswer::kMerge, DuplicateNameAnswer::kMerge}},
      {"merge all", {DuplicateNameAnswer::kMergeAll}}};
  // Three windows times two ways of answering. "Merge all" needs one answer for both duplicates,
  // while plain merging is asked once for Account and once for Base.
  for (const PasteWindow& from : kPasteWindows) {
    for (const auto& [answer, codes] : merges) {
      // The window type and the answers are captured by copy, because the loop variables are gone
      // when the route runs.
      routes.push_back({std::string("class paste, ") + answer + ", from the " + from.what,
                        [this, type = from.type, codes = codes](World& w) {
                          // Answers that an earlier route did not use up must not reach this one.
                          dialogs_.answers.clear();
                          for (DuplicateNameAnswer code : codes)
                            dialogs_.answers.push_back({code, ""});
                          w.window.type = type;
                          w.ob.PasteClasses(w.window);
                        },
                        "nothing was pasted into them:\nAccount\nBase", true});
    }
  }

  const std::string path = Path("one.zuv");
  WriteOnesFile(path);
  // These bytes are the yardstick for every save below.
  const std::string original = ReadBytes(path);
  CopyTwosAccount();
  for (const bool warnings : {true, false}) {
    SCOPED_TRACE(warnings ? "Warnings on" : "Warnings off");
    {
      // As read, the objectbase saves as it was: the routes compare with that.
      Objectbase ob;
      LayoutWindow window(&ob);
      World world = Read(ob, window, path);
      ob.GetLayoutOptions().warnings = warnings;
      // If Two had the right, unchanged files would say nothing about the checks under test.
      ASSERT_FALSE(world.account->MayCurrentUserChange());
      ASSERT_TRUE(ob.Save(nullptr, Path("as_read.zuv")));
      // Loading and saving alone must give the same bytes; only then can a later difference be
      // blamed on the route.
      ASSERT_EQ(ReadBytes(Path("as_read.zuv")), original);
    }
    for (const Route& route : routes) {
      if (route.warningsOnly && !warnings) continue;
      SCOPED_TRACE(route.what);
      Objectbase ob;
      LayoutWindow window(&ob);
      World world = Read(ob, window, path);
      ob.GetLayoutOptions().warnings = warnings;
      ASSERT_NE(world.balance, nullptr);
      ASSERT_NE(world.instance, nullptr);
      ASSERT_NE(world.view, nullptr);
      // Time moves on after loading, so an object stamped anew would carry another time and show
      // up in the saved bytes even if its contents stayed the same.
      clock_.Advance(60);
      // Only messages from the route itself are counted, not those from loading.
      services_.ClearMessages();
      route.run(world);
      const std::vector<std::string> told = Told();
      // A route without an expected text has its messages left unchecked; the bytes are still
      // compared.
      if (route.told) {
        // A wrong count does not end the run, so the file comparison below still takes place. The
        // guard that follows keeps an empty list from being indexed.
        EXPECT_EQ(told.size(), 1u) << "one message per command";
        if (!told.empty()) {
          EXPECT_NE(told[0].find(route.told), std::string::npos) << told[0];
        }
      }
      ASSERT_TRUE(ob.Save(nullptr, Path("after.zuv")));
      EXPECT_EQ(ReadBytes(Path("after.zuv")), original);
    }
  }
}

// What One's objectbase holds, object by object, with every stamp.
std::map<std::string, std::string> Snapshot(Objectbase& ob) {
  // Keys start with "module " or "class ", so a module and a class of the same name keep separate
  // entries.
  std::map<std::string, std::string> shot;
  // Creator, owner group, last changer and both times, so even a change that only touches the
  // stamps alters the text.
  auto stamps = [](const ModelObject& o) {
    return o.Creator().Str() + "|" + o.OwnerGroup().Str() + "|" + o.LastChanger().Str() + "|" +
           std::to_string(o.Created()) + "|" + std::to_string(o.Changed());
  };
  for (Module* m : ob.GetModuleLists()->Modules()) {
    std::string text = m->GetFileName().Str() + "|" + stamps(*m);
    // Elements are added in module order, so one that is inserted, removed or moved changes the
    // module's entry.
    for (ModuleElement* element : m->Elements()) text += "|" + element->Describe().Str();
    shot["module " + m->GetName().Str()] = text;
  }
  for (ModelClass* cls : ob.GetClassList()) {
    std::string text = stamps(*cls);
    if (cls->GetModule()) text += "|" + cls->GetModule()->GetName().Str();
    // Slots are listed in order with their own stamps: a slot merged in, or one merely restamped,
    // makes the class entry differ.
    for (Slot* slot : cls->Slots()) text += "|" + slot->GetName().Str() + " " + stamps(*slot);
    for (InheritanceLink* link : cls->SuperclassLinks()) {
      text += "|: " + link->GetClass()->GetQualifiedName().Str();
    }
    shot["class " + cls->GetQualifiedName().Str()] = text;
  }
  return shot;
}

// A pasted class that takes a new name is the user's own: it lands neither in the other
// group's class nor in its same-named module, and one message names the module it went to.
TEST_F(AccessRightsRoutes, ARenamedPastedClassLandsInAModuleOfTheUsersOwn) {
  struct Answering {
    const char* what;
    bool warnings;
    std::vector<ScriptedClassDialogs::Answer> answers;
  };
  // Asked one by one, Two answers for Account and for Base; "rename all" settles both at once.
  // With Warnings off no answer is scripted, and the classes are still expected under new names.
  const Answering answerings[] = {
      {"Yes to the new names",
       true,
       {{DuplicateNameAnswer::kRename, ""}, {DuplicateNameAnswer::kRename, ""}}},
      {"rename all", true, {{DuplicateNameAnswer::kRenameAll, ""}}},
      {"Warnings off", false, {}},
  };
  const std::string path = Path("one.zuv");
  WriteOnesFile(path);
  CopyTwosAccount();
  for (const Answering& answering : answerings) {
    for (const PasteWindow& from : kPasteWindows) {
      SCOPED_TRACE(std::string(answering.what) + ", from the " + from.what);
      Objectbase ob;
      LayoutWindow window(&ob);
      World world = Read(ob, window, path);
      ob.GetLayoutOptions().warnings = answering.warnings;
      // Taken after loading and before the paste, to be compared entry by entry with the state
      // afterwards.
      const std::map<std::string, std::string> before = Snapshot(ob);
      const Module* header = world.account->GetModule();
      ASSERT_NE(header, nullptr);
      // The paste may not use this module because Two may not change it; without that, landing in
      // it would be no mistake.
      ASSERT_FALSE(header->MayCurrentUserChange());
      clock_.Advance(60);
      services_.ClearMessages();
      // Replaces the whole list, so nothing left from the previous round is used.
      dialogs_.answers.assign(answering.answers.begin(), answering.answers.end());
      window.type = from.type;
      ob.PasteClasses(window);

      std::map<std::string, std::string> after = Snapshot(ob);
      // The new name is the old one with "_1" added, as One's Account keeps its own.
      ModelClass* pasted = ob.FindClassByQualifiedName("Account_1");
      ASSERT_NE(pasted, nullptr);
      ASSERT_NE(ob.FindClassByQualifiedName("Base_1"), nullptr);
      // Just "interest" from Two's copy. One's Account has three slots, so another count would
      // mean the two were mixed.
      ASSERT_EQ(pasted->Slots().Count(), 1);
      // The link has to follow the rename: Account_1 derives from the pasted Base_1, not from
      // One's Base.
      EXPECT_TRUE(pasted->HasSuperclass(ob.FindClassByQualifiedName("Base_1")));
      Module* own = pasted->GetModule();
      ASSERT_NE(own, nullptr);
      EXPECT_NE(own, header);
      EXPECT_TRUE(own->MayCurrentUserChange());
      EXPECT_TRUE(own->IsHeader());
      // One's objects are as they were; only Two's classes and modules came.
      for (const auto& [name, text] : before) {
        // Only entries from before are looked up, so new classes and modules are allowed, while a
        // lost or altered one fails under its name.
        auto found = after.find(name);
        ASSERT_NE(found, after.end()) << name;
        EXPECT_EQ(found->second, text) << name;
      }
      const std::vector<std::string> told = Told();
      // Must stop here on a mismatch, because the lines below read the first message.
      ASSERT_EQ(told.size(), 1u) << "one message per command";
      // The one message has to name both modules in quotes, the one passed over and the one used,
      // and also give the new module's file name.
      EXPECT_NE(told[0].find("\"" + header->GetName().Str() + "\""), std::string::npos) << told[0];
      EXPECT_NE(told[0].find("\"" + own->GetName().Str() + "\""), std::string::npos) << told[0];
      EXPECT_NE(told[0].find(own->GetFileName().Str()), std::string::npos) << told[0];
      // Two modules never write one file.
      for (Module* m : ob.GetModuleLists()->Modules()) {
        // The user's new module is compared with all the others, so a file name already taken by
        // one of One's modules is caught.
        if (m != own) {
          EXPECT_NE(m->GetFileName(), own->GetFileName()) << m->GetName().Str();
        }
      }
    }
  }
}

}  // namespace
}  // namespace zuv::rights_test
