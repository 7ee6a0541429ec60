/*
 * Loads a folder of Markdown topics into memory and answers look-ups by help id, by file name and
 * by search words. Load reads the files in name order and hands each text to ParseHelpTopic, which
 * takes title and id from the first two lines and prepares the lower-case text that Search counts
 * words in. The look-ups return pointers into the topic list, so they hold only until the next
 * Load. Flaws in single files are collected as problems and do not stop the loading.
 */
#include "foundation/help_topics.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/paths.h"

namespace zuv {

namespace {

constexpr std::string_view kIdLineStart = "<!-- help id:";
constexpr std::string_view kIdLineEnd = "-->";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char matters: tolower is undefined for the negative values a plain char
  // can have for non-ASCII bytes.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string_view TrimTopicText(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// The line at pos (without its end) and the position after it.
std::string_view LineAt(std::string_view text, size_t& pos) {
  // At the end of the text this gives an empty line and leaves pos there, so a file of one line
  // simply has an empty second line.
  const size_t end = text.find('\n', pos);
  std::string_view line =
      text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
  pos = end == std::string_view::npos ? text.size() : end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// What search reads: no comments, no link targets, lower case.
std::string PlainText(std::string_view markdown) {
  std::string plain;
  plain.reserve(markdown.size());
  size_t i = 0;
  while (i < markdown.size()) {
    if (markdown.compare(i, 4, "<!--") == 0) {
      const size_t end = markdown.find("-->", i);
      // A comment that is never closed hides the rest of the text from search.
      i = end == std::string_view::npos ? markdown.size() : end + 3;
      continue;
    }
    if (markdown.compare(i, 2, "](") == 0) {
      const size_t end = markdown.find(')', i);
      if (end != std::string_view::npos) {
        // The space keeps the link text apart from what follows: "[Foo](a.md)bar" becomes "[foo
        // bar". Without a closing bracket the characters stay as ordinary text.
        plain += ' ';
        i = end + 1;
        continue;
      }
    }
    plain += markdown[i++];
  }
  return Lower(plain);
}

// Counts occurrences that do not overlap, also inside longer words: "aa" is in "aaaa" twice. The
// word must not be empty, or the search would never move on.
size_t CountOf(std::string_view text, std::string_view word) {
  size_t count = 0;
  for (size_t pos = text.find(word); pos != std::string_view::npos;
       pos = text.find(word, pos + word.size())) {
    ++count;
  }
  return count;
}

}  // namespace

// Always yields a topic, falling back to the file's name as title and to no id. Pass problem in
// empty: the id checks write to it only while it is empty, so the first flaw found is the one
// reported.
HelpTopic ParseHelpTopic(std::string fileName, std::string text, std::string* problem) {
  HelpTopic topic;
  topic.fileName = std::move(fileName);
  size_t pos = 0;
  const std::string_view first = LineAt(text, pos);
  const std::string_view second = LineAt(text, pos);
  if (first.size() > 2 && first.substr(0, 2) == "# ") {
    topic.title = std::string(TrimTopicText(first.substr(2)));
  } else {
    topic.title = GetBaseName(topic.fileName);
    if (problem) *problem = topic.fileName + ": the first line is not \"# Title\"";
  }
  const std::string_view idLine = TrimTopicText(second);
  if (idLine.substr(0, kIdLineStart.size()) == kIdLineStart && idLine.size() >= kIdLineEnd.size() &&
      idLine.substr(idLine.size() - kIdLineEnd.size()) == kIdLineEnd) {
    // The subtraction cannot wrap, because the two markers cannot overlap. For "<!-- help id: 265
    // -->", 21 characters less 13 and 3 leave " 265 ", trimmed to "265".
    const std::string_view value = TrimTopicText(idLine.substr(
        kIdLineStart.size(), idLine.size() - kIdLineStart.size() - kIdLineEnd.size()));
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), id);
    // The whole value must be the number: "12x" stops early and an id too large for 32 bits sets
    // ec, so both leave the topic without an id.
    if (ec == std::errc() && end == value.data() + value.size()) {
      topic.helpId = id;
    } else if (value != "none" && problem && problem->empty()) {
      *problem = topic.fileName + ": help id \"" + std::string(value) + "\" is not a number";
    }
  } else if (problem && problem->empty()) {
    *problem = topic.fileName + ": the second line is not \"<!-- help id: N -->\"";
  }
  // Must come before the move below, which empties text and ends the use of the views into it.
  topic.plainText = PlainText(text);
  topic.markdown = std::move(text);
  return topic;
}

