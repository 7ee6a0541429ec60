// The windows of an objectbase: the kept windows follow the list, the list windows are
// owned until they let themselves go.
#include <memory>

#include "objectbase/window_registry.h"
#include "support/objectbase_fixture.h"

namespace zuv::obase_test {
namespace {

// Counts its refills in itself but its deletions in an int of the test, which can still be read
// once the window is gone. That int must outlive the window.
class CountedListWindow : public ObjectbaseListWindow {
 public:
  explicit CountedListWindow(int& deleted) : deleted_(deleted) {}
  ~CountedListWindow() override { ++deleted_; }
  void Show() override {}
  void Refill() override { ++refills; }
  int refills = 0;

 private:
  int& deleted_;
};

// The overrides do nothing, since the registry tests need only the window's address.
class KeptQuickRef : public QuickRefWindowView {
 public:
  void RequestRedraw(RedrawKind) override {}
  void Close() override {}
  void SetObjectbase(Objectbase*) override {}
  void ShowAndRaise() override {}
};

using WindowRegistryTest = ObjectbaseFixture;

TEST_F(WindowRegistryTest, AKeptWindowThatLeavesTheListIsNoLongerKept) {
  WindowRegistry registry;
  KeptQuickRef quickRef;
  KeptQuickRef other;
  EXPECT_FALSE(registry.Add(nullptr));
  EXPECT_TRUE(registry.Add(&quickRef));
  EXPECT_FALSE(registry.Add(&quickRef));
  EXPECT_TRUE(registry.Add(&other));
  // Keeping a window is separate from listing it: the pointer stays while another window is
  // removed and becomes null when this one leaves the list.
  registry.SetQuickRefWindow(&quickRef);
  EXPECT_EQ(registry.Count(), 2);
  EXPECT_EQ(registry.At(1), &other);
  // An index outside the list, past the end or negative, answers null.
  EXPECT_EQ(registry.At(2), nullptr);
  EXPECT_EQ(registry.At(-1), nullptr);
  EXPECT_TRUE(registry.Remove(&other));
  EXPECT_EQ(registry.GetQuickRefWindow(), &quickRef);
  EXPECT_TRUE(registry.Remove(&quickRef));
  EXPECT_FALSE(registry.Remove(&quickRef));
  EXPECT_EQ(registry.GetQuickRefWindow(), nullptr);
  EXPECT_EQ(registry.Count(), 0);
}

TEST_F(WindowRegistryTest, ListWindowsAreDeletedUnlessTheyLetThemselvesGo) {
  int deleted = 0;
  // The raw pointer stays usable because the registry gives up ownership in ForgetModulesWindow
  // without deleting. From then on the test must delete the window itself; had the registry kept
  // it, that would be a second delete.
  auto* forgotten = new CountedListWindow(deleted);
  {
    WindowRegistry registry;
    registry.SetModulesWindow(std::unique_ptr<ObjectbaseListWindow>(forgotten));
    registry.SetDatatypesWindow(std::make_unique<CountedListWindow>(deleted));
    // A window that deletes itself tells the registry first.
    registry.ForgetModulesWindow();
    EXPECT_EQ(registry.GetModulesWindow(), nullptr);
    EXPECT_NE(registry.GetDatatypesWindow(), nullptr);
  }
  EXPECT_EQ(deleted, 1);  // the datatypes window, with the registry
  delete forgotten;
  EXPECT_EQ(deleted, 2);
}

TEST_F(WindowRegistryTest, TheObjectbaseRefillsItsListWindowsUntilItGoes) {
  int deleted = 0;
  {
    Objectbase ob;
    // Ownership goes to the registry below; the raw pointers serve to read the refill counts while
    // the objectbase lives.
    auto* modules = new CountedListWindow(deleted);
    auto* datatypes = new CountedListWindow(deleted);
    ob.GetWindowRegistry().SetModulesWindow(std::unique_ptr<ObjectbaseListWindow>(modules));
    ob.GetWindowRegistry().SetDatatypesWindow(std::unique_ptr<ObjectbaseListWindow>(datatypes));
    ob.GetModuleHost().RefreshModulesWindow(nullptr, false);
    ob.RefreshDatatypesWindow();
    EXPECT_EQ(modules->refills, 1);
    EXPECT_EQ(datatypes->refills, 1);
    // Repainting off and on again answers what it was.
    EXPECT_TRUE(ob.GetWindowRegistry().SetRepaintOn(false));
    EXPECT_FALSE(ob.GetWindowRegistry().IsRepaintOn());
    ob.GetWindowRegistry().SetAutoRepaint(true);
    EXPECT_TRUE(ob.GetWindowRegistry().IsRepaintOn());
  }
  // Both windows were deleted along with the objectbase that owns the registry.
  EXPECT_EQ(deleted, 2);
}

}  // namespace
}  // namespace zuv::obase_test
