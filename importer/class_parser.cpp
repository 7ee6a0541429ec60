#include "importer/class_parser.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "foundation/class_type.h"
#include "foundation/object_list.h"
#include "foundation/resource_text.h"
#include "importer/import_helpers.h"
#include "importer/member_declaration_parser.h"
#include "importer/member_updates.h"
#include "importer/typedef_parser.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "objectbase/import_session.h"
#include "objectbase/objectbase_import.h"
#include "scanner/balanced_reader.h"
#include "scanner/keyword_matcher.h"
#include "scanner/syntax_check.h"
#include "scanner/token_layer.h"

namespace zuv {

namespace {

int g_classDepth = 0;

class ClassDepthGuard {
 public:
  ClassDepthGuard() { ++g_classDepth; }
  ~ClassDepthGuard() { --g_classDepth; }
  ClassDepthGuard(const ClassDepthGuard&) = delete;
  ClassDepthGuard& operator=(const ClassDepthGuard&) = delete;
};

// The comments of a class body: message-block markers and comment slots of the class.
class BodyComments : public ClassBodyCommentSink {
 public:
  BodyComments(ImportContext& ob, ModelClass& cls, const int32_t& access, ObjectList& oldMembers)
      : ob_(ob), cls_(cls), access_(access), oldMembers_(oldMembers) {}
  void AddCommentSlot(std::string_view text) override {
    zuv::AddCommentSlot(ob_, text, &cls_, access_, &oldMembers_);
  }
  void BeginAfxMsgBlock() override { zuv::BeginAfxMsgBlock(ob_, &cls_, access_, &oldMembers_); }
  void EndAfxMsgBlock() override { zuv::EndAfxMsgBlock(ob_, &cls_, access_, &oldMembers_); }

