// Clipboard records of classes, slots, instances and datatypes: hand-made blocks laid
// out item by item, round trips between two objectbases, damaged and foreign blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/class_type.h"
#include "model/record_context.h"
#include "records_support.h"

namespace zuv::records_test {
namespace {

// Builds clipboard records byte by byte and compares them with what the model reads and writes.
// The builders nest as the records do: a class holds slots and instances, a slot holds a datatype
// and perhaps a whole class. Block turns such items into a loadable block, ReadTransfer fills an
// object from it, and Items gives back the written items for a byte comparison. Where two
// objectbases are needed, source is copied from and target is pasted into. The later tests feed in
// records of the wrong type, damaged ones and very deep ones, and check what is left behind.
Bytes ClipDatatype(const std::string& name, int typedefFlag, std::vector<std::string> elements,
                   const std::string& module) {
  Bytes b;
  b.CText(name).I32(typedefFlag).Byte(0).CText(typedefFlag ? "long" : "").CText("dc");
  b.I32(static_cast<int32_t>(elements.size()));
  for (const std::string& e : elements) b.CText(e);
  b.Add(ClipStamps()).CText(module);
  return b;
}

// The defaults describe a plain slot of kind 0; a test changes just the fields its case needs. The
// kind also decides which extra items ClipSlot lays out.
struct ClipSlotShape {
  std::string name = "value";
  int role = 0, staticFlag = 0, access = 1, kind = 0;
  std::string valueClass;
  std::string definitionModule;
  Bytes nested;  // the nested class record of a kind-25 slot
  int throwFlag = 0;
};

Bytes ClipSlot(const ClipSlotShape& s) {
  Bytes b;
  // The leading number tells the record types apart: 0 for a slot, 1 for a class, 2 for an
  // instance. A datatype record has no such number and starts with its name.
  b.I32(0).CText(s.name).I32(s.role).Byte(s.staticFlag).I32(s.access).I32(s.kind);
  b.CText("comment").CText("impl comment").Byte(1).Byte(0).Byte(1);
  // Slots of other kinds still carry the body item, as an empty text, so the items after it keep
  // their places.
  b.CText("int").CText("(int a)").CText(s.kind == 5 ? "{ return a; }" : "");
  b.I32(1).CText("5").CText("3").CText(s.valueClass).CText("dt").CText("ev");
  b.Add(ClipStamps());
  // Each slot record embeds a complete datatype record, here an unnamed typedef without elements
  // or module.
  b.Add(ClipDatatype("", 1, {}, ""));
  b.Byte(0).CText("").CText("7").Byte(0).Byte(0).Byte(1);
  // Unlike the empty texts above, the items that depend on the kind are left out entirely for
  // other kinds. A reader must therefore already know the kind, which is why it stands near the
  // start of the record.
  if (s.kind == 18) b.CText("UT");
  b.CText(s.definitionModule);
  if (s.kind == 25) b.Add(s.nested);
  if (s.kind == 23) b.CText("inc").Byte(1);
  if (s.kind == 22 || s.kind == 24) b.CText("kind text");
  // The text follows even when the flag is 0, and is then empty.
  b.Byte(s.throwFlag).CText(s.throwFlag ? "Error" : "");
  return b;
}

Bytes ClipInstance(const std::string& name, const std::string& declaration,
                   const std::string& definition) {
  Bytes b;
  b.I32(2).CText(name).CText("instance comment").CText("(1)").Add(ClipStamps()).CText("int");
  // Two module names, declaration first; an empty text means that the instance has no such module.
  b.CText(declaration).CText(definition);
  return b;
}

Bytes ClipClass(const std::string& name, const std::string& declaration,
                const std::string& implementation, const std::vector<Bytes>& slots,
                const std::vector<Bytes>& instances) {
  Bytes b;
  b.I32(1).CText(name).CText(declaration).CText(implementation).CText("class comment");
  b.CText("class impl comment").Byte(1).Byte(0).Add(ClipStamps());
  // Both lists are preceded by their counts, since the records themselves carry no end mark.
  b.I32(static_cast<int32_t>(slots.size()));
  for (const Bytes& s : slots) b.Add(s);
  b.I32(static_cast<int32_t>(instances.size()));
  for (const Bytes& i : instances) b.Add(i);
  b.Byte(1).CText("class T").CText("struct").CText("__export");
  return b;
}

// A class of the target named as the paste names it, then read from the block.
ModelClass* Paste(FakeObjectbase& ob, const std::vector<uint8_t>& block, const char* name,
                  TransferBuffer& buffer) {
  // The ASSERT macros return without a value, so a helper that returns a class has to use EXPECT.
  // The buffer belongs to the caller, who can examine its state after the read.
  EXPECT_TRUE(buffer.LoadFromBytes(block));
  auto* cls = new ModelClass(&ob);
  cls->SetName(name);
  // The class is named and listed before the read, so it can already be found in the objectbase
  // while its slots resolve class names.
  ob.classes.Append(cls);
  EXPECT_TRUE(cls->ReadTransfer(buffer));
  return cls;
}

using ClipboardRecords = RecordsFixture;

TEST_F(ClipboardRecords, ClassWithSlotsAndInstancesReadsAndWritesBackIdentically) {
  ClipSlotShape data;
  data.valueClass = "Target";
  ClipSlotShape method;
  method.name = "run";
  method.kind = 5;
  method.definitionModule = "Impl";
  method.throwFlag = 1;
  ClipSlotShape nestedSlot;
  nestedSlot.name = "Inner";
  nestedSlot.kind = 25;
  ClipSlotShape innerData;
  innerData.name = "x";
  innerData.valueClass = "Inner";  // the class it is in
  nestedSlot.nested = ClipClass("Inner", "", "", {ClipSlot(innerData)}, {});
  std::vector<Bytes> slots = {ClipSlot(data), ClipSlot(method), ClipSlot(nestedSlot)};
  // These are the remaining kinds for which ClipSlot adds items of their own; kind 25 is covered
  // by nestedSlot. With the three slots above they make the seven counted below.
  for (int kind : {18, 22, 23, 24}) {
    ClipSlotShape s;
    s.name = "k" + std::to_string(kind);
    s.kind = kind;
    if (kind == 18) s.definitionModule = "Impl";  // a slot-type member is defined
    slots.push_back(ClipSlot(s));
  }
  const Bytes items =
      ClipClass("A", "Decl", "Impl", slots,
                {ClipInstance("a1", "Decl", "Impl"), ClipInstance("a2", "", "Lib")});
  // The kind-18 record refers to the slot type "UT" and the kind-23 record to the module "inc", so
  // the target gets both before the paste.
  target.slotTypes.Append(new SlotType(0, "UT", 0));
  Module::ConstructNamed(&target.lists, "inc");

  TransferBuffer buffer(services_);
  ModelClass* cls = Paste(target, Block(items), "A", buffer);
  // No data left over shows that the reader took exactly the items laid out; one item too few
  // would leave a rest.
  EXPECT_FALSE(buffer.HasMoreData());
  EXPECT_FALSE(buffer.IsBad());
  ASSERT_EQ(cls->Slots().Count(), 7);
  EXPECT_EQ(cls->Instances().Count(), 2);
  EXPECT_EQ(cls->GetModule()->GetName(), "Decl");
  EXPECT_TRUE(cls->GetModule()->IsHeader());
  EXPECT_FALSE(cls->GetImplementationModule()->IsHeader());
  EXPECT_EQ(cls->GetClassType()->GetName(), "struct");
  EXPECT_EQ(cls->Creator(), "AB");
  ModelClass* inner = target.FindClassByQualifiedName("A::Inner");
  ASSERT_NE(inner, nullptr);
  // The record says just "Inner", which has to resolve to the class that is still being read.
  EXPECT_EQ(inner->FindSlot("x")->PeekValueClass(), inner);
  // The missing value class became an empty library class; nothing else was made.
  ModelClass* made = target.FindClassByQualifiedName("Target");
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsLibraryClass());
  // The three are A, A::Inner and the library class Target.
  EXPECT_EQ(target.classes.Count(), 3);
  // "Lib" did not exist in the target, and a definition module made for an instance is a library,
  // whereas the class's "Impl" is an ordinary source module.
  EXPECT_TRUE(cls->FindInstance("a2")->GetDefinitionModule()->IsLibrary());

