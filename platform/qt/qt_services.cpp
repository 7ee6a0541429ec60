/*
 * Carries out the program's requests to the user and the desktop on Qt: boxes, dialogs, pointers,
 * clipboard, status text and deferred deletion. Plain questions and messages meet in RunBox;
 * errors and warnings are first offered to TakeRunMessage, and ShowRunBox places the box of a run
 * beside the progress window. Boxes that open during a long operation lay an arrow over the
 * pointer set by SetPointerEverywhere and take it off afterwards, so pushes and restores on Qt's
 * cursor stack must stay paired. Widgets owned elsewhere are held by QPointer and tested before
 * use.
 */
#include "platform/qt/qt_services.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>

#include "platform/qt/qt_message_list_dialog.h"
#include "platform/qt/qt_output_device.h"
#include "platform/qt/qt_progress_dialog.h"
#include "platform/qt/qt_text.h"

namespace zuv {
namespace {

const QString kBoxTitle = QStringLiteral("ZUV/C++");

// Custom has no cursor of its own and gets the arrow, like Normal. The switch has no default
// label, so a compiler that checks enum switches can report a shape without a case.
Qt::CursorShape CursorFor(PointerShape shape) {
  switch (shape) {
    case PointerShape::Wait:
      return Qt::WaitCursor;
    case PointerShape::Cross:
      return Qt::CrossCursor;
    case PointerShape::Move:
      return Qt::SizeAllCursor;
    case PointerShape::SizeHorizontal:
      return Qt::SizeHorCursor;
    case PointerShape::SizeVertical:
      return Qt::SizeVerCursor;
    case PointerShape::Hand:
      return Qt::PointingHandCursor;
    case PointerShape::Normal:
    case PointerShape::Custom:
      break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

// Writing, measuring and reading all look data up by these names. Changing one makes data copied
// under the old name impossible to find.
const char* ClipboardMimeType(ClipboardFormat format) {
  switch (format) {
    case ClipboardFormat::Classes:
      return "application/x-zuv-classes";
    case ClipboardFormat::Slots:
      return "application/x-zuv-slots";
    case ClipboardFormat::Datatypes:
      return "application/x-zuv-datatypes";
  }
  return "application/x-zuv-unknown";
}

QtServices::QtServices(QWidget* mainWindow) : mainWindow_(mainWindow) {}

QtServices::~QtServices() {
  // The override cursor belongs to the application, not to this object, and would otherwise
  // outlast it.
  if (overrideActive_) QApplication::restoreOverrideCursor();
}

bool QtServices::HasHelp() const {
  return helpViewer_ && helpViewer_->HasTopic(-1);
}

void QtServices::ShowHelp(int32_t helpId) {
  if (helpViewer_) helpViewer_->ShowTopic(helpId);
}

QWidget* QtServices::ParentWidget(PlatformWindow* parent) const {
  // The cast yields null both for a null parent and for a window that is not a widget; both fall
  // back to the main window. That may be null too, and the dialog then has no parent.
  if (auto* widget = dynamic_cast<QWidget*>(parent)) return widget;
  return mainWindow_.data();
}

// Builds a modal box for the kind, waits for the user and turns the button into an Answer. The
// kind sets buttons, default and Escape first; a default answer from the caller can then replace
// the default button only.
Answer QtServices::RunBox(BoxKind kind, const std::string& text, int32_t helpId,
                          PlatformWindow* parent, const std::string& caption,
                          std::optional<Answer> defaultAnswer) {
  QMessageBox box(ParentWidget(parent));
  box.setWindowTitle(caption.empty() ? kBoxTitle : ToQString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  box.setProperty("zuvHelpId", helpId);
  switch (kind) {
    case BoxKind::Info:
      box.setIcon(QMessageBox::Information);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case BoxKind::Error:
      box.setIcon(QMessageBox::Critical);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case BoxKind::Warning:
      box.setIcon(QMessageBox::Warning);
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case BoxKind::YesNoCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Yes);
      // Escape and the title bar then count as Cancel, not as a decision for Yes or No.
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case BoxKind::YesNo:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(QMessageBox::Yes);
      // There is no Cancel button here, so Escape gives the answer that declines.
      box.setEscapeButton(QMessageBox::No);
      break;
    case BoxKind::OkCancel:
      box.setIcon(QMessageBox::Question);
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(QMessageBox::Ok);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
  }
  // A default is taken only if the box has that button. Answer::Ok for a YesNo box, for example,
  // changes nothing, and Yes stays the default.
  if (defaultAnswer) {
    switch (*defaultAnswer) {
      case Answer::Yes:
        if (kind == BoxKind::YesNo || kind == BoxKind::YesNoCancel)
          box.setDefaultButton(QMessageBox::Yes);
        break;
      case Answer::No:
        if (kind == BoxKind::YesNo || kind == BoxKind::YesNoCancel)
          box.setDefaultButton(QMessageBox::No);
        break;
      case Answer::Ok:
        if (kind == BoxKind::OkCancel) box.setDefaultButton(QMessageBox::Ok);
        break;
      case Answer::Cancel:
        if (kind == BoxKind::OkCancel || kind == BoxKind::YesNoCancel) {
          box.setDefaultButton(QMessageBox::Cancel);
        }
        break;
    }
  }
  // The pointer of a long operation does not belong on a box waiting for the user.
  bool hadOverride = overrideActive_;
  // The arrow is pushed on top of the operation's pointer, so the restore after exec() brings that
  // one back. hadOverride keeps the two calls paired, whatever happens to overrideActive_ while
  // the box is open.
  if (hadOverride) QApplication::setOverrideCursor(Qt::ArrowCursor);
  // A box's help id names its text, not a topic: the box has no Help button.
  box.exec();
  if (hadOverride) QApplication::restoreOverrideCursor();

  QAbstractButton* clicked = box.clickedButton();
  // clickedButton() can be null; NoButton then leads to the fallback answers below.
  QMessageBox::StandardButton button =
      clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
  switch (button) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Ok:
      return Answer::Ok;
    default:
      break;
  }
  // Cancel has no case above, so a click on it arrives here together with a box that ended without
  // a button. A YesNo box then gives No, the kinds with a Cancel button give Cancel, and the boxes
  // with only Ok give Ok.
  if (kind == BoxKind::YesNo) return Answer::No;
  if (kind == BoxKind::YesNoCancel || kind == BoxKind::OkCancel) return Answer::Cancel;
  return Answer::Ok;
}

Answer QtServices::Ask(const Question& question) {
  // YesNo stands for every value of buttons that the two tests below do not pick out.
  BoxKind kind = BoxKind::YesNo;
  if (question.buttons == QuestionButtons::YesNoCancel) kind = BoxKind::YesNoCancel;
  if (question.buttons == QuestionButtons::OkCancel) kind = BoxKind::OkCancel;
  return RunBox(kind, question.text, question.helpId, question.parent, question.caption,
                question.defaultAnswer);
}

void QtServices::ShowInfo(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  RunBox(BoxKind::Info, text, helpId, parent);
}

void QtServices::ShowError(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  // True means the message has been dealt with and must not get a second box. The flag tells
  // errors from warnings; ShowInfo has no such step.
  if (TakeRunMessage(text, true, parent)) return;
  RunBox(BoxKind::Error, text, helpId, parent);
}

void QtServices::ShowWarning(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  if (TakeRunMessage(text, false, parent)) return;
  RunBox(BoxKind::Warning, text, helpId, parent);
}

// Shows one message of a run and returns how to proceed: go on, collect the remaining messages in
// a list, or stop. The Stop button exists only if canStop is set.
RunBoxChoice QtServices::ShowRunBox(const std::string& text, bool error, bool canStop,
                                    PlatformWindow* parent) {
  // Over the progress window of the run, beside it rather than on it, so that its lines
  // and its Cancel stay in view.
  QWidget* progress = progress_ && progress_->isVisible() ? progress_.data() : nullptr;
  QWidget* owner = dynamic_cast<QWidget*>(parent);
  // A parent given by the caller wins, then a visible progress window, then the main window.
  if (!owner) owner = progress ? progress : mainWindow_.data();
  QMessageBox box(owner);
  box.setObjectName(QStringLiteral("runMessageBox"));
  box.setWindowTitle(kBoxTitle);
  box.setTextFormat(Qt::PlainText);
  box.setText(ToQString(text));
  box.setIcon(error ? QMessageBox::Critical : QMessageBox::Warning);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  QPushButton* list = box.addButton(MnemonicText("~List the rest"), QMessageBox::ActionRole);
  list->setObjectName(QStringLiteral("listTheRestButton"));
  list->setToolTip(
      QStringLiteral("Show no more boxes: the rest of the messages of this run "
                     "go to one list shown at its end"));
  QPushButton* stop = nullptr;
  if (canStop) {
    stop = box.addButton(MnemonicText("~Stop"), QMessageBox::RejectRole);
    stop->setObjectName(QStringLiteral("stopButton"));
    stop->setToolTip(QStringLiteral("Stop the run, as its Cancel does"));
  }
  box.setDefaultButton(ok);
  // Escape means going on. Left to itself, Qt would pick Stop for Escape, as the only button with
  // RejectRole.
  box.setEscapeButton(ok);
  if (progress) {
    // The zero timer fires inside exec(), once the box is shown and its frame has a real size.
    // With the box as context object, the call is dropped if the box is gone first.
    QTimer::singleShot(0, &box, [&box, progress] {
      const QRect beside = progress->frameGeometry();
      QRect placed = box.frameGeometry();
      // A box that does not cover the progress window stays where Qt put it.
      if (!placed.intersects(beside)) return;
      const QScreen* screen = progress->screen();
      const QRect room = screen ? screen->availableGeometry() : QRect();
      // The box is centred under the progress window. With a centre at x 500 and a box 300 wide,
      // its left edge goes to 350.
      placed.moveLeft(beside.center().x() - placed.width() / 2);
      placed.moveTop(beside.bottom() + 8);
      // A box that would run off the bottom of the screen goes above instead. With a progress
      // window from y 600 to 799 and a box 250 high, the box would span 807 to 1056; if the room
      // ends at 1039, its bottom moves to 592. Without a screen the room is invalid and the box
      // stays below.
      if (room.isValid() && placed.bottom() > room.bottom()) {
        placed.moveBottom(beside.top() - 8);
      }
      box.move(placed.topLeft());
    });
  }
  const bool hadOverride = overrideActive_;
  if (hadOverride) QApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (hadOverride) QApplication::restoreOverrideCursor();
  QAbstractButton* clicked = box.clickedButton();
  // Between boxes the progress window repaints and its Cancel answers.
  Yield();
  if (clicked && clicked == list) return RunBoxChoice::kListTheRest;
  // Without canStop, stop is null, and a null clicked would equal it; testing clicked first rules
  // that out.
  if (clicked && clicked == stop) return RunBoxChoice::kStop;
  // Ok and Escape both end here.
  return RunBoxChoice::kGoOn;
}

void QtServices::ShowMessageList(const std::string& title, const std::vector<std::string>& lines) {
  MessageListDialog dialog(mainWindow_.data(), title, lines);
  // The list is shown with the arrow for the same reason as the boxes, and with the same pairing
  // of push and restore.
  const bool hadOverride = overrideActive_;
  if (hadOverride) QApplication::setOverrideCursor(Qt::ArrowCursor);
  dialog.exec();
  if (hadOverride) QApplication::restoreOverrideCursor();
}

Answer QtServices::AskYesNoCancel(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  return RunBox(BoxKind::YesNoCancel, text, helpId, parent);
}

Answer QtServices::AskYesNo(const std::string& text, int32_t helpId, PlatformWindow* parent) {
  return RunBox(BoxKind::YesNo, text, helpId, parent);
}

void QtServices::Fatal(const std::string& text) {
  // The wait pointer must go first, since this box does not lay an arrow over it as the others do.
  SetPointerEverywhere(PointerShape::Normal);
  QMessageBox::critical(mainWindow_.data(), kBoxTitle, ToQString(text));
  // std::exit runs the destructors of static objects but not those of locals up the call stack,
  // and it does not return.
  std::exit(EXIT_FAILURE);
}

std::unique_ptr<ProgressDialog> QtServices::CreateProgressDialog(PlatformWindow* parent) {
  auto dialog = std::make_unique<QtProgressDialog>(ParentWidget(parent));
  // The caller owns the dialog; this is only a guarded pointer. It becomes null when the dialog is
  // deleted, so ShowRunBox needs no notice of that.
  progress_ = dialog->Widget();
  return dialog;
}

// Keeps at most one entry of its own on Qt's cursor stack. The calls Wait, Wait, Cross, Normal
// lead to one set, nothing, one change and one restore.
void QtServices::SetPointerEverywhere(PointerShape shape) {
  if (shape == PointerShape::Normal) {
    if (overrideActive_) QApplication::restoreOverrideCursor();
    overrideActive_ = false;
    return;
  }
  // Every yield of a long operation asks for the wait pointer again: only a change goes
  // to the display.
  if (overrideActive_ && overrideShape_ == shape) return;
  QCursor cursor(CursorFor(shape));
  if (overrideActive_) {
    // Changing replaces the top entry. Setting again would push a second one, and the single
    // restore for Normal would leave the first behind.
    QApplication::changeOverrideCursor(cursor);
  } else {
    QApplication::setOverrideCursor(cursor);
    overrideActive_ = true;
  }
  overrideShape_ = shape;
}

// This pointer belongs to widgets, unlike the application-wide override, which hides it while
// active. The shape is recorded even when there is no main window to show it.
void QtServices::SetCustomPointer(PointerShape shape) {
  customPointer_ = shape;
  QCursor cursor(CursorFor(shape));
  QWidget* main = mainWindow_.data();
  if (!main) return;
  main->setCursor(cursor);
  // And the active document window.
  if (auto* frame = qobject_cast<QMainWindow*>(main)) {
    // A document window is found only if the central widget is an MDI area with an active window;
    // otherwise the main window alone gets the cursor. Document windows that are not active are
    // left as they are.
    if (auto* area = qobject_cast<QMdiArea*>(frame->centralWidget())) {
      if (QMdiSubWindow* sub = area->activeSubWindow()) {
        if (QWidget* w = sub->widget()) w->setCursor(cursor);
      }
    }
  }
}

void QtServices::Yield() {
  // User input is processed too, which is how Cancel gets through during an operation. Other
  // handlers can therefore run inside this call, and callers must expect state to have changed
  // when it returns.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool QtServices::PutClipboard(ClipboardFormat format, const std::vector<uint8_t>& bytes) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto* data = new QMimeData;
  // This QByteArray constructor copies, so the caller's vector need not outlive the call.
  data->setData(QString::fromLatin1(ClipboardMimeType(format)),
                QByteArray(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size())));
  // The clipboard takes ownership of the data object, so it is not deleted here.
  clipboard->setMimeData(data);
  return true;
}

// Both forms go into one data object, because each setMimeData() replaces the whole clipboard. Two
// separate calls would leave only the second form.
bool QtServices::PutClipboardWithText(ClipboardFormat format, const std::vector<uint8_t>& bytes,
                                      const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(ClipboardMimeType(format)),
                QByteArray(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size())));
  data->setText(ToQString(text));
  clipboard->setMimeData(data);
  return true;
}

