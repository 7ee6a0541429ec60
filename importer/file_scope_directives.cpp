// The file-scope parser's handlers for literals, user-entry blocks, "#" lines, comments,
// the generator's markers, and the framework, POET and ObjectStore words.
#include "foundation/resource_text.h"
#include "importer/file_scope_parser.h"
#include "importer/import_driver.h"
#include "importer/import_helpers.h"
#include "importer/member_updates.h"
#include "importer/module_updates.h"
#include "importer/object_store_macros.h"
#include "model/container_class.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module.h"
#include "model/modules/module_lists.h"
#include "objectbase/import_options.h"
#include "objectbase/import_session.h"
#include "objectbase/model_store.h"
#include "scanner/balanced_reader.h"
#include "scanner/framework_texts.h"
#include "scanner/source_markers.h"
#include "scanner/syntax_check.h"
#include "scanner/token_layer.h"

namespace zuv {

namespace {

// Prefix lengths of the framework macros compared on their beginning (a count follows).
struct PrefixMacro {
  // Looked up through FrameworkText; an id whose text is empty matches no token.
  int32_t id;
  size_t length;  // 0: the whole text
};
// HandleFrameworkWord passes on the token as written, not the text of the table, so a count after
// the compared prefix is kept.
constexpr PrefixMacro kClassMacroPrefixes[] = {{kImplementStreamerId, 0},
                                               {kImplementStreamableCtorId, 25},
                                               {kImplementStreamableFromBaseId, 0},
                                               {kImplementStreamableId, 20},
                                               {kImplementAbstractStreamableId, 29},
                                               {kImplementCastableId, 18}};
// These name a base class as their second argument. They are compared whole and tried before the
// prefix table.
constexpr int32_t kClassBaseMacros[] = {kImplementSerialId, kImplementDyncreateId,
                                        kImplementDynamicId};

// A length of 0 asks for the whole text; otherwise token and text must both reach the length and
// agree up to it. With length 18, a token of 19 characters passes when its first 18 are those of
// the text, and one of 17 passes only when it equals the whole text.
bool MatchesMacro(std::string_view token, int32_t id, size_t length) {
  const std::string_view text = FrameworkText(id);
  if (text.empty()) return false;
  if (length == 0 || token == text) return token == text;
  return token.size() >= length && text.size() >= length &&
         token.substr(0, length) == text.substr(0, length);
}

// After a preprocessor line: the words collected go (template, inline and class-head
// state stay).
void LineReset() {
  // Narrower than EndDeclaration: after 'template <class T>' and a "#" line, the template head
  // still belongs to the declaration that follows.
  PendingDeclaration& p = GetFileScopeState().pending;
  p.typeText.clear();
  p.declaratorText.clear();
  p.pendingWord.clear();
  p.initializerText.clear();
  p.qualifierText.clear();
  p.operatorSeen = false;
  p.transientSeen = false;
  p.dependSeen = false;
  p.persistentSeen = false;
}

// The name after a banner text: up to the end of its line or of the comment, trimmed.
std::string BannerName(std::string_view rest) {
  size_t end = rest.find_first_of("\r\n");
  if (end == std::string_view::npos) end = rest.size();
  rest = rest.substr(0, end);
  const size_t close = rest.find("*/");
  if (close != std::string_view::npos) rest = rest.substr(0, close);
  return TrimmedText(rest);
}

// A library header that the objectbase's generated includes can name again: a container
// class's or a datatype's module.
bool IncludesRegenerate(ImportContext& ob, std::string_view name) {
  // May be null. A container class can still match by its include name alone, while the datatypes
  // are compared by module and need one.
  const Module* module = ob.model.GetModuleLists()->FindModuleByFileName(name);
  for (const ContainerClass* container : ob.store.ContainerClasses()) {
    const std::string_view include = container->GetIncludeName().View();
    if (include == name || (module && include == module->GetName().View())) return true;
  }
  if (!module) return false;
  for (Datatype* datatype : ob.model.GetDatatypeList()) {
    if (datatype->GetModule() == module) return true;
  }
  return false;
}

void Include(ImportContext& ob, std::string name, bool library) {
  // No file name holds one; the name up to it would be another file's.
  if (name.find('\0') != std::string::npos) {
    ReportNulByte(ob.errors, "the include is not read");
    return;
  }
  const std::string path = name;
  // A generated section is made again; a library header in it that nothing in this
  // objectbase names again (the container classes of another objectbase) is kept as
  // the user's own include, where it stood.
  if (!GetFileScopeState().pending.inGeneratedSection ||
      (library && !IncludesRegenerate(ob, name))) {
    // So a quoted include inside a generated section is not recorded, nor is a library header that
    // the generated includes will name again.
    ImportInclude(ob, name, library);
  }
  // Reached also for an include that was just left out of the model, since its path is still of
  // use to the import.
  ob.operations.ImportIncludedPath(path);
}

}  // namespace

// The text becomes an entry of its own; the words collected for a pending declaration stay
// untouched.
void HandleFileScopeLiteral(ImportContext& ob, const std::string& token) {
  AddUserEntryElement(ob, token);
}

void HandlePreprocessorLine(ImportContext& ob, std::string& token, SourceStream& stream) {
  // A hash token of any other spelling is an ordinary word of the declaration being collected.
  if (token != "#") {
    FileScopeGenericStep(token);
    return;
  }
  if (GetFileScopeState().pending.classHeadPending) {
    // '#if' inside a class head ('class A\n#ifndef X\n : public B\n#endif\n{'): the head
    // is read whole, the condition is not kept.
    SkipDirectiveInDeclaration(ob.tokens, stream);
    token.clear();
    return;
  }
  TokenKind kind = NextSignificantToken(ob.tokens, token, stream);
  ExpectTokenKind(ob.errors, kind, TokenKind::Word, token);
  if (kind == TokenKind::End) return;
  // Inside a generated section the lines are read to their end all the same, so that the stream
  // stands right, but they are not recorded.
  const bool inSection = GetFileScopeState().pending.inGeneratedSection;
  // A bare "#include" is a line of its own: the next line is no file name.
  if (token == "include" && !stream.RestOfLineIsBlank()) {
    kind = NextSignificantToken(ob.tokens, token, stream);
    // The quotes are part of the token: of '"a.h"', 5 characters long, the 3 from index 1 are the
    // name. The size test keeps the subtraction from going below zero.
    if (kind == TokenKind::String && token.size() >= 2) {
      Include(ob, token.substr(1, token.size() - 2), false);
      token.clear();
      return;
    }
    if (token == "<") {
      std::string name;
      ReadBalancedBlock(ob.tokens, stream, name, ">");
      Include(ob, name, true);
      token.clear();
      return;
    }
    // An include through a macro: the line as it stands.
    std::string line = token;
    if (kind != TokenKind::End) stream.ReadDirectiveLine(line);
    // The token "include" was overwritten by the one after it, so the word is put back: '#include
    // HEADER' is kept as "include HEADER".
    if (!inSection) ImportIncludeGuard(ob, "include " + line);
    LineReset();
    token.clear();
    return;
  }
  // The directive's word has been read as a token already, so the line begins with it and the rest
  // of the line is read after it.
  std::string line = token;
  stream.ReadDirectiveLine(line);
  if (!inSection) ImportIncludeGuard(ob, line);
  LineReset();
  token.clear();
}

// With assignComments off, each comment becomes an element of its own. With it on, a banner
// comment chooses the buffer that collects, and the comments after it are appended there until a
// marker or another declaration changes the buffer.
void HandleFileScopeComment(ImportContext& ob, std::string& token) {
  if (!ob.options.assignComments) {
    AddCommentElement(ob, token);
    return;
  }
  static constexpr std::string_view kModuleBanners[] = {
      "SPECIFICATION MODULE: ", "IMPLEMENTATION MODULE: ", "MODULE: "};
  static constexpr std::string_view kClassBanner = "IMPLEMENTATION CLASS: ";
  for (std::string_view banner : kModuleBanners) {
    const size_t at = token.find(banner);
    if (at == std::string::npos) continue;
    // Without a module that may be written, the banner is dropped and the buffer that was active
    // goes on collecting.
    Module* module = WritableImportModule(ob);
    if (!module) return;
    const std::string name = BannerName(std::string_view(token).substr(at + banner.size()));
    // An unusable or empty name leaves only the name as it was; the module's comment is started
    // afresh in either case.
    if (name.find('\0') != std::string::npos) {
      ReportNulByte(ob.errors, "the module keeps its name");
    } else if (!name.empty()) {
      module->SetName(name);
    }
    CharString& comment = module->CommentBuffer();
    // Emptied first, so that a repeated import replaces the old comment and does not append to it.
    comment = "";
    SessionOf(ob).SetActiveCommentBuffer(&comment);
    ob.operations.AddMarkerItem(static_cast<uint8_t>(MetaCommandType::kModuleComment));
    return;
  }
  const size_t at = token.find(kClassBanner);
  if (at != std::string::npos) {
    const std::string name = BannerName(std::string_view(token).substr(at + kClassBanner.size()));
    ModelClass* cls = ob.model.FindClassByQualifiedName(name);
    // For a class that is unknown or may not be changed, the buffer is released. Otherwise the
    // comments that follow would land in the one chosen before; now they are kept as comments of
    // the module.
    if (!cls || !MayChange(cls)) {
      SessionOf(ob).SetActiveCommentBuffer(nullptr);
      return;
    }
    CharString& comment = cls->ImplementationCommentBuffer();
    comment = "";
    SessionOf(ob).SetActiveCommentBuffer(&comment);
    return;
  }
  if (!SessionOf(ob).GetActiveCommentBuffer()) {
    // Nothing collects it: kept as a comment of the module.
    AddCommentElement(ob, token);
    return;
  }
  CleanImportedComment(token);
  // The line break goes only between comments: the first one into an empty buffer gets none in
  // front.
  if (!ob.tokens.IsActiveCommentBufferEmpty()) ob.tokens.AppendToActiveComment("\n");
  ob.tokens.AppendToActiveComment(token);
}

// Begin markers open a section and end markers close whichever is open, so the two section flags
// need no nesting count.
void HandleMarker(ImportContext& ob, const std::string& token, TokenKind kind) {
  PendingDeclaration& p = GetFileScopeState().pending;
  if (kind == TokenKind::EndMarker) {
    p.inGeneratedSection = false;
    p.inForwardsSection = false;
    return;
  }
  // The module comment is collected up to the first generated section.
  SessionOf(ob).SetActiveCommentBuffer(nullptr);
  if (token == kIncludesMarker) {
    ob.operations.AddMarkerItem(static_cast<uint8_t>(MetaCommandType::kIncludes));
    // From here to the end marker, Include and HandlePreprocessorLine hold back what would be
    // generated again.
    p.inGeneratedSection = true;
  } else if (token == kForwardsMarker) {
    ob.operations.AddMarkerItem(static_cast<uint8_t>(MetaCommandType::kForwards));
    // This flag is separate because it does not hold back includes; the parser passes it along
    // with each class declaration it finds.
    p.inForwardsSection = true;
  } else if (token == kDatatypeIncludeMarker) {
    ob.operations.AddMarkerItem(static_cast<uint8_t>(MetaCommandType::kDatatypeInclude));
    p.inGeneratedSection = true;
  }
}

// Answers true when the word was taken and false when the caller must treat it as an ordinary
// word. A framework macro drops the pending word, because the macro call is no part of a
// declaration.
bool HandleFrameworkWord(ImportContext& ob, std::string& token, SourceStream& stream) {
  PendingDeclaration& p = GetFileScopeState().pending;
  // Each call overwrites the token, so a name that is needed later must be copied before the next
  // call.
  auto next = [&]() { return NextSignificantToken(ob.tokens, token, stream); };
  if (token == FrameworkText(kBeginMessageMapId)) {
    // BEGIN_MESSAGE_MAP(Class, Base) ... END_MESSAGE_MAP()
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, "(");
    TokenKind kind = next();
    ExpectTokenKind(ob.errors, kind, TokenKind::Word, token);
    const std::string className = token;
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, ",");
    kind = next();
    ExpectTokenKind(ob.errors, kind, TokenKind::Word, token);
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, ")");
    std::string block;
    const std::string end(FrameworkText(kEndMessageMapId));
    // The entries run up to the end macro's name; its own "(" and ")" are still in the stream and
    // are read below.
    ReadBalancedBlock(ob.tokens, stream, block, end);
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, "(");
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, ")");
    p.pendingWord.clear();
    ImportMessageMapMacro(ob, ob.model.FindClassByQualifiedName(className), block);
    token.clear();
    return true;
  }
  // Only the first 21 characters have to agree, so a form with a count after them is taken too.
  if (MatchesMacro(token, kDefineResponseTableId, 21)) {
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, "(");
    const TokenKind kind = next();
    ExpectTokenKind(ob.errors, kind, TokenKind::Word, token);
    const std::string className = token;
    std::string rest;
    // The class name is all that is needed of the arguments; the rest up to the closing
    // parenthesis is read past.
    ReadBalancedBlock(ob.tokens, stream, rest, "(");
    std::string block;
    const std::string end(FrameworkText(kEndResponseTableId));
    ReadBalancedBlock(ob.tokens, stream, block, end);
    p.pendingWord.clear();
    ImportMessageMapMacro(ob, ob.model.FindClassByQualifiedName(className), block);
    token.clear();
    return true;
  }
  for (int32_t id : kClassBaseMacros) {
    if (token != FrameworkText(id)) continue;
    const std::string macro = token;
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, "(");
    std::string name;
    TokenKind kind = NextSignificantToken(ob.tokens, name, stream);
    ExpectTokenKind(ob.errors, kind, TokenKind::Word, name);
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, ",");
    kind = next();
    ExpectTokenKind(ob.errors, kind, TokenKind::Word, token);
    // The base and everything after it up to the ")" travel as one text: of 'MACRO(Shape, Base,
    // 1)' the name is "Shape" and the arguments begin with "Base".
    std::string arguments = token;
    std::string rest;
    ReadBalancedBlock(ob.tokens, stream, rest, ")");
    arguments += rest;
    ImportClassMacroWithBase(ob, ob.model.FindClassByQualifiedName(name), macro, arguments);
    p.pendingWord.clear();
    token.clear();
    return true;
  }
  for (const PrefixMacro& m : kClassMacroPrefixes) {
    if (!MatchesMacro(token, m.id, m.length)) continue;
    const std::string macro = token;
    next();
    ExpectWord(ob.errors, ob.tokens.Keywords(), token, "(");
    std::string name;
    const TokenKind kind = NextSignificantToken(ob.tokens, name, stream);
    ExpectTokenKind(ob.errors, kind, TokenKind::Word, name);
    std::string rest;
    ReadBalancedBlock(ob.tokens, stream, rest, ")");
    // Only the class and the macro's spelling are recorded; the remaining arguments were read to
    // move the stream past the ")".
    ImportClassMacro(ob, ob.model.FindClassByQualifiedName(name), macro);
    p.pendingWord.clear();
    token.clear();
    return true;
  }
  if (ob.model.IsPoetMode()) {
    // These words only raise a flag for the declaration that follows; EndDeclaration and LineReset
    // lower it again.
    if (token == "depend") {
      p.dependSeen = true;
      return true;
    }
    if (token == "transient") {
      p.transientSeen = true;
      return true;
    }
    if (token == "persistent") {
      p.persistentSeen = true;
      return true;
    }
  }
  if (ob.model.IsObjectStoreMode()) {
    if (IsObjectStoreBodyMacro(token)) {
      ParseRelationshipBody(ob, stream, token);
      // Whatever token the body's parser leaves becomes the new pending word, as if it had been
      // read here.
      FileScopeGenericStep(token);
      return true;
    }
    if (token == kIndexableBodyMacro) {
      ParseIndexableBody(ob, stream, token);
      FileScopeGenericStep(token);
      return true;
    }
  }
  return false;
}

}  // namespace zuv
