#include "importer/member_declaration_parser.h"

#include "foundation/class_type.h"
#include "foundation/object_list.h"
#include "foundation/resource_text.h"
#include "foundation/word_text.h"
#include "importer/class_parser.h"
#include "importer/declaration_text.h"
#include "importer/import_helpers.h"
#include "importer/member_updates.h"
#include "importer/module_updates.h"
#include "importer/object_store_macros.h"
#include "importer/typedef_parser.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "objectbase/import_options.h"
#include "objectbase/import_session.h"
#include "objectbase/method_declaration.h"
#include "scanner/balanced_reader.h"
#include "scanner/cpp_macro_list.h"
#include "scanner/framework_texts.h"
#include "scanner/keyword_matcher.h"
#include "scanner/syntax_check.h"
#include "scanner/token_layer.h"

namespace zuv {

namespace {

int32_t AccessOfWord(const ImportTokenContext& tokens, std::string_view token) {
  if (TokenStandsFor(tokens, token, "public")) return AccessCode(AccessKind::kPublic);
  if (TokenStandsFor(tokens, token, "protected")) return AccessCode(AccessKind::kProtected);
  if (TokenStandsFor(tokens, token, "private")) return AccessCode(AccessKind::kPrivate);
  return -1;
}

struct Declaration {
  std::string typeText;
  std::string pendingWord;
  std::string declaratorText;
  std::string arrayText;
  std::string templateParameters;
  std::string templateArguments;
  std::string initialValue;
  bool hasInitialValue = false;
  ClassType* classType = nullptr;
  bool classHeadPending = false;
  bool namePending = false;
  bool operatorSymbolPending = false;
  bool isStatic = false;
  bool isVirtual = false;
  bool isInline = false;
  bool isAfxMsg = false;
  bool templateSeen = false;
  bool constSeen = false;
  bool dependSeen = false;
  bool transientSeen = false;
  bool persistentSeen = false;

  // The template arguments folded last, when nothing was folded after them.
  std::string lastArguments;

  // The pending word moves into the type, with the template arguments that follow it.
  void Fold() {
    if (!pendingWord.empty()) lastArguments.clear();
    JoinWord(typeText, pendingWord);
    if (templateArguments.empty()) return;
    typeText += '<';
    typeText += templateArguments;
    typeText += '>';
    lastArguments = templateArguments;
    templateArguments.clear();
  }
  // 'Vector<int>::iterator': the arguments belong to the word before "::".
  void AttachArgumentsToPendingWord() {
    if (templateArguments.empty()) return;
    pendingWord += '<';
    pendingWord += templateArguments;
    pendingWord += '>';
    templateArguments.clear();
  }
  // A data member's type: 'List<Shape>' directly before the name is the type "List" with
  // the template arguments 'Shape'; any other type stays whole.
  void DataMemberType(std::string& type, std::string& arguments) const {
    type = DropSpecifierMacros(typeText);
    arguments = templateArguments;
    const std::string tail = "<" + lastArguments + ">";
    if (!lastArguments.empty() && arguments.empty() && type.size() > tail.size() &&
        type.compare(type.size() - tail.size(), tail.size(), tail) == 0) {
      type.erase(type.size() - tail.size());
      arguments = lastArguments;
    }
  }
};

class MemberParser {
 public:
  MemberParser(ImportContext& ob, std::string& token, SourceStream& stream, ModelClass* cls,
               int32_t access, ObjectList* oldMembers)
      : ob_(ob), token_(token), stream_(stream), cls_(cls), access_(access), old_(oldMembers) {}

  TokenKind Parse();

