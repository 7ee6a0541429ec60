/*
 * Drives the editor widget with Qt key, mouse and scroll bar input and checks the text, cursor,
 * block, status texts, geometry and pixels that result. Input goes to the widget, while text,
 * cursor and block are read back from the engine behind it through Editor(). Positions are written
 * column first, both numbers count from 0, and columns count bytes; the engine's text comes back
 * with \r\n line ends. The last test compares the screen after each key with a complete repaint,
 * and the line attributes with a complete scan.
 */
#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "editor/source_buffer.h"
#include "editor/syntax_scanner.h"
#include "editor/ui/editor_widget.h"
#include "editor_ui_fixture.h"

namespace zuv::editor_ui_test {
namespace {

// One key as the keyboard sends it: the Qt key, its modifiers and its text.
struct Key {
  // Held as a plain int, as the helpers below take it; Press casts it back to Qt::Key.
  int key;
  // Left out for an unmodified key, so a case can name just the key and its modifiers.
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  // Empty for keys that produce no character; a typed character needs its text here, because Press
  // sends exactly this string.
  QString text = {};
};

// Gives the control character a terminal would send as the text: Key_A becomes 1 and Key_K becomes
// 11. This holds for the letter keys, whose Qt codes run on from Key_A without a gap.
Key Ctrl(int key) {
  return {key, Qt::ControlModifier, QString(QChar(key - Qt::Key_A + 1))};
}
// A printable key needs its text passed as well; without it the event names the key but carries no
// character.
Key Plain(int key, QString text = {}) {
  return {key, Qt::NoModifier, std::move(text)};
}

// Delivers press and release straight to the widget, so the sequence does not depend on which
// window is active or has the focus.
void Press(QWidget* widget, const Key& k) {
  QTest::sendKeyEvent(QTest::Press, widget, static_cast<Qt::Key>(k.key), k.text, k.modifiers);
  QTest::sendKeyEvent(QTest::Release, widget, static_cast<Qt::Key>(k.key), k.text, k.modifiers);
}

// Adds nothing to the fixture; the name groups these tests.
class EditorWidgetTest : public EditorUiTest {};

// Where two pictures of one size differ: the bounding box of the differing pixels.
std::string DifferenceText(const QImage& a, const QImage& b) {
  // The loop runs over the size of a, so without this check it could ask b for pixels it does not
  // have.
  if (a.size() != b.size()) return "sizes differ";
  // Starts as a null rectangle, which takes over the first differing pixel and then grows by
  // union. Differences at (3,1) and (10,4) give "3,1 8x4"; equal pictures give "0,0 0x0".
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return QStringLiteral("%1,%2 %3x%4")
      .arg(box.x())
      .arg(box.y())
      .arg(box.width())
      .arg(box.height())
      .toStdString();
}

// One row of the key table: the keys sent to a freshly opened text, and the state expected after
// the last of them.
struct KeyCase {
  const char* name;
  std::vector<Key> keys;
  // Written with plain \n; the test turns it into \r\n before comparing.
  std::string text;
  // Column first, then line: {11, 1} is column 11 of the second line.
  TextPosition cursor;
  TextPosition blockBegin = kNoPosition;  // none: no block marked
  // Read only when blockBegin is set.
  TextPosition blockEnd = kNoPosition;
  // Expected Prefix status text. The empty default makes the other cases check that no
  // half-finished key sequence is left over.
  QString field4 = {};
};

// Opens the same start text anew for each case, so neither cursor nor block nor prefix carries
// over from the case before.
TEST_F(EditorWidgetTest, KeySequencesThroughQtEvents) {
  // The lines are 10, 11 and 3 bytes long, which is where the End positions in the table come
  // from.
  const std::string start = "int alpha;\n  beta = 1;\nend";
  // The three modifiers together, as a layout may report them for a character such as "@". The
  // case using it expects "@" and "[" to be inserted but "q" not.
  const Qt::KeyboardModifiers csa = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
  const std::vector<KeyCase> cases = {
      {"plain keys move", {Plain(Qt::Key_Down), Plain(Qt::Key_End)}, start, {11, 1}},
      {"shift extends",
       {{Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}},
       start,
       {2, 0},
       {0, 0},
       {2, 0}},
      {"ctrl by key code: word right", {{Qt::Key_Right, Qt::ControlModifier}}, start, {4, 0}},
      {"ctrl by character: ctrl+d is right, ctrl+x down",
       {Ctrl(Qt::Key_D), Ctrl(Qt::Key_X)},
       start,
       {1, 1}},
      {"ctrl+shift extends by word",
       {{Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}},
       start,
       {4, 0},
       {0, 0},
       {4, 0}},
      {"alt+down scrolls, the cursor stays", {{Qt::Key_Down, Qt::AltModifier}}, start, {0, 0}},
      {"shift+alt+right indents the block",
       {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier}},
       "\tint alpha;\n  beta = 1;\nend",
       {0, 0},
       {0, 0},
       {0, 1}},
      {"ctrl+alt+page down to the last page",
       {{Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier}},
       start,
       {0, 0}},
      {"ctrl+k b, right, ctrl+k k marks",
       {Ctrl(Qt::Key_K), Plain(Qt::Key_B, "b"), Plain(Qt::Key_Right), Plain(Qt::Key_Right),
        Ctrl(Qt::Key_K), Plain(Qt::Key_K, "K")},
       start,
       {2, 0},
       {0, 0},
       {2, 0}},
      {"ctrl+k alone shows its prefix",
       {Ctrl(Qt::Key_K)},
       start,
       {0, 0},
       kNoPosition,
       kNoPosition,
       "^K"},
      {"ctrl+q d and ctrl+q D go to the line end",
       {Ctrl(Qt::Key_Q),
        Plain(Qt::Key_D, "d"),
        Plain(Qt::Key_Down),
        Ctrl(Qt::Key_Q),
        {Qt::Key_D, Qt::ShiftModifier, "D"}},
       start,
       {11, 1}},
      {"ctrl+k x goes to the host, the prefix is gone",
       {Ctrl(Qt::Key_K), Plain(Qt::Key_X, "x"), Plain(Qt::Key_X, "x")},
       "x" + start,
       {1, 0}},
      {"ctrl+q with a control second key goes to the host",
       {Ctrl(Qt::Key_Q), Ctrl(Qt::Key_D)},
       start,
       {0, 0}},
      {"shift+tab deletes backwards",
       {Plain(Qt::Key_End), {Qt::Key_Backtab, Qt::ShiftModifier}},
       "int alpha\n  beta = 1;\nend",
       {9, 0}},
      {"tab and return are typed",
       {Plain(Qt::Key_Tab, "\t"), Plain(Qt::Key_Return, "\r")},
       "\t\n\tint alpha;\n  beta = 1;\nend",
       {1, 1}},
      {"alt+a is not typed", {{Qt::Key_A, Qt::AltModifier, "a"}}, start, {0, 0}},
      {"@ and [ under ctrl+shift+alt are typed",
       {{Qt::Key_At, csa, "@"}, {Qt::Key_BracketLeft, csa, "["}, {Qt::Key_Q, csa, "q"}},
       "@[" + start,
       {2, 0}},
      {"ctrl+b is not the editor's", {Ctrl(Qt::Key_B)}, start, {0, 0}},
      {"a non-ASCII letter is typed as UTF-8",
       {Plain(Qt::Key_Eacute, QString::fromUtf8("\xC3\xA9")), Plain(Qt::Key_Right)},
       "\xC3\xA9int alpha;\n  beta = 1;\nend",
       {3, 0}},
  };
  for (const KeyCase& c : cases) {
    // Adds the case name to a failure below, which would otherwise show just the shared lines of
    // the loop.
    SCOPED_TRACE(c.name);
    EditorWidget& w = OpenText(start);
    for (const Key& k : c.keys) Press(&w, k);
    SourceEditor& e = *w.Editor();
    // The engine returns \r\n for the \n the text was opened with, so the expected text is widened
    // the same way: "a\nb" is compared as "a\r\nb".
    EXPECT_EQ(e.GetText(), [&] {
      std::string crlf;
      for (char ch : c.text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
      return crlf;
    }());
    EXPECT_EQ(e.Cursor().Index(), c.cursor.column);
    EXPECT_EQ(e.Cursor().Line(), c.cursor.line);
    EXPECT_EQ(e.IsBlockMarked(), c.blockBegin != kNoPosition);
    // The second condition keeps the block ends from being read when no block is marked; the check
    // above has already reported that.
    if (c.blockBegin != kNoPosition && e.IsBlockMarked()) {
      EXPECT_EQ(e.BlockBegin(), c.blockBegin);
      EXPECT_EQ(e.BlockEnd(), c.blockEnd);
    }
    EXPECT_EQ(w.StatusText(EditorStatusField::Prefix), c.field4);
    // w and e must not be used after this; the next round opens its own text.
    widgets_.clear();
  }
}

// A prefix waits for its second key across a bare modifier press, but a click abandons it.
TEST_F(EditorWidgetTest, AClickClearsThePrefixAndModifierKeysKeepIt) {
  EditorWidget& w = OpenText("abc\ndef");
  Press(&w, Ctrl(Qt::Key_K));
  // Shift pressed on its way to "B" is no key of its own.
  Press(&w, Plain(Qt::Key_Shift));
  EXPECT_EQ(w.StatusText(EditorStatusField::Prefix), "^K");
  // The click puts the cursor at column 2.
  QTest::mouseClick(
      &w, Qt::LeftButton, Qt::NoModifier,
      QPoint(w.Editor()->Display().TextX() + 2 * w.Editor()->Display().CharWidth() + 1, 5));
  EXPECT_EQ(w.StatusText(EditorStatusField::Prefix), "");
  // With the prefix gone, "b" is an ordinary character inserted at column 2: "ab" + "b" + "c".
  // Were it still pending, the key would complete a Ctrl+K command and the text would stay as it
  // was.
  Press(&w, Plain(Qt::Key_B, "b"));
  EXPECT_EQ(w.Editor()->GetText(), "abbc\r\ndef");
}

// The editor's keys win over the shortcuts of the window around it; others reach them.
TEST_F(EditorWidgetTest, ShortcutOverrideKeepsTheEditorsKeys) {
  // A real window with actions is needed here, since the test is about who gets a key first: the
  // focused editor or a window shortcut.
  QMainWindow window;
  auto* widget = new EditorWidget;
  ASSERT_TRUE(widget->OpenText(*manager_, "abc def\nline two", "text"));
  // Hands the widget to the window, which deletes it at the end of the test.
  window.setCentralWidget(widget);
  int saves = 0;
  int bolds = 0;
  auto* save = window.addAction(QStringLiteral("Save"));
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  QObject::connect(save, &QAction::triggered, [&] { ++saves; });
  auto* bold = window.addAction(QStringLiteral("Bold"));
  bold->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
  QObject::connect(bold, &QAction::triggered, [&] { ++bolds; });
  window.resize(640, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Window shortcuts fire only in the active window, so without this a count of zero saves would
  // prove nothing.
  window.activateWindow();
  widget->setFocus();
  // Lets pending activation and focus events arrive before the first key is sent.
  QCoreApplication::processEvents();

  // End goes to column 7 of "abc def"; Ctrl+S then moves one to the left, which gives the 6
  // expected below.
  QTest::keyClick(widget, Qt::Key_End);
  QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier);  // cursor left
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(widget->Editor()->Cursor().Index(), 6);
  // The counterpart: the editor has no use for Ctrl+B, so the key gets through to the action.
  QTest::keyClick(widget, Qt::Key_B, Qt::ControlModifier);
  EXPECT_EQ(bolds, 1);
  // A typed character is the editor's too, even where a shortcut names it.
  auto* letter = window.addAction(QStringLiteral("Letter"));
  // Added after the cursor has reached column 6, so the typed q lands between "e" and "f".
  letter->setShortcut(QKeySequence(Qt::Key_Q));
  int letters = 0;
  QObject::connect(letter, &QAction::triggered, [&] { ++letters; });
  QTest::keyClick(widget, Qt::Key_Q);
  EXPECT_EQ(letters, 0);
  EXPECT_EQ(widget->Editor()->GetText(), "abc deqf\r\nline two");
  // Elsewhere the shortcut works.
  widget->clearFocus();
  window.setFocus();
  // The same key as before, now sent to the window while the editor is without the focus, so the
  // action fires.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 1);
}

// Runs as one continuing session: each click starts from the cursor and block the one before it
// left.
TEST_F(EditorWidgetTest, MouseClicksDragsAndWords) {
  std::string text;
  // Sixty lines, so that there is text below the window for the drag at the end to scroll to.
  for (int i = 0; i < 60; ++i) text += "word" + std::to_string(i) + " other\n";
  EditorWidget& w = OpenText(text);
  SourceEditor& e = *w.Editor();
  const int cw = e.Display().CharWidth();
  const int lh = e.Display().LineHeight();
  // Maps a text cell to a widget point, one pixel inside the column and halfway down the row. The
  // row counts from the top of the window, so it equals the line number only while the top line is
  // 0.
  auto cell = [&](int column, int row) {
    return QPoint(e.Display().TextX() + column * cw + 1, row * lh + lh / 2);
  };

  QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, cell(3, 2));
  EXPECT_EQ(e.Cursor().Line(), 2);
  EXPECT_EQ(e.Cursor().Index(), 3);
  EXPECT_FALSE(e.IsBlockMarked());

