/*
 * Shows help topics in a text browser that draws its pages from the loaded topics. Index, links
 * and search results lead to OpenTopic, which sets the browser's source; the browser then fetches
 * the text through loadResource and reports the change, and OnSourceChanged updates the current
 * topic and the title. Back and Forward act on the browser directly and meet the same handler, so
 * the state follows them too. Both classes hold the topics by reference and the window keeps a
 * pointer into them, so the topics must outlive the window and stay in place.
 */
#include "frame/help_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/paths.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

constexpr int kFileNameRole = Qt::UserRole;

// The topic's text without its id line, which is for the program, not the reader.
QString ReaderText(const HelpTopic& topic) {
  std::string text = topic.markdown;
  const size_t idLine = text.find("<!-- help id:");
  if (idLine != std::string::npos) {
    // The line break goes with the line: an id line at 0 whose break is at 20 loses 21 characters.
    // Without a break, everything to the end goes.
    const size_t end = text.find('\n', idLine);
    text.erase(idLine, end == std::string::npos ? std::string::npos : end + 1 - idLine);
  }
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QToolButton* MakeToolButton(QWidget* parent, const QString& text, const QKeySequence& key,
                            const QString& tip) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Must follow setText, which sets a shortcut of its own from the ampersand: "< &Back" would
  // otherwise answer to Alt+B instead of Alt+Left.
  button->setShortcut(key);
  button->setToolTip(tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                     QStringLiteral(")"));
  return button;
}

// The topic whose file a name from Qt (a URL, a list entry) stands for. File names are
// bytes, shown as UTF-8 or, when they are not, as Latin-1: the name is matched as shown.
const HelpTopic* TopicOfShownName(const HelpTopics& topics, const QString& name) {
  // The direct lookup comes first; the scan catches names whose bytes can't be regained from the
  // text shown.
  if (const HelpTopic* topic = topics.FindByFile(FromQString(name))) return topic;
  for (const HelpTopic& topic : topics.Topics()) {
    if (ToQString(topic.fileName) == name) return &topic;
  }
  return nullptr;
}

}  // namespace

HelpBrowser::HelpBrowser(const HelpTopics& topics, QWidget* parent)
    : QTextBrowser(parent), topics_(topics) {}

// Only the last part of the path counts, so a link's directory doesn't matter. An unknown page
// yields an empty value rather than a read from disk; other resources, such as images, take the
// base class's way.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::MarkdownResource || type == QTextDocument::HtmlResource) {
    const QString fileName = QFileInfo(name.path()).fileName();
    if (const HelpTopic* topic = TopicOfShownName(topics_, fileName)) {
      return ReaderText(*topic);
    }
    return {};
  }
  return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const HelpTopics& topics, QWidget* parent)
    : QWidget(parent, Qt::Window), topics_(topics) {
  setWindowTitle(QString::fromLatin1(kHelpWindowTitle));
  // An open help window must not keep the program running once its other windows are closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  index_ = MakeToolButton(this, QStringLiteral("&Index"), QKeySequence(Qt::ALT | Qt::Key_I),
                          QStringLiteral("Show the help index"));
  back_ = MakeToolButton(this, QStringLiteral("< &Back"), QKeySequence(Qt::ALT | Qt::Key_Left),
                         QStringLiteral("Back to the topic seen before"));
  forward_ = MakeToolButton(this, QStringLiteral("&Forward >"),
                            QKeySequence(Qt::ALT | Qt::Key_Right), QStringLiteral("Forward again"));
  searchField_ = new QLineEdit(this);
  searchField_->setPlaceholderText(QStringLiteral("Words to search for"));
  searchField_->setClearButtonEnabled(true);
  auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
  searchLabel->setBuddy(searchField_);
  searchButton_ = new QPushButton(QStringLiteral("Find"), this);
  searchButton_->setAutoDefault(false);

  browser_ = new HelpBrowser(topics_, this);
  // Clicks then only emit anchorClicked, which leaves the choice of target to OnLinkClicked;
  // otherwise the browser would follow the link by itself.
  browser_->setOpenLinks(false);
  browser_->setSearchPaths({QString::fromStdString(topics_.Directory())});
  results_ = new QListWidget(this);
  results_->setVisible(false);
  note_ = new QLabel(this);
  // Notes quote search words and file names, which must not be rendered as markup.
  note_->setTextFormat(Qt::PlainText);

  auto* tools = new QHBoxLayout;
  tools->addWidget(index_);
  tools->addWidget(back_);
  tools->addWidget(forward_);
  tools->addSpacing(16);
  tools->addWidget(searchLabel);
  tools->addWidget(searchField_, 1);
  tools->addWidget(searchButton_);
  auto* splitter = new QSplitter(this);
  splitter->addWidget(results_);
  splitter->addWidget(browser_);
  // Extra width goes to the browser; the result list keeps its own.
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({200, 560});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(splitter, 1);
  layout->addWidget(note_);

  // There is no history yet, and the browser's signals switch the buttons only once that changes.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(index_, &QToolButton::clicked, this, [this] { ShowIndex(); });
  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this](const QUrl& url) { OnSourceChanged(url); });
  connect(browser_, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { OnLinkClicked(url); });
  connect(searchField_, &QLineEdit::returnPressed, this, [this] { Search(searchField_->text()); });
  connect(searchButton_, &QPushButton::clicked, this, [this] { Search(searchField_->text()); });
  connect(results_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { OpenResult(item); });
  // A single choice may raise both signals, depending on the platform; the second does no harm,
  // since OpenTopic doesn't load the current topic again.
  connect(results_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { OpenResult(item); });

  // A page of text beside the results, within the screen.
  QSize size(820, 680);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // With 800 by 600 available, the limit is 720 by 540, and both sides of the 820 by 680 window
    // shrink to it.
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  }
  resize(size);
}