 private:
  TokenKind Next() { return NextSignificantToken(ob_.tokens, token_, stream_); }
  bool StandsFor(std::string_view keyword) const {
    return TokenStandsFor(ob_.tokens, token_, keyword);
  }
  bool IsPoetWord() const {
    return ob_.model.IsPoetMode() &&
           (token_ == "depend" || token_ == "transient" || token_ == "persistent");
  }
  void TakePoetWord() {
    if (token_ == "depend") d_.dependSeen = true;
    if (token_ == "transient") d_.transientSeen = true;
    if (token_ == "persistent") d_.persistentSeen = true;
  }
  // A class type other than POET's "index".
  ClassType* ClassTypeOfToken(bool anyKind) const {
    ClassType* type = ob_.model.FindClassType(token_);
    if (type && !anyKind && type->GetKind() == 3) return nullptr;
    return type;
  }
  void ReadTemplateHead();
  bool FirstToken(TokenKind& result);
  void CommentStep(Slot* slot);
  // The type is the type text; 'struct Point p;' puts the class key in front.
  void EnterDataMember(std::string_view classKey = {});
  void CompleteAtSemicolon();
  void CompleteAtComma();
  TokenKind BitField();
  // Sets declaratorsFollow when names of the class's type follow its body
  // ('union U { ... } u, *pu;'): the declaration then goes on with the class as its type.
  TokenKind NestedClass(bool withBases, bool& declaratorsFollow);
  // 'union { int i; float f; };' and 'struct { int x; } pos;': its members are the
  // enclosing class's (or its declarator's), so the whole text is kept as it stands.
  TokenKind UnnamedClass(bool withBases);
  TokenKind Method(TokenKind kind);
  TokenKind PreprocessorLine();
  // After the ")" of a call that may be a macro: what follows is neither its ";" nor
  // anything a function declarator goes on with. Reads nothing.
  bool MacroCallEnds() {
    static constexpr std::string_view kGoesOn[] = {
        ";",        "{",        ":",        "=",     "&",     "&&",       "->", "const",
        "volatile", "noexcept", "override", "final", "throw", "requires", "try"};
    const int64_t offset = stream_.GetOffset();
    const TokenKind kind = Next();
    bool goesOn = kind == TokenKind::End;
    for (std::string_view word : kGoesOn) goesOn = goesOn || StandsFor(word);
    stream_.Seek(offset);
    return !goesOn;
  }
  // 'Name DEPRECATED("x") start() const;', 'DEPRECATED("x") int stop();',
  // 'template <class T>\n NON_NULL(2)\n void copy(...)': a call of a macro-style word
  // that a declaration goes on after stands for no name. True with the stream after the
  // call; otherwise nothing is read.
  bool SpecifierMacroCall() {
    if (d_.namePending || !IsMacroStyle(d_.pendingWord) || !d_.declaratorText.empty()) {
      return false;
    }
    const int64_t start = stream_.GetOffset();
    std::string arguments;
    if (ReadBalancedBlock(ob_.tokens, stream_, arguments, "(") == TokenKind::End) {
      stream_.Seek(start);
      token_ = "(";
      return false;
    }
    const int64_t after = stream_.GetOffset();
    const int32_t line = stream_.GetLine();
    const TokenKind kind = Next();
    static constexpr std::string_view kTrailer[] = {
        "const",  "volatile", "noexcept", "throw",  "override", "final",     "requires", "try",
        "friend", "typedef",  "using",    "public", "private",  "protected", "template"};
    bool goesOn =
        kind == TokenKind::Word && !ClassTypeOfToken(true) && !StandsFor("{") && !StandsFor("}");
    for (std::string_view word : kTrailer) goesOn = goesOn && !StandsFor(word);
    const bool started =
        !d_.typeText.empty() || d_.templateSeen || d_.isStatic || d_.isVirtual || d_.isInline;
    const bool sameLine = stream_.GetLine() == line;
    // 'Q_DECLARE_PRIVATE(X) Q_DISABLE_COPY(X)': two macro calls on a line, both kept.
    if (goesOn && (started || (sameLine && !IsMacroStyle(token_)))) {
      stream_.Seek(after);
      return true;
    }
    stream_.Seek(start);
    token_ = "(";
    return false;
  }
  // A conditional inside the declaration: the first branch is read; one left open is
  // closed where the class body meets its "#else" or "#endif".
  bool SkipConditional() {
    const ConditionalStep step = SkipConditionalInDeclaration(ob_.tokens, stream_);
    if (step == ConditionalStep::Opened) OpenedConditionals()++;
    if (step == ConditionalStep::Closed && OpenedConditionals() > 0) OpenedConditionals()--;
    return step != ConditionalStep::None;
  }
  // The next token after the conditional lines that close around a trailer
  // ('= delete\n#endif\n;').
  TokenKind NextPastConditionals() {
    TokenKind kind = Next();
    while (kind == TokenKind::Hash && SkipConditional()) kind = Next();
    return kind;
  }
  // 'using T = U;' is a typedef of the class; any other use is kept as it stands.
  TokenKind Using();
  // Drops the rest of the declaration: through its ";", or up to the "}" of the body.
  TokenKind SkipRest();
  void CallOperator();
  // An initial value after "=" up to the "," or ";" of its own level; the kind of that
  // token, which stays in the token.
  TokenKind ReadInitialValue();
  // Goes back to the offset, so that the class parser reads the token again.
  TokenKind HandBack(int64_t offset) {
    stream_.Seek(offset);
    return kDeclarationDone;
  }

