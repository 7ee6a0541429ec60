// Incremental colouring after every kind of edit must leave the attribute bytes that a
// full scan of the new text writes.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"
#include "support/line_attributes.h"

namespace zuv {
namespace {

// Each kind stands for one SourceBuffer call in ApplyAndRecolour. The random test prints the kind
// as its number, so a reordering changes how a failure message has to be read.
enum class EditKind { Insert, InsertChar, Overwrite, DeleteChar, DeleteRange, Indent, Unindent };

// The cases below fill this aggregate by position: a DeleteRange has to write {} for the text in
// order to reach its second position, and reordering the fields would change what the cases mean.
struct Edit {
  EditKind kind = EditKind::Insert;
  TextPosition at{};
  std::string text = {};  // Insert, InsertChar, Overwrite
  TextPosition to{};      // DeleteRange
};

// Applies an edit and recolours from its position, as the editor does.
void ApplyAndRecolour(SourceBuffer& buffer, SyntaxScanner& scanner, const Edit& e,
                      bool recolour = true) {
  // Recolouring starts at the given position unless the edit changes text before it, as a reversed
  // range or an indentation can; those kinds move it back below.
  TextPosition edit = e.at;
  switch (e.kind) {
    case EditKind::Insert:
      buffer.InsertText(e.at.column, e.at.line, e.text);
      break;
    case EditKind::InsertChar:
      buffer.InsertChar(e.at.column, e.at.line, e.text);
      break;
    case EditKind::Overwrite:
      buffer.OverwriteChar(e.at.column, e.at.line, e.text);
      break;
    case EditKind::DeleteChar:
      buffer.DeleteChar(e.at.column, e.at.line);
      break;
    case EditKind::DeleteRange:
      buffer.DeleteRange(e.at, e.to);
      // The two ends may come in either order. With at {5, 0} and to {2, 0} the text changes from
      // column 2 on, so starting at column 5 would leave the bytes between unscanned.
      edit = std::min(e.at, e.to);
      break;
    case EditKind::Indent:
      buffer.IndentLine(e.at.line);
      // Indentation changes the line from its begin whatever column the edit names, so the start
      // goes back to column 0.
      edit = {0, e.at.line};
      break;
    case EditKind::Unindent:
      buffer.UnindentLine(e.at.line);
      edit = {0, e.at.line};
      break;
  }
  // The text has changed here but the scanner has not been told. The caller owes a later Recolour,
  // and the tests expect that one to cover this change as well.
  if (!recolour) return;
  // The range handed over is the whole text. Its end is read after the edit, because a split, a
  // join or a deleted range changes the number of lines.
  TextPosition first{0, 0}, last = buffer.EndPosition();
  scanner.Recolour(edit, first, last);
}

// The class of the token at a position.
std::optional<TokenClass> ClassAt(const SourceBuffer& buffer, TextPosition at) {
  // The mask leaves just the token code, so other bits in the attribute byte don't disturb the
  // comparison. The line is used without a check, so it has to exist.
  return KindOfAttributeCode(buffer.LineAt(at.line)->AttributeAt(at.column) & kTokenCodeMask);
}

class RecolourTest : public ::testing::Test {
 protected:
  // The two objects point at each other: the buffer gets the scanner when it is built, and the
  // scanner learns of the buffer once both exist.
  RecolourTest() : buffer(&scanner) { scanner.Attach(&buffer); }
  // Declared before the buffer so that it is built first and destroyed last; the buffer holds its
  // address.
  SyntaxScanner scanner;
  SourceBuffer buffer;
};

// Each case is checked twice. Equality with a full scan shows that the incremental path misses
// nothing, but it would also hold if both scans were wrong in the same way; the probe pins the
// class itself.
TEST_F(RecolourTest, EveryKindOfEditEqualsAFullScan) {
  using enum EditKind;
  struct Case {
    const char* what;
    std::string text;
    Edit edit;
    TextPosition probe;                    // a position whose class the edit decides
    // An é in a valid line is expected as NotValid too, so in the cases where a line changes
    // between UTF-8 and bytewise the comparison with the full scan says more than this class.
    std::optional<TokenClass> probeClass;  // that class after the edit
  } cases[] = {
      {"a directive goes on over an empty line that the edit fills",
       "#define M \\\r\n\r\nx",
       {Insert, {0, 1}, "\\"},
       {0, 1},
       TokenClass::Preprocessor},
      {"overwriting the tab before a directive",
       "\t#define X 1",
       {Overwrite, {0, 0}, "x"},
       {1, 0},
       TokenClass::Preprocessor},
      {"... and what follows is no directive any more",
       "\t#define X 1",
       {Overwrite, {0, 0}, "x"},
       {2, 0},
       TokenClass::Name},
      {"overwriting the word before a # makes a directive",
       "x#define X 1",
       {Overwrite, {0, 0}, " "},
       {9, 0},
       TokenClass::Preprocessor},
      {"overwriting before @@ makes a scheme line",
       "a@@b",
       {Overwrite, {0, 0}, " "},
       {3, 0},
       TokenClass::Scheme},
      {"overwriting a blank by a letter ends a scheme line",
       " @@b c",
       {Overwrite, {0, 0}, "a"},
       {5, 0},
       TokenClass::Name},
      {"overwriting an operator splits a word",
       "ab+cd",
       {Overwrite, {2, 0}, "x"},
       {3, 0},
       TokenClass::Name},
      {"an invalid byte typed after UTF-8 makes the line bytewise",
       "\xC3\xA9 x",
       {Insert, {4, 0}, "\xFF"},
       {1, 0},
       TokenClass::NotValid},
      {"deleting the invalid byte makes the line UTF-8 again",
       "\xC3\xA9 x\xFF",
       {DeleteChar, {4, 0}},
       {0, 0},
       TokenClass::NotValid},
      {"overwriting a letter by a lone lead byte",
       "\xC3\xA9\xC3\xA9 ab",
       {Overwrite, {5, 0}, "\xC3"},
       {2, 0},
       TokenClass::NotValid},
      {"overwriting a bad byte by a letter",
       "\xC3\xA9\xFF",
       {Overwrite, {2, 0}, "y"},
       {2, 0},
       TokenClass::Name},
      {"an insert inside a UTF-8 character recolours that character",
       "a \xC3\xA9 b",
       {Insert, {3, 0}, "\xA9\xC3"},
       {4, 0},
       TokenClass::NotValid},
      {"a range deleted from inside a UTF-8 character",
       "\xC3\xA9\xC3\xA9x",
       {DeleteRange, {1, 0}, {}, {3, 0}},
       {0, 0},
       TokenClass::NotValid},
      {"a join that makes the line invalid",
       "\xC3\xA9 a\r\n\xFF",
       {DeleteChar, {4, 0}},
       {1, 0},
       TokenClass::NotValid},
      {"a split that makes the line valid",
       "\xC3\xA9\xFF",
       {InsertChar, {2, 0}, "\r"},
       {0, 0},
       TokenClass::NotValid},
      {"a range deleted across lines makes the line valid",
       "\xC3\xA9 \xFF\r\nab",
       {DeleteRange, {3, 0}, {}, {0, 1}},
       {4, 0},
       TokenClass::Name},
      {"typing /* opens a comment over lines",
       "int a;\r\nchar b;\r\n*/ int c;",
       {Insert, {0, 0}, "/*"},
       {0, 1},
       TokenClass::Comment},
      {"typing */ closes a comment early",
       "/* a\r\nb\r\nc */ d",
       {Insert, {4, 0}, "*/"},
       {0, 1},
       TokenClass::Name},
      {"deleting the / of */ runs the comment on",
       "/* a */\r\nint b;",
       {DeleteChar, {6, 0}},
       {0, 1},
       TokenClass::Comment},
      {"overwriting the * of /* ends a comment",
       "/* a\r\nb */ c",
       {Overwrite, {1, 0}, "x"},
       {0, 1},
       TokenClass::Name},
      {"a split inside a comment keeps it one token",
       "/* a b */ c",
       {InsertChar, {4, 0}, "\r"},
       {0, 1},
       TokenClass::Comment},
      {"a join that puts text before a #",
       "x\r\n#define A",
       {DeleteChar, {1, 0}},
       {2, 0},
       TokenClass::Name},
      {"a split that puts a # first on its line",
       "x#define A",
       {InsertChar, {1, 0}, "\r"},
       {2, 1},
       TokenClass::Preprocessor},
      {"a backslash continues a directive",
       "#define A\r\nint x;",
       {Insert, {9, 0}, "\\"},
       {0, 1},
       TokenClass::Preprocessor},
      {"removing the backslash ends it",
       "#define A \\\r\nint x;",
       {DeleteChar, {10, 0}},
       {0, 1},
       TokenClass::Type},
      {"a quote opens a string to the line end",
       "a b c\r\nd",
       {Insert, {2, 0}, "\""},
       {4, 0},
       TokenClass::String},
      {"a backslash before the line end continues a string",
       "\"ab\r\ncd\" e",
       {Insert, {3, 0}, "\\"},
       {0, 1},
       TokenClass::String},
      {"indenting keeps a directive", "#x y", {Indent, {0, 0}}, {1, 0}, TokenClass::Preprocessor},
      {"unindenting keeps a scheme line",
       "\t@@a b",
       {Unindent, {0, 0}},
       {0, 0},
       TokenClass::Scheme},
      {"a range over several lines takes a comment out",
       "x /* a\r\nb */ y\r\nz",
       {DeleteRange, {2, 0}, {}, {4, 1}},
       {3, 0},
       TokenClass::Name},
      {"text inserted past the line end",
       "#a",
       {Insert, {5, 0}, "b"},
       {5, 0},
       TokenClass::Preprocessor},
  };
  // Each edit on a text already coloured (as a shown one is), on one coloured only up to the
  // line before the edit's, and on one whose lines are coloured only when asked for after it.
  enum class Shown { All, UpToTheEdit, None };
  // The buffer is reused, and SetText starts each case afresh, so a failed case doesn't spoil the
  // next.
  for (const Shown shown : {Shown::All, Shown::UpToTheEdit, Shown::None}) {
    for (const Case& c : cases) {
      buffer.SetText(c.text);
      // The result is dropped; the call is made so that the lines have their colours before the
      // edit.
      if (shown == Shown::All) LineAttributes(buffer);
      if (shown == Shown::UpToTheEdit && c.edit.at.line > 0)
        buffer.LineAt(c.edit.at.line - 1)->Attributes();
      ApplyAndRecolour(buffer, scanner, c.edit);
      // A scoped enum can't be streamed into the message, hence the number: 0 for All, 1 for
      // UpToTheEdit, 2 for None.
      const int mode = static_cast<int>(shown);
      // With nothing coloured before the edit, reading the attributes here is what asks for the
      // lines, so this also tests colouring on demand after a Recolour.
      EXPECT_EQ(LineAttributes(buffer), FullScanAttributes(buffer)) << c.what << " shown " << mode;
      EXPECT_EQ(ClassAt(buffer, c.probe), c.probeClass) << c.what << " shown " << mode;
    }
  }
}

// The editor indents a block line by line and recolours once from its begin; a blank
// line in the block keeps its old token start, which must not end the rescan.
TEST_F(RecolourTest, SeveralChangesBeforeOneRecolourAreAllRescanned) {
  buffer.SetText("a\r\n  \r\n#b c\r\n@@d\r\nx /* y");
  LineAttributes(buffer);
  for (int32_t line : {0, 2, 3}) buffer.IndentLine(line);
  buffer.InsertText(7, 4, "*/");
  TextPosition first{0, 0}, last = buffer.EndPosition();
  // One call from the begin stands for all four changes above.
  scanner.Recolour({0, 0}, first, last);
  EXPECT_EQ(LineAttributes(buffer), FullScanAttributes(buffer));
  EXPECT_EQ(ClassAt(buffer, {2, 2}), TokenClass::Preprocessor);
  EXPECT_EQ(ClassAt(buffer, {1, 3}), TokenClass::Scheme);
  EXPECT_EQ(last, buffer.EndPosition());

  // A recolour from a later change covers an earlier one too.
  buffer.SetText("int a;\r\nint b;\r\nint c;");
  LineAttributes(buffer);
  // This opens a comment that runs to the end of the text, but no recolour follows it yet.
  buffer.InsertText(0, 0, "/*");
  buffer.OverwriteChar(0, 2, "x");
  first = {0, 0};
  last = buffer.EndPosition();
  scanner.Recolour({0, 2}, first, last);
  EXPECT_EQ(LineAttributes(buffer), FullScanAttributes(buffer));
  EXPECT_EQ(first, TextPosition(0, 0));
}

TEST_F(RecolourTest, RandomEditsOfEveryKindEqualAFullScan) {
  // The pieces open, close or continue a token, or are fragments of one. Lone lead and
  // continuation bytes are among them, so that edits can break a UTF-8 character and a
  // neighbouring edit can complete it again.
  const char* pieces[] = {"/*",       "*/",   "//",   "\"",   "'",
                          "\\",       "#",    "@@",   "@",    "~",
                          "0x",       "1.5",  "x",    " ",    "\t",
                          "\r",       "\r\n", ";",    "int",  "e",
                          "\xC3\xA9", "\xC3", "\xA9", "\xFF", "\xE2\x82\xAC",
                          "\n"};
  // Holds the constructs that reach over lines or depend on a line's first character: a comment
  // over two lines, a continued directive, a scheme line, and a last text line with an invalid
  // byte.
  const std::string base =
      "#include <x.h>\r\n// note \xC3\xA9\r\nstruct A {\r\n  int x = 0x1F; /* c\r\n  d */\r\n"
      "  char* s = \"a\\\"b\";\r\n};\r\n@@Rules\r\n#define M(a) \\\r\n  (a+1)\r\n\t#x \xFF\r\n";
  // The standard fixes this generator's sequence, so with a constant seed a failing round and step
  // come back on the next run.
  std::mt19937 random(2024);
  // A plain remainder gives the same numbers with any standard library, which the library's
  // distributions don't promise. n must not be zero.
  auto pick = [&random](size_t n) { return static_cast<int32_t>(random() % n); };
  // Starting again from the base text every 80 steps keeps its constructs in play before random
  // edits wear them away.
  for (int round = 0; round < 60; ++round) {
    buffer.SetText(base);
    for (int step = 0; step < 80; ++step) {
      Edit e{EditKind::Insert, {}, {}, {}};
      e.at.line = pick(static_cast<size_t>(buffer.Count()));
      // The + 1 lets the column be the line's end, and keeps the count above zero for an empty
      // line.
      e.at.column = pick(static_cast<size_t>(buffer.LineLength(e.at.line) + 1));
      e.text = pieces[pick(std::size(pieces))];
      switch (pick(8)) {
        case 0:
        case 1:
          e.kind = EditKind::Insert;
          break;
        case 2:
          e.kind = EditKind::InsertChar;
          e.text = e.text.substr(0, 1);
          break;
        case 3:
          e.kind = EditKind::Overwrite;
          break;
        case 4:
          e.kind = EditKind::DeleteChar;
          break;
        case 5:
          e.kind = EditKind::DeleteRange;
          // The end lies zero to two lines down at columns 0 to 5. It may come before the start on
          // the same line, past the line's end or below the last line.
          e.to = {pick(6), e.at.line + pick(3)};
          break;
        case 6:
          e.kind = EditKind::Indent;
          break;
        default:
          e.kind = EditKind::Unindent;
          break;
      }
      // Now and then two or three changes come before one recolour.
      const bool batch = pick(4) == 0;
      ApplyAndRecolour(buffer, scanner, e, !batch);
      // The colours aren't due yet, so comparing now would fail for no reason. The next step that
      // recolours is checked against all changes made so far.
      if (batch) continue;
      // Fatal, because once the colours are wrong the following steps would mostly repeat the same
      // failure.
      ASSERT_EQ(LineAttributes(buffer), FullScanAttributes(buffer))
          << "round " << round << " step " << step << " edit " << static_cast<int>(e.kind) << " at "
          << e.at.column << "," << e.at.line << " text \"" << e.text << "\" text now\n"
          << *buffer.GetText();
    }
  }
}

// Lines coloured only as far as they are asked for, with edits before, across and among the
// lines not coloured yet: every line asked for has the colours of a full scan.
TEST_F(RecolourTest, EditsAmongLinesColouredOnDemandEqualAFullScan) {
  const char* pieces[] = {"/*", "*/", "//",   "\"",  "\\",       "#",    "@@", "x",
                          " ",  "\r", "\r\n", "int", "\xC3\xA9", "\xC3", "0x1"};
  std::string base;
  // Ten lines a copy give eighty lines, long enough that many are still uncoloured while edits go
  // on above, below and among them.
  for (int copy = 0; copy < 8; ++copy) {
    base +=
        "#define M(a) \\\r\n  (a+1)\r\n/* a comment\r\n over lines */ int x;\r\n"
        "char* s = \"one\\\r\ntwo\";\r\n  // note\r\n@@Rules\r\n#define E \\\r\n\r\n";
  }
  std::mt19937 random(57);
  auto pick = [&random](size_t n) { return static_cast<int32_t>(random() % n); };
  for (int round = 0; round < 40; ++round) {
    buffer.SetText(base);
    bool batched = false;  // changes made that no recolour has seen yet
    for (int step = 0; step < 30; ++step) {
      const int32_t line = pick(static_cast<size_t>(buffer.Count()));
      switch (pick(3)) {
        case 0: {
          // Inserting empty text changes nothing but brings the recolour that earlier edits still
          // owe; without it the line asked for could carry colours from before them.
          if (batched) ApplyAndRecolour(buffer, scanner, {EditKind::Insert, {0, 0}, ""});
          batched = false;
          // One line asked for: it and the lines before it are coloured, no more.
          const std::vector<std::string> full = FullScanAttributes(buffer);
          // Compares the one line. Reading all attributes here would colour the whole text and end
          // the state this test is about.
          ASSERT_EQ(buffer.LineAt(line)->Attributes(), full[static_cast<size_t>(line)])
              << "round " << round << " step " << step << " line " << line << " text now\n"
              << *buffer.GetText();
          break;
        }
        default: {
          Edit e;
          e.at = {pick(static_cast<size_t>(buffer.LineLength(line) + 1)), line};
          e.text = pieces[pick(std::size(pieces))];
          if (pick(3) == 0) {
            e.kind = EditKind::DeleteRange;
            e.to = {pick(6), line + pick(4)};
          }
          const bool recolour = pick(4) != 0;
          ApplyAndRecolour(buffer, scanner, e, recolour);
          // A recolour also covers the edits before it, so only the latest edit decides whether
          // something is still owed.
          batched = !recolour;
          break;
        }
      }
    }
    TextPosition first{0, 0}, last = buffer.EndPosition();
    // Settles edits still owed at the end of the round; the comparison after it then asks for the
    // lines never looked at before.
    scanner.Recolour({0, 0}, first, last);
    ASSERT_EQ(LineAttributes(buffer), FullScanAttributes(buffer)) << "round " << round << "\n"
                                                                  << *buffer.GetText();
  }
}

}  // namespace
}  // namespace zuv
