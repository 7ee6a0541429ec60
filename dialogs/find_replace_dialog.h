#pragma once
// "Find and Replace" (8700): what the Find/Replace command searches. The dialog offers
// again what was entered in this run of the program: the histories of both texts (newest
// first), the four options, the scope and the entries chosen last.
#include <string>
#include <vector>

#include "dialogs/find_replace_dialog_layout.h"
#include "objectbase/find_replace.h"

namespace zuv {

class Objectbase;

// What the dialog remembers for the whole run of the program (not saved anywhere).
struct FindReplaceMemory {
  std::vector<std::string> findHistory;  // newest first
  std::vector<std::string> replaceHistory;
  bool findOnly = false;
  bool queryReplace = true;
  bool matchCase = false;
  bool wholeWord = false;
  bool scopeClasses = false;
  // The texts of the entries chosen last, in list order.
  std::vector<std::string> chosen;
};

class FindReplaceDialog : public FindReplaceDialogLayout {
 public:
  FindReplaceDialog(QWidget* parent, Objectbase& objectbase, FindReplaceMemory& memory);
  // Starts with these texts (Find only unchecked when the replacement is given).
  FindReplaceDialog(QWidget* parent, Objectbase& objectbase, FindReplaceMemory& memory,
                    std::string_view findText, std::string_view replaceText);
  ~FindReplaceDialog() override;

  // After a run that ended with OK: the texts, the options and the chosen items, and the
  // replacement count set to 0.
  void GetSettings(FindReplaceSettings& settings) const;

  const std::string& FindText() const { return findText_; }
  const std::string& ReplaceText() const { return replaceText_; }
  void SelectAllItems();

 private:
  void Fill();
  void FillItems(bool classes);
  void OnFindOnly();
  void OnStart();
  void StoreSettings();

  Objectbase& objectbase_;
  FindReplaceMemory& memory_;
  std::string findText_;
  std::string replaceText_;
  bool findOnlyValue_ = false;
  bool queryReplaceValue_ = true;
  bool matchCaseValue_ = false;
  bool wholeWordValue_ = false;
  bool classesValue_ = false;
  std::vector<ModelClass*> chosenClasses_;
  std::vector<Module*> chosenModules_;
};

}  // namespace zuv
