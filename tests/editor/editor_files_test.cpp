/*
 * Runs real SourceEditor objects against files in a temporary directory and checks what they load,
 * save, ask and hand over when they close. A test queues the answers and file names its dialogs
 * will give, drives the editor by typing and commands, then compares the disk, the recorded
 * messages and the host's fields. Editors live in a TestEditorHost and share an EditorManager,
 * whose use count follows opening and closing. Answers must be queued before the call that asks
 * for them, and messages cleared before a call whose messages are counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_manager.h"
#include "editor/goto_line_input.h"
#include "editor/source_editor.h"
#include "editor_test_host.h"
#include "support/temp_dir.h"

namespace zuv {
namespace {

// GoogleTest builds the fixture anew for each test, so the host's counters and switches and the
// recorded texts start fresh and need no restoring at the end.
class EditorFilesTest : public ::testing::Test {
 protected:
  // The new editor is built before the assignment destroys the one the host held, so a reference
  // from an earlier call for the same host dangles afterwards. An empty path makes the editor take
  // its file from the host's openChoice.
  SourceEditor& OpenFile(TestEditorHost& h, const std::string& path,
                         std::string_view defaultText = {}) {
    h.editor = std::make_unique<SourceEditor>(h, h, manager, path, "Title", defaultText);
    return *h.editor;
  }
  // Records what the closed Link was handed: the text, or "<none>".
  void RecordClosed(SourceEditor& editor) {
    editor.SetClosedLink(Link([this](void* text) -> long {
      handedOver.push_back(text ? *static_cast<std::string*>(text) : "<none>");
      return 0;
    }));
  }
  void Type(SourceEditor& editor, const std::string& text) {
    // Sends one command per byte, which suits the ASCII texts used here; a multi-byte UTF-8
    // character would be split.
    for (char c : text) editor.ExecuteCommand(EditorCommand::InsertCharacter, std::string(1, c));
  }

  // The member order matters: manager is built from env, and because members are destroyed in
  // reverse, host drops its editor while manager and env still exist.
  EditorTestEnvironment env;
  EditorManager manager{env.Ini(), env.services};
  TestEditorHost host;
  TempDir dir;
  std::vector<std::string> handedOver;
};

TEST_F(EditorFilesTest, SavesWithTheLineEndsOfTheLoadedFile) {
  // The typed "x" lands in front of "one" because the cursor starts at {0, 0}. Both old line
  // breaks must come back as they were loaded.
  for (const std::string end : {"\r\n", "\n"}) {
    // A failure shows 2 for the "\r\n" round and 1 for the "\n" round.
    SCOPED_TRACE(end.size());
    const std::string path = dir.Write("f.txt", "one" + end + "two" + end + "three");
    SourceEditor& editor = OpenFile(host, path);
    ASSERT_FALSE(editor.OpenFailed());
    EXPECT_EQ(host.title, "Title");
    Type(editor, "x");
    EXPECT_TRUE(editor.SaveFile());
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(TempDir::Read(path), "xone" + end + "two" + end + "three");
    host.editor.reset();
  }
}

TEST_F(EditorFilesTest, OpeningMissingUnreadableAndChosenFiles) {
  // A missing file: the default text, saved to that name.
  const std::string missing = dir.File("new.mak");
  SourceEditor& editor = OpenFile(host, missing, "all:\r\n\techo");
  EXPECT_FALSE(editor.OpenFailed());
  EXPECT_EQ(editor.GetText(), "all:\r\n\techo");
  EXPECT_EQ(host.title, "Title");
  EXPECT_TRUE(editor.SaveFile());
  // In memory the break stays "\r\n", but this file had no line ends to keep and is written with
  // "\n".
  EXPECT_EQ(TempDir::Read(missing), "all:\n\techo");
  host.editor.reset();

  // A file that exists but cannot be read (a directory, so root fails too): the open fails
  // with the path and the reason, and no default text stands in for it.
  const std::string unreadable = dir.File("sub");
  std::filesystem::create_directory(unreadable);
  env.services.ClearMessages();
  SourceEditor& failed = OpenFile(host, unreadable, "default");
  EXPECT_TRUE(failed.OpenFailed());
  ASSERT_EQ(env.services.Texts().size(), 1u);
  EXPECT_NE(env.services.Texts()[0].find(unreadable + ": "), std::string::npos);
  // A failed open does not count as a user of the manager, even though the editor object still
  // sits in the host.
  EXPECT_EQ(manager.UseCount(), 0);
  host.editor.reset();

  // The open dialog: cancelled, "~Create", a chosen file, a chosen unreadable file.
  host.openChoice.reset();
  // The empty openChoice stands for the cancelled dialog, which leaves the editor in the failed
  // state.
  EXPECT_TRUE(OpenFile(host, "").OpenFailed());
  // The true marks a name to create: made.cpp is not on the disk, yet the open succeeds with an
  // empty text.
  host.openChoice = EditorOpenChoice{dir.File("made.cpp"), true};
  SourceEditor& made = OpenFile(host, "");
  EXPECT_FALSE(made.OpenFailed());
  // A path that comes from the dialog becomes the title, in place of the "Title" passed by
  // OpenFile.
  EXPECT_EQ(host.title, dir.File("made.cpp"));
  EXPECT_EQ(made.GetText(), "");
  host.openChoice = EditorOpenChoice{dir.Write("c.cpp", "int a;"), false};
  SourceEditor& chosen = OpenFile(host, "");
  EXPECT_EQ(chosen.GetText(), "int a;");
  EXPECT_EQ(chosen.FileName(), dir.File("c.cpp"));
  host.openChoice = EditorOpenChoice{unreadable, false};
  EXPECT_TRUE(OpenFile(host, "").OpenFailed());
  host.editor.reset();

  env.services.ClearMessages();
  EXPECT_FALSE(SourceEditor::CheckCreatePath(dir.File("a*.cpp"), env.services, nullptr));
  EXPECT_FALSE(SourceEditor::CheckCreatePath(dir.File("a?.cpp"), env.services, nullptr));
  EXPECT_TRUE(SourceEditor::CheckCreatePath(dir.File("a.cpp"), env.services, nullptr));
  // Both wildcard paths add one message and the plain path adds none, hence exactly two equal
  // texts.
  EXPECT_EQ(env.services.Texts(),
            std::vector<std::string>(2, "Filename must not contain wildcard characters"));
}

TEST_F(EditorFilesTest, CloseSavesSilentlyQueryCloseAsks) {
  const std::string path = dir.Write("f.txt", "abc");
  {
    SourceEditor& editor = OpenFile(host, path);
    RecordClosed(editor);
    Type(editor, "1");
    EXPECT_TRUE(editor.Close());
    EXPECT_TRUE(env.services.Messages().empty());
    EXPECT_EQ(TempDir::Read(path), "1abc");
    EXPECT_EQ(handedOver, std::vector<std::string>{"1abc"});
    EXPECT_EQ(host.closeRequests, 1);
  }
  // After QueryClose, file is the expected content on disk and handed the expected Link record. An
  // empty handed means the Link was not called at all.
  struct Step {
    Answer answer;
    bool result;
    std::string file;
    std::vector<std::string> handed;
  };
  // Typing "2" in front of "abc" gives "2abc". Yes saves and hands over that text, No leaves the
  // file alone and calls the Link with null, and Cancel keeps the editor open.
  const std::vector<Step> steps = {
      {Answer::Yes, true, "2abc", {"2abc"}},
      {Answer::No, true, "abc", {"<none>"}},
      {Answer::Cancel, false, "abc", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(static_cast<int>(step.answer));
    // The Yes round leaves "2abc" on the disk, so the file is put back before the next editor
    // loads it.
    dir.Write("f.txt", "abc");
    handedOver.clear();
    host.closeRequests = 0;
    env.services.ClearMessages();
    SourceEditor& editor = OpenFile(host, path);
    RecordClosed(editor);
    Type(editor, "2");
    env.services.QueueAnswer(step.answer);
    EXPECT_EQ(editor.QueryClose(), step.result);
    ASSERT_EQ(env.services.Texts(), std::vector<std::string>{"Title\nFile has changed. Save?"});
    EXPECT_EQ(TempDir::Read(path), step.file);
    EXPECT_EQ(handedOver, step.handed);
    EXPECT_EQ(host.closeRequests, step.result ? 1 : 0);
    host.editor.reset();
  }

  // A host that refuses: no closed Link.
  handedOver.clear();
  SourceEditor& refused = OpenFile(host, path);
  RecordClosed(refused);
  Type(refused, "3");
  host.agreeToClose = false;
  EXPECT_FALSE(refused.Close());
  EXPECT_TRUE(handedOver.empty());
  host.editor.reset();
}

TEST_F(EditorFilesTest, CloseHandsOverAWholeLongText) {
  host.OpenText(manager, "", "embedded");
  SourceEditor& editor = *host.editor;
  RecordClosed(editor);
  // The length is above 65535 on purpose: kept in 16 bits it would come out as 70000 - 65536 =
  // 4464.
  editor.InsertText(std::string(70000, 'a'));
  EXPECT_TRUE(editor.Close());
  ASSERT_EQ(handedOver.size(), 1u);
  EXPECT_EQ(handedOver[0].size(), 70000u);
}

TEST_F(EditorFilesTest, AFailedSaveIsReportedAndRefusesTheClose) {
  const std::filesystem::path sub = dir.File("sub");
  std::filesystem::create_directory(sub);
  const std::string path = (sub / "f.txt").string();
  dir.Write("sub/f.txt", "abc");
  SourceEditor& editor = OpenFile(host, path);
  Type(editor, "x");
  // The directory goes first, because a regular file cannot take its name while it exists. Once
  // "sub" is a file, nothing can be created below it, whatever rights the user has.
  std::filesystem::remove_all(sub);
  dir.Write("sub", "a regular file");
  env.services.ClearMessages();
  EXPECT_FALSE(editor.SaveFile());
  ASSERT_EQ(env.services.Texts().size(), 1u);
  // With position 0, rfind can match at the very start only, so this checks how the message
  // begins.
  EXPECT_EQ(env.services.Texts()[0].rfind("Save Error! Possible causes:", 0), 0u);
  EXPECT_NE(env.services.Texts()[0].find(path + ": "), std::string::npos);
  EXPECT_TRUE(editor.IsModified());
  // Closing depends on the save: when that fails, Close returns false and the host is not asked to
  // close.
  EXPECT_FALSE(editor.Close());
  EXPECT_EQ(host.closeRequests, 0);

  // The block saved to that place fails the same way.
  editor.ExecuteCommand(EditorCommand::MarkAll);
  env.services.ClearMessages();
  // The block marked above is needed, since without one the command opens no dialog and the queued
  // path would not be taken.
  env.services.QueueFilePath(dir.File("sub/block.txt"));
  editor.ExecuteCommand(EditorCommand::SaveBlockAs);
  ASSERT_EQ(env.services.Texts().size(), 1u);
  EXPECT_EQ(env.services.Texts()[0].rfind("Save Error! Possible causes:", 0), 0u);
  host.editor.reset();
}

TEST_F(EditorFilesTest, SaveWithoutAFileSaveAsInsertFileAndSaveBlock) {
  SourceEditor& text = host.OpenText(manager, "abc", "embedded");
  Type(text, "x");
  env.services.ClearMessages();
  EXPECT_FALSE(text.SaveFile());
  EXPECT_EQ(env.services.Texts(), std::vector<std::string>{"You're not editing a file..."});
  EXPECT_TRUE(text.IsModified());
  // Save as writes the text but an editor without a file keeps its name and stays modified.
  env.services.QueueFilePath(dir.File("copy.txt"));
  EXPECT_TRUE(text.SaveAs());
  EXPECT_EQ(TempDir::Read(dir.File("copy.txt")), "xabc");
  EXPECT_TRUE(text.IsModified());
  EXPECT_EQ(host.title, "embedded");
  host.editor.reset();

  // An untitled window saves through "Save as" and takes the name.
  SourceEditor& untitled = host.Open(manager, true);
  Type(untitled, "u");
  env.services.QueueFilePath(dir.File("u.txt"));
  // The menu command must report itself as handled, and the save must also clear the modified
  // state.
  EXPECT_TRUE(untitled.ExecuteMenuCommand(static_cast<int32_t>(EditorMenuItem::Save)) &&
              !untitled.IsModified());
  EXPECT_EQ(host.title, dir.File("u.txt"));
  EXPECT_EQ(TempDir::Read(dir.File("u.txt")), "u");
  // nullopt stands for a cancelled dialog, which SaveAs answers with false.
  env.services.QueueFilePath(std::nullopt);
  EXPECT_FALSE(untitled.SaveAs());
  host.editor.reset();

  // Insert a file at the cursor; the cursor stays, the text is modified.
  const std::string inserted = dir.Write("ins.txt", "1\n2");
  SourceEditor& editor = host.OpenText(manager, "ab", "T");
  // The cursor goes between "a" and "b". The inserted "\n" becomes the editor's "\r\n", so "ab"
  // turns into "a1\r\n2b".
  editor.MoveCursorTo(false, {1, 0});
  env.services.QueueFilePath(inserted);
  editor.ExecuteCommand(EditorCommand::InsertFile);
  EXPECT_EQ(editor.GetText(), "a1\r\n2b");
  EXPECT_EQ(editor.Cursor().Position(), (TextPosition{1, 0}));
  EXPECT_TRUE(editor.IsModified());
  EXPECT_EQ(env.services.FileDialogs().back().caption, "File insert");
  EXPECT_TRUE(host.StaleCells().empty());
  env.services.ClearMessages();
  // This file does not exist, so the command reports once and leaves the text alone.
  env.services.QueueFilePath(dir.File("none.txt"));
  editor.ExecuteCommand(EditorCommand::InsertFile);
  EXPECT_EQ(env.services.Texts().size(), 1u);
  EXPECT_EQ(editor.GetText(), "a1\r\n2b");

  // Save the block: nothing without a block, the block's text with one.
  const size_t dialogs = env.services.FileDialogs().size();
  editor.ExecuteCommand(EditorCommand::SaveBlockAs);
  // The unchanged count shows that no dialog was opened.
  EXPECT_EQ(env.services.FileDialogs().size(), dialogs);
  // The cursor still stands at {1, 0}, so the block runs from there to {1, 1}: "1", the line break
  // and "2".
  editor.ExecuteCommand(EditorCommand::MarkBlockBegin);
  editor.MoveCursorTo(false, {1, 1});
  editor.ExecuteCommand(EditorCommand::MarkBlockEnd);
  env.services.QueueFilePath(dir.File("block.txt"));
  editor.ExecuteCommand(EditorCommand::SaveBlockAs);
  EXPECT_EQ(env.services.FileDialogs().back().caption, "Selection save as");
  EXPECT_FALSE(TempDir::Read(dir.File("block.txt")).empty());
  host.editor.reset();
}

TEST_F(EditorFilesTest, GotoLine) {
  // An empty field, a character that is no digit and a number out of range have separate messages.
  // "-1" is turned down for its sign, not for its range.
  EXPECT_EQ(CheckGotoLine("", 3).message, "Please type a line number");
  EXPECT_EQ(CheckGotoLine("12a", 3).message, "only digits allowed");
  EXPECT_EQ(CheckGotoLine("-1", 3).message, "only digits allowed");
  EXPECT_EQ(CheckGotoLine("0", 3).message, "line number doesn't exist. Possible values 1 - 3");
  EXPECT_EQ(CheckGotoLine("4", 3).message, "line number doesn't exist. Possible values 1 - 3");
  // Too large for 32 bits, and one that wraps to 1 in 32 bits.
  EXPECT_EQ(CheckGotoLine("99999999999", 3).message,
            "line number doesn't exist. Possible values 1 - 3");
  EXPECT_FALSE(CheckGotoLine("4294967297", 3).Accepted());
  EXPECT_EQ(CheckGotoLine("3", 3).line, 3);
  EXPECT_EQ(CheckGotoLine("001", 3).line, 1);

  SourceEditor& editor = host.OpenText(manager, "abcd\r\nxy\r\nabcd", "T");
  editor.MoveCursorTo(false, {3, 2});
  // One entry serves each showing of the dialog. The command reports a bad entry and asks again,
  // so the first five give five messages and "1" ends the loop. The text has three lines, which
  // puts "4" out of range.
  host.gotoFields = {"0", "12a", "", "4", "99999999999", "1"};
  env.services.ClearMessages();
  editor.ExecuteCommand(EditorCommand::GotoLine);
  EXPECT_EQ(env.services.Texts().size(), 5u);
  // The display column is kept.
  EXPECT_EQ(editor.Cursor().Position(), (TextPosition{3, 0}));
  host.gotoFields = {};
  // With no entry to give, the command ends and the cursor does not move.
  editor.ExecuteCommand(EditorCommand::GotoLine);
  EXPECT_EQ(editor.Cursor().Position(), (TextPosition{3, 0}));
  EXPECT_EQ(host.status[EditorStatusField::Position].find("1:4") != std::string::npos, true);
  EXPECT_TRUE(host.StaleCells().empty());
}

TEST_F(EditorFilesTest, ManagerClosesFileEditors) {
  // A host holds one editor, so three editors need three hosts. Being local, they are destroyed
  // before the fixture's manager.
  std::vector<std::unique_ptr<TestEditorHost>> hosts;
  for (int i = 0; i < 3; ++i) {
    hosts.push_back(std::make_unique<TestEditorHost>());
    const std::string path = dir.Write("m" + std::to_string(i), "t");
    SourceEditor& editor = OpenFile(*hosts.back(), path);
    Type(editor, "x");
  }
  // The answers are taken in opening order: Yes saves and closes m0, Cancel stops at m1, and m2
  // stays open as well. That leaves two editors in use.
  env.services.QueueAnswer(Answer::Yes);
  env.services.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(manager.QueryCloseAll());
  EXPECT_TRUE(hosts[0]->deleted);
  EXPECT_EQ(TempDir::Read(dir.File("m0")), "xt");
  EXPECT_FALSE(hosts[1]->deleted);
  EXPECT_FALSE(hosts[2]->deleted);
  EXPECT_EQ(TempDir::Read(dir.File("m1")), "t");
  EXPECT_EQ(manager.UseCount(), 2);
  // The default answer serves questions for which nothing is queued, so both remaining editors get
  // No and close.
  env.services.SetDefaultAnswer(Answer::No);
  EXPECT_TRUE(manager.CloseAll());
  EXPECT_TRUE(hosts[1]->deleted && hosts[2]->deleted);
  EXPECT_EQ(manager.UseCount(), 0);
}

}  // namespace
}  // namespace zuv
