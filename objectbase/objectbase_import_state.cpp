// The parsers' context, answered from the session of the run.
#include "foundation/progress_window.h"
#include "foundation/resource_text.h"
#include "model/modules/module_element.h"
#include "objectbase/objectbase.h"
#include "objectbase/source_file_importer.h"
#include "platform/services.h"
#include "scanner/syntax_check.h"

namespace zuv {

// Answers the parsers' requests during an import from two sources: hooks installed on the
// objectbase, for methods and source files, and the session of the running import, for the current
// line and the active comment. Each hook result is tested before it is called, and calls that need
// the session do nothing, or answer 0, without one. Comments become elements of the module being
// imported, and are dropped when there is none.
Slot* Objectbase::AddOrUpdateMethod(const MethodDeclaration& declaration) {
  const auto& update = RequireHook(Hooks().methodUpdate, "methodUpdate");
  return update ? update(*this, declaration) : nullptr;
}

void Objectbase::ImportSourceFile(const std::string& path, bool isExplicit) {
  const auto& import = RequireHook(Hooks().sourceFileImport, "sourceFileImport");
  if (import) import(*this, path, isExplicit);
}

void Objectbase::ImportIncludedFile(std::string_view includedName) {
  if (SourceFileImporter* importer =
          RequireHook(Hooks().sourceFileImporter, "sourceFileImporter")) {
    importer->ImportPath(*this, std::string(includedName), false);
  }
}

void Objectbase::YieldToEvents() {
  YieldToApplication();
}

void Objectbase::ShowCurrentLine(int32_t line) {
  if (!session_) return;
  // The session gets the line even when no progress view is open.
  session_->SetShownLine(line);
  if (ImportProgressView* progress = session_->GetProgress()) progress->SetCount(line);
}

void Objectbase::AppendToActiveComment(std::string_view text) {
  if (session_) session_->AppendToActiveComment(text);
}

void Objectbase::AddCommentElement(std::string_view text) {
  Module* module = GetModuleBeingImported();
  if (!module) return;
  std::string cleaned(text);
  const uint8_t style =
      cleaned.rfind("//", 0) == 0 ? CommentElement::kLineStyle : CommentElement::kBlockStyle;
  CleanImportedComment(cleaned);
  auto* element = new CommentElement(module);
  element->SetText(cleaned);
  element->SetStyle(style);
}

void Objectbase::ReportNulByte() {
  zuv::ReportNulByte(*this, "it is read as a blank");
}

std::string Objectbase::ResourceText(int32_t id) const {
  return LoadResourceString(id);
}

int32_t Objectbase::CurrentLine() const {
  return session_ ? session_->CurrentLine() : 0;
}

void Objectbase::ShowSyntaxError(const std::string& caption, const std::string& message) {
  // An empty caption would leave a leading ": ", so the message then stands alone.
  WindowServices().ShowError(caption.empty() ? message : caption + ": " + message);
}

}  // namespace zuv
