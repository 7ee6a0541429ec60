// Real headers through the whole import: a hand-written library header (a table written
// from it) and a few of the C++ library headers that g++ ships.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/resource_text.h"
#include "import_fixture.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "objectbase/source_import.h"
#include "platform/ini_file.h"
#include "scanner/cpp_macro_list.h"
#include "support/temp_dir.h"

namespace zuv::import_test {
namespace {

class RealHeaders : public ImportFixture {
 protected:
  // These tests run the import through ImportFiles, which is given only the objectbase, so the
  // fixture's own session is ended before any test starts.
  RealHeaders() { session_.reset(); }
  // Builds the settings group in memory in the form that the macro list loads: "Count" and then
  // keys numbered from 1. One name gives "Count" = 1 and "Macro1".
  void LoadMacros(const std::vector<std::string>& names) {
    IniFile macros;
    macros.SetGroup("C++ Macros");
    macros.WriteKey("Count", std::to_string(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
      macros.WriteKey("Macro" + std::to_string(i + 1), names[i]);
    ob_.CppMacros().Load(macros, [](int32_t id) { return LoadResourceString(id); });
  }
  void Import(const std::vector<std::string>& files) {
    SourceImportChoices choices;
    choices.mode = kImportSelectedOnly;
    ImportFiles(ob_, files, choices, nullptr);
  }
  // Returns null for a missing class as well as for a missing member, so a test can ask for both
  // at once. With overloads the first one is returned.
  Slot* Member(const char* cls, const char* name) {
    ModelClass* c = ob_.FindClassByQualifiedName(cls);
    if (!c) return nullptr;
    for (Slot* slot : c->Slots()) {
      if (slot->GetName() == name) return slot;
    }
    return nullptr;
  }
};

// The C++ include directory of g++ (the first "/c++/" directory of its search list).
std::string CompilerIncludeDirectory() {
  // The search list is part of what -v prints to the error output, hence the redirection.
  // /dev/null is an empty source, so nothing else is needed to run the preprocessor.
  FILE* p = popen("g++ -x c++ -E -v /dev/null 2>&1", "r");
  if (!p) return {};
  std::string dir;
  char line[4096];
  bool inList = false;
  // The output is read to its end even after a directory has been found, and the test on "dir"
  // keeps the first match.
  while (std::fgets(line, sizeof line, p)) {
    std::string l(line);
    if (l.find("search starts here") != std::string::npos) inList = true;
    if (l.find("End of search list") != std::string::npos) inList = false;
    if (inList && dir.empty() && l.find("/c++/") != std::string::npos) {
      // The entries are indented and end in a line break. Both have to go, or the path would not
      // name a directory.
      l.erase(0, l.find_first_not_of(' '));
      l.erase(l.find_last_not_of("\r\n ") + 1);
      // An entry that does not exist leaves "dir" empty, so a later one can still be taken. If
      // none fits, the empty result makes the tests skip.
      if (std::filesystem::is_directory(l)) dir = l;
    }
  }
  pclose(p);
  return dir;
}

// Each objectbase's import reads its own macro list: a listed macro in a class head is
// dropped, an unlisted one is kept in the head, whichever objectbase imported last.
TEST_F(RealHeaders, TwoObjectbasesImportWithTheirOwnMacros) {
  TempDir dir;
  const std::string path = dir.File("box.h");
  WriteText(path, "class ALIGNED(8) Box { int x; };\n");
  LoadMacros({"ALIGNED"});
  Objectbase plain;
  IniFile noMacros;
  // The second objectbase loads a macro list as well, but from settings without any entry, so
  // ALIGNED is unknown to it.
  plain.CppMacros().Load(noMacros, [](int32_t id) { return LoadResourceString(id); });
  const auto head = [&](Objectbase& ob) {
    SourceImportChoices choices;
    choices.mode = kImportSelectedOnly;
    ImportFiles(ob, {path}, choices, nullptr);
    ModelClass* box = ob.FindClassByQualifiedName("Box");
    // A missing class gives a text of its own, since an empty string is the expected result for
    // the objectbase that lists the macro.
    return box ? box->GetClassHeadText().Str() : std::string("no class");
  };
  // The imports alternate, so from the second one on each runs straight after the other
  // objectbase's. A macro list shared between them would show as a wrong head in one of the
  // rounds.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(head(ob_), "");
    EXPECT_EQ(head(plain), "ALIGNED(8)");
  }
  EXPECT_EQ(ErrorCount(), 0) << (services_.Texts().empty() ? "" : services_.Texts().front());
  plain.GetModuleLists()->DeleteAllModules();
}

TEST_F(RealHeaders, AHandWrittenLibraryHeader) {
  LoadMacros({"LIB_EXPORT"});
  // The path is built from the source directory, so the test does not depend on the directory it
  // is started in.
  Import({std::string(ZUV_SOURCE_DIR) + "/tests/fixtures/importer/library.h"});
  EXPECT_EQ(ErrorCount(), 0) << (services_.Texts().empty() ? "" : services_.Texts().front());
  struct Row {
    const char* cls;
    const char* member;
  };
  // Members of nested classes are looked up under the qualified name, as in "Map::Entry". Only
  // their presence is checked here; the details of a few follow below.
  const Row rows[] = {
      {"Map", "Map"},        {"Map", "operator []"},    {"Map", "contains"},
      {"Map", "size"},       {"Map", "entries"},        {"Map", "count"},
      {"Map::Entry", "key"}, {"Map::Entry", "value"},   {"Stream", "Stream"},
      {"Stream", "~Stream"}, {"Stream", "operator <<"}, {"Stream", "opened"},
  };
  for (const Row& r : rows)
    EXPECT_NE(Member(r.cls, r.member), nullptr) << r.cls << "::" << r.member;
  EXPECT_EQ(ob_.FindClassByQualifiedName("Map")->GetTemplateParameters(), "class K, class V");
  // Only LIB_EXPORT is in the macro list, so LIB_API is kept as text in the class head.
  EXPECT_EQ(ob_.FindClassByQualifiedName("Stream")->GetClassHeadText(), "LIB_API");
  // The parameter list has to keep the default arguments.
  EXPECT_EQ(Member("Stream", "Stream")->GetParameterList(), "Mode mode = Read, Size buffer = 4096");
  EXPECT_EQ(Member("Stream", "opened")->GetInitialValue(), "0");
  EXPECT_TRUE(Member("Map", "contains")->IsConst());
  EXPECT_NE(ob_.FindDatatype("Size"), nullptr);
  ASSERT_NE(ob_.FindDatatype("Mode"), nullptr);
  EXPECT_EQ(ob_.FindDatatype("Mode")->Elements().Count(), 2);

  // The module is found by the bare file name, although the import was given a full path.
  Module* module = ob_.GetModelStore().FindModuleByFileName("library.h");
  ASSERT_NE(module, nullptr);
  // The guard's symbol is held as a property of the module.
  EXPECT_EQ(module->GetIncludeBlocker(), "LIBRARY_H");
  std::vector<std::string> entries;
  for (ModuleElement* element : module->Elements()) {
    if (element->GetKind() == ModuleElementKind::kUserEntry)
      entries.push_back(static_cast<UserEntry*>(element)->GetText().Str());
  }
  // The opening and closing lines of the linkage block and of the namespace are entries of their
  // own, so their order around the functions matters. Comparing the whole list also shows that no
  // class or datatype was left behind as text.
  const std::vector<std::string> expected = {
      "extern \"C\" {",  "int lib_init(const char *name, int flags = 0);\n", "}",
      "namespace lib {", "inline int twice(int x)\n{\n return 2 * x; \n}\n", "}"};
  EXPECT_EQ(entries, expected);
}

TEST_F(RealHeaders, LibraryHeadersOfTheCompiler) {
  const std::string dir = CompilerIncludeDirectory();
  if (dir.empty()) GTEST_SKIP() << "no C++ include directory found through g++";
  LoadMacros({"_GLIBCXX_VISIBILITY", "_GLIBCXX_NOEXCEPT_IF", "_GLIBCXX_DEPRECATED_SUGGEST",
              "__attribute__", "_GLIBCXX20_DEPRECATED_SUGGEST", "__glibcxx_requires_valid_range"});
  Import({dir + "/bits/stl_pair.h", dir + "/bits/stl_list.h", dir + "/bits/stl_vector.h"});
  // Only names that these headers are known to declare are checked, because the rest of their text
  // differs between compiler releases.
  for (const char* cls : {"pair", "list", "vector", "_List_node_base"}) {
    EXPECT_NE(ob_.FindClassByQualifiedName(cls), nullptr) << cls;
  }
  EXPECT_NE(Member("vector", "push_back"), nullptr);
  EXPECT_NE(Member("list", "push_front"), nullptr);
  EXPECT_NE(Member("pair", "first"), nullptr);
  // Whatever was not understood is reported with the file and a line.
  for (const ShownMessage& message : services_.MessagesOf(MessageKind::Error)) {
    const std::string& text = message.text;
    EXPECT_NE(text.find(dir + "/bits/stl_"), std::string::npos) << text;
    EXPECT_NE(text.find(".h("), std::string::npos) << text;
  }
}

// Without a macro list: a macro in a namespace head, a macro call without ";" before a
// namespace, and a base list under "#if" leave every class of the headers read.
TEST_F(RealHeaders, HeadersWithoutAMacroList) {
  const std::string dir = CompilerIncludeDirectory();
  const std::string testPart = "/usr/include/gtest/gtest-test-part.h";
  const std::string device = "/usr/include/x86_64-linux-gnu/qt6/QtCore/qiodevice.h";
  // All three places must be there, as the import takes them in one call. On a system that keeps
  // its headers elsewhere the test is skipped, not failed.
  if (dir.empty() || !std::filesystem::exists(testPart) || !std::filesystem::exists(device))
    GTEST_SKIP() << "the C++, GoogleTest or Qt headers are not installed";
  Import({dir + "/stdexcept", testPart, device});
  EXPECT_EQ(ErrorCount(), 0) << (services_.Texts().empty() ? "" : services_.Texts().front());
  for (const char* cls : {"logic_error", "runtime_error", "out_of_range", "TestPartResult",
                          "TestPartResultArray", "QIODevice"}) {
    EXPECT_NE(ob_.FindClassByQualifiedName(cls), nullptr) << cls;
  }
  EXPECT_EQ(ob_.FindClassByQualifiedName("Untitled"), nullptr);
  EXPECT_NE(Member("logic_error", "what"), nullptr);
  EXPECT_NE(Member("TestPartResult", "line_number"), nullptr);
  EXPECT_NE(Member("QIODevice", "isOpen"), nullptr);
  EXPECT_NE(Member("QIODevice", "readAll"), nullptr);
  ModelClass* qiodevice = ob_.FindClassByQualifiedName("QIODevice");
  ASSERT_NE(qiodevice, nullptr);
  // Fatal, because ItemAt counts from 1 and both results are dereferenced below.
  ASSERT_EQ(qiodevice->SuperclassLinks().Count(), 2);
  // The bases must come in the order of the declaration, with the one from the conditional part
  // first.
  EXPECT_EQ(qiodevice->SuperclassLinks().ItemAt(1)->GetClass()->GetName(), "QObject");
  EXPECT_EQ(qiodevice->SuperclassLinks().ItemAt(2)->GetClass()->GetName(), "QIODeviceBase");
}

}  // namespace
}  // namespace zuv::import_test
