/*
 * Translates between keyword roles, their names, the spellings written for them and the words
 * users put in their place. Lookups go through the list of definitions in order and the first hit
 * decides, so the order in which definitions were added, saved and loaded matters. Save and Load
 * carry the list through one group of an ini file. The program shares a single table, and the
 * matcher at the end asks that table on every call, so a changed definition takes effect at once.
 */
#include "model/modules/pre_processor_definitions.h"

#include <string>

#include "platform/ini_file.h"
#include "scanner/keyword_matcher.h"

namespace zuv {

namespace {

// Indexed by the role's number, so the order must follow PreProcessorRole. Save writes these names
// and Load looks them up: a renamed entry would make definitions stored under the old name load as
// kUnspecified.
constexpr const char* kRoleNames[kPreProcessorRoleCount] = {
    "unspecified",    "typedef",      "enum",     "extern",  "static", "BeginBody", "EndBody",
    "BeginClassbody", "EndClassbody", "inherits", "virtual", "pure",   "public",    "protected",
    "private",        "friend",       "template", "inline",  "const"};

constexpr const char* kDefaultSpellings[kPreProcessorRoleCount] = {
    "unspecified", "typedef", "enum",     "extern",  "static", "{",      "}",
    "{",           "};",      ":",        "virtual", "=0",     "public", "protected",
    "private",     "friend",  "template", "inline",  "const"};

// The enum's underlying type is unsigned, so only the upper bound needs a test.
bool InRange(PreProcessorRole role) {
  return static_cast<int>(role) < kPreProcessorRoleCount;
}

}  // namespace

const char* PreProcessorRoleName(PreProcessorRole role) {
  return InRange(role) ? kRoleNames[static_cast<int>(role)] : "";
}

const char* PreProcessorDefaultSpelling(PreProcessorRole role) {
  return InRange(role) ? kDefaultSpellings[static_cast<int>(role)] : "";
}

PreProcessorRole PreProcessorRoleFromName(std::string_view name) {
  for (int i = 0; i < kPreProcessorRoleCount; ++i) {
    if (name == kRoleNames[i]) return static_cast<PreProcessorRole>(i);
  }
  return PreProcessorRole::kUnspecified;
}

// The pointer may lead into a definition's own text, so it must not be kept across Clear or Load,
// which delete the definitions.
const char* PreProcessorDefinitions::GetSpelling(PreProcessorRole role) const {
  for (KeywordDefinition* definition : definitions_) {
    if (definition->Role == role) return definition->Spelling.c_str();
  }
  return PreProcessorDefaultSpelling(role);
}

int PreProcessorDefinitions::Matches(std::string_view token, std::string_view keyword) const {
  if (token == keyword) return 0;
  for (KeywordDefinition* definition : definitions_) {
    // The first definition with this spelling settles the answer, even if a later one gives the
    // same word another meaning. With PUBLIC defined as public, the token PUBLIC yields 0 for
    // public and 1 for private.
    if (definition->Spelling.View() == token) return definition->Meaning.View() == keyword ? 0 : 1;
  }
  return 1;
}

void PreProcessorDefinitions::AddDefinition(KeywordDefinition* definition) {
  if (definition) definitions_.Append(definition);
}

void PreProcessorDefinitions::Save(IniFile& ini) const {
  ini.SetGroup(kIniGroup);
  ini.WriteKey("Count", std::to_string(definitions_.Count()));
  int32_t index = 0;
  for (KeywordDefinition* definition : definitions_) {
    std::string value(definition->Spelling.View());
    value += '#';
    value += definition->Meaning.View();
    // A missing third part is read back as kUnspecified, so leaving it out loses nothing.
    if (definition->Role != PreProcessorRole::kUnspecified) {
      value += '#';
      value += PreProcessorRoleName(definition->Role);
    }
    ini.WriteKey("Def" + std::to_string(index++), value);
  }
}

int32_t PreProcessorDefinitions::Load(IniFile& ini) {
  // The old definitions go before Count is read, so a missing or non-numeric Count leaves the
  // table empty.
  definitions_.DeleteAll();
  ini.SetGroup(kIniGroup);
  long count = 0;
  try {
    count = std::stol(ini.ReadKey("Count"));
  } catch (...) {
    return 0;
  }
  // The count is bounded by the keys the group holds.
  const long keys = static_cast<long>(ini.GetKeyCount());
  if (count > keys) count = keys;
  for (long i = 0; i < count; ++i) {
    const std::string value = ini.ReadKey("Def" + std::to_string(i));
    const size_t first = value.find('#');
    if (first == std::string::npos || first == 0) continue;
    const size_t second = value.find('#', first + 1);
    std::string_view all(value);
    // For "BEGIN#{#BeginBody" the marks are at 5 and 7: the meaning is the 7 - 5 - 1 = 1 character
    // between them, and the role name starts at 8.
    std::string_view meaning = all.substr(
        first + 1, second == std::string::npos ? std::string_view::npos : second - first - 1);
    PreProcessorRole role = PreProcessorRole::kUnspecified;
    if (second != std::string::npos) role = PreProcessorRoleFromName(all.substr(second + 1));
    definitions_.Append(new KeywordDefinition(all.substr(0, first), meaning, role));
  }
  return definitions_.Count();
}

PreProcessorDefinitions& GetPreProcessorDefinitions() {
  static PreProcessorDefinitions table;
  return table;
}

namespace {

class TableMatcher : public KeywordMatcher {
 public:
  bool StandsFor(std::string_view token, std::string_view keyword) const override {
    return GetPreProcessorDefinitions().Matches(token, keyword) == 0;
  }
  std::string_view ConstSpelling() const override {
    return GetPreProcessorDefinitions().GetSpelling(PreProcessorRole::kConst);
  }
};

}  // namespace

const KeywordMatcher& PreProcessorDefinitionsMatcher() {
  static const TableMatcher matcher;
  return matcher;
}

}  // namespace zuv
