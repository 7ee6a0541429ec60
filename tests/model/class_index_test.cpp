// The index of classes by name: membership and the lookup by qualified name answer as a
// walk of the list does, through appends, removals, renames, classes listed twice and
// changes made past the index.
#include "model/class_index.h"

#include <gtest/gtest.h>

#include <functional>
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
  // Asked after every change, or after runs of changes, which the index may take in
  // before the next question (appends are filed together).
  for (const bool askEveryStep : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.label) +
                   (askEveryStep ? ", asked at every step" : ", asked now and then"));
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
        if (!askEveryStep && random() % 6 != 0) continue;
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
}

TEST_F(ClassIndexTest, LookupsAfterTheLastClassFoundAnswerAsAWalk) {
  // The index tries the class after the ones its two walks found last, and those again,
  // before its table: each step changes the list or the names between two lookups, and every answer
  // must still be the walk's.
  struct Step {
    const char* label;
    std::function<void(ObjectListOf<ModelClass>&, ClassIndex&, std::vector<ModelClass*>&)> change;
    std::vector<std::string> asked;
  };
  auto none = [](ObjectListOf<ModelClass>&, ClassIndex&, std::vector<ModelClass*>&) {};
  const Step steps[] = {
      {"in order, then again from the first", none, {"C0", "C1", "C2", "C3", "C4", "C0", "C1"}},
      {"the same name twice", none, {"C2", "C2", "C3", "C3"}},
      {"out of order and missing", none, {"C3", "C1", "Nope", "C2", "", "C0::C1", "C4"}},
      // The two ends of relations to a common root: one walk moves on, one stays.
      {"one that moves on between one that stays",
       none,
       {"C1", "C0", "C2", "C0", "C3", "C0", "C4", "C0", "C1", "C4", "C2", "C4"}},
      {"the class that stays moved to the end",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         index.Remove(c[0]);
         index.Append(c[0]);
       },
       {"C1", "C0", "C2", "C0", "C3", "Nope", "C4", "C0"}},
      {"the next class removed",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         index.Remove(c[2]);
       },
       {"C1", "C2", "C3"}},
      {"the next class renamed",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         c[1]->AssignOwnName("Renamed");
         index.Renamed(*c[1]);
       },
       {"C0", "C1", "C0", "Renamed", "C3"}},
      {"removed and appended again at the end",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         index.Remove(c[3]);
         index.Append(c[3]);
       },
       {"C0", "Renamed", "C3", "C4", "C3"}},
      {"a class listed twice",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         index.Append(c[0]);
       },
       {"C4", "C3", "C0", "C0", "C4"}},
      {"a second class of a name, past the index",
       [](ObjectListOf<ModelClass>& list, ClassIndex&, std::vector<ModelClass*>& c) {
         c.push_back(new ModelClass(nullptr));
         c.back()->AssignOwnName("C4");
         list.GoTo(2);  // before the second class
         list.InsertBeforeCursor(c.back());
       },
       {"C0", "C4", "C3", "C4"}},
      {"the first of the name renamed away",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         c.back()->AssignOwnName("Other");
         index.Renamed(*c.back());
       },
       {"Other", "C4", "C0", "C4", "Other"}},
  };
  FakeObjectbase ob;
  std::vector<ModelClass*> classes;
  for (int i = 0; i < 5; ++i) classes.push_back(ob.AddClass("C" + std::to_string(i)));
  ObjectListOf<ModelClass> list(Ownership::Shares);
  ClassIndex index(list);
  for (ModelClass* cls : classes) index.Append(cls);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    step.change(list, index, classes);
    for (const std::string& name : step.asked) {
      ASSERT_EQ(index.FindByQualifiedName(name), WalkFind(list, name)) << name;
    }
  }
  for (size_t i = 5; i < classes.size(); ++i) {
    list.Remove(classes[i]);
    delete classes[i];
  }
}

TEST_F(ClassIndexTest, ChangesMadeInARunAnswerAsAWalk) {
  // Appends are filed together at the next question, as a load makes them: whatever else
  // comes between them and the question, the classes keep their places in list order.
  using Run =
      std::function<void(ObjectListOf<ModelClass>&, ClassIndex&, std::vector<ModelClass*>&)>;
  struct Case {
    const char* label;
    Run run;
  };
  const Case cases[] = {
      {"appends only, shared names and one class twice",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         for (ModelClass* cls : c) index.Append(cls);
         index.Append(c[2]);
       }},
      {"a removal within the run",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         for (ModelClass* cls : c) index.Append(cls);
         index.Remove(c[0]);
         index.Append(c[0]);
       }},
      {"a rename within the run",
       [](ObjectListOf<ModelClass>&, ClassIndex& index, std::vector<ModelClass*>& c) {
         index.Append(c[0]);
         index.Append(c[1]);
         c[1]->AssignOwnName("A");
         index.Renamed(*c[1]);
         for (size_t i = 2; i < c.size(); ++i) index.Append(c[i]);
       }},
      {"a change past the index within the run",
       [](ObjectListOf<ModelClass>& list, ClassIndex& index, std::vector<ModelClass*>& c) {
         index.Append(c[3]);
         list.Append(c[1]);
         for (ModelClass* cls : c) index.Append(cls);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeObjectbase ob;
    std::vector<ModelClass*> classes;
    for (const char* name : {"A", "B", "A", "C", "B"}) classes.push_back(ob.AddClass(name));
    classes.push_back(ob.AddNested(classes[2], "In"));
    classes.push_back(ob.AddNested(classes[0], "In"));
    ObjectListOf<ModelClass> list(Ownership::Shares);
    ClassIndex index(list);
    c.run(list, index, classes);
    for (ModelClass* cls : classes) {
      ASSERT_EQ(index.Contains(cls), WalkContains(list, cls));
    }
    for (const char* name : {"A", "B", "C", "In", "A::In", "B::In", "D"}) {
      ASSERT_EQ(index.FindByQualifiedName(name), WalkFind(list, name)) << name;
    }
  }
}

TEST_F(ClassIndexTest, RemovalsBetweenLookupsInOrder) {
  // Most classes taken out one by one, each between lookups of the rest in list order:
  // the places they leave are skipped, and the index rebuilds once they are most of it.
  FakeObjectbase ob;
  std::vector<ModelClass*> classes;
  for (int i = 0; i < 400; ++i) classes.push_back(ob.AddClass("K" + std::to_string(i)));
  ObjectListOf<ModelClass> list(Ownership::Shares);
  ClassIndex index(list);
  for (ModelClass* cls : classes) index.Append(cls);
  std::mt19937 random(3);
  std::vector<ModelClass*> left = classes;
  while (left.size() > 3) {
    const size_t at = random() % left.size();
    ASSERT_EQ(index.Remove(left[at]), 1);
    left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
    if (left.size() % 7 == 0) index.Append(left[random() % left.size()]);  // listed twice
    for (ModelClass* cls : list) {
      const std::string name = cls->GetOwnName().Str();
      ASSERT_EQ(index.FindByQualifiedName(name), cls) << name;
    }
    ASSERT_EQ(index.Contains(classes[0]), WalkContains(list, classes[0]));
  }
  for (ModelClass* cls : classes) {
    const std::string name = cls->GetOwnName().Str();
    ASSERT_EQ(index.FindByQualifiedName(name), WalkFind(list, name)) << name;
  }
}

}  // namespace
}  // namespace zuv::model_test