  // Extends from the cursor the previous click left at {3, 2}, so that click has to come first.
  QTest::mouseClick(&w, Qt::LeftButton, Qt::ShiftModifier, cell(5, 3));
  ASSERT_TRUE(e.IsBlockMarked());
  EXPECT_EQ(e.BlockBegin(), (TextPosition{3, 2}));
  EXPECT_EQ(e.BlockEnd(), (TextPosition{5, 3}));

  // A double click as the window system sends it: press, release, double click, release.
  QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, cell(8, 3));
  QTest::mouseDClick(&w, Qt::LeftButton, Qt::NoModifier, cell(8, 3));
  QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, cell(8, 3));
  ASSERT_TRUE(e.IsBlockMarked());
  // In "word3 other" the second word covers columns 6 to 10, and the block end is the column after
  // it, 11.
  EXPECT_EQ(e.BlockBegin(), (TextPosition{6, 3}));
  EXPECT_EQ(e.BlockEnd(), (TextPosition{11, 3}));

  // The right button asks about the word at the cursor, not at the pointer.
  std::string asked;
  // The link receives the word as a std::string behind a void pointer; it is copied out here so
  // that it can be checked after the call.
  e.SetQueryLink(Link([&](void* word) {
    asked = *static_cast<std::string*>(word);
    return 1L;
  }));
  QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, cell(1, 0));
  QTest::mouseClick(&w, Qt::RightButton, Qt::NoModifier, cell(8, 5));
  EXPECT_EQ(asked, "word0");
  EXPECT_EQ(e.Cursor().Line(), 0);

  // A press in the corner box does nothing.
  const Rectangle box = e.Display().CornerBox();
  QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(box.left + 1, box.top + 1));
  EXPECT_EQ(e.Cursor().Line(), 0);
  EXPECT_EQ(e.Cursor().Index(), 1);

  // Dragging below the text area scrolls one line and selects to the last visible line.
  const int visible = e.Display().VisibleLines();
  QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, cell(0, 0));
  // Built by hand to state the drag exactly: a move changes no button, hence NoButton, but the
  // left one is held.
  QMouseEvent move(QEvent::MouseMove, QPointF(cell(2, 0).x(), e.Display().TextArea().bottom + 5),
                   w.mapToGlobal(QPointF(cell(2, 0).x(), e.Display().TextArea().bottom + 5)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
  QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, cell(2, visible - 1));
  EXPECT_EQ(e.Display().TopLine(), 1);
  ASSERT_TRUE(e.IsBlockMarked());
  EXPECT_EQ(e.BlockBegin(), (TextPosition{0, 0}));
  EXPECT_EQ(e.BlockEnd(), (TextPosition{2, visible}));
  EXPECT_EQ(w.VerticalScrollBar()->value(), 1);
}

