// Removing the empty modules: which modules count, each answer to the question with the
// Warnings option on, nothing left pointing at a removed module, and the removal as
// save, load and the import from another objectbase run it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/main_application.h"
#include "foundation/transfer_buffer.h"
#include "foundation/user_record.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/slot.h"
#include "objectbase/empty_modules.h"
#include "objectbase/objectbase.h"
#include "objectbase/objectbase_import.h"
#include "platform/paths.h"
#include "platform/testing/settable_clock.h"
#include "platform/testing/test_services.h"
#include "support/services_answers.h"

namespace zuv {
namespace {

constexpr const char* kQuestion = "Some modules hold nothing to generate. Delete them?";

class EmptyModules : public ::testing::Test {
 protected:
  EmptyModules() : scopedServices_(services_), scopedClock_(clock_), app_(services_) {
    SetApplication(&app_);
    app_.MainResources().LoadFromText(
        "964\tNot an objectbase file.\n1003\tClasses\n1004\tInstances\n1005\tDatatypes\n"
        "1107\tThe file %s cannot be opened.\n1111\tLoading\n1112\tSettings\n"
        "1113\tInheritance\n1114\tSlots of %s\n1115\tSaving\n1116\tImporting\n"
        "1117\tThe file is damaged; nothing was loaded.\n1132\tUntitled\n"
        "1211\tRelations\n1212\tNames\n1213\tDone\n1409\tThe file cannot be written.\n");
    app_.SecondResources().LoadFromText(std::string("1575\t") + kQuestion + "\n");
    dir_ = (std::filesystem::temp_directory_path() /
            ("zuv_empty_modules_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid())))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~EmptyModules() override {
    SetApplication(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // A class in its own declaration module ("<name> header").
  static ModelClass* MakeClass(Objectbase& ob, const std::string& name) {
    auto* cls = new ModelClass(&ob);
    cls->SetName(name);
    ob.AddClass(cls);
    return cls;
  }
  // Modules of every sort: the default one, an empty library module, two empty ones,
  // one with a user entry, and the declaration module of class Shape.
  static void FillModules(Objectbase& ob) {
    ob.GetModelStore().Modules().GetDefaultModule();
    Module::ConstructNamed(ob.GetModuleLists(), "library")->SetLibrary(true);
    Module::ConstructNamed(ob.GetModuleLists(), "empty one");
    new UserEntry(Module::ConstructNamed(ob.GetModuleLists(), "with entry"));
    Module* header = Module::ConstructNamed(ob.GetModuleLists(), "empty header");
    header->SetHeader(true);
    MakeClass(ob, "Shape");
  }
  static std::vector<std::string> ModuleNames(const Objectbase& ob) {
    std::vector<std::string> names;
    for (Module* module : ob.GetModuleLists()->Modules())
      names.emplace_back(module->GetName().View());
    return names;
  }
  std::vector<std::string> Questions() const {
    std::vector<std::string> texts;
    for (const ShownMessage& m : services_.MessagesOf(MessageKind::YesNoCancel)) {
      EXPECT_EQ(m.helpId, kHelpDeleteEmptyModules);
      texts.push_back(m.text);
    }
    return texts;
  }

  TestServices services_;
  ScopedServices scopedServices_;
  SettableClock clock_;
  ScopedClock scopedClock_;
  MainApplication app_;
  // The questions go to the queued answers, as the program's commands put them.
  ServicesAnswers answers_;
  std::string dir_;
};

const std::vector<std::string> kAllModules = {"Default Module", "library",      "empty one",
                                              "with entry",     "empty header", "Shape header"};
const std::vector<std::string> kWithoutEmpty = {"Default Module", "library", "with entry",
                                                "Shape header"};

TEST_F(EmptyModules, OnlyModulesWithoutElementsThatAreNeitherLibraryNorDefaultCount) {
  Objectbase ob;
  FillModules(ob);
  ASSERT_EQ(ModuleNames(ob), kAllModules);
  std::vector<std::string> empty;
  for (Module* module : CollectEmptyModules(*ob.GetModuleLists()))
    empty.emplace_back(module->GetName().View());
  EXPECT_EQ(empty, (std::vector<std::string>{"empty one", "empty header"}));
}

// A module that holds only the default module's elements has nothing to generate
// either. A module the current user may not change stays: deleting it would also delete
// the include elements that other modules hold of it.
TEST_F(EmptyModules, DefaultElementsCountAndModulesOfOtherGroupsStay) {
  Objectbase ob;
  ob.GetLayoutOptions().warnings = false;
  Module::ConstructFromTemplate(*ob.GetModelStore().Modules().GetDefaultModule(), "fresh");
  Module* guarded = Module::ConstructNamed(ob.GetModuleLists(), "guarded");
  Module* user = Module::ConstructNamed(ob.GetModuleLists(), "host");
  new IncludeModuleElement(user);
  static_cast<IncludeModuleElement*>(user->Elements().GoFirst())->SetModule(guarded);
  auto* users = new GroupRecord;
  users->Name = "Users";
  users->Level = 1;
  app_.Groups().Append(users);
  auto* admins = new GroupRecord;
  admins->Name = "Admins";
  admins->Level = 5;
  app_.Groups().Append(admins);
  auto* current = new UserRecord;
  current->Supervisor = 0;
  current->Group = "Users";
  app_.Users().Append(current);
  app_.SetCurrentUser(current, users);
  for (Module* module : ob.GetModuleLists()->Modules()) module->SetOwnerGroupName("Users");
  guarded->SetOwnerGroupName("Admins");
  ASSERT_FALSE(guarded->MayCurrentUserChange());

  ASSERT_TRUE(ob.RemoveEmptyModules(answers_));
  EXPECT_EQ(ModuleNames(ob), (std::vector<std::string>{"Default Module", "guarded", "host"}));
  EXPECT_EQ(user->Elements().Count(), 1);
  app_.SetCurrentUser(nullptr, nullptr);
}

TEST_F(EmptyModules, EachAnswerAndTheWarningsOption) {
  struct Case {
    const char* what;
    uint8_t warnings;
    std::vector<Answer> answers;
    bool result;
    std::vector<std::string> modules;
    size_t questions;
  };
  const std::vector<Case> cases = {
      {"warnings off: removed unasked", 0, {}, true, kWithoutEmpty, 0},
      {"Yes removes them", 1, {Answer::Yes}, true, kWithoutEmpty, 1},
      {"No keeps them and goes on", 1, {Answer::No}, true, kAllModules, 1},
      {"Cancel keeps them and stops", 1, {Answer::Cancel}, false, kAllModules, 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    services_.ClearMessages();
    for (Answer answer : test.answers) services_.QueueAnswer(answer);
    Objectbase ob;
    FillModules(ob);
    ob.GetLayoutOptions().warnings = test.warnings != 0;
    ob.ClearModified();
    EXPECT_EQ(ob.RemoveEmptyModules(answers_), test.result);
    EXPECT_EQ(ModuleNames(ob), test.modules);
    // The question names the objectbase as its windows do.
    EXPECT_EQ(Questions(),
              std::vector<std::string>(test.questions, std::string("Untitled: ") + kQuestion));
    EXPECT_EQ(ob.Document().IsModified(), test.modules == kWithoutEmpty ? 1 : 0);
    // Nothing left to remove: no question.
    services_.ClearMessages();
    if (test.modules == kWithoutEmpty) {
      EXPECT_TRUE(ob.RemoveEmptyModules(answers_));
      EXPECT_TRUE(Questions().empty());
    }
  }
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

TEST_F(EmptyModules, TheQuestionTakesPlainAnswers) {
  // Answered without a user: the same question, no message box.
  struct Case {
    Answer answer;
    bool result;
    std::vector<std::string> modules;
  };
  const Case cases[] = {{Answer::Yes, true, kWithoutEmpty},
                        {Answer::No, true, kAllModules},
                        {Answer::Cancel, false, kAllModules}};
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.answer));
    Objectbase ob;
    FillModules(ob);
    ob.GetLayoutOptions().warnings = true;
    PlainAnswers answers(test.answer);
    EXPECT_EQ(ob.RemoveEmptyModules(answers), test.result);
    EXPECT_EQ(ModuleNames(ob), test.modules);
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(answers.questions[0].text, std::string("Untitled: ") + kQuestion);
    EXPECT_EQ(answers.questions[0].buttons, QuestionButtons::YesNoCancel);
    EXPECT_EQ(answers.questions[0].helpId, kHelpDeleteEmptyModules);
  }
  EXPECT_TRUE(Questions().empty()) << ::testing::PrintToString(services_.Texts());
}

TEST_F(EmptyModules, NothingPointsAtARemovedModule) {
  Objectbase ob;
  ob.GetLayoutOptions().warnings = false;
  ModelClass* shape = MakeClass(ob, "Shape");
  Module* source = Module::ConstructNamed(ob.GetModuleLists(), "shape source");
  shape->SetImplementationModule(source);
  Module* types = ob.GetModelStore().Modules().GetGlobalTypesModule();
  // The global types module holds its forward-declarations section; empty it.
  while (ModuleElement* element = types->Elements().GoFirst()) element->Destroy();
  auto* include = new Slot(shape);
  include->SetKind(SlotKind::kInclude);
  include->SetName("inc");
  Module* included = Module::ConstructNamed(ob.GetModuleLists(), "included");
  include->SetIncludedModule(included);
  ASSERT_TRUE(ob.RemoveEmptyModules(answers_));
  EXPECT_EQ(ob.GetModuleLists()->FindModule("shape source"), nullptr);
  EXPECT_EQ(ob.GetModuleLists()->FindModule("included"), nullptr);
  EXPECT_EQ(ob.GetModuleLists()->FindGlobalTypesModule(), nullptr);
  EXPECT_EQ(shape->GetSourceModule(false), nullptr);
  EXPECT_EQ(include->GetIncludedModule(), nullptr);
  // The objectbase still saves and loads.
  ASSERT_TRUE(ob.Save(nullptr, Path("pointers.zuv"), answers_));
  Objectbase again;
  EXPECT_TRUE(again.Load(Path("pointers.zuv"), nullptr, answers_));
}

// Only the slots that name a module are read: the slots that name a removed module are
// found after moving to another class, after naming others before, beside a deleted one
// and as a load reads them. A module that held only an include of a removed one goes too.
TEST_F(EmptyModules, EverySlotThatNamesARemovedModuleForgetsIt) {
  auto includeSlot = [](ModelClass* cls, const char* name) {
    auto* slot = new Slot(cls);
    slot->SetKind(SlotKind::kInclude);
    slot->SetName(name);
    return slot;
  };
  Objectbase ob;
  ob.GetLayoutOptions().warnings = false;
  ModelClass* shape = MakeClass(ob, "Shape");
  ModelClass* circle = MakeClass(ob, "Circle");
  ModuleLists& lists = *ob.GetModuleLists();
  Slot* moved = includeSlot(shape, "moved");
  moved->SetIncludedModule(Module::ConstructNamed(&lists, "moved along"));
  ASSERT_TRUE(moved->SetClass(circle));
  Slot* renamed = includeSlot(shape, "renamed");
  renamed->SetIncludedModule(Module::ConstructNamed(&lists, "first"));
  renamed->SetIncludedModule(nullptr);
  renamed->SetIncludedModule(Module::ConstructNamed(&lists, "second"));
  Slot* deleted = includeSlot(circle, "deleted");
  deleted->SetIncludedModule(Module::ConstructNamed(&lists, "of the deleted"));
  delete deleted;
  Module* target = Module::ConstructNamed(&lists, "target");
  auto* include = new IncludeModuleElement(Module::ConstructNamed(&lists, "holder"));
  include->SetModule(target);

  ASSERT_TRUE(ob.RemoveEmptyModules(answers_));
  for (const char* name : {"moved along", "first", "second", "of the deleted", "target", "holder"})
    EXPECT_EQ(lists.FindModule(name), nullptr) << name;
  EXPECT_EQ(moved->GetIncludedModule(), nullptr);
  EXPECT_EQ(renamed->GetIncludedModule(), nullptr);

  // Saved with an empty module named by a slot (No keeps it), then loaded: the load's
  // removal clears the slot it read.
  includeSlot(circle, "read")->SetIncludedModule(Module::ConstructNamed(&lists, "read back"));
  ob.GetLayoutOptions().warnings = true;
  services_.QueueAnswer(Answer::No);
  ASSERT_TRUE(ob.Save(nullptr, Path("include slots.zuv"), answers_));
  Objectbase again;
  again.GetLayoutOptions().warnings = false;
  ASSERT_TRUE(again.Load(Path("include slots.zuv"), nullptr, answers_));
  EXPECT_EQ(again.GetModuleLists()->FindModule("read back"), nullptr);
  ModelClass* loaded = again.FindClassByQualifiedName("Circle");
  ASSERT_NE(loaded, nullptr);
  ASSERT_NE(loaded->FindSlot("read"), nullptr);
  EXPECT_EQ(loaded->FindSlot("read")->GetIncludedModule(), nullptr);
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

// Each module keeps the links that name it (a class's implementation module, an include
// slot's module), so that its removal clears them without a walk of the classes. After
// each step of a table of changes the modules' own count agrees with a walk of the model,
// and the lists hold every module a link names.
TEST_F(EmptyModules, EachModuleKnowsTheClassesAndSlotsThatNameIt) {
  auto expectAsWalked = [](Objectbase& ob, const char* step) {
    SCOPED_TRACE(step);
    std::map<const Module*, int32_t> walked;
    for (ModelClass* cls : ob.GetClassList()) {
      if (Module* source = cls->GetImplementationModule()) ++walked[source];
      for (Slot* slot : cls->Slots()) {
        if (Module* included = slot->GetIncludedModule()) ++walked[included];
      }
    }
    for (Module* module : ob.GetModuleLists()->Modules()) {
      EXPECT_EQ(module->CountReferences(), walked[module]) << module->GetName().View();
      walked.erase(module);
    }
    EXPECT_TRUE(walked.empty()) << "a link names a module outside the lists";
  };
  auto includeSlot = [](ModelClass* cls, const char* name, Module* module) {
    auto* slot = new Slot(cls);
    slot->SetKind(SlotKind::kInclude);
    slot->SetName(name);
    slot->SetIncludedModule(module);
    return slot;
  };
  Objectbase ob;
  ob.GetLayoutOptions().warnings = false;
  ModuleLists& lists = *ob.GetModuleLists();
  ModelClass* shape = MakeClass(ob, "Shape");
  ModelClass* circle = MakeClass(ob, "Circle");
  ModelClass* line = MakeClass(ob, "Line");
  Module* first = Module::ConstructNamed(&lists, "first");
  Module* second = Module::ConstructNamed(&lists, "second");
  new UserEntry(first);
  new UserEntry(second);
  Slot* onShape = nullptr;
  Slot* onLine = nullptr;
  TransferBuffer copy(ob.WindowServices());
  TransferBuffer paste(ob.WindowServices());
  struct Step {
    const char* what;
    std::function<void()> run;
  };
  const std::vector<Step> steps = {
      {"set",
       [&] {
         shape->SetImplementationModule(first);
         circle->SetImplementationModule(first);
         onShape = includeSlot(shape, "inc", first);
         onLine = includeSlot(line, "inc", second);
         includeSlot(line, "again", second);
       }},
      {"set to another", [&] { shape->SetImplementationModule(second); }},
      {"set to the same", [&] { circle->SetImplementationModule(first); }},
      {"cleared", [&] { onShape->SetIncludedModule(nullptr); }},
      {"made on demand", [&] { ASSERT_NE(line->GetSourceModule(true), nullptr); }},
      {"slot moved", [&] { ASSERT_TRUE(onLine->SetClass(circle)); }},
      {"slot deleted", [&] { delete onShape; }},
      {"pasted",
       [&] {
         copy.Reset();
         circle->WriteTransfer(copy);
         auto* pasted = new ModelClass(&ob);
         pasted->SetName("Pasted");
         ob.AddClass(pasted);
         ASSERT_TRUE(paste.LoadFromBytes(copy.Bytes()));
         ASSERT_TRUE(pasted->ReadTransfer(paste));
         pasted->SetName("Pasted");  // the copy came with the name of the class copied
         ASSERT_EQ(pasted->GetImplementationModule(), first);
       }},
      {"class deleted", [&] { delete circle; }},
      {"module deleted", [&] { lists.DeleteModule(second); }},
      {"empty ones removed",
       [&] {
         Module::ConstructNamed(&lists, "unused");
         includeSlot(shape, "empty", Module::ConstructNamed(&lists, "named empty"));
         ASSERT_TRUE(ob.RemoveEmptyModules(answers_));
         ASSERT_EQ(lists.FindModule("named empty"), nullptr);
       }},
  };
  for (const Step& step : steps) {
    step.run();
    expectAsWalked(ob, step.what);
  }
  EXPECT_EQ(shape->GetImplementationModule(), nullptr);
  ASSERT_NE(line->FindSlot("again"), nullptr);
  EXPECT_EQ(line->FindSlot("again")->GetIncludedModule(), nullptr);
  EXPECT_EQ(line->GetImplementationModule(), nullptr);  // its source module held nothing

  includeSlot(line, "kept", Module::ConstructNamed(&lists, "kept empty"));
  ob.GetLayoutOptions().warnings = true;
  services_.QueueAnswer(Answer::No);
  ASSERT_TRUE(ob.Save(nullptr, Path("links.zuv"), answers_));
  {
    Objectbase loaded;
    loaded.GetLayoutOptions().warnings = true;
    services_.QueueAnswer(Answer::No);
    ASSERT_TRUE(loaded.Load(Path("links.zuv"), nullptr, answers_));
    ASSERT_NE(loaded.GetModuleLists()->FindModule("kept empty"), nullptr);
    expectAsWalked(loaded, "loaded");
  }
  Objectbase importing;
  importing.GetLayoutOptions().warnings = false;
  MakeClass(importing, "Shape");
  importing.ImportNames().Add("Line", 0);
  importing.ImportNames().Add("Pasted", 0);
  ASSERT_TRUE(LoadForImport(importing, Path("links.zuv"), nullptr, answers_));
  ModelClass* imported = importing.FindClassByQualifiedName("Pasted");
  ASSERT_NE(imported, nullptr);
  ASSERT_NE(imported->GetImplementationModule(), nullptr);
  expectAsWalked(importing, "imported");

  // Lists without a host delete a module that a class still names: the class forgets it,
  // and goes later without touching it.
  ModuleLists bare;
  ModelClass loose(nullptr);
  loose.SetImplementationModule(Module::ConstructNamed(&bare, "bare"));
  bare.DeleteAllModules();
  EXPECT_EQ(loose.GetImplementationModule(), nullptr);
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

TEST_F(EmptyModules, SaveRemovesThemFirstAndCancelWritesNothing) {
  Objectbase ob;
  FillModules(ob);
  ob.GetLayoutOptions().warnings = true;
  services_.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(ob.Save(nullptr, Path("cancelled.zuv"), answers_));
  EXPECT_FALSE(PathExists(Path("cancelled.zuv")));
  EXPECT_EQ(ModuleNames(ob), kAllModules);

  // No: saved with the empty modules, which the file then holds.
  services_.QueueAnswer(Answer::No);
  ASSERT_TRUE(ob.Save(nullptr, Path("kept.zuv"), answers_));
  // Yes: saved without them.
  services_.QueueAnswer(Answer::Yes);
  ASSERT_TRUE(ob.Save(nullptr, Path("removed.zuv"), answers_));
  EXPECT_EQ(ModuleNames(ob), kWithoutEmpty);

  Objectbase removed;
  removed.GetLayoutOptions().warnings = true;
  ASSERT_TRUE(removed.Load(Path("removed.zuv"), nullptr, answers_));
  EXPECT_EQ(ModuleNames(removed), kWithoutEmpty);
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

TEST_F(EmptyModules, LoadRemovesThemAtTheEndWhateverTheAnswer) {
  {
    Objectbase ob;
    FillModules(ob);
    ob.GetLayoutOptions().warnings = true;
    services_.QueueAnswer(Answer::No);
    ASSERT_TRUE(ob.Save(nullptr, Path("with empty.zuv"), answers_));
  }
  struct Case {
    const char* what;
    uint8_t warnings;
    std::vector<Answer> answers;
    std::vector<std::string> modules;
  };
  const std::vector<Case> cases = {
      {"warnings off", 0, {}, kWithoutEmpty},
      {"Yes", 1, {Answer::Yes}, kWithoutEmpty},
      {"No", 1, {Answer::No}, kAllModules},
      // The load goes on: the objectbase is loaded with the modules.
      {"Cancel", 1, {Answer::Cancel}, kAllModules},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    services_.ClearMessages();
    for (Answer answer : test.answers) services_.QueueAnswer(answer);
    Objectbase ob;
    ob.GetLayoutOptions().warnings = test.warnings != 0;
    EXPECT_TRUE(ob.Load(Path("with empty.zuv"), nullptr, answers_));
    EXPECT_EQ(ModuleNames(ob), test.modules);
    EXPECT_EQ(Questions().size(), test.answers.size());
    EXPECT_NE(ob.FindClassByQualifiedName("Shape"), nullptr);
  }
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

TEST_F(EmptyModules, ImportRemovesTheModulesThatStayedEmpty) {
  {
    // The other file: class Line in its module, and a module that holds nothing (kept
    // there by answering No when it was saved).
    Objectbase other;
    MakeClass(other, "Line");
    Module::ConstructNamed(other.GetModuleLists(), "unused");
    other.GetLayoutOptions().warnings = true;
    services_.QueueAnswer(Answer::No);
    ASSERT_TRUE(other.Save(nullptr, Path("other.zuv"), answers_));
  }
  struct Case {
    const char* what;
    uint8_t warnings;
    std::vector<Answer> answers;
    bool keepsEmpty;
  };
  const std::vector<Case> cases = {
      {"warnings off", 0, {}, false},
      {"Yes", 1, {Answer::Yes}, false},
      {"No", 1, {Answer::No}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    for (Answer answer : test.answers) services_.QueueAnswer(answer);
    Objectbase ob;
    ob.GetLayoutOptions().warnings = test.warnings != 0;
    MakeClass(ob, "Shape");
    ob.ImportNames().Add("Line", 0);
    ASSERT_TRUE(LoadForImport(ob, Path("other.zuv"), nullptr, answers_));
    EXPECT_NE(ob.FindClassByQualifiedName("Line"), nullptr);
    EXPECT_NE(ob.GetModuleLists()->FindModule("Line header"), nullptr);
    EXPECT_NE(ob.GetModuleLists()->FindModule("Shape header"), nullptr);
    EXPECT_EQ(ob.GetModuleLists()->FindModule("unused") != nullptr, test.keepsEmpty);
  }
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

}  // namespace
}  // namespace zuv
