/*
 * Checks what EditorManager shares between editors and how it closes them: token styles and font
 * from the ini file, untitled numbers, the use count and the Links. Settings are taken in when an
 * editor opens, so tests that prepare ini values write them before that and read the outcome back
 * through a separate IniFile. The token tables are dropped when the last editor goes and read
 * again for the next one, while the font is not read a second time. Closing several editors takes
 * them in opening order and uses up queued answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor_test_host.h"
#include "foundation/drawing_palette.h"

namespace zuv {
namespace {

// The manager is not a member, because some tests have to change the ini values or the path before
// one is built.
class EditorManagerTest : public ::testing::Test {
 protected:
  EditorTestEnvironment env;
};

TEST_F(EditorManagerTest, FreshIniGetsThirteenStyleKeysWithTheClassColours) {
  EditorManager manager(env.Ini(), env.services);
  TestEditorHost host;
  host.Open(manager);
  // Taken once the manager and an editor exist, so that the defaults they write are in it.
  IniFile stored = env.Stored();
  stored.SetGroup("Editor_TokenDisplayStyle");
  EXPECT_EQ(stored.GetKeyCount(), 13u);
  // A value holds seven numbers, of which the sixth is the text colour and the seventh the
  // background. A new style key needs a row here and a higher count above.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Comment", "0 0 0 0 0 03 00"},      {"Keyword", "0 0 0 0 0 02 00"},
      {"Type", "0 0 0 0 0 05 00"},         {"Name", "0 0 0 0 0 00 00"},
      {"Preprocessor", "0 0 0 0 0 02 00"}, {"Punctuator", "0 0 0 0 0 00 00"},
      {"Char", "0 0 0 0 0 00 00"},         {"String", "0 0 0 0 0 00 00"},
      {"Integer", "0 0 0 0 0 00 00"},      {"Octal", "0 0 0 0 0 00 00"},
      {"Hex", "0 0 0 0 0 00 00"},          {"Float", "0 0 0 0 0 00 00"},
      {"NotValid", "0 0 0 0 0 04 00"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(stored.ReadKey(key), value) << key;
  // The tab size key is written too; a missing font writes nothing.
  stored.SetGroup("Editor_Source");
  EXPECT_EQ(stored.ReadKey("TabSize"), "4");
  EXPECT_TRUE(stored.GetKeys().empty() == false);
  stored.SetGroup("Editor_Font");
  EXPECT_TRUE(stored.GetKeys().empty());
  // Comment text colour value 3 is the window library's colour 2.
  ASSERT_NE(manager.TokenFonts(), nullptr);
  // The entries follow the key order above, moved on by one: entry 1 is Comment and entry 2 is
  // Keyword. A stored 0 means no colour, which is why stored values lie one above the palette
  // number.
  EXPECT_EQ((*manager.TokenFonts())[1].textColor, PaletteColorOf(2));
  EXPECT_FALSE((*manager.TokenFonts())[0].textColor.has_value());
}

TEST_F(EditorManagerTest, StyleValuesAreReadAsTheirLeadingNumbers) {
  struct Case {
    const char* value;
    TokenStyle expected;
  };
  // The first five numbers are flags, where a value other than 0 becomes 1, as with "-1" and "2y".
  // Letters after the digits are ignored, and a word without digits or an absent number gives 0.
  // Colours reach up to 16, so 17 and -1 turn into 0. The low byte is taken before that limit
  // applies: 260 - 256 = 4, which is kept.
  const std::vector<Case> cases = {
      {"1 0 1 0 0 17 02", {{1, 0, 1, 0, 0, 0, 2}}},
      {"1 1", {{1, 1, 0, 0, 0, 0, 0}}},
      {"-1", {{1, 0, 0, 0, 0, 0, 0}}},
      {"0 0 0 0 0 -1 16", {{0, 0, 0, 0, 0, 0, 16}}},
      {"x 2y  0 0 0 5z 3", {{0, 1, 0, 0, 0, 5, 3}}},
      {"", {{0, 0, 0, 0, 0, 0, 0}}},
      {"0 0 0 0 0 260 0", {{0, 0, 0, 0, 0, 4, 0}}},  // the low byte of 260
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TokenStyle::Parse(c.value), c.expected) << c.value;
  }
  // Through the ini file: italic, underline, no text colour, background colour number 1.
  env.Ini().SetGroup("Editor_TokenDisplayStyle");
  // Written before host.Open, where the styles are read; a later change would not reach the tables
  // while an editor is in use.
  env.Ini().WriteKey("Keyword", "1 0 1 0 0 17 02");
  EditorManager manager(env.Ini(), env.services);
  TestEditorHost host;
  host.Open(manager);
  const TokenFont& keyword = (*manager.TokenFonts())[2];
  EXPECT_TRUE(keyword.font.italic);
  EXPECT_TRUE(keyword.font.underline);
  EXPECT_FALSE(keyword.textColor.has_value());
  EXPECT_EQ(keyword.background, PaletteColorOf(1));
  // A value that is not the default text is kept as it stood.
  IniFile stored = env.Stored();
  stored.SetGroup("Editor_TokenDisplayStyle");
  // The 17 counted as 0 when it was read, but the file still shows 17.
  EXPECT_EQ(stored.ReadKey("Keyword"), "1 0 1 0 0 17 02");
}

TEST_F(EditorManagerTest, FontKeysAreUsedOnlyWhenTheyReproduce) {
  struct Case {
    const char* size;
    const char* charSet;
    bool used;
  };
  // Size is ten times the height, and the keys count if writing them back gives the same text. 100
  // becomes height 10 and 100 again, while 105 becomes 10 and would return as 100. "abc" and an
  // empty CharSet do not come back as they were either.
  const std::vector<Case> cases = {
      {"100", "0", true},  {"105", "0", false}, {"100", "", false},
      {"abc", "0", false}, {"120", "0", true},
  };
  for (const Case& c : cases) {
    env.Ini().SetGroup("Editor_Font");
    env.Ini().WriteKey("Name", "Courier");
    env.Ini().WriteKey("Size", c.size);
    env.Ini().WriteKey("Family", "2");
    env.Ini().WriteKey("CharSet", c.charSet);
    env.Ini().WriteKey("Weight", "700");
    // Puts the prepared keys into the file, so that the stored copy read below shows whether
    // opening an editor changed them.
    env.Ini().Save();
    // A new manager per case is needed, as a manager that has read its font does not read it
    // again.
    EditorManager manager(env.Ini(), env.services);
    TestEditorHost host;
    host.Open(manager);
    if (c.used) {
      EXPECT_EQ(manager.GetFont().font.family, "Courier") << c.size;
      EXPECT_EQ(manager.GetFont().font.height * 10, std::stoi(c.size));
      EXPECT_EQ(manager.GetFont().font.weight, FontWeight::Bold);
    } else {
      // The font is refused as a whole: Name, Family and Weight are the same as in the accepted
      // cases, yet none of them is taken over alone.
      EXPECT_EQ(manager.GetFont(), manager.DefaultFont()) << c.size << " " << c.charSet;
      // Nothing is written for a font that does not fit.
      IniFile stored = env.Stored();
      stored.SetGroup("Editor_Font");
      EXPECT_EQ(stored.ReadKey("Size"), c.size);
    }
  }
}

TEST_F(EditorManagerTest, StylesAreReadAgainAfterTheLastEditorClosedButTheFontIsNot) {
  EditorManager manager(env.Ini(), env.services);
  {
    // The end of this scope destroys the host and its editor, which brings the use count back to
    // 0.
    TestEditorHost host;
    host.Open(manager);
    EXPECT_EQ(manager.UseCount(), 1);
  }
  EXPECT_EQ(manager.UseCount(), 0);
  EXPECT_EQ(manager.TokenFonts(), nullptr);
  EXPECT_EQ(manager.TokenStyles(), nullptr);
  env.Ini().SetGroup("Editor_TokenDisplayStyle");
  env.Ini().WriteKey("Comment", "0 0 0 0 0 10 00");
  env.Ini().SetGroup("Editor_Font");
  env.Ini().WriteKey("Name", "Courier");
  env.Ini().WriteKey("Size", "100");
  env.Ini().WriteKey("Family", "0");
  env.Ini().WriteKey("CharSet", "0");
  env.Ini().WriteKey("Weight", "400");
  TestEditorHost host;
  host.Open(manager);
  EXPECT_EQ((*manager.TokenStyles())[1].TextColor(), 10);
  // The font keys written above would pass the check, since 100 is 10 * 10. Getting the default
  // font therefore shows that they were not read.
  EXPECT_EQ(manager.GetFont(), manager.DefaultFont());
}

TEST_F(EditorManagerTest, ChooseFontScalesByTenAndStoresTheSize) {
  EditorManager manager(env.Ini(), env.services);
  TestEditorHost host;
  host.Open(manager);
  // Requests made while opening are cleared, so that invalidated shows what ChooseFont causes.
  host.ClearRequests();
  // Cancel changes nothing.
  manager.ChooseFont(host);
  // fontDialogAnswer is still unset, which acts as Cancel, but the dialog was shown and recorded
  // the font it was given.
  ASSERT_TRUE(host.fontDialogGiven.has_value());
  EXPECT_EQ(host.fontDialogGiven->font.height, manager.GetFont().font.height * 10);
  EXPECT_EQ(manager.GetFont(), manager.DefaultFont());
  IniFile stored = env.Stored();
  stored.SetGroup("Editor_Font");
  EXPECT_TRUE(stored.GetKeys().empty());
  EXPECT_TRUE(host.invalidated.empty());

  EditorFont chosen;
  chosen.font.family = "Mono Sans";
  // The dialog works in tenths: 125 / 10 is cut to height 12, and storing multiplies by ten again,
  // so the file gets 120. That value also passes the check when a later manager reads it.
  chosen.font.height = 125;
  chosen.family = 3;
  chosen.charSet = 1;
  chosen.weight = 400;
  host.fontDialogAnswer = chosen;
  manager.ChooseFont(host);
  EXPECT_EQ(manager.GetFont().font.height, 12);
  stored = env.Stored();
  stored.SetGroup("Editor_Font");
  EXPECT_EQ(stored.ReadKey("Name"), "Mono Sans");
  EXPECT_EQ(stored.ReadKey("Size"), "120");
  EXPECT_EQ(stored.ReadKey("Family"), "3");
  EXPECT_EQ(stored.ReadKey("CharSet"), "1");
  EXPECT_EQ(stored.ReadKey("Weight"), "400");
  // The editors take the new font and repaint.
  EXPECT_EQ((*manager.TokenFonts())[4].font.family, "Mono Sans");
  EXPECT_FALSE(host.invalidated.empty());
  // The application's own keys in the same file stay.
  env.Ini().SetGroup("Application");
  env.Ini().WriteKey("Own", "1");
  // A second choice makes the manager store its font keys again, and the Application group has to
  // survive that write.
  host.fontDialogAnswer->font.height = 100;
  manager.ChooseFont(host);
  stored = env.Stored();
  stored.SetGroup("Application");
  EXPECT_EQ(stored.ReadKey("Own"), "1");
}

TEST_F(EditorManagerTest, EmptyEditorsAreNumberedUntitledAndShowTheFirstStatusLine) {
  EditorManager manager(env.Ini(), env.services);
  TestEditorHost first;
  TestEditorHost second;
  first.Open(manager);
  second.Open(manager);
  EXPECT_EQ(first.title, "1 - untitled");
  EXPECT_EQ(second.title, "2 - untitled");
  // The position text is padded with spaces to eight characters.
  EXPECT_EQ(first.status[EditorStatusField::Position], "     1:1");
  EXPECT_EQ(first.status[EditorStatusField::Mode], "Insert");
  EXPECT_EQ(first.status[EditorStatusField::Modified], "");
  EXPECT_EQ(first.status[EditorStatusField::Prefix], "");
  const std::vector<EditorStatusField> order = {
      EditorStatusField::Position, EditorStatusField::Mode, EditorStatusField::Modified,
      EditorStatusField::Prefix};
  // Checks the sequence in which the host received the fields, which the look-ups by field above
  // cannot show.
  EXPECT_EQ(first.fieldOrder, order);
  // A text editor keeps its title and does not count.
  TestEditorHost third;
  third.OpenText(manager, "int a;", "Dialog text");
  EXPECT_EQ(third.title, "Dialog text");
  // The third editor raises the use count to 3 but leaves the untitled number at 2.
  EXPECT_EQ(manager.GetUntitledNumber(), 2);
  EXPECT_EQ(manager.UseCount(), 3);
}

TEST_F(EditorManagerTest, SettingsThatCannotBeWrittenAreReported) {
  // Nothing creates the directory "missing", so writing the ini file there has to fail. The path
  // is set before the manager is built, so that its first write already meets it.
  env.Ini().SetPath((env.dir / "missing" / "zuv.ini").string());
  EditorManager manager(env.Ini(), env.services);
  TestEditorHost host;
  host.Open(manager);
  const auto errors = env.services.MessagesOf(MessageKind::Error);
  // Stops the test if there is no error, since errors[0] is used next.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].text.find("missing/zuv.ini"), std::string::npos);
  // The editor works with its defaults all the same.
  EXPECT_EQ(host.editor->Buffer().GetTabSize(), 4);
  EXPECT_EQ((*manager.TokenStyles())[1].TextColor(), 3);
}

TEST_F(EditorManagerTest, ActivatedAndClosedLinksAnswerTheirResult) {
  EditorManager manager(env.Ini(), env.services);
  // Without a Link set, the answer is 0.
  EXPECT_EQ(manager.NotifyActivated(nullptr), 0);
  int seen = 0;
  // The two Links return different numbers, 1 and 7, so a mix-up between them would show.
  manager.SetActivatedLink(Link([&](void*) -> long { return ++seen; }));
  manager.SetClosedLink(Link([&](void*) -> long { return 7; }));
  EXPECT_EQ(manager.NotifyActivated(nullptr), 1);
  EXPECT_EQ(manager.NotifyClosed(nullptr), 7);
}

TEST_F(EditorManagerTest, CloseAllAsksYesOrNoAndClosesEveryEditor) {
  EditorManager manager(env.Ini(), env.services);
  std::vector<std::unique_ptr<TestEditorHost>> hosts;
  for (int i = 0; i < 3; ++i) {
    hosts.push_back(std::make_unique<TestEditorHost>());
    SourceEditor& editor = hosts.back()->OpenText(manager, "text", "E" + std::to_string(i));
    // The edit makes the text modified, which is what the question about saving depends on.
    editor.ExecuteCommand(EditorCommand::InsertCharacter, "x");
  }
  std::vector<std::string> handedOver;
  // The other two editors get no Link, so the one recorded text is that of the first: "x" typed in
  // front of "text".
  hosts[0]->editor->SetClosedLink(Link([&](void* text) -> long {
    if (text) handedOver.push_back(*static_cast<std::string*>(text));
    return 0;
  }));
  // There is one answer per editor. No closes an editor just as Yes does, hence three deleted
  // hosts and a use count of 0.
  env.services.QueueAnswer(Answer::Yes);
  env.services.QueueAnswer(Answer::No);
  env.services.QueueAnswer(Answer::No);
  EXPECT_TRUE(manager.CloseAll());
  EXPECT_EQ(manager.UseCount(), 0);
  for (const auto& host : hosts) EXPECT_TRUE(host->deleted);
  // Only Yes and No were offered, never a Cancel after which the text is gone.
  ASSERT_EQ(env.services.MessagesOf(MessageKind::YesNo).size(), 3u);
  EXPECT_TRUE(env.services.MessagesOf(MessageKind::YesNoCancel).empty());
  EXPECT_EQ(env.services.MessagesOf(MessageKind::YesNo)[0].text, "E0\nFile has changed. Save?");
  EXPECT_EQ(handedOver, std::vector<std::string>{"xtext"});
}

TEST_F(EditorManagerTest, QueryCloseAllStopsAtCancel) {
  EditorManager manager(env.Ini(), env.services);
  std::vector<std::unique_ptr<TestEditorHost>> hosts;
  for (int i = 0; i < 3; ++i) {
    hosts.push_back(std::make_unique<TestEditorHost>());
    hosts.back()->OpenText(manager, "", "E").ExecuteCommand(EditorCommand::InsertCharacter, "x");
  }
  // No closes the first editor and Cancel keeps the second. The third stays open too, and the
  // first is not brought back, which leaves two in use.
  env.services.QueueAnswer(Answer::No);
  env.services.QueueAnswer(Answer::Cancel);
  EXPECT_FALSE(manager.QueryCloseAll());
  EXPECT_TRUE(hosts[0]->deleted);
  EXPECT_FALSE(hosts[1]->deleted);
  EXPECT_FALSE(hosts[2]->deleted);
  EXPECT_EQ(manager.UseCount(), 2);
  // Cancel must leave the typed text in the editor it was given for.
  EXPECT_EQ(hosts[1]->editor->GetText(), "x");
}

}  // namespace
}  // namespace zuv
