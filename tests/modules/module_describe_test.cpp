// List texts of module elements and find and replace over modules.
#include <gtest/gtest.h>

#include <string>

#include "model/model_hooks.h"
#include "modules_fakes.h"

namespace zuv::modules_test {
namespace {

TEST(ModulesDescribe, PreviewOfTextElements) {
  const std::string fifty(50, 'x');
  // The limit of forty applies to the text alone: fifty characters after "#" give "#", forty
  // characters and " ...". Exactly forty get no dots, while a line end adds them however short the
  // first line is. The control character literal is split in two because the hex escape would
  // otherwise take in the letter b.
  const struct {
    const char* what;
    std::string prefix;
    std::string text;
    std::string expected;
  } cases[] = {
      {"empty", "", "", ""},
      {"short", "", "int a;", "int a;"},
      {"line end stops", "// ", "first line\nsecond line", "// first line ..."},
      {"carriage return stops", "", "a\r\nb", "a ..."},
      {"exactly forty", "#", std::string(40, 'y'), "#" + std::string(40, 'y')},
      {"fifty", "#", fifty, "#" + std::string(40, 'x') + " ..."},
      {"tab shown as blank", "#", "define\tA 1", "#define A 1"},
      {"control characters", "",
       std::string("a\x01"
                   "b"),
       "a b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PreviewText(c.prefix, c.text).Str(), c.expected) << c.what;
  }
  // A cut never splits a UTF-8 character.
  std::string umlauts;
  // Each character takes two bytes, so the text has 60 bytes. The limit counts bytes, and byte 40
  // falls cleanly after the twentieth character.
  for (int i = 0; i < 30; ++i) umlauts += "\xC3\xA4";
  EXPECT_EQ(PreviewText("", umlauts).Str(), umlauts.substr(0, 40) + " ...");
  // The leading "a" moves each pair to an odd offset, so a cut at 40 would split one. The text
  // ends at 39 instead: one byte plus nineteen pairs.
  std::string shifted = "a" + umlauts;
  EXPECT_EQ(PreviewText("", shifted).Str(), shifted.substr(0, 39) + " ...");
}

TEST(ModulesDescribe, EveryKindHasItsListText) {
  ScopedApplication app;
  World world;
  Module* m = Module::ConstructNamed(&world.lists, "shapes");
  Module* other = Module::ConstructNamed(&world.lists, "Figures");
  (new UserEntry(m))->SetText("typedef int Id;");
  auto* line = new CommentElement(m);
  line->SetText("first line\nsecond line");
  line->SetStyle(CommentElement::kLineStyle);
  auto* block = new CommentElement(m);
  block->SetText("first line\nsecond line");
  auto* outer = new FakeClass(world, "Outer", m);
  // Inner starts outside any module and enters m after its enclosing class is set, so it is listed
  // behind Outer with the qualified name Outer::Inner.
  auto* inner = new FakeClass(world, "Inner", nullptr);
  inner->enclosing = outer;
  inner->declaration.MoveToModule(m);
  auto* slot = new FakeSlot(outer, "area", 5, m);
  // One instance brings two elements, a declaration and a definition, which is why it fills two
  // lines of the expected list.
  auto* instance = new FakeInstance(world, "theOuter", outer, m);
  auto* datatype = new FakeDatatype(world, "Color", m);
  (new PreProcDefinition(m))->SetText("define SIZE 10");
  auto* include = new IncludeModuleElement(m);
  include->SetModule(other);
  // An include without a target is allowed: its text simply ends after "#include module ".
  auto* bare = new IncludeModuleElement(m);
  new MetaCommand(m, MetaCommandType::kModuleComment);
  new MetaCommand(m, MetaCommandType::kIncludes);
  new MetaCommand(m, MetaCommandType::kDatatypeInclude);
  new MetaCommand(m, MetaCommandType::kForwards);
  // A value that is none of the section types used above describes itself as an empty text.
  new MetaCommand(m, static_cast<MetaCommandType>(9));

  // The texts come in the order in which the elements entered the module, so the constructions
  // above and the expected list must be kept in step: 17 elements, 17 texts.
  std::vector<std::string> texts;
  for (ModuleElement* e : m->Elements()) texts.push_back(e->Describe().Str());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "typedef int Id;", "// first line ...", "/* first line ...",
                       "Outer (class declaration)", "Outer::Inner (class declaration)",
                       "Outer::area", "theOuter (instance declaration)",
                       "theOuter (instance definition)", "Color (datatype)", "#define SIZE 10",
                       "#include module Figures", "#include module ", "@@Comment", "@@Includes",
                       "@@DatatypeInclude", "@@Forwards", ""}));
  // The member line is taken with the class-name bit, and the filter restored.
  world.filter = 0x3;
  EXPECT_EQ(slot->definition.Describe(), "Outer::area");
  EXPECT_EQ(world.filter, 0x3u);

