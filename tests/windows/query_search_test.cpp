// The query's search: the field's text, #define names, what each kind compares and in
// which order the definitions come, the pacing of the yields, and which elements still
// exist.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "objectbase/objectbase.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "windows/query_search.h"

namespace zuv {
namespace {

TEST(QueryFieldTest, StarCutsThePatternAndAloneSearchesNothing) {
  struct Case {
    const char* field;
    std::optional<QueryPattern> expected;
  };
  const Case cases[] = {
      {"", std::nullopt},
      {"*", std::nullopt},
      {"*ab", std::nullopt},
      {"ab*", QueryPattern{"ab", false}},
      {"ab*cd*", QueryPattern{"ab", false}},
      {"Name", QueryPattern{"Name", true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const std::optional<QueryPattern> got = ParseQueryField(c.field);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->text, c.expected->text);
    EXPECT_EQ(got->exact, c.expected->exact);
  }
}

TEST(QueryFieldTest, MatchingIsCaseSensitiveAndWholeWhenExact) {
  const QueryPattern prefix{"ab", false};
  EXPECT_TRUE(prefix.Matches("ab"));
  EXPECT_TRUE(prefix.Matches("abort"));
  EXPECT_FALSE(prefix.Matches("Abort"));
  EXPECT_FALSE(prefix.Matches("a"));
  const QueryPattern exact{"abc", true};
  EXPECT_TRUE(exact.Matches("abc"));
  EXPECT_FALSE(exact.Matches("abcd"));
  EXPECT_FALSE(exact.Matches("ab"));
}

TEST(QueryFieldTest, DefinedNameIsTheWordAfterDefine) {
  struct Case {
    const char* text;
    const char* name;
  };
  const Case cases[] = {
      {"define MAX 10", "MAX"},
      {"  define\tLIMIT", "LIMIT"},
      {"/* note */ define WITH_COMMENT 1", "WITH_COMMENT"},
      {"define", ""},
      {"ifdef MAX", ""},
      {"defined MAX", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DefinedName(c.text), c.name);
  }
}

class QuerySearchTest : public ObjectbaseFixture {
 protected:
  QuerySearchTest() {
    abc = AddClass(ob, "abc");
    abd = AddClass(ob, "Abd");
    xyz = AddClass(ob, "xyz");
    abort = AddSlot(xyz, "abort", SlotKind::kMethod);
    abs = AddSlot(xyz, "abs", SlotKind::kDatatype);
    pre = AddSlot(xyz, "PRE", SlotKind::kPreProc);
    pre->SetPreProcDefinition("define abx 1");
    notDefine = AddSlot(xyz, "abUndef", SlotKind::kPreProc);
    notDefine->SetPreProcDefinition("undef abq");
    instance = new Instance("abi");
    xyz->AddInstance(instance);
    datatype = AddDatatype(ob, "abc");
    moduleDefine = new PreProcDefinition(abc->GetModule());
    moduleDefine->SetText("define abm 2");
    auto* include = new PreProcDefinition(abc->GetModule());
    include->SetText("include abz");
  }

  std::vector<ModuleElement*> Run(const QueryPattern& pattern, QueryKind kind) {
    std::vector<ModuleElement*> found;
    YieldPacer pacer;
    EXPECT_TRUE(RunQuerySearch(ob, pattern, kind, found, pacer, {}));
    return found;
  }

  Objectbase ob;
  ModelClass* abc;
  ModelClass* abd;
  ModelClass* xyz;
  Slot* abort;
  Slot* abs;
  Slot* pre;
  Slot* notDefine;
  Instance* instance;
  Datatype* datatype;
  PreProcDefinition* moduleDefine;
};

TEST_F(QuerySearchTest, EachKindListsItsDefinitionsInSearchOrder) {
  ModuleElement* abcClass = &abc->GetDeclarationElement();
  ModuleElement* abortDef = &abort->GetDefinitionElement();
  ModuleElement* absDef = &abs->GetDefinitionElement();
  ModuleElement* preDef = &pre->GetDefinitionElement();
  ModuleElement* undefDef = &notDefine->GetDefinitionElement();
  ModuleElement* abi = &instance->GetDeclarationElement();
  ModuleElement* type = &datatype->GetElement();
  // The pattern's text and whether it is exact, for a QueryPattern made per case.
  struct Case {
    const char* text;
    bool exact;
    QueryKind kind;
    std::vector<ModuleElement*> expected;
  };
  const Case cases[] = {
      // Classes, then per class its slots (#define slots by their name) and instances,
      // then the datatypes, then the #define elements of the modules.
      {"ab", false, QueryKind::kAll, {abcClass, abortDef, absDef, preDef, abi, type, moduleDefine}},
      {"ab", false, QueryKind::kClasses, {abcClass}},
      {"Ab", false, QueryKind::kClasses, {&abd->GetDeclarationElement()}},
      // Kind 2 compares every slot's own name, #define slots too.
      {"ab", false, QueryKind::kSlots, {abortDef, absDef, undefDef}},
      {"ab", false, QueryKind::kDatatypes, {absDef, type}},
      {"ab", false, QueryKind::kInstances, {abi}},
      {"ab", false, QueryKind::kDefines, {preDef, moduleDefine}},
      // A class named like a datatype is found twice.
      {"abc", true, QueryKind::kAll, {abcClass, type}},
      {"abx", true, QueryKind::kDefines, {preDef}},
      {"abx", true, QueryKind::kSlots, {}},
      {"abq", true, QueryKind::kAll, {}},
      {"abz", true, QueryKind::kAll, {}},
      // Shorter than every name.
      {"a", true, QueryKind::kAll, {}},
  };
  for (const Case& c : cases) {
    const QueryPattern pattern{c.text, c.exact};
    SCOPED_TRACE(pattern.text + (pattern.exact ? "" : "*") + " kind " +
                 std::to_string(static_cast<int>(c.kind)));
    EXPECT_EQ(Run(pattern, c.kind), c.expected);
  }
}

TEST_F(QuerySearchTest, YieldsOnlyWhenTheIntervalPassedAndStopsWhenTold) {
  for (int i = 0; i < 2000; ++i) AddSlot(xyz, "s" + std::to_string(i), SlotKind::kInteger);
  int64_t now = 0;
  int64_t step = 0;
  int reads = 0;
  auto clock = [&] {
    ++reads;
    now += step;
    return now;
  };
  int yields = 0;
  std::vector<ModuleElement*> found;
  {
    // Time standing still: never.
    YieldPacer pacer(5000, clock);
    EXPECT_TRUE(RunQuerySearch(ob, {"s1", false}, QueryKind::kAll, found, pacer, [&] {
      ++yields;
      return true;
    }));
    EXPECT_EQ(yields, 0);
    EXPECT_EQ(found.size(), 1111u);  // s1, s10-s19, s100-s199, s1000-s1999
  }
  {
    // Each reading of the clock a full interval later: a yield per reading, and the
    // clock is read once per 64 names, not for each.
    step = 5000;
    reads = 0;
    YieldPacer pacer(5000, clock);
    const int startReads = reads;
    EXPECT_TRUE(RunQuerySearch(ob, {"s1", false}, QueryKind::kAll, found, pacer, [&] {
      ++yields;
      return true;
    }));
    EXPECT_EQ(yields, reads - startReads);
    EXPECT_GE(yields, 2000 / 64);
    EXPECT_LE(yields, 2100 / 64 + 1);
  }
  {
    // A yield that says the model changed ends the search with nothing.
    YieldPacer pacer(5000, clock);
    EXPECT_FALSE(
        RunQuerySearch(ob, {"s1", false}, QueryKind::kAll, found, pacer, [] { return false; }));
    EXPECT_TRUE(found.empty());
  }
}

TEST_F(QuerySearchTest, LiveElementsAreThoseTheObjectbaseStillHas) {
  // A data member's definition belongs to no module, yet it exists.
  Slot* data = AddSlot(abc, "count", SlotKind::kInteger);
  const ListObject* dataDef = &data->GetDefinitionElement();
  const ListObject* defineElement = moduleDefine;
  const ListObject* classDecl = &abd->GetDeclarationElement();
  EXPECT_TRUE(IsLiveElement(ob, dataDef));
  EXPECT_TRUE(IsLiveElement(ob, defineElement));
  EXPECT_TRUE(IsLiveElement(ob, &instance->GetDefinitionElement()));
  EXPECT_EQ(CollectLiveElements(ob).count(dataDef), 1u);
  delete data;
  moduleDefine->Destroy();
  delete abd;
  for (const ListObject* gone : {dataDef, defineElement, classDecl}) {
    EXPECT_FALSE(IsLiveElement(ob, gone));
    EXPECT_EQ(CollectLiveElements(ob).count(gone), 0u);
  }
  EXPECT_TRUE(IsLiveElement(ob, &abc->GetDeclarationElement()));
  EXPECT_FALSE(IsLiveElement(ob, nullptr));
}

}  // namespace
}  // namespace zuv