  ImportContext& ob_;
  std::string& token_;
  SourceStream& stream_;
  ModelClass* cls_;
  int32_t access_;
  ObjectList* old_;
  Declaration d_;
};

// 'operator double &', 'operator bool': an operator named by a type, not a symbol.
bool IsConversionOperator(std::string_view name) {
  constexpr std::string_view kOperator = "operator ";
  if (name.substr(0, kOperator.size()) != kOperator) return false;
  const std::string_view rest = name.substr(kOperator.size());
  return !rest.empty() && IsWordChar(rest.front()) && rest.substr(0, 3) != "new" &&
         rest.substr(0, 6) != "delete";
}

void MemberParser::ReadTemplateHead() {
  d_.templateSeen = true;
  Next();
  ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, "<");
  ReadBalancedArguments(ob_.tokens, stream_, token_, "<");
  d_.templateParameters = token_;
  SkipRequiresClause(ob_.tokens, stream_);
}

// The first token; true when it ended the declaration (the result set).
bool MemberParser::FirstToken(TokenKind& result) {
  if (token_ == "~") {
    d_.declaratorText = "~";
    d_.namePending = true;
  } else if (StandsFor("static")) {
    d_.isStatic = true;
  } else if (StandsFor("virtual")) {
    d_.isVirtual = true;
  } else if (token_ == "afx_msg") {
    d_.isAfxMsg = true;
  } else if (StandsFor("inline")) {
    d_.isInline = true;
  } else if (ClassType* type = ClassTypeOfToken(true)) {
    d_.classType = type;
    d_.classHeadPending = true;
  } else if (StandsFor("operator")) {
    d_.pendingWord = token_;
    d_.namePending = true;
    d_.operatorSymbolPending = true;
  } else if (StandsFor("template")) {
    ReadTemplateHead();
  } else if (token_ == "#") {
    result = PreprocessorLine();
    return true;
  } else if (IsPoetWord()) {
    TakePoetWord();
  } else if (ob_.model.IsObjectStoreMode() && IsObjectStoreRelationshipMember(token_)) {
    const std::string macro = token_;
    ParseRelationshipMember(ob_, stream_, macro, access_, old_);
    result = kDeclarationDone;
    return true;
  } else if (ob_.model.IsObjectStoreMode() && token_ == kIndexableMemberMacro) {
    ParseIndexableMember(ob_, stream_, cls_, access_, d_.isStatic, d_.constSeen, old_);
    result = kDeclarationDone;
    return true;
  } else {
    d_.pendingWord = token_;
  }
  return false;
}

void MemberParser::CommentStep(Slot* slot) {
  if (!slot || !ob_.options.assignComments) return;
  CharString& comment = slot->CommentBuffer();
  // An empty collection keeps the comment the member has.
  SessionOf(ob_).TakeCollectedComment(comment);
}

void MemberParser::EnterDataMember(std::string_view classKey) {
  DataMemberDeclaration member;
  member.cls = cls_;
  member.name = d_.declaratorText;
  member.access = access_;
  member.isStatic = d_.isStatic;
  d_.DataMemberType(member.type, member.templateArguments);
  if (!classKey.empty()) member.type = std::string(classKey) + " " + member.type;
  member.cardMin = "1";
  member.cardMax = d_.arrayText;
  member.isConst = d_.constSeen;
  member.oldMembers = old_;
  Slot* slot = AddOrUpdateDataMember(ob_, member);
  if (!slot) return;
  slot->SetTransient(d_.transientSeen);
  slot->SetDepend(d_.dependSeen);
  if (d_.hasInitialValue) slot->SetInitialValue(TrimmedText(d_.initialValue));
  CommentStep(slot);
}

void MemberParser::CompleteAtSemicolon() {
  if (d_.classHeadPending && d_.typeText.empty()) {
    // 'class Node;' of a class defined outside ('class Outer::Node { ... };') keeps it.
    const std::string qualified =
        std::string(cls_->GetQualifiedName().View()) + "::" + d_.pendingWord;
    ModelClass* nested = ob_.model.FindClassByQualifiedName(qualified);
    if (nested && cls_->FindClassEntry(nested)) {
      ImportNestedClassEntry(ob_, nested, cls_, access_, old_);
      return;
    }
    std::string text(d_.classType->GetName().View());
    text += ' ';
    text += d_.pendingWord;
    text += ';';
    AddUserEntrySlot(ob_, text, cls_, access_, old_);
    return;
  }
  if (!d_.classHeadPending && TrimmedText(d_.typeText) == "friend" && !d_.pendingWord.empty()) {
    // 'friend other_iter;' names a class through an alias: no member of this class, and
    // the alias of that name stays as it is.
    AddUserEntrySlot(ob_, "friend " + d_.pendingWord + ";", cls_, access_, old_);
    return;
  }
  d_.declaratorText = d_.pendingWord;
  RemoveConstKeyword(ob_.tokens.Keywords(), d_.typeText, d_.constSeen);
  EnterDataMember(d_.classHeadPending ? d_.classType->GetName().View() : std::string_view());
}

void MemberParser::CompleteAtComma() {
  d_.declaratorText = d_.pendingWord;
  RemoveConstKeyword(ob_.tokens.Keywords(), d_.typeText, d_.constSeen);
  EnterDataMember();
  // The next name starts from the specifiers, without this one's "*" or "&".
  const std::string specifiers = SpecifierPart(d_.typeText);
  if (specifiers.size() < TrimmedText(d_.typeText).size()) d_.typeText = specifiers;
  d_.arrayText.clear();
  d_.pendingWord.clear();
  d_.initialValue.clear();
  d_.hasInitialValue = false;
}

TokenKind MemberParser::BitField() {
  d_.declaratorText = d_.pendingWord + ":";
  std::string width;
  const TokenKind kind = ReadBalancedText(ob_.tokens, stream_, width, ";");
  d_.declaratorText += width;
  RemoveConstKeyword(ob_.tokens.Keywords(), d_.typeText, d_.constSeen);
  EnterDataMember();
  return kind == TokenKind::End ? kind : kDeclarationDone;
}

TokenKind MemberParser::ReadInitialValue() {
  std::string value;
  int depth = 0;
  for (;;) {
    const int64_t offset = stream_.GetOffset();
    const TokenKind kind = NextTokenWithProgress(ob_.tokens, token_, stream_);
    if (kind == TokenKind::End) return kind;
    if (kind == TokenKind::Comment) continue;
    if (depth == 0 && (token_ == "," || token_ == ";")) {
      d_.initialValue = value;
      d_.hasInitialValue = true;
      return kind;
    }
    if (depth == 0 && TokenStandsFor(ob_.tokens, token_, "}")) {
      // Cut off by the end of the body.
      stream_.Seek(offset);
      token_ = "}";
      return kind;
    }
    if (token_ == "<" && !value.empty() && IsWordChar(value.back())) {
      // 'is_same<T, char>::value': the list's "," ends nothing.
      std::string arguments;
      if (ReadTemplateArguments(ob_.tokens, stream_, arguments)) {
        value += "<" + arguments + ">";
        continue;
      }
    }
    if (token_ == "(" || token_ == "[" || token_ == "{") ++depth;
    if ((token_ == ")" || token_ == "]" || token_ == "}") && depth > 0) --depth;
    value += token_;
  }
}

TokenKind MemberParser::NestedClass(bool withBases, bool& declaratorsFollow) {
  declaratorsFollow = false;
  if (ClassBodyDepth() >= kMaxClassNesting) {
    if (withBases) {
      std::string skipped;
      ReadBalancedText(ob_.tokens, stream_, skipped, "{");
    }
    SkipTooDeepBody(ob_, stream_);
    token_.clear();
    return kDeclarationDone;
  }
  if (!d_.templateArguments.empty()) {
    // 'template <> struct Traits<int> { ... };': the model has one class for a name.
    ReportSkippedDeclaration(ob_.errors, "a specialization of a class template");
    std::string skipped;
    if (withBases) ReadBalancedText(ob_.tokens, stream_, skipped, "{");
    if (ReadBalancedBlock(ob_.tokens, stream_, skipped, "{") == TokenKind::End)
      return TokenKind::End;
    return SkipRest();
  }
  TakeClassNameBeforeFinal(ob_.tokens, d_.typeText, d_.pendingWord);
  if (d_.pendingWord.empty()) return UnnamedClass(withBases);
  std::string name(cls_->GetQualifiedName().View());
  name += "::";
  name += d_.pendingWord;
  ModelClass* nested = ob_.operations.FindOrCreateClassFromDeclaration(
      name, d_.classType, d_.templateSeen, d_.templateParameters, true, false, d_.persistentSeen,
      d_.typeText);
  if (nested && ob_.options.assignComments) {
    CharString& comment = nested->CommentBuffer();
    SessionOf(ob_).TakeCollectedComment(comment);
  }
  // Nested before its bases and body are read: the classes named in them are looked up
  // under its own qualified name, not under the name of a top-level class it would be
  // taken for meanwhile.
  ImportNestedClassEntry(ob_, nested, cls_, access_, old_);
  if (withBases) {
    ParseCommaList(ob_, token_, stream_, nested);
    if (!TokenStandsFor(ob_.tokens, token_, "{")) {
      ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, "{");
    }
  }
  ParseClassBody(ob_, token_, stream_, nested, d_.classType);
  int64_t after = stream_.GetOffset();
  TokenKind next = Next();
  while (next != TokenKind::End && SkipAttribute(ob_.tokens, token_, stream_)) {
    after = stream_.GetOffset();  // '} __attribute__((packed));' declares no name
    next = Next();
  }
  stream_.Seek(after);
  if (next == TokenKind::Word || token_ == "*" || token_ == "&") {
    const std::string typeName = d_.pendingWord;
    const bool isStatic = d_.isStatic;
    d_ = Declaration();
    d_.pendingWord = typeName;
    d_.isStatic = isStatic;
    declaratorsFollow = true;
  }
  return kDeclarationDone;
}

