// The keyword table: default spellings, user definitions, lookups and the ini group.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/modules/pre_processor_definitions.h"
#include "platform/ini_file.h"
#include "scanner/keyword_matcher.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

using R = PreProcessorRole;

// Flattens the table's own list into a vector, in table order, so that a test can count and index
// the definitions. Pointers are copied, not definitions.
std::vector<const KeywordDefinition*> All(const PreProcessorDefinitions& table) {
  std::vector<const KeywordDefinition*> out;
  for (const KeywordDefinition* d : table.Definitions()) out.push_back(d);
  return out;
}

TEST(ModulesKeywordTable, EveryRoleAnswersItsDefaultSpelling) {
  // Two pairs of roles need care: BeginBody and BeginClassbody share the spelling "{", while
  // EndBody is "}" and EndClassbody "};". A spelling therefore does not identify a role; the name
  // does, which is why the name is what is checked in both directions below.
  const struct {
    R role;
    const char* name;
    const char* spelling;
  } cases[] = {
      {R::kUnspecified, "unspecified", "unspecified"},
      {R::kTypedef, "typedef", "typedef"},
      {R::kEnum, "enum", "enum"},
      {R::kExtern, "extern", "extern"},
      {R::kStatic, "static", "static"},
      {R::kBeginBody, "BeginBody", "{"},
      {R::kEndBody, "EndBody", "}"},
      {R::kBeginClassbody, "BeginClassbody", "{"},
      {R::kEndClassbody, "EndClassbody", "};"},
      {R::kInherits, "inherits", ":"},
      {R::kVirtual, "virtual", "virtual"},
      {R::kPure, "pure", "=0"},
      {R::kPublic, "public", "public"},
      {R::kProtected, "protected", "protected"},
      {R::kPrivate, "private", "private"},
      {R::kFriend, "friend", "friend"},
      {R::kTemplate, "template", "template"},
      {R::kInline, "inline", "inline"},
      {R::kConst, "const", "const"},
  };
  // Ties the rows to the role count, so a role added without a row here stops the build.
  static_assert(std::size(cases) == kPreProcessorRoleCount);
  PreProcessorDefinitions table;
  for (const auto& c : cases) {
    EXPECT_STREQ(table.GetSpelling(c.role), c.spelling) << c.name;
    EXPECT_STREQ(PreProcessorRoleName(c.role), c.name);
    EXPECT_EQ(PreProcessorRoleFromName(c.name), c.role) << c.name;
  }
  // With 19 roles checked above, 19 is the first value past them. Both lookups answer an empty
  // string, not null, which EXPECT_STREQ would tell apart.
  EXPECT_STREQ(PreProcessorRoleName(static_cast<R>(19)), "");
  EXPECT_STREQ(table.GetSpelling(static_cast<R>(200)), "");
}

TEST(ModulesKeywordTable, RoleLookupIsExact) {
  EXPECT_EQ(PreProcessorRoleFromName("BeginClassbody"), R::kBeginClassbody);
  // An unknown name gives the same answer as the name "unspecified", so a caller cannot tell the
  // two apart from the result.
  EXPECT_EQ(PreProcessorRoleFromName("beginclassbody"), R::kUnspecified);
  EXPECT_EQ(PreProcessorRoleFromName("BeginClassbody "), R::kUnspecified);
  EXPECT_EQ(PreProcessorRoleFromName(""), R::kUnspecified);
}

TEST(ModulesKeywordTable, FirstDefinitionOfARoleWinsAndMatchingStopsAtTheFirstSpelling) {
  PreProcessorDefinitions table;
  table.AddDefinition(new KeywordDefinition("PUBLIC", "public", R::kPublic));
  table.AddDefinition(new KeywordDefinition("PUB2", "public", R::kPublic));
  // The same spelling now stands for two keywords, which sets the two lookups against each other:
  // by role it is found for both, by spelling just for the first.
  table.AddDefinition(new KeywordDefinition("PUBLIC", "private", R::kPrivate));
  table.AddDefinition(new KeywordDefinition("CLASS", "class"));
  EXPECT_STREQ(table.GetSpelling(R::kPublic), "PUBLIC");
  EXPECT_STREQ(table.GetSpelling(R::kPrivate), "PUBLIC");
  // A role without a definition of its own falls back to its default, even when the table is not
  // empty.
  EXPECT_STREQ(table.GetSpelling(R::kConst), "const");

  // Zero means a match and 1 means none, as in a string comparison, so the result must not be read
  // as a truth value.
  EXPECT_EQ(table.Matches("PUBLIC", "public"), 0);
  // The search ends at the first entry spelled PUBLIC, which means "public"; the later one for
  // "private" is not reached, although GetSpelling gives PUBLIC for that role.
  EXPECT_EQ(table.Matches("PUBLIC", "private"), 1);
  // A token that is no spelling in the table is compared with the keyword itself, so plain "class"
  // still matches beside the user's CLASS.
  EXPECT_EQ(table.Matches("class", "class"), 0);
  EXPECT_EQ(table.Matches("CLASS", "class"), 0);
  EXPECT_EQ(table.Matches("Class", "class"), 1);
  // The arguments are not interchangeable: the token comes first, the keyword second.
  EXPECT_EQ(table.Matches("public", "PUBLIC"), 1);

  PreProcessorDefinitions empty;
  EXPECT_EQ(empty.Matches("union", "union"), 0);
  EXPECT_EQ(empty.Matches("PUBLIC", "public"), 1);
}