bool HelpTopics::Load(const std::string& directory, std::string* error) {
  directory_ = directory;
  topics_.clear();
  problems_.clear();
  std::error_code ec;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (GetExtension(name) == "md") names.push_back(name);
  }
  // Covers a folder that cannot be opened and a failure part way through; either way the old
  // topics are already gone.
  if (ec) {
    if (error) *error = directory + ": " + ec.message();
    return false;
  }
  // Directory order is unspecified; sorting makes it predictable which file keeps an id that two
  // of them claim: the first by name.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::string text;
    std::string reason;
    if (!ReadWholeFile(JoinPath(directory, name), text, &reason)) {
      problems_.push_back(name + ": " + reason);
      continue;
    }
    std::string problem;
    HelpTopic topic = ParseHelpTopic(name, std::move(text), &problem);
    if (!problem.empty()) problems_.push_back(problem);
    if (topic.helpId) {
      if (const HelpTopic* other = FindById(*topic.helpId)) {
        problems_.push_back("help id " + std::to_string(*topic.helpId) + " is in " +
                            other->fileName + " and in " + name);
        continue;
      }
    }
    topics_.push_back(std::move(topic));
  }
  return true;
}

const HelpTopic* HelpTopics::FindById(int32_t helpId) const {
  if (helpId == kHelpIdIndex) helpId = kHelpIdIndexTopic;
  for (const HelpTopic& topic : topics_) {
    // A topic without an id never matches, as an empty optional equals no number.
    if (topic.helpId == helpId) return &topic;
  }
  return nullptr;
}

const HelpTopic* HelpTopics::FindByFile(std::string_view fileName) const {
  for (const HelpTopic& topic : topics_) {
    if (topic.fileName == fileName) return &topic;
  }
  return nullptr;
}

std::vector<const HelpTopic*> HelpTopics::Search(std::string_view query) const {
  std::vector<std::string> words;
  const std::string lower = Lower(query);
  for (size_t pos = 0; pos < lower.size();) {
    while (pos < lower.size() && std::isspace(static_cast<unsigned char>(lower[pos]))) ++pos;
    size_t end = pos;
    while (end < lower.size() && !std::isspace(static_cast<unsigned char>(lower[end]))) ++end;
    if (end > pos) words.push_back(lower.substr(pos, end - pos));
    pos = end;
  }
  struct Hit {
    const HelpTopic* topic;
    bool inTitle;
    size_t count;
  };
  std::vector<Hit> hits;
  // Without this, a blank query would match every topic.
  if (words.empty()) return {};
  for (const HelpTopic& topic : topics_) {
    const std::string title = Lower(topic.title);
    bool all = true;
    bool inTitle = true;
    size_t count = 0;
    for (const std::string& word : words) {
      // A word missing from the text rules the topic out, even if a title taken from the file name
      // holds it.
      const size_t n = CountOf(topic.plainText, word);
      if (n == 0) {
        all = false;
        break;
      }
      count += n;
      inTitle = inTitle && title.find(word) != std::string::npos;
    }
    if (all) hits.push_back({&topic, inTitle, count});
  }
  // Topics equal in all three respects stay in file name order, since the sort is stable.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.inTitle != b.inTitle) return a.inTitle;
    if (a.count != b.count) return a.count > b.count;
    return a.topic->title < b.topic->title;
  });
  std::vector<const HelpTopic*> found;
  for (const Hit& hit : hits) found.push_back(hit.topic);
  return found;
}

}  // namespace zuv
