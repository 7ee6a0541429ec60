// The index of classes by name: membership and the lookup by qualified name answer as a
// walk of the list does, through appends, removals, renames, classes listed twice and
// changes made past the index.
#include "model/class_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model_fixture.h"

namespace zuv::model_test {
namespace {

ModelClass* WalkFind(ObjectListOf<ModelClass>& list, std::string_view name) {
  for (ModelClass* cls : list) {
    if (cls->HasQualifiedName(name)) return cls;
  }
  return nullptr;
}

bool WalkContains(ObjectListOf<ModelClass>& list, const ModelClass* cls) {
  for (ModelClass* item : list) {
    if (item == cls) return true;
  }
  return false;
}

using ClassIndexTest = ModelFixture;

TEST_F(ClassIndexTest, AnswersMatchAWalkOfTheListThroughRandomChanges) {
  // Own names shared from the start, so that the first in the list wins; and own names
  // distinct until a rename makes two alike, so that lookups in list order may go by the
  // place after the last class found.
  struct Case {
    const char* label;
    std::vector<const char*> topNames;  // the fourth class and the nested ones follow
    std::vector<const char*> nestedNames;
    std::vector<std::string> renames;
  };
  const Case cases[] = {
      {"shared names", {"A", "B", "C", "A"}, {"In", "In", "A"}, {"A", "B", "C", "In", "D"}},
      {"distinct names", {"A", "B", "C", "E"}, {"In", "Out", "F"}, {"G", "H", "In", "A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeObjectbase ob;
    std::vector<ModelClass*> classes;
    for (const char* name : c.topNames) classes.push_back(ob.AddClass(name));
    classes.push_back(ob.AddNested(classes[0], c.nestedNames[0]));
    classes.push_back(ob.AddNested(classes[1], c.nestedNames[1]));
    classes.push_back(ob.AddNested(classes[4], c.nestedNames[2]));
    std::vector<std::string> probes;
    for (const std::string& name : c.renames) {
      for (const std::string& text : {name, "A::" + name, "B::In::" + name, "::" + name}) {
        probes.push_back(text);
      }
    }

    ObjectListOf<ModelClass> list(Ownership::Shares);
    ClassIndex index(list);
    std::mt19937 random(11);
    for (int step = 0; step < 1500; ++step) {
      ModelClass* cls = classes[random() % classes.size()];
      const unsigned what = random() % 8;
      switch (what) {
        case 0:
        case 1:
          index.Append(cls);  // sometimes listed twice
          break;
        case 2:
        case 3:
          index.Remove(cls);
          break;
        case 4:
          // Rarely, so that the distinct names mostly stay distinct.
          if (random() % 4 == 0) {
            cls->AssignOwnName(c.renames[random() % c.renames.size()]);
            index.Renamed(*cls);
          }
          break;
        case 5:
          // Past the index: the next question rebuilds.
          if (random() % 2) {
            list.Append(cls);
          } else {
            list.Remove(cls);
          }
          break;
        case 6:
          // A change past the index, then one through it.
          list.Append(cls);
          index.Remove(cls);
          break;
        case 7:
          break;  // only the questions below
      }
      SCOPED_TRACE("step " + std::to_string(step) + " change " + std::to_string(what));
      // In list order first, as a view's classes are asked, then in any order.
      for (ModelClass* listed : list) {
        const std::string qualified = listed->GetQualifiedName().Str();
        ASSERT_EQ(index.FindByQualifiedName(qualified), WalkFind(list, qualified)) << qualified;
      }
      for (ModelClass* probe : classes) {
        ASSERT_EQ(index.Contains(probe), WalkContains(list, probe));
        const std::string qualified = probe->GetQualifiedName().Str();
        ASSERT_EQ(index.FindByQualifiedName(qualified), WalkFind(list, qualified)) << qualified;
      }
      for (const std::string& text : probes) {
        ASSERT_EQ(index.FindByQualifiedName(text), WalkFind(list, text)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace zuv::model_test
