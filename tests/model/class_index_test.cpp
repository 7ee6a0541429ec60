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
  FakeObjectbase ob;
  // Top-level and nested classes, some of one own name, so that the first in the list wins.
  std::vector<ModelClass*> classes;
  for (const char* name : {"A", "B", "C", "A"}) classes.push_back(ob.AddClass(name));
  classes.push_back(ob.AddNested(classes[0], "In"));
  classes.push_back(ob.AddNested(classes[1], "In"));
  classes.push_back(ob.AddNested(classes[4], "A"));
  const std::vector<std::string> ownNames = {"A", "B", "C", "In", "D"};

  ObjectListOf<ModelClass> list(Ownership::Shares);
  ClassIndex index(list);
  std::mt19937 random(11);
  for (int step = 0; step < 1500; ++step) {
    ModelClass* cls = classes[random() % classes.size()];
    const unsigned what = random() % 7;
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
        cls->AssignOwnName(ownNames[random() % ownNames.size()]);
        index.Renamed(*cls);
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
    }
    SCOPED_TRACE("step " + std::to_string(step) + " change " + std::to_string(what));
    for (ModelClass* probe : classes) {
      ASSERT_EQ(index.Contains(probe), WalkContains(list, probe));
      const std::string qualified = probe->GetQualifiedName().Str();
      ASSERT_EQ(index.FindByQualifiedName(qualified), WalkFind(list, qualified)) << qualified;
    }
    for (const std::string& name : ownNames) {
      for (const std::string& text : {name, "A::" + name, "B::In::" + name, "::" + name}) {
        ASSERT_EQ(index.FindByQualifiedName(text), WalkFind(list, text)) << text;
      }
    }
  }
}

}  // namespace
}  // namespace zuv::model_test
