/*
 * Follows files through the editor widget from opening over typing to saving and closing,
 * including an open and a save that fail. The files are real ones in the fixture's temporary
 * folder and are read back to compare their contents. Most widgets here are not in the fixture's
 * list: either the test deletes them or closing their editor does. The tests hold them in a
 * QPointer, which turns null on deletion and so shows which of them are gone.
 */
#include <QPointer>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_ui_fixture.h"
#include "foundation/resource_text.h"
#include "support/temp_dir.h"

namespace zuv::editor_ui_test {
namespace {

class EditorWidgetFilesTest : public EditorUiTest {
 protected:
  // A widget on a file that deletes itself when its editor closes it (not owned here).
  QPointer<EditorWidget> OpenOwnFile(const std::string& path) {
    // A plain new, because a smart pointer would delete the widget a second time after its editor
    // had closed it.
    auto* widget = new EditorWidget;
    EXPECT_TRUE(widget->OpenFile(*manager_, path, path, ""));
    widget->resize(500, 300);
    widget->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(widget));
    return widget;
  }
  void Save(EditorWidget& w) {
    // A failed ASSERT leaves just this helper; the test that called it goes on.
    ASSERT_TRUE(w.Editor()->ExecuteMenuCommand(static_cast<int32_t>(EditorMenuItem::Save)));
  }
};

TEST_F(EditorWidgetFilesTest, FilesAreSavedBackWithTheirOwnLineEnds) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"crlf", "one\r\ntwo\r\n"},
      {"lf", "one\ntwo\n"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    const std::string path = dir_.Write(std::string(name) + ".txt", bytes);
    QPointer<EditorWidget> w = OpenOwnFile(path);
    // Moves to the second line, so the Z lands in front of "two".
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w.data(), 'Z');
    EXPECT_EQ(w->StatusText(EditorStatusField::Modified), "*");
    Save(*w);
    // The expected line end comes from the bytes written: the first case must give
    // "one\r\nZtwo\r\n", the second "one\nZtwo\n".
    const std::string eol = bytes.find('\r') == std::string::npos ? "\n" : "\r\n";
    EXPECT_EQ(ReadText(path), "one" + eol + "Ztwo" + eol);
    EXPECT_EQ(w->StatusText(EditorStatusField::Modified), "");
    delete w.data();
  }
}

TEST_F(EditorWidgetFilesTest, AnUnreadableFileFailsTheOpen) {
  // A directory of that name cannot be read, whoever runs the test.
  std::filesystem::create_directory(dir_.File("folder.cpp"));
  EditorWidget widget;
  EXPECT_FALSE(widget.OpenFile(*manager_, dir_.File("folder.cpp"), "folder.cpp", "default"));
  EXPECT_TRUE(widget.OpenFailed());
  const std::vector<std::string> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find(dir_.File("folder.cpp")), std::string::npos);
  EXPECT_TRUE(manager_->Editors().empty());
  // Painting and keys on a widget whose open failed do nothing.
  widget.resize(200, 100);
  widget.show();
  QTest::keyClick(&widget, Qt::Key_A);
  QCoreApplication::processEvents();
}

TEST_F(EditorWidgetFilesTest, AFailedSaveIsShownKeepsTheChangeAndRefusesTheClose) {
  std::filesystem::create_directory(dir_.File("sub"));
  const std::string path = dir_.Write("sub/file.txt", "text\n");
  QPointer<EditorWidget> w = OpenOwnFile(path);
  // Without a change the close would have nothing to save.
  QTest::keyClick(w, Qt::Key_X);
  // The file's directory becomes a regular file: nothing can be written there.
  std::filesystem::remove_all(dir_.File("sub"));
  dir_.Write("sub", "in the way");
  EXPECT_FALSE(w->Editor()->Close());
  const std::vector<std::string> messages = TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].rfind(LoadResourceString(12069), 0), 0u);
  EXPECT_NE(messages[0].find(path), std::string::npos);
  EXPECT_TRUE(w->Editor()->IsModified());
  EXPECT_EQ(w->StatusText(EditorStatusField::Modified), "*");
  // The refused close must have left the widget alive, so deleting it is still up to the test.
  ASSERT_FALSE(w.isNull());
  delete w.data();
}

TEST_F(EditorWidgetFilesTest, TheManagersCloseProtocolDeletesTheClosedHosts) {
  std::vector<QPointer<EditorWidget>> widgets;
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    paths.push_back(dir_.Write("f" + std::to_string(i) + ".txt", "old\n"));
    widgets.push_back(OpenOwnFile(paths.back()));
    // Typed at the start of the text, so a saved file reads "nold" and an unsaved one still "old".
    QTest::keyClick(widgets.back(), Qt::Key_N);
  }
  // The answers are used in order: Yes saves and closes the first file, Cancel stops at the
  // second, and the third stays open without a question.
  services_.QueueAnswer(Answer::Yes);
  services_.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(manager_->QueryCloseAll());
  EXPECT_EQ(ReadText(paths[0]), "nold\n");
  EXPECT_TRUE(widgets[0].isNull());
  EXPECT_FALSE(widgets[1].isNull());
  EXPECT_FALSE(widgets[2].isNull());
  EXPECT_EQ(manager_->Editors().size(), 2u);
  EXPECT_EQ(ReadText(paths[1]), "old\n");

  // For the two that are left, No closes the second file without saving it and Yes saves the
  // third.
  services_.QueueAnswer(Answer::No);
  services_.QueueAnswer(Answer::Yes);
  EXPECT_TRUE(manager_->CloseAll());
  EXPECT_TRUE(widgets[1].isNull());
  EXPECT_TRUE(widgets[2].isNull());
  EXPECT_EQ(ReadText(paths[1]), "old\n");
  EXPECT_EQ(ReadText(paths[2]), "nold\n");
  EXPECT_EQ(services_.UnexpectedQuestions(), 0);
}

}  // namespace
}  // namespace zuv::editor_ui_test
