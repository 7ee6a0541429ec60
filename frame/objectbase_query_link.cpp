/*
 * Connects a text control's word to the objectbase: the link checks the sender, LookUpWord tries
 * the look-up, and only a missing definition leads on to the question.
 */
#include "frame/objectbase_query_link.h"

#include <string>

#include "foundation/main_application.h"
#include "foundation/resource_text.h"
#include "model/model_context.h"
#include "objectbase/objectbase_commands.h"
#include "objectbase/objectbase_of.h"
#include "objectbase/objectbase_open_save.h"
#include "platform/services.h"

namespace zuv {

void LookUpWord(Objectbase& objectbase, const std::string& word) {
  if (LookUpName(objectbase, word) != LookUpOutcome::kNoDefinition) return;
  PlatformWindow* parent = GetObjectbaseFrame(&objectbase).GetApplicationWindow();
  if (ContextOf(objectbase)
          .WindowServices()
          .AskYesNo(LoadResourceString(kTextNoDefinitionQuestion), 0, parent) == Answer::Yes) {
    ShowNameInQueryWindow(objectbase, word);
  }
}

Link ObjectbaseQueryLink(Objectbase& objectbase) {
  // The link keeps a plain pointer, so the objectbase must outlive it.
  Objectbase* target = &objectbase;
  return Link([target](void* sender) -> long {
    const auto* word = static_cast<const std::string*>(sender);
    // Null or empty answers 0; otherwise the answer is 1, even after a No.
    if (!word || word->empty()) return 0;
    LookUpWord(*target, *word);
    return 1;
  });
}

}  // namespace zuv
