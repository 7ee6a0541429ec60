// Renaming an identifier inside a datatype's texts.
#include "model/datatype.h"
#include "foundation/word_text.h"
#include "model/model_context.h"

namespace zuv {

bool Datatype::RenameIdentifier(std::string_view oldName, std::string_view newName,
                                uint8_t wholeWord) {
  bool any = false;
  any = ReplaceWholeWordInString(name_, oldName, newName, wholeWord) || any;
  any = ReplaceWholeWordInString(declaration_, oldName, newName, wholeWord) || any;
  any = ReplaceWholeWordInString(comment_, oldName, newName, wholeWord) || any;
  if (any && objectbase_) objectbase_->SetModified();
  return any;
}

}  // namespace zuv
