// The help topics: reading a topic's title and help id, a folder of topics, search, and
// the program's own topics checked against their list and their links.
#include "foundation/help_topics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "support/temp_dir.h"

namespace zuv {
namespace {

// Each case runs through ParseHelpTopic with the same file name, so a wrong title, id or message
// can be traced to the text alone.
TEST(HelpTopicsTest, TopicLinesGiveTitleAndHelpId) {
  struct Case {
    const char* text;
    const char* title;
    std::optional<int32_t> helpId;
    // The cases separate an id line that says none, which is no problem, from a missing or
    // unreadable one, which leaves the id empty and is reported. A bad number is refused as a
    // whole: 26x does not become 26. A missing title falls back to the file name without .md, and
    // the id on the second line is still read, as the case with id 7 shows.
    const char* problem;  // a part of the problem noted, "" for none
  } cases[] = {
      {"# Edit slot\n<!-- help id: 265 -->\nText.\n", "Edit slot", 265, ""},
      {"# Edit slot\r\n<!-- help id: 265 -->\r\nText.\r\n", "Edit slot", 265, ""},
      {"# Using help\n<!-- help id: -2 -->\n", "Using help", -2, ""},
      {"#   Spaced  \n  <!-- help id:8848-->  \n", "Spaced", 8848, ""},
      {"# Editor window\n<!-- help id: none -->\n", "Editor window", std::nullopt, ""},
      {"# Bad\n<!-- help id: 26x -->\n", "Bad", std::nullopt, "\"26x\" is not a number"},
      {"# No id\nText.\n", "No id", std::nullopt, "second line"},
      {"Title without mark\n<!-- help id: 7 -->\n", "topic", 7, "first line"},
      {"", "topic", std::nullopt, "first line"},
  };
  for (const Case& c : cases) {
    std::string problem;
    const HelpTopic topic = ParseHelpTopic("topic.md", c.text, &problem);
    EXPECT_EQ(topic.title, c.title) << c.text;
    EXPECT_EQ(topic.helpId, c.helpId) << c.text;
    if (*c.problem) {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << c.text << ": " << problem;
      // rfind from position 0 can match just at the start, so this asks whether the message begins
      // with the file name.
      EXPECT_EQ(problem.rfind("topic.md", 0), 0u) << "the problem names the file: " << problem;
    } else {
      EXPECT_EQ(problem, "") << c.text;
    }
    EXPECT_EQ(topic.markdown, c.text) << "the text is kept as it stands";
  }
}

// Writes a small folder and loads it anew for each test. The word counts in these texts decide the
// ranking the search test expects, so a change of wording here can change the order there.
class HelpFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("index.md", "# Help index\n<!-- help id: 0 -->\n[Edit slot](265.md)\n");
    dir_.Write("265.md",
               "# Edit slot\n<!-- help id: 265 -->\nThe slot's Name and type. See the "
               "[Slot list](8848.md).\n");
    dir_.Write("8848.md",
               "# Class window\n<!-- help id: 8848 -->\nThe slot list shows each slot; a "
               "slot, a slot, a slot.\n");
    // Claims the id that 265.md already has, to show that a duplicate is reported and left out of
    // the topics.
    dir_.Write("twin.md", "# Twin\n<!-- help id: 265 -->\nSame id.\n");
    dir_.Write("editor.md", "# Editor window\n<!-- help id: none -->\nEditing a file.\n");
    dir_.Write("topics.txt", "not a topic\n");
    ASSERT_TRUE(topics_.Load(dir_.Path()));
  }
  // Keeps the order Search returned, so comparing the titles checks the ranking as well as the
  // hits.
  std::vector<std::string> Titles(std::string_view query) const {
    std::vector<std::string> titles;
    for (const HelpTopic* topic : topics_.Search(query)) titles.push_back(topic->title);
    return titles;
  }

  TempDir dir_;
  HelpTopics topics_;
};

