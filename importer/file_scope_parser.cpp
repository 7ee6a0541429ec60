/*
 * Reads C++ source at file scope token by token and turns it into classes, functions, members
 * defined outside their class, variables and typedefs; what the model has no place for is kept as
 * text or reported as skipped. WordChain decides on each token. Plain words shift through the
 * pending declaration, where the newest waits in pendingWord until the next token shows whether it
 * was part of the type or the name. Punctuation such as ";", "(", "=" or "{" settles the kind of
 * declaration, passes the parts on and ends with EndDeclaration. The state is shared by the whole
 * program, so a nested parse sets it aside with ScopedFileScopeState.
 */
#include "importer/file_scope_parser.h"

#include <unordered_set>

#include "foundation/class_type.h"
#include "foundation/resource_text.h"
#include "foundation/word_text.h"
#include "importer/class_parser.h"
#include "importer/declaration_text.h"
#include "importer/import_helpers.h"
#include "importer/member_updates.h"
#include "importer/module_updates.h"
#include "importer/typedef_parser.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "objectbase/import_options.h"
#include "objectbase/import_session.h"
#include "objectbase/method_declaration.h"
#include "scanner/balanced_reader.h"
#include "scanner/cpp_macro_list.h"
#include "scanner/keyword_matcher.h"
#include "scanner/syntax_check.h"
#include "scanner/token_layer.h"

namespace zuv {

namespace {

// Resource text that serves as the name of a class head giving none ('struct { ... }').
constexpr int32_t kUnnamedText = 1132;

// A FileScopeParser lives for one token only, so whatever must last from token to token is kept
// here.
FileScopeState g_state;

PendingDeclaration& P() {
  return g_state.pending;
}

// With the type "Vector" and the arguments "int" the type becomes "Vector<int>". While the type is
// still empty, the arguments stay where they are, for there is no word to carry them.
void FlushTemplateArguments() {
  PendingDeclaration& p = P();
  if (p.templateArguments.empty() || p.typeText.empty()) return;
  p.typeText += '<';
  p.typeText += p.templateArguments;
  p.typeText += '>';
  p.templateArguments.clear();
}

// The arguments go first because they belong to the type read so far; joined after the new word,
// they would hang on that word instead.
void FoldPendingWord() {
  FlushTemplateArguments();
  JoinWord(P().typeText, P().pendingWord);
}

// True only where a declaration can begin: a template head, "inline" or "extern" already counts as
// a started one.
bool Idle() {
  const PendingDeclaration& p = P();
  return p.typeText.empty() && p.pendingWord.empty() && p.declaratorText.empty() &&
         p.qualifierText.empty() && !p.classHeadPending && !p.templateSeen && !p.inlineSeen &&
         !p.operatorSeen && !g_state.externSeen;
}

// The template arguments that the pending word ends with, if any.
std::string g_pendingWordArguments;

// Words that a declaration may begin with; any other word before a class key is a macro.
bool IsSpecifierWord(const ImportTokenContext& tokens, std::string_view word) {
  // WordChain uses this to tell 'static struct Node n;' from a macro line standing before a class.
  for (std::string_view k :
       {"static", "const", "volatile", "extern", "inline", "constexpr", "typedef", "friend",
        "mutable", "thread_local", "register", "template", "export"}) {
    if (TokenStandsFor(tokens, word, k)) return true;
  }
  return false;
}

// Instances whose comment this run collected already.
std::unordered_set<const Instance*> g_commented;

// '  struct Iterator;' gives "struct". When no blank follows, the whole rest is the word; a text
// of blanks gives an empty one.
std::string_view FirstWord(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  return text.substr(0, text.find_first_of(" \t"));
}

void StartDescription(ImportContext& ob) {
  SessionOf(ob).CollectDescription();
}

// 'struct State::Iterator { ... };': the class defined outside is the one nested in
// State; the forward declaration there ('struct Iterator;') gives way to its entry, with
// its access and in its place.
void AttachToEnclosingClass(ImportContext& ob, ModelClass& cls, std::string_view name) {
  // Splits at the last "::": 'app::State::Iterator' gives the qualifier "app::State". The loop
  // tries it whole and then without its first part, so "State" is found although the model knows
  // no class "app::State".
  const size_t colons = name.rfind("::");
  if (colons == std::string_view::npos) return;
  std::string_view qualifier = name.substr(0, colons);
  ModelClass* enclosing = nullptr;
  for (;;) {
    enclosing = ob.model.FindClassByQualifiedName(qualifier);
    const size_t first = qualifier.find("::");
    if (enclosing || first == std::string_view::npos) break;
    qualifier.remove_prefix(first + 2);  // a namespace before the class
  }
  // A class is never nested in itself, and a class that may not be changed gets no new entry.
  if (!enclosing || enclosing == &cls || !MayChange(enclosing)) return;
  const std::string own(StripQualifiers(name));
  Slot* forward = nullptr;
  for (Slot* slot : enclosing->Slots()) {
    if (slot->GetKind() != KindCode(SlotKind::kUserEntry)) continue;
    const std::string text = TrimmedText(slot->GetUserEntry().View());
    // Compares from the end: 'struct Iterator;' has 16 characters and the name 8, so the name must
    // begin at index 7 and index 6 must be no word character. 'struct MyIterator;' fails on that
    // last test. The size test keeps these indexes from going below zero.
    if (text.size() > own.size() + 1 &&
        text.compare(text.size() - own.size() - 1, own.size(), own) == 0 && text.back() == ';' &&
        !IsWordChar(text[text.size() - own.size() - 2]) &&
        ob.model.FindClassType(FirstWord(text))) {
      forward = slot;
      break;
    }
  }
  // Nothing inside the class tells the access when there is no forward declaration, so public is
  // taken.
  const int32_t access = forward ? forward->GetAccess() : AccessCode(AccessKind::kPublic);
  Slot* entry = ImportNestedClassEntry(ob, &cls, enclosing, access, nullptr);
  if (!entry || !forward) return;
  ObjectList& slots = enclosing->Slots();
  // The new entry is taken out, the cursor set on the forward declaration and the entry put in
  // before it. The forward declaration must go last, since it marks the place.
  slots.Remove(entry);
  slots.Find(forward);
  slots.InsertBeforeCursor(entry);
  enclosing->RemoveSlot(forward);
}

// Holds references only: changes to the token and the stream are the caller's to see. A handler
// that has consumed its token empties it, so that it is not taken for a word of the next
// declaration.
class FileScopeParser {
 public:
  FileScopeParser(ImportContext& ob, std::string& token, SourceStream& stream)
      : ob_(ob), token_(token), stream_(stream) {}