// Returns 0 for a missing clipboard or format, but also for a format present with no bytes.
// GetClipboard tells these apart: nullopt for the first two, an empty vector for the last.
int64_t QtServices::ClipboardSize(ClipboardFormat format) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  QString type = QString::fromLatin1(ClipboardMimeType(format));
  if (!data || !data->hasFormat(type)) return 0;
  return data->data(type).size();
}

std::optional<std::vector<uint8_t>> QtServices::GetClipboard(ClipboardFormat format) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  QString type = QString::fromLatin1(ClipboardMimeType(format));
  if (!data || !data->hasFormat(type)) return std::nullopt;
  QByteArray bytes = data->data(type);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool QtServices::PutClipboardText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return false;
  // This replaces everything on the clipboard, including data under the program's own formats.
  clipboard->setText(ToQString(text));
  return true;
}

bool QtServices::HasClipboardText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
  return data && data->hasText();
}

std::optional<std::string> QtServices::GetClipboardText() {
  // A true result also proves that the clipboard exists, so the next line may use it without a
  // test.
  if (!HasClipboardText()) return std::nullopt;
  return FromQString(QGuiApplication::clipboard()->text());
}

// The text is dropped unless the main window is a QMainWindow. No timeout is given, so it stays
// until something replaces or clears it.
void QtServices::ShowStatusText(const std::string& text) {
  if (auto* frame = qobject_cast<QMainWindow*>(mainWindow_.data())) {
    frame->statusBar()->showMessage(ToQString(text));
  }
}

