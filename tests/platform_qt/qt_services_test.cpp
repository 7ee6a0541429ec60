/*
 * Drives the Qt implementation of the services against real widgets and the application's
 * clipboard. Calls that open a modal box block, so AnswerNextBox or OnNextModal is called first:
 * it starts a timer that fires inside the box's event loop, finds the active modal widget and acts
 * on it. Each helper call serves one box. Many widgets are looked up by object name, so renaming
 * one in the implementation breaks these tests.
 */
#include "platform/qt/qt_services.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>

#include <memory>

#include "platform/qt/qt_progress_dialog.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

TEST(QtServices, ClipboardRoundTripUnderEachFormat) {
  QtServices services;
  const ClipboardFormat formats[] = {ClipboardFormat::Classes, ClipboardFormat::Slots,
                                     ClipboardFormat::Datatypes};
  // Zeros, a zero in the middle and bytes above 0x7F show that the block is carried as raw bytes,
  // neither cut at a zero nor converted as text.
  std::vector<uint8_t> bytes{0x00, 0x01, 0x7F, 0x80, 0xFF, 0x00, 'a'};
  for (ClipboardFormat format : formats) {
    SCOPED_TRACE(ClipboardMimeType(format));
    // The block grows in each round, to 8, 9 and then 10 bytes, so contents left over from the
    // round before cannot pass for the new ones.
    bytes.push_back(static_cast<uint8_t>(format));
    ASSERT_TRUE(services.PutClipboard(format, bytes));
    EXPECT_EQ(services.ClipboardSize(format), static_cast<int64_t>(bytes.size()));
    EXPECT_EQ(services.GetClipboard(format), bytes);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(ClipboardMimeType(format))));
    // A put replaces the whole clipboard, so the formats stored in earlier rounds must be gone.
    for (ClipboardFormat other : formats) {
      if (other == format) continue;
      EXPECT_EQ(services.ClipboardSize(other), 0);
      EXPECT_FALSE(services.GetClipboard(other).has_value());
    }
  }
  EXPECT_STREQ(ClipboardMimeType(ClipboardFormat::Classes), "application/x-zuv-classes");
  EXPECT_STREQ(ClipboardMimeType(ClipboardFormat::Slots), "application/x-zuv-slots");
  EXPECT_STREQ(ClipboardMimeType(ClipboardFormat::Datatypes), "application/x-zuv-datatypes");

  // Plain text from another program is none of ours.
  QGuiApplication::clipboard()->setText(QStringLiteral("hello"));
  EXPECT_EQ(services.ClipboardSize(ClipboardFormat::Classes), 0);
  EXPECT_FALSE(services.GetClipboard(ClipboardFormat::Classes).has_value());
  // An empty block is there, with size 0.
  ASSERT_TRUE(services.PutClipboard(ClipboardFormat::Slots, {}));
  // An empty block and a missing one both have size 0; only has_value tells them apart.
  ASSERT_TRUE(services.GetClipboard(ClipboardFormat::Slots).has_value());
  EXPECT_TRUE(services.GetClipboard(ClipboardFormat::Slots)->empty());
}

TEST(QtServices, ProgressDialogLinesAndCancel) {
  QWidget parent;
  QtServices services(&parent);
  std::unique_ptr<ProgressDialog> dialog = services.CreateProgressDialog(nullptr);
  auto* qt = dynamic_cast<QtProgressDialog*>(dialog.get());
  ASSERT_NE(qt, nullptr);
  ProgressDialogWidget* w = qt->Widget();
  ASSERT_NE(w, nullptr);
  // No parent was given for the dialog, so it falls back to the window the services were made
  // with.
  EXPECT_EQ(w->parentWidget(), &parent);
  EXPECT_FALSE(w->isModal());

  int cancels = 0;
  dialog->SetCancelHandler([&] { ++cancels; });
  dialog->SetFirstLine("Loading objectbase");
  dialog->SetSecondLine("Caf\xC3\xA9 and \xE9");  // UTF-8, then a Latin-1 byte
  dialog->Show();
  dialog->Update();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->findChild<QLabel*>("firstLine")->text(), QStringLiteral("Loading objectbase"));
  // The lone last byte makes the text invalid as UTF-8, so the whole of it is read as Latin-1 and
  // the two bytes C3 A9 become two characters. Without that byte, below, the same pair is one
  // character.
  EXPECT_EQ(w->SecondLine()->text(), QString::fromLatin1("Caf\xC3\xA9 and \xE9"));
  dialog->SetSecondLine("Caf\xC3\xA9");
  EXPECT_EQ(w->SecondLine()->text(), QString::fromUtf8("Caf\xC3\xA9"));

  QPushButton* cancel = w->findChild<QPushButton*>("cancelButton");
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(cancel->text(), QStringLiteral("&Cancel"));
  cancel->click();
  EXPECT_EQ(cancels, 1);
  w->reject();  // Escape counts as Cancel and leaves the window open
  EXPECT_EQ(cancels, 2);
  EXPECT_TRUE(w->isVisible());
  // Once the button is hidden, Escape no longer counts either, and the count stays at 2.
  dialog->SetCancelVisible(false);
  w->reject();
  EXPECT_EQ(cancels, 2);
}