  void WordChain(TokenKind kind);

 private:
  // Overwrites token_; a handler that still needs the old token must copy it first.
  TokenKind Next() { return NextSignificantToken(ob_.tokens, token_, stream_); }
  bool StandsFor(std::string_view keyword) const {
    return TokenStandsFor(ob_.tokens, token_, keyword);
  }
  void Extern();
  void Semicolon();
  void Qualifier();
  void FunctionDeclarator();
  void Initializer();
  void ArrayBound();
  void ClassHead(bool withBases);
  void SkipClassBody(bool withBases);
  void OpenBlock();
  void Using();
  // Drops the rest of a declaration through its ";" (a "}" of an open block stays).
  void SkipDeclaration();
  void CollectCommentsFor(Instance* instance);

  ImportContext& ob_;
  std::string& token_;
  SourceStream& stream_;
};

// The comments after an instance's declaration are its comment: taken from the first
// declaration read in the run (its declaration and its definition both carry it).
void FileScopeParser::CollectCommentsFor(Instance* instance) {
  if (!instance || !ob_.options.assignComments) return;
  // The insertion succeeds only once for an instance: 'void f();' and a later 'void f() {}' both
  // arrive here, and only the first of them opens the comment buffer.
  if (g_commented.insert(instance).second) {
    // What comes before belongs to something else; the comments after it replace its own.
    SessionOf(ob_).SetActiveCommentBuffer(nullptr);
    SessionOf(ob_).TakeCollectedComment(instance->CommentBuffer());
  } else {
    StartDescription(ob_);
  }
}

// Tells three forms apart: 'extern "C" {' opens a block, 'extern "C" int f();' keeps the linkage
// for one declaration, and 'extern int n;' has none.
void FileScopeParser::Extern() {
  g_state.externSeen = true;
  TokenKind kind = Next();
  if (kind != TokenKind::String) {
    g_state.linkageText.clear();
    // The token after "extern" is already read, so it is dispatched from here and not by the main
    // loop.
    WordChain(kind);
    return;
  }
  g_state.linkageText = token_;
  kind = Next();
  if (StandsFor("{")) {
    // The flag was meant for a single declaration. EndDeclaration does not lower it, so left
    // standing it would mark the first declaration inside the block as extern.
    g_state.externSeen = false;
    ++g_state.openBlocks;
    AddUserEntryElement(ob_, "extern " + g_state.linkageText + " {");
    g_state.linkageText.clear();
    token_.clear();
    EndDeclaration();
    return;
  }
  WordChain(kind);
}

void FileScopeParser::Semicolon() {
  PendingDeclaration& p = P();
  if (p.classHeadPending && !g_pendingWordArguments.empty()) {
    // 'template <> struct Traits<int>;' declares no class of its own.
    EndDeclaration();
    token_.clear();
    return;
  }
  if (p.classHeadPending) {
    // 'class Shape;'
    const std::string name =
        p.pendingWord.empty() ? LoadResourceString(kUnnamedText) : p.pendingWord;
    // The "false" tells that no body follows; ClassHead makes the same call with "true". The words
    // between the class key and the name go along in typeText.
    ob_.operations.FindOrCreateClassFromDeclaration(
        name, p.classType, p.templateSeen, p.templateParameters, false, p.inForwardsSection,
        p.persistentSeen, p.typeText);
    EndDeclaration();
    return;
  }
  // For 'static int count;' the type holds "static int" and the name still waits as the pending
  // word. When a declarator was set earlier, the pending word belongs to the type instead.
  if (!p.declaratorText.empty()) {
    FoldPendingWord();
  } else {
    p.declaratorText = p.pendingWord;
  }
  if (!p.qualifierText.empty() && !p.declaratorText.empty()) {
    // 'int Shape::count;'
    DataMemberDeclaration member;
    // A class that the model does not know gives null, and the definition is then passed over
    // without an entry.
    member.cls = ob_.model.FindClassByQualifiedName(p.qualifierText);
    member.name = p.declaratorText;
    member.access = kAccessDefinedOutside;
    // C++ allows a data member to be defined outside its class only when it is static, although
    // the definition does not repeat the word.
    member.isStatic = true;
    member.type = p.typeText;
    member.cardMax = p.arrayText;
    if (member.cls) {
      if (Slot* slot = AddOrUpdateDataMember(ob_, member)) {
        slot->SetTransient(p.transientSeen);
        slot->SetDepend(p.dependSeen);
      }
    }
    g_state.externSeen = false;
  } else if (!p.declaratorText.empty()) {
    ExternDeclaration declaration;
    declaration.name = p.declaratorText;
    declaration.type = p.typeText;
    declaration.arrayBounds = p.arrayText;
    declaration.initializer = p.initializerText;
    declaration.isExtern = g_state.externSeen;
    declaration.templateArguments = p.templateArguments;
    CollectCommentsFor(AddExternDeclaration(ob_, declaration));
    g_state.externSeen = false;
  }
  EndDeclaration();
  token_.clear();
}

void FileScopeParser::Qualifier() {
  PendingDeclaration& p = P();
  // The qualifier grows with each "::": for 'A::B::f' it is first "A" and then "A::B", because the
  // pending word holds the whole qualified name so far.
  p.qualifierText = p.pendingWord;
  if (!g_pendingWordArguments.empty() && p.templateSeen) {
    // 'template <class T> void Vector<T>::f()': the class is "Vector".
    const std::string tail = "<" + g_pendingWordArguments + ">";
    if (p.qualifierText.size() > tail.size() &&
        p.qualifierText.compare(p.qualifierText.size() - tail.size(), tail.size(), tail) == 0) {
      // "Vector<T>" has 9 characters and the tail "<T>" has 3, so the first 6 remain as the class
      // name.
      p.qualifierText.erase(p.qualifierText.size() - tail.size());
      p.templateArguments = g_pendingWordArguments;
    }
  }
  // The pending word will end with a member's name now. Arguments left here would make Semicolon
  // and ClassHead take the declaration for a specialization.
  g_pendingWordArguments.clear();
  p.pendingWord += "::";
  Next();
  p.pendingWord += token_;
  if (token_ == "~") {
    // 'Shape::~Shape': the destructor's name is one word.
    Next();
    p.pendingWord += token_;
  }
  if (StandsFor("operator")) {
    p.operatorSeen = true;
    p.operatorSymbolPending = true;
  }
  StartDescription(ob_);
  token_.clear();
}

// Reads the parenthesised text first and then sorts out what is no function: the call pair of
// 'operator()', macros around or inside a head, and parenthesised declarators. What is left is
// read through its trailer to the body or the ";" and recorded as a free function or, with a
// qualifier, as a method.
void FileScopeParser::FunctionDeclarator() {
  PendingDeclaration& p = P();
  if (p.operatorSeen && p.operatorSymbolPending) {
    // 'operator()': the first pair names the operator.
    if (p.declaratorText.empty()) {
      p.declaratorText = p.pendingWord;
    } else {
      p.declaratorText += ' ';
      p.declaratorText += p.pendingWord;
    }
    p.pendingWord = "(";
    Next();
    ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, ")");
    p.declaratorText += p.pendingWord;
    // The ")" waits as the pending word. The next "(" joins it to the declarator, which completes
    // the operator's name, and then reads the real parameters.
    p.pendingWord = token_;
    p.operatorSymbolPending = false;
    return;
  }
  JoinWord(p.declaratorText, p.pendingWord);
  p.pendingWord.clear();
  std::string parameters;
  ReadBalancedParameters(ob_.tokens, stream_, parameters, "(");
  const std::string trimmed = TrimmedText(parameters);
  if (!p.classHeadPending && p.typeText.empty() && p.qualifierText.empty() && !p.operatorSeen) {
    if (ClassType* type = ob_.model.FindClassType(trimmed)) {
      // 'ALIGNED(class) Vec {': a macro around the class key; the class goes on.
      p.declaratorText.clear();
      p.classType = type;
      p.classHeadPending = true;
      StartDescription(ob_);
      token_.clear();
      return;
    }
  }
  if (!trimmed.empty() && trimmed.front() == '*') {
    // '(*notify)': a parenthesised declarator; the declaration goes on.
    if (p.declaratorText.empty()) {
      p.declaratorText = "(";
    } else {
      p.declaratorText += " (";
    }
    p.declaratorText += ' ';
    p.declaratorText += parameters;
    // In 'void (*notify)(int)' the second "(" joins this ")" to the declarator and reads "int" as
    // the parameters.
    p.pendingWord = ")";
    token_.clear();
    return;
  }