TEST_F(EditorWidgetTest, LayoutStatusScrollBarsAndCaret) {
  EditorWidget& w = OpenText("first\nsecond\nthird");
  SourceEditor& e = *w.Editor();
  // The status line counts from 1, so the cursor at {0, 0} reads 1:1.
  EXPECT_EQ(w.StatusText(EditorStatusField::Position), "     1:1");
  EXPECT_EQ(w.StatusText(EditorStatusField::Mode), "Insert");
  EXPECT_EQ(w.StatusText(EditorStatusField::Modified), "");
  // The bars and the status bar sit where the engine put them.
  const int W = w.width();
  const int H = w.height();
  const int vw = w.ScrollBarExtent();
  // The bar starts at the top, and bottom is the last pixel row of the text area, so the height is
  // bottom + 1.
  EXPECT_EQ(w.VerticalScrollBar()->geometry(),
            QRect(W - vw, 0, vw, e.Display().TextArea().bottom + 1));
  EXPECT_EQ(w.StatusBar()->geometry().left(), 0);
  // The thirds are rounded down for the scroll bar, and the status bar takes the rest: of 640
  // pixels, 213 and 427. The horizontal bar starts where the status bar ends.
  EXPECT_EQ(w.StatusBar()->geometry().width(), W - W / 3);
  EXPECT_EQ(w.HorizontalScrollBar()->geometry().left(), W - W / 3);
  EXPECT_EQ(w.StatusBar()->geometry().bottom(), H - 1);
  EXPECT_EQ(w.VerticalScrollBar()->maximum(), 2);
  EXPECT_EQ(w.HorizontalScrollBar()->maximum(), 480);

  QTest::keyClick(&w, Qt::Key_Down);
  QTest::keyClick(&w, Qt::Key_X);
  EXPECT_EQ(w.StatusText(EditorStatusField::Position), "     2:2");
  EXPECT_EQ(w.StatusText(EditorStatusField::Modified), "*");
  EXPECT_TRUE(w.IsCaretShown());
  EXPECT_EQ(w.CaretRect().topLeft(),
            QPoint(e.Display().TextX() + e.Display().CharWidth(), e.Display().LineHeight()));
  QTest::keyClick(&w, Qt::Key_Insert);
  EXPECT_EQ(w.StatusText(EditorStatusField::Mode), "Overst.");

  // A resize lays the window out again.
  w.resize(400, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.VerticalScrollBar()->geometry().left(), 400 - vw);
  // The lower strip is as high as the taller of the two bars, and a line that fits only in part
  // does not count: (300 - 20) / 15 gives 18.
  EXPECT_EQ(e.Display().VisibleLines(),
            (300 - std::max(w.StatusBarHeight(), vw)) / e.Display().LineHeight());
}

