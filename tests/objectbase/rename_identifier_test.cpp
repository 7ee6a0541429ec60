// Whole-word identifier replacement: the word functions and the rename over the model.
#include <cstring>
#include <string>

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

struct WordCase {
  const char* text;
  const char* oldWord;
  const char* newWord;
  uint8_t whole;
  const char* expected;
  bool replaced;
};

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

TEST(ObjectbaseWordReplace, StringTable) {
  for (const WordCase& c : kWordCases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.oldWord + " -> " + c.newWord);
    CharString text(c.text);
    EXPECT_EQ(ReplaceWholeWordInString(text, c.oldWord, c.newWord, c.whole), c.replaced);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(ObjectbaseWordReplace, StringGrowsToExactlyTheTextAndItsEnd) {
  CharString text("i + i * i");
  ASSERT_EQ(text.Capacity(), text.Length() + 1);
  EXPECT_TRUE(ReplaceWholeWordInString(text, "i", "index", 1));
  EXPECT_EQ(text, "index + index * index");
  EXPECT_EQ(text.Capacity(), text.Length() + 1);
}

TEST(ObjectbaseWordReplace, LongTextsHaveNoFixedLimit) {
  std::string big;
  for (int i = 0; i < 5000; ++i) big += "id ";
  CharString text(big);
  EXPECT_TRUE(ReplaceWholeWordInString(text, "id", "identifier", 1));
  EXPECT_EQ(text.Length(), 5000u * 11u);
  EXPECT_EQ(text.View().substr(0, 22), "identifier identifier ");
}

TEST(ObjectbaseWordReplace, WordsMayPointIntoTheText) {
  CharString text("ab ab");
  std::string_view inside(text.c_str(), 2);
  EXPECT_TRUE(ReplaceWholeWordInString(text, inside, "abcdefgh", 1));
  EXPECT_EQ(text, "abcdefgh abcdefgh");
}

TEST(ObjectbaseWordReplace, FindWholeWord) {
  EXPECT_EQ(FindWholeWord("count_max count", "count", true), 10u);
  EXPECT_EQ(FindWholeWord("count_max count", "count", false), 0u);
  EXPECT_EQ(FindWholeWord("xcount", "count", true), std::string_view::npos);
  EXPECT_EQ(FindWholeWord("abc", "", false), std::string_view::npos);
}

class ObjectbaseRename : public ObjectbaseFixture {};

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
  EXPECT_EQ(other->GetName(), "Point header");
  EXPECT_EQ(ob.IsModified(), 1);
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
  EXPECT_EQ(ob.IsModified(), 0);
  ob.RenameIdentifier("", "Gamma", 1, 0);
  EXPECT_EQ(ob.IsModified(), 0);
}

}  // namespace
}  // namespace zuv::obase_test