TokenKind MemberParser::UnnamedClass(bool withBases) {
  static int anonymousDepth = 0;
  if (!withBases && d_.typeText.empty() && anonymousDepth < kMaxClassNesting) {
    // 'union { Context* parent; Context* actual; };' declares members of this class.
    const int64_t bodyStart = stream_.GetOffset();
    std::string skipped;
    if (ReadBalancedBlock(ob_.tokens, stream_, skipped, "{") == TokenKind::End)
      return TokenKind::End;
    const bool anonymous = Next() == TokenKind::Punctuation && token_ == ";";
    stream_.Seek(bodyStart);
    if (anonymous) {
      ++anonymousDepth;
      for (;;) {
        const TokenKind kind = Next();
        if (kind == TokenKind::End) {
          --anonymousDepth;
          return kind;
        }
        if (TokenStandsFor(ob_.tokens, token_, "}")) break;
        if (token_ == ";") continue;
        if (StandsFor("typedef")) {
          ParseTypedef(ob_, cls_, access_, token_, stream_, old_);
        } else if (StandsFor("enum")) {
          ParseEnum(ob_, cls_, access_, token_, stream_, old_);
        } else {
          ParseMemberDeclaration(ob_, token_, stream_, cls_, access_, old_);
        }
      }
      --anonymousDepth;
      return Next();  // its ";"
    }
  }
  std::string text(d_.classType->GetName().View());
  if (!d_.typeText.empty()) text += " " + d_.typeText;
  std::string piece;
  if (withBases) {
    if (ReadBalancedText(ob_.tokens, stream_, piece, "{") == TokenKind::End) return TokenKind::End;
    text += " :" + piece;
  }
  if (ReadBalancedBlock(ob_.tokens, stream_, piece, "{") == TokenKind::End) return TokenKind::End;
  text += " {" + piece + "}";
  const TokenKind kind = ReadBalancedText(ob_.tokens, stream_, piece, ";");
  if (kind == TokenKind::End) return kind;
  text += piece + ";";
  AddUserEntrySlot(ob_, text, cls_, access_, old_);
  token_ = ";";
  return kind;
}

