// The program finds its resource libraries beside it, and ends without them.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/main_application.h"
#include "platform/paths.h"
#include "platform/testing/test_services.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

TEST(AppStartup, ResourcesLoadFromTheProgramDirectory) {
  TestServices services;
  MainApplication app(services);
  app.SetProgramDirectory(FindProgramDirectory());
  LoadResourcesOrEnd(app);
  EXPECT_TRUE(app.MainResources().IsLoaded());
  EXPECT_TRUE(app.SecondResources().IsLoaded());
  EXPECT_TRUE(services.Messages().empty());
}

TEST(AppStartup, MissingResourceLibraryEndsTheProgram) {
  std::string program = FindProgramDirectory();
  TempDir temp;
  const std::string& dir = temp.Path();
  // Neither library, then only the second one missing.
  for (bool withMain : {false, true}) {
    SCOPED_TRACE(withMain);
    if (withMain) {
      ASSERT_TRUE(CopyFileTo(JoinPath(program, "zuvres.txt"), dir + "/zuvres.txt"));
    }
    TestServices services;
    MainApplication app(services);
    app.SetProgramDirectory(dir);
    try {
      LoadResourcesOrEnd(app);
      ADD_FAILURE() << "the program went on without its resources";
    } catch (const FatalError& e) {
      EXPECT_STREQ(e.what(), "Resource not loaded. Check if ZUV is installed properly.");
    }
    ASSERT_EQ(services.Messages().size(), 1u);
    EXPECT_EQ(services.Messages()[0].kind, MessageKind::Fatal);
  }
}

}  // namespace
}  // namespace zuv
