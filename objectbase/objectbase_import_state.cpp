// The import-state layer: the importer's working state starts cleared; the layer is
// the parsers' context.
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/modules/module_element.h"
#include "objectbase/objectbase.h"
#include "objectbase/source_file_importer.h"
#include "platform/services.h"

namespace zuv {

ObjectbaseImportState::ObjectbaseImportState() {
  currentImportFile = "";
}

ObjectbaseImportState::~ObjectbaseImportState() = default;

Slot* ObjectbaseImportState::AddOrUpdateMethod(const MethodDeclaration& declaration) {
  // Only the top layer is ever made.
  const auto& update = RequireHook(Hooks().methodUpdate, "methodUpdate");
  return update ? update(static_cast<Objectbase&>(*this), declaration) : nullptr;
}

void ObjectbaseImportState::ImportSourceFile(const std::string& path, bool isExplicit) {
  const auto& import = RequireHook(Hooks().sourceFileImport, "sourceFileImport");
  if (import) import(static_cast<Objectbase&>(*this), path, isExplicit);
}

void ObjectbaseImportState::ImportIncludedFile(std::string_view includedName) {
  if (SourceFileImporter* importer =
          RequireHook(Hooks().sourceFileImporter, "sourceFileImporter")) {
    importer->ImportPath(static_cast<Objectbase&>(*this), std::string(includedName), 0);
  }
}

void ObjectbaseImportState::YieldToEvents() {
  YieldToApplication();
}

void ObjectbaseImportState::ShowCurrentLine(int32_t line) {
  currentLine = line;
  if (importProgress_) importProgress_->SetCount(line);
}

void ObjectbaseImportState::AppendToActiveComment(std::string_view text) {
  if (!activeCommentBuffer) return;
  if (replaceComment_) *activeCommentBuffer = "";
  replaceComment_ = false;
  *activeCommentBuffer += text;
}

void ObjectbaseImportState::TakeCollectedComment(CharString& target) {
  const bool collected =
      activeCommentBuffer && activeCommentBuffer != &target && !activeCommentBuffer->IsEmpty();
  if (collected) target = *activeCommentBuffer;
  activeCommentBuffer = &target;
  replaceComment_ = !collected;
}

void ObjectbaseImportState::AddCommentElement(std::string_view text) {
  if (!moduleBeingImported) return;
  std::string cleaned(text);
  const uint8_t style =
      cleaned.rfind("//", 0) == 0 ? CommentElement::kLineStyle : CommentElement::kBlockStyle;
  CleanImportedComment(cleaned);
  auto* element = new CommentElement(moduleBeingImported);
  element->SetText(cleaned);
  element->SetStyle(style);
}

std::string ObjectbaseImportState::ResourceText(int32_t id) const {
  return LoadResourceString(id);
}

int32_t ObjectbaseImportState::CurrentLine() const {
  return currentStream_ ? currentStream_->GetLine() + 1 : currentLine;
}

void ObjectbaseImportState::ShowSyntaxError(const std::string& caption,
                                            const std::string& message) {
  GetServices().ShowError(caption.empty() ? message : caption + ": " + message);
}

}  // namespace zuv