 private:
  ImportContext& ob_;
  ModelClass& cls_;
  const int32_t& access_;
  ObjectList& oldMembers_;
};

bool IsClosingBrace(const ImportTokenContext& tokens, std::string_view token) {
  return TokenStandsFor(tokens, token, "}") || TokenStandsFor(tokens, token, "};");
}

// The access word a token stands for, or -1.
int32_t AccessOf(const ImportTokenContext& tokens, std::string_view token) {
  if (TokenStandsFor(tokens, token, "public")) return AccessCode(AccessKind::kPublic);
  if (TokenStandsFor(tokens, token, "protected")) return AccessCode(AccessKind::kProtected);
  if (TokenStandsFor(tokens, token, "private")) return AccessCode(AccessKind::kPrivate);
  return -1;
}

// A word that stands alone before a ":" where a member begins ('Q_SIGNALS:') is a macro
// for an access label; a type word there begins a bit field ('unsigned : 3;'). The
// ":" is consumed when it is a label.
bool IsMacroLabel(ImportContext& ob, const std::string& word, SourceStream& stream) {
  static constexpr std::string_view kTypeWords[] = {
      "char",     "short",  "int",      "long",    "unsigned", "signed",   "bool",
      "float",    "double", "wchar_t",  "char8_t", "char16_t", "char32_t", "const",
      "volatile", "static", "virtual",  "inline",  "friend",   "mutable",  "typedef",
      "enum",     "using",  "template", "operator"};
  for (std::string_view type : kTypeWords) {
    if (TokenStandsFor(ob.tokens, word, type)) return false;
  }
  if (ob.model.FindClassType(word) || ObjectbaseTypeNames(ob).IsClassName(word) ||
      ob.model.FindDatatype(word)) {
    return false;
  }
  const int64_t offset = stream.GetOffset();
  std::string next;
  NextSignificantToken(ob.tokens, next, stream);
  if (next == ":") return true;
  stream.Seek(offset);
  return false;
}

// After a "#": an "#else", "#elif" or "#endif" follows; reads nothing.
bool ClosesCondition(ImportContext& ob, SourceStream& stream) {
  const int64_t offset = stream.GetOffset();
  std::string word;
  NextSignificantToken(ob.tokens, word, stream);
  stream.Seek(offset);
  return word == "else" || word == "elif" || word == "endif";
}

void ReportEndInBody(ImportContext& ob) {
  ExpectWord(ob.errors, ob.tokens.Keywords(), "", "}");
}

// The bodies being read, the innermost last: their classes, the members they have not met
// again and the order they met them in.
struct OpenBody {
  ModelClass* cls;
  ObjectList* oldMembers;
  std::vector<Slot*>* met;
};
std::vector<OpenBody> g_openBodies;

class OpenBodyGuard {
 public:
  explicit OpenBodyGuard(OpenBody body) { g_openBodies.push_back(body); }
  ~OpenBodyGuard() { g_openBodies.pop_back(); }
  OpenBodyGuard(const OpenBodyGuard&) = delete;
  OpenBodyGuard& operator=(const OpenBodyGuard&) = delete;
};

// Slots that went with others (a nested class takes the slots that refer to it, in any
// class) leave the lists of every open body, so that no list keeps a freed slot.
void ForgetGoneMembers() {
  for (const OpenBody& body : g_openBodies) {
    // Compared as addresses only: a freed slot is never looked at.
    std::unordered_set<const ListObject*> held;
    std::unordered_set<const Slot*> heldSlots;
    for (Slot* slot : body.cls->Slots()) {
      held.insert(slot);
      heldSlots.insert(slot);
    }
    for (ObjectList::Node* node = body.oldMembers->First(); node;) {
      ObjectList::Node* next = node->next;
      if (node->item && !held.count(node->item)) body.oldMembers->RemoveNode(node);
      node = next;
    }
    std::erase_if(*body.met, [&](const Slot* slot) { return !heldSlots.count(slot); });
  }
}

// Destroys the members the class had and the body did not declare again; one of another
// group stays. Destroying one can destroy others, so a member is looked at only while
// its class still holds it.
void RemoveMembersNotMet(ModelClass& cls, ObjectList& oldMembers) {
  bool removed = false;
  while (ListObject* item = oldMembers.GoFirst()) {
    oldMembers.RemoveAtCursor();
    if (!cls.Slots().Find(item)) continue;  // gone with a member removed before it
    auto* slot = static_cast<Slot*>(item);
    if (!MayChange(slot)) continue;
    cls.RemoveSlot(slot);
    removed = true;
  }
  if (removed) ForgetGoneMembers();
}

}  // namespace

int& OpenedConditionals() {
  static int opened = 0;
  return opened;
}

int ClassBodyDepth() {
  return g_classDepth;
}

void SkipTooDeepBody(ImportContext& ob, SourceStream& stream) {
  const std::string line = std::to_string(ob.errors.CurrentLine());
  ob.errors.ShowSyntaxError(ob.errors.ResourceText(934),
                            FillMessageText(ob.errors.ResourceText(kClassNestingTooDeepText),
                                            {ob.errors.CurrentFileName(), line}));
  std::string skipped;
  ReadBalancedBlock(ob.tokens, stream, skipped, "{");
}

void ParseClassBody(ImportContext& ob, std::string& token, SourceStream& stream, ModelClass* cls,
                    ClassType* classType) {
  ClassDepthGuard depth;
  if (!cls || g_classDepth > kMaxClassNesting) {
    if (g_classDepth > kMaxClassNesting) {
      SkipTooDeepBody(ob, stream);
    } else {
      std::string skipped;
      ReadBalancedBlock(ob.tokens, stream, skipped, "{");
    }
    token.clear();
    SessionOf(ob).SetActiveCommentBuffer(nullptr);
    return;
  }
  if (!classType) classType = cls->GetClassType();
  int32_t access = classType && classType->GetKind() != 0 ? AccessCode(AccessKind::kPublic)
                                                          : AccessCode(AccessKind::kPrivate);
  const bool changeable = MayChange(cls);
  if (changeable) {
    cls->MoveToModule(nullptr);
    cls->MoveToModule(ModuleBeingImported(ob));
  }
  ObjectList oldMembers(Ownership::Shares);
  for (Slot* slot : cls->Slots()) oldMembers.Append(slot);
  const bool readBefore = oldMembers.Count() > 0;
  std::vector<Slot*> met;
  std::optional<MemberOrderNote> note(std::in_place, &oldMembers, met);
  OpenBodyGuard open({cls, &oldMembers, &met});
  BodyComments comments(ob, *cls, access, oldMembers);

  bool closed = false;
  for (;;) {
    const TokenKind kind = NextClassBodyToken(ob.tokens, token, stream, comments);
    if (kind == TokenKind::End) break;
    if (IsClosingBrace(ob.tokens, token)) {
      closed = true;
      break;
    }
    const int32_t label = AccessOf(ob.tokens, token);
    if (label >= 0) {
      access = label;
      // The comments of the member before it end with it.
      SessionOf(ob).SetActiveCommentBuffer(nullptr);
      // Words between the access and its ":" are macros ('public Q_SLOTS:').
      TokenKind k = NextSignificantToken(ob.tokens, token, stream);
      while (k == TokenKind::Word && !TokenStandsFor(ob.tokens, token, ":")) {
        k = NextSignificantToken(ob.tokens, token, stream);
      }
      ExpectWord(ob.errors, ob.tokens.Keywords(), token, ":");
    } else if (kind == TokenKind::Word && IsMacroLabel(ob, token, stream)) {
      // 'signals:': a label that keeps the access
      SessionOf(ob).SetActiveCommentBuffer(nullptr);
    } else if (token == "#" && OpenedConditionals() > 0 && ClosesCondition(ob, stream)) {
      // the rest of a condition whose first branch a declaration took
      SkipDirectiveInDeclaration(ob.tokens, stream);
      --OpenedConditionals();
    } else if (token == ";") {
      // nothing: the ";" after an inline body
    } else if (kind == TokenKind::UserEntry) {
      AddUserEntrySlot(ob, token, cls, access, &oldMembers);
    } else if (TokenStandsFor(ob.tokens, token, "typedef")) {
      ParseTypedef(ob, cls, access, token, stream, &oldMembers);
    } else if (TokenStandsFor(ob.tokens, token, "enum")) {
      ParseEnum(ob, cls, access, token, stream, &oldMembers);
    } else {
      ParseMemberDeclaration(ob, token, stream, cls, access, &oldMembers);
    }
  }
  token.clear();
  SessionOf(ob).SetActiveCommentBuffer(nullptr);
  if (g_classDepth == 1) OpenedConditionals() = 0;
  if (!closed) {
    // Cut off: what was not read again may still be in the file.
    ReportEndInBody(ob);
  } else if (changeable) {
    RemoveMembersNotMet(*cls, oldMembers);
    note.reset();
  }
  if (closed && changeable && readBefore) {
    // Read again: the members stand in the order the source declares them (those made
    // anew are appended); the ones kept follow.
    std::unordered_set<Slot*> present;
    for (Slot* slot : cls->Slots()) present.insert(slot);
    std::vector<Slot*> order;
    for (Slot* slot : met) {
      if (present.erase(slot)) order.push_back(slot);
    }
    for (Slot* slot : cls->Slots()) {
      if (present.count(slot)) order.push_back(slot);
    }
    for (Slot* slot : order) cls->Slots().Remove(slot);
    for (Slot* slot : order) cls->Slots().Append(slot);
  }
  if (changeable) cls->SetLibraryClass(GetImportAsLibrary());
  cls->UpdateAbstract();
}

TokenKind ParseCommaList(ImportContext& ob, std::string& token, SourceStream& stream,
                         ModelClass* derived) {
  TokenKind kind = ParseBaseSpecifier(ob, token, stream, derived);
  while (kind == TokenKind::Punctuation && token == ",") {
    kind = ParseBaseSpecifier(ob, token, stream, derived);
  }
  return kind;
}

namespace {

// The model holds no namespaces: 'lib::detail::Base' names the class "Base" unless a class
// of the model stands before a "::" ('Outer::Inner').
std::string WithoutNamespaces(ImportContext& ob, std::string name) {
  for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::")) {
    if (ob.model.FindClassByQualifiedName(name) ||
        (at > 0 && ob.model.FindClassByQualifiedName(name.substr(0, at))))
      break;
    name.erase(0, at + 2);
  }
  return name;
}

}  // namespace