  // Null for a name that is not listed. An entry with flag 0 stands for nothing, so no trailer is
  // read after it; a name with any other flag is read like a function's.
  const CppMacro* macro = SessionOf(ob_).Macros().Find(p.declaratorText);
  // 'class MACRO(x) Name {', 'class EXPORT MACRO(x) Name {', 'namespace std MACRO(x) {';
  // not 'class Impl* Get();'.
  const bool inHead =
      (p.classHeadPending && (p.typeText.empty() || (IsMacroStyleText(p.typeText) &&
                                                     IsMacroStyleText(p.declaratorText)))) ||
      TokenStandsFor(ob_.tokens, FirstWord(p.typeText), "namespace");
  if (inHead || (macro && macro->flag == 0 && !p.typeText.empty())) {
    // A listed macro inside a declaration ('namespace std MACRO(default) {') stands for
    // nothing: the declaration goes on without it. In a class head it is kept with the
    // head's other words ('class ALIGNED(8) Name').
    if (p.classHeadPending && inHead && !macro) {
      // The arguments go back between their parentheses, so the head text keeps the macro as it
      // was written.
      JoinWord(p.typeText, p.declaratorText + "(" + parameters + ")");
    }
    p.declaratorText.clear();
    token_.clear();
    return;
  }

  if (p.typeText.empty() && p.qualifierText.empty() && !p.operatorSeen && !p.inlineSeen &&
      !p.templateSeen && !g_state.externSeen && (!macro || macro->flag != 0) &&
      !p.declaratorText.empty() && p.declaratorText.front() != '~') {
    // A call with nothing before it is a macro; what follows is no body of it unless it
    // is a "{" ('main() {' of old C) or a ";".
    const int64_t after = stream_.GetOffset();
    // One token of lookahead: unless it opens a macro's block, the stream returns to the saved
    // offset and the token is read again.
    Next();
    const bool standsAlone = token_ != ";" && !StandsFor("{");
    if (StandsFor("{") && IsMacroStyle(p.declaratorText)) {
      // 'API_NAMESPACE(v1) {' opens a namespace: kept as it stands, like its "}".
      p.typeText = p.declaratorText + "(" + parameters + ")";
      p.declaratorText.clear();
      OpenBlock();
      return;
    }
    stream_.Seek(after);
    // In 'REGISTER(Shape)' followed by 'int n;' the next token is "int": the call is kept as text
    // and "int" starts a new declaration.
    if (standsAlone) {
      AddUserEntryElement(ob_, p.declaratorText + "(" + parameters + ")\n");
      EndDeclaration();
      token_.clear();
      return;
    }
  }

