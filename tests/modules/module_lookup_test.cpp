// Module lookups by name and file name stay what a walk of the list in order would find,
// through every way a module gets, changes or loses its names.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zuv::modules_test
