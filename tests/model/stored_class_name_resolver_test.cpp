// The class a stored class name stands for: a nested class in the slot's class or an
// enclosing one, nearest first, else the first top-level class of the name, else the
// first nested class of it; a name with "::" as a qualified name first, and one with
// "::" in front as the top-level class. The answers hold
// while no class is nested (the objectbase's lookup answers), once a nested class is
// added to a resolver in use, and with nested classes from the start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/record_context.h"
#include "model_fixture.h"

namespace zuv::model_test {
namespace {

using StoredClassNameResolverTest = ModelFixture;

struct Ask {
  const char* name;
  int scope;     // index of the scope class, -1 for none
  int expected;  // index of the class found, -1 for none
};

void Check(StoredClassNameResolver& resolver, const std::vector<ModelClass*>& classes,
           const std::vector<Ask>& asks) {
  for (const Ask& ask : asks) {
    const ModelClass* scope = ask.scope < 0 ? nullptr : classes[ask.scope];
    ModelClass* expected = ask.expected < 0 ? nullptr : classes[ask.expected];
    EXPECT_EQ(resolver.Resolve(ask.name, scope), expected)
        << ask.name << " in " << (scope ? scope->GetOwnName().Str() : "-");
  }
}

TEST_F(StoredClassNameResolverTest, TopLevelClassesThenANestedOneAdded) {
  FakeObjectbase ob;
  std::vector<ModelClass*> classes{ob.AddClass("A"), ob.AddClass("B"), ob.AddClass("A"),
                                   ob.AddClass("C")};
  StoredClassNameResolver resolver(&ob);
  Check(resolver, classes,
        {{"A", -1, 0}, {"B", 0, 1}, {"C", 2, 3}, {"A::B", -1, -1}, {"D", -1, -1}, {"", -1, -1}});
  // A class made while the resolver is in use: a top-level one, then nested ones.
  classes.push_back(ob.AddClass("D"));
  resolver.Add(classes.back());
  classes.push_back(AddNested(ob, classes[1], "In"));
  resolver.Add(classes.back());
  classes.push_back(AddNested(ob, classes[3], "A"));
  resolver.Add(classes.back());
  Check(resolver, classes,
        {{"D", -1, 4},
         {"In", -1, 5},
         {"In", 3, 5},
         {"B::In", -1, 5},
         {"A", 3, 6},
         {"A", 1, 0},
         {"A", -1, 0},
         {"C::A", -1, 6}});
}

TEST_F(StoredClassNameResolverTest, NestedClassesFromTheStart) {
  FakeObjectbase ob;
  std::vector<ModelClass*> classes{ob.AddClass("Outer"), ob.AddClass("Other")};
  classes.push_back(AddNested(ob, classes[0], "In"));    // 2
  classes.push_back(AddNested(ob, classes[1], "In"));    // 3
  classes.push_back(AddNested(ob, classes[2], "Deep"));  // 4
  classes.push_back(ob.AddClass("Deep"));                // 5
  StoredClassNameResolver resolver(&ob);
  Check(resolver, classes,
        {{"In", -1, 2},
         {"In", 1, 3},
         {"In", 4, 2},
         {"Deep", 4, 4},
         {"Deep", 2, 4},
         {"Deep", 1, 5},
         {"Deep", -1, 5},
         {"Other::In", -1, 3},
         {"Outer::In::Deep", -1, 4},
         {"Nowhere", 2, -1},
         // "::" in front: the top-level class, past the nested one nearer.
         {"::Deep", 4, 5},
         {"::Deep", -1, 5},
         {"::In", 0, -1},
         {"::Outer::In", 4, 2}});
}

// The name written for a class is the one the resolver answers with that class, from
// wherever the slot stands.
TEST_F(StoredClassNameResolverTest, TheStoredNameFindsTheSameClass) {
  FakeObjectbase ob;
  std::vector<ModelClass*> classes{ob.AddClass("Outer"), ob.AddClass("Other")};
  classes.push_back(AddNested(ob, classes[0], "In"));    // 2
  classes.push_back(AddNested(ob, classes[1], "In"));    // 3
  classes.push_back(AddNested(ob, classes[2], "Deep"));  // 4
  classes.push_back(ob.AddClass("Deep"));                // 5
  classes.push_back(ob.AddClass("In"));                  // 6
  StoredClassNameResolver resolver(&ob);
  RecordContext context(&ob, kObjectbaseFormatVersion, kKindWordPlainRelations);
  for (ModelClass* scope : classes) {
    for (ModelClass* cls : classes) {
      const CharString name = StoredClassName(*cls, scope);
      EXPECT_EQ(resolver.Resolve(name.View(), scope), cls)
          << name.Str() << " in " << scope->GetQualifiedName().Str();
      EXPECT_EQ(context.StoredClassNameOf(*cls, scope), name);
    }
  }
  EXPECT_EQ(StoredClassName(*classes[4], classes[1]), "Outer::In::Deep");
  EXPECT_EQ(StoredClassName(*classes[6], classes[1]), "::In");
  // A top-level class whose name no nested class near the slot takes keeps its name alone.
  EXPECT_EQ(StoredClassName(*classes[5], classes[1]), "Deep");
  EXPECT_EQ(StoredClassName(*classes[6], nullptr), "In");
}

}  // namespace
}  // namespace zuv::model_test
