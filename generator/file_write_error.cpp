/*
 * Builds the message by loading the text for the given id and adding any reason in brackets.
 */
#include "generator/file_write_error.h"

#include "foundation/resource_text.h"

namespace zuv {

std::string FileErrorText(const std::string& path, int32_t textId, const std::string& reason) {
  std::string text = path + ": " + LoadResourceString(textId);
  if (!reason.empty()) text += " (" + reason + ")";
  return text;
}

}  // namespace zuv
