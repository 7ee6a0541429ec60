// The model updates for what a file declares outside class members, and the include
// guards the generator writes.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/object_list.h"
#include "import_fixture.h"
#include "importer/module_updates.h"
#include "model/instance.h"
#include "model/modules/include_blocker_symbol.h"
#include "support/stored_settings_setup.h"

namespace zuv::import_test {
namespace {

// The helpers read the fixture's module_ unless another module is passed, which the tests do once
// they have moved the session to a source module.
class ModuleUpdates : public ImportFixture {
 protected:
  // The texts of the module's user entries, in order.
  std::vector<std::string> UserEntries(Module* module = nullptr) {
    std::vector<std::string> texts;
    for (ModuleElement* e : (module ? module : module_)->Elements()) {
      // The elements are of mixed kinds, so the kind has to be checked before the cast.
      if (e->GetKind() == ModuleElementKind::kUserEntry) {
        texts.emplace_back(static_cast<UserEntry*>(e)->GetText().View());
      }
    }
    return texts;
  }
  std::vector<ModuleElementKind> Kinds(Module* module = nullptr) {
    std::vector<ModuleElementKind> kinds;
    for (ModuleElement* e : (module ? module : module_)->Elements()) kinds.push_back(e->GetKind());
    return kinds;
  }
  void ClearModule() { module_->RemoveAllElements(); }
  // Constructing the element with its module is what places it there, as the tests for
  // StripIncludeGuard rely on. The pointer is therefore neither appended nor deleted here.
  PreProcDefinition* AddDirective(Module* module, const std::string& text) {
    auto* e = new PreProcDefinition(module);
    e->SetText(text);
    return e;
  }
};

using K = ModuleElementKind;

// All declarations go into the same module and are compared once at the end, so the expected list
// also checks their order and that the empty declaration added nothing.
TEST_F(ModuleUpdates, GlobalVariablesAndFunctionsBecomeUserEntries) {
  ClearModule();
  ExternDeclaration count;
  // The blanks around the name and before the initializer must not reach the text: " count " and "
  // 5" come out as "int count = 5;".
  count.name = " count ";
  count.type = "int";
  count.initializer = " 5";
  AddExternDeclaration(cx_, count);
  // The same structure is used again, so the old initializer has to be cleared or it would be
  // written into the extern line as well.
  count.initializer.clear();
  count.isExtern = true;
  AddExternDeclaration(cx_, count);
  ExternDeclaration grid;
  grid.name = "grid";
  grid.type = "int ";
  // The bounds are the text between the outermost brackets. "10][20" therefore becomes "[10][20]"
  // once the outer pair is added.
  grid.arrayBounds = "10][20";
  AddExternDeclaration(cx_, grid);
  AddExternDeclaration(cx_, ExternDeclaration{});  // nothing at all: nothing

  FunctionDeclaration f;
  f.name = "f";
  f.type = "int";
  f.parameters = "int";
  BuildMethodDeclarationText(cx_, f);
  // With a body the same declaration becomes a definition: the braces get lines of their own and
  // the body keeps its tab. Without one it ended in ";".
  f.body = "\treturn 1;";
  BuildMethodDeclarationText(cx_, f);
  FunctionDeclaration c;
  c.name = "g";
  c.type = "void";
  c.isExtern = true;
  // The linkage carries its own quotes, and it is written between extern and inline whatever the
  // order in which the fields are set.
  c.linkage = "\"C\"";
  c.isInline = true;
  c.hasThrowList = true;
  c.throwList = " Error ";
  BuildMethodDeclarationText(cx_, c);
  FunctionDeclaration t;
  t.name = "max";
  t.type = "T";
  t.parameters = "T a, T b";
  t.isTemplate = true;
  t.templateParameters = "class T";
  // The template arguments belong to the return type, not to the function name, so type "T" with
  // "int" is written "T<int> max".
  t.templateArguments = "int";
  BuildMethodDeclarationText(cx_, t);
  EXPECT_EQ(UserEntries(), (std::vector<std::string>{
                               "int count = 5;\n",
                               "extern int count;\n",
                               "int grid[10][20];\n",
                               "int f(int);\n",
                               "int f(int)\n{\n\treturn 1;\n}\n",
                               "extern \"C\" inline void g() throw(Error);\n",
                               "template <class T> T<int> max(T a, T b);\n",
                           }));
}

// A variable whose type is a known class goes to that class as an Instance rather than into the
// module as text. The session's current module decides which module is recorded for it.
TEST_F(ModuleUpdates, GlobalObjectsOfClassesBecomeInstances) {
  ModelClass* shape = AddClass("Shape");
  Module* source = AddModule("main.cpp", false);
  session_->SetModule(source);
  ExternDeclaration origin;
  origin.name = "origin";
  origin.type = "Shape";
  origin.initializer = "0, 0";
  // No declaration has been seen before, so this definition sets both the definition and the
  // declaration module to the source.
  AddExternDeclaration(cx_, origin);
  Instance* instance = shape->FindInstance("origin");
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetConstructorParameters(), "0, 0");
  EXPECT_EQ(instance->GetDefinitionModule(), source);
  EXPECT_EQ(instance->GetDeclarationModule(), source);

