/*
 * Works through the queue of files and steers the comments read to the text they belong to. The
 * comment methods share one unowned pointer, activeComment_: CollectDescription and
 * TakeCollectedComment aim it, AppendToActiveComment writes through it. A text that goes away
 * while it is a target must first be passed to ForgetCommentBuffer.
 */
#include "objectbase/import_session.h"

#include "objectbase/objectbase.h"
#include "scanner/source_stream.h"

namespace zuv {

ImportSession::ImportSession(Objectbase& objectbase)
    : objectbase_(objectbase), previous_(objectbase.session_) {
  objectbase.session_ = this;
}

const CppMacroList& ImportSession::Macros() const {
  return objectbase_.CppMacros();
}

// Nested sessions must end newest first, or the objectbase is left pointing at one that is gone.
ImportSession::~ImportSession() {
  objectbase_.session_ = previous_;
}

void ImportSession::ImportQueue(const std::function<void(const std::string&)>& import) {
  while (!queuedFiles_.empty() && !IsCancelled()) {
    // The importer may queue more names in front: the entry goes wherever it is now.
    auto entry = queuedFiles_.begin();
    const std::string path = *entry;
    import(path);
    // List iterators survive insertions in front, so the entry is still valid after the import.
    queuedFiles_.erase(entry);
  }
  queuedFiles_.clear();
}

bool ImportSession::WasImported(std::string_view path) const {
  for (const std::string& imported : importedFiles_) {
    if (imported == path) return true;
  }
  return false;
}

const ImportSession::ModuleSource* ImportSession::ModuleFile(const Module* module) const {
  auto it = moduleFiles_.find(module);
  return it == moduleFiles_.end() ? nullptr : &it->second;
}

int32_t ImportSession::CurrentLine() const {
  return stream_ ? stream_->GetLine() + 1 : shownLine_;
}

void ImportSession::CollectDescription() {
  description_ = "";
  activeComment_ = &description_;
}

void ImportSession::TakeCollectedComment(CharString& target) {
  // If "Draws a box" was collected, it overwrites the target and later comments are appended; if
  // nothing was, the target keeps its old text until the first append clears it.
  const bool collected = activeComment_ && activeComment_ != &target && !activeComment_->IsEmpty();
  if (collected) target = *activeComment_;
  activeComment_ = &target;
  replaceComment_ = !collected;
}

void ImportSession::AppendToActiveComment(std::string_view text) {
  if (!activeComment_) return;
  if (replaceComment_) *activeComment_ = "";
  replaceComment_ = false;
  *activeComment_ += text;
}

void ImportSession::ForgetCommentBuffer(const CharString& text) {
  if (activeComment_ == &text) activeComment_ = nullptr;
  // Held entries are nulled, not erased, so each restore still matches its hold.
  for (CharString*& held : heldComments_) {
    if (held == &text) held = nullptr;
  }
}

void ImportSession::HoldActiveCommentBuffer() {
  heldComments_.push_back(activeComment_);
  activeComment_ = nullptr;
}

void ImportSession::RestoreHeldCommentBuffer() {
  if (heldComments_.empty()) {
    activeComment_ = nullptr;
    return;
  }
  // Null when what it pointed into went meanwhile.
  activeComment_ = heldComments_.back();
  heldComments_.pop_back();
}

}  // namespace zuv