  // The icon is worked out from the slot's kind at each call, so changing the kind is enough to
  // change it. Kind 4 gives 8204 and kind 0 gives 8213, so the number is not simply a base plus
  // the kind.
  EXPECT_EQ(slot->definition.GetIconId(), 8200);
  slot->kind = 4;
  EXPECT_EQ(slot->definition.GetIconId(), 8204);
  slot->kind = 0;
  EXPECT_EQ(slot->definition.GetIconId(), 8213);
  EXPECT_EQ(instance->declaration.GetIconId(), kBitmapInstance);
  EXPECT_EQ(datatype->element.GetIconId(), kBitmapDatatype);
  EXPECT_EQ(bare->GetIconId(), kBitmapInclude);
}

// Gives each test a module "user" that mentions Shapes in two ways: by an include that points at
// the module object and by a comment that holds plain text. A replace has to treat them
// differently, since the include can only change to another existing module. The application is
// declared before the world and so outlives the modules in it.
class ModulesReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    shapes = Module::ConstructNamed(&world.lists, "Shapes");
    user = Module::ConstructNamed(&world.lists, "user");
    // The include goes in before the comment. The elements are searched in this order, which the
    // expected labels and the first hit of a stopped search depend on.
    include = new IncludeModuleElement(user);
    include->SetModule(shapes);
    comment = new CommentElement(user);
    comment->SetText("about Shapes");
  }
  ScopedApplication app;
  World world;
  Module* shapes = nullptr;
  Module* user = nullptr;
  IncludeModuleElement* include = nullptr;
  CommentElement* comment = nullptr;
};

TEST_F(ModulesReplace, IncludeFollowsARenameOnlyToAnExistingModule) {
  // No module is called Figures yet, so there is nothing to point the include at. The call still
  // returns true, which means "go on", not "replaced".
  ScriptedFindReplace none("Shapes", "Figures");
  // An arbitrary mark in the change stamp: if it is still there afterwards, nothing was stamped.
  user->SetChanged(5);
  EXPECT_TRUE(include->ReplaceText(none));
  EXPECT_EQ(include->GetTarget(), shapes);
  EXPECT_EQ(user->Changed(), 5);  // not stamped
  EXPECT_EQ(shapes->GetName(), "Shapes");

  Module* figures = Module::ConstructNamed(&world.lists, "Figures");
  ScriptedFindReplace context("Shapes", "Figures");
  // The new name now finds a module, and the include is pointed at it. Shapes itself keeps its
  // name.
  EXPECT_TRUE(include->ReplaceText(context));
  EXPECT_EQ(include->GetTarget(), figures);
  // The back references move with the target: the old module loses its including element and the
  // new one gains it.
  EXPECT_EQ(shapes->IncludingElements().Count(), 0);
  EXPECT_EQ(figures->IncludingElements().Count(), 1);
  EXPECT_NE(user->Changed(), 5);
  EXPECT_TRUE(world.modified);
  EXPECT_EQ(context.labels, (std::vector<std::string>{"Module user: #include"}));
}

TEST_F(ModulesReplace, ModuleFieldsAreLabelledWithTheNameTheRunStartedWith) {
  // Both names contain the search text, so the run has to rename the module and keep the lookups
  // by name and by file name in step.
  user->SetName("Shapes user");
  user->SetFileName("Shapes_user.cpp");
  ASSERT_EQ(world.lists.FindModule("Shapes user"), user);
  ASSERT_EQ(world.lists.FindModuleByFileName("Shapes_user.cpp"), user);
  ScriptedFindReplace context("Shapes", "Figures");
  EXPECT_TRUE(user->FindReplace(context));
  EXPECT_EQ(user->GetName(), "Figures user");
  EXPECT_EQ(comment->GetText(), "about Figures");
  // The lookups know the module by its new names only.
  EXPECT_EQ(world.lists.FindModule("Figures user"), user);
  EXPECT_EQ(world.lists.FindModule("Shapes user"), nullptr);
  EXPECT_EQ(world.lists.FindModuleByFileName("Figures_user.cpp"), user);
  // The old file name must be free again, or a later module could not take it.
  EXPECT_FALSE(world.lists.IsFileNameTaken("Shapes_user.cpp", nullptr));
  // The module's own fields carry the old name although the name is replaced first. The elements
  // are searched after that and build their labels from the module's current name, so theirs start
  // with "Module Figures user".
  EXPECT_EQ(context.labels,
            (std::vector<std::string>{
                "Module Shapes user: Module name", "Module Shapes user: Module file name",
                "Module Shapes user: IncludeBlocker", "Module Shapes user: Comment",
                "Module Figures user: #include", "Module Figures user: Comment"}));
}

