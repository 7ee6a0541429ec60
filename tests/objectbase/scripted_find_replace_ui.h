#pragma once
// A scripted find dialog and "Found..." window: the settings the dialog gives, the
// answers the window gives in turn (with an optional edit of the text), and a record of
// every showing.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "objectbase/find_replace.h"

namespace zuv::findrep_test {

struct Shown {
  std::string context;
  std::string text;
  FoundRange marked;
};

struct Step {
  FoundAnswer answer = FoundAnswer::kFindNext;
  std::function<void(FoundText&)> edit;  // what the user does before answering
};

class ScriptedUi : public FindReplaceUi {
 public:
  bool RunFindDialog(PlatformWindow*, Objectbase&, FindReplaceSettings& settings) override {
    ++dialogRuns;
    if (cancel) return false;
    settings = dialogSettings;
    return true;
  }
  FoundAnswer RunFoundWindow(std::string_view context, FoundText& text, bool) override {
    shown.push_back({std::string(context), text.GetText(), text.GetMarked()});
    if (steps.empty()) return FoundAnswer::kFindNext;
    Step step = steps.front();
    steps.pop_front();
    if (step.edit) step.edit(text);
    return step.answer;
  }
  void Answer(std::initializer_list<FoundAnswer> answers) {
    for (FoundAnswer a : answers) steps.push_back({a, nullptr});
  }
  std::vector<std::string> Contexts() const {
    std::vector<std::string> result;
    for (const Shown& s : shown) result.push_back(s.context);
    return result;
  }

  FindReplaceSettings dialogSettings;
  bool cancel = false;
  int dialogRuns = 0;
  std::deque<Step> steps;
  std::vector<Shown> shown;
};

}  // namespace zuv::findrep_test
