/*
 * Checks a text's size in bytes against a stored field before it is accepted.
 */
#include "dialogs/text_width_rule.h"

#include <string>

#include "dialogs/dialog_rules.h"
#include "foundation/resource_text.h"

namespace zuv {

bool CheckTextWidth(QWidget* field, std::string_view fieldName, std::string_view text,
                    size_t width) {
  // With width 10, 9 bytes pass; 10 are refused and the message names 9 as the limit.
  if (text.size() < width) return true;
  ShowFieldError(field,
                 FormatResourceText(kTextTooLong, std::string(fieldName).c_str(),
                                    static_cast<int>(width - 1), static_cast<int>(text.size())));
  return false;
}

}  // namespace zuv