  // 'extern Shape origin;' in the header moves only the declaration.
  session_->SetModule(module_);
  // The initializer is cleared as a header would have none. The parameters "0, 0" of the
  // definition must survive this second reading, and no second instance may appear.
  origin.isExtern = true;
  origin.initializer.clear();
  AddExternDeclaration(cx_, origin);
  EXPECT_EQ(shape->FindInstance("origin"), instance);
  EXPECT_EQ(instance->GetDeclarationModule(), module_);
  EXPECT_EQ(instance->GetDefinitionModule(), source);
  EXPECT_EQ(instance->GetConstructorParameters(), "0, 0");

  // A prototype returning a class is an object of it.
  FunctionDeclaration make;
  make.name = "make";
  make.type = "Shape";
  make.parameters = "int";
  // Without a body, "Shape make(int);" has the form of an object with constructor arguments, so
  // the parameter list ends up as the constructor parameters.
  BuildMethodDeclarationText(cx_, make);
  ASSERT_NE(shape->FindInstance("make"), nullptr);
  EXPECT_EQ(shape->FindInstance("make")->GetConstructorParameters(), "int");
}

// AddGlobalDeclaration returns the slot it updated, or null when the declaration went into the
// module as a user entry. Both results are checked here.
TEST_F(ModuleUpdates, StaticMemberDefinitions) {
  ModelClass* shape = AddClass("Shape");
  Slot* count = AddSlot(shape, "count", SlotKind::kInteger);
  count->SetStatic(true);
  Module* source = AddModule("shapes.cpp", false);
  session_->SetModule(source);
  // The name is qualified with the class and the initializer has a leading blank; the slot is
  // still found and the value is stored as "0".
  EXPECT_EQ(AddGlobalDeclaration(cx_, "int", "Shape", "Shape::count", "", " 0"), count);
  EXPECT_EQ(count->GetInitialValue(), "0");
  EXPECT_EQ(count->PeekDefinitionModule(), source);
  // Defining a member in a source module also makes that module the implementation module of the
  // class.
  EXPECT_EQ(shape->GetImplementationModule(), source);
  // What no class or member holds stays in the module as written.
  EXPECT_EQ(AddGlobalDeclaration(cx_, "int", "Shape", "total", "", "1"), nullptr);
  // The name already holds "Missing::", so the class is not put in front again, while the bare
  // "total" above comes out as "Shape::total". The bound "8" gets its brackets when written.
  EXPECT_EQ(AddGlobalDeclaration(cx_, "char", "Missing", "Missing::name", "8", "\"x\""), nullptr);
  EXPECT_EQ(UserEntries(source), (std::vector<std::string>{
                                     "int Shape::total = 1;\n",
                                     "char Missing::name[8] = \"x\";\n",
                                 }));
  // The failed lookup must not have created a member as a side effect.
  EXPECT_EQ(shape->FindSlot("total"), nullptr);
}

TEST_F(ModuleUpdates, UserEntriesCommentsAndIncludes) {
  ClearModule();
  // A block as the scanner delivers it: kept byte for byte inside the generator's lines.
  AddUserEntryElement(cx_, "\n  two blanks\n\nand a tab\t\n");
  AddUserEntryElement(cx_, "}");
  AddCommentElement(cx_, "// note");
  AddCommentElement(cx_, "/* note */");
  // ImportInclude takes the name by reference and may rewrite it, as the POET case below shows, so
  // each call gets a named string of its own.
  std::string stdio = "stdio.h";
  IncludeModuleElement* library = ImportInclude(cx_, stdio, true);
  std::string own = "include/shape.h";
  IncludeModuleElement* withDirectory = ImportInclude(cx_, own, false);
  // Exactly one line break at each end of the block is dropped. The indentation, the empty line in
  // the middle and the trailing tab stay.
  EXPECT_EQ(UserEntries(), (std::vector<std::string>{"  two blanks\n\nand a tab\t", "}"}));
  std::vector<CommentElement*> comments;
  for (ModuleElement* e : module_->Elements()) {
    if (e->GetKind() == K::kComment) comments.push_back(static_cast<CommentElement*>(e));
  }
  // Fatal, because the next lines index the vector.
  ASSERT_EQ(comments.size(), 2u);
  EXPECT_EQ(comments[0]->GetStyle(), CommentElement::kLineStyle);
  EXPECT_EQ(comments[1]->GetStyle(), CommentElement::kBlockStyle);
  // Only the word is looked for, so this holds whether or not the comment marks are stored with
  // the text.
  EXPECT_NE(comments[1]->GetText().View().find("note"), std::string_view::npos);

  ASSERT_NE(library, nullptr);
  Module* stdioModule = library->GetTarget();
  ASSERT_NE(stdioModule, nullptr);
  EXPECT_EQ(stdioModule->GetFileName(), "stdio.h");
  EXPECT_TRUE(stdioModule->IsLibrary());
  EXPECT_TRUE(stdioModule->IsHeader());
  EXPECT_TRUE(library->IsLibraryInclude());
  // With an empty header path the directory is dropped.
  EXPECT_EQ(withDirectory->GetTarget()->GetFileName(), "shape.h");
  EXPECT_FALSE(withDirectory->IsLibraryInclude());
  // Included again: the same module.
  std::string again = "stdio.h";
  // The target module is compared by pointer, so a second module of the same name would fail here.
  EXPECT_EQ(ImportInclude(cx_, again, true)->GetTarget(), stdioModule);

  // A directory is kept unless it is the header path.
  SetUpSettings(ob_, [&](StoredSettings& s) { s.headerPath = "include"; });
  // From here on the header path is "include", so a different directory is part of the file name
  // and must be kept.
  std::string kept = "other/shape.h";
  EXPECT_EQ(ImportInclude(cx_, kept, false)->GetTarget()->GetFileName(), "other/shape.h");
  // A backslash counts as a directory separator too, so this still matches the header path
  // "include".
  std::string dropped = "include\\circle.h";
  EXPECT_EQ(ImportInclude(cx_, dropped, false)->GetTarget()->GetFileName(), "circle.h");

  // POET headers.
  ob_.Modes().SetPoetMode(1);
  ob_.Document().SetDefaultHeaderExtension("hpp");
  // In POET mode the ending "hcd" is replaced by the document's default header extension. The
  // caller's string is changed along with the module name, which the second check confirms.
  std::string poet = "shape.hcd";
  EXPECT_EQ(ImportInclude(cx_, poet, false)->GetTarget()->GetFileName(), "shape.hpp");
  EXPECT_EQ(poet, "shape.hpp");
}

TEST_F(ModuleUpdates, GuardedIncludesComeBackAsIncludes) {
  Module* shapes = AddModule("shapes.hpp", true);
  // The first case depends on this symbol being the one derived from the file name. If that rule
  // changes, the test stops here instead of failing later with confusing lists.
  ASSERT_EQ(MakeIncludeBlockerSymbol(*shapes), "INC_SHAPES_HPP");
  ClearModule();
  struct Case {
    const char* symbol;
    std::vector<K> kinds;
  } cases[] = {
      {"INC_SHAPES_HPP", {K::kIncludeModule}},
      {"INC_OTHER", {K::kPreProcDefinition, K::kIncludeModule, K::kPreProcDefinition}},
  };
  // The same three lines are read each time. Only a symbol that matches the included header lets
  // the guard vanish around the include; "INC_OTHER" keeps both directives.
  for (const Case& c : cases) {
    ClearModule();
    // The blanks around the directive must not prevent the symbol from being recognised.
    ImportIncludeGuard(cx_, std::string(" ifndef ") + c.symbol + " ");
    std::string name = "shapes.hpp";
    ImportInclude(cx_, name, false);
    ImportIncludeGuard(cx_, "endif");
    EXPECT_EQ(Kinds(), c.kinds) << c.symbol;
  }
  // A define inside breaks the pattern: every line stays.
  ClearModule();
  ImportIncludeGuard(cx_, "ifndef INC_SHAPES_HPP");
  ImportIncludeGuard(cx_, "define INC_SHAPES_HPP");
  std::string name = "shapes.hpp";
  ImportInclude(cx_, name, false);
  ImportIncludeGuard(cx_, "endif");
  EXPECT_EQ(Kinds(), (std::vector<K>{K::kPreProcDefinition, K::kPreProcDefinition,
                                     K::kIncludeModule, K::kPreProcDefinition}));
  // ItemAt counts from 1, so 2 is the define that stands between the ifndef and the include.
  auto* define = static_cast<PreProcDefinition*>(module_->Elements().ItemAt(2));
  EXPECT_EQ(define->GetText(), "define INC_SHAPES_HPP");
}

TEST_F(ModuleUpdates, IncludesAndDirectivesInsideAClass) {
  ModelClass* shape = AddClass("Shape");
  AddModule("shapes.hpp", true);
  // The list only shares the slots, which the class owns, so clearing it later destroys none of
  // them. It stands for the members of the previous reading that have not been met again.
  ObjectList old(Ownership::Shares);
  for (Slot* s : shape->Slots()) old.Append(s);
  ImportClassIncludeGuard(cx_, "ifndef INC_SHAPES_HPP", shape, 1, &old);
  std::string name = "shapes.hpp";
  Slot* include = ImportClassFileInclude(cx_, name, true, shape, 1, &old);
  ImportClassIncludeGuard(cx_, "endif", shape, 1, &old);
  // One slot for three lines: the ifndef and endif have left nothing in the class.
  ASSERT_EQ(shape->Slots().Count(), 1);
  EXPECT_EQ(shape->Slots().ItemAt(1), include);
  EXPECT_EQ(include->GetKind(), KindCode(SlotKind::kInclude));
  EXPECT_EQ(include->GetIncludeFlag(), 1);
  EXPECT_EQ(include->GetName(), "unnamed");

  // Imported again: the old slots are the body's old members. The include is met again
  // and the guard recognised once more; the guard's preprocessor slot of the first
  // reading is gone before the body ends, so nothing is deleted twice.
  ImportClassIncludeGuard(cx_, "define MAX 10", shape, 2, &old);
  // The list is filled again with what the class holds now, the include and the define, as at the
  // start of another reading of the body.
  old.Clear();
  for (Slot* s : shape->Slots()) old.Append(s);
  ImportClassIncludeGuard(cx_, "ifndef INC_SHAPES_HPP", shape, 1, &old);
  std::string again = "shapes.hpp";
  // Returning the same slot shows that the existing member is reused. It is also taken off the old
  // list, otherwise the loop below would remove it.
  EXPECT_EQ(ImportClassFileInclude(cx_, again, true, shape, 1, &old), include);
  ImportClassIncludeGuard(cx_, "endif", shape, 1, &old);
  EXPECT_FALSE(old.Find(include));
  ASSERT_EQ(old.Count(), 1);  // the define, not read again
  auto* define = static_cast<Slot*>(old.GoFirst());
  EXPECT_EQ(define->GetPreProcDefinition(), "define MAX 10");
  // What remains in the list was not read again. Each slot leaves the list before the class
  // removes it, so the list never holds a pointer to a removed slot, and GoFirst ends the loop by
  // returning null when the list is empty.
  while (auto* stale = static_cast<Slot*>(old.GoFirst())) {
    old.RemoveAtCursor();
    shape->RemoveSlot(stale);
  }
  ASSERT_EQ(shape->Slots().Count(), 1);
  EXPECT_EQ(shape->Slots().ItemAt(1), include);
}

// Each case gives the module's lines, the blocker recorded before the call, the lines that should
// remain and the blocker afterwards. The guard is taken off only if it encloses everything but
// comments and no other blocker is recorded.
TEST_F(ModuleUpdates, StripIncludeGuardOfAHeader) {
  // Lines starting with "//" become comments, "entry" becomes an empty user entry and all other
  // text becomes a directive. The module is emptied first so that no case sees the elements of the
  // one before.
  auto build = [&](Module* m, const std::vector<std::string>& lines) {
    m->RemoveAllElements();
    for (const std::string& line : lines) {
      if (line.rfind("//", 0) == 0) {
        auto* comment = new CommentElement(m);
        comment->SetText(line);
      } else if (line == "entry") {
        new UserEntry(m);
      } else {
        AddDirective(m, line);
      }
    }
  };
  struct Case {
    std::vector<std::string> lines;
    const char* blocker;  // before
    std::vector<std::string> left;
    const char* blockerAfter;
  } cases[] = {
      {{"ifndef X", "define X", "entry", "ifdef Y", "entry", "endif", "entry", "endif"},
       "",
       {"entry", "ifdef Y", "entry", "endif", "entry"},
       "X"},
      {{"// banner", "ifndef X", "define X", "entry", "endif", "// end"},
       "",
       {"// banner", "entry", "// end"},
       "X"},
      {{"ifndef X", "define X", "entry", "endif"},
       "Y",
       {"ifndef X", "define X", "entry", "endif"},
       "Y"},
      {{"ifndef X", "define X", "entry", "endif"}, "X", {"entry"}, "X"},
      {{"entry", "ifndef X"}, "", {"entry", "ifndef X"}, ""},
      {{"ifndef X", "define X", "entry"}, "", {"ifndef X", "define X", "entry"}, ""},
      // The define has a value: no guard.
      {{"ifndef X", "define X 1", "endif"}, "", {"ifndef X", "define X 1", "endif"}, ""},
      // Not first and last: a guard of a part of the file.
      {{"entry", "ifndef X", "define X", "entry", "endif"},
       "",
       {"entry", "ifndef X", "define X", "entry", "endif"},
       ""},
      {{"ifndef X", "define X", "endif", "entry"},
       "",
       {"ifndef X", "define X", "endif", "entry"},
       ""},
  };
  // In the first case the inner "endif" closes "ifdef Y", so the guard's end must be found by
  // nesting and not by taking the first endif. With blocker "Y" recorded, a guard named "X" is
  // left alone.
  for (const Case& c : cases) {
    build(module_, c.lines);
    module_->SetIncludeBlocker(c.blocker);
    module_->StripIncludeGuard();
    std::vector<std::string> left;
    for (ModuleElement* e : module_->Elements()) {
      if (e->GetKind() == K::kPreProcDefinition) {
        left.emplace_back(static_cast<PreProcDefinition*>(e)->GetText().View());
      } else if (e->GetKind() == K::kComment) {
        left.emplace_back(static_cast<CommentElement*>(e)->GetText().View());
      } else {
        // This mirrors the builder: whatever is neither directive nor comment was an "entry".
        left.emplace_back("entry");
      }
    }
    EXPECT_EQ(left, c.left) << c.lines.size() << " " << c.lines[0];
    EXPECT_EQ(module_->GetIncludeBlocker(), c.blockerAfter);
  }
  // A source module is never stripped.
  Module* source = AddModule("shapes.cpp", false);
  build(source, {"ifndef X", "define X", "endif"});
  source->StripIncludeGuard();
  // All three lines are still there, although in a header they would form a complete guard.
  EXPECT_EQ(source->GetElementCount(), 3);
}

// Runs each kind of update twice over the access rule: first with the module locked and the class
// open, then with the class locked and a fresh module that is not. In both halves nothing may
// change.
TEST_F(ModuleUpdates, NothingGoesIntoAModuleOrClassOfAnotherGroup) {
  ModelClass* shape = AddClass("Shape");
  Slot* count = AddSlot(shape, "count", SlotKind::kInteger);
  count->SetStatic(true);
  ClearModule();
  LockForCurrentUser(*module_);
  ExternDeclaration variable;
  variable.name = "n";
  variable.type = "int";
  AddExternDeclaration(cx_, variable);
  ExternDeclaration object;
  object.name = "origin";
  object.type = "Shape";
  AddExternDeclaration(cx_, object);
  FunctionDeclaration f;
  f.name = "f";
  f.type = "int";
  BuildMethodDeclarationText(cx_, f);
  AddUserEntryElement(cx_, "x");
  AddCommentElement(cx_, "// c");
  std::string name = "stdio.h";
  EXPECT_EQ(ImportInclude(cx_, name, true), nullptr);
  ImportIncludeGuard(cx_, "define X");
  EXPECT_EQ(module_->GetElementCount(), 0);
  // The class itself is not locked here, but the object would have to be recorded with the locked
  // module, so no instance is made either.
  EXPECT_EQ(shape->Instances().Count(), 0);

  LockForCurrentUser(*shape);
  // The session moves to an unlocked module, so that only the class can be the cause of the
  // refusals that follow.
  session_->SetModule(AddModule("shapes.cpp", false));
  EXPECT_EQ(AddGlobalDeclaration(cx_, "int", "Shape", "count", "", "3"), nullptr);
  EXPECT_EQ(count->GetInitialValue(), "");
  EXPECT_EQ(ImportClassFileInclude(cx_, name, false, shape, 1, nullptr), nullptr);
  ImportClassIncludeGuard(cx_, "define X", shape, 1, nullptr);
  // The one slot is "count", added at the start of the test.
  EXPECT_EQ(shape->Slots().Count(), 1);
}

}  // namespace
}  // namespace zuv::import_test
