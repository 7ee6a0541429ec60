// Nested classes, qualified names, nesting that would name itself, and whole-name
// lookups.
#include <gtest/gtest.h>

#include "model_fixture.h"

namespace zuv::model_test {
namespace {

class NamesTest : public ModelFixture {};

TEST_F(NamesTest, QualifiedNamesOfNestedClasses) {
  FakeObjectbase ob;
  ModelClass* shape = ob.AddClass("Shape");
  ModelClass* graph = ob.AddClass("Graph");
  ModelClass* list = ob.AddNested(graph, "List");
  ModelClass* node = ob.AddNested(list, "Node");

  EXPECT_EQ(shape->GetName().Str(), "Shape");
  EXPECT_EQ(shape->GetQualifiedName().Str(), "Shape");
  EXPECT_EQ(node->GetQualifiedName().Str(), "Graph::List::Node");
  EXPECT_EQ(&node->GetName(), &node->GetDeclaringSlot()->GetName());
  EXPECT_EQ(node->GetName().Str(), "Node");
  EXPECT_TRUE(node->IsNested());
  EXPECT_EQ(node->GetEnclosingModelClass(), list);
  EXPECT_TRUE(graph->Encloses(node));
  EXPECT_TRUE(list->Encloses(node));
  EXPECT_FALSE(node->Encloses(graph));
  EXPECT_FALSE(graph->Encloses(graph));
  EXPECT_EQ(list->FindClassEntry(node), node->GetDeclaringSlot());

  Slot* draw = AddSlot(shape, "draw", SlotKind::kMethod);
  Slot* next = AddSlot(node, "next", SlotKind::kReference);
  EXPECT_EQ(draw->GetQualifiedName().Str(), "Shape::draw");
  EXPECT_EQ(next->GetQualifiedName().Str(), "Graph::List::Node::next");

  // Lookups compare the whole qualified name.
  EXPECT_EQ(ob.FindClassByQualifiedName("Graph::List::Node"), node);
  EXPECT_EQ(ob.FindClassByQualifiedName("Graph::List"), list);
  for (const char* miss : {"Node", "List::Node", "Graph::List::Nod", "Graph::List::Node2",
                           "XGraph::List::Node", "::Graph::List::Node", "Graph:List::Node", ""}) {
    EXPECT_EQ(ob.FindClassByQualifiedName(miss), nullptr) << miss;
  }
  EXPECT_TRUE(node->HasQualifiedName("Graph::List::Node"));
}

// A save writes the stored names from where they lie, or makes them in one buffer that
// passes from element to element: a name made before must never show through.
TEST_F(NamesTest, RecordNamesInAReusedBuffer) {
  FakeObjectbase ob;
  ModelClass* top = ob.AddClass("Top");
  ModelClass* outer = ob.AddClass("Outer");
  ModelClass* inner = ob.AddNested(outer, "In");
  ModelClass* deep = ob.AddNested(inner, "Deep");
  Slot* topSlot = AddSlot(top, "a", SlotKind::kInteger);
  Slot* deepSlot = AddSlot(deep, "b", SlotKind::kInteger);

  CharString text("A text much longer than any name made below");
  const struct {
    const ElementSubject* subject;
    const char* expected;
    const CharString* heldAt;  // where a name stored whole lies; null for a made one
  } cases[] = {
      {deep, "Outer::In::Deep", nullptr},   {top, "Top", &top->GetOwnName()},
      {inner, "Outer::In", nullptr},        {deepSlot, "Outer::In::Deep", nullptr},
      {topSlot, "Top", &top->GetOwnName()}, {outer, "Outer", &outer->GetOwnName()},
      {deep, "Outer::In::Deep", nullptr},
  };
  for (const auto& c : cases) {
    const CharString& name = c.subject->ElementRecordNameIn(text);
    EXPECT_EQ(name.Str(), c.expected);
    EXPECT_EQ(name.Str(), c.subject->GetElementRecordName().Str());
    EXPECT_EQ(&name, c.heldAt ? c.heldAt : &text) << c.expected;
  }
  EXPECT_EQ(&top->QualifiedNameIn(text), &top->GetOwnName());

  // Moved under another class, a nested class names its new enclosing classes.
  Slot* declaring = inner->GetDeclaringSlot();
  ASSERT_TRUE(declaring->SetClass(top));
  EXPECT_EQ(deep->QualifiedNameIn(text).Str(), "Top::In::Deep");
  EXPECT_EQ(deep->GetQualifiedName().Str(), "Top::In::Deep");
  EXPECT_EQ(top->GetQualifiedName().Str(), "Top");
}

TEST_F(NamesTest, NestingThatWouldNameItselfIsRefused) {
  FakeObjectbase ob;
  ModelClass* outer = ob.AddClass("Outer");
  ModelClass* inner = ob.AddNested(outer, "Inner");
  ModelClass* other = ob.AddClass("Other");

  // A class cannot be declared by its own slot or by a slot of a class nested in it.
  Slot* ownSlot = AddSlot(outer, "Self", SlotKind::kClass);
  EXPECT_FALSE(outer->SetDeclaringSlot(ownSlot));
  EXPECT_FALSE(ownSlot->SetNestedClass(outer));
  Slot* innerSlot = AddSlot(inner, "Loop", SlotKind::kClass);
  EXPECT_FALSE(outer->SetDeclaringSlot(innerSlot));
  EXPECT_FALSE(innerSlot->SetNestedClass(outer));
  EXPECT_EQ(outer->GetDeclaringSlot(), nullptr);
  EXPECT_EQ(innerSlot->GetNestedClass(), nullptr);

  // Moving the declaring slot of Inner into Inner itself is refused too.
  Slot* decl = inner->GetDeclaringSlot();
  EXPECT_FALSE(decl->SetClass(inner));
  EXPECT_EQ(decl->GetClass(), outer);
  // Nor into a class nested in Inner.
  ModelClass* innermost = ob.AddNested(inner, "Innermost");
  EXPECT_FALSE(decl->SetClass(innermost));
  EXPECT_TRUE(decl->SetClass(other));
  EXPECT_EQ(inner->GetQualifiedName().Str(), "Other::Inner");
  EXPECT_EQ(innermost->GetQualifiedName().Str(), "Other::Inner::Innermost");

  // Every qualified name ends.
  for (ModelClass* cls : ob.classes) EXPECT_FALSE(cls->GetQualifiedName().IsEmpty());
}

TEST_F(NamesTest, ConstructorAndDestructorNames) {
  FakeObjectbase ob;
  ModelClass* shape = ob.AddClass("Shape");
  struct Case {
    const char* name;
    int result;
  } cases[] = {{"Shape", 1},   {"shape", 0},  {"~Shape", 2}, {"~~Shape", 2},
               {"~Sha~pe", 2}, {"Shape~", 0}, {"~shape", 0}, {"draw", 0}};
  for (const Case& c : cases) {
    Slot* slot = AddSlot(shape, c.name, SlotKind::kInteger);
    EXPECT_EQ(slot->IsConstructorOrDestructor(), c.result) << c.name;
  }
  Slot loose(nullptr);
  loose.SetName("Shape");
  EXPECT_FALSE(loose.IsConstructor());
  EXPECT_FALSE(loose.IsDestructor());
  EXPECT_EQ(loose.GetQualifiedName().Str(), "Shape");
}

TEST_F(NamesTest, ValueClassTexts) {
  FakeObjectbase ob;
  ModelClass* vector = ob.AddClass("Vector");
  ModelClass* shape = ob.AddClass("Shape");
  Slot* slot = AddSlot(shape, "items", SlotKind::kMemberClass);
  EXPECT_EQ(slot->ResolveValueClass("Vector"), vector);
  slot->SetTemplateParametersText("int");
  EXPECT_EQ(slot->GetValueClassText().Str(), "Vector<int>");
  slot->SetTemplateParametersText(nullptr);
  EXPECT_EQ(slot->GetValueClassText().Str(), "Vector");
  EXPECT_EQ(slot->ResolveValueClass("Vect"), nullptr);
  slot->SetTemplateParametersText("T");
  EXPECT_EQ(slot->GetValueClassText().Str(), "<T>");

  // A value class taken out of the class list (not destroyed) is no longer given.
  slot->SetValueClass(vector);
  ob.classes.Remove(vector);
  EXPECT_EQ(slot->GetValueClass(), nullptr);
  EXPECT_EQ(slot->GetValueClass(), nullptr);
  ob.classes.Append(vector);
  EXPECT_EQ(slot->GetValueClass(), nullptr);  // the field was cleared
}

TEST_F(NamesTest, WholeNameLookupsInAClass) {
  FakeObjectbase ob;
  ModelClass* cls = ob.AddClass("Shape");
  std::string longName(250, 'a');
  Slot* a = AddSlot(cls, (longName + "1").c_str(), SlotKind::kInteger);
  Slot* b = AddSlot(cls, (longName + "2").c_str(), SlotKind::kInteger);
  AddSlot(cls, "draw", SlotKind::kMethod);
  EXPECT_EQ(cls->FindSlot(longName + "2"), b);
  EXPECT_EQ(cls->FindSlot(longName + "1"), a);
  EXPECT_EQ(cls->FindSlot(longName), nullptr);
  EXPECT_EQ(cls->FindSlot("draw"), nullptr);  // methods are not found here

  auto* i1 = new Instance(longName + "x");
  auto* i2 = new Instance(longName + "y");
  cls->AddInstance(i1);
  cls->AddInstance(i2);
  EXPECT_EQ(cls->FindInstance(longName + "y"), i2);
  EXPECT_EQ(cls->FindInstance(longName), nullptr);
}

}  // namespace
}  // namespace zuv::model_test
