#pragma once
// The program's help window: a topic rendered from its Markdown, the links between topics,
// Back and Forward through the topics seen, the index, and a search over the topics' text
// whose results open their topic when chosen.
#include <QTextBrowser>
#include <QWidget>

#include <cstdint>
#include <string>

#include "foundation/help_topics.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

namespace zuv {

// Serves the topics from memory, so a link leads only to a topic that was loaded.
class HelpBrowser : public QTextBrowser {
 public:
  HelpBrowser(const HelpTopics& topics, QWidget* parent);
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  const HelpTopics& topics_;
};

inline constexpr char kHelpWindowTitle[] = "ZUV/C++ Help";

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(const HelpTopics& topics, QWidget* parent = nullptr);

  // The topic of a help id (-1: the index); for an id without a topic the index, with a
  // note that names the id.
  void ShowTopic(int32_t helpId);
  // A topic by its file name; false, with a note, when there is none.
  bool OpenTopic(const std::string& fileName);
  void ShowIndex();
  // Lists the topics that hold the words; answers how many.
  int Search(const QString& words);

  // The topic shown (null before the first).
  const HelpTopic* CurrentTopic() const { return current_; }
  QString Note() const;

  HelpBrowser* Browser() const { return browser_; }
  QToolButton* IndexButton() const { return index_; }
  QToolButton* BackButton() const { return back_; }
  QToolButton* ForwardButton() const { return forward_; }
  QLineEdit* SearchField() const { return searchField_; }
  QPushButton* SearchButton() const { return searchButton_; }
  QListWidget* Results() const { return results_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QUrl UrlOf(const std::string& fileName) const;
  void OnSourceChanged(const QUrl& url);
  void OnLinkClicked(const QUrl& url);
  void OpenResult(QListWidgetItem* item);
  void SetNote(const QString& text);

  const HelpTopics& topics_;
  const HelpTopic* current_ = nullptr;
  HelpBrowser* browser_;
  QToolButton* index_;
  QToolButton* back_;
  QToolButton* forward_;
  QLineEdit* searchField_;
  QPushButton* searchButton_;
  QListWidget* results_;
  QLabel* note_;
};

}  // namespace zuv