TEST_F(ModulesReplace, AModuleTheUserMayNotChangeIsSearchedButNotChanged) {
  // The user belongs to a group of level 5 and the module to one of level 9, and the user is no
  // supervisor. With this setup MayCurrentUserChange answers false, which the test asserts before
  // it relies on it.
  GroupRecord* mine = new GroupRecord;
  mine->Name = "Mine";
  mine->Level = 5;
  GroupRecord* theirs = new GroupRecord;
  theirs->Name = "Theirs";
  theirs->Level = 9;
  app.app_.Groups().Append(mine);
  app.app_.Groups().Append(theirs);
  UserRecord* plain = new UserRecord;
  plain->Supervisor = 0;
  plain->Initials = "PL";
  plain->Group = "Mine";
  app.app_.Users().Append(plain);
  app.app_.SetCurrentUser(plain, mine);
  user->SetOwnerGroupName("Theirs");
  user->SetName("Shapes user");
  // Set after the other setters, so the stamp compared at the end has a known value whatever they
  // did to it.
  user->SetChanged(7);
  ASSERT_FALSE(user->MayCurrentUserChange());

  ScriptedFindReplace context("Shapes", "Figures");
  // The run goes through to the end and counts its hits; a missing right to change does not stop
  // it.
  EXPECT_TRUE(user->FindReplace(context));
  EXPECT_EQ(context.hits.size(), 3u);  // module name, include target, comment
  EXPECT_EQ(user->GetName(), "Shapes user");
  EXPECT_EQ(comment->GetText(), "about Shapes");
  EXPECT_EQ(include->GetTarget(), shapes);
  EXPECT_EQ(user->Changed(), 7);
  EXPECT_FALSE(world.modified);
  // Puts the default user back before the fixture is torn down.
  app.app_.ResetToDefaultUser();
}

TEST_F(ModulesReplace, FindOnlyStopOpensTheEditorOfTheHit) {
  // Declared before the hook that points to it, so it outlives the hook.
  FakeEditorFactory factory;
  HooksInUse<ModelHooks> moduleEditorsHook(WithHook(&ModelHooks::moduleEditors, &factory));
  {
    ScriptedFindReplace context("Shapes", "Figures");
    context.findOnly = true;
    context.stopAtHit = true;
    // False means that the search was stopped. It ends at the include, so the comment behind it is
    // not reached and gets no editor.
    EXPECT_FALSE(user->FindReplace(context));
    // The include's target name is the first hit: the include's editor opens, then the
    // module's edit dialog as the module stops.
    EXPECT_NE(include->GetEditor(), nullptr);
    EXPECT_EQ(comment->GetEditor(), nullptr);
    EXPECT_NE(user->GetEditDialog(), nullptr);
    EXPECT_EQ(context.hits.size(), 1u);
  }
  {
    // Stopped at a hit in the module's file name: only the module's dialog opens.
    shapes->SetFileName("Shapes.h");
    ScriptedFindReplace context("Shapes", "Figures");
    context.findOnly = true;
    context.stopAtHit = true;
    EXPECT_FALSE(shapes->FindReplace(context));
    EXPECT_NE(shapes->GetEditDialog(), nullptr);
  }
  // The include's editor and the dialogs of both modules stay open after their searches have
  // ended.
  EXPECT_EQ(factory.alive, 3);
  // Closing a dialog by hand clears the owner's pointer.
  delete include->GetEditor();
  EXPECT_EQ(include->GetEditor(), nullptr);
  // The world belongs to the fixture and outlives the local factory. Deleting the modules here
  // closes the two remaining dialogs while the factory can still count them.
  world.lists.DeleteAllModules();
  EXPECT_EQ(factory.alive, 0);
}

}  // namespace
}  // namespace zuv::modules_test
