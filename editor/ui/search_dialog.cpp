/*
 * Holds the controls and the closing rules shared by the search dialogs. A derived constructor
 * first calls the group makers, which create some of the radio buttons, and then Fill, which
 * copies the options into the controls. Finish goes the other way: it reads the controls into a
 * copy, checks it, and only then overwrites the referenced options. A failed check clears
 * closeAllowed_, which makes closeEvent ignore the window frame until a passed check or Cancel.
 */
#include "editor/ui/search_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/ui/dialog_helpers.h"
#include "foundation/ui/editable_combo.h"
#include "frame/dialog_help.h"
#include "platform/qt/qt_text.h"

namespace zuv {

namespace {

QRadioButton* Radio(const char* text, const char* name, QWidget* parent) {
  auto* button = new QRadioButton(MnemonicText(text), parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

QCheckBox* Check(const char* text, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(MnemonicText(text), parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// Adding a control to the layout makes the group box its parent. Radio buttons are exclusive among
// siblings, so this is what lets direction, scope and start each keep their own choice. Null
// entries are skipped, which allows an absent extra option.
QGroupBox* Group(const char* title, std::initializer_list<QWidget*> controls, QWidget* parent) {
  auto* group = new QGroupBox(QLatin1String(title), parent);
  auto* layout = new QVBoxLayout(group);
  for (QWidget* control : controls) {
    if (control) layout->addWidget(control);
  }
  return group;
}

}  // namespace

SearchDialog::SearchDialog(QWidget* parent, SearchOptions& options, Services& services)
    : QDialog(parent), options_(options), services_(services) {
  searchBox_ = new QComboBox(this);
  searchBox_->setObjectName(QStringLiteral("searchText"));
  MakeEditableCombo(*searchBox_);
  searchBox_->setMinimumContentsLength(24);
  caseBox_ = Check("case sensitive", "caseSensitive", this);
  wordsBox_ = Check("words only", "wordsOnly", this);
  regexBox_ = Check("regular expressions", "regularExpressions", this);
  fromCursor_ = Radio("from ~Cursor", "fromCursor", this);
  fromTop_ = Radio("from ~top", "fromTop", this);
}

QGroupBox* SearchDialog::MakeOptionsGroup(QCheckBox* extra) {
  return Group("Options", {caseBox_, wordsBox_, regexBox_, extra}, this);
}

// Creates the two radio buttons as well as the group, so call it once and before Fill; the same
// holds for MakeScopeGroup.
QGroupBox* SearchDialog::MakeDirectionGroup(const char* forward, const char* backward) {
  forward_ = Radio(forward, "forward", this);
  backward_ = Radio(backward, "backward", this);
  return Group("direction", {forward_, backward_}, this);
}

QGroupBox* SearchDialog::MakeScopeGroup(const char* whole, const char* marked) {
  wholeText_ = Radio(whole, "wholeText", this);
  markedText_ = Radio(marked, "markedText", this);
  return Group("scope", {wholeText_, markedText_}, this);
}

QGroupBox* SearchDialog::MakeStartGroup() {
  return Group("Start", {fromCursor_, fromTop_}, this);
}

void SearchDialog::Fill() {
  for (const std::string& text : options_.history) searchBox_->addItem(ToQString(text));
  // A combo box selects its first item when filled from empty; dropping the selection keeps the
  // newest search from looking like typed text.
  searchBox_->setCurrentIndex(-1);
  searchBox_->clearEditText();
  caseBox_->setChecked(options_.caseSensitive);
  wordsBox_->setChecked(options_.wholeWords);
  regexBox_->setChecked(options_.regularExpressions);
  (options_.backward ? backward_ : forward_)->setChecked(true);
  (options_.scopeMarkedText ? markedText_ : wholeText_)->setChecked(true);
  (options_.fromTop ? fromTop_ : fromCursor_)->setChecked(true);
  searchBox_->setFocus();
}

// Each opposite flag is derived from one button, so a pair such as backward and forward can never
// be both set or both clear.
void SearchDialog::ReadControls(SearchOptions& options) const {
  options.caseSensitive = caseBox_->isChecked();
  options.wholeWords = wordsBox_->isChecked();
  options.regularExpressions = regexBox_->isChecked();
  options.backward = backward_->isChecked();
  options.forward = !options.backward;
  options.scopeMarkedText = markedText_->isChecked();
  options.scopeWholeText = !options.scopeMarkedText;
  options.fromTop = fromTop_->isChecked();
  options.fromCursor = !options.fromTop;
}

void SearchDialog::Finish(int end, const std::string* replacement) {
  // Work on a copy: a refused input must leave the caller's options and history as they were.
  SearchOptions chosen = options_;
  ReadControls(chosen);
  const std::string text = FromQString(searchBox_->currentText());
  if (!CheckSearchInput(chosen, text, replacement, services_, this)) {
    closeAllowed_ = false;
    searchBox_->setFocus();
    return;
  }
  chosen.AddToHistory(text);
  // options_ is a reference, so this assignment writes into the caller's object. The history entry
  // has to be added before the move.
  options_ = std::move(chosen);
  searchText_ = text;
  closeAllowed_ = true;
  done(end);
}

void SearchDialog::CancelClicked() {
  closeAllowed_ = true;
  done(kSearchCancelled);
}

// Guards only closing through the window; Cancel and a passed check end the dialog with done().
void SearchDialog::closeEvent(QCloseEvent* event) {
  if (!closeAllowed_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void SearchDialog::keyPressEvent(QKeyEvent* event) {
  // Find and replace each give the dialog their own id.
  if (HandleHelpKey(this, *event, HelpIdOf(this))) return;
  // Escape is the Cancel button.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CancelClicked();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CenterOnScreen(this);
}

}  // namespace zuv