  std::string body;
  std::string initializers;
  std::string throwList;
  bool hasThrowList = false;
  bool isConst = false;
  bool handBack = false;
  int64_t offset = 0;
  std::string trailingType;  // 'auto f() -> T'
  TokenKind kind = TokenKind::Punctuation;
  if (!macro || macro->flag != 0) {
    for (;;) {
      // Taken before each token, so that a token found not to belong here can be given back. Words
      // without a branch of their own, such as "override", are passed over.
      offset = stream_.GetOffset();
      kind = Next();
      if (kind == TokenKind::End) break;
      if (StandsFor("const")) {
        isConst = true;
      } else if (token_ == "->") {
        trailingType = ReadTrailingReturnType(ob_.tokens, token_, stream_);
      } else if (StandsFor("{")) {
        kind = ReadBalancedBlock(ob_.tokens, stream_, body, "{");
        // A blank tells an empty body from none: 'void f() {}' gives " " while 'void f();' leaves
        // the text empty.
        if (body.empty()) body = " ";
        break;
      } else if (token_ == ":") {
        ReadInitializerText(ob_, stream_, initializers);
        kind = ReadBalancedBlock(ob_.tokens, stream_, body, "{");
        if (body.empty()) body = " ";
        break;
      } else if (token_ == ";") {
        break;
      } else if (kind == TokenKind::Hash &&
                 SkipConditionalInDeclaration(ob_.tokens, stream_) != ConditionalStep::None) {
        // 'noexcept\n#else\n...\n#endif': the first branch.
      } else if (token_ == "(") {
        // 'noexcept(...)', an attribute's arguments: passed over whole.
        std::string skipped;
        if (ReadBalancedBlock(ob_.tokens, stream_, skipped, "(") == TokenKind::End) break;
      } else if (token_ == "requires") {
        if (SkipRequiresExpression(ob_.tokens, token_, stream_) == TokenKind::End) break;
      } else if (token_ == "throw") {
        // Needed besides the list, because 'throw()' and no throw at all both leave the list
        // empty.
        hasThrowList = true;
        kind = Next();
        if (token_ == "(") {
          ReadBalancedBlock(ob_.tokens, stream_, throwList, "(");
        } else if (kind == TokenKind::End) {
          break;
        }
      } else if (token_ == "}" || token_ == "#" || StandsFor("typedef") ||
                 ob_.model.FindClassType(token_)) {
        // What cannot stand here begins the next declaration: the ";" is missing.
        ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, ";");
        handBack = true;
        break;
      }
    }
  }