TEST(QtServices, ProgressDialogOutlivedByItsParentIsSafe) {
  auto parent = std::make_unique<QWidget>();
  QtServices services(parent.get());
  std::unique_ptr<ProgressDialog> dialog = services.CreateProgressDialog(nullptr);
  // Qt deletes children with their parent, so the dialog object must notice that its widget is
  // gone: the calls below do nothing and Widget() gives null.
  parent.reset();  // takes the widget with it
  dialog->SetFirstLine("still fine");
  dialog->Show();
  EXPECT_EQ(static_cast<QtProgressDialog*>(dialog.get())->Widget(), nullptr);
}

// Answers the next message box with a button, once it is up.
void AnswerNextBox(QMessageBox::StandardButton button, QString* seenText, int* seenHelpId) {
  auto* timer = new QTimer;
  // The pointers are copied into the lambda, so what they point to must live until the box has
  // been answered.
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    *seenText = box->text();
    *seenHelpId = box->property("zuvHelpId").toInt();
    // Pressed last, after the text and help id have been copied, because the click ends the box.
    box->button(button)->click();
    timer->deleteLater();
  });
  timer->start(10);
}

TEST(QtServices, QuestionBoxesAnswerTheButtonPressed) {
  QtServices services;
  QString text;
  int helpId = -1;
  AnswerNextBox(QMessageBox::No, &text, &helpId);
  EXPECT_EQ(services.AskYesNoCancel("Save changes?", 1234), Answer::No);
  EXPECT_EQ(text, QStringLiteral("Save changes?"));
  // The help id is read back from a property that the services set on the box.
  EXPECT_EQ(helpId, 1234);

  AnswerNextBox(QMessageBox::Cancel, &text, &helpId);
  EXPECT_EQ(services.AskYesNoCancel("Again?"), Answer::Cancel);
  AnswerNextBox(QMessageBox::Yes, &text, &helpId);
  EXPECT_EQ(services.AskYesNo("Sure?"), Answer::Yes);
  AnswerNextBox(QMessageBox::Ok, &text, &helpId);
  services.ShowError("Cannot open /x: No such file", 7);
  EXPECT_EQ(text, QStringLiteral("Cannot open /x: No such file"));
  EXPECT_EQ(helpId, 7);
}

// Acts on the next modal widget of a class once it is up.
template <class W>
void OnNextModal(std::function<void(W&)> act) {
  auto* timer = new QTimer;
  // The lambda holds a copy of act, as this function returns long before the timer finds a widget.
  // What act itself captures by reference must still be alive then.
  QObject::connect(timer, &QTimer::timeout, timer, [=] {
    auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!widget) return;
    timer->deleteLater();
    act(*widget);
  });
  timer->start(10);
}