void MemberParser::CallOperator() {
  if (!d_.declaratorText.empty()) d_.declaratorText += ' ';
  d_.declaratorText += d_.pendingWord;
  d_.pendingWord = "(";
  Next();
  ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, ")");
  d_.declaratorText += d_.pendingWord;
  d_.pendingWord = token_;
  d_.operatorSymbolPending = false;
}

TokenKind MemberParser::Method(TokenKind kind) {
  if (IsMacroStyle(d_.typeText) && IsMacroStyle(d_.pendingWord) && d_.declaratorText.empty() &&
      !d_.namePending) {
    // 'Q_OBJECT' on the line before 'Q_PROPERTY(...)': two macros, no return type.
    AddUserEntrySlot(ob_, d_.typeText, cls_, access_, old_);
    d_.typeText.clear();
  }
  // A call with nothing before it that is no constructor may be a macro
  // ('Q_DISABLE_COPY(X)'): it ends at its ")" unless a function declarator goes on there.
  const bool macroCall = d_.typeText.empty() && d_.declaratorText.empty() && !d_.namePending &&
                         !d_.isStatic && !d_.isVirtual && !d_.isInline && !d_.templateSeen &&
                         !d_.pendingWord.empty() && d_.pendingWord.front() != '~' &&
                         d_.pendingWord.find("::") == std::string::npos &&
                         d_.pendingWord != StripQualifiers(cls_->GetName().View());
  JoinWord(d_.declaratorText, d_.pendingWord);
  std::string parameters;
  ReadBalancedParameters(ob_.tokens, stream_, parameters, token_);
  const std::string trimmed = TrimmedText(parameters);
  if (!trimmed.empty() && (trimmed.front() == '*' || trimmed.front() == '&') && !d_.namePending) {
    // 'void (*notify)(int);': a pointer to a function, kept as the user wrote it.
    std::string text;
    if (d_.isStatic) text += "static ";
    std::string type = d_.typeText;
    JoinWord(type, d_.declaratorText);
    text += type;
    text += " (";
    text += trimmed;
    text += ')';
    std::string rest;
    kind = ReadBalancedText(ob_.tokens, stream_, rest, ";");
    text += rest;
    text += ';';
    AddUserEntrySlot(ob_, text, cls_, access_, old_);
    token_ = ";";
    return kind;
  }

  MethodDeclaration m;
  m.cls = cls_;
  m.access = access_;
  m.isStatic = d_.isStatic;
  m.isVirtual = d_.isVirtual;
  m.isInline = d_.isInline;
  m.isAfxMsg = d_.isAfxMsg;
  m.isTemplateMember = d_.templateSeen;
  m.templateParameters = d_.templateParameters;
  m.templateArguments = d_.templateArguments;
  m.parameters = parameters;
  m.oldMembers = old_;
  bool handBack = false;
  int64_t offset = 0;
  std::string trailingType;  // 'auto f() -> T'

  const CppMacro* macro = SessionOf(ob_).Macros().Find(d_.declaratorText);
  if (macro && macro->flag == 0) {
    token_ = ";";
  } else if (macroCall && MacroCallEnds()) {
    offset = stream_.GetOffset();
    handBack = true;
    token_ = ";";
  } else {
    // The trailer: const and throw in any order; other words are passed over.
    for (;;) {
      offset = stream_.GetOffset();
      kind = Next();
      if (kind == TokenKind::End) break;
      if (StandsFor("const")) {
        d_.constSeen = true;
        continue;
      }
      if (token_ == "->") {
        trailingType = ReadTrailingReturnType(ob_.tokens, token_, stream_);
        continue;
      }
      if (token_ == "throw") {
        m.hasThrowList = true;
        offset = stream_.GetOffset();
        kind = Next();
        if (token_ == "(") {
          ReadBalancedParameters(ob_.tokens, stream_, m.throwList, token_);
          continue;
        }
      }
      if (StandsFor("{") || token_ == "=" || token_ == ";" || StandsFor(":") ||
          (ob_.model.IsPoetMode() && token_ == "of") || kind == TokenKind::End) {
        break;
      }
      if (kind == TokenKind::Hash && SkipConditional()) {
        continue;  // 'noexcept\n#else\n...\n#endif': the first branch
      }
      if (token_ == "requires") {
        if (SkipRequiresExpression(ob_.tokens, token_, stream_) == TokenKind::End) break;
        continue;
      }
      if (token_ == "(") {
        // 'noexcept(...)', an attribute's arguments: passed over whole.
        std::string skipped;
        kind = ReadBalancedBlock(ob_.tokens, stream_, skipped, "(");
        if (kind == TokenKind::End) break;
        continue;
      }
      if (SkipAttribute(ob_.tokens, token_, stream_)) continue;
      // What cannot stand here belongs to the next declaration: the ";" is missing.
      if (token_ == "}" || token_ == "#" || StandsFor("typedef") || ClassTypeOfToken(true) ||
          AccessOfWord(ob_.tokens, token_) >= 0) {
        ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, ";");
        handBack = true;
        break;
      }
    }
  }

  if (handBack) {
    // nothing more belongs to it
  } else if (kind != TokenKind::End) {
    if (StandsFor("{")) {
      kind = ReadBalancedBlock(ob_.tokens, stream_, m.body, token_);
      if (m.body.empty()) m.body = " ";
    } else if (token_ == "=") {
      kind = Next();
      if (token_ == "[") {
        ReadBalancedBlock(ob_.tokens, stream_, m.ddvtIndex, "[");
        kind = Next();
        if (StandsFor("{")) {
          kind = ReadBalancedBlock(ob_.tokens, stream_, m.body, token_);
          if (m.body.empty()) m.body = " ";
        }
      } else if (token_ == "default" || token_ == "delete") {
        // Made by the compiler or removed: no body of its own.
        kind = NextPastConditionals();
        ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, ";");
      } else {
        ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, "0");
        m.body = "=0";
        kind = NextPastConditionals();
        ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, ";");
      }
    } else if (StandsFor("=0")) {
      m.body = token_;
      kind = Next();
      ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, ";");
    } else if (StandsFor(":") || (ob_.model.IsPoetMode() && token_ == "of")) {
      kind = ReadInitializerText(ob_, stream_, m.initializers);
      if (kind != TokenKind::End) kind = ReadBalancedBlock(ob_.tokens, stream_, m.body, "{");
      if (m.body.empty()) m.body = " ";
    } else {
      ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, ";");
    }
  }

  m.name = d_.declaratorText;
  m.returnType = WithTrailingReturnType(DropSpecifierMacros(d_.typeText), trailingType);
  if (IsConversionOperator(m.name) && IsMacroStyleText(m.returnType)) {
    // 'INLINE operator double&()': a conversion has no return type to keep.
    m.returnType.clear();
  }
  m.isConst = d_.constSeen;
  Slot* slot = nullptr;
  if (d_.declaratorText == FrameworkText(kDeclareMessageMapId) ||
      d_.declaratorText == FrameworkText(kDeclareResponseTableId)) {
    slot = ImportMessageMapDeclaration(ob_, cls_, access_, old_);
  } else if (kind != TokenKind::End) {
    // A declaration cut off by the end of the text is dropped.
    slot = ob_.operations.AddOrUpdateMethod(m);
  }
  CommentStep(slot);
  if (handBack) return HandBack(offset);
  return kind;
}

