// An imported model saved to the objectbase file and loaded again is the same model:
// nested classes stay nested under the slots that declare them, and no class appears
// or goes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/resource_text.h"
#include "import_fixture.h"
#include "model/relation.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/source_import.h"
#include "platform/file_handle.h"
#include "platform/ini_file.h"
#include "support/temp_dir.h"

namespace zuv::import_test {
namespace {

// Every class with its nesting and its slots, in list order.
std::vector<std::string> Shape(Objectbase& ob) {
  std::vector<std::string> out;
  for (ModelClass* cls : ob.GetClassList()) {
    std::string line = cls->GetQualifiedName().Str();
    if (cls->IsNested()) {
      Slot* declaring = cls->GetDeclaringSlot();
      line += declaring ? " in " + declaring->GetQualifiedName().Str() : " nested nowhere";
    }
    line += ":";
    for (Slot* slot : cls->Slots()) {
      line += " " + slot->GetName().Str() + "/" + std::to_string(slot->GetKind());
      if (slot->GetKind() == KindCode(SlotKind::kClass)) {
        line += slot->GetNestedClass() ? "=" + slot->GetNestedClass()->GetQualifiedName().Str()
                                       : "=none";
      }
    }
    out.push_back(line);
  }
  return out;
}

// The whole model as lines: every class with its nesting, its slots with their kinds,
// value classes, declaration texts and relations, then every module with its elements
// in order.
std::vector<std::string> Picture(Objectbase& ob) {
  std::vector<std::string> out = Shape(ob);
  for (ModelClass* cls : ob.GetClassList()) {
    for (Slot* slot : cls->Slots()) {
      std::string line =
          slot->GetQualifiedName().Str() + " [" + slot->GetDeclarationText().Str() + "]";
      if (ModelClass* value = slot->GetValueClass()) {
        line += " -> " + value->GetQualifiedName().Str();
      }
      if (Relation* relation = slot->GetRelation()) {
        line +=
            " relation " +
            (relation->GetFromClass() ? relation->GetFromClass()->GetQualifiedName().Str() : "?") +
            " to " +
            (relation->GetToClass() ? relation->GetToClass()->GetQualifiedName().Str() : "?");
      }
      out.push_back(line);
    }
  }
  for (Module* module : ob.GetModuleLists()->Modules()) {
    out.push_back("module " + module->GetName().Str() + " (" + module->GetFileName().Str() + ")");
    for (ModuleElement* element : module->Elements()) {
      out.push_back("  " + element->Describe().Str());
    }
  }
  return out;
}

class ImportedModelFile : public ImportFixture {
 protected:
  ImportedModelFile() { session_.reset(); }
  void Import(Objectbase& ob, const std::string& text) {
    ob.CppMacros() = ob_.CppMacros();
    const std::string path = dir_.File("nested.h");
    WriteText(path, text);
    SourceImportChoices choices;
    choices.mode = kImportSelectedOnly;
    ImportFiles(ob, {path}, choices, nullptr);
  }
  std::string Save(Objectbase& ob) {
    const std::string path = dir_.File("saved.zuv");
    FileHandle file = CreateFileForWriting(path);
    EXPECT_TRUE(file.IsOpen());
    std::string message;
    EXPECT_TRUE(WriteObjectbaseFile(ob, file, message)) << message;
    EXPECT_TRUE(file.Close());
    return path;
  }
  void Load(Objectbase& ob, const std::string& path) {
    FileHandle file = OpenFileForReading(path);
    ASSERT_TRUE(file.IsOpen());
    std::string reason;
    ASSERT_EQ(ReadObjectbaseFile(ob, file, nullptr, reason), ReadOutcome::Loaded) << reason;
  }

