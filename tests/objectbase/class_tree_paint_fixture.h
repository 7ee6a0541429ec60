#pragma once
// Painting and the window commands: a class-tree window that paints on recording devices
// (its own and an overview), keeps its display options and records where classes were
// placed.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "class_operations_fixture.h"
#include "objectbase/objectbase_hooks.h"
#include "platform/testing/recording_output_device.h"

namespace zuv::paint_test {

class PaintWindow : public ops_test::TreeWindow {
 public:
  using TreeWindow::TreeWindow;
  OutputDevice* GetMeasureDevice() override { return &device; }
  OutputDevice* GetOverviewDevice() override { return withOverview ? &overview : nullptr; }
  void SetDisplayMode(int32_t mode) override { displayMode = mode; }
  void SetDisplaySortGraph(bool on) override { sortGraph = on; }
  void SetShowInstances(bool on) override { showInstances = on; }
  void PlaceClassAtPoint(ModelClass* cls, Point point) override { placed.emplace_back(cls, point); }

  RecordingOutputDevice device;
  RecordingOutputDevice overview;
  bool withOverview = false;
  std::vector<std::pair<ModelClass*, Point>> placed;
};

class PaintFixture : public ops_test::OpsFixture {
 protected:
  PaintFixture() {
    app_.MainResources().LoadFromText(
        "968\tThere is already an instance named %s.\n972\tNot possible.\n974\tOwn base.\n"
        "969\tThere is already a class named %s.\n1132\tUntitled\n1027\tClass tree: \n");
  }
  // Makes the current user one of group "Users", who may change nothing owned by
  // another group.
  void BecomeRestrictedUser() {
    GroupRecord* users = AddGroup("Users", 1);
    app_.SetCurrentUser(AddUser("", "", "Users"), users);
  }

  // The texts drawn with the colour each was drawn in.
  static std::vector<std::pair<std::string, Color>> ColouredTexts(const RecordingOutputDevice& d) {
    std::vector<std::pair<std::string, Color>> result;
    for (const DrawEntry& e : d.EntriesOf(DrawCall::Text)) result.emplace_back(e.text, e.color);
    return result;
  }
};

}  // namespace zuv::paint_test
