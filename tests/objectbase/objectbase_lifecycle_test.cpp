// Construction and destruction of a whole objectbase, the window list, repaints and the
// removal of class-tree links.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "foundation/graph.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "model/view.h"
#include "objectbase/objectbase_import.h"
#include "platform/testing/test_services.h"
#include "support/no_relation_dialogs.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase_test {
namespace {

// Records the order in which the model reaches the objectbase while it goes.
class LoggingObjectbase : public Objectbase {
 public:
  // The log is borrowed and has to outlive the objectbase, because the destructor still writes to
  // it while the classes go.
  explicit LoggingObjectbase(std::vector<std::string>* log) : log_(log) {}
  // The contents go here, while the object is still a LoggingObjectbase. Once this body has ended,
  // virtual calls reach the base class only, so a ClassDestroyed made from the base destructor
  // would never get into the log.
  ~LoggingObjectbase() override { DestroyContents(); }
  // Writes its entry before the base does its own work. The suffix depends on IsDestroying():
  // deleting one class of an objectbase that stays gives "class Base", the same class going with
  // its objectbase gives "class Base quiet".
  void ClassDestroyed(ModelClass& cls) override {
    log_->push_back("class " + cls.GetOwnName().Str() + (IsDestroying() ? " quiet" : ""));
    Objectbase::ClassDestroyed(cls);
  }
  // Takes the place of the base behaviour and does not call it. Only calls made outside the
  // destruction of the objectbase leave an entry.
  void RemoveRelationsOfClass(ModelClass& cls) override {
    if (!IsDestroying()) log_->push_back("rule for " + cls.GetOwnName().Str());
  }

