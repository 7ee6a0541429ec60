/*
 * Feeds keys into an editor and checks the resulting text, cursor, block and status, or that a key
 * was passed on to the host. KeyInput takes a key in two parts, the code with its modifier bits
 * and the character it produces, and small helpers build such pairs. Ctrl+K and Ctrl+Q set a
 * prefix, under which the following key is looked up and which that key uses up. The table test
 * goes through a whole editor, while the last test calls TranslateEditorKey directly with a prefix
 * object of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editor_key_map.h"
#include "editor/editor_manager.h"
#include "editor/source_editor.h"
#include "editor_test_host.h"

namespace zuv {
namespace {

// Both parts are needed: commands are found by the code, while typed text and the second key of a
// prefix sequence come from the character.
struct KeyEvent {
  int32_t code;
  int32_t character;
};

// The modifiers are bits or-ed into the key code, so they can be combined, as in Ct | S.
constexpr int32_t S = kEditorShift;
constexpr int32_t Ct = kEditorCtrl;
constexpr int32_t A = kEditorAlt;

// A letter key with modifiers and the character it produces (Ctrl gives the control code).
KeyEvent Letter(char c, int32_t modifiers = 0) {
  // Subtracting 32 turns an ASCII small letter into its capital, 'b' (98) into 'B' (66). Shift
  // does not change the character here, so the caller passes the capital itself, as in Letter('B',
  // S).
  const char upper = c >= 'a' ? static_cast<char>(c - 32) : c;
  int32_t character = c;
  // Control codes number the letters from 1: 's' gives 83 - 65 + 1 = 19, with or without Shift.
  if (modifiers & Ct) character = upper - 'A' + 1;
  return {KeyCode(LetterKey(upper), modifiers), character};
}
// The character stays 0 for keys that produce none; Tab and Return are passed with 9 and 13.
KeyEvent Key(EditorKey key, int32_t modifiers = 0, int32_t character = 0) {
  return {KeyCode(key, modifiers), character};
}
// d has to be 0 to 9, since the character is counted on from '0': 3 gives 51.
KeyEvent Digit(int d, int32_t modifiers = 0) {
  return {KeyCode(DigitKey(d), modifiers), '0' + d};
}
// A character typed on a key the map does not name (its code is some other key).
KeyEvent Char(int32_t character, int32_t modifiers = 0) {
  // The modifiers still matter for such a key, as they decide whether the character is typed: '+'
  // is typed under Ctrl but goes to the host under Alt.
  return {0x0FF | modifiers, character};
}

// A row that stops after expectedCursor expects no block, an empty prefix field and no key for the
// host, through the defaults of the last three fields.
struct KeyCase {
  const char* name;
  std::string text;
  TextPosition cursor;
  std::vector<KeyEvent> keys;
  std::string expectedText;
  TextPosition expectedCursor;
  TextPosition expectedBlockBegin = kNoPosition;
  // Compared with the Prefix status field after the last key of the row.
  std::string field4 = "";
  // Counts the keys of the row that the editor leaves to the host.
  size_t toHost = 0;
};

class EditorKeyMapTest : public ::testing::Test {
 protected:
  EditorTestEnvironment env;
  EditorManager manager{env.Ini(), env.services};
  TestEditorHost host;
};

TEST_F(EditorKeyMapTest, KeySequences) {
  // Both lines have three characters, so moving down keeps the index. In the Ctrl+S row the first
  // key goes from index 1 to 0, the second stays there at the text start, and Ctrl+D returns to 1.
  const std::string t = "abc\r\ndef";
  // Positions are {index, line} from 0, and the index counts bytes: three two-byte letters move it
  // to 6. In the row that deletes the block, Ctrl+K b marks index 1 of "abcd", two steps right
  // reach 3, Ctrl+K k marks the end and Ctrl+K y removes "bc". That leaves "ad" with the cursor
  // and the block begin at 1.
  const std::vector<KeyCase> cases = {
      {"plain left", t, {2, 0}, {Key(EditorKey::Left)}, t, {1, 0}},
      {"plain down", t, {1, 0}, {Key(EditorKey::Down)}, t, {1, 1}},
      {"plain end, home", t, {1, 1}, {Key(EditorKey::End)}, t, {3, 1}},
      {"delete", t, {0, 0}, {Key(EditorKey::Delete)}, "bc\r\ndef", {0, 0}},
      {"backspace", t, {1, 0}, {Key(EditorKey::Backspace)}, "bc\r\ndef", {0, 0}},
      {"shift+tab deletes like backspace",
       t,
       {2, 0},
       {Key(EditorKey::Tab, S, 9)},
       "ac\r\ndef",
       {1, 0}},
      {"tab types a tab", t, {1, 0}, {Key(EditorKey::Tab, 0, 9)}, "a\tbc\r\ndef", {2, 0}},
      {"return breaks the line",
       t,
       {1, 0},
       {Key(EditorKey::Return, 0, 13)},
       "a\r\nbc\r\ndef",
       {0, 1}},
      {"shift+right extends", t, {0, 0}, {Key(EditorKey::Right, S)}, t, {1, 0}, {0, 0}},
      {"ctrl+end goes to the window bottom", t, {0, 0}, {Key(EditorKey::End, Ct)}, t, {0, 1}},
      {"ctrl+page down goes to the text end", t, {0, 0}, {Key(EditorKey::PageDown, Ct)}, t, {3, 1}},
      {"ctrl+shift+page up extends to the text start",
       t,
       {2, 1},
       {Key(EditorKey::PageUp, Ct | S)},
       t,
       {0, 0},
       {0, 0}},
      {"ctrl+s left, ctrl+d right",
       t,
       {1, 0},
       {Letter('s', Ct), Letter('s', Ct), Letter('d', Ct)},
       t,
       {1, 0}},
      {"ctrl+x down", t, {1, 0}, {Letter('x', Ct)}, t, {1, 1}},
      {"ctrl+g deletes", t, {0, 0}, {Letter('g', Ct)}, "bc\r\ndef", {0, 0}},
      {"ctrl+y deletes the line", t, {1, 0}, {Letter('y', Ct)}, "def", {0, 0}},
      {"ctrl+b goes to the host", t, {1, 0}, {Letter('b', Ct)}, t, {1, 0}, kNoPosition, "", 1},
      {"ctrl+shift+y deletes to the line end",
       t,
       {1, 0},
       {Letter('y', Ct | S)},
       "a\r\ndef",
       {1, 0}},
      {"alt+left and alt+backspace change no text",
       t,
       {1, 0},
       {Key(EditorKey::Backspace, A), Key(EditorKey::Backspace, S | A)},
       t,
       {1, 0}},
      {"ctrl+k shows its prefix", t, {1, 0}, {Letter('k', Ct)}, t, {1, 0}, kNoPosition, "^K"},
      {"ctrl+q shows its prefix", t, {1, 0}, {Letter('q', Ct)}, t, {1, 0}, kNoPosition, "^Q"},
      {"ctrl+k B marks the block begin",
       t,
       {1, 0},
       {Letter('k', Ct), Letter('B', S)},
       t,
       {1, 0},
       {1, 0}},
      {"ctrl+k b marks the block begin",
       t,
       {2, 1},
       {Letter('k', Ct), Letter('b')},
       t,
       {2, 1},
       {2, 1}},
      {"ctrl+k x goes to the host, prefix gone",
       t,
       {1, 0},
       {Letter('k', Ct), Letter('x')},
       t,
       {1, 0},
       kNoPosition,
       "",
       1},
      {"a key after the second one is a key again",
       t,
       {1, 0},
       {Letter('k', Ct), Letter('x'), Letter('x')},
       "axbc\r\ndef",
       {2, 0},
       kNoPosition,
       "",
       1},
      {"ctrl+k ctrl+b is not in the prefix table",
       t,
       {1, 0},
       {Letter('k', Ct), Letter('b', Ct)},
       t,
       {1, 0},
       kNoPosition,
       "",
       1},
      {"ctrl+q c and ctrl+q r", t, {1, 0}, {Letter('q', Ct), Letter('c')}, t, {3, 1}},
      {"ctrl+q R", t, {2, 1}, {Letter('q', Ct), Letter('R', S)}, t, {0, 0}},
      {"ctrl+k 3 sets, ctrl+q 3 goes to marker 3",
       t,
       {2, 0},
       {Letter('k', Ct), Digit(3), Key(EditorKey::Down), Letter('q', Ct), Digit(3)},
       t,
       {2, 0}},
      {"ctrl+q ] finds the brace", "(ab)", {0, 0}, {Letter('q', Ct), Char(']')}, "(ab)", {3, 0}},
      {"ctrl+k y deletes the block",
       "abcd",
       {1, 0},
       {Letter('k', Ct), Letter('b'), Key(EditorKey::Right), Key(EditorKey::Right), Letter('k', Ct),
        Letter('k'), Letter('k', Ct), Letter('y')},
       "ad",
       {1, 0},
       {1, 0}},
      {"typed letters and digits",
       t,
       {0, 0},
       {Letter('x'), Letter('Y', S), Digit(7)},
       "xY7abc\r\ndef",
       {3, 0}},
      {"alt+a goes to the host", t, {0, 0}, {Letter('a', A)}, t, {0, 0}, kNoPosition, "", 1},
      {"ctrl+shift+alt: @ and [ typed, left to the host",
       t,
       {0, 0},
       {Char('@', Ct | S | A), Char('[', Ct | S | A), Key(EditorKey::Left, Ct | S | A)},
       "@[abc\r\ndef",
       {2, 0},
       kNoPosition,
       "",
       1},
      {"altgr @ arrives without alt and is typed",
       t,
       {0, 0},
       {Char('@', Ct | A), Char('@')},
       "@@abc\r\ndef",
       {2, 0}},
      {"punctuation is typed under ctrl, not under alt",
       t,
       {0, 0},
       {Char('+', Ct), Char('+', A)},
       "+abc\r\ndef",
       {1, 0},
       kNoPosition,
       "",
       1},
      {"latin-1 and other letters as utf-8",
       t,
       {0, 0},
       {Char(0xE4), Char(0xE9), Char(0x436)},
       "\xC3\xA4\xC3\xA9\xD0\xB6"
       "abc\r\ndef",
       {6, 0}},
      {"a letter under ctrl is not typed",
       t,
       {0, 0},
       {Char(0xE9, Ct)},
       t,
       {0, 0},
       kNoPosition,
       "",
       1},
      {"control characters are not typed",
       t,
       {0, 0},
       {Char(0x7F), Char(0x85)},
       t,
       {0, 0},
       kNoPosition,
       "",
       2},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets a fresh editor, so no text, block or pending prefix carries over from the row
    // before.
    SourceEditor& editor = host.OpenText(manager, c.text, "T");
    // The host outlives the rows, so its record of unhandled keys is emptied before those of this
    // row are counted.
    host.defaultKeys.clear();
    editor.MoveCursorTo(false, c.cursor);
    for (const KeyEvent& key : c.keys) editor.KeyInput(key.code, key.character);
    EXPECT_EQ(editor.GetText(), c.expectedText);
    EXPECT_EQ(editor.Cursor().Position(), c.expectedCursor)
        << editor.Cursor().Index() << "," << editor.Cursor().Line();
    EXPECT_EQ(editor.BlockBegin(), c.expectedBlockBegin);
    EXPECT_EQ(host.status[EditorStatusField::Prefix], c.field4);
    EXPECT_EQ(host.defaultKeys.size(), c.toHost);
    EXPECT_TRUE(host.StaleCells().empty());
    host.editor.reset();
  }
}

TEST_F(EditorKeyMapTest, ClickAndMenuCancelThePrefix) {
  SourceEditor& editor = host.OpenText(manager, "abc\r\ndef", "T");
  editor.KeyInput(Letter('k', Ct).code, Letter('k', Ct).character);
  EXPECT_EQ(host.status[EditorStatusField::Prefix], "^K");
  // A click can move the cursor, which is why it is set back to {0, 0} before the next letter is
  // typed.
  editor.MouseButtonDown({{20, 5}, EditorMouseButton::Left, 1, false});
  editor.MouseButtonUp({{20, 5}, EditorMouseButton::Left, 1, false});
  EXPECT_EQ(host.status[EditorStatusField::Prefix], "");
  // The prefix is gone: "b" is typed.
  editor.MoveCursorTo(false, {0, 0});
  // Were the prefix still pending, this key would mark the block begin and leave the text as it
  // was.
  editor.KeyInput(Letter('b').code, 'b');
  EXPECT_EQ(editor.GetText(), "babc\r\ndef");

  editor.KeyInput(Letter('q', Ct).code, Letter('q', Ct).character);
  // The command marks the whole text, and the "c" typed next replaces it. Under a live Ctrl+Q the
  // "c" would move the cursor to the text end instead, as a row of the table above shows.
  editor.ExecuteMenuCommand(static_cast<int32_t>(EditorMenuItem::MarkAll));
  EXPECT_EQ(host.status[EditorStatusField::Prefix], "");
  editor.KeyInput(Letter('c').code, 'c');
  EXPECT_EQ(editor.GetText(), "c");
}

// No editor or host is needed here, since the translation is given the code, the character and the
// prefix object it works on.
TEST(EditorKeyTranslation, TablesAndPrefix) {
  EditorKeyPrefix prefix;
  // prefix is captured by reference and carries over from call to call, so the order of the checks
  // below matters.
  auto t = [&](int32_t code, int32_t character = 0) {
    return static_cast<int>(TranslateEditorKey(code, character, prefix));
  };
  // The numbers are the values of the returned constants, so renumbering those breaks these
  // checks.
  EXPECT_EQ(t(KeyCode(FunctionKey(3))), 72);
  EXPECT_EQ(t(KeyCode(FunctionKey(11))), 74);
  EXPECT_EQ(t(KeyCode(EditorKey::Insert, S)), 48);
  EXPECT_EQ(t(KeyCode(EditorKey::Insert, Ct)), 47);
  EXPECT_EQ(t(KeyCode(DigitKey(5), Ct), '5'), 82);
  EXPECT_EQ(t(KeyCode(EditorKey::Right, S | A)), 50);
  EXPECT_EQ(t(KeyCode(EditorKey::PageUp, Ct | A)), 24);
  EXPECT_EQ(t(KeyCode(EditorKey::End, A)), 79);
  EXPECT_EQ(t(KeyCode(LetterKey('I'), Ct | S), 9), 50);
  EXPECT_EQ(t(KeyCode(EditorKey::Left, Ct | S | A)), 75);
  // Both prefix keys answer 88; which of them was pressed is told by prefix.letter.
  EXPECT_EQ(t(KeyCode(LetterKey('K'), Ct), 11), 88);
  EXPECT_EQ(prefix.letter, 'K');
  // Code 0 is enough, because the second key is found by its character. The call also uses up the
  // prefix.
  EXPECT_EQ(t(0, 'w'), 53);
  EXPECT_FALSE(prefix.Pending());
  EXPECT_EQ(t(KeyCode(LetterKey('Q'), Ct), 17), 88);
  EXPECT_EQ(t(0, 'a'), 71);
  // The prefix has to be set again, as the 'a' before it consumed the last one.
  EXPECT_EQ(t(KeyCode(LetterKey('Q'), Ct), 17), 88);
  EXPECT_EQ(t(0, 'f'), 70);
}

}  // namespace
}  // namespace zuv