TEST_F(HelpFolderTest, TopicsByIdAndFileNameAndTheProblemsOfTheFolder) {
  EXPECT_EQ(topics_.Topics().size(), 4u) << "only .md files, the twin left out";
  ASSERT_NE(topics_.Index(), nullptr);
  EXPECT_EQ(topics_.Index()->fileName, "index.md");
  // The index answers to -1 although its own id line says 0.
  EXPECT_EQ(topics_.FindById(kHelpIdIndex), topics_.Index()) << "-1 asks for the index";
  ASSERT_NE(topics_.FindById(265), nullptr);
  EXPECT_EQ(topics_.FindById(265)->fileName, "265.md") << "the first file keeps its id";
  EXPECT_EQ(topics_.FindById(4711), nullptr);
  // A topic without an id can still be reached by its file name.
  ASSERT_NE(topics_.FindByFile("editor.md"), nullptr);
  EXPECT_FALSE(topics_.FindByFile("editor.md")->helpId.has_value());
  EXPECT_EQ(topics_.FindByFile("topics.txt"), nullptr);
  ASSERT_EQ(topics_.Problems().size(), 1u);
  EXPECT_EQ(topics_.Problems()[0], "help id 265 is in 265.md and in twin.md");

  // A folder that cannot be loaded gives false, an error naming the path, and an empty set of
  // topics.
  HelpTopics missing;
  std::string error;
  EXPECT_FALSE(missing.Load(dir_.File("nothing"), &error));
  EXPECT_NE(error.find(dir_.File("nothing")), std::string::npos) << error;
  EXPECT_TRUE(missing.IsEmpty());
}

TEST_F(HelpFolderTest, SearchFindsEveryWordInTextOrTitleButNotInLinksOrIds) {
  EXPECT_EQ(Titles("EDITING"), (std::vector<std::string>{"Editor window"}));
  // Title hits first, then by how often the words occur.
  EXPECT_EQ(Titles("slot"), (std::vector<std::string>{"Edit slot", "Class window", "Help index"}));
  // Edit slot has just one of the two words in its title, and that does not put it first. Class
  // window has slot five times and list once in its text, more than Edit slot has. Help index
  // drops out because it lacks list.
  EXPECT_EQ(Titles("slot list"), (std::vector<std::string>{"Class window", "Edit slot"}));
  EXPECT_EQ(Titles("slot editing"), std::vector<std::string>{}) << "every word must occur";
  // 8848 stands in the id line of Class window and in the link target in 265.md, and neither may
  // count as a hit.
  EXPECT_EQ(Titles("8848"), std::vector<std::string>{}) << "ids and link targets are no text";
  // A query of blanks has no words and must find nothing, not every topic.
  EXPECT_EQ(Titles("  "), std::vector<std::string>{});
}

#ifdef ZUV_SOURCE_DIR
// The program's topics: each reads cleanly, every link leads to a topic, and the list of
// topics and the files agree both ways.
TEST(HelpContentTest, TopicsListAndLinksAgreeWithTheFiles) {
  const std::string dir = std::string(ZUV_SOURCE_DIR) + "/resources/help";
  HelpTopics topics;
  ASSERT_TRUE(topics.Load(dir));
  // ADD_FAILURE does not stop the test, so one run reports all the problems of the folder.
  for (const std::string& problem : topics.Problems()) ADD_FAILURE() << problem;
  ASSERT_NE(topics.Index(), nullptr);
  ASSERT_NE(topics.FindById(kHelpIdHelpOnHelp), nullptr);

  // The first group takes the link target up to a #, the second the optional fragment:
  // ](8848.md#top) gives 8848.md.
  const std::regex link(R"(\]\(([^)#]*)(#[^)]*)?\))");
  for (const HelpTopic& topic : topics.Topics()) {
    for (std::sregex_iterator it(topic.markdown.begin(), topic.markdown.end(), link), end;
         it != end; ++it) {
      const std::string target = (*it)[1];
      // Targets with a scheme lead out of the help folder and are not looked up.
      if (target.find("://") != std::string::npos) continue;
      EXPECT_NE(topics.FindByFile(target), nullptr) << topic.fileName << " links to " << target;
    }
  }

  std::ifstream list(dir + "/topics.txt");
  ASSERT_TRUE(list) << dir << "/topics.txt";
  std::set<std::string> listed;
  std::string line;
  while (std::getline(list, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string id, file, title;
    // Three fields separated by tabs are required. An empty title at the end of the line makes the
    // last read fail, and so the test.
    ASSERT_TRUE(std::getline(fields, id, '\t') && std::getline(fields, file, '\t') &&
                std::getline(fields, title, '\t'))
        << line;
    const HelpTopic* topic = topics.FindByFile(file);
    if (!topic) {
      ADD_FAILURE() << "topics.txt names " << file << ", which is no topic";
      continue;
    }
    // An empty id never equals a number, so a topic whose id line says none fails here if it is
    // listed.
    EXPECT_EQ(topic->helpId, std::stoi(id)) << file;
    EXPECT_EQ(topic->title, title) << file;
    listed.insert(file);
  }
  // The other direction: a topic with an id must be in the list, while one without an id may be
  // absent.
  for (const HelpTopic& topic : topics.Topics()) {
    if (topic.helpId) {
      EXPECT_EQ(listed.count(topic.fileName), 1u) << topic.fileName << " is not in topics.txt";
    }
  }
}
#endif

}  // namespace
}  // namespace zuv