 private:
  std::vector<std::string>* log_;
};

class ObjectbaseLifecycle : public ObjectbaseFixture {};

TEST_F(ObjectbaseLifecycle, NewAndDeletedAtOnceLeavesNothing) {
  // The default container class, class types and slot types go with their lists; the
  // leak checker of the sanitizer build sees anything left.
  WriteIni(SystemIni(), "SlotTypes", "Count", "1");
  // Both settings have to be written before the objectbase is made, because the slot types are
  // counted straight after construction, with no load in between.
  WriteIni(SystemIni(), "SlotTypes", "Def0", "callback:5");
  auto* ob = new Objectbase(WiringIn(app_));
  EXPECT_EQ(ob->GetSlotTypes().Count(), 1);
  delete ob;
}

TEST_F(ObjectbaseLifecycle, WholeModelGoesWindowsFirstAndCleanly) {
  std::vector<std::string> log;
  auto* ob = new LoggingObjectbase(&log);
  // The windows live on the stack and outlive the objectbase, so their pointers back to it can
  // still be checked after the delete. The model objects below are handed to a list, a class or a
  // module and are not deleted by the test.
  RecordingWindow tree(ob, &log, "tree");
  RecordingWindow qrv(ob, &log, "qrv");
  qrv.type = DocumentWindow::kQrv;

  Module* header = Module::ConstructNamed(ob->GetModuleLists(), "Shapes");
  auto* base = new ModelClass(ob);
  ob->GetClassList().Append(base);
  base->SetName("Base");
  base->MoveToModule(header);
  auto* derived = new ModelClass(ob);
  ob->GetClassList().Append(derived);
  derived->SetName("Derived");
  derived->MoveToModule(header);
  ob->AddInheritance(base, derived, 0, 1, nullptr);
  auto* ref = new Slot(derived);
  ref->SetKind(SlotKind::kReference);
  ref->SetName("other");
  // Derived now depends on Base twice, by inheritance and through the value class of this slot.
  // Base is the first class to go, so the teardown meets links to a class that is already being
  // destroyed.
  ref->SetValueClass(base);
  auto* data = new Slot(base);
  data->SetKind(SlotKind::kDatatype);
  data->SetName("colour");
  derived->AddInstance(new Instance("theDerived"));
  auto* datatype = new Datatype(ob, header);
  ob->GetDatatypeList().Append(datatype);
  datatype->SetName("Colour");
  auto* view = new View;
  ob->GetViewList().Append(view);
  view->AddClass(base, true);
  view->AddClass(derived, true);
  // The result is not used; the call is made for its effect, as the default module comes into
  // being when it is first asked for and then has to go with the rest.
  ob->GetModelStore().Modules().GetDefaultModule();
  ob->GetModelStore().Modules().GetGlobalTypesModule();
  ob->Document().AppendToTextList("scratch");

  delete ob;
  // Stops the test when the log is too short, so that the indexes 0 to 3 below are in range.
  ASSERT_GE(log.size(), 4u);
  // The windows close in the order they were made, and both before the first class goes, so no
  // window is left looking at a model that is half gone.
  EXPECT_EQ(log[0], "tree closed");
  EXPECT_EQ(log[1], "qrv closed");
  EXPECT_EQ(log[2], "class Base quiet");
  EXPECT_EQ(log[3], "class Derived quiet");
  EXPECT_EQ(log.size(), 4u);  // no rule ran while the objectbase went
  EXPECT_EQ(tree.objectbase(), nullptr);
  EXPECT_EQ(qrv.objectbase(), nullptr);
}

// Seconds to close an objectbase of `count` classes, best of three.
double SecondsToClose(int count) {
  // Larger than any real measurement, so the first round replaces it.
  double best = 1e9;
  for (int round = 0; round < 3; ++round) {
    auto* ob = new Objectbase;
    for (int i = 0; i < count; ++i) {
      auto* cls = new ModelClass(ob);
      ob->GetClassList().Append(cls);
    }
    // The clock starts only after the classes are in the list, so the cost of building them is not
    // measured.
    const auto started = std::chrono::steady_clock::now();
    delete ob;
    // The smallest of the rounds counts, because other work on the machine can make a round slower
    // but not faster than the code itself.
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  return best;
}

TEST_F(ObjectbaseLifecycle, ClosingTakesTimeLinearInTheClasses) {
  // Four times the classes: four times the time when linear, sixteen when a removal scans.
  const double small = SecondsToClose(5000);
  const double large = SecondsToClose(20000);
  // The limit lies halfway between the two growths, with a factor of two to spare on each side. If
  // 5,000 classes take 0.01 s, linear closing takes about 0.04 s for 20,000, a scan per removal
  // about 0.16 s, and the limit is 0.08 s. Comparing two measurements keeps the test independent
  // of the speed of the machine.
  EXPECT_LT(large, 8 * small) << small << " s for 5,000 classes, " << large << " s for 20,000";
}

TEST_F(ObjectbaseLifecycle, ClosingDeletesEveryClassOnceNestedOnesIncluded) {
  std::vector<std::string> log;
  auto* ob = new LoggingObjectbase(&log);
  auto* outer = new ModelClass(ob);
  ob->GetClassList().Append(outer);
  outer->SetName("Outer");
  auto* plain = new ModelClass(ob);
  ob->GetClassList().Append(plain);
  plain->SetName("Plain");
  auto* nested = new ModelClass(ob);
  ob->GetClassList().Append(nested);
  nested->SetName("Nested");
  auto* declaring = new Slot(outer);
  declaring->SetKind(SlotKind::kClass);
  declaring->SetName("Nested");
  // The slot and the nested class each hold their side of the link, so both calls are needed. The
  // test stops if one is refused, because the order expected below rests on the link.
  ASSERT_TRUE(declaring->SetNestedClass(nested));
  ASSERT_TRUE(nested->SetDeclaringSlot(declaring));
  delete ob;
  // The class list holds Outer, Plain, Nested, yet Nested is expected first: it goes with the slot
  // of Outer that declares it, before Outer is reported. It can be reached both through that slot
  // and through the list, so comparing the whole log also shows that it is not deleted a second
  // time.
  EXPECT_EQ(log, (std::vector<std::string>{"class Nested quiet", "class Outer quiet",
                                           "class Plain quiet"}));
}

TEST_F(ObjectbaseLifecycle, AWindowThatStaysIsLetGo) {
  // A window whose Close does not take it out of the list is let go all the same.
  struct StubbornWindow : RecordingWindow {
    using RecordingWindow::RecordingWindow;
    void Close() override { ++closed; }
  };
  auto* ob = new Objectbase(WiringIn(app_));
  StubbornWindow window(ob);
  delete ob;
  // One call only: the teardown must not go on closing a window that stays in the list, as that
  // would never end.
  EXPECT_EQ(window.closed, 1);
  EXPECT_EQ(window.objectbase(), nullptr);
}

TEST_F(ObjectbaseLifecycle, UpdateWindowsSkipsExclusiveViewsWithoutTheClass) {
  Objectbase ob{WiringIn(app_)};
  auto* a = new ModelClass(&ob);
  ob.GetClassList().Append(a);
  a->SetName("A");
  auto* without = new View;
  ob.GetViewList().Append(without);
  auto* with = new View;
  ob.GetViewList().Append(with);
  with->AddClass(a, true);

  RecordingWindow exclusiveWithout(&ob);
  exclusiveWithout.view = without;
  exclusiveWithout.exclusive = true;
  // This window has neither a view nor the exclusive flag, so an update for a class reaches it
  // whatever the views contain.
  RecordingWindow noView(&ob);
  RecordingWindow exclusiveWith(&ob);
  exclusiveWith.view = with;
  exclusiveWith.exclusive = true;

  ob.UpdateWindows(RedrawKind::kRepaint, a, nullptr);
  EXPECT_TRUE(exclusiveWithout.redraws.empty());
  // The recorded numbers stand for the kind of redraw: 1 for kRepaint and 0 for kRebuild.
  EXPECT_EQ(noView.redraws, std::vector<int32_t>{1});
  EXPECT_EQ(exclusiveWith.redraws, std::vector<int32_t>{1});

  // Without a class every window redraws.
  ob.UpdateWindows(RedrawKind::kRebuild, nullptr, nullptr);
  EXPECT_EQ(exclusiveWithout.redraws, std::vector<int32_t>{0});

  ob.GetWindowRegistry().RepaintViewWindows(RedrawKind::kRepaint, with);
  // The three entries come from the three calls in turn: 1 for the update of the class, 0 for the
  // rebuild without a class, 1 for the repaint of its own view. The window without a view is left
  // out of the last call and stays at two entries.
  EXPECT_EQ(exclusiveWith.redraws, (std::vector<int32_t>{1, 0, 1}));
  EXPECT_EQ(noView.redraws, (std::vector<int32_t>{1, 0}));
  exclusiveWithout.view = nullptr;
  exclusiveWith.view = nullptr;
}

TEST_F(ObjectbaseLifecycle, RepaintOffIsQuietAndOnRebuildsEveryWindowOnce) {
  Objectbase ob{WiringIn(app_)};
  RecordingWindow one(&ob);
  RecordingWindow two(&ob);
  two.type = DocumentWindow::kQrv;
  auto* a = new ModelClass(&ob);
  ob.GetClassList().Append(a);
  a->ShowSlots(true);
  auto* slot = new Slot(a);
  // While repainting is off, each of the three ways to ask for a redraw is tried once, and none
  // may reach a window.
  ob.GetWindowRegistry().SetAutoRepaint(false);
  ob.UpdateWindows(RedrawKind::kRepaint, a, nullptr);
  ob.GetWindowRegistry().UpdateWindowsShowingItem(RedrawKind::kRepaint, slot);
  ob.GetWindowRegistry().RepaintViewWindows(RedrawKind::kRepaint, nullptr);
  EXPECT_TRUE(one.redraws.empty());
  EXPECT_TRUE(two.redraws.empty());
  ob.GetWindowRegistry().SetAutoRepaint(true);
  // The dropped requests are not replayed, which would show as entries of 1. A single rebuild per
  // window, recorded as 0, makes up for them all.
  EXPECT_EQ(one.redraws, std::vector<int32_t>{0});
  EXPECT_EQ(two.redraws, std::vector<int32_t>{0});
  // The slot's windows: class trees only.
  ob.GetWindowRegistry().UpdateWindowsShowingItem(RedrawKind::kRepaint, slot);
  EXPECT_EQ(one.redraws, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(two.redraws, std::vector<int32_t>{0});
}

TEST_F(ObjectbaseLifecycle, WindowListKeepsOrderAndClearsTheObjectbase) {
  Objectbase ob{WiringIn(app_)};
  RecordingWindow first(&ob);
  {
    RecordingWindow second(&ob);
    // The window put itself into the list when it was made, so this second Add is a duplicate and
    // the count stays at 2.
    ob.GetWindowRegistry().Add(&second);  // once only
    EXPECT_EQ(ob.GetWindowRegistry().Count(), 2);
    // At counts from 0 and answers null past the end, so with two windows 1 is the last valid
    // index.
    EXPECT_EQ(ob.GetWindowRegistry().At(1), &second);
    EXPECT_EQ(ob.GetWindowRegistry().At(2), nullptr);
  }
  EXPECT_EQ(ob.GetWindowRegistry().Count(), 1);
  ob.GetWindowRegistry().RemoveWindow(&first);
  EXPECT_EQ(first.objectbase(), nullptr);
  EXPECT_EQ(ob.GetWindowRegistry().Count(), 0);
}

TEST_F(ObjectbaseLifecycle, DisconnectingAnInstanceTakesItsNodeAlong) {
  Objectbase ob{WiringIn(app_)};
  RecordingWindow other(&ob);
  auto* cls = new ModelClass(&ob);
  ob.GetClassList().Append(cls);
  cls->SetName("Point");
  auto* instance = new Instance("origin");
  cls->AddInstance(instance);
  Graph layout;
  auto* classNode = new GraphNode(0, cls, 0);
  auto* instanceNode = new GraphNode(0, instance, 1);
  layout.AddNode(classNode);
  layout.AddNode(instanceNode);
  layout.Connect(classNode, instanceNode);
  // Clears the flag that building the model may have set, so that the check at the end sees only
  // the change made by the disconnecting.
  ob.ClearModified();

  // The lower node stands for an instance, which belongs to its class. Cutting the edge therefore
  // takes the instance out of the class and its node out of the layout, while the node of the
  // class stays.
  ob.DisconnectLayoutNodes(layout, classNode, instanceNode);
  EXPECT_TRUE(cls->Instances().IsEmpty());
  EXPECT_EQ(layout.Nodes().Count(), 1);
  EXPECT_EQ(layout.FindNodeOfObject(instance), nullptr);
  EXPECT_TRUE(layout.Edges().IsEmpty());
  ASSERT_EQ(other.forgotten.size(), 1u);
  // The pointer serves only as an address to compare from here on; it is not followed, since the
  // instance has been taken out of its class.
  EXPECT_EQ(other.forgotten[0], instance);
  EXPECT_EQ(ob.Document().IsModified(), 1);
}

TEST_F(ObjectbaseLifecycle, DisconnectingAClassRemovesTheInheritance) {
  Objectbase ob{WiringIn(app_)};
  auto* base = new ModelClass(&ob);
  ob.GetClassList().Append(base);
  auto* derived = new ModelClass(&ob);
  ob.GetClassList().Append(derived);
  ob.AddInheritance(base, derived, 0, 1, nullptr);
  ASSERT_TRUE(derived->HasSuperclass(base));
  Graph layout;
  auto* upper = new GraphNode(0, base, 0);
  auto* lower = new GraphNode(0, derived, 0);
  layout.AddNode(upper);
  layout.AddNode(lower);
  layout.Connect(upper, lower);
  ob.DisconnectLayoutNodes(layout, upper, lower);
  EXPECT_FALSE(derived->HasSuperclass(base));
  EXPECT_FALSE(base->HasSubclass(derived));
  // Unlike an instance, a class lives on without the link, so both nodes stay and only the edge
  // and the inheritance go.
  EXPECT_EQ(layout.Nodes().Count(), 2);
  EXPECT_TRUE(layout.Edges().IsEmpty());
  // Without a lower node nothing further happens.
  ob.DisconnectLayoutNodes(layout, upper, nullptr);
  EXPECT_EQ(layout.Nodes().Count(), 2);
}

TEST_F(ObjectbaseLifecycle, ClassGoingIsForgottenByTheWindows) {
  Objectbase ob{WiringIn(app_)};
  RecordingWindow window(&ob);
  auto* cls = new ModelClass(&ob);
  ob.GetClassList().Append(cls);
  // The class is deleted without being taken out of the list first. Its destruction has to do
  // both: tell the windows to forget it and remove it from the list.
  delete cls;
  ASSERT_EQ(window.forgotten.size(), 1u);
  EXPECT_TRUE(ob.GetClassList().IsEmpty());
}

// An objectbase uses the hooks and services it was handed, and so do its model and modules
// through it, whatever a test or tool put in use; one handed nothing follows those in use.
TEST(ObjectbaseWiringTest, HandedHooksAndServicesWinOverThoseInUse) {
  TestServices inUse;
  ScopedServices scoped(inUse);
  NoRelationDialogs relationDialogs;  // in use while it lives
  TestServices handedServices;
  ObjectbaseHooks handedHooks;
  // The hook only has to be set for the objectbase to count as having the dialog; the empty
  // pointer it returns is never used here.
  handedHooks.importFromObjectbaseDialog = [] {
    return std::unique_ptr<ImportFromObjectbaseDialog>();
  };
  const ModelHooks handedModel;  // no relationship dialogs
  ObjectbaseWiring wiring;
  // The wiring holds plain pointers, so the hooks and services are declared before the objectbase
  // and go after it.
  wiring.objectbase = &handedHooks;
  wiring.model = &handedModel;
  wiring.services = &handedServices;

  Objectbase wired(wiring);
  Objectbase plain;
  EXPECT_TRUE(HasImportFromObjectbaseDialog(&wired));
  EXPECT_FALSE(HasImportFromObjectbaseDialog(&plain));
  // Hooks that were handed over win even where they hold nothing: the null in them is not filled
  // in from the dialogs in use.
  EXPECT_EQ(UpperLayersOf(ContextOf(wired.GetModuleLists())).relationDialogs, nullptr);
  EXPECT_EQ(UpperLayersOf(ContextOf(plain.GetModuleLists())).relationDialogs, &relationDialogs);

  ServicesOf(ContextOf(wired.GetModuleLists())).ShowStatusText("wired");
  ServicesOf(&plain).ShowStatusText("plain");
  EXPECT_EQ(handedServices.StatusTexts(), std::vector<std::string>{"wired"});
  EXPECT_EQ(inUse.StatusTexts(), std::vector<std::string>{"plain"});
}

}  // namespace
}  // namespace zuv::obase_test