  // The qualifier alone decides: 'void f()' is a function of the file, 'void Shape::f()' a method
  // of the class "Shape".
  if (p.qualifierText.empty()) {
    FunctionDeclaration function;
    function.name = p.declaratorText;
    function.type = WithTrailingReturnType(p.typeText, trailingType);
    function.parameters = parameters;
    function.body = body;
    function.isExtern = g_state.externSeen;
    function.linkage = g_state.linkageText;
    function.isInline = p.inlineSeen;
    function.isTemplate = p.templateSeen;
    function.templateParameters = p.templateParameters;
    function.templateArguments = p.templateArguments;
    function.hasThrowList = hasThrowList;
    function.throwList = throwList;
    CollectCommentsFor(BuildMethodDeclarationText(ob_, function));
    // EndDeclaration leaves both in place, so they are cleared here once the function has used
    // them.
    g_state.externSeen = false;
    g_state.linkageText.clear();
  } else {
    MethodDeclaration method;
    method.cls = ob_.model.FindClassByQualifiedName(p.qualifierText);
    method.name = p.declaratorText;
    method.access = kAccessDefinedOutside;
    // 'EXPORT void Shape::draw()' has the return type "void": the macro says nothing about the
    // type. A trailing type then takes the place of "auto".
    method.returnType = WithTrailingReturnType(DropSpecifierMacros(p.typeText), trailingType);
    method.parameters = parameters;
    method.body = body;
    method.isConst = isConst;
    method.isInline = p.inlineSeen;
    method.isTemplateMember = p.templateSeen;
    method.templateParameters = p.templateParameters;
    method.templateArguments = p.templateArguments;
    method.initializers = initializers;
    method.hasThrowList = hasThrowList;
    method.throwList = throwList;
    // A method whose class is not in the model is read to its end but leaves no entry.
    Slot* slot = method.cls ? ob_.operations.AddOrUpdateMethod(method) : nullptr;
    if (slot && ob_.options.assignComments) {
      // A definition outside the class fills the implementation comment, apart from the comment of
      // the declaration.
      CharString& comment = slot->ImplementationCommentBuffer();
      SessionOf(ob_).TakeCollectedComment(comment);
    }
  }
  EndDeclaration();
  token_.clear();
  // After a missing ";" the stream goes back to before the word that did not fit, so that it
  // begins the next declaration. This comes last, when the state is already clear.
  if (handBack) stream_.Seek(offset);
}

void FileScopeParser::Initializer() {
  PendingDeclaration& p = P();
  // For 'int count = 3;' the pending word is the name. After 'int a[2] = ...' ArrayBound has
  // already set the declarator, and an empty pending word remains.
  if (p.declaratorText.empty()) {
    p.declaratorText = p.pendingWord;
  } else {
    FoldPendingWord();
  }
  std::string value;
  ReadBalancedBlock(ob_.tokens, stream_, value, ";");
  p.initializerText = value;
  // With a qualifier the value belongs to a member of a class; without one, to a variable of the
  // file.
  if (!p.qualifierText.empty()) {
    // 'int Shape::count = 0;'
    Slot* slot = AddGlobalDeclaration(ob_, p.typeText, p.qualifierText, p.declaratorText,
                                      p.arrayText, p.initializerText);
    if (slot && ob_.options.assignComments) {
      CharString& comment = slot->CommentBuffer();
      SessionOf(ob_).TakeCollectedComment(comment);
    }
  } else {
    ExternDeclaration declaration;
    declaration.name = p.declaratorText;
    declaration.type = p.typeText;
    declaration.arrayBounds = p.arrayText;
    declaration.initializer = p.initializerText;
    declaration.isExtern = g_state.externSeen;
    declaration.templateArguments = p.templateArguments;
    CollectCommentsFor(AddExternDeclaration(ob_, declaration));
    g_state.externSeen = false;
    g_state.linkageText.clear();
  }
  EndDeclaration();
  token_.clear();
}

// Bounds are collected without the outer brackets: 'grid[3][4]' gives "3" and then "3][4".
void FileScopeParser::ArrayBound() {
  PendingDeclaration& p = P();
  if (p.declaratorText.empty() && !p.pendingWord.empty()) p.declaratorText = p.pendingWord;
  std::string bound;
  ReadBalancedBlock(ob_.tokens, stream_, bound, "[");
  // A blank stands for an open bound, so that 'int a[];' still has a bounds text and is not
  // mistaken for a plain variable.
  if (bound.empty()) bound = " ";
  if (!p.arrayText.empty()) p.arrayText += "][";
  p.arrayText += bound;
  // The name is in the declarator now. Left pending, it would be folded into the type when the ";"
  // or "=" arrives.
  p.pendingWord.clear();
  token_.clear();
}

// A class head and body the model does not take: read past them whole.
void FileScopeParser::SkipClassBody(bool withBases) {
  std::string skipped;
  // With bases the stream still stands before the "{", so the base list is passed first; otherwise
  // the "{" has been read already.
  if (withBases) ReadBalancedText(ob_.tokens, stream_, skipped, "{");
  ReadBalancedBlock(ob_.tokens, stream_, skipped, "{");
  EndDeclaration();
  token_.clear();
}

