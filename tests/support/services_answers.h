#pragma once
// Answers the objectbase's questions as the program's commands do, through the services
// in use: a test's queued answers and file paths answer them, and its services record
// what was asked.
#include <optional>
#include <string>

#include "foundation/main_application.h"
#include "objectbase/objectbase_questions.h"
#include "platform/services.h"

namespace zuv {

class ServicesAnswers : public ObjectbaseQuestions {
 public:
  Answer Decide(const Question& question) override { return CurrentServices().Ask(question); }
  std::optional<std::string> ChooseSavePath(const FileDialogRequest& request) override {
    return CurrentServices().AskSavePath(request);
  }
};

}  // namespace zuv
