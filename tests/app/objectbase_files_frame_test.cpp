// Objectbase files as the frame opens and saves them: relative names from the command
// line and the recent files, and the backup copy that each save makes.
#include <QCoreApplication>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/frame_test_fixture.h"
#include "frame/command_ids.h"
#include "model/model_class.h"
#include "support/model_builder.h"
#include "support/working_folder.h"

namespace zuv::frame_test {
namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(FrameTest, RelativeNamesOnTheCommandLineAndInTheRecentFilesOpenAsMeant) {
  std::filesystem::create_directories(File("sub"));
  std::filesystem::create_directories(File("other"));
  {
    GuiApplication& app = Start();
    MakeObjectbaseFile(File("sub/p.zuv"));
    MakeObjectbaseFile(File("other/q.zuv"));
    app.Shutdown();
    app_.reset();
  }
  services_.ClearMessages();
  WorkingFolder working(home_);
  // The second name is relative to the working folder, not to the first file's folder.
  GuiApplication& app = Start({"zuv", "other/q.zuv", "sub/p.zuv"});
  RunPosted();
  EXPECT_TRUE(services_.MessagesOf(MessageKind::Error).empty())
      << services_.MessagesOf(MessageKind::Error)[0].text;
  ASSERT_EQ(app.Core().Objectbases().size(), 2u);
  EXPECT_EQ(app.Core().Objectbases()[0]->Document().GetFilePath(), File("other/q.zuv"));
  EXPECT_EQ(app.Core().Objectbases()[1]->Document().GetFilePath(), File("sub/p.zuv"));
  // The recent files hold the full names, which open from anywhere.
  ASSERT_GE(app.History().Entries().size(), 2u);
  EXPECT_EQ(app.History().Entries()[0], File("sub/p.zuv"));
  EXPECT_EQ(app.History().Entries()[1], File("other/q.zuv"));
  while (!app.Core().Objectbases().empty()) ASSERT_TRUE(Window().ExecuteCommand(kCmdClose));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A relative entry that an older run stored opens from the working folder as well.
  app.History().Add("sub/p.zuv", app.Core().UserIni());
  ASSERT_TRUE(Window().ExecuteCommand(kCmdFirstRecentFile));
  EXPECT_TRUE(services_.MessagesOf(MessageKind::Error).empty());
  ASSERT_EQ(app.Core().Objectbases().size(), 1u);
  EXPECT_EQ(app.Core().Objectbases()[0]->Document().GetFilePath(), File("sub/p.zuv"));
}

TEST_F(FrameTest, EachSaveBacksUpTheFileAsItWasJustBefore) {
  GuiApplication& app = Start();
  RunPosted();
  const std::string path = File("b.zuv");
  const std::string backup = File("b.zu~");
  services_.QueueFilePath(path);
  ASSERT_TRUE(Window().ExecuteCommand(kCmdNew));
  Objectbase* ob = app.Core().GetCurrentObjectbase();
  ob->GetLayoutOptions().backupFiles = true;
  ASSERT_TRUE(Window().ExecuteCommand(kCmdSaveAs));
  EXPECT_FALSE(std::filesystem::exists(backup));  // nothing was there to keep
  std::string before = Bytes(path);
  for (const char* name : {"One", "Two", "Three"}) {
    SCOPED_TRACE(name);
    AddClass(*ob, name);
    ob->SetModified();
    ASSERT_TRUE(Window().ExecuteCommand(kCmdSave));
    EXPECT_EQ(Bytes(backup), before);
    EXPECT_NE(Bytes(path), before);
    before = Bytes(path);
  }

  // Opened again, the option comes from the layout file and the backup follows on.
  ASSERT_TRUE(Window().ExecuteCommand(kCmdClose));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ob = app.OpenObjectbase(path, false);
  ASSERT_NE(ob, nullptr);
  EXPECT_EQ(ob->GetLayoutOptions().backupFiles.IsSet(), 1);
  AddClass(*ob, "Four");
  ob->SetModified();
  ASSERT_TRUE(Window().ExecuteCommand(kCmdSave));
  EXPECT_EQ(Bytes(backup), before);
  EXPECT_TRUE(services_.MessagesOf(MessageKind::Error).empty());
}

}  // namespace
}  // namespace zuv::frame_test
