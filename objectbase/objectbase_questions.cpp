#include "objectbase/objectbase_questions.h"

namespace zuv {
namespace {

// Keeps nothing: one instance serves every caller.
class NoUser final : public ObjectbaseQuestions {
 public:
  Answer Decide(const Question& question) override {
    (void)question;
    return Answer::Cancel;
  }
  std::optional<std::string> ChooseSavePath(const FileDialogRequest& request) override {
    (void)request;
    return std::nullopt;
  }
};

}  // namespace

ObjectbaseQuestions& NoUserAnswers() {
  static NoUser noUser;
  return noUser;
}

}  // namespace zuv