// Called at the ":" of a base list or at the "{". It settles the name, finds or makes the class,
// nests it where its qualifiers say, reads the bases and then the body. A specialization, or a
// second body for the same class, is reported and read past.
void FileScopeParser::ClassHead(bool withBases) {
  PendingDeclaration& p = P();
  if (!g_pendingWordArguments.empty()) {
    // 'template <> class Traits<int> { ... };': the model has one class for a name.
    ReportSkippedDeclaration(ob_.errors, "a specialization of a class template");
    SkipClassBody(withBases);
    return;
  }
  // Must run before the name is taken: in 'class Shape final {' the pending word is "final", and
  // "Shape" is still the last word of the head text.
  TakeClassNameBeforeFinal(ob_.tokens, p.typeText, p.pendingWord);
  std::string name = p.pendingWord.empty() ? LoadResourceString(kUnnamedText) : p.pendingWord;
  ClassType* classType = p.classType;
  ModelClass* enclosing = EnclosingClassOfHead(ob_, name);
  ModelClass* cls = ob_.operations.FindOrCreateClassFromDeclaration(
      name, classType, p.templateSeen, p.templateParameters, true, p.inForwardsSection,
      p.persistentSeen, p.typeText);
  if (cls && !SessionOf(ob_).RecordClassBody(cls)) {
    // 'namespace v1 { struct Task {...}; } namespace v2 { struct Task {...}; }': the model
    // holds one class of a name, so the second is not read over the first.
    ReportSkippedDeclaration(ob_.errors, "a second definition of the class " + name +
                                             " (the model keeps one class of a name, whatever its "
                                             "namespace)");
    SkipClassBody(withBases);
    return;
  }
  // A class that already has a declaring slot keeps its place.
  if (cls && !cls->GetDeclaringSlot()) AttachToEnclosingClass(ob_, *cls, name);
  // Qualifiers that stand for a class but name no forward declaration there.
  NestClassDefinedOutside(ob_, cls, enclosing);
  if (withBases) {
    ParseCommaList(ob_, token_, stream_, cls);
    if (!StandsFor("{")) ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, "{");
  }
  // Done before the buffer is released below, since the text is gathered there. An empty buffer
  // leaves the comment that the class already has.
  if (ob_.options.assignComments && cls && MayChange(cls)) {
    const CharString* collected = SessionOf(ob_).GetActiveCommentBuffer();
    if (collected && !collected->IsEmpty()) cls->AssignComment(collected->View());
  }
  SessionOf(ob_).SetActiveCommentBuffer(nullptr);
  ParseClassBody(ob_, token_, stream_, cls, classType);
  // Must come before the step below: it clears the state, and the token left by the body has to
  // become the first word of the next declaration.
  EndDeclaration();
  // What follows the body ('};', 'x, y;') is read afresh.
  if (!token_.empty()) FileScopeGenericStep(token_);
  token_.clear();
}

// The three kinds of brackets share one depth, and only a ";" at depth 0 ends the declaration: in
// 'x { a; };' the first one stands at depth 1 and is passed over.
void FileScopeParser::SkipDeclaration() {
  int depth = 0;
  for (;;) {
    const int64_t offset = stream_.GetOffset();
    if (Next() == TokenKind::End) break;
    if (token_ == "(" || token_ == "[" || StandsFor("{")) ++depth;
    if ((token_ == ")" || token_ == "]") && depth > 0) --depth;
    if (StandsFor("}")) {
      if (depth == 0) {
        // This "}" closes a block around the declaration. It is given back so that WordChain can
        // count the block as closed.
        stream_.Seek(offset);
        break;
      }
      --depth;
    }
    if (depth == 0 && token_ == ";") break;
  }
  EndDeclaration();
  token_.clear();
}

void FileScopeParser::Using() {
  const UsingDeclaration use = ReadUsingDeclaration(ob_.tokens, stream_);
  // Read before EndDeclaration, which clears it.
  const bool isTemplate = P().templateSeen;
  EndDeclaration();
  token_.clear();
  // Without its ";" the declaration is incomplete, and nothing of it is recorded.
  if (use.ended) return;
  if (!use.isAlias) {
    AddUserEntryElement(ob_, use.text + "\n");
    return;
  }
  // 'using Id = int;' becomes "int Id" and is taken in as a typedef. An alias template gets an
  // empty text on purpose, which leads to the report below.
  const std::string declaration = isTemplate ? std::string() : AliasAsTypedef(use);
  if (declaration.empty()) {
    ReportSkippedDeclaration(
        ob_.errors, isTemplate ? "an alias template" : "an alias of a function or array type");
    return;
  }
  ImportTypedefDatatype(ob_, declaration, use.name);
}

void FileScopeParser::OpenBlock() {
  // 'namespace N {': kept as it stands; its "}" is kept too.
  PendingDeclaration& p = P();
  FoldPendingWord();
  std::string text = TrimmedText(p.typeText);
  if (!text.empty()) text += ' ';
  text += "{";
  // Counted so that the matching "}" is recognised in WordChain; several blocks may be open at
  // once.
  ++g_state.openBlocks;
  AddUserEntryElement(ob_, text);
  EndDeclaration();
  token_.clear();
}

