// Renaming an identifier inside a datatype's texts.
#include "foundation/word_text.h"
#include "model/datatype.h"
#include "model/model_context.h"

namespace zuv {

// Covers the name, declaration and comment, but not the elements. Without kApply the replacement
// runs on a copy, so the result tells whether something would change and the datatype stays as it
// is.
bool Datatype::RenameIdentifier(std::string_view oldName, std::string_view newName, bool wholeWord,
                                Replacement mode) {
  bool any = false;
  for (CharString* field : {&name_, &declaration_, &comment_}) {
    if (mode == Replacement::kApply) {
      // The call stands before "|| any" so that an earlier hit does not skip this field.
      any = ReplaceWholeWordInString(*field, oldName, newName, wholeWord) || any;
    } else {
      CharString copy(*field);
      any = ReplaceWholeWordInString(copy, oldName, newName, wholeWord) || any;
    }
  }
  if (any && mode == Replacement::kApply && objectbase_) objectbase_->SetModified();
  return any;
}

}  // namespace zuv
