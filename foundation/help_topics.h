#pragma once
// The help topics: one Markdown file a topic in the help folder, its first line "# Title",
// its second "<!-- help id: N -->" (or "none" for a topic reached only by its links).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

// The help ids that are no dialog or window: the index (asked for as -1, kept as 0) and
// the topic on using help.
inline constexpr int32_t kHelpIdIndex = -1;
inline constexpr int32_t kHelpIdIndexTopic = 0;
inline constexpr int32_t kHelpIdHelpOnHelp = -2;
// The folder of the topics beside the program.
inline constexpr char kHelpFolderName[] = "help";

struct HelpTopic {
  std::string fileName;  // "265.md"
  std::string title;
  std::optional<int32_t> helpId;
  std::string markdown;   // the file as it stands
  std::string plainText;  // lower case, without the id line and link targets: what search reads
};

class HelpTopics {
 public:
  // Reads every ".md" file of the folder. False with the reason when the folder cannot be
  // read; a file that cannot be read or lacks its lines is noted in Problems() and the
  // rest are kept.
  bool Load(const std::string& directory, std::string* error = nullptr);

  const std::string& Directory() const { return directory_; }
  const std::vector<HelpTopic>& Topics() const { return topics_; }
  const std::vector<std::string>& Problems() const { return problems_; }
  bool IsEmpty() const { return topics_.empty(); }

  // The topic of a help id (-1 is the index), or null.
  const HelpTopic* FindById(int32_t helpId) const;
  const HelpTopic* FindByFile(std::string_view fileName) const;
  const HelpTopic* Index() const { return FindById(kHelpIdIndexTopic); }

  // The topics that hold every word of the query (case does not count): those with the
  // words in their title first, then by how often the words occur, then by title.
  std::vector<const HelpTopic*> Search(std::string_view query) const;

 private:
  std::string directory_;
  std::vector<HelpTopic> topics_;
  std::vector<std::string> problems_;
};

// Reads one topic from a file's text; the problem, when the lines are missing, in problem.
HelpTopic ParseHelpTopic(std::string fileName, std::string text, std::string* problem);

}  // namespace zuv