// The order of the tests matters: attributes and "decltype" come first, then keywords, then
// punctuation, then framework words. A token that none of them takes becomes the pending word. A
// return means the token has been dealt with.
void FileScopeParser::WordChain(TokenKind kind) {
  PendingDeclaration& p = P();
  if (kind == TokenKind::Hash) {
    HandlePreprocessorLine(ob_, token_, stream_);
    return;
  }
  if (kind == TokenKind::String || kind == TokenKind::CharLiteral || kind == TokenKind::UserEntry) {
    HandleFileScopeLiteral(ob_, token_);
    return;
  }
  if (kind != TokenKind::Word && kind != TokenKind::Punctuation) {
    FileScopeGenericStep(token_);
    return;
  }
  // Taken out before the "(" is looked at; otherwise 'alignas(8)' would be read as a function with
  // parameters.
  if (SkipAttribute(ob_.tokens, token_, stream_)) return;
  // The whole 'decltype(...)' is stepped in as one type word, so its parenthesis never reaches
  // FunctionDeclarator.
  if (std::string type = ReadDecltype(ob_.tokens, token_, stream_); !type.empty()) {
    FileScopeGenericStep(type);
    token_.clear();
    return;
  }
  if (StandsFor("using") && !p.classHeadPending && p.typeText.empty() && p.pendingWord.empty()) {
    Using();
    return;
  }
  if (ClassType* type = ob_.model.FindClassType(token_)) {
    // POET's "index" is a class-type word only where a declaration begins.
    if (type->GetKind() != ClassType::PoetIndex || Idle()) {
      if (!p.classHeadPending && !p.operatorSeen && p.declaratorText.empty()) {
        // 'QT_BEGIN_NAMESPACE class A': the words before were macros without ";".
        FoldPendingWord();
        const std::string words = TrimmedText(p.typeText);
        bool macros = !words.empty();
        SourceStream scan(words);
        std::string word;
        while (macros && ScanSignificantToken(word, scan) != TokenKind::End) {
          // A single specifier is enough to keep the words: in 'static struct Node n;' they belong
          // to the declaration and must not be split off as a macro line.
          if (IsSpecifierWord(ob_.tokens, word)) macros = false;
        }
        if (macros) {
          AddUserEntryElement(ob_, words + "\n");
          p.typeText.clear();
          p.pendingWord.clear();
        }
      }
      // The class key joins neither the type nor the pending word; classType carries it, so
      // typeText holds only what stands between the key and the name.
      p.classType = type;
      p.classHeadPending = true;
      StartDescription(ob_);
      return;
    }
  }
  if (token_ == "static_assert" && Idle()) {
    std::string rest;
    // A text that ends before the ";" is dropped, not kept as half an assertion.
    if (ReadBalancedText(ob_.tokens, stream_, rest, ";") != TokenKind::End) {
      AddUserEntryElement(ob_, "static_assert" + TrimmedText(rest) + ";\n");
    }
    EndDeclaration();
    token_.clear();
    return;
  }
  if (StandsFor("typedef")) {
    ParseTypedef(ob_, nullptr, kAccessDefinedOutside, token_, stream_, nullptr);
    EndDeclaration();
    token_.clear();
    return;
  }
  if (StandsFor("enum")) {
    // Any other answer means that no complete enumeration was taken: the keyword then stays as a
    // plain word of the type.
    if (ParseEnum(ob_, nullptr, kAccessDefinedOutside, token_, stream_, nullptr) == 1) {
      EndDeclaration();
      token_.clear();
    } else {
      FileScopeGenericStep("enum");
    }
    return;
  }
  if (StandsFor("inline")) {
    p.inlineSeen = true;
    return;
  }
  if (StandsFor("template")) {
    // Set for 'template <>' too, whose parameter text is empty, so the flag and not the text tells
    // that there was a head.
    p.templateSeen = true;
    Next();
    ExpectWord(ob_.errors, ob_.tokens.Keywords(), token_, "<");
    std::string parameters;
    ReadBalancedArguments(ob_.tokens, stream_, parameters, "<");
    p.templateParameters = parameters;
    // Read here because its words would otherwise be collected as part of the type.
    SkipRequiresClause(ob_.tokens, stream_);
    token_.clear();
    return;
  }
  if (StandsFor("extern")) {
    Extern();
    return;
  }
  if (StandsFor("operator")) {
    // For 'bool operator+(' the type becomes "bool" and "operator" waits. The next step moves it
    // to the declarator with "+" pending, and the "(" joins the two.
    p.operatorSeen = true;
    p.operatorSymbolPending = true;
    FoldPendingWord();
    p.pendingWord = token_;
    return;
  }
  if (token_ == ";") {
    Semicolon();
    return;
  }
  if (token_ == "::") {
    Qualifier();
    return;
  }
  if (token_ == "(") {
    FunctionDeclarator();
    return;
  }
  // After "operator" this sign is the operator's symbol, not the start of a value, and goes on to
  // the generic step.
  if (token_ == "=" && !p.operatorSeen) {
    Initializer();
    return;
  }
  if (token_ == "[" && !p.operatorSeen) {
    ArrayBound();
    return;
  }
  if (token_ == "[") {
    // For 'operator[]' the name moves to the declarator and the "[" waits; the "]" that follows
    // pushes it on in the generic step.
    if (p.declaratorText.empty()) {
      p.declaratorText = p.pendingWord;
      p.pendingWord = "[";
      return;
    }
  } else if (token_ == "}" || TokenStandsFor(ob_.tokens, token_, "}")) {
    // Closes the innermost block that was kept as text, and its "}" is kept likewise. With no
    // block open, the token goes on as an ordinary word.
    if (g_state.openBlocks > 0) {
      --g_state.openBlocks;
      AddUserEntryElement(ob_, "}");
      g_state.linkageText.clear();
      EndDeclaration();
      token_.clear();
      return;
    }
  } else if (StandsFor(":") && p.classHeadPending) {
    ClassHead(true);
    return;
  } else if (ob_.model.IsPoetMode() && p.classHeadPending && token_ == "of") {
    ClassHead(true);
    return;
  } else if (StandsFor("{")) {
    // Function bodies do not come here, as FunctionDeclarator reads them; without a class head the
    // brace opens a block such as a namespace.
    if (p.classHeadPending) {
      ClassHead(false);
    } else {
      OpenBlock();
    }
    return;
  } else if (token_ == "<" && p.operatorSeen && !p.operatorSymbolPending &&
             !p.pendingWord.empty() && IsWordChar(p.pendingWord.back())) {
    // 'Quat<T>::operator Matrix<3, 3, T>()': the arguments of the conversion's type.
    std::string arguments;
    // Where the "<" opens no argument list, the rest cannot be sorted into type and name, so the
    // whole declaration is reported and dropped.
    if (!ReadTemplateArguments(ob_.tokens, stream_, arguments)) {
      ReportSkippedDeclaration(ob_.errors, "a \"<\" that opens no template argument list");
      SkipDeclaration();
      return;
    }
    p.pendingWord += "<" + arguments + ">";
    token_.clear();
    return;
  } else if (token_ == "<" && !p.operatorSeen) {
    std::string arguments;
    if (!ReadTemplateArguments(ob_.tokens, stream_, arguments)) {
      ReportSkippedDeclaration(ob_.errors, "a \"<\" that opens no template argument list");
      SkipDeclaration();
      return;
    }
    // The arguments belong to the word before them ('const QList<int>&').
    p.pendingWord += '<';
    p.pendingWord += arguments;
    p.pendingWord += '>';
    // Kept a second time on its own, so that Qualifier can cut the arguments off the word and a
    // class head can tell a specialization. The next ordinary word clears it.
    g_pendingWordArguments = arguments;
    token_.clear();
    return;
  } else if (token_ == "~" && !p.operatorSeen) {
    // The name is made one word here, and its leading "~" keeps FunctionDeclarator from taking
    // '~Shape()' for a macro call.
    FoldPendingWord();
    p.declaratorText = "~";
    Next();
    p.declaratorText += token_;
    p.pendingWord.clear();
    token_.clear();
    return;
  }
  // Asked last, so a framework word is looked for only when no rule of the language has taken the
  // token.
  if (HandleFrameworkWord(ob_, token_, stream_)) return;
  FileScopeGenericStep(token_);
}

}  // namespace

