// The class tree's painting as recorded drawing calls: the window title, the class box
// text with and without slot lines, instance boxes by rights, and printed layout items.
#include <gtest/gtest.h>

#include "foundation/graph.h"
#include "model/inheritance_link.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/slot.h"
#include "model/view.h"
#include "platform/testing/recording_output_device.h"
#include "support/model_builder.h"
#include "support/objectbase_fixture.h"
#include "support/stored_settings_setup.h"
#include "windows/class_tree_boxes.h"

namespace zuv::findrep_test {
namespace {

class FindrepPainting : public ObjectbaseFixture {
 protected:
  // Fixes the sort mode so that the expected order of the slot lines does not hang on a default of
  // the settings.
  FindrepPainting() { ob_.Settings().slotSortMode = 0; }
  // One test sets a current user. It is taken back here because this destructor runs before the
  // base fixture, with its lists of users and groups, is torn down.
  ~FindrepPainting() override { app_.SetCurrentUser(nullptr, nullptr); }
  std::vector<std::pair<Point, std::string>> Texts() const {
    std::vector<std::pair<Point, std::string>> result;
    for (const DrawEntry& e : device_.EntriesOf(DrawCall::Text)) {
      // The first point of a text entry is where the text starts. An entry without points gets
      // Point{} instead of an access out of range.
      result.emplace_back(e.points.empty() ? Point{} : e.points[0], e.text);
    }
    return result;
  }

  Objectbase ob_;
  RecordingOutputDevice device_;
};

TEST_F(FindrepPainting, WindowTitleWithAndWithoutView) {
  SetUpSettings(ob_, [&](StoredSettings& s) { s.name = "shop"; });
  // Without a view the title still ends in the dash; with one, the name in brackets and a closing
  // blank follow. The comparison covers that blank too.
  EXPECT_EQ(ClassTreeWindowTitle(ob_, nullptr).Str(), "ZUV - shop -");
  View view;
  view.SetName("Orders");
  EXPECT_EQ(ClassTreeWindowTitle(ob_, &view).Str(), "ZUV - shop - ( Orders ) ");
}

TEST_F(FindrepPainting, ClassBoxWithSlotLines) {
  ModelClass* shape = AddClass(ob_, "Shape");
  std::vector<Slot*> slots;
  for (const char* name : {"a", "b", "c", "d"})
    slots.push_back(AddSlot(shape, name, SlotKind::kInteger));
  DrawClassBoxText(*shape, device_, Rectangle(10, 20, 110, 120), true, false);
  // 100 units high, four lines: pitch (100 - 11) / 5 = 17, first line 23 below the top.
  std::vector<std::pair<Point, std::string>> expected = {{{16, 26}, "Shape"}};
  // The name sits 6 in from the left and the top, at 16,26, and the first line one pitch lower: 26
  // + 17 = 43, then 60, 77 and 94. The lines keep the name's x; their indent is the two blanks in
  // the text.
  for (int i = 0; i < 4; ++i) {
    expected.push_back({{16, 43 + 17 * i}, "  " + slots[i]->GetLineText(false).Str()});
  }
  EXPECT_EQ(Texts(), expected);
  EXPECT_EQ(device_.Entries().size(), 5u);  // text only: the frame belongs to the box painter
}

TEST_F(FindrepPainting, LowBoxOverlapsTheLinesAndNothingElse) {
  ModelClass* shape = AddClass(ob_, "Shape");
  AddSlot(shape, "a", SlotKind::kInteger);
  DrawClassBoxText(*shape, device_, Rectangle(0, 0, 50, 8), true, false);
  const auto texts = Texts();
  // Both texts are still drawn although the box is too low for them. Fatal, because the checks
  // below index both.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].first, (Point{6, 6}));
  // Integer division makes the pitch -3 / 2 = -1, so a line one pitch from the name lands at 6 - 1
  // = 5. The test asks only that it is no lower than the name.
  EXPECT_LE(texts[1].first.y, 6);  // pitch (8 - 11) / 2 is not positive
}

TEST_F(FindrepPainting, ClassBoxWithoutSlots) {
  ModelClass* shape = AddClass(ob_, "Shape");
  AddSlot(shape, "a", SlotKind::kInteger);
  // With the last flag set the name is inset by 6 both ways, as it is with slot lines. With both
  // flags false, in the next call, it starts at the corner itself, 10,20.
  DrawClassBoxText(*shape, device_, Rectangle(10, 20, 110, 60), false, true);
  DrawClassBoxText(*shape, device_, Rectangle(10, 20, 110, 60), false, false);
  const std::vector<std::pair<Point, std::string>> expected = {{{16, 26}, "Shape"},
                                                               {{10, 20}, "Shape"}};
  EXPECT_EQ(Texts(), expected);
}

TEST_F(FindrepPainting, InstanceBoxColourFollowsRights) {
  ModelClass* shape = AddClass(ob_, "Shape");
  auto* instance = new Instance("theShape");
  shape->AddInstance(instance);
  GraphNode item(1, instance, kClassTreeInstanceItem);
  item.PlaceRect(Rectangle(0, 0, 80, 30));
  item.SetSelectedFlag(true);
  // The first colour is for an instance the current user may change, the second for one they may
  // not.
  const InstanceBoxColors colors{Color::Blue(), Color::Red()};

  DrawInstanceBox(item, *instance, device_, colors);
  ASSERT_EQ(device_.Count(DrawCall::Rect), 1u);
  EXPECT_EQ(device_.EntriesOf(DrawCall::Rect)[0].rect, Rectangle(0, 0, 80, 30));
  EXPECT_EQ(device_.EntriesOf(DrawCall::Rect)[0].currentBrush, app_.GetBrush2());  // selected
  EXPECT_EQ(device_.GetTextColor(), Color::Blue());
  EXPECT_EQ(Texts().back(), (std::pair<Point, std::string>{{6, 6}, "theShape"}));

  auto* users = new GroupRecord;
  users->Name = "Users";
  users->Level = 1;
  app_.Groups().Append(users);
  // A user who is no supervisor and belongs to Users has no right to change an instance owned by
  // the group Nobody.
  auto* user = new UserRecord;
  user->Supervisor = 0;
  user->Group = "Users";
  app_.Users().Append(user);
  app_.SetCurrentUser(user, users);
  instance->SetOwnerGroupName("Nobody");
  // Checks the setup: if the user could still change the instance, the colour test below would say
  // nothing about rights.
  ASSERT_FALSE(instance->MayCurrentUserChange());
  device_.Clear();
  DrawInstanceBox(item, *instance, device_, colors);
  EXPECT_EQ(device_.GetTextColor(), Color::Red());
  EXPECT_EQ(Texts().back().second, "theShape");  // drawn all the same
}

TEST_F(FindrepPainting, PrintedItemsWithAndWithoutDetails) {
  ModelClass* shape = AddClass(ob_, "Shape");
  ModelClass* circle = AddClass(ob_, "Circle");
  Slot* radius = AddSlot(shape, "radius", SlotKind::kInteger);
  // Gives Shape a subclass, so that there is something to hide when the collapsed mark is tested
  // further down.
  ASSERT_NE(shape->AddSubclassLink(circle, 0, 1, ""), nullptr);
  GraphNode item(1, shape, kClassTreeClassItem);
  item.PlaceRect(Rectangle(10, 10, 90, 50));

  // Without details: the name at the corner, no frame, no slot lines.
  PrintLayoutItem(item, device_, false);
  EXPECT_EQ(Texts(), (std::vector<std::pair<Point, std::string>>{{{10, 10}, "Shape"}}));
  EXPECT_EQ(device_.Count(DrawCall::Rect), 0u);

  // The class shows its slots: the lines come without details too.
  shape->ShowSlots(true);
  device_.Clear();
  PrintLayoutItem(item, device_, false);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1].second, "  " + radius->GetLineText(false).Str());
  // Taken back so that the slot line in the next part comes from the details flag alone.
  shape->ShowSlots(false);

