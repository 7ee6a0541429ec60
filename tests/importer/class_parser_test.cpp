// Class heads' base lists and class bodies, read into the model and read again.
#include <gtest/gtest.h>

#include "foundation/class_type.h"
#include "import_fixture.h"
#include "importer/class_parser.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "objectbase/objectbase_import.h"

namespace zuv::import_test {
namespace {

// Feeds C++ class text through ImportText and checks what it leaves in the model: slots with their
// access, base links, nested classes and reported errors. Reading a class of the same name again
// updates the existing object, so many tests import twice and compare pointers or counts to see
// what was kept, added or removed. Only wraps the import for text that yields a single class.
class ClassBodies : public ImportFixture {
 protected:
  // Returns null when the text gives no class or more than one, so callers assert before using the
  // result. Nested classes do not add to the count: the text of Outer with Inner inside still
  // yields one.
  ModelClass* Only(const std::string& text) {
    std::vector<ModelClass*> classes = ImportText(text);
    return classes.size() == 1 ? classes[0] : nullptr;
  }
};

TEST_F(ClassBodies, AccessStartsByTheClassType) {
  ModelClass* point = Only("struct Point { int x; };");
  ASSERT_NE(point, nullptr);
  // Access codes: 0 is private, 1 public and 2 protected. Members before the first access word are
  // public in a struct and private in a class.
  EXPECT_EQ(point->FindSlot("x")->GetAccess(), 1);
  ModelClass* other =
      Only("class Other { int x; public: int y; protected: int z; private: int w; };");
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->FindSlot("x")->GetAccess(), 0);
  EXPECT_EQ(other->FindSlot("y")->GetAccess(), 1);
  EXPECT_EQ(other->FindSlot("z")->GetAccess(), 2);
  EXPECT_EQ(other->FindSlot("w")->GetAccess(), 0);
  EXPECT_EQ(point->GetModule(), module_);
  EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ClassBodies, AnAccessWordWithoutItsColonIsReportedWithItsLine) {
  ModelClass* c = Only("class C {\n  int a;\n  public int b;\n  int c;\n};");
  ASSERT_NE(c, nullptr);
  // Has to hold before the first message is fetched by index below.
  ASSERT_EQ(ErrorCount(), 1);
  const std::string message = services_.MessagesOf(MessageKind::Error)[0].text;
  // The faulty word stands on the third line of the text, and the message must give that line.
  EXPECT_NE(message.find("(3)"), std::string::npos) << message;
  EXPECT_EQ(c->FindSlot("c")->GetAccess(), 1);  // the access changed all the same
}

TEST_F(ClassBodies, ReadingAgainKeepsWhatIsStillDeclared) {
  ModelClass* shape = Only(
      "class Shape {\npublic:\n  int x;\n  int y;\n  void draw(int scale = 1);\n"
      "  // @@UserEntry\n  kept as written\n  // @@End\n};");
  ASSERT_NE(shape, nullptr);
  // x, y, draw and the user entry, which takes a slot of its own.
  ASSERT_EQ(shape->Slots().Count(), 4);
  Slot* x = shape->FindSlot("x");
  // Methods are matched by name, return type and parameter types. Parameter names and default
  // values play no part, so "int scale = 1" is found as "int".
  Slot* draw = shape->FindSlotMatching({"draw", "void", "int", false, false});
  ASSERT_NE(draw, nullptr);
  x->SetComment("model data");
  // Differs from the source on purpose: the second import declares draw(int), which still matches
  // by type, and must not overwrite this text.
  draw->SetParameterList("int scale = 2");
  // y is gone from the source; x and draw stay with their model data.
  EXPECT_EQ(Only("class Shape {\npublic:\n  int x;\n  void draw(int);\n};"), shape);
  // The user entry went along with y, since the new text has neither.
  ASSERT_EQ(shape->Slots().Count(), 2);
  EXPECT_EQ(shape->FindSlot("x"), x);
  EXPECT_EQ(x->GetComment(), "model data");
  EXPECT_EQ(shape->FindSlot("y"), nullptr);
  EXPECT_EQ(draw->GetParameterList(), "int scale = 2");
  EXPECT_EQ(ob_.GetClassList().Count(), 1);
}

TEST_F(ClassBodies, TheEndOfTheTextInABodyKeepsTheMembers) {
  ModelClass* shape = Only("class Shape { int a; int b; int c; };");
  ASSERT_NE(shape, nullptr);
  // The text breaks off after a. Taking b and c as deleted would lose them, so an incomplete body
  // reports an error and removes nothing.
  ImportText("class Shape { int a;");
  EXPECT_EQ(ErrorCount(), 1);
  EXPECT_EQ(shape->Slots().Count(), 3);
  // Unbalanced braces inside a member: no hang, no crash.
  ImportText("class Shape { int f() { { { ");
  EXPECT_EQ(shape->Slots().Count(), 3);
}

TEST_F(ClassBodies, BaseLists) {
  // A class that shares its name with the qualifier of ns::Base; the check near the end makes sure
  // that it was not taken for the base itself.
  ModelClass* ns = AddClass("ns");
  struct Case {
    const char* head;
    const char* base;
    int access;
    bool isVirtual;
    const char* templateText;
  } cases[] = {
      {"class A : B {", "B", 0, false, ""},
      {"class A : public virtual Frame, Printable {", "Frame", 1, true, ""},
      {"class A : protected List<Shape*> {", "List", 2, false, "Shape*"},
      {"struct A : public ns::Base {", "ns::Base", 1, false, ""},
      {"class A : public Map<int, List<int>> {", "Map", 1, false, "int, List<int>"},
  };
  // The first base alone is compared, and links are counted from 1. Without an access word a class
  // inherits privately, code 0. In the Map case the comma inside the angle brackets does not
  // separate bases and ">>" closes two lists, leaving "int, List<int>".
  for (const Case& c : cases) {
    ModelClass* a = Only(std::string(c.head) + " };");
    ASSERT_NE(a, nullptr) << c.head;
    ASSERT_GE(a->SuperclassLinks().Count(), 1) << c.head;
    InheritanceLink* link = a->SuperclassLinks().ItemAt(1);
    EXPECT_EQ(link->GetClass()->GetQualifiedName(), std::string_view(c.base)) << c.head;
    EXPECT_EQ(link->GetAccess(), c.access) << c.head;
    EXPECT_EQ(link->IsVirtual(), c.isVirtual) << c.head;
    EXPECT_EQ(link->GetTemplateParameters(), std::string_view(c.templateText)) << c.head;
    // The next case reads into the same class A, so its links must go first. Item 1 is removed
    // each time because the list shrinks.
    while (a->SuperclassLinks().Count())
      ob_.RemoveInheritance(a->SuperclassLinks().ItemAt(1)->GetClass(), a, false);
  }
  ModelClass* window = ob_.FindClassByQualifiedName("A");
  Only("class A : public Frame, Printable {};");
  EXPECT_EQ(window->SuperclassLinks().Count(), 2);
  // The word public applies to Frame alone; Printable falls back to the private default.
  EXPECT_EQ(window->SuperclassLinks().ItemAt(2)->GetAccess(), 0);
  EXPECT_EQ(ns->SubclassLinks().Count(), 0);
  EXPECT_EQ(ErrorCount(), 0);
  // Never a class its own ancestor.
  Only("class Frame : public A {};");
  // A already derives from Frame, so accepting this base would close a circle.
  EXPECT_FALSE(ob_.FindClassByQualifiedName("Frame")->HasSuperclass(window));
}

TEST_F(ClassBodies, NestedClassesByRecursion) {
  ModelClass* outer = Only(
      "class Outer {\npublic:\n  struct Inner : public Base { int x; };\n"
      "  struct { int y; } pos;\n  enum Mode { On, Off };\n  typedef int Count;\n};");
  ASSERT_NE(outer, nullptr);
  ModelClass* inner = ob_.FindClassByQualifiedName("Outer::Inner");
  ASSERT_NE(inner, nullptr);
  // A nested class hangs on a slot of the enclosing class and has no module of its own.
  EXPECT_EQ(inner->GetDeclaringSlot()->GetClass(), outer);
  EXPECT_NE(inner->FindSlot("x"), nullptr);
  EXPECT_EQ(inner->SuperclassLinks().ItemAt(1)->GetClass()->GetName(), "Base");
  EXPECT_EQ(inner->GetModule(), nullptr);
  // An unnamed class is no class of its own: it stays as written.
  EXPECT_EQ(ob_.FindClassByQualifiedName("Outer::Untitled"), nullptr);
  int unnamedEntries = 0;
  for (Slot* slot : outer->Slots()) {
    // Adds 1 for each slot that is a user entry with exactly this text.
    unnamedEntries += slot->GetKind() == KindCode(SlotKind::kUserEntry) &&
                      slot->GetUserEntry() == "struct { int y; } pos;";
  }
  EXPECT_EQ(unnamedEntries, 1);
  EXPECT_EQ(outer->FindSlot("Mode")->GetKind(), KindCode(SlotKind::kDatatype));
  EXPECT_EQ(outer->FindSlot("Count")->GetOwnDatatype()->GetDeclaration(), "int Count");
  // Taken before the second import, to show that reading Inner again makes no second class.
  const int classes = ob_.GetClassList().Count();
  // Read again: the same classes, the same entries.
  Only("class Outer {\npublic:\n  struct Inner : public Base { int x; };\n};");
  EXPECT_EQ(ob_.FindClassByQualifiedName("Outer::Inner"), inner);
  EXPECT_EQ(ob_.GetClassList().Count(), classes);
  EXPECT_EQ(outer->Slots().Count(), 1);  // the unnamed class's entry gone with the others
}

TEST_F(ClassBodies, LibraryChoiceAndOtherGroups) {
  SetImportAsLibrary(true);
  ModelClass* shape = Only("class Shape { int x; };");
  EXPECT_TRUE(shape->IsLibraryClass());
  // The choice applies to each import, so reading an existing class again also clears its library
  // mark.
  SetImportAsLibrary(false);
  Only("class Shape { int x; };");
  EXPECT_FALSE(shape->IsLibraryClass());

  Module* elsewhere = AddModule("other.h", true);
  shape->MoveToModule(elsewhere);
  LockForCurrentUser(*shape);
  // In its own module this text would add y and remove x; for a class that now belongs elsewhere
  // it must change nothing.
  Only("class Shape { int y; };");
  EXPECT_EQ(shape->GetModule(), elsewhere);  // not moved
  ASSERT_EQ(shape->Slots().Count(), 1);      // nothing made, nothing destroyed
  EXPECT_NE(shape->FindSlot("x"), nullptr);
}

}  // namespace
}  // namespace zuv::import_test
