// Hierarchy queries (roots, persistence, back pointers, forward declarations) and the
// class and slot descriptions.
#include <gtest/gtest.h>

#include <string>

#include "model/modules/pre_processor_definitions.h"
#include "model/view.h"
#include "model_fixture.h"

namespace zuv::model_test {
namespace {

class HierarchyTest : public ModelTextsFixture {
 protected:
  // The preprocessor definitions are shared beyond one test, so the keyword added by the forward
  // declaration test is removed here and cannot change the text another test expects.
  ~HierarchyTest() override { GetPreProcessorDefinitions().Clear(); }
  FakeObjectbase ob;
};

// A class is a root when it is in the view and no superclass of it is; a null view stands for the
// whole hierarchy. Shape is therefore a root while Base is outside the view, and stops being one
// when Base is added.
TEST_F(HierarchyTest, RootsWithAndWithoutView) {
  ModelClass* base = ob.AddClass("Base");
  ModelClass* shape = ob.AddClass("Shape");
  ModelClass* other = ob.AddClass("Other");
  Inherit(shape, base);
  View view;
  view.AddClass(shape, true);
  view.AddClass(other, true);
  EXPECT_TRUE(shape->IsRootInView(&view));
  EXPECT_FALSE(shape->IsRootInView(nullptr));
  EXPECT_TRUE(other->IsRootInView(&view));
  EXPECT_FALSE(base->IsRootInView(&view));  // not in the view
  EXPECT_TRUE(base->IsRootInView(nullptr));
  view.AddClass(base, true);
  EXPECT_FALSE(shape->IsRootInView(&view));
  view.GetClassList().Clear();
}

TEST_F(HierarchyTest, PersistenceAndBackPointersSurviveCycles) {
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddClass("B");
  // A and B are each other's superclass, so each query below has to end on its own once it has
  // seen both, and report nothing found.
  Inherit(a, b);
  Inherit(b, a);
  EXPECT_FALSE(a->IsPersistentInHierarchy());
  EXPECT_EQ(a->FindBackPointerSlot(), nullptr);
  EXPECT_EQ(a->FindTopObjectStoreClass(), nullptr);
  CharString member;
  EXPECT_FALSE(a->NeedsGeneratedBackPointer(member));
  // Setting the flag on B is enough for A, because persistence is looked up through the
  // superclasses.
  b->SetPersistent(true);
  EXPECT_TRUE(a->IsPersistentInHierarchy());
}

TEST_F(HierarchyTest, BackPointerFollowsFirstSuperclasses) {
  ob.objectStore = true;
  ModelClass* top = ob.AddClass("Top");
  ModelClass* second = ob.AddClass("Second");
  ModelClass* mid = ob.AddClass("Mid");
  ModelClass* leaf = ob.AddClass("Leaf");
  Inherit(mid, top);
  Inherit(leaf, mid);
  // Second is Leaf's second superclass. The chain searched is Leaf, Mid, Top, so the os_backptr
  // member in Second is not found.
  Inherit(leaf, second);
  Slot* secondPtr = AddSlot(second, "back", SlotKind::kUserDefined);
  secondPtr->SetDatatypeName("os_backptr");
  EXPECT_EQ(leaf->FindBackPointerSlot(), nullptr);  // only the first superclasses count

  Slot* midData = AddSlot(mid, "items", SlotKind::kInteger);
  midData->SetNeedsObjectStoreBody(true);
  // Mid is the highest class on the chain with a slot needing an ObjectStore body. Once Top gets
  // such a slot the answer moves up to Top.
  EXPECT_EQ(leaf->FindTopObjectStoreClass(), mid);
  Slot* topData = AddSlot(top, "more", SlotKind::kInteger);
  topData->SetNeedsObjectStoreBody(true);
  EXPECT_EQ(leaf->FindTopObjectStoreClass(), top);

  CharString cls, member;
  // No class on the chain has an os_backptr member yet, so the answer is the top ObjectStore class
  // with the default name backPtr.
  leaf->GetBackPointerMember(cls, member);
  EXPECT_EQ(cls.Str(), "Top");
  EXPECT_EQ(member.Str(), "backPtr");
  // The member is generated once, in Top; Leaf inherits it and must not get a second one.
  EXPECT_FALSE(leaf->NeedsGeneratedBackPointer(member));
  // Emptied so that the name checked below can come only from this call.
  member = "";
  EXPECT_TRUE(top->NeedsGeneratedBackPointer(member));
  EXPECT_EQ(member.Str(), "backPtr");

  Slot* own = AddSlot(mid, "bp", SlotKind::kUserDefined);
  own->SetDatatypeName("os_backptr");
  EXPECT_EQ(leaf->FindBackPointerSlot(), own);
  // A declared member takes precedence over the generated one: Mid::bp is chosen although Top is
  // higher and needs a body.
  leaf->GetBackPointerMember(cls, member);
  EXPECT_EQ(cls.Str(), "Mid");
  EXPECT_EQ(member.Str(), "bp");
  EXPECT_FALSE(mid->NeedsGeneratedBackPointer(member));

  ob.objectStore = false;  // nothing needs an ObjectStore body any more
  ModelClass* plain = ob.AddClass("Plain");
  // With no member found and no ObjectStore class, the class itself is named with the default
  // member name.
  plain->GetBackPointerMember(cls, member);
  EXPECT_EQ(cls.Str(), "Plain");
  EXPECT_EQ(member.Str(), "backPtr");
}

TEST_F(HierarchyTest, ForwardDeclarations) {
  ModelClass* list = ob.AddClass("List");
  CharString text;
  // The text is replaced, not appended to, which lets the test reuse one string throughout.
  list->GetForwardDeclaration(text, true);
  EXPECT_EQ(text.Str(), "class List;\n");
  list->SetTemplate(true);
  list->SetTemplateParameters("class T");
  list->GetForwardDeclaration(text, true);
  EXPECT_EQ(text.Str(), "template <class T>\nclass List;\n");
  // A keyword defined for the template role is written in place of "template", so the declaration
  // begins with TEMPLATE.
  GetPreProcessorDefinitions().AddDefinition(
      new KeywordDefinition("TEMPLATE", "template", PreProcessorRole::kTemplate));
  // The class-head text stays on the class's own head; a default argument there too.
  list->SetClassHeadText("EXPORT");
  list->SetTemplateParameters("class T = int");
  list->GetForwardDeclaration(text, false);
  EXPECT_EQ(text.Str(), "TEMPLATE <class T>\nclass List;\n");

  ModelClass* stored = ob.AddClass("Stored");
  stored->SetPersistent(true);
  stored->GetForwardDeclaration(text, true);
  EXPECT_EQ(text.Str(), "class Stored;\n");
  ob.poet = true;
  stored->GetForwardDeclaration(text, true);
  // The word "persistent" needs three things together: a persistent class, an objectbase with poet
  // set, and true as the second argument. The cases around this one each lack one of them.
  EXPECT_EQ(text.Str(), "persistent class Stored;\n");
  stored->GetForwardDeclaration(text, false);
  EXPECT_EQ(text.Str(), "class Stored;\n");

  ClassType index(0, "index", ClassType::PoetIndex);
  stored->SetClassType(&index);
  stored->GetForwardDeclaration(text, true);
  EXPECT_EQ(text.Str(), "");
  // The index type is a local of this test and the class outlives it, so the class is given back a
  // type held by the objectbase.
  stored->SetClassType(ob.classTypes.ItemAt(1));

  ModelClass* inner = ob.AddNested(list, "Inner");
  // A nested class cannot be declared ahead from outside its enclosing class, so the text is
  // empty.
  inner->GetForwardDeclaration(text, true);
  EXPECT_EQ(text.Str(), "");
}

TEST_F(HierarchyTest, ClassDescriptions) {
  ModelClass* scene = ob.AddClass("Scene");
  ModelClass* a = ob.AddClass("A");
  ModelClass* b = ob.AddNested(scene, "B");
  ModelClass* c = ob.AddClass("C");
  ModelClass* shape = ob.AddClass("Shape");
  EXPECT_EQ(shape->Describe().Str(), "[1147] Shape\n[1039]: \n\t\n\n[1041]:\n\n\n[1157]:\n");
  shape->AddSuperclassLink(a, 0, 1, nullptr);
  // The second argument makes the link virtual and the third is the access: 1 gives public, 2
  // protected and 0 private, as the three links show in the expected text.
  shape->AddSuperclassLink(b, 1, 2, nullptr);
  shape->AddSuperclassLink(c, 0, 0, nullptr);
  for (ModelClass* super : {a, b, c}) super->AddSubclassLink(shape, 0, 1, nullptr);
  // A link without a class is left out of the list of superclasses, with no stray comma.
  shape->AddSuperclassLink(nullptr, 0, 7, nullptr);
  shape->AssignComment("A shape.");
  shape->SetLibraryClass(true);
  shape->SetPersistent(true);
  EXPECT_EQ(shape->Describe().Str(),
            "[1147] Shape\n[1039]: \n\tpublic A, virtual protected Scene::B, private C"
            "\n\n[1041]:\nA shape.\n\n[1157]:\n[1155]\n[1156]\n");
}

TEST_F(HierarchyTest, SlotDescriptions) {
  ModelClass* shape = ob.AddClass("Shape");
  Slot* data = AddSlot(shape, "count", SlotKind::kInteger);
  data->SetCardMin(0);
  data->SetCardMaxText("n");
  // The transient flag adds no line to this data member even with poet set.
  data->SetTransient(true);
  data->SetComment("");
  ob.poet = true;
  EXPECT_EQ(data->Describe().Str(),
            "[1148] count, Protected\n[1041]:\n\n\n[1044]: 0\n[1045]: n\n[1157]:\n");

  Slot* ctor = AddSlot(shape, "Shape", SlotKind::kMethod);
  ctor->SetAccess(1);
  ctor->SetParameterList("int a");
  // For a constructor the return type field holds the initialiser list. It is written after the
  // parameters under its own heading, [1089], where an ordinary method has its return type before
  // them under [1088].
  ctor->SetReturnType(": x(a)");
  ctor->SetBody("{}");
  EXPECT_EQ(ctor->Describe().Str(),
            "[1148] Shape, Public\n[1041]:\n\n\n[1058]: int a\n[1089]: : x(a)\n[1083]: {}\n"
            "[1157]:\n");

  Slot* dtor = AddSlot(shape, "~Shape", SlotKind::kMethod);
  // A destructor shows neither parameters nor a return type, only its body; being virtual adds the
  // closing [1150].
  dtor->SetVirtual(true);
  EXPECT_EQ(dtor->Describe().Str(),
            "[1148] ~Shape, Protected\n[1041]:\n\n\n[1083]: \n[1157]:\n[1150]\n");

  Slot* method = AddSlot(shape, "area", SlotKind::kMethod);
  method->SetStatic(true);
  method->SetConst(true);
  method->SetInline(true);
  method->SetTransient(true);
  // Five flags are set and five lines close the description while poet is on. With poet off the
  // last two disappear, though the flags themselves are unchanged.
  method->SetDepend(true);
  method->SetReturnType("int");
  method->SetComment("Area.");
  EXPECT_EQ(method->Describe().Str(),
            "[1148] area, Protected\n[1041]:\nArea.\n\n[1088]: int\n[1058]: \n[1083]: \n"
            "[1157]:\n[1081]\n[1149]\n[1151]\n[1152]\n[1154]\n");
  ob.poet = false;
  EXPECT_EQ(method->Describe().Str(),
            "[1148] area, Protected\n[1041]:\nArea.\n\n[1088]: int\n[1058]: \n[1083]: \n"
            "[1157]:\n[1081]\n[1149]\n[1151]\n");

  Slot* type = AddSlot(shape, "Color", SlotKind::kDatatype);
  EXPECT_EQ(type->Describe().Str(), "[1148] Color, Protected\n[1041]:\n\n\n[1157]:\n");

  // A kind-18 slot whose slot type is a method kind is described as a method.
  ob.slotTypes.Append(new SlotType(0, "Handler", KindCode(SlotKind::kMethod)));
  Slot* handler = AddSlot(shape, "OnClick", SlotKind::kSlotType);
  // The slot type decides the layout: return type, parameters and body appear although the slot's
  // own kind is not a method.
  handler->SetSlotType(ob.slotTypes.ItemAt(1));
  EXPECT_EQ(handler->Describe().Str(),
            "[1148] OnClick, Protected\n[1041]:\n\n\n[1088]: \n[1058]: \n[1083]: \n[1157]:\n");
}

}  // namespace
}  // namespace zuv::model_test
