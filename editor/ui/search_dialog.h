#pragma once
// What the find and replace dialogs share: the search text with its history, the option
// boxes, direction, scope and start, filled from the editor's options and read back into
// them on OK. A failed check keeps the dialog open, and then its frame cannot close it
// either; Cancel always can.
#include <QDialog>

#include <string>

#include "editor/search_options.h"
#include "platform/services.h"

class QCheckBox;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QShowEvent;
class QRadioButton;

namespace zuv {

class SearchDialog : public QDialog, public PlatformWindow {
 public:
  std::string SearchText() const { return searchText_; }

  QComboBox* SearchBox() const { return searchBox_; }
  QCheckBox* CaseBox() const { return caseBox_; }
  QCheckBox* WordsBox() const { return wordsBox_; }
  QCheckBox* RegexBox() const { return regexBox_; }
  QRadioButton* ForwardButton() const { return forward_; }
  QRadioButton* BackwardButton() const { return backward_; }
  QRadioButton* WholeTextButton() const { return wholeText_; }
  QRadioButton* MarkedTextButton() const { return markedText_; }
  QRadioButton* FromCursorButton() const { return fromCursor_; }
  QRadioButton* FromTopButton() const { return fromTop_; }

  void EnableInput(bool enable) override { setEnabled(enable); }
  bool IsInputEnabled() const override { return isEnabled(); }

 protected:
  // Centred on the screen once its size is final.
  void showEvent(QShowEvent* event) override;
  SearchDialog(QWidget* parent, SearchOptions& options, Services& services);

  // The option boxes and the three groups, in the dialog's order.
  QGroupBox* MakeOptionsGroup(QCheckBox* extra);
  QGroupBox* MakeDirectionGroup(const char* forward, const char* backward);
  QGroupBox* MakeScopeGroup(const char* whole, const char* marked);
  QGroupBox* MakeStartGroup();
  // Fills the controls from the options (the history into the search box's list).
  void Fill();
  // The check, then the options and history written back; ends with `end` when it passed.
  void Finish(int end, const std::string* replacement);
  // The options as the controls show them.
  virtual void ReadControls(SearchOptions& options) const;
  void CancelClicked();

  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

  SearchOptions& options_;
  Services& services_;
  QComboBox* searchBox_ = nullptr;
  QCheckBox* caseBox_ = nullptr;
  QCheckBox* wordsBox_ = nullptr;
  QCheckBox* regexBox_ = nullptr;
  QRadioButton* forward_ = nullptr;
  QRadioButton* backward_ = nullptr;
  QRadioButton* wholeText_ = nullptr;
  QRadioButton* markedText_ = nullptr;
  QRadioButton* fromCursor_ = nullptr;
  QRadioButton* fromTop_ = nullptr;
  std::string searchText_;
  bool closeAllowed_ = true;
};

}  // namespace zuv
