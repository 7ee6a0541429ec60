/*
 * Asks what a find and replace is to search and keeps the answer for the caller. The constructor
 * fills the controls from the caller's memory; Start checks the find text and copies the controls
 * into both that memory and the dialog's own members, and GetSettings hands the members out. Only
 * this copying writes to the memory, so a cancelled dialog leaves it unchanged. The item list
 * holds either modules or classes, and the checked radio button says which when its objects are
 * read back.
 */
#include "dialogs/find_replace_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "dialogs/dialog_rules.h"
#include "foundation/ui/combo_box_widget.h"
#include "foundation/ui/list_box_widget.h"
#include "frame/dialog_controls.h"
#include "frame/objectbase_list_fillers.h"
#include "model/model_class.h"
#include "model/modules/module.h"
#include "objectbase/objectbase_of.h"

namespace zuv {

namespace {

constexpr char kTextEnterFindText[] = "Find: enter the text to find.";

// The folding the search applies to the searched texts as well.
std::string Folded(std::string_view text) {
  // Works byte by byte, so the length stays the same. The cast to unsigned char is needed because
  // std::tolower is undefined for a negative char.
  std::string result(text);
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

void FillHistory(ObjectListBox& list, const std::vector<std::string>& history) {
  list.SetUpdateMode(false);
  list.Clear();
  for (const std::string& text : history) list.InsertEntry(text);
  list.SetUpdateMode(true);
}

// Enters a text at the front unless it is empty or there already, exactly.
void Remember(std::vector<std::string>& history, const std::string& text) {
  if (text.empty()) return;
  // A repeated text keeps its old place: with "b", "a" stored, entering "a" changes nothing, while
  // "A" counts as new and gives "A", "b", "a".
  if (std::find(history.begin(), history.end(), text) != history.end()) return;
  history.insert(history.begin(), text);
}

}  // namespace

FindReplaceDialog::FindReplaceDialog(QWidget* parent, Objectbase& objectbase,
                                     FindReplaceMemory& memory)
    : FindReplaceDialog(parent, objectbase, memory, {}, {}) {}

FindReplaceDialog::FindReplaceDialog(QWidget* parent, Objectbase& objectbase,
                                     FindReplaceMemory& memory, std::string_view findText,
                                     std::string_view replaceText)
    : FindReplaceDialogLayout(parent),
      objectbase_(objectbase),
      memory_(memory),
      findText_(findText),
      replaceText_(replaceText) {
  // clicked reports the user's clicks but not setChecked, so Fill has to call FillItems and
  // OnFindOnly itself.
  connect(findOnly_, &QCheckBox::clicked, this, [this] { OnFindOnly(); });
  connect(modules_, &QRadioButton::clicked, this, [this] { FillItems(false); });
  connect(classes_, &QRadioButton::clicked, this, [this] { FillItems(true); });
  connect(all_, &QPushButton::clicked, this, [this] { SelectAllItems(); });
  connect(start_, &QPushButton::clicked, this, [this] { OnStart(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
  Fill();
  find_->setFocus(Qt::OtherFocusReason);
}

FindReplaceDialog::~FindReplaceDialog() = default;

void FindReplaceDialog::Fill() {
  FillHistory(findList_, memory_.findHistory);
  FillHistory(replaceList_, memory_.replaceHistory);
  SetComboText(*find_, findList_, findText_);
  SetComboText(*replace_, replaceList_, replaceText_);

  (memory_.scopeClasses ? classes_ : modules_)->setChecked(true);
  // The entries must be there before the remembered choice can be selected among them.
  FillItems(memory_.scopeClasses);
  // Nothing is remembered on the first run, or after a Start with no entry selected; both offer
  // the whole list.
  if (memory_.chosen.empty()) {
    SelectAllItems();
  } else {
    // One look-up per entry: a long list with many remembered entries opens at once.
    // An entry renamed or deleted since is simply not there.
    const std::unordered_set<std::string> chosen(memory_.chosen.begin(), memory_.chosen.end());
    itemList_.SetUpdateMode(false);
    const uint16_t count = itemList_.GetEntryCount();
    for (uint16_t pos = 0; pos < count; ++pos) {
      // Only the text is compared, so entries with equal texts are selected together.
      if (chosen.count(itemList_.GetEntryText(pos))) itemList_.SelectEntryPos(pos, true);
    }
    itemList_.SetUpdateMode(true);
  }

  // A replacement text passed by the caller overrides a remembered "Find only", which would
  // disable the box that shows it.
  if (replaceText_.empty()) {
    findOnly_->setChecked(memory_.findOnly);
  } else {
    findOnly_->setChecked(false);
  }
  OnFindOnly();
  queryReplace_->setChecked(memory_.queryReplace);
  matchCase_->setChecked(memory_.matchCase);
  wholeWord_->setChecked(memory_.wholeWord);
}

void FindReplaceDialog::FillItems(bool classes) {
  itemList_.SetUpdateMode(false);
  // The old entries go with their selection, and this method selects nothing itself; after a
  // change of scope the user chooses anew or presses All.
  itemList_.Clear();
  if (classes) {
    FillClassListBox(ModelStoreOf(objectbase_), itemList_, false);
  } else {
    FillModuleList(ModelStoreOf(objectbase_), itemList_, false);
  }
  itemList_.SetUpdateMode(true);
}

void FindReplaceDialog::SelectAllItems() {
  itemList_.SetUpdateMode(false);
  const uint16_t count = itemList_.GetEntryCount();
  // The loop ends for every count: at 65535 entries the last position is 65534, and pos stops at
  // 65535 without wrapping.
  for (uint16_t pos = 0; pos < count; ++pos) itemList_.SelectEntryPos(pos, true);
  itemList_.SetUpdateMode(true);
}

void FindReplaceDialog::OnFindOnly() {
  const bool on = findOnly_->isChecked();
  // Disabling keeps the contents, so StoreSettings still reads and remembers the replacement and
  // the query option.
  replace_->setEnabled(!on);
  queryReplace_->setEnabled(!on);
}

void FindReplaceDialog::OnStart() {
  if (findList_.GetEditText().empty()) {
    // Searching for nothing would find nothing; say so instead of ignoring the click.
    ShowFieldError(find_, kTextEnterFindText);
    return;
  }
  // Stored before the dialog ends, so GetSettings has the values as soon as the modal run returns.
  StoreSettings();
  EndDialog(1);
}

void FindReplaceDialog::StoreSettings() {
  findText_ = findList_.GetEditText();
  Remember(memory_.findHistory, findText_);
  replaceText_ = replaceList_.GetEditText();
  Remember(memory_.replaceHistory, replaceText_);

  findOnlyValue_ = memory_.findOnly = findOnly_->isChecked();
  queryReplaceValue_ = memory_.queryReplace = queryReplace_->isChecked();
  matchCaseValue_ = memory_.matchCase = matchCase_->isChecked();
  // With "Match case" off, "Shape" enters the history as typed, while FindText and GetSettings
  // return "shape". The replacement is not folded.
  if (!matchCaseValue_) findText_ = Folded(findText_);  // the history keeps the letters typed
  wholeWordValue_ = memory_.wholeWord = wholeWord_->isChecked();
  classesValue_ = memory_.scopeClasses = classes_->isChecked();

  // Emptied first, so that another Start on the same dialog does not add to the earlier choice.
  chosenClasses_.clear();
  chosenModules_.clear();
  memory_.chosen.clear();
  const uint16_t count = itemList_.GetEntryCount();
  for (uint16_t pos = 0; pos < count; ++pos) {
    if (!itemList_.IsEntryPosSelected(pos)) continue;
    ListObject* item = itemList_.GetObjectAt(pos);
    if (!item) continue;
    if (classesValue_) {
      // The cast is unchecked. It holds because each click on a scope button refills the list, so
      // the list's objects match the checked button.
      chosenClasses_.push_back(static_cast<ModelClass*>(item));
    } else {
      chosenModules_.push_back(static_cast<Module*>(item));
    }
    memory_.chosen.push_back(itemList_.GetEntryText(pos));
  }
}

void FindReplaceDialog::GetSettings(FindReplaceSettings& settings) const {
  settings.findText = findText_;
  settings.replaceText = replaceText_;
  settings.findOnly = findOnlyValue_;
  settings.queryReplace = queryReplaceValue_;
  settings.matchCase = matchCaseValue_;
  settings.wholeWord = wholeWordValue_;
  settings.scope =
      classesValue_ ? FindReplaceSettings::Scope::kClasses : FindReplaceSettings::Scope::kModules;
  // One of the two lists is empty, since StoreSettings fills only the one for the scope. The
  // pointers are the list's own objects, not copies.
  settings.classes = chosenClasses_;
  settings.modules = chosenModules_;
  settings.replacements = 0;
}

}  // namespace zuv
