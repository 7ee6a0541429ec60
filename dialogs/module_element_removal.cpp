/*
 * Walks the elements once, gathering the names of the model objects that would go with them, and
 * stops at the first object the user may not change. Only after a complete walk is the question
 * put together and asked. Nothing is deleted here; the result tells the caller whether to go on.
 */
#include "dialogs/module_element_removal.h"

#include <cstdint>
#include <string>

#include "foundation/model_object.h"
#include "foundation/resource_text.h"
#include "model/modules/module_element.h"
#include "platform/services.h"

namespace zuv {

namespace {

// The question lists this many names; the rest are counted.
constexpr size_t kNamesShown = 20;

}  // namespace

bool ConfirmElementRemoval(Services& services, const std::vector<ModuleElement*>& elements) {
  std::vector<std::string> names;
  for (ModuleElement* element : elements) {
    if (!element->IsModelLinked()) continue;
    // The static cast relies on the IsModelLinked() test above.
    auto* linked = static_cast<ModelLinkedElement*>(element);
    const std::string name = element->Describe().Str();
    const auto* object = dynamic_cast<const ModelObject*>(linked->GetSubject());
    if (object && !object->MayCurrentUserChange()) {
      services.ShowError(FormatResourceText(kTextMayNotDeleteObject, name.c_str()));
      return false;
    }
    names.push_back(name);
  }
  Question question;
  question.text = LoadResourceString(kTextConfirmDeletion);
  if (!names.empty()) {
    question.text += "\n\n" + LoadResourceString(kTextObjectsDeletedWith);
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) question.text += "\n" + names[i];
    // With 23 names, 20 are listed and the last line counts 3; with exactly 20 that line is left
    // out.
    if (names.size() > kNamesShown) {
      question.text +=
          "\n" + FormatResourceText(kTextMoreObjects, static_cast<int>(names.size() - kNamesShown));
    }
  }
  question.buttons = QuestionButtons::YesNo;
  question.defaultAnswer = Answer::No;
  return services.Ask(question) == Answer::Yes;
}

}  // namespace zuv
