// Whole-word identifier replacement: the word functions and the rename over the model.
#include <cstring>
#include <string>
#include <vector>

#include "foundation/word_text.h"
#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "support/objectbase_fixture.h"
#include "support/stored_settings_setup.h"

namespace zuv::obase_test {
namespace {

// One row of the replacement table. `whole` is handed through as the flag that asks for word
// borders (1) or takes a match anywhere (0), and `replaced` is the expected return value, which
// must be false whenever the text stays as it was.
struct WordCase {
  const char* text;
  const char* oldWord;
  const char* newWord;
  uint8_t whole;
  const char* expected;
  bool replaced;
};

// Underscores and digits count as part of a word, so with borders asked for `count` is not found
// in `count_max`, nor `Point` in `Point2` or `2Point`. Punctuation ends a word, which is why all
// three `a` in `a.b->a::a` are replaced.
const WordCase kWordCases[] = {
    {"count = count_max + count;", "count", "total", 1, "total = count_max + total;", true},
    {"count = count_max + count;", "count", "total", 0, "total = total_max + total;", true},
    {"aaa", "a", "ab", 0, "ababab", true},  // the inserted text is not searched again
    {"aaa", "a", "ab", 1, "aaa", false},
    {"x_y x y_x", "x", "z", 1, "x_y z y_x", true},
    {"Point2 Point 2Point", "Point", "P", 1, "Point2 P 2Point", true},
    {"longname short", "longname", "n", 1, "n short", true},  // shrinking
    {"nothing here", "absent", "x", 1, "nothing here", false},
    {"abc", "", "x", 0, "abc", false},  // an empty old word replaces nothing
    {"", "a", "b", 0, "", false},
    {"a.b->a::a", "a", "obj", 1, "obj.b->obj::obj", true},
    {"i", "i", "", 1, "", true},  // to the empty word
};

// The replacement edits its argument in place, so each row starts from a fresh CharString, and
// both the return value and the resulting text are compared.
TEST(ObjectbaseWordReplace, StringTable) {
  for (const WordCase& c : kWordCases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.oldWord + " -> " + c.newWord);
    CharString text(c.text);
    EXPECT_EQ(ReplaceWholeWordInString(text, c.oldWord, c.newWord, c.whole), c.replaced);
    EXPECT_EQ(text, c.expected);
  }
}

// Each of the three `i` grows by four characters, so 9 characters become 21 and the capacity must
// come out as 22, with one place for the end and no spare room.
TEST(ObjectbaseWordReplace, StringGrowsToExactlyTheTextAndItsEnd) {
  CharString text("i + i * i");
  // The text has to start without slack; otherwise the longer result might fit in the old buffer
  // and the growth would not be exercised.
  ASSERT_EQ(text.Capacity(), text.Length() + 1);
  EXPECT_TRUE(ReplaceWholeWordInString(text, "i", "index", 1));
  EXPECT_EQ(text, "index + index * index");
  EXPECT_EQ(text.Capacity(), text.Length() + 1);
}

// 5000 times `id ` is 15000 characters and becomes 5000 times `identifier `, 55000 in all. The
// first 22 characters are two full words with their blanks.
TEST(ObjectbaseWordReplace, LongTextsHaveNoFixedLimit) {
  std::string big;
  for (int i = 0; i < 5000; ++i) big += "id ";
  CharString text(big);
  EXPECT_TRUE(ReplaceWholeWordInString(text, "id", "identifier", 1));
  EXPECT_EQ(text.Length(), 5000u * 11u);
  EXPECT_EQ(text.View().substr(0, 22), "identifier identifier ");
}

// The old word is a view into the very buffer being replaced, while the text grows from 5 to 17
// characters. The second match is found only if the word is still intact after the first part of
// the text has been rewritten or moved.
TEST(ObjectbaseWordReplace, WordsMayPointIntoTheText) {
  CharString text("ab ab");
  std::string_view inside(text.c_str(), 2);
  EXPECT_TRUE(ReplaceWholeWordInString(text, inside, "abcdefgh", 1));
  EXPECT_EQ(text, "abcdefgh abcdefgh");
}

// The result is an offset: `count_max ` takes 10 characters, so the free-standing word is at 10,
// while without borders the match at 0 wins. An empty word gives npos, unlike string_view::find,
// which would return 0.
TEST(ObjectbaseWordReplace, FindWholeWord) {
  EXPECT_EQ(FindWholeWord("count_max count", "count", true), 10u);
  EXPECT_EQ(FindWholeWord("count_max count", "count", false), 0u);
  EXPECT_EQ(FindWholeWord("xcount", "count", true), std::string_view::npos);
  EXPECT_EQ(FindWholeWord("abc", "", false), std::string_view::npos);
}

class ObjectbaseRename : public ObjectbaseFixture {};

// Near misses such as PointList, Point_old, Pointer and PointArray stand beside real matches, so a
// rename that ignored word borders would show up in settings, comments, parameters and datatypes
// alike.
TEST_F(ObjectbaseRename, WholeWordsOverTheWholeModel) {
  Objectbase ob;
  SetUpSettings(ob, [&](StoredSettings& s) {
    s.name = "Point demo";
    s.description = "Uses Point and PointList";
    s.comment = "Point";
  });

  auto* point = new ModelClass(&ob);
  ob.GetClassList().Append(point);
  point->SetName("Point");
  point->AssignComment("A Point; see Point_old");
  auto* shape = new ModelClass(&ob);
  ob.GetClassList().Append(shape);
  shape->SetName("Shape");
  auto* slot = new Slot(shape);
  slot->SetKind(SlotKind::kMethod);
  slot->SetName("move");
  slot->SetParameterList("Point& to, int Pointer");
  slot->SetBody("return Point(to);");
  auto* instance = new Instance("origin");
  instance->SetConstructorParameters("Point(0, 0)");
  shape->AddInstance(instance);

  auto* datatype = new Datatype(&ob, nullptr);
  ob.GetDatatypeList().Append(datatype);
  datatype->SetName("PointArray");
  datatype->SetDeclaration("Point[10]");
  datatype->SetComment("of Point");

  Module* named = Module::ConstructNamed(ob.GetModuleLists(), "Point");
  Module* other = Module::ConstructNamed(ob.GetModuleLists(), "Point header");
  // Cleared after the model is built, so that the modified flag checked below can come only from
  // the rename.
  ob.ClearModified();

  ob.RenameIdentifier("Point", "Vertex", 1, 0);

  EXPECT_EQ(ob.Settings().name, "Vertex demo");
  EXPECT_EQ(ob.Settings().description, "Uses Vertex and PointList");
  EXPECT_EQ(ob.Settings().comment, "Vertex");
  EXPECT_EQ(point->GetName(), "Vertex");
  EXPECT_EQ(point->GetComment(), "A Vertex; see Point_old");
  EXPECT_EQ(shape->GetName(), "Shape");
  EXPECT_EQ(slot->GetParameterList(), "Vertex& to, int Pointer");
  EXPECT_EQ(slot->GetBody(), "return Vertex(to);");
  EXPECT_EQ(instance->GetConstructorParameters(), "Vertex(0, 0)");
  EXPECT_EQ(datatype->GetName(), "PointArray");
  EXPECT_EQ(datatype->GetDeclaration(), "Vertex[10]");
  EXPECT_EQ(datatype->GetComment(), "of Vertex");
  // A module is renamed only when its whole name is the identifier.
  EXPECT_EQ(named->GetName(), "Vertex");
  // Settings text follows another rule: there `Point demo` did become `Vertex demo`, though the
  // word is only part of the name.
  EXPECT_EQ(other->GetName(), "Point header");
  EXPECT_EQ(ob.Document().IsModified(), 1);
  // The lookup by the new name must return the same object, so the class is renamed in place and
  // not replaced.
  EXPECT_EQ(ob.FindClassByQualifiedName("Vertex"), point);
}

TEST_F(ObjectbaseRename, NothingToReplaceLeavesTheObjectbaseUnmodified) {
  Objectbase ob;
  auto* cls = new ModelClass(&ob);
  ob.GetClassList().Append(cls);
  cls->SetName("Alpha");
  ob.ClearModified();
  ob.RenameIdentifier("Beta", "Gamma", 1, 0);
  EXPECT_EQ(cls->GetName(), "Alpha");
  EXPECT_EQ(ob.Document().IsModified(), 0);
  // An empty old word matches nothing here either. The flag is not cleared again, because the
  // first call must have left it at 0.
  ob.RenameIdentifier("", "Gamma", 1, 0);
  EXPECT_EQ(ob.Document().IsModified(), 0);
}

// "Rename everywhere" by a user of another group: what he may not change keeps the old
// name and its stamps, and the message names it.
TEST_F(ObjectbaseRename, WhatTheUserMayNotChangeKeepsTheOldName) {
  GroupRecord* upper = AddGroup("Upper", 3);
  GroupRecord* lower = AddGroup("Lower", 2);
  UserRecord* one = AddUser("One", "ONE", "Upper");
  UserRecord* two = AddUser("Two", "TWO", "Lower");
  Objectbase ob;
  // Whoever is current while an object is made matters later: what One makes from here on is
  // refused to Two.
  app_.SetCurrentUser(one, upper);
  auto* account = new ModelClass(&ob);
  ob.GetClassList().Append(account);
  account->SetName("Account");
  account->AssignComment("keeps the balance");
  auto* balance = new Slot(account);
  balance->SetName("balance");
  balance->SetComment("the balance in cents");
  auto* instance = new Instance("balance");
  account->AddInstance(instance);
  auto* datatype = new Datatype(&ob, nullptr);
  ob.GetDatatypeList().Append(datatype);
  datatype->SetName("Money");
  datatype->SetComment("a balance");
  Module* module = Module::ConstructNamed(ob.GetModuleLists(), "balance");

  // Two's own class bears the searched name, so a single call has to change one object and refuse
  // the others.
  app_.SetCurrentUser(two, lower);
  auto* own = new ModelClass(&ob);
  ob.GetClassList().Append(own);
  own->SetName("balance");
  auto stamps = [](const ModelObject& o) {
    return o.LastChanger().Str() + "/" + std::to_string(o.Changed()) + "/" + o.OwnerGroup().Str();
  };
  const std::vector<std::string> before = {stamps(*account), stamps(*balance), stamps(*instance),
                                           stamps(*datatype), stamps(*module)};
  // Without moving the clock, a wrongly renewed change stamp could equal the old one and go
  // unnoticed.
  clock_.Advance(60);
  ob.ClearModified();
  services_.ClearMessages();

  const std::vector<std::string> left = ob.RenameIdentifier("balance", "stolen", 1, 0);

  EXPECT_EQ(own->GetName(), "stolen");
  // Refused objects do not stop the rename; the one class that changed is enough to mark the
  // document.
  EXPECT_EQ(ob.Document().IsModified(), 1);
  EXPECT_EQ(account->GetComment(), "keeps the balance");
  EXPECT_EQ(balance->GetName(), "balance");
  EXPECT_EQ(balance->GetComment(), "the balance in cents");
  EXPECT_EQ(instance->GetName(), "balance");
  EXPECT_EQ(datatype->GetComment(), "a balance");
  EXPECT_EQ(module->GetName(), "balance");
  EXPECT_EQ((std::vector<std::string>{stamps(*account), stamps(*balance), stamps(*instance),
                                      stamps(*datatype), stamps(*module)}),
            before);
  // The order counts: a class's slots and instances come before the class itself. The slot appears
  // once although both its name and its comment hold the word, and Account and Money are listed
  // for their comments alone.
  EXPECT_EQ(left, (std::vector<std::string>{"slot Account::balance", "instance balance",
                                            "class Account", "datatype Money", "module balance"}));
  // Five refusals give one message, not five.
  ASSERT_EQ(services_.Messages().size(), 1u) << services_.Texts().front();
  const std::string& text = services_.Messages().front().text;
  for (const std::string& name : left) EXPECT_NE(text.find(name), std::string::npos) << text;

  // One's own rename reaches his objects and leaves Two's alone.
  app_.SetCurrentUser(one, upper);
  services_.ClearMessages();
  // An empty result means nothing was refused.
  EXPECT_TRUE(ob.RenameIdentifier("balance", "saldo", 1, 0).empty());
  EXPECT_EQ(balance->GetName(), "saldo");
  EXPECT_EQ(datatype->GetComment(), "a saldo");
  EXPECT_EQ(module->GetName(), "saldo");
  EXPECT_TRUE(services_.Messages().empty());
  app_.ResetToDefaultUser();
}

}  // namespace
}  // namespace zuv::obase_test