  TempDir dir_;
};

TEST_F(ImportedModelFile, NestedClassesComeBackAsTheyWere) {
  const char* sources[] = {
      // A member of the nested class's own name.
      "class W { struct Box { int x; } Box; };\n",
      "class W { struct Box { int x; } box, *other; };\n",
      // Declared first, defined later, and the other way round.
      "class W { struct Box; struct Box { int x; }; };\n",
      "class W { struct Box { int x; }; struct Box; };\n",
      "class W { struct A { struct B { int y; }; B b; }; A a; };\n",
      "class W { struct Box { int x; }; int Box; };\n",
      "class W { typedef struct Box { int x; } Box; };\n",
      "class W { struct Box { int x; }; struct Box b; Box Box; };\n",
      "class W { public: struct Box { int x; }; private: struct Box; class Box; };\n",
      "class W { class Box; class Box { int x; }; class Box; };\n",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    Objectbase first;
    Import(first, source);
    // Read again over what the first reading made.
    Import(first, source);
    const std::vector<std::string> imported = Shape(first);
    ASSERT_FALSE(imported.empty());
    const std::string path = Save(first);
    Objectbase second;
    Load(second, path);
    EXPECT_EQ(Shape(second), imported);
    // Saved again, the same bytes.
    const std::string bytes = ReadText(path);
    Save(second);
    EXPECT_TRUE(ReadText(path) == bytes);
    first.GetModuleLists()->DeleteAllModules();
    second.GetModuleLists()->DeleteAllModules();
  }
}

// Reading a body again removes the members it no longer declares; a nested class
// removed takes the slots that refer to it, in its own class and in the ones around.
TEST_F(ImportedModelFile, MembersRemovedOnReadingAgainTakeNothingFreedWithThem) {
  struct Case {
    const char* first;
    const char* second;  // read after the first, from the same file
    std::vector<std::string> shape;
  };
  const Case cases[] = {
      // A second body in the same run is passed over with a message: the first stays whole.
      {"class Holder { public: class Level1 { }; Holder::Level1 d; }; class Holder { };",
       nullptr,
       {"Holder: Level1/25=Holder::Level1 d/8", "Holder::Level1 in Holder::Level1:"}},
      // Read again in a later run, the body that drops the nested class takes its slot along.
      {"class Holder { public: class Level1 { }; Holder::Level1 d; };",
       "class Holder { };",
       {"Holder:"}},
      {"class Holder { public: class Level1 { }; Holder::Level1 d; int e; };",
       "class Holder { public: int e; };",
       {"Holder: e/0"}},
      // The slot that goes with the nested class is one of the class around.
      {"class Outer { class Holder { public: class Level1 { }; }; Outer::Holder::Level1 p; "
       "int e; };",
       "class Outer { class Holder { }; int e; };",
       {"Outer: Holder/25=Outer::Holder e/0", "Outer::Holder in Outer::Holder:"}},
      // ... and is declared again after the body that removed it.
      {"class Outer { class Holder { public: class Level1 { }; }; Outer::Holder::Level1 p; "
       "int e; };",
       "class Outer { class Holder { }; int p; int e; };",
       {"Outer: Holder/25=Outer::Holder p/0 e/0", "Outer::Holder in Outer::Holder:"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Objectbase ob;
    Import(ob, c.first);
    if (c.second) Import(ob, c.second);
    EXPECT_EQ(Shape(ob), c.shape);
    const std::vector<std::string> imported = Picture(ob);
    Objectbase loaded;
    Load(loaded, Save(ob));
    EXPECT_EQ(Picture(loaded), imported);
    ob.GetModuleLists()->DeleteAllModules();
    loaded.GetModuleLists()->DeleteAllModules();
  }
}

// Names repeated at several depths, nested classes declared twice and classes defined
// outside the class they are nested in: one class for each qualified name, and the model
// comes back from the file as it was, module element order included.
TEST_F(ImportedModelFile, RepeatedNestedNamesGiveOneClassEachAndComeBack) {
  const char* sources[] = {
      "class Item { class Box { }; class Bo { class Item { class Box { }; }; }; };",
      "class Item { class Bo { class Item { class Box { }; }; }; Item::Bo::Item::Box b; };",
      "class Item { class Bo { class Item { class Bo { }; }; }; }; class Item { class Bo { }; };",
      "class Item { class Bo { class Item { class Box { }; }; }; class Box { }; };",
      "class W { class Box { int x; }; class Box { int y; }; };",
      "class W { class Box { }; class Box { }; }; class W { class Box { int x; }; };",
      ("class W { typedef struct Box { int x; } Box; }; "
       "class W { typedef struct Box { int y; } Box; };"),
      "class W { class Box { }; }; class W::Box { int x; };",
      "class Item { class Bo { class Item; }; }; class Item::Bo::Item { int k; };",
      "class Foo { }; class Item { }; class Item::Zz::Foo { int k; };",
      "class A { }; namespace ns { class A; } class ns::A { int k; };",
      "class W { class V { class Box { }; }; class Box { }; V::Box* p; Box* q; };",
      // A member of the top-level class whose name a nested class of its own class takes.
      "class Box { }; class W { class Box { }; Box b; };",
      "class Node { }; class A { class Node { }; }; class B { class Node { }; ::Node* n; };",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    Objectbase first;
    Import(first, source);
    Import(first, source);
    std::set<std::string> names;
    for (ModelClass* cls : first.GetClassList()) {
      EXPECT_TRUE(names.insert(cls->GetQualifiedName().Str()).second)
          << "two classes " << cls->GetQualifiedName().Str();
    }
    const std::vector<std::string> imported = Picture(first);
    Objectbase second;
    Load(second, Save(first));
    EXPECT_EQ(Picture(second), imported);
    first.GetModuleLists()->DeleteAllModules();
    second.GetModuleLists()->DeleteAllModules();
  }
}

// A NUL byte in a name, a type or a file name read from source is told, with its line,
// and the rest of the file is read: the model holds no name with a NUL byte in it, and it
// comes back from the file as it was.
TEST_F(ImportedModelFile, ANulByteInTheSourceIsToldAndNoNameHoldsOne) {
  using namespace std::string_literals;
  struct Case {
    std::string source;
    std::vector<std::string> shape;  // as the source without the NUL bytes gives it
    size_t told;
    const char* last;  // the last message
  };
  const Case cases[] = {
      {"#include \"a\0x\"\n#include \"a\0y\"\nclass C { };\n"s,
       {"C:"},
       2,
       "nested.h(2): syntax error: a NUL byte is no C++; the include is not read"},
      {"class C { }; class\0;\nclass D { };"s,
       {"C:", "Untitled:", "D:"},
       1,
       "nested.h(1): syntax error: a NUL byte is no C++; it is read as a blank"},
      {"class E { int a\0; long\0 b; };\n class F { E\0* p; };"s,
       {"E: a/0 b/6", "F: p/4"},
       3,
       "nested.h(2): syntax error: a NUL byte is no C++; it is read as a blank"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const size_t before = services_.MessagesOf(MessageKind::Error).size();
    Objectbase ob;
    Import(ob, c.source);
    EXPECT_EQ(Shape(ob), c.shape);
    const std::vector<ShownMessage> errors = services_.MessagesOf(MessageKind::Error);
    ASSERT_EQ(errors.size() - before, c.told);
    EXPECT_NE(errors.back().text.find(c.last), std::string::npos) << errors.back().text;
    const std::vector<std::string> imported = Picture(ob);
    for (const std::string& line : imported) {
      EXPECT_EQ(line.find('\0'), std::string::npos) << line;
    }
    Objectbase loaded;
    Load(loaded, Save(ob));
    EXPECT_EQ(Picture(loaded), imported);
    ob.GetModuleLists()->DeleteAllModules();
    loaded.GetModuleLists()->DeleteAllModules();
  }
}

}  // namespace
}  // namespace zuv::import_test
