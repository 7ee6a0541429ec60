#pragma once
// The keyword table: the spelling the generator writes for each of 19 keyword roles,
// and the user's definitions that replace a role's spelling by another word. The
// importer asks it whether a word stands for a keyword.
#include <cstdint>
#include <string_view>

#include "foundation/char_string.h"
#include "foundation/object_list.h"
#include "scanner/keyword_matcher.h"

namespace zuv {

class IniFile;

enum class PreProcessorRole : uint8_t {
  kUnspecified = 0,
  kTypedef = 1,
  kEnum = 2,
  kExtern = 3,
  kStatic = 4,
  kBeginBody = 5,
  kEndBody = 6,
  kBeginClassbody = 7,
  kEndClassbody = 8,
  kInherits = 9,
  kVirtual = 10,
  kPure = 11,
  kPublic = 12,
  kProtected = 13,
  kPrivate = 14,
  kFriend = 15,
  kTemplate = 16,
  kInline = 17,
  kConst = 18,
};
constexpr int kPreProcessorRoleCount = 19;

// The role's name ("BeginBody") and default spelling ("{"); the empty text out of range.
const char* PreProcessorRoleName(PreProcessorRole role);
const char* PreProcessorDefaultSpelling(PreProcessorRole role);
// The role whose name equals the text exactly; kUnspecified when none does.
PreProcessorRole PreProcessorRoleFromName(std::string_view name);

// One user definition: the spelling stands for the meaning when read back and replaces
// the role's spelling in generated text (role 0 replaces nothing).
class KeywordDefinition : public ListObject {
 public:
  KeywordDefinition() = default;
  KeywordDefinition(std::string_view spelling, std::string_view meaning,
                    PreProcessorRole role = PreProcessorRole::kUnspecified)
      : Spelling(spelling), Meaning(meaning), Role(role) {}
  CharString Spelling;
  CharString Meaning;
  PreProcessorRole Role = PreProcessorRole::kUnspecified;
};

class PreProcessorDefinitions {
 public:
  static constexpr const char* kIniGroup = "PreProcessorDefinitions";

  PreProcessorDefinitions() = default;
  virtual ~PreProcessorDefinitions() = default;
  PreProcessorDefinitions(const PreProcessorDefinitions&) = delete;
  PreProcessorDefinitions& operator=(const PreProcessorDefinitions&) = delete;

  // The first definition's spelling for the role, else the default spelling.
  const char* GetSpelling(PreProcessorRole role) const;
  // 0 when the token stands for the keyword (equal, or the first definition spelled as
  // the token means the keyword), 1 when not.
  int Matches(std::string_view token, std::string_view keyword) const;
  // Appends a definition; the table owns it.
  void AddDefinition(KeywordDefinition* definition);
  void Clear() { definitions_.DeleteAll(); }
  const ObjectListOf<KeywordDefinition>& Definitions() const { return definitions_; }
  int32_t Count() const { return definitions_.Count(); }

  // Group "PreProcessorDefinitions": Count, then Def0, Def1, ... as
  // spelling#meaning[#role name]. Save leaves keys of a longer old table in place.
  void Save(IniFile& ini) const;
  // Replaces the definitions by those of the group; entries without a "#" or with an
  // empty spelling are passed over. Answers the number read.
  int32_t Load(IniFile& ini);

 private:
  ObjectListOf<KeywordDefinition> definitions_{Ownership::Owns};
};

// The program's one table.
PreProcessorDefinitions& GetPreProcessorDefinitions();
// The table as the importer's keyword matcher (the app hands it to each objectbase).
const KeywordMatcher& PreProcessorDefinitionsMatcher();

}  // namespace zuv