TEST_F(EditorWidgetTest, TheScrollBarMovesTheView) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "line " + std::to_string(i) + "\n";
  EditorWidget& w = OpenText(text);
  SourceEditor& e = *w.Editor();
  QScrollBar* bar = w.VerticalScrollBar();
  // triggerAction takes the route of a user working the bar, so the widget's reaction to the bar
  // is tested and not just its value.
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(e.Display().TopLine(), 1);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // A page is as many lines as are visible, added to the one line already scrolled.
  EXPECT_EQ(e.Display().TopLine(), 1 + e.Display().VisibleLines());
  bar->setSliderPosition(150);
  EXPECT_EQ(e.Display().TopLine(), 150);
  EXPECT_EQ(e.Cursor().Line(), 0);  // the view moves, the cursor stays
  bar->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(e.Display().TopLine(), 0);
  w.HorizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(e.Display().LeftColumn(), 1);
}

// Every paint draws what a full paint draws: after scrolls, typing and a block the widget's
// picture equals a fresh paint of the whole window.
TEST_F(EditorWidgetTest, IncrementalPaintsEqualAFullPaint) {
  std::string text;
  for (int i = 0; i < 80; ++i)
    text += "int value" + std::to_string(i) + " = " + std::to_string(i * 7) + "; // c\n";
  // Lines below the window are coloured only when shown: a comment opened at the top runs
  // into them, and one closed far below ends there.
  std::string longText;
  for (int i = 0; i < 400; ++i)
    longText += i == 300 ? "a */ int b;\n" : "int c" + std::to_string(i) + ";\n";
  struct Case {
    std::string text;
    std::vector<Key> steps;
  } cases[] = {
      {text,
       {Plain(Qt::Key_Down),
        Plain(Qt::Key_PageDown),
        {Qt::Key_Down, Qt::ShiftModifier},
        {Qt::Key_Right, Qt::ShiftModifier},
        Plain(Qt::Key_X, "x"),
        {Qt::Key_Down, Qt::AltModifier},
        Plain(Qt::Key_Return, "\r"),
        Plain(Qt::Key_Backspace),
        Plain(Qt::Key_Up),
        {Qt::Key_Up, Qt::AltModifier}}},
      {longText,
       {Plain(Qt::Key_Slash, "/"),
        Plain(Qt::Key_Asterisk, "*"),
        Plain(Qt::Key_PageDown),
        Plain(Qt::Key_Backspace),
        Plain(Qt::Key_Asterisk, "*"),
        {Qt::Key_PageDown, Qt::ControlModifier},
        Plain(Qt::Key_PageUp),
        Plain(Qt::Key_PageUp),
        Plain(Qt::Key_PageUp),
        Plain(Qt::Key_PageUp)}},
  };
  for (const Case& c : cases) {
    EditorWidget& w = OpenText(c.text);
    // What the window shows (the offscreen screen keeps the painted pixels) against a fresh
    // paint of the whole widget.
    auto shown = [&] {
      return w.screen()->grabWindow(w.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Both pictures are converted to one format, so that a comparison sees differing pixels and
    // not differing storage.
    auto full = [&] { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    for (const Key& k : c.steps) {
      Press(&w, k);
      // Runs the repaint the key asked for; before it the screen may still show the old state.
      QCoreApplication::processEvents();
      const QImage a = shown();
      const QImage b = full();
      EXPECT_TRUE(a == b) << "after key " << k.key << ": " << DifferenceText(a, b);
    }
    // And in the colours a full scan of the text gives.
    const SourceBuffer& buffer = w.Editor()->Buffer();
    // Equal pictures could still share a wrong colour, as both are painted from the same buffer. A
    // second buffer with the same text, scanned from start to end, gives an independent answer.
    SourceBuffer fresh;
    SyntaxScanner scanner(&fresh);
    fresh.SetText(*buffer.GetText());
    scanner.ScanAll();
    // Steps through both line lists together and ends with the shorter one.
    for (const SourceLineNode *a = buffer.Head(), *b = fresh.Head(); a && b;
         a = a->Next(), b = b->Next()) {
      ASSERT_EQ(a->Attributes(), b->Attributes()) << a->Text();
    }
    // Something was drawn: the text area holds dark pixels.
    const QImage image = shown();
    // Two blank pictures would also compare equal, so this counts dark pixels in the first text
    // row; each comparison adds 0 or 1.
    int dark = 0;
    for (int y = 0; y < w.Editor()->Display().LineHeight(); ++y)
      for (int x = 0; x < 200; ++x) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 10);
  }
}

}  // namespace
}  // namespace zuv::editor_ui_test