// The box of a run offers OK, "List the rest" and Stop, beside the progress window; the
// rest of the run's messages then go to one list, shown when the run ends, to read, copy
// and close.
TEST(QtServices, ARunOfManyMessagesListsTheRestOrStops) {
  QtServices services;
  QMainWindow main;
  main.resize(600, 400);
  main.show();
  services.SetMainWindow(&main);
  // The progress window is up before the first message, since the box has to find a place beside
  // it.
  std::unique_ptr<ProgressDialog> progress = services.CreateProgressDialog(nullptr);
  progress->Show();
  int stops = 0;
  bool overlapped = true;
  services.BeginMessageRun("Import from source", [&stops] { ++stops; });
  OnNextModal<QMessageBox>([&](QMessageBox& box) {
    auto* list = box.findChild<QPushButton*>(QStringLiteral("listTheRestButton"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(box.findChild<QPushButton*>(QStringLiteral("stopButton")), nullptr);
    // Pending events are handled first, so that the two frames are compared where the windows
    // ended up.
    QCoreApplication::processEvents();
    auto* widget = static_cast<QtProgressDialog*>(progress.get())->Widget();
    overlapped = box.frameGeometry().intersects(widget->frameGeometry());
    QTest::mouseClick(list, Qt::LeftButton);
  });
  services.ShowError("a.h(1): first");
  EXPECT_FALSE(overlapped) << "the box leaves the progress window in view";
  // "List the rest" has been pressed, so this message and the next return without a box. The line
  // break becomes a space in the list, which keeps one line for each message.
  services.ShowError("a.h(2): second\nline");
  services.ShowWarning("b.h(7): third");
  EXPECT_EQ(stops, 0);
  progress.reset();
  QString copied;
  OnNextModal<QDialog>([&](QDialog& dialog) {
    auto* list = dialog.findChild<QPlainTextEdit*>(QStringLiteral("messageList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isReadOnly());
    // The first message is missing here because it was already shown in the box.
    EXPECT_EQ(list->toPlainText(), QStringLiteral("a.h(2): second line\nb.h(7): third"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("copyButton")), Qt::LeftButton);
    copied = QGuiApplication::clipboard()->text();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  // This blocks while the list is open; the handler above copies the text and closes the list with
  // Escape, so copied is filled when the call returns.
  services.EndMessageRun();
  EXPECT_EQ(copied, QStringLiteral("a.h(2): second line\nb.h(7): third"));

  // Stop: the run's own stop, and no more boxes.
  services.BeginMessageRun("Generate", [&stops] { ++stops; });
  OnNextModal<QMessageBox>([](QMessageBox& box) {
    QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("stopButton")), Qt::LeftButton);
  });
  services.ShowError("x.cpp: cannot be written");
  // The run's handler was called once, before ShowError returned.
  EXPECT_EQ(stops, 1);
  // A QMessageBox is a QDialog too, so this handler closes whichever of the two comes up and the
  // calls below do not hang.
  OnNextModal<QDialog>([](QDialog& dialog) { dialog.accept(); });
  services.ShowError("y.cpp: cannot be written");
  services.EndMessageRun();
  // Outside a run the plain box again.
  QString text;
  int helpId = 0;
  AnswerNextBox(QMessageBox::Ok, &text, &helpId);
  services.ShowError("plain");
  EXPECT_EQ(text, QStringLiteral("plain"));
}

// The filters of a file dialog: a name that shows its masks already keeps them once.
TEST(QtServices, FileDialogFiltersShowTheirMasksOnce) {
  // The input is pairs of name and masks, each ended by a bar; Qt wants the pairs joined by two
  // semicolons. A name without its masks, as below, gets them added in brackets, separated by
  // spaces.
  EXPECT_EQ(QtFileFilters("Objectbases (*.zuv)|*.zuv|All files (*)|*|"),
            QStringLiteral("Objectbases (*.zuv);;All files (*)"));
  EXPECT_EQ(QtFileFilters("Headers|*.h;*.hpp|"), QStringLiteral("Headers (*.h *.hpp)"));
}

TEST(QtServices, PointersStatusYieldAndDeferredDeletion) {
  QMainWindow window;
  QtServices services(&window);
  services.SetPointerEverywhere(PointerShape::Wait);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // Qt keeps override cursors on a stack. Were a second Wait pushed, the one Normal below would
  // take off only the upper layer and leave the application waiting.
  services.SetPointerEverywhere(PointerShape::Wait);  // no second layer
  services.SetPointerEverywhere(PointerShape::Normal);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  services.SetCustomPointer(PointerShape::Cross);
  // The custom pointer belongs to the main window, unlike the override above, which covers the
  // whole application.
  EXPECT_EQ(window.cursor().shape(), Qt::CrossCursor);
  EXPECT_EQ(services.CurrentCustomPointer(), PointerShape::Cross);

  services.ShowStatusText("Ready");
  EXPECT_EQ(window.statusBar()->currentMessage(), QStringLiteral("Ready"));

  bool ran = false;
  services.PostDeletion([&] { ran = true; });
  EXPECT_FALSE(ran);
  // Posted deletions run when events are processed, which Yield does; until then the caller can go
  // on using the object.
  services.Yield();
  EXPECT_TRUE(ran);
}

// The help goes to the viewer set; without one, or one without topics, there is none.
TEST(QtServices, HelpGoesToTheViewer) {
  // It knows topic -1 alone, so a true HasHelp shows that the services ask for that topic. The
  // list records what reaches ShowTopic.
  class Viewer : public HelpViewer {
   public:
    bool HasTopic(int32_t helpId) const override { return hasIndex && helpId == -1; }
    void ShowTopic(int32_t helpId) override { shown.push_back(helpId); }
    bool hasIndex = true;
    std::vector<int32_t> shown;
  } viewer;
  QtServices services;
  EXPECT_FALSE(services.HasHelp());
  // Without a viewer the request is dropped, not kept for later: 265 appears only once in the list
  // below.
  services.ShowHelp(265);
  services.SetHelpViewer(&viewer);
  EXPECT_TRUE(services.HasHelp());
  services.ShowHelp(265);
  services.ShowHelp(-1);
  // Topic 265 is passed on although HasTopic denies it, so ShowHelp leaves unknown topics to the
  // viewer.
  EXPECT_EQ(viewer.shown, (std::vector<int32_t>{265, -1}));
  viewer.hasIndex = false;
  EXPECT_FALSE(services.HasHelp()) << "a help folder without topics is no help";
  services.SetHelpViewer(nullptr);
  EXPECT_FALSE(services.HasHelp());
}

// The output window names the command, shows what it wrote and says how it ended, a
// failure in bold.
TEST(QtServices, CommandOutputShowsTheOutcome) {
  QMainWindow window;
  QtServices services(&window);
  struct Case {
    int exitStatus;
    const char* outcome;
    bool bold;
  };
  const Case cases[] = {{0, "The build succeeded: exit status 0.", false},
                        {2, "The build failed: exit status 2.", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    CommandOutput output;
    output.command = "make -f makefile";
    output.started = true;
    output.exitStatus = c.exitStatus;
    output.output = "g++ -c -o a.o a.cpp\n";
    // The task becomes the subject of the outcome sentence, as in "The build failed: exit status
    // 2."
    output.task = "The build";
    services.ShowCommandOutput(output);
    // ShowCommandOutput returns while its dialog is still open, so the dialog is found among the
    // children of the main window.
    auto dialogs = window.findChildren<QDialog*>(QStringLiteral("commandOutput"));
    ASSERT_EQ(dialogs.size(), 1);
    QDialog* dialog = dialogs.front();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("make -f makefile"));
    auto* text = dialog->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("g++ -c -o a.o a.cpp\n"));
    auto* outcome = dialog->findChild<QLabel*>(QStringLiteral("commandOutcome"));
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->text(), QString::fromLatin1(c.outcome));
    EXPECT_EQ(outcome->styleSheet().contains(QStringLiteral("bold")), c.bold);
    // Without this the dialog would stay a child of the window, and the next round would count
    // two.
    delete dialog;
  }
}

TEST(QtText, BytesToAndFromQt) {
  EXPECT_EQ(ToQString("plain"), QStringLiteral("plain"));
  EXPECT_EQ(ToQString("\xC3\xA4"), QString::fromUtf8("\xC3\xA4"));
  // This byte alone is not valid UTF-8, so it is read as Latin-1.
  EXPECT_EQ(ToQString("\xE4"), QString(QChar(0xE4)));
  // The length is given because a plain literal would end at the zero; the zero must survive as a
  // character.
  EXPECT_EQ(ToQString(std::string_view("a\0b", 3)).size(), 3);
  // The way back gives UTF-8 in any case, so a text read from the Latin-1 byte E4 returns as the
  // two bytes C3 A4.
  EXPECT_EQ(FromQString(QString(QChar(0xE4))), "\xC3\xA4");
  EXPECT_EQ(MnemonicText("~Cancel"), QStringLiteral("&Cancel"));
  // Qt takes a single ampersand as the mnemonic mark, so a literal one is doubled and the tilde
  // becomes the single one.
  EXPECT_EQ(MnemonicText("Load & ~Save"), QStringLiteral("Load && &Save"));
}

}  // namespace
}  // namespace zuv