void QtServices::PostDeletion(std::function<void()> deletion) {
  // An empty function would throw only later, when called from the event loop, far from the caller
  // at fault.
  if (!deletion) return;
  // The queued call runs when events are next processed, and Yield() does that as well. After
  // posting, a caller must not count on the object surviving a yield.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [d = std::move(deletion)] { d(); }, Qt::QueuedConnection);
}

QString QtFileFilters(const std::string& filters) {
  QStringList parts = ToQString(filters).split(QLatin1Char('|'));
  QStringList result;
  // Only complete pairs count. "All|*|" splits into three parts, and the empty last one has no
  // partner and is passed over.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) continue;
    QString masks = parts[i + 1];
    // Qt separates the masks of one filter by spaces, not semicolons.
    masks.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString name = parts[i];
    // A name that shows its masks already ("Objectbases (*.zuv)") is taken as it is, so
    // that they do not stand there twice.
    const QString shown = QStringLiteral("(") + masks + QLatin1Char(')');
    result.append(name.endsWith(shown) ? name : name + QLatin1Char(' ') + shown);
  }
  return result.join(QStringLiteral(";;"));
}

std::optional<std::string> QtServices::RunFileDialog(const FileDialogRequest& request, bool save) {
  QFileDialog dialog(ParentWidget(request.parent), ToQString(request.caption),
                     ToQString(request.directory));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Saving must accept a name that does not exist yet, while opening insists on an existing file.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!request.filters.empty()) dialog.setNameFilter(QtFileFilters(request.filters));
  // Qt adds this suffix to a typed name that has none.
  if (!request.defaultExtension.empty())
    dialog.setDefaultSuffix(ToQString(request.defaultExtension));
  QCheckBox* option = nullptr;
  if (!request.optionText.empty()) {
    // Only Qt's own dialog can take a further control.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    option = new QCheckBox(ToQString(request.optionText), &dialog);
    option->setObjectName(QStringLiteral("fileDialogOption"));
    // Qt's own dialog lays its controls out in a grid. rowCount() is the first row after those in
    // use, so the option gets a line of its own across all columns.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      grid->addWidget(option, grid->rowCount(), 0, 1, grid->columnCount());
    } else if (dialog.layout()) {
      dialog.layout()->addWidget(option);
    }
  }
  // When the user cancels, the caller's optionChecked keeps its value, since it is written only
  // after this test.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  if (option && request.optionChecked) *request.optionChecked = option->isChecked();
  // Both file modes allow a single file, so the first entry is the whole choice.
  return FromQString(dialog.selectedFiles().front());
}

