#pragma once
// The class commands' dialogs answered from a script: each records how it was asked and
// gives what the test set; an unset answer (or an empty queue) cancels.
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "objectbase/class_operation_dialogs.h"

namespace zuv {

class ScriptedClassDialogs : public ClassOperationDialogs {
 public:
  struct Answer {
    DuplicateNameAnswer code;
    std::string name;  // typed into the dialog; empty keeps the proposal
  };
  bool RunAddNewClass(DocumentWindow*, std::string& names) override {
    ++addRuns;
    if (!addNames) return false;
    names = *addNames;
    return true;
  }
  bool RunAddNewSubclass(DocumentWindow*, InheritanceDirection direction,
                         NewSubclassChoice& choice) override {
    directions.push_back(direction);
    if (!subclassChoice) return false;
    choice = *subclassChoice;
    return true;
  }
  bool RunAddExistingSubclass(DocumentWindow*, InheritanceDirection direction,
                              std::vector<std::string>& names, NewSubclassChoice& choice) override {
    directions.push_back(direction);
    if (!existingNames) return false;
    names = *existingNames;
    choice = existingChoice;
    return true;
  }
  bool RunAddInstance(DocumentWindow*, std::string& names) override {
    ++instanceRuns;
    if (!instanceNames) return false;
    names = *instanceNames;
    return true;
  }
  DuplicateNameAnswer RunDuplicateClassNames(DocumentWindow*, const std::string& oldName,
                                             std::string& newName) override {
    asked.emplace_back(oldName, newName);
    if (answers.empty()) return DuplicateNameAnswer::kCancelled;
    Answer a = answers.front();
    answers.pop_front();
    if (!a.name.empty()) newName = a.name;
    return a.code;
  }

  std::optional<std::string> addNames;
  int addRuns = 0;
  std::optional<NewSubclassChoice> subclassChoice;
  std::vector<InheritanceDirection> directions;
  std::optional<std::vector<std::string>> existingNames;
  NewSubclassChoice existingChoice;
  std::optional<std::string> instanceNames;
  int instanceRuns = 0;
  std::deque<Answer> answers;
  std::vector<std::pair<std::string, std::string>> asked;  // old name, proposal
};

}  // namespace zuv