  // Written back the same, but for the nested value class, which is named from the top
  // now (the simple name, as written before, was read above).
  TransferBuffer copy(services_);
  copy.Reset();
  cls->WriteTransfer(copy);
  innerData.valueClass = "A::Inner";
  nestedSlot.nested = ClipClass("Inner", "", "", {ClipSlot(innerData)}, {});
  slots[2] = ClipSlot(nestedSlot);
  EXPECT_EQ(Items(copy),
            ClipClass("A", "Decl", "Impl", slots,
                      {ClipInstance("a1", "Decl", "Impl"), ClipInstance("a2", "", "Lib")})
                .b);

  // Pasting the same block again finds the library class instead of making another.
  TransferBuffer again(services_);
  // The new class is named A_1 because A is already in the target; the block itself is unchanged.
  Paste(target, Block(items), "A_1", again);
  int targets = 0;
  for (ModelClass* c : target.classes) targets += c->GetName() == "Target" ? 1 : 0;
  EXPECT_EQ(targets, 1);
}

TEST_F(ClipboardRecords, ClassRoundTripBetweenObjectbases) {
  ModelClass* a = source.AddClass("A", HeaderModule::kMade);
  ModelClass* b = source.AddClass("B", HeaderModule::kMade);
  Slot* ref = AddSlot(a, "b", SlotKind::kReference);
  ref->SetValueClass(b);
  Slot* ctor = AddSlot(a, "A", SlotKind::kMethod);
  ctor->SetParameterList("()");
  // Called for its effect: the module has to exist for its name to get into the copied record.
  ctor->GetDefinitionModule(true);  // "A source"
  Slot* e = AddSlot(a, "Mode", SlotKind::kDatatype);
  // Clearing the typedef flag makes this an enumeration, so the element added next belongs to it.
  e->GetOwnDatatype()->SetTypedef(0);
  e->GetOwnDatatype()->AddElement("ON");
  auto* inst = new Instance("theA");
  a->AddInstance(inst);
  inst->MoveDeclarationToModule(a->GetModule());

  TransferBuffer copy(services_);
  copy.Reset();
  a->WriteTransfer(copy);
  const std::vector<uint8_t> first = Items(copy);

  // With a B already present, the reference has to bind to it. The class count of 2 below would be
  // 3 if the paste had made a library class instead.
  target.AddClass("B");
  TransferBuffer paste(services_);
  ModelClass* pasted = Paste(target, copy.Bytes(), "A", paste);
  EXPECT_EQ(pasted->FindSlot("b")->PeekValueClass(), target.FindClassByQualifiedName("B"));
  EXPECT_EQ(target.classes.Count(), 2);
  EXPECT_EQ(pasted->Slots().Count(), 3);
  // ItemAt counts from 1, so item 3 is "Mode", the last slot added.
  ASSERT_EQ(pasted->Slots().ItemAt(3)->GetOwnDatatype()->Elements().Count(), 1);

  TransferBuffer back(services_);
  back.Reset();
  pasted->WriteTransfer(back);
  // The records include creator and change stamps, so equal bytes also mean that pasting did not
  // stamp the objects anew.
  EXPECT_EQ(Items(back), first);
}

TEST_F(ClipboardRecords, ReferenceToNestedClassSurvivesCopyAndPaste) {
  // The reference comes before the slot that declares the class it names.
  ModelClass* outer = source.AddClass("Outer");
  Slot* ref = AddSlot(outer, "next", SlotKind::kReference);
  ModelClass* node = source.AddNested(outer, "Node");
  ref->SetValueClass(node);
  // This reference names the very class it lies in, so it must resolve before that class has been
  // read completely.
  AddSlot(node, "back", SlotKind::kReference)->SetValueClass(node);

  TransferBuffer copy(services_);
  copy.Reset();
  outer->WriteTransfer(copy);
  // A top-level class of the same name in the target does not capture the reference.
  ModelClass* other = target.AddClass("Node");
  TransferBuffer paste(services_);
  ModelClass* pasted = Paste(target, copy.Bytes(), "Outer", paste);
  ModelClass* nested = target.FindClassByQualifiedName("Outer::Node");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(pasted->FindSlot("next")->PeekValueClass(), nested);
  EXPECT_EQ(nested->FindSlot("back")->PeekValueClass(), nested);
  EXPECT_EQ(target.classes.Count(), 3);  // Node, Outer, Outer::Node
  EXPECT_NE(nested, other);
}

TEST_F(ClipboardRecords, SingleSlotTakesTheClassItIsPastedInto) {
  ModelClass* a = source.AddClass("A");
  Slot* ctor = AddSlot(a, "A", SlotKind::kMethod);
  Slot* dtor = AddSlot(a, "~A", SlotKind::kMethod);
  Slot* plain = AddSlot(a, "size", SlotKind::kInteger);
  ModelClass* b = target.AddClass("B");
  // Writing out std::pair in the first entry fixes the element type, which lets the other entries
  // be plain braces. Constructor and destructor names follow the new class, while an ordinary name
  // is kept.
  for (auto [slot, expected] : {std::pair{ctor, "B"}, {dtor, "~B"}, {plain, "size"}}) {
    TransferBuffer copy(services_);
    copy.Reset();
    slot->WriteTransfer(copy);
    TransferBuffer paste(services_);
    ASSERT_TRUE(paste.LoadFromBytes(copy.Bytes()));
    auto* pasted = new Slot(b);
    ASSERT_TRUE(pasted->ReadTransfer(paste));
    EXPECT_EQ(pasted->GetName(), expected);
  }
  // Nothing here appends the slots: creating them with b as their class and reading them has put
  // them in its list.
  EXPECT_EQ(b->Slots().Count(), 3);
  // A method's definition goes to the target class's source module.
  EXPECT_EQ(b->Slots().ItemAt(1)->PeekDefinitionModule(), b->GetImplementationModule());
  // Rules out that the comparison above held merely because both sides were null.
  EXPECT_NE(b->GetImplementationModule(), nullptr);
}

TEST_F(ClipboardRecords, SingleInstanceGetsAFreeName) {
  ModelClass* a = source.AddClass("A");
  auto* n = new Instance("N");
  a->AddInstance(n);
  // These values repeat the fixed ones in ClipInstance and ClipStamps, so the written record can
  // be compared with the hand-made one.
  n->SetCommentText("instance comment");
  n->SetConstructorParameters("(1)");
  n->SetTemplateParameters("int");
  n->SetCreator("AB");
  n->SetCreated(1000);
  n->SetOwnerGroupName("Dev");
  n->SetLastChanger("CD");
  n->SetChanged(2000);
  ModelClass* b = target.AddClass("B");
  b->AddInstance(new Instance("N"));
  // N and N1 are both taken, so the search for a free name has to go on to N2.
  b->AddInstance(new Instance("N1"));
  TransferBuffer copy(services_);
  copy.Reset();
  n->WriteTransfer(copy);
  EXPECT_EQ(Items(copy), ClipInstance("N", "", "").b);
  TransferBuffer paste(services_);
  ASSERT_TRUE(paste.LoadFromBytes(copy.Bytes()));
  auto* pasted = new Instance("");
  // The class must be set before the read, because the free name is sought among its instances.
  // The new instance joins the list only afterwards.
  pasted->SetClass(b);
  ASSERT_TRUE(pasted->ReadTransfer(paste));
  b->Instances().Append(pasted);
  EXPECT_EQ(pasted->GetName(), "N2");
}

TEST_F(ClipboardRecords, InstanceFixtureAndModules) {
  ModelClass* b = target.AddClass("B");
  const Bytes items = ClipInstance("i", "", "Defs");
  TransferBuffer paste(services_);
  ASSERT_TRUE(paste.LoadFromBytes(Block(items)));
  auto* instance = new Instance("");
  instance->SetClass(b);
  ASSERT_TRUE(instance->ReadTransfer(paste));
  b->Instances().Append(instance);
  // The empty declaration name gives no module at all, while the unknown name "Defs" makes a
  // library module.
  EXPECT_EQ(instance->GetDeclarationModule(), nullptr);
  ASSERT_NE(instance->GetDefinitionModule(), nullptr);
  EXPECT_TRUE(instance->GetDefinitionModule()->IsLibrary());
  EXPECT_EQ(instance->GetConstructorParameters(), "(1)");
  TransferBuffer back(services_);
  back.Reset();
  instance->WriteTransfer(back);
  EXPECT_EQ(Items(back), items.b);
}

TEST_F(ClipboardRecords, DatatypesRoundTripAndTakeFreeNames) {
  // Three forms: an enumeration with elements and a module, a typedef without either, and an
  // enumeration with an element count of zero.
  const std::vector<Bytes> forms = {ClipDatatype("Color", 0, {"RED", "GREEN"}, "types"),
                                    ClipDatatype("Handle", 1, {}, ""),
                                    ClipDatatype("Empty", 0, {}, "")};
  for (const Bytes& form : forms) {
    TransferBuffer paste(services_);
    ASSERT_TRUE(paste.LoadFromBytes(Block(form)));
    auto* datatype = new Datatype(&target, nullptr);
    ASSERT_TRUE(datatype->ReadTransfer(paste));
    // Listing it after the read leaves "Color" taken in the target, which the free-name check
    // further down relies on.
    target.datatypes.Append(datatype);
    TransferBuffer back(services_);
    back.Reset();
    datatype->WriteTransfer(back);
    // An empty module name must come back empty, so reading may not assign a default module.
    EXPECT_EQ(Items(back), form.b);
  }
  ASSERT_NE(target.lists.FindModule("types"), nullptr);
  EXPECT_TRUE(target.lists.FindModule("types")->IsHeader());

  // Color and Color1 are taken.
  auto* taken = new Datatype(&target, nullptr);
  taken->SetName("Color1");
  target.datatypes.Append(taken);
  TransferBuffer paste(services_);
  ASSERT_TRUE(paste.LoadFromBytes(Block(forms[0])));
  auto* third = new Datatype(&target, nullptr);
  ASSERT_TRUE(third->ReadTransfer(paste));
  EXPECT_EQ(third->GetName(), "Color2");
  // It was never appended to the target's list, so the test has to delete it.
  delete third;

  // A slot's own datatype keeps its name.
  ModelClass* cls = target.AddClass("A");
  Slot* slot = AddSlot(cls, "s", SlotKind::kDatatype);
  TransferBuffer own(services_);
  ASSERT_TRUE(own.LoadFromBytes(Block(forms[0])));
  ASSERT_TRUE(slot->GetOwnDatatype()->ReadTransfer(own));
  EXPECT_EQ(slot->GetOwnDatatype()->GetName(), "Color");
}

TEST_F(ClipboardRecords, ForeignRecordIsLeftUnread) {
  ModelClass* b = target.AddClass("B");
  TransferBuffer buffer(services_);
  ASSERT_TRUE(buffer.LoadFromBytes(Block(ClipInstance("i", "", ""))));
  auto* cls = new ModelClass(&target);
  // The block starts with 2, the number of an instance, while a class expects 1 and a slot 0. Both
  // refuse it and must leave the read position where it was, or the instance reader further down
  // could not start at its own record.
  EXPECT_FALSE(cls->ReadTransfer(buffer));
  auto* slot = new Slot(b);
  EXPECT_FALSE(slot->ReadTransfer(buffer));
  EXPECT_FALSE(buffer.IsBad());
  EXPECT_TRUE(buffer.HasMoreData());
  auto* instance = new Instance("");
  instance->SetClass(b);
  EXPECT_TRUE(instance->ReadTransfer(buffer));
  delete instance;
  delete cls;
  // A record of another type is an ordinary refusal and not damage, so the user gets no message.
  EXPECT_TRUE(services_.Messages().empty());
}

TEST_F(ClipboardRecords, DamagedBlockLeavesNothingHalfRead) {
  ClipSlotShape nestedSlot;
  nestedSlot.name = "Inner";
  nestedSlot.kind = 25;
  nestedSlot.nested = ClipClass("Inner", "", "", {ClipSlot(ClipSlotShape{})}, {});
  ClipSlotShape ref;
  // "Missing", like the new module names in the class and instance below, would create something
  // in the target. That gives the counts at the end of the loop leftovers to detect.
  ref.valueClass = "Missing";
  const Bytes good = ClipClass("A", "NewDecl", "NewImpl", {ClipSlot(ref), ClipSlot(nestedSlot)},
                               {ClipInstance("i", "NewLib", "")});
  ClipSlotShape badKind;
  badKind.kind = 77;
  struct Case {
    const char* what;
    std::vector<uint8_t> block;
  };
  std::vector<uint8_t> cut = Block(good);
  cut.resize(cut.size() - 5);
  // The length word counts the bytes after its own four, lowest byte first. A block cut to 995
  // bytes needs 991, or 0x03DF: 0xDF goes into byte 0 and 0x03 into byte 1. With a matching length
  // the block still loads, and the damage is met during reading.
  cut[0] = static_cast<uint8_t>(cut.size() - 4);  // a consistent length word
  cut[1] = static_cast<uint8_t>((cut.size() - 4) >> 8);
  Bytes hugeCount;
  hugeCount.I32(1).CText("A").CText("").CText("").CText("").CText("").Byte(0).Byte(0);
  hugeCount.I32(0x7FFFFFFF);
  const std::vector<Case> cases = {
      {"cut short", cut},
      {"unknown slot kind", Block(ClipClass("A", "", "", {ClipSlot(badKind)}, {}))},
      {"slot count beyond the block", Block(hugeCount)},
      {"instance where a slot belongs",
       Block(ClipClass("A", "", "", {ClipInstance("i", "", "")}, {}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new objectbase for each case keeps the counts below free of leftovers from the case
    // before.
    FakeObjectbase ob;
    ModelClass* cls = ob.AddClass("A");
    // The comment and the old slot stand for existing content, which a failed read must not
    // replace, not even with the parts that were read correctly.
    cls->AssignComment("kept");
    AddSlot(cls, "old", SlotKind::kInteger);
    // Dropping earlier messages lets the check below ask for exactly one error per case.
    services_.ClearMessages();
    TransferBuffer buffer(services_);
    ASSERT_TRUE(buffer.LoadFromBytes(c.block));
    EXPECT_FALSE(cls->ReadTransfer(buffer));
    EXPECT_TRUE(buffer.IsBad());
    // A bad buffer reports no more data, so a caller that loops on HasMoreData comes to an end.
    EXPECT_FALSE(buffer.HasMoreData());
    EXPECT_EQ(services_.MessagesOf(MessageKind::Error).size(), 1u);
    EXPECT_EQ(cls->GetComment(), "kept");
    ASSERT_EQ(cls->Slots().Count(), 1);
    EXPECT_EQ(cls->Slots().ItemAt(1)->GetName(), "old");
    EXPECT_EQ(ob.classes.Count(), 1);
    EXPECT_EQ(ob.lists.Modules().Count(), 0);
  }
}

TEST_F(ClipboardRecords, DeepNestingIsRefused) {
  // A chain of nested classes deeper than any model holds.
  Bytes record = ClipClass("Deepest", "", "", {}, {});
  // Builds from the inside out: each pass wraps the record so far in a kind-25 slot and that slot
  // in a new class. After 300 passes N299 is outermost, N0 holds Deepest, and 301 class records
  // lie inside one another.
  for (int i = 0; i < 300; ++i) {
    ClipSlotShape s;
    s.name = "N" + std::to_string(i);
    s.kind = 25;
    s.nested = record;
    record = ClipClass("N" + std::to_string(i), "", "", {ClipSlot(s)}, {});
  }
  ModelClass* cls = target.AddClass("Top");
  TransferBuffer buffer(services_);
  ASSERT_TRUE(buffer.LoadFromBytes(Block(record)));
  EXPECT_FALSE(cls->ReadTransfer(buffer));
  EXPECT_TRUE(buffer.IsBad());
  // Only Top is left, so the nested classes made before the refusal have been removed again.
  EXPECT_EQ(target.classes.Count(), 1);
}

}  // namespace
}  // namespace zuv::records_test
