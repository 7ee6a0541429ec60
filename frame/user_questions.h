#pragma once
// The objectbase's questions put to the user: each in a message box, the other name to
// save under in the file dialog. The commands that open, save, close, import into and
// generate an objectbase hand these answers to the operation.
#include <optional>
#include <string>

#include "objectbase/objectbase_questions.h"
#include "platform/services.h"

namespace zuv {

class UserQuestions final : public ObjectbaseQuestions {
 public:
  explicit UserQuestions(Services& services) : services_(services) {}

  Answer Decide(const Question& question) override { return services_.Ask(question); }
  std::optional<std::string> ChooseSavePath(const FileDialogRequest& request) override {
    return services_.AskSavePath(request);
  }

 private:
  Services& services_;
};

}  // namespace zuv
