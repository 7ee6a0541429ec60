#pragma once
// The questions that opening, saving, closing, importing into and generating an
// objectbase raise midway, where only the work shows whether they are needed (empty
// modules, a file another instance saved, modules changed on disk). The operation words
// each question as the user sees it (text, buttons, default answer, help id, parent);
// the command that runs the operation answers: the program's commands through the
// message boxes and the file dialog, a caller without a user with plain answers.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"

namespace zuv {

class ObjectbaseQuestions {
 public:
  virtual ~ObjectbaseQuestions() = default;
  // The answer to a Yes/No or Yes/No/Cancel question, as its buttons say.
  virtual Answer Decide(const Question& question) = 0;
  // The file to save under (the file dialog for saving); nothing: cancelled.
  virtual std::optional<std::string> ChooseSavePath(const FileDialogRequest& request) = 0;
};

// For a caller without a user: every question is cancelled and no file is chosen, as
// when no message boxes are installed.
ObjectbaseQuestions& NoUserAnswers();

// Answers without a user: every question gets one answer, every file dialog one path
// (none: cancelled). What was put is kept, in order.
class PlainAnswers final : public ObjectbaseQuestions {
 public:
  explicit PlainAnswers(Answer answer = Answer::Cancel,
                        std::optional<std::string> savePath = std::nullopt)
      : answer_(answer), savePath_(std::move(savePath)) {}

  Answer Decide(const Question& question) override {
    questions.push_back(question);
    return answer_;
  }
  std::optional<std::string> ChooseSavePath(const FileDialogRequest& request) override {
    fileDialogs.push_back(request);
    return savePath_;
  }

  std::vector<Question> questions;
  std::vector<FileDialogRequest> fileDialogs;

 private:
  Answer answer_;
  std::optional<std::string> savePath_;
};

}  // namespace zuv
