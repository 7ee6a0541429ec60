// The program finds its resource libraries beside it, and ends without them.
#include "app/startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "platform/paths.h"
#include "platform/testing/test_services.h"
#include "print/rtf_writer.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

TEST(AppStartup, ResourcesLoadFromTheProgramDirectory) {
  TestServices services;
  MainApplication app(services);
  app.SetProgramDirectory(FindProgramDirectory());
  LoadResourcesOrEnd(app);
  EXPECT_TRUE(app.MainResources().IsLoaded());
  EXPECT_TRUE(app.SecondResources().IsLoaded());
  EXPECT_TRUE(services.Messages().empty());
}

TEST(AppStartup, MissingResourceLibraryEndsTheProgram) {
  std::string program = FindProgramDirectory();
  TempDir temp;
  const std::string& dir = temp.Path();
  // Neither library, then only the second one missing.
  for (bool withMain : {false, true}) {
    SCOPED_TRACE(withMain);
    if (withMain) {
      ASSERT_TRUE(CopyFileTo(JoinPath(program, "zuvres.txt"), dir + "/zuvres.txt"));
    }
    TestServices services;
    MainApplication app(services);
    app.SetProgramDirectory(dir);
    try {
      LoadResourcesOrEnd(app);
      ADD_FAILURE() << "the program went on without its resources";
    } catch (const FatalError& e) {
      EXPECT_STREQ(e.what(), "Resource not loaded. Check if ZUV is installed properly.");
    }
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].kind, MessageKind::Fatal);
  }
}

// Where the source names the text ids it loads: the resource calls with a number and the
// text constants (k...Text..., the convention of every part), less the few names of that
// form that are no text ids.
std::map<int32_t, std::string> TextIdsNamedInTheSource() {
  const std::set<std::string> notTexts = {
      "kTextId",         "kCardMaxText",     "kTypeTextWidth",       "kLegacyTextFrom",
      "kLegacyTextsSix", "kLegacyTextUntil", "kCellTextMeasureOnly", "kCellTextDraw",
      "kCellTextMeasure"};
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  auto numberAt = [](const std::string& text, size_t at) {
    size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    return end > at ? std::stoi(text.substr(at, end - at)) : -1;
  };
  std::map<int32_t, std::string> ids;
  const std::filesystem::path root(ZUV_SOURCE_DIR);
  for (const char* folder :
       {"platform", "foundation", "scanner", "model", "objectbase", "generator", "importer",
        "editor", "windows", "print", "frame", "dialogs", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string source = text.str();
      const std::string where = entry.path().lexically_relative(root).string();
      const std::string constant = "constexpr int32_t ";
      for (size_t at = source.find(constant); at != std::string::npos;
           at = source.find(constant, at + 1)) {
        size_t name = at + constant.size();
        size_t end = name;
        while (end < source.size() && isWord(source[end])) ++end;
        const std::string id = source.substr(name, end - name);
        if (id.find("Text") == std::string::npos || notTexts.count(id)) continue;
        if (source.compare(end, 3, " = ") != 0) continue;
        const int value = numberAt(source, end + 3);
        if (value >= 0) ids.emplace(value, where + " " + id);
      }
      for (const std::string call :
           {"LoadResourceString(", "LoadResourceText(", "FormatResourceText("}) {
        for (size_t at = source.find(call); at != std::string::npos;
             at = source.find(call, at + 1)) {
          const int value = numberAt(source, at + call.size());
          if (value >= 0) ids.emplace(value, where);
        }
      }
    }
  }
  for (int32_t id : rtf_text::UsedIds()) ids.emplace(id, "the RTF writer");
  return ids;
}

// No user meets "String not found": every id a part of the program asks for is in the
// resource files as shipped, and the RTF writer asks for nothing else.
TEST(AppStartup, EveryTextTheProgramAsksForIsInTheShippedResourceFiles) {
  TempDir home;
  setenv("ZUV_HOME", home.Path().c_str(), 1);
  TestServices services;
  ScopedServices scoped(services);
  MainApplication app(services);
  app.SetProgramDirectory(FindProgramDirectory());
  LoadResourcesOrEnd(app);
  SetApplication(&app);
  { RtfWriter writer; }
  EXPECT_TRUE(services.Texts().empty()) << services.Texts().front();
  const std::map<int32_t, std::string> ids = TextIdsNamedInTheSource();
  EXPECT_GT(ids.size(), 200u);
  for (const auto& [id, where] : ids) {
    services.ClearMessages();
    (void)LoadResourceString(id);
    EXPECT_TRUE(services.Texts().empty()) << id << " (" << where << ")";
  }
  SetApplication(nullptr);
  unsetenv("ZUV_HOME");
}

// The popup of a class node in the shipped texts: no two items shown together share a
// mnemonic, whichever of the toggled items stand in it.
TEST(AppStartup, TheClassPopupsMnemonicsAreUnique) {
  TestServices services;
  MainApplication app(services);
  app.SetProgramDirectory(FindProgramDirectory());
  LoadResourcesOrEnd(app);
  SetApplication(&app);
  auto mnemonic = [](const std::string& text) {
    const size_t at = text.find('~');
    return at + 1 < text.size() ? static_cast<char>(std::tolower(text[at + 1])) : '\0';
  };
  for (int32_t slotItem : {1176, 1177}) {
    for (int32_t subclassItem : {1178, 1179}) {
      std::map<char, int32_t> taken;
      for (int32_t id : {1010, 1105, 1011, 1012, 1013, 1014, 1015, 1016, 1017, slotItem,
                         subclassItem, 1228, 1229}) {
        const char key = mnemonic(LoadResourceString(id));
        ASSERT_NE(key, '\0') << id;
        const auto [where, fresh] = taken.emplace(key, id);
        EXPECT_TRUE(fresh) << id << " and " << where->second << " share '" << key << "'";
      }
    }
  }
  // The class window's Delete button leaves Alt+D to the Datatypes menu of its bar.
  EXPECT_EQ(std::string("fesdmvuowh").find(mnemonic(LoadResourceString(1643))), std::string::npos);
  EXPECT_TRUE(services.Texts().empty());
  SetApplication(nullptr);
}

}  // namespace
}  // namespace zuv
