/*
 * Checks where the import name list puts new entries and how it matches them, then the kinds and
 * names of class and slot types, and last how the application switches between its default user
 * and one that is set. The three parts share no state.
 */
#include <gtest/gtest.h>

#include "foundation/class_type.h"
#include "foundation/foundation_fixture.h"
#include "foundation/import_name_list.h"

namespace zuv {
namespace {

class FoundImportNames : public ::testing::Test {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const ImportName& n : list_.Entries()) out.push_back(n.name.Str());
    return out;
  }
  ImportNameList list_;
};

// Sorting stays within a run of one kind. After the heading H, a goes before b and c behind it;
// the heading G ends that run, and A then goes before B in the run of kind 1.
TEST_F(FoundImportNames, NamesOfAKindAreSortedBehindTheFirstEntry) {
  list_.Add("H", kImportNameHeading);
  list_.Add("b", 0);
  list_.Add("a", 0);
  list_.Add("c", 0);
  list_.Add("G", kImportNameHeading);  // headings are appended
  list_.Add("B", 1);
  list_.Add("A", 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"H", "a", "b", "c", "G", "A", "B"}));
}

TEST_F(FoundImportNames, TheFirstEntryIsNeverMoved) {
  list_.Add("m", 0);
  // c sorts before m but stays behind it, because m is the first entry; a then goes before c,
  // giving m, a, c.
  list_.Add("c", 0);
  list_.Add("a", 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"m", "a", "c"}));
}

TEST_F(FoundImportNames, KindTestsAndDuplicates) {
  list_.Add("Shape", 0);
  list_.Add("Shape", 0);
  // A null name is kept as an entry with an empty name, so the count is three: the two equal Shape
  // entries and this one.
  list_.Add(static_cast<const char*>(nullptr), 2);
  EXPECT_EQ(list_.Entries().size(), 3u);
  EXPECT_TRUE(list_.IsOfKind("Shape", 0));
  EXPECT_FALSE(list_.IsOfKind("Shape", 1));
  EXPECT_FALSE(list_.IsOfKind("shape", 0));  // case-sensitive
  EXPECT_TRUE(list_.IsOfKind("", 2));
  list_.Clear();
  EXPECT_FALSE(list_.IsOfKind("Shape", 0));
}

TEST(FoundClassTypes, KindsAndNames) {
  ClassType u(1, "union", ClassType::Union);
  ClassType s(1, "struct", ClassType::Struct);
  ClassType c(0, static_cast<const char*>(nullptr), ClassType::Class);
  EXPECT_FALSE(u.IsClassOrStruct());
  EXPECT_TRUE(s.IsClassOrStruct());
  EXPECT_TRUE(c.IsClassOrStruct());
  EXPECT_EQ(c.GetName(), "");
  EXPECT_EQ(c.IsPredefined(), 0);
  c.SetName("indexdef");
  // The answer of IsClassOrStruct follows the current kind, so it turns false once a Class becomes
  // a PoetIndex.
  c.SetKind(ClassType::PoetIndex);
  EXPECT_EQ(c.GetName(), "indexdef");
  EXPECT_FALSE(c.IsClassOrStruct());
  SlotType t(0, "Money", 18);
  EXPECT_EQ(t.GetKind(), 18);
  t.SetName(static_cast<const char*>(nullptr));
  EXPECT_EQ(t.GetName(), "");
}

TEST(FoundMainApplication, DefaultSupervisorAndGroups) {
  TestServices services;
  MainApplication app(services);
  EXPECT_EQ(app.CurrentUser().Username, "ZUV");
  EXPECT_EQ(app.CurrentUser().Initials, "ZUV");
  EXPECT_NE(app.CurrentUser().Supervisor, 0);
  ASSERT_NE(app.CurrentGroup(), nullptr);
  EXPECT_EQ(app.CurrentGroup()->Name, "ZUV");
  EXPECT_EQ(app.CurrentGroup()->Level, 0);
  EXPECT_EQ(app.FindGroupByName("ZUV"), nullptr);  // the default group is in no list

  auto* group = new GroupRecord;
  group->Name = "Dev";
  group->Level = 2;
  app.Groups().Append(group);
  auto* user = new UserRecord;
  user->Username = "Ann";
  user->Supervisor = 0;
  app.Users().Append(user);
  EXPECT_EQ(app.FindGroupByName("Dev"), group);
  EXPECT_EQ(app.FindGroupByName("dev"), nullptr);
  // The application refers to the very record passed in, as the address check shows, so the record
  // must live as long as it is current.
  app.SetCurrentUser(user, group);
  EXPECT_EQ(&app.CurrentUser(), user);
  EXPECT_EQ(app.CurrentGroup(), group);
  // A user may be current without a group, so callers of CurrentGroup must be ready for null.
  app.SetCurrentUser(user, nullptr);
  EXPECT_EQ(app.CurrentGroup(), nullptr);
  app.ResetToDefaultUser();
  EXPECT_EQ(app.CurrentUser().Username, "ZUV");
}

}  // namespace
}  // namespace zuv
