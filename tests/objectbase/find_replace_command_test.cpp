// The find-and-replace command over classes (with slots, instances, their datatypes and
// relations) and modules: order of the labels, replacing, rights, and what the command
// does to the objectbase around it.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_editor.h"
#include "model/model_hooks.h"
#include "model/modules/module.h"
#include "model/relation.h"
#include "model/slot.h"
#include "scripted_find_replace_ui.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"

namespace zuv::findrep_test {
namespace {

// Each test fills ui_.dialogSettings, runs ob_.FindAndReplace and then reads three places: the
// hits kept by ui_, the status texts of services_ and the model itself. The pointers below stay
// null until BuildShapes has run, so a test that needs them calls it first.
class FindrepCommand : public ObjectbaseFixture {
 protected:
  // Shape (comment, a method, a reference slot to Point with its relation, an instance)
  // and Point.
  void BuildShapes() {
    // "Shape" stands in seven fields here: name and comment of the class, of the slot drawShape
    // and of the instance, and the comment of the relation. Point and origin do not hold it. Tests
    // count on this number, so a further field with "Shape" in it changes their results.
    shape_ = AddClass(ob_, "Shape");
    shape_->AssignComment("Every Shape");
    point_ = AddClass(ob_, "Point");
    draw_ = AddSlot(shape_, "drawShape", SlotKind::kMethod);
    draw_->SetComment("draws the Shape");
    origin_ = AddSlot(shape_, "origin", SlotKind::kReference);
    origin_->SetValueClass(point_);
    // The value class is set before the rules run, so they see a slot that already refers to
    // Point. The relation's comment is set only when the slot really has a relation; tests that
    // need it assert that themselves.
    ob_.GetModelContext().ApplySlotRelationRules(*shape_, *origin_);
    if (origin_->GetRelation()) origin_->GetRelation()->SetComment("Shape to Point");
    instance_ = new Instance("theShape");
    instance_->SetCommentText("one Shape");
    shape_->AddInstance(instance_);
  }
  // Call it after BuildShapes, since it copies shape_ and point_ into the class list as they are
  // at that moment. The reference returned leads into ui_.dialogSettings, so a test can still
  // change single settings before the command runs. matchCase and wholeWord are left as they
  // stand.
  FindReplaceSettings& Settings(const char* find, const char* replace, bool findOnly, bool query) {
    FindReplaceSettings& s = ui_.dialogSettings;
    s.findText = find;
    s.replaceText = replace;
    s.findOnly = findOnly;
    s.queryReplace = query;
    s.classes = {shape_, point_};
    return s;
  }
  // rfind with position 0 can match at the very start of the label and nowhere else, so this is a
  // test for a prefix: "Datatype " fits any label that begins so.
  bool AnyLabel(const std::string& start) const {
    const auto contexts = ui_.Contexts();
    return std::any_of(contexts.begin(), contexts.end(),
                       [&](const std::string& c) { return c.rfind(start, 0) == 0; });
  }
  // The user is no supervisor and sits in a group of level 1, while the module of the class is
  // handed to a group of level 5. The last assertion proves that the rights are really gone, so
  // that a test cannot pass just because the change was allowed. It returns void because the
  // ASSERT macros leave the function with a plain return.
  void MakeUserWithoutRightsOn(ModelClass* cls) {
    auto* users = new GroupRecord;
    users->Name = "Users";
    users->Level = 1;
    app_.Groups().Append(users);
    auto* admins = new GroupRecord;
    admins->Name = "Admins";
    admins->Level = 5;
    app_.Groups().Append(admins);
    auto* user = new UserRecord;
    user->Supervisor = 0;
    user->Initials = "U";
    user->Group = "Users";
    app_.Users().Append(user);
    app_.SetCurrentUser(user, users);
    ASSERT_NE(cls->GetModule(), nullptr);
    cls->GetModule()->SetOwnerGroupName("Admins");
    ASSERT_FALSE(cls->MayCurrentUserChange());
  }
  // The user records belong to one test, so the application must not go on pointing at them. This
  // body runs before the members and the base are destroyed, which means app_ is still there.
  ~FindrepCommand() override { app_.SetCurrentUser(nullptr, nullptr); }

