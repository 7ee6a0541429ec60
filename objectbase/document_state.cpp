/*
 * Works out where an objectbase's file lies, whether it was ever saved, and which ObjectStore file
 * names a new one starts with. The results are computed from the stored members on each call, so a
 * changed directory or extension shows at once.
 */
#include "objectbase/document_state.h"

#include <filesystem>
#include <system_error>

#include "foundation/resource_text.h"
#include "platform/paths.h"

namespace zuv {

std::string DocumentState::EnterDirectory() const {
  std::error_code error;
  // The error_code overload reports failure instead of throwing; the directory then comes back as
  // it was stored.
  std::filesystem::path path = std::filesystem::absolute(directory_.Str(), error);
  return error ? directory_.Str() : path.string();
}

std::string DocumentState::GetFilePath() const {
  return JoinPath(directory_.View(), fileName_.View());
}

bool DocumentState::IsUnsaved() const {
  return fileName_ == LoadResourceText(kDefaultObjectbaseNameText);
}

ObjectStoreOptions DocumentState::NewObjectStoreFileNames() const {
  ObjectStoreOptions names;
  names.objectStoreSchemaOutput = "scheme.";
  // The dot is in the literal, so the extension is expected without one: "cpp" gives "scheme.cpp".
  names.objectStoreSchemaOutput += defaultSourceExtension_.View();
  names.objectStoreSchemaTemplate = "scheme.ctp";
  names.objectStoreHeaderOutput = "ostypes.";
  names.objectStoreHeaderOutput += defaultHeaderExtension_.View();
  names.objectStoreHeaderTemplate = "ostypes.htp";
  names.objectStoreInitOutput = "ostypes.";
  names.objectStoreInitOutput += defaultSourceExtension_.View();
  names.objectStoreInitTemplate = "ostypes.ctp";
  return names;
}

void DocumentState::AppendToTextList(std::string_view text) {
  // Walking the owning pointers rather than the entries makes an empty list no special case.
  std::unique_ptr<ObjectbaseTextEntry>* slot = &textList_;
  while (*slot) slot = &(*slot)->next;
  *slot = std::make_unique<ObjectbaseTextEntry>();
  (*slot)->text = std::string(text);
}

}  // namespace zuv