  // Details: indented text and slot lines, a frame with an empty brush, the old brush back.
  const Brush solid{Color::Yellow(), BrushStyle::Solid};
  device_.SetBrush(solid);
  // Clear drops the recorded SetBrush call but leaves the brush in use. The five entries counted
  // below are therefore those of PrintLayoutItem, and solid is the brush it has to restore.
  device_.Clear();
  PrintLayoutItem(item, device_, true);
  const auto& entries = device_.Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].call, DrawCall::Text);
  EXPECT_EQ(entries[0].points[0], (Point{16, 16}));
  EXPECT_EQ(entries[1].call, DrawCall::Text);
  EXPECT_EQ(entries[2].call, DrawCall::SetBrush);
  // The frame is drawn after the text, so a filling brush would paint over the name and the slot
  // line.
  EXPECT_EQ(entries[2].brush.style, BrushStyle::None);
  EXPECT_EQ(entries[3].call, DrawCall::Rect);
  EXPECT_EQ(entries[3].rect, item.Rect());
  EXPECT_EQ(entries[4].call, DrawCall::SetBrush);
  EXPECT_EQ(entries[4].brush, solid);

  // Hidden subclasses get the collapsed mark.
  shape->ShowSubclasses(false, false);
  ASSERT_TRUE(shape->AreSubclassesHidden());
  device_.Clear();
  PrintLayoutItem(item, device_, false);
  EXPECT_EQ(device_.Count(DrawCall::Rect), 0u);
  // The mark consists of three lines and appears without details too. The test counts them and
  // leaves their places open.
  EXPECT_EQ(device_.Count(DrawCall::Line), 3u);

  // Instances and empty items.
  auto* instance = new Instance("theShape");
  shape->AddInstance(instance);
  GraphNode instanceItem(2, instance, kClassTreeInstanceItem);
  instanceItem.PlaceRect(Rectangle(0, 100, 60, 120));
  device_.Clear();
  // Instances follow the same inset as classes: 6,106 with details and the corner 0,100 without.
  PrintLayoutItem(instanceItem, device_, true);
  PrintLayoutItem(instanceItem, device_, false);
  GraphNode empty(3, nullptr, kClassTreeClassItem);
  // An item without an object must be passed over, even with details on.
  PrintLayoutItem(empty, device_, true);
  EXPECT_EQ(Texts(), (std::vector<std::pair<Point, std::string>>{{{6, 106}, "theShape"},
                                                                 {{0, 100}, "theShape"}}));
  // Just the two instance texts: unlike a class, an instance gets no frame with details, and the
  // empty item adds nothing.
  EXPECT_EQ(device_.Entries().size(), 2u);
}

}  // namespace
}  // namespace zuv::findrep_test