QUrl HelpWindow::UrlOf(const std::string& fileName) const {
  return QUrl::fromLocalFile(ToQString(JoinPath(topics_.Directory(), fileName)));
}

void HelpWindow::ShowTopic(int32_t helpId) {
  if (const HelpTopic* topic = topics_.FindById(helpId)) {
    OpenTopic(topic->fileName);
    return;
  }
  ShowIndex();
  // Set after ShowIndex, because opening the index clears the note.
  SetNote(QStringLiteral("There is no topic for help id %1; the index is shown.").arg(helpId));
}

void HelpWindow::ShowIndex() {
  if (const HelpTopic* index = topics_.Index()) {
    OpenTopic(index->fileName);
  } else {
    SetNote(QStringLiteral("The help index is missing in %1.")
                .arg(QString::fromStdString(topics_.Directory())));
  }
}

// Doesn't set current_ itself: that happens in OnSourceChanged when the browser reports its new
// source. A failed lookup leaves the page shown as it is.
bool HelpWindow::OpenTopic(const std::string& fileName) {
  const HelpTopic* topic = topics_.FindByFile(fileName);
  if (!topic) {
    SetNote(QStringLiteral("There is no topic %1.").arg(QString::fromStdString(fileName)));
    return false;
  }
  // Removes an earlier message even when the topic is already on display.
  SetNote({});
  // The same topic again is no new step in the history.
  if (topic != current_) browser_->setSource(UrlOf(fileName), QTextDocument::MarkdownResource);
  return true;
}

void HelpWindow::OnSourceChanged(const QUrl& url) {
  // Null when the source matches no topic; the title then falls back to the plain window title.
  current_ = TopicOfShownName(topics_, QFileInfo(url.path()).fileName());
  const QString title = current_ ? QString::fromStdString(current_->title) : QString();
  setWindowTitle(title.isEmpty()
                     ? QString::fromLatin1(kHelpWindowTitle)
                     : QString::fromLatin1(kHelpWindowTitle) + QStringLiteral(" - ") + title);
}

void HelpWindow::OnLinkClicked(const QUrl& url) {
  // Web and mail links go to the desktop's handler; links without a scheme and local file URLs
  // stay in this window.
  if (!url.scheme().isEmpty() && !url.isLocalFile()) {
    QDesktopServices::openUrl(url);
    return;
  }
  const QString fileName = QFileInfo(url.path()).fileName();
  // A link to a place inside the topic shown.
  if (fileName.isEmpty() && !url.fragment().isEmpty()) {
    browser_->scrollToAnchor(url.fragment());
    return;
  }
  const HelpTopic* topic = TopicOfShownName(topics_, fileName);
  // A name without a topic is still passed on, so that OpenTopic names it in its note.
  OpenTopic(topic ? topic->fileName : FromQString(fileName));
}

int HelpWindow::Search(const QString& words) {
  results_->clear();
  const std::vector<const HelpTopic*> found = topics_.Search(words.toStdString());
  for (const HelpTopic* topic : found) {
    auto* item = new QListWidgetItem(QString::fromStdString(topic->title), results_);
    // The item carries the file name as shown, not a pointer; OpenResult looks the topic up again
    // by that form.
    item->setData(kFileNameRole, ToQString(topic->fileName));
  }
  // Blank input hides the list, while words without a match leave it visible but empty, with a
  // note.
  results_->setVisible(!words.trimmed().isEmpty());
  if (words.trimmed().isEmpty()) {
    SetNote({});
  } else if (found.empty()) {
    SetNote(QStringLiteral("No topic holds \"%1\".").arg(words.trimmed()));
  } else {
    SetNote(found.size() == 1 ? QStringLiteral("1 topic found.")
                              : QStringLiteral("%1 topics found.").arg(found.size()));
    // Selects the first result without opening it, since only a click or an activation does that.
    results_->setCurrentRow(0);
  }
  return static_cast<int>(found.size());
}

void HelpWindow::OpenResult(QListWidgetItem* item) {
  if (!item) return;
  const HelpTopic* topic = TopicOfShownName(topics_, item->data(kFileNameRole).toString());
  if (topic) OpenTopic(topic->fileName);
}

QString HelpWindow::Note() const {
  return note_->text();
}

void HelpWindow::SetNote(const QString& text) {
  note_->setText(text);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  // Arrives here only if the focused control didn't take the key; Escape with a modifier goes on
  // to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zuv
