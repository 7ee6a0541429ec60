#pragma once
// The list of a run's messages that the user sent aside (message_run.h): one line a
// message, to read, scroll, select and copy, and closed at once.
#include <QDialog>

#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace zuv {

class MessageListDialog : public QDialog {
 public:
  MessageListDialog(QWidget* parent, const std::string& title,
                    const std::vector<std::string>& lines);

  QPlainTextEdit* List() const { return list_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* CloseButton() const { return close_; }

 private:
  QPlainTextEdit* list_;
  QPushButton* copy_;
  QPushButton* close_;
};

}  // namespace zuv