ModelClass* EnclosingClassOfHead(ImportContext& ob, std::string& name) {
  if (name.find("::") == std::string::npos || ob.model.FindClassByQualifiedName(name))
    return nullptr;
  name = WithoutNamespaces(ob, name);
  const size_t at = name.rfind("::");
  if (at == std::string::npos) return nullptr;
  ModelClass* enclosing =
      at > 0 ? ob.model.FindClassByQualifiedName(std::string_view(name).substr(0, at)) : nullptr;
  // Qualifiers that stand for no class: the class of the last name.
  if (!enclosing) name.erase(0, at + 2);
  return enclosing;
}

void NestClassDefinedOutside(ImportContext& ob, ModelClass* cls, ModelClass* enclosing) {
  if (!cls || !enclosing || cls->IsNested()) return;
  const ClassType* type = enclosing->GetClassType();
  const int32_t access = type && type->GetKind() != 0 ? AccessCode(AccessKind::kPublic)
                                                      : AccessCode(AccessKind::kPrivate);
  ImportNestedClassEntry(ob, cls, enclosing, access, nullptr);
}

TokenKind ParseBaseSpecifier(ImportContext& ob, std::string& token, SourceStream& stream,
                             ModelClass* derived) {
  int32_t access = AccessCode(AccessKind::kPrivate);
  bool isVirtual = false;
  std::string name;
  std::string templateText;
  bool qualifying = false;  // after "::" the next word continues the name
  bool byMacro = false;     // 'public BASE_OF(T)': no class the model can name
  auto continues = [&](TokenKind k) {
    return k == TokenKind::Word || k == TokenKind::Hash || token == "<" || token == "::" ||
           (token == "(" && !name.empty());
  };
  TokenKind kind = NextSignificantToken(ob.tokens, token, stream);
  while (continues(kind)) {
    if (token == "(") {
      std::string arguments;
      if (ReadBalancedBlock(ob.tokens, stream, arguments, "(") == TokenKind::End)
        return TokenKind::End;
      byMacro = true;
      kind = NextSignificantToken(ob.tokens, token, stream);
      continue;
    }
    if (kind == TokenKind::Hash) {
      // '#if' around a base: the first branch is read, the condition not kept.
      SkipDirectiveInDeclaration(ob.tokens, stream);
      kind = NextSignificantToken(ob.tokens, token, stream);
      continue;
    }
    const int32_t label = AccessOf(ob.tokens, token);
    if (label >= 0) {
      access = label;
    } else if (TokenStandsFor(ob.tokens, token, "virtual")) {
      isVirtual = true;
    } else if (token == "<") {
      if (!ReadTemplateArguments(ob.tokens, stream, templateText))
        ExpectWord(ob.errors, ob.tokens.Keywords(), token, ">");
    } else if (token == "::") {
      name += "::";
      qualifying = true;
    } else if (TokenStandsFor(ob.tokens, token, "{")) {
      kind = TokenKind::Punctuation;
      break;
    } else {
      name = qualifying ? name + token : token;
      qualifying = false;
    }
    kind = NextSignificantToken(ob.tokens, token, stream);
  }
  if (byMacro) {
    ReportSkippedDeclaration(ob.errors, "a base class named by a macro call or decltype");
    return kind;
  }
  ob.operations.CreateClassByName(derived, WithoutNamespaces(ob, name), isVirtual, access,
                                  templateText.empty() ? nullptr : templateText.c_str());
  return kind;
}

}  // namespace zuv