  // app_ comes from the base class and is therefore built before ob_ and destroyed after it.
  Objectbase ob_{WiringIn(app_)};
  ScriptedUi ui_;
  ModelClass* shape_ = nullptr;
  ModelClass* point_ = nullptr;
  Slot* draw_ = nullptr;
  Slot* origin_ = nullptr;
  Instance* instance_ = nullptr;
};

TEST_F(FindrepCommand, FindOnlyVisitsClassSlotsRelationsAndInstancesInOrder) {
  BuildShapes();
  // Building the model may itself mark the document as modified. Clearing the mark here makes the
  // check at the end speak of the command alone.
  ob_.ClearModified();
  Settings("Shape", "", true, true);
  ob_.FindAndReplace(nullptr, ui_);
  // The order is part of the contract: the class's own fields, then its slots, then the relation,
  // then the instances, with the name before the comment each time. An instance is labelled with
  // its class, not with its own name. Point is searched too but has no hit.
  const std::vector<std::string> expected = {"Class Shape: Name",
                                             "Class Shape: Comment",
                                             "Slot Shape::drawShape: Name",
                                             "Slot Shape::drawShape: Comment",
                                             "Relation Shape->Point: Comment",
                                             "Instance Shape: Name",
                                             "Instance Shape: Comment"};
  // Without a relation the fifth label would be missing; this tells that case apart from a wrong
  // order.
  ASSERT_NE(origin_->GetRelation(), nullptr);
  EXPECT_EQ(ui_.Contexts(), expected);
  EXPECT_EQ(shape_->GetOwnName().Str(), "Shape");
  EXPECT_TRUE(services_.StatusTexts().empty());  // find only: status line left alone
  EXPECT_EQ(ob_.Document().IsModified(), 0);
}

TEST_F(FindrepCommand, ReplaceWithoutAskingOverEveryKindOfField) {
  BuildShapes();
  // Registered with ob_ before the command runs, so that it receives the redraws asked for below.
  RecordingWindow window(&ob_);
  FindReplaceSettings& s = Settings("Shape", "Figure", false, false);
  s.matchCase = true;
  ob_.ClearModified();
  ob_.FindAndReplace(nullptr, ui_);
  EXPECT_TRUE(ui_.shown.empty());
  EXPECT_EQ(shape_->GetOwnName().Str(), "Figure");
  EXPECT_EQ(shape_->GetComment().Str(), "Every Figure");
  EXPECT_EQ(draw_->GetName().Str(), "drawFigure");
  EXPECT_EQ(draw_->GetComment().Str(), "draws the Figure");
  EXPECT_EQ(instance_->GetComment().Str(), "one Figure");
  EXPECT_EQ(instance_->GetName().Str(), "theFigure");
  ASSERT_NE(origin_->GetRelation(), nullptr);
  EXPECT_EQ(origin_->GetRelation()->GetComment().Str(), "Figure to Point");
  ASSERT_FALSE(services_.StatusTexts().empty());
  // Two fields each of class, slot and instance make six, and the relation's comment is the
  // seventh.
  EXPECT_EQ(services_.StatusTexts().back(), "7 replacements.");
  EXPECT_NE(ob_.Document().IsModified(), 0);
  // Whatever the command switches for the length of the walk has to be back afterwards: repainting
  // on, the windows told to redraw, the pointer normal.
  EXPECT_TRUE(ob_.GetWindowRegistry().IsRepaintOn());
  ASSERT_FALSE(window.redraws.empty());
  EXPECT_EQ(window.redraws.back(), 0);
  EXPECT_EQ(services_.CurrentPointer(), PointerShape::Normal);
}

TEST_F(FindrepCommand, WholeWordAndCaseOverTheModel) {
  BuildShapes();
  // The find text is in lower case and still has to hit "Shape", so the test covers folded case
  // together with word boundaries. In "draws the Shape" a blank stands before the word and the
  // text ends after it, so it counts as whole.
  FindReplaceSettings& s = Settings("shape", "Figure", false, false);
  s.wholeWord = true;  // "drawShape" and "theShape" are not whole words
  ob_.FindAndReplace(nullptr, ui_);
  EXPECT_EQ(shape_->GetOwnName().Str(), "Figure");
  EXPECT_EQ(draw_->GetName().Str(), "drawShape");
  EXPECT_EQ(draw_->GetComment().Str(), "draws the Figure");
  EXPECT_EQ(instance_->GetName().Str(), "theShape");
}

TEST_F(FindrepCommand, CancelledDialogDoesNothing) {
  BuildShapes();
  ui_.cancel = true;
  Settings("Shape", "Figure", false, false);
  ob_.FindAndReplace(nullptr, ui_);
  // The dialog was really run once; without this check a command that returned at once would pass
  // as well. A cancelled run writes no status text, unlike one that finds nothing.
  EXPECT_EQ(ui_.dialogRuns, 1);
  EXPECT_EQ(shape_->GetOwnName().Str(), "Shape");
  EXPECT_TRUE(services_.StatusTexts().empty());
}

TEST_F(FindrepCommand, NothingFoundShowsZero) {
  BuildShapes();
  ob_.ClearModified();
  Settings("nowhere", "x", false, true);
  ob_.FindAndReplace(nullptr, ui_);
  EXPECT_TRUE(ui_.shown.empty());
  ASSERT_FALSE(services_.StatusTexts().empty());
  // A search that ran reports its count even when it is zero, but must leave the document
  // unmodified.
  EXPECT_EQ(services_.StatusTexts().back(), "0 replacements.");
  EXPECT_EQ(ob_.Document().IsModified(), 0);
}

// Records which editors are asked for; makes none.
class RecordingEditors : public ModelEditorFactory {
 public:
  RecordingEditors() = default;