TokenKind MemberParser::PreprocessorLine() {
  TokenKind kind = Next();
  ExpectTokenKind(ob_.errors, kind, TokenKind::Word, token_);
  if (kind == TokenKind::End) return kind;
  if (token_ == "include" && !stream_.RestOfLineIsBlank()) {
    kind = Next();
    std::string name;
    bool library = false;
    if (kind == TokenKind::String && token_.size() >= 2) {
      name = token_.substr(1, token_.size() - 2);
    } else if (token_ == "<") {
      ReadBalancedBlock(ob_.tokens, stream_, name, ">");
      library = true;
    } else {
      stream_.ReadDirectiveLine(token_);
      ImportClassIncludeGuard(ob_, "include " + token_, cls_, access_, old_);
      return kDeclarationDone;
    }
    ImportClassFileInclude(ob_, name, library, cls_, access_, old_);
    ob_.operations.ImportIncludedFile(name);
    return kDeclarationDone;
  }
  stream_.ReadDirectiveLine(token_);
  ImportClassIncludeGuard(ob_, token_, cls_, access_, old_);
  return kDeclarationDone;
}

TokenKind MemberParser::Using() {
  const UsingDeclaration use = ReadUsingDeclaration(ob_.tokens, stream_);
  if (use.ended) return TokenKind::End;
  token_ = ";";
  if (!use.isAlias) {
    AddUserEntrySlot(ob_, use.text, cls_, access_, old_);
    return TokenKind::Punctuation;
  }
  const std::string declaration = AliasAsTypedef(use);
  if (declaration.empty()) {
    ReportSkippedDeclaration(ob_.errors, "an alias of a function or array type");
    return TokenKind::Punctuation;
  }
  AddTypedef(ob_, cls_, access_, declaration, use.name, old_);
  return TokenKind::Punctuation;
}