std::optional<std::string> QtServices::AskOpenPath(const FileDialogRequest& request) {
  return RunFileDialog(request, false);
}

std::optional<std::string> QtServices::AskSavePath(const FileDialogRequest& request) {
  return RunFileDialog(request, true);
}

// Opens a modeless window and returns at once, so several can be open together. The texts are
// copied into its widgets, and the window deletes itself when closed, so no one keeps a pointer to
// it.
void QtServices::ShowCommandOutput(const CommandOutput& output) {
  auto* dialog = new QDialog(mainWindow_.data());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName(QStringLiteral("commandOutput"));
  dialog->setWindowTitle(ToQString(output.command));
  auto* layout = new QVBoxLayout(dialog);
  const QString status = ToQString(DescribeOutcome(output));
  auto* command = new QLabel(ToQString(output.command), dialog);
  command->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(command);
  auto* text = new QPlainTextEdit(dialog);
  text->setReadOnly(true);
  // A fixed-width font keeps columns in the command's output aligned.
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setPlainText(ToQString(output.output));
  layout->addWidget(text);
  auto* outcome = new QLabel(status, dialog);
  outcome->setObjectName(QStringLiteral("commandOutcome"));
  // A failure is not to be overlooked.
  if (!output.Succeeded()) outcome->setStyleSheet(QStringLiteral("font-weight: bold"));
  layout->addWidget(outcome);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  // The Close button has the reject role, so its click arrives as rejected(). Going through
  // close() sets off WA_DeleteOnClose.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  layout->addWidget(buttons);
  dialog->resize(640, 400);
  dialog->show();
}

std::optional<Font> QtServices::AskFont(const Font& font, PlatformWindow* parent) {
  bool ok = false;
  QFont chosen = QFontDialog::getFont(&ok, QtOutputDevice::ToQFont(font), ParentWidget(parent));
  if (!ok) return std::nullopt;
  // Starting from the given font keeps the fields that the dialog does not set.
  Font result = font;
  result.family = FromQString(chosen.family());
  // A font chosen in points reports -1 as its own pixelSize(); QFontInfo gives the pixel size of
  // the font actually used.
  result.height = QFontInfo(chosen).pixelSize();
  // Weights are reduced to two. bold() is true above Medium, so DemiBold becomes Bold and Light
  // becomes Normal.
  result.weight = chosen.bold() ? FontWeight::Bold : FontWeight::Normal;
  result.italic = chosen.italic();
  result.underline = chosen.underline();
  return result;
}

void PostQObjectDeletion(QObject* object) {
  if (!object) return;
  // The guard becomes null when the object dies, and deleting null does nothing. An object posted
  // twice is thus deleted once.
  QPointer<QObject> guarded(object);
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [guarded] { delete guarded.data(); }, Qt::QueuedConnection);
}

}  // namespace zuv