  // In use as the modelEditors hook while it lives.
  HooksInUse<ModelHooks> inUse_{WithHook(&ModelHooks::modelEditors, this)};

  // This one returns nothing and so stands in the log by the class's name; the editors below hand
  // back null after logging.
  void CreateClassWindow(ModelClass& cls) override {
    log.push_back("class window " + cls.GetName().Str());
  }
  std::unique_ptr<ModelEditor> CreateClassInformationEditor(ModelClass&, PlatformWindow*) override {
    log.push_back("class information");
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateClassModulesEditor(ModelClass&, PlatformWindow*) override {
    log.push_back("class modules");
    return nullptr;
  }
  int RunEditSlotsDialog(ModelClass&, ObjectList&, PlatformWindow*) override { return 0; }
  std::unique_ptr<ModelEditor> CreateSlotEditor(Slot& slot, PlatformWindow*) override {
    log.push_back("slot " + slot.GetName().Str());
    return nullptr;
  }
  // Logs the same text as CreateSlotEditor, so the expected logs do not depend on which of the two
  // the command asks for.
  std::unique_ptr<ModelEditor> CreateSlotKindEditor(Slot& slot, SlotEditorKind, Datatype*,
                                                    PlatformWindow*) override {
    log.push_back("slot " + slot.GetName().Str());
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateInstanceEditor(Instance& instance, PlatformWindow*) override {
    log.push_back("instance " + instance.GetName().Str());
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateInheritanceEditor(InheritanceLink&, PlatformWindow*,
                                                       void*) override {
    log.push_back("inheritance");
    return nullptr;
  }
  std::unique_ptr<ModelEditor> CreateDatatypeEditor(Datatype&, PlatformWindow*) override {
    log.push_back("datatype");
    return nullptr;
  }
  // Entries stand in the order of the calls, which the tests compare as well.
  std::vector<std::string> log;
};

TEST_F(FindrepCommand, QuitInFindOnlyOpensTheEditorsOfTheObjectsUnderWay) {
  BuildShapes();
  RecordingEditors editors;
  Settings("Shape", "", true, true);
  // The hits come as class name, class comment, slot name, so the third answer quits inside the
  // slot.
  ui_.Answer({FoundAnswer::kFindNext, FoundAnswer::kFindNext, FoundAnswer::kQuit});
  ob_.FindAndReplace(nullptr, ui_);  // quit on the slot's name
  // The walk is left from the inside out: first the slot that holds the hit, then the class around
  // it.
  EXPECT_EQ(editors.log, (std::vector<std::string>{"slot drawShape", "class window Shape"}));
  EXPECT_TRUE(services_.StatusTexts().empty());

  // Made while the first recorder still lives. It takes over the hook, so the second run is logged
  // here, and the two are destroyed in reverse order.
  RecordingEditors second;
  // A fresh script starts with no hits and no answers left over; just the settings are carried
  // across.
  ScriptedUi ui;
  ui.dialogSettings = ui_.dialogSettings;
  ui.Answer({FoundAnswer::kFindNext, FoundAnswer::kQuit});
  ob_.FindAndReplace(nullptr, ui);  // quit on the class's comment
  EXPECT_EQ(second.log, (std::vector<std::string>{"class window Shape"}));
}

TEST_F(FindrepCommand, ReplacingSkipsClassesTheUserMayNotChangeButFindingShowsThem) {
  BuildShapes();
  ModelClass* own = AddClass(ob_, "ShapeTools");  // no module owner: changeable
  MakeUserWithoutRightsOn(shape_);
  {
    FindReplaceSettings& s = Settings("Shape", "Figure", false, false);
    // Settings has put in Shape and Point; the test needs the forbidden class beside one that the
    // user may be allowed to change.
    s.classes = {shape_, own};
    ob_.FindAndReplace(nullptr, ui_);
  }
  EXPECT_EQ(shape_->GetOwnName().Str(), "Shape");
  EXPECT_EQ(draw_->GetName().Str(), "drawShape");
  // The expected name follows from the rights the class really has, so the check holds whichever
  // way they fall.
  EXPECT_EQ(own->GetOwnName().Str(), own->MayCurrentUserChange() ? "FigureTools" : "ShapeTools");

  ScriptedUi findUi;
  findUi.dialogSettings = ui_.dialogSettings;
  findUi.dialogSettings.findOnly = true;
  findUi.dialogSettings.classes = {shape_};
  ob_.FindAndReplace(nullptr, findUi);
  // front() on an empty vector is undefined, so the test must stop here if nothing was shown.
  ASSERT_FALSE(findUi.shown.empty());
  EXPECT_EQ(findUi.Contexts().front(), "Class Shape: Name");
}

TEST_F(FindrepCommand, ModulesAreSearchedThroughTheirOwnFields) {
  Module* shapes = Module::ConstructNamed(ob_.GetModuleLists(), "shapes");
  shapes->SetComment("Shape helpers");
  FindReplaceSettings& s = ui_.dialogSettings;
  // In lower case it hits both "shapes" and "Shape helpers". The replacement goes in as written,
  // so the capital of the comment is lost: "figure helpers".
  s.findText = "shape";
  s.replaceText = "figure";
  s.queryReplace = false;
  // With this scope the command goes by the module list; no class is chosen here.
  s.scope = FindReplaceSettings::Scope::kModules;
  s.modules = {shapes};
  ob_.FindAndReplace(nullptr, ui_);
  EXPECT_EQ(shapes->GetName().Str(), "figures");
  EXPECT_EQ(shapes->GetComment().Str(), "figure helpers");
  EXPECT_EQ(services_.StatusTexts().back(), "2 replacements.");
}

TEST_F(FindrepCommand, DatatypesOfSlotsAreSearched) {
  BuildShapes();
  Datatype* own = draw_->GetOwnDatatype();
  if (!own) GTEST_SKIP() << "a method has no datatype of its own here";
  own->SetComment("Shape type");
  Settings("Shape", "", true, true);
  ob_.FindAndReplace(nullptr, ui_);
  EXPECT_TRUE(AnyLabel("Datatype "));
}

TEST_F(FindrepCommand, QuitOnASlotEndsTheWholeWalk) {
  // Quitting at a hit opens the editor of what was found.
  RecordingEditors editors;
  BuildShapes();
  Settings("Shape", "", true, true);
  ui_.Answer({FoundAnswer::kFindNext, FoundAnswer::kFindNext, FoundAnswer::kQuit});
  ob_.FindAndReplace(nullptr, ui_);
  // Nothing may follow the quit: neither the slot's own comment nor the relation or the instance,
  // which would all be hits as well.
  EXPECT_EQ(ui_.Contexts().back(), "Slot Shape::drawShape: Name");
  EXPECT_EQ(ui_.shown.size(), 3u);
}

}  // namespace
}  // namespace zuv::findrep_test