TokenKind MemberParser::SkipRest() {
  int depth = 0;
  for (;;) {
    const int64_t offset = stream_.GetOffset();
    const TokenKind kind = Next();
    if (kind == TokenKind::End) return kind;
    if (token_ == "(" || token_ == "[" || TokenStandsFor(ob_.tokens, token_, "{")) ++depth;
    if (token_ == ")" || token_ == "]") depth = depth > 0 ? depth - 1 : 0;
    if (TokenStandsFor(ob_.tokens, token_, "}")) {
      if (depth == 0) return HandBack(offset);
      --depth;
    }
    if (depth == 0 && token_ == ";") return kind;
  }
}

TokenKind MemberParser::Parse() {
  SessionOf(ob_).CollectDescription();
  while (SkipAttribute(ob_.tokens, token_, stream_)) {
    const int64_t offset = stream_.GetOffset();
    if (Next() == TokenKind::End) return TokenKind::End;
    if (token_ == "}") return HandBack(offset);
  }
  if (StandsFor("using")) return Using();
  if (token_ == "static_assert") {
    // Kept as it stands: no member, but part of what the class says.
    std::string rest;
    const TokenKind kind = ReadBalancedText(ob_.tokens, stream_, rest, ";");
    if (kind == TokenKind::End) return kind;
    AddUserEntrySlot(ob_, "static_assert" + TrimmedText(rest) + ";", cls_, access_, old_);
    token_ = ";";
    return TokenKind::Punctuation;
  }
  TokenKind result = TokenKind::End;
  if (std::string type = ReadDecltype(ob_.tokens, token_, stream_); !type.empty()) {
    d_.pendingWord = type;
  } else if (FirstToken(result)) {
    return result;
  }
  for (;;) {
    const int64_t offset = stream_.GetOffset();
    const TokenKind kind = Next();
    if (kind == TokenKind::End) return kind;
    if (SkipAttribute(ob_.tokens, token_, stream_)) continue;
    // 'iterator\n#if X\n  erase(...)\n#else\n ...\n#endif': the first branch.
    if (kind == TokenKind::Hash && SkipConditional()) continue;
    if (std::string type = ReadDecltype(ob_.tokens, token_, stream_); !type.empty()) {
      d_.Fold();
      d_.pendingWord = type;
      continue;
    }
    if (AccessOfWord(ob_.tokens, token_) >= 0 || token_ == "#") {
      // The words before were a macro without ";" ('Q_OBJECT'): kept as they stand.
      d_.Fold();
      const std::string text = TrimmedText(d_.typeText);
      if (!text.empty()) AddUserEntrySlot(ob_, text, cls_, access_, old_);
      return HandBack(offset);
    }
    if (token_ == ";") {
      CompleteAtSemicolon();
      return kind;
    }
    if (token_ == ",") {
      if (d_.namePending) {
        JoinWord(d_.declaratorText, d_.pendingWord);
        d_.pendingWord = ",";
        d_.namePending = false;
      } else {
        CompleteAtComma();
      }
      continue;
    }
    if (token_ == "(") {
      if (d_.namePending && d_.operatorSymbolPending) {
        CallOperator();
        continue;
      }
      if (SpecifierMacroCall()) {
        d_.pendingWord.clear();
        continue;
      }
      return Method(kind);
    }
    if (token_ == "[" && !d_.namePending) {
      std::string bound;
      ReadBalancedBlock(ob_.tokens, stream_, bound, "[");
      if (bound.empty()) bound = " ";
      if (!d_.arrayText.empty()) d_.arrayText += "][";
      d_.arrayText += bound;
      continue;
    }
    if (token_ == "<" && d_.namePending && !d_.operatorSymbolPending && !d_.pendingWord.empty() &&
        IsWordChar(d_.pendingWord.back())) {
      // 'operator Matrix<3, 3, T>()': the arguments of the conversion's type.
      std::string arguments;
      if (!ReadTemplateArguments(ob_.tokens, stream_, arguments)) {
        ReportSkippedDeclaration(ob_.errors, "a \"<\" that opens no template argument list");
        return SkipRest();
      }
      d_.pendingWord += "<" + arguments + ">";
      continue;
    }
    if (token_ == "<" && !d_.namePending) {
      if (!ReadTemplateArguments(ob_.tokens, stream_, token_)) {
        ReportSkippedDeclaration(ob_.errors, "a \"<\" that opens no template argument list");
        return SkipRest();
      }
      d_.templateArguments = token_;
      continue;
    }
    if (token_ == "=" && !d_.namePending && !d_.pendingWord.empty()) {
      // 'int x = 5;': the value, then the "," or ";" that ends the member.
      const TokenKind stop = ReadInitialValue();
      if (stop == TokenKind::End) return stop;
      if (token_ == "}") return HandBack(stream_.GetOffset());
      if (token_ == ";") {
        CompleteAtSemicolon();
        return stop;
      }
      CompleteAtComma();
      continue;
    }
    if (StandsFor("operator")) {
      d_.Fold();
      d_.pendingWord = token_;
      d_.namePending = true;
      d_.operatorSymbolPending = true;
      continue;
    }
    if (StandsFor("enum")) {
      if (ParseEnum(ob_, cls_, access_, token_, stream_, old_) == 1) return kDeclarationDone;
      d_.Fold();
      d_.pendingWord = "enum";
      continue;
    }
    if (StandsFor("static")) {
      d_.isStatic = true;
      continue;
    }
    if (StandsFor("virtual")) {
      d_.isVirtual = true;
      continue;
    }
    if (StandsFor("inline")) {
      d_.isInline = true;
      continue;
    }
    if (StandsFor(":") || (ob_.model.IsPoetMode() && d_.classHeadPending && token_ == "of")) {
      if (d_.classHeadPending) {
        bool declaratorsFollow = false;
        const TokenKind done = NestedClass(true, declaratorsFollow);
        if (!declaratorsFollow) return done;
        continue;
      }
      return BitField();
    }
    if (StandsFor("{")) {
      if (d_.classHeadPending) {
        bool declaratorsFollow = false;
        const TokenKind done = NestedClass(false, declaratorsFollow);
        if (!declaratorsFollow) return done;
        continue;
      }
      if (!d_.pendingWord.empty() && !d_.namePending) {
        // 'int x{5};'
        std::string value;
        if (ReadBalancedBlock(ob_.tokens, stream_, value, token_) == TokenKind::End)
          return TokenKind::End;
        d_.initialValue = value;
        d_.hasInitialValue = true;
      }
      continue;
    }
    if (token_ == "~") {
      if (d_.namePending) {
        JoinWord(d_.declaratorText, d_.pendingWord);
        d_.operatorSymbolPending = false;
        d_.pendingWord = "~";
      } else {
        d_.Fold();
        Next();
        d_.declaratorText = "~" + token_;
        d_.pendingWord.clear();
      }
      continue;
    }
    if (token_ == "::" && !d_.namePending &&
        (d_.pendingWord.empty() || d_.pendingWord.find(' ') != std::string::npos ||
         d_.pendingWord == "const" || d_.pendingWord == "volatile" ||
         d_.pendingWord == "typename")) {
      // 'friend class ::X;', 'const ::X*': the global scope's "::" qualifies nothing.
      d_.Fold();
      Next();
      d_.pendingWord = token_;
      continue;
    }
    if (token_ == "::") {
      d_.AttachArgumentsToPendingWord();
      d_.pendingWord += "::";
      Next();
      d_.pendingWord += token_;
      if (StandsFor("operator")) {
        d_.namePending = true;
        d_.operatorSymbolPending = true;
      }
      continue;
    }
    if (StandsFor("template")) {
      ReadTemplateHead();
      continue;
    }
    if (StandsFor("using") && d_.templateSeen && d_.typeText.empty() && d_.pendingWord.empty()) {
      // 'template <class U> using Rebind = List<U>;': no datatype stands for it.
      const UsingDeclaration use = ReadUsingDeclaration(ob_.tokens, stream_);
      if (use.ended) return TokenKind::End;
      ReportSkippedDeclaration(ob_.errors, "an alias template");
      token_ = ";";
      return TokenKind::Punctuation;
    }
    if (IsPoetWord()) {
      TakePoetWord();
      continue;
    }
    if (ob_.model.IsObjectStoreMode() && token_ == kIndexableMemberMacro) {
      ParseIndexableMember(ob_, stream_, cls_, access_, d_.isStatic, d_.constSeen, old_);
      return kDeclarationDone;
    }
    if (token_ == "}") return HandBack(offset);
    if (ClassType* type = ClassTypeOfToken(false)) {
      d_.classType = type;
      d_.classHeadPending = true;
      SessionOf(ob_).CollectDescription();
      if (TokenStandsFor(ob_.tokens, d_.pendingWord, "friend")) {
        d_.pendingWord += ' ';
        d_.pendingWord += token_;
        d_.classHeadPending = false;
        d_.classType = nullptr;
      }
      continue;
    }
    if (d_.namePending) {
      if (d_.operatorSymbolPending) {
        if (d_.declaratorText.empty()) {
          d_.declaratorText = d_.pendingWord;
        } else {
          d_.declaratorText += ' ';
          d_.declaratorText += d_.pendingWord;
        }
        d_.operatorSymbolPending = false;
      } else {
        JoinWord(d_.declaratorText, d_.pendingWord);
      }
      d_.pendingWord = token_;
      continue;
    }
    d_.Fold();
    d_.pendingWord = token_;
  }
}

}  // namespace

TokenKind ParseMemberDeclaration(ImportContext& ob, std::string& token, SourceStream& stream,
                                 ModelClass* cls, int32_t access, ObjectList* oldMembers) {
  if (!cls) return TokenKind::End;
  MemberParser parser(ob, token, stream, cls, access, oldMembers);
  return parser.Parse();
}

}  // namespace zuv
