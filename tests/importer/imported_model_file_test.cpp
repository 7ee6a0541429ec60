// An imported model saved to the objectbase file and loaded again is the same model:
// nested classes stay nested under the slots that declare them, and no class appears
// or goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/resource_text.h"
#include "import_fixture.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/source_import.h"
#include "platform/file_handle.h"
#include "platform/ini_file.h"
#include "scanner/cpp_macro_list.h"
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

class ImportedModelFile : public ImportFixture {
 protected:
  ImportedModelFile() {
    session_.reset();
    IniFile noMacros;
    LoadCppMacros(noMacros, [](int32_t id) { return LoadResourceString(id); });
  }
  void Import(Objectbase& ob, const std::string& text) {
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

}  // namespace
}  // namespace zuv::import_test
