// The element rows and order operations the module dialogs build on: filling rows and
// list boxes, taking an order without losing elements, placing an element, the change
// order dialog, and the default names for typed values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/control_holder.h"
#include "foundation/order_editor.h"
#include "foundation/selection_list.h"
#include "model/model_hooks.h"
#include "model/modules/include_blocker_symbol.h"
#include "modules_fakes.h"

namespace zuv::modules_test {
namespace {

// Draws nothing. The test tells two pictures apart by their addresses alone.
class Picture : public RowPicture {
 public:
  Size GetSize() const override { return {16, 16}; }
  void Draw(OutputDevice&, Point) const override {}
};

// Turns the module's current order into texts, so that a whole order can be compared at once.
std::vector<std::string> Texts(const Module& module) {
  std::vector<std::string> texts;
  for (ModuleElement* element : module.Elements()) texts.push_back(element->Describe().Str());
  return texts;
}

// Starts each test with the entries a, b, c and d. The vector keeps them by their first position,
// so elements[3] is "d" however the module is reordered later.
class ModuleElementOrder : public ::testing::Test {
 protected:
  ModuleElementOrder() {
    module = Module::ConstructNamed(&world.lists, "m");
    for (const char* text : {"a", "b", "c", "d"}) {
      auto* entry = new UserEntry(module);
      entry->SetText(text);
      elements.push_back(entry);
    }
  }
  ScopedApplication app;
  World world;
  Module* module = nullptr;
  std::vector<ModuleElement*> elements;
};

TEST_F(ModuleElementOrder, FillsRowsWithTextsAndPicturesAndListBoxesWithObjects) {
  // A fifth element of another kind, so that the rows need two different pictures.
  new MetaCommand(module, MetaCommandType::kForwards);
  std::vector<int32_t> asked;
  Picture entry;
  Picture meta;
  SelectionList list;
  // A row from before, which must be gone after filling: five rows are expected, not six.
  list.InsertTextRow(nullptr, "stale");
  // The picture is asked for by icon number, and the row keeps the very pointer that was returned,
  // so a picture must live as long as its row.
  module->FillElementList(list, [&](int32_t id) -> const RowPicture* {
    asked.push_back(id);
    return id == kBitmapUserEntry ? &entry : &meta;
  });
  ASSERT_EQ(list.GetRowCount(), 5);
  // Filling must not leave the list with its updates switched off.
  EXPECT_TRUE(list.IsUpdateMode());
  EXPECT_EQ(list.GetRowText(4), "@@Forwards");
  // Each row carries its element, which is how a dialog gets from a selected row back to the
  // module.
  EXPECT_EQ(list.GetRowObject(0), elements[0]);
  EXPECT_EQ(list.GetRowEntry(0)->GetPicture(), &entry);
  EXPECT_EQ(list.GetRowEntry(4)->GetPicture(), &meta);
  // One question per row: the four entries share an icon number and still ask four times.
  EXPECT_EQ(asked.size(), 5u);

  ControlHolder holder;
  holder.CreateMultiListBox();
  holder.InsertEntry("stale");
  module->FillElementListBox(holder);
  ASSERT_EQ(holder.GetEntryCount(), 5);
  EXPECT_EQ(holder.GetEntryText(1), "b");
  EXPECT_EQ(holder.GetObjectAt(1), elements[1]);
}

TEST_F(ModuleElementOrder, ReorderTakesTheGivenOrderAndKeepsEveryElement) {
  auto* outsider = new UserEntry(nullptr);  // of no module: never taken in
  struct Case {
    const char* what;
    std::vector<ModuleElement*> order;
    std::vector<std::string> result;
  } cases[] = {
      {"all, reversed", {elements[3], elements[2], elements[1], elements[0]}, {"d", "c", "b", "a"}},
      {"some: the others follow in their order", {elements[2]}, {"c", "d", "b", "a"}},
      {"twice and foreign: once, foreign left out",
       {elements[0], elements[0], outsider},
       {"a", "c", "d", "b"}},
      {"nothing", {}, {"a", "c", "d", "b"}},
  };
  // The cases run on the same module, so each starts from the result before it. From d, c, b, a,
  // naming c gives c, d, b, a; naming a twice and the outsider gives a, c, d, b; an empty order
  // leaves that as it is. Moving or inserting a case changes the results after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    module->ReorderElements(c.order);
    EXPECT_EQ(Texts(*module), c.result);
  }
  // No module has taken the outsider in, so the test has to delete it.
  delete outsider;
}

TEST_F(ModuleElementOrder, PlaceElementBeforeAnotherOrAtTheEnd) {
  module->PlaceElementBefore(*elements[3], elements[0]);
  EXPECT_EQ(Texts(*module), (std::vector<std::string>{"d", "a", "b", "c"}));
  // No element to stand before means the end of the list.
  module->PlaceElementBefore(*elements[3], nullptr);
  EXPECT_EQ(Texts(*module), (std::vector<std::string>{"a", "b", "c", "d"}));
  Module* other = Module::ConstructNamed(&world.lists, "other");
  auto* foreign = new UserEntry(other);
  module->PlaceElementBefore(*elements[1], foreign);  // not of the module: to the end
  EXPECT_EQ(Texts(*module), (std::vector<std::string>{"a", "c", "d", "b"}));
  module->PlaceElementBefore(*foreign, elements[0]);  // not of the module: nothing
  // The foreign element is neither taken in nor taken away from its own module.
  EXPECT_EQ(module->GetElementCount(), 4);
  EXPECT_EQ(foreign->GetModule(), other);
}

TEST_F(ModuleElementOrder, ChangeElementOrderRunsTheDialogOverTheListWithEqualItems) {
#ifndef NDEBUG
  // The check depends on a debug build. It has to come before the hook is installed; the death
  // test runs the call in a child process, so the module here is not affected.
  EXPECT_DEATH(module->ChangeElementOrder(), "hook missing: changeOrder");
#endif
  HooksInUse<ModelHooks> changeOrderHook(
      WithHook(&ModelHooks::changeOrder, [&](const OrderListDescription& description) {
        // The dialog gets the module's own list, not a copy, so applying the order changes the
        // module directly.
        EXPECT_EQ(description.list, &module->Elements());
        EXPECT_EQ(description.text(elements[2]).Str(), "c");
        // Different elements compare as equal, so there is no sort order that could disturb the
        // one chosen by hand.
        EXPECT_EQ(description.compare(elements[0], elements[3]), 0);
        OrderEditor editor(nullptr, description);
        // Rows count from zero: 3 is "d", and moving it to the top gives d, a, b, c.
        editor.SetSelected(3, true);
        editor.MoveSelectedToTop();
        editor.SortSelected();  // every pair is equal: the order stays
        editor.ApplyOrder();
        return 1;
      }));
  // The hook's result is handed through to the caller.
  EXPECT_EQ(module->ChangeElementOrder(), 1);
  EXPECT_EQ(Texts(*module), (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(ModuleElementOrder, DefaultNamesForTypedValuesLeaveTheModuleAsItIs) {
  Module* taken = Module::ConstructNamed(&world.lists, "taken");
  taken->SetFileName("my.hpp");
  // The typed name is cut at the blank and put in lower case, which gives "my". As a header it
  // would be my.hpp, which is taken, so a 1 is added. As a source file my.cpp is free and stays.
  EXPECT_EQ(module->MakeDefaultFileName("My Shapes.x", true), "my1.hpp");
  EXPECT_EQ(module->MakeDefaultFileName("My Shapes.x", false), "my.cpp");
  // The typed name is used for the proposal alone and is not stored in the module.
  EXPECT_EQ(module->GetName(), "m");
  EXPECT_EQ(module->MakeDefaultFileName(), "m.cpp");
  // The directory is dropped, letters become capitals, the dot becomes an underscore and INC_ goes
  // in front.
  EXPECT_EQ(MakeIncludeBlockerSymbol("", "sub/my1.hpp"), "INC_MY1_HPP");
  // A backslash is a character of a file name, no separator.
  EXPECT_EQ(MakeIncludeBlockerSymbol("", "sub/dir\\my1.hpp"), "INC_DIR_MY1_HPP");
  // A symbol given by the user is taken as it stands, whatever the file is called.
  EXPECT_EQ(MakeIncludeBlockerSymbol("OWN", "my1.hpp"), "OWN");
}

}  // namespace
}  // namespace zuv::modules_test