TEST(ModulesKeywordTable, IniGroupRoundTrip) {
  TempDir dir;
  const std::string path = dir.File("keywords.ini");
  {
    // This table and ini object end with the block, so the second half sees just what reached the
    // disk.
    PreProcessorDefinitions table;
    table.AddDefinition(new KeywordDefinition("PUBLIC", "public", R::kPublic));
    table.AddDefinition(new KeywordDefinition("BEGIN", "{", R::kBeginBody));
    table.AddDefinition(new KeywordDefinition("INTERFACE", "class"));
    IniFile ini(path);
    // Fills the keys in memory and leaves its group selected, so the reads below need no SetGroup.
    // The file itself is written by ini.Save().
    table.Save(ini);
    EXPECT_EQ(ini.ReadKey("Count"), "3");
    // The form is spelling#keyword#role name. An unspecified role drops the last field together
    // with its separator, as Def2 shows.
    EXPECT_EQ(ini.ReadKey("Def0"), "PUBLIC#public#public");
    EXPECT_EQ(ini.ReadKey("Def1"), "BEGIN#{#BeginBody");
    EXPECT_EQ(ini.ReadKey("Def2"), "INTERFACE#class");
    ASSERT_TRUE(ini.Save()) << ini.ErrorText();
  }
  IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  PreProcessorDefinitions table;
  EXPECT_EQ(table.Load(ini), 3);
  EXPECT_STREQ(table.GetSpelling(R::kPublic), "PUBLIC");
  EXPECT_STREQ(table.GetSpelling(R::kBeginBody), "BEGIN");
  EXPECT_EQ(table.Matches("INTERFACE", "class"), 0);
  ASSERT_EQ(All(table).size(), 3u);
  // The missing third field reads back as the unspecified role.
  EXPECT_EQ(All(table)[2]->Role, R::kUnspecified);

  // A shorter table writes its count and leaves the old keys in place.
  PreProcessorDefinitions none;
  none.Save(ini);
  EXPECT_EQ(ini.ReadKey("Count"), "0");
  EXPECT_EQ(ini.ReadKey("Def2"), "INTERFACE#class");
  // Count decides how much is read: Def2 is still in the group but is ignored.
  EXPECT_EQ(table.Load(ini), 0);
}

TEST(ModulesKeywordTable, DamagedIniGroupLoadsWhatIsSound) {
  IniFile ini;
  ini.SetGroup(PreProcessorDefinitions::kIniGroup);
  ini.WriteKey("Count", "1000000");  // far more than the group holds
  // Of the three entries one survives. Def0 has no separator and Def1 no spelling, so both are
  // dropped; Def2 has an unknown role name, which costs it the role but not its place.
  ini.WriteKey("Def0", "NoHashHere");
  ini.WriteKey("Def1", "#empty spelling");
  ini.WriteKey("Def2", "PRIV#private#NoSuchRole");
  PreProcessorDefinitions table;
  EXPECT_EQ(table.Load(ini), 1);
  EXPECT_EQ(All(table)[0]->Role, R::kUnspecified);
  EXPECT_EQ(All(table)[0]->Spelling, "PRIV");
  // A count that is no number reads as zero, so the sound Def2 is not loaded either.
  ini.WriteKey("Count", "junk");
  EXPECT_EQ(table.Load(ini), 0);
}

TEST(ModulesKeywordTable, ServesTheImportersKeywordTests) {
  // The matcher is fetched before the definition is added and still answers for it below, so it
  // reads the shared table at each question instead of keeping a copy.
  const KeywordMatcher* keywords = &PreProcessorDefinitionsMatcher();
  PreProcessorDefinitions& table = GetPreProcessorDefinitions();
  table.AddDefinition(new KeywordDefinition("CONSTANT", "const", R::kConst));
  EXPECT_TRUE(TokenStandsFor(keywords, "CONSTANT", "const"));
  EXPECT_FALSE(TokenStandsFor(keywords, "CONSTANT", "static"));
  EXPECT_EQ(ConstKeywordSpelling(keywords), "CONSTANT");
  // The table is shared by the whole process, so the definition must not stay behind for other
  // tests. The check after it shows that the matcher follows the removal too.
  table.Clear();
  EXPECT_FALSE(TokenStandsFor(keywords, "CONSTANT", "const"));
}

}  // namespace
}  // namespace zuv
