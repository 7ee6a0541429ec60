// Module lookups by name and file name stay what a walk of the list in order would find,
// through every way a module gets, changes or loses its names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "modules_fakes.h"

namespace zuv::modules_test {
namespace {

Module* WalkByName(ModuleLists& lists, std::string_view name) {
  for (Module* module : lists.Modules()) {
    if (module->GetName().View() == name) return module;
  }
  return nullptr;
}

Module* WalkByFileName(ModuleLists& lists, std::string_view name) {
  for (Module* module : lists.Modules()) {
    if (module->GetFileName().View() == name) return module;
  }
  return nullptr;
}

// Random makes, renames, file-name changes, removals and deletions over a small pool of
// names, so that duplicates come and go; after each step every name is looked up both ways.
TEST(ModulesLookup, FindsTheFirstModuleOfANameAsAWalkWould) {
  ScopedApplication app;
  World world;
  const std::vector<std::string> names = {"a", "b", "c", "a header", ""};
  std::mt19937 random(7);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::vector<Module*> removed;  // taken out of the list, still alive
  for (int step = 0; step < 3000; ++step) {
    const int32_t count = world.lists.Modules().Count();
    Module* some = count > 0 ? world.lists.Modules().ItemAt(1 + pick(count)) : nullptr;
    switch (pick(7)) {
      case 0:
      case 1:
        Module::ConstructNamed(&world.lists, names[pick(names.size())]);
        break;
      case 2:
        if (some) some->SetName(names[pick(names.size())]);
        break;
      case 3:
        if (some) some->SetFileName(names[pick(names.size())] + ".h");
        break;
      case 4:
        if (some) world.lists.DeleteModule(some);
        break;
      case 5:
        if (some && removed.size() < 5) {
          world.lists.RemoveModule(some);
          some->SetName(names[pick(names.size())]);  // renamed while out of the list
          removed.push_back(some);
        }
        break;
      case 6:
        if (!removed.empty()) {
          world.lists.AppendModule(removed.back());
          removed.pop_back();
        }
        break;
    }
    for (const std::string& name : names) {
      ASSERT_EQ(world.lists.FindModule(name), WalkByName(world.lists, name))
          << "step " << step << ", name '" << name << "'";
      const std::string fileName = name + ".h";
      ASSERT_EQ(world.lists.FindModuleByFileName(fileName), WalkByFileName(world.lists, fileName))
          << "step " << step << ", file name '" << fileName << "'";
      Module* holder = WalkByFileName(world.lists, fileName);
      bool other = false;
      for (Module* module : world.lists.Modules()) {
        if (module != holder && module->GetFileName().View() == fileName) other = true;
      }
      ASSERT_EQ(world.lists.IsFileNameTaken(fileName, holder), other) << "step " << step;
    }
  }
  for (Module* module : removed) {
    world.lists.AppendModule(module);  // the lists delete it
  }
}

// A module stands once in the lists it was made for: appending it again changes nothing,
// other lists do not take it, and one that left comes back at the end, found again.
TEST(ModulesLookup, AModuleStandsOnceInTheListsItWasMadeFor) {
  ScopedApplication app;
  World world;
  World other;
  Module* a = Module::ConstructNamed(&world.lists, "a");
  Module* b = Module::ConstructNamed(&world.lists, "b");
  b->SetFileName("b.h");
  world.lists.AppendModule(a);
  other.lists.AppendModule(b);
  EXPECT_EQ(world.lists.Modules().Count(), 2);
  EXPECT_EQ(other.lists.Modules().Count(), 0);
  EXPECT_EQ(other.lists.FindModule("b"), nullptr);

  world.lists.RemoveModule(a);
  world.lists.RemoveModule(a);
  EXPECT_EQ(world.lists.Modules().Count(), 1);
  EXPECT_EQ(world.lists.FindModule("a"), nullptr);
  a->SetName("a2");  // renamed while out of the lists
  world.lists.AppendModule(a);
  EXPECT_EQ(world.lists.Modules().Last()->item, a);
  EXPECT_EQ(world.lists.FindModule("a2"), a);
  // The module asking is not counted against its own file name.
  EXPECT_FALSE(world.lists.IsFileNameTaken("b.h", b));
  EXPECT_TRUE(world.lists.IsFileNameTaken("b.h", a));
}

// Look-ups that follow the list (a load's records) try the module after the last one
// found first; the answer stays the walk's, while names are shared or not, when the
// names come out of order, and when the list changes between two look-ups.
TEST(ModulesLookup, InOrderLookupsFindWhatAWalkWould) {
  ScopedApplication app;
  World world;
  for (int i = 0; i < 12; ++i) Module::ConstructNamed(&world.lists, "m" + std::to_string(i));
  ModuleCursor cursor;
  auto lookUpInOrder = [&](const char* label) {
    std::vector<std::string> names;
    for (Module* module : world.lists.Modules()) names.push_back(module->GetName().Str());
    for (const std::string& name : names) {
      ASSERT_EQ(world.lists.FindModuleInOrder(name, cursor), WalkByName(world.lists, name))
          << label << ", name '" << name << "'";
    }
  };
  lookUpInOrder("every name its own");
  lookUpInOrder("again, the cursor past the end");
  // Names asked in list order with modules between them that nobody asks for (a load's
  // default module and global types), with gaps longer than the cursor looks ahead too.
  for (size_t gap : {2u, 3u, 5u, 7u}) {
    std::vector<std::string> names;
    for (Module* module : world.lists.Modules()) names.push_back(module->GetName().Str());
    for (size_t i = 1; i < names.size(); i += gap) {
      ASSERT_EQ(world.lists.FindModuleInOrder(names[i], cursor), WalkByName(world.lists, names[i]))
          << "every " << gap << "th name, name '" << names[i] << "'";
    }
  }
  // A later module takes an earlier one's name: the walk finds the earlier for both.
  world.lists.Modules().ItemAt(7)->SetName("m2");
  lookUpInOrder("one name shared");
  world.lists.Modules().ItemAt(7)->SetName("m7");
  lookUpInOrder("shared no more");

  std::mt19937 random(11);
  const std::vector<std::string> pool = {"m1", "m3", "m5", "x", "", "m11"};
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  for (int step = 0; step < 600; ++step) {
    const int32_t count = world.lists.Modules().Count();
    Module* some = count > 0 ? world.lists.Modules().ItemAt(1 + pick(count)) : nullptr;
    switch (pick(5)) {
      case 0:
        Module::ConstructNamed(&world.lists, pool[pick(pool.size())]);
        break;
      case 1:
        if (some) some->SetName(pool[pick(pool.size())]);
        break;
      case 2:
        if (some && count > 4) world.lists.DeleteModule(some);
        break;
      case 3:
        if (some) some->SetName("u" + std::to_string(step));  // a name of its own
        break;
      default:
        break;  // nothing changes between the look-ups
    }
    lookUpInOrder("after a step");
    for (const std::string& name : pool) {
      ASSERT_EQ(world.lists.FindModuleInOrder(name, cursor), WalkByName(world.lists, name))
          << "step " << step << ", out of order, name '" << name << "'";
    }
  }
}

// Default file names: eight characters of the name, then fewer with a number; a name
// that comes free is taken again by the next module, and a module may keep its own.
TEST(ModulesLookup, DefaultFileNamesTakeTheFirstFreeCandidate) {
  ScopedApplication app;
  World world;
  auto make = [&] {
    Module* module = Module::ConstructNamed(&world.lists, "Rectangle");
    module->SetFileName(module->MakeDefaultFileName().View());
    return module;
  };
  Module* first = make();
  Module* second = make();
  Module* third = make();
  EXPECT_EQ(first->GetFileName(), "rectangl.cpp");
  EXPECT_EQ(second->GetFileName(), "rectang1.cpp");
  EXPECT_EQ(third->GetFileName(), "rectang2.cpp");
  world.lists.DeleteModule(second);
  EXPECT_EQ(make()->GetFileName(), "rectang1.cpp");
  EXPECT_EQ(make()->GetFileName(), "rectang3.cpp");
  first->SetFileName("other.cpp");
  EXPECT_EQ(make()->GetFileName(), "rectangl.cpp");
  EXPECT_EQ(third->MakeDefaultFileName(), "rectang2.cpp");  // its own name is free to it
}

// Every name and file name of the pool is looked up both ways and its takenness asked, and
// the answers are the walk's.
void ExpectLookupsAsAWalk(World& world, const std::vector<std::string>& pool,
                          const std::string& label) {
  for (const std::string& name : pool) {
    EXPECT_EQ(world.lists.FindModule(name), WalkByName(world.lists, name))
        << label << ", name '" << name << "'";
    EXPECT_EQ(world.lists.FindModuleByFileName(name), WalkByFileName(world.lists, name))
        << label << ", file name '" << name << "'";
    int32_t holders = 0;
    for (Module* module : world.lists.Modules()) {
      if (module->GetFileName().View() == name) ++holders;
    }
    EXPECT_EQ(world.lists.IsFileNameTaken(name, nullptr), holders > 0) << label << ", " << name;
    Module* first = WalkByFileName(world.lists, name);
    EXPECT_EQ(world.lists.IsFileNameTaken(name, first), holders > 1) << label << ", " << name;
  }
}

// The cases where the first module of a name changes hands: shared names, a rename to a
// taken name, the first of several removed or renamed, a module that leaves and comes back.
TEST(ModulesLookup, SharedNamesKeepTheFirstInListOrder) {
  ScopedApplication app;
  const std::vector<std::string> pool = {"a", "b", "c", ""};
  struct Case {
    const char* label;
    std::function<void(World&, std::vector<Module*>&)> change;
  };
  const std::vector<Case> cases = {
      {"the second takes the first's name",
       [](World&, std::vector<Module*>& m) { m[1]->SetName("a"); }},
      {"the first takes the second's name",
       [](World&, std::vector<Module*>& m) { m[0]->SetName("b"); }},
      {"the first of two is deleted",
       [](World& w, std::vector<Module*>& m) {
         m[1]->SetName("a");
         w.lists.DeleteModule(m[0]);
       }},
      {"the first of two is renamed away",
       [](World&, std::vector<Module*>& m) {
         m[2]->SetName("a");
         m[0]->SetName("c");
       }},
      {"the first of two leaves and comes back last",
       [](World& w, std::vector<Module*>& m) {
         m[1]->SetName("a");
         w.lists.RemoveModule(m[0]);
         w.lists.AppendModule(m[0]);
       }},
      {"a name goes and comes back",
       [](World&, std::vector<Module*>& m) {
         m[0]->SetName("");
         m[0]->SetName("a");
       }},
      {"file names shared, the first renamed to a taken one",
       [](World&, std::vector<Module*>& m) {
         m[1]->SetFileName("a");
         m[2]->SetFileName("a");
         m[0]->SetFileName("c");
         m[1]->SetFileName("c");
       }},
      {"every file name empty, then one back",
       [](World&, std::vector<Module*>& m) {
         for (Module* module : m) module->SetFileName("");
         m[2]->SetFileName("b");
       }},
  };
  for (const Case& c : cases) {
    World world;
    std::vector<Module*> modules;
    for (const char* name : {"a", "b", "c"}) {
      modules.push_back(Module::ConstructNamed(&world.lists, name));
      modules.back()->SetFileName(name);
    }
    ExpectLookupsAsAWalk(world, pool, std::string(c.label) + ", before");
    c.change(world, modules);
    ExpectLookupsAsAWalk(world, pool, c.label);
  }
}

// Many names in one table, so that their places collide and a removal moves others back:
// after deletions and renames in a scattered order every name is still found.
TEST(ModulesLookup, ManyNamesSurviveRemovalsAndRenames) {
  ScopedApplication app;
  World world;
  std::vector<Module*> modules;
  std::vector<std::string> pool;
  for (int i = 0; i < 1500; ++i) {
    pool.push_back("m" + std::to_string(i));
    modules.push_back(Module::ConstructNamed(&world.lists, pool.back()));
    modules.back()->SetFileName(pool.back() + ".h");
  }
  ASSERT_EQ(world.lists.FindModule("m1"), modules[1]);  // the lookups are built from here on
  std::mt19937 random(5);
  for (size_t i = 0; i < modules.size(); i += 3) {
    world.lists.DeleteModule(modules[i]);
    modules[i] = nullptr;
  }
  for (size_t i = 1; i < modules.size(); i += 7) {
    if (!modules[i]) continue;
    modules[i]->SetName("r" + std::to_string(random() % 500));
    modules[i]->SetFileName("m" + std::to_string(random() % 1500) + ".h");
  }
  for (int i = 0; i < 500; ++i) pool.push_back("r" + std::to_string(i));
  std::vector<std::string> fileNames;
  for (int i = 0; i < 1500; ++i) fileNames.push_back("m" + std::to_string(i) + ".h");
  for (const std::string& name : pool) {
    ASSERT_EQ(world.lists.FindModule(name), WalkByName(world.lists, name)) << name;
  }
  for (const std::string& name : fileNames) {
    ASSERT_EQ(world.lists.FindModuleByFileName(name), WalkByFileName(world.lists, name)) << name;
  }
}

// What a plain search from the first candidate on answers: the eight letters of the name,
// then shorter stems with 1, 2, ... until a candidate no other module has.
CharString FirstFreeDefaultFileName(World& world, const Module& module, bool header) {
  std::string base(module.GetName().View());
  if (size_t dot = base.find('.'); dot != std::string::npos) base.erase(dot);
  if (size_t blank = base.find(' '); blank != std::string::npos) base.erase(blank);
  for (char& c : base) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::string ext = header ? world.headerExtension : world.sourceExtension;
  for (int n = 0;; ++n) {
    const std::string digits = n > 0 ? std::to_string(n) : "";
    const size_t keep = digits.size() >= 8 ? 0 : 8 - digits.size();
    const std::string candidate = base.substr(0, keep) + digits + "." + ext;
    if (!world.lists.IsFileNameTaken(candidate, &module)) return CharString(candidate);
  }
}

// Names that share their first letters (Class1000 and Class10000 share "class100") give
// candidates that other stems take too; whatever the search remembers between modules,
// the name picked is the plain search's, also after names come free.
TEST(ModulesLookup, DefaultFileNamesAreThoseOfAPlainSearch) {
  ScopedApplication app;
  World world;
  world.headerExtension = "h";
  std::mt19937 random(3);
  std::vector<Module*> made;
  auto make = [&](const std::string& name, bool header) {
    Module* module = Module::ConstructNamed(&world.lists, name);
    module->SetHeader(header);
    const CharString expected = FirstFreeDefaultFileName(world, *module, header);
    const CharString picked = module->MakeDefaultFileName();
    EXPECT_EQ(picked, expected) << "for '" << name << "'";
    module->SetFileName(picked.View());
    made.push_back(module);
  };
  for (int i = 0; i < 1150; ++i) {
    make("Class" + std::to_string(i) + " header", true);
    if (i % 3 == 0) make("Class" + std::to_string(i) + " source", false);
    if (i % 50 == 0) make("ab", i % 100 == 0);                  // a short stem
    if (i % 70 == 0) make("Cl.ass" + std::to_string(i), true);  // cut at the dot
    if (i % 400 == 0) make("", true);
    if (i % 97 == 0) {
      // A file name comes free, or changes hands.
      Module* some = made[random() % made.size()];
      if (random() % 2) {
        made.erase(std::find(made.begin(), made.end(), some));
        world.lists.DeleteModule(some);
      } else {
        some->SetFileName("class" + std::to_string(random() % 300) + ".h");
      }
    }
    if (::testing::Test::HasFailure()) return;
  }
  // A module that has a file name may keep it; the others' names stay taken for it.
  for (Module* module : {made[10], made[500], made.back()}) {
    EXPECT_EQ(module->MakeDefaultFileName(),
              FirstFreeDefaultFileName(world, *module, module->IsHeader()));
  }
}

}  // namespace
}  // namespace zuv::modules_test