// Gives the state itself, not a copy: the handlers for markers and "#" lines change it through
// this reference.
FileScopeState& GetFileScopeState() {
  return g_state;
}

// The set of commented instances goes too: pointers from an earlier run would keep the next run
// from collecting comments for them.
void ResetFileScopeState() {
  g_state = FileScopeState{};
  g_commented.clear();
}

ScopedFileScopeState::ScopedFileScopeState(ImportContext& ob)
    : objectbase_(ob), saved_(std::move(g_state)) {
  // A moved-from state holds unspecified text, so it is set anew before the nested parse begins.
  g_state = FileScopeState{};
  SessionOf(ob).HoldActiveCommentBuffer();
}

ScopedFileScopeState::~ScopedFileScopeState() {
  // Done in the destructor, so the outer declaration comes back on every way out of the scope,
  // together with the comment buffer held by the constructor.
  g_state = std::move(saved_);
  SessionOf(objectbase_).RestoreHeldCommentBuffer();
}

// Clears what belongs to one declaration. The section flags, the count of open blocks and the
// "extern" state outlast it, so whoever uses up "extern" must clear it.
void EndDeclaration() {
  PendingDeclaration& p = P();
  p.typeText.clear();
  p.pendingWord.clear();
  p.declaratorText.clear();
  p.initializerText.clear();
  p.qualifierText.clear();
  p.templateArguments.clear();
  p.templateParameters.clear();
  p.arrayText.clear();
  p.operatorSeen = false;
  p.inlineSeen = false;
  p.classHeadPending = false;
  p.templateSeen = false;
  p.transientSeen = false;
  p.dependSeen = false;
  p.persistentSeen = false;
  g_pendingWordArguments.clear();
}

// Shifts by one word: the pending word moves into the type and the new one takes its place. For
// 'unsigned int n' the type is "unsigned int" with "n" pending. After "operator" the words go to
// the declarator instead, as they are parts of the name.
void FileScopeGenericStep(const std::string& token) {
  PendingDeclaration& p = P();
  if (p.operatorSeen) {
    if (p.operatorSymbolPending) {
      // The first word after "operator" is set off with a blank when a declarator already exists;
      // later ones are joined by the rule of JoinWord.
      if (p.declaratorText.empty()) {
        p.declaratorText = p.pendingWord;
      } else {
        p.declaratorText += ' ';
        p.declaratorText += p.pendingWord;
      }
    } else {
      JoinWord(p.declaratorText, p.pendingWord);
    }
    p.pendingWord = token;
    p.operatorSymbolPending = false;
    return;
  }
  FoldPendingWord();
  p.pendingWord = token;
  // The new word has no arguments yet; those recorded belonged to the word just folded.
  g_pendingWordArguments.clear();
}

// Comments and markers are handled without touching the words collected so far, so they may stand
// in the middle of a declaration. Everything else goes to a parser made for this one token.
void ParseFileScopeToken(ImportContext& ob, std::string& token, SourceStream& stream,
                         TokenKind kind) {
  switch (kind) {
    case TokenKind::Blank:
      return;
    case TokenKind::Comment:
      HandleFileScopeComment(ob, token);
      return;
    case TokenKind::MetaMarker:
    case TokenKind::EndMarker:
      HandleMarker(ob, token, kind);
      return;
    default:
      break;
  }
  FileScopeParser parser(ob, token, stream);
  parser.WordChain(kind);
}

}  // namespace zuv
