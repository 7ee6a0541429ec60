/*
 * Reads enum and typedef declarations at file scope and in class bodies and keeps them as
 * datatypes, either in the model's own list or in a slot of the class; a null class pointer
 * selects file scope. ParseEnum and ParseTypedef go through the tokens, work out the declared name
 * and pass the collected text to the functions that find or make the datatype. A typedef of an
 * unnamed struct is read twice, first as text to see what follows the body and then by the class
 * parser as a real class. Comment collection starts before the first token and ends with
 * AttachComment. ReadInitializerText stands apart: it reads an initializer list up to the function
 * body.
 */
#include "importer/typedef_parser.h"

#include "foundation/resource_text.h"
#include "foundation/word_text.h"
#include "importer/class_parser.h"
#include "importer/declaration_text.h"
#include "importer/import_helpers.h"
#include "importer/member_updates.h"
#include "importer/module_updates.h"
#include "model/datatype.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/slot.h"
#include "objectbase/import_options.h"
#include "objectbase/import_session.h"
#include "objectbase/objectbase_file.h"
#include "objectbase/objectbase_import.h"
#include "scanner/balanced_reader.h"
#include "scanner/keyword_matcher.h"
#include "scanner/syntax_check.h"
#include "scanner/token_layer.h"

#include <vector>

namespace zuv {

namespace {

// Resource text that serves as the base name for enums without a name; MakeUniqueName changes it
// until no datatype of the model has it.
constexpr int32_t kTypedefUnnamedText = 1132;

// A blank first when the text is not empty, then the piece.
void AppendPiece(std::string& text, std::string_view piece) {
  if (!text.empty()) text += ' ';
  text += piece;
}

// Where the first enum item of the text ends: its comma, or npos. A comma inside brackets,
// a comment or a literal belongs to the item ('A = f(1, 2)', '// a, b', 'C = \',\'').
size_t ItemEnd(std::string_view text) {
  constexpr size_t npos = std::string_view::npos;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '/' && (next == '/' || next == '*')) {
      const size_t end = next == '/' ? text.find('\n', i) : text.find("*/", i + 2);
      // A comment without an end takes up the rest of the text, so no comma after it can end the
      // item.
      if (end == npos) return npos;
      // Stops on the last character of the comment, since the loop adds one more.
      i = next == '/' ? end : end + 1;
    } else if (c == '"' || (c == '\'' && (i == 0 || !IsWordChar(text[i - 1])))) {
      // A quote after a digit separates digits ('1'000').
      size_t end = i + 1;
      while (end < text.size() && text[end] != c) end += text[end] == '\\' ? 2 : 1;
      // A backslash moves two characters on, so end can land one past the size; a test for
      // equality would miss that.
      if (end >= text.size()) return npos;
      i = end;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if ((c == ')' || c == ']' || c == '}') && depth > 0) {
      // The depth check in the condition keeps a stray closing bracket from making the depth
      // negative, which would hide all later commas.
      --depth;
    } else if (c == ',' && depth == 0) {
      return i;
    }
  }
  return npos;
}

void SetItems(Datatype& datatype, std::string_view body) {
  // The items are replaced as a whole, so reading the same enum again does not double them.
  datatype.Elements().DeleteAll();
  std::string_view rest = body;
  while (!rest.empty()) {
    const size_t comma = ItemEnd(rest);
    std::string_view piece = comma == std::string_view::npos ? rest : rest.substr(0, comma);
    // 'A = f(1, 2), B' gives 'A = f(1, 2)' and then 'B'. A comma as the very last character leaves
    // an empty rest and so adds no empty item.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    datatype.AddElement(Trim(piece));
  }
}

// The datatype's comment takes what was collected, and collects what follows.
void AttachComment(ImportContext& ob, Datatype* datatype) {
  // A class-scope datatype that was refused arrives here as null.
  if (!datatype || !ob.options.assignComments) return;
  CharString& comment = datatype->CommentBuffer();
  SessionOf(ob).TakeCollectedComment(comment);
}

// These words belong to a type, so they are not taken for the name that a declaration introduces.
bool IsTypeKeyword(std::string_view word) {
  for (std::string_view k : {"char", "short", "int", "long", "unsigned", "signed", "float",
                             "double", "void", "const", "volatile"}) {
    if (word == k) return true;
  }
  return false;
}

// The name a declarator declares: 'A::type value' -> "value", 'const* S' -> "S",
// '(*Compare)(int)' -> "Compare", 'Fn(int)' -> "Fn", 'T name[4]' -> "name". Qualifiers,
// cv-words, template arguments and the brackets of decltype and attributes name nothing.
std::string DeclaredName(const std::vector<std::string>& t, size_t from, size_t to) {
  // The index of the bracket that closes the one at open, or to when none does, which also ends
  // the caller's loop.
  auto closing = [&](size_t open, std::string_view o, std::string_view c) {
    int depth = 0;
    for (size_t i = open; i < to; ++i) {
      if (t[i] == o) ++depth;
      if (t[i] == c && --depth == 0) return i;
      // One token '>>' closes two levels: in 'map<int, list<int>>' the depth is 2 before it and 0
      // after it.
      if (o == "<" && t[i] == ">>" && (depth -= 2) <= 0) return i;
    }
    return to;
  };
  std::string last;
  for (size_t i = from; i < to; ++i) {
    const std::string& w = t[i];
    const bool next = i + 1 < to;
    if (IsWordChar(w.front())) {
      if ((w == "decltype" || w == "__attribute__" || w == "alignas" || w == "__declspec" ||
           w == "noexcept" || w == "throw") &&
          next && t[i + 1] == "(") {
        // Jumps to the closing bracket, so that words inside 'decltype(x)' or 'alignas(T)' are not
        // taken for the name.
        i = closing(i + 1, "(", ")");
      } else if (!(next && t[i + 1] == "::") && !IsTypeKeyword(w) && w != "typename" &&
                 w != "struct" && w != "class" && w != "union" && w != "enum") {
        // A later word replaces an earlier one: in 'size_type count' the type is noted first and
        // 'count' remains.
        last = w;
      }
    } else if (w == "<") {
      i = closing(i, "<", ">");
    } else if (w == "[" || w == ")") {
      return last;  // bounds, or the end of a declarator that stood in brackets
    } else if (w == "(") {
      // A bracket is either part of the declarator or starts a parameter list. A pointer or
      // reference mark right behind it, or a '::*' inside, shows the first, and the name is then
      // looked for inside.
      const size_t end = closing(i, "(", ")");
      bool mark = i + 1 < end &&
                  (t[i + 1] == "*" || t[i + 1] == "&" || t[i + 1] == "&&" || t[i + 1] == "^");
      for (size_t j = i + 1; !mark && j + 1 < end; ++j) {
        mark = t[j] == "::" && t[j + 1] == "*";  // 'int (Class::*member)'
      }
      if (mark) return DeclaredName(t, i + 1, end);
      if (end == i + 2 && IsWordChar(t[i + 1].front()) && end + 1 < to && t[end + 1] == "(") {
        return t[i + 1];  // 'void (Function)(State&)'
      }
      // The bracket holds parameters, so the name was the word before it, as in 'Fn(int)'.
      return last;
    }
  }
  return last;
}

std::string DeclaredName(std::string_view text) {
  SourceStream words(text);
  std::vector<std::string> tokens;
  std::string token;
  while (ScanSignificantToken(token, words) != TokenKind::End) tokens.push_back(token);
  return DeclaredName(tokens, 0, tokens.size());
}

// The next significant token of an enum's head: a conditional there reads as its first
// branch ('enum E\n#if X\n  : unsigned\n#endif\n{').
TokenKind NextHeadToken(ImportContext& ob, std::string& token, SourceStream& stream) {
  TokenKind kind = NextSignificantToken(ob.tokens, token, stream);
  // Several directives may follow one another, so the loop goes on until an ordinary token comes.
  while (kind == TokenKind::Hash) {
    SkipDirectiveInDeclaration(ob.tokens, stream);
    kind = NextSignificantToken(ob.tokens, token, stream);
  }
  return kind;
}

// Opens the collecting whose text AttachComment takes; both parsers call it before they read their
// first token.
void StartTypedefDescription(ImportContext& ob) {
  SessionOf(ob).CollectDescription();
}

// The class-scope datatype slot of that name, found or made; null when it may not be
// changed.
Slot* DatatypeSlot(ModelClass* cls, std::string_view name, int32_t access, ObjectList* oldMembers,
                   bool& created) {
  created = false;
  if (!MayChange(cls)) return nullptr;
  Slot* slot = cls->FindSlot(name);
  if (slot && !MayChange(slot)) {
    // The declaration is still in the source, so the slot is taken off the list of members to be
    // deleted even though it stays unchanged.
    LeaveOldMembers(oldMembers, slot);
    return nullptr;
  }
  if (!slot) {
    slot = new Slot(cls);
    slot->SetKind(SlotKind::kDatatype);
    slot->SetName(name);
    created = true;
  }
  slot->SetAccess(access);
  // The slot was found by name alone and may be a member of another kind; without a datatype of
  // its own it cannot hold the declaration.
  return slot->GetOwnDatatype() ? slot : nullptr;
}

// A file-scope datatype of that name, found (when it may be changed) or made.
Datatype* FileScopeDatatype(ImportContext& ob, std::string_view name, bool& refused) {
  refused = false;
  if (Datatype* existing = ob.model.FindDatatype(name)) {
    if (!MayChange(existing)) {
      // Tells the caller to leave the returned datatype as it is; the pointer alone looks the same
      // as for one that may be changed.
      refused = true;
      return existing;
    }
    return existing;
  }
  // Goes into the list without a name. The callers have to set the name, or the next lookup by
  // name would miss it.
  auto* datatype = new Datatype(&ob.model, ModuleBeingImported(ob));
  datatype->SetObjectbase(&ob.model);
  ob.model.GetDatatypeList().Append(datatype);
  return datatype;
}

void FinishDatatype(ImportContext& ob, Datatype& datatype) {
  // A datatype that was there before moves as well, so it belongs to the module in which it was
  // read last.
  if (ModuleBeingImported(ob)) datatype.MoveToModule(ModuleBeingImported(ob));
  datatype.SetLibraryType(GetImportAsLibrary() ? 1 : 0);
  datatype.Touch();
  ob.model.SetModified();
}

// The class that 'typedef struct { ... } Name;' stands for: the stream stands after its
// "{" and is left after its "}".
void ReadTypedefClass(ImportContext& ob, ModelClass* enclosing, int32_t access,
                      const std::string& keyword, const std::string& name,
                      const std::string& headText, SourceStream& stream, ObjectList* oldMembers) {
  ClassType* type = ob.model.FindClassType(keyword);
  std::string qualified = name;
  // Name inside Outer becomes 'Outer::Name', so it cannot be confused with a file-scope class of
  // the same name.
  if (enclosing) qualified = std::string(enclosing->GetQualifiedName().View()) + "::" + name;
  ModelClass* cls = ob.operations.FindOrCreateClassFromDeclaration(qualified, type, false, "", true,
                                                                   false, false, headText);
  // Nested before its body is read, so that the classes nested in it are looked up under
  // its own qualified name.
  if (enclosing) ImportNestedClassEntry(ob, cls, enclosing, access, oldMembers);
  // The "{" is already behind the stream, so the class parser starts with an empty token.
  std::string token;
  ParseClassBody(ob, token, stream, cls, type);
}

}  // namespace

// Returns 1 when the declaration has been dealt with and 0 when no body follows, as in 'enum Color
// value;'. After 0 the stream is back where it started, so the caller can read the text in another
// way; the token is not restored.
int ParseEnum(ImportContext& ob, ModelClass* cls, int32_t access, std::string& token,
              SourceStream& stream, ObjectList* oldMembers) {
  const int64_t offset = stream.GetOffset();
  StartTypedefDescription(ob);
  std::string name;
  TokenKind kind = NextSignificantToken(ob.tokens, name, stream);
  // 'enum class E' and 'enum struct E' are read as 'enum E'.
  const bool scoped = name == "class" || name == "struct";
  if (scoped) kind = NextSignificantToken(ob.tokens, name, stream);
  // Attributes can stand in a row, so reading goes on until a token is not one.
  while (SkipAttribute(ob.tokens, name, stream))
    kind = NextSignificantToken(ob.tokens, name, stream);
  if (!TokenStandsFor(ob.tokens, name, "{") && name != ":") {
    ExpectTokenKind(ob.errors, kind, TokenKind::Word, name);
    // From here on name is a candidate and token is what follows it; that next token decides
    // whether the candidate was a macro.
    NextHeadToken(ob, token, stream);
    // 'enum DEPRECATED("x") Type {', 'enum EXPORT Type {': the macro names no enum.
    for (int macros = 0; kind == TokenKind::Word && macros < 8; ++macros) {
      if (token == "(") {
        std::string arguments;
        if (ReadBalancedBlock(ob.tokens, stream, arguments, "(") == TokenKind::End) break;
        // Remembers the place behind the macro's arguments, because the next token may already be
        // the "{" or ":" of an enum without a name and must then be read again.
        const int64_t after = stream.GetOffset();
        if (NextHeadToken(ob, token, stream) != TokenKind::Word ||
            TokenStandsFor(ob.tokens, token, "{")) {
          // 'enum MACRO(x) {' or 'enum MACRO(x) : int {': an enum without a name.
          stream.Seek(after);
          NextHeadToken(ob, token, stream);
          CharString unique(LoadResourceString(kTypedefUnnamedText));
          while (ob.model.FindDatatype(unique.View())) unique = MakeUniqueName(unique);
          name = unique.Str();
          break;
        }
        name = token;
        NextHeadToken(ob, token, stream);
      } else if (!token.empty() && IsWordChar(token.front()) &&
                 !TokenStandsFor(ob.tokens, token, "{") && IsMacroStyle(name)) {
        // Moves on only from a name in macro style. In 'enum Color value;' Color is not one, so
        // the loop stops and 'value' does not become the enum's name.
        name = token;
        NextHeadToken(ob, token, stream);
      } else {
        break;
      }
    }
  } else {
    // In 'enum {' or 'enum : int {' the token read as a name is really what follows it, so it is
    // moved over before a name is made up.
    token = name;
    CharString unique(LoadResourceString(kTypedefUnnamedText));
    while (ob.model.FindDatatype(unique.View())) unique = MakeUniqueName(unique);
    name = unique.Str();
  }
  bool based = false;
  if (token == ":") {
    // The underlying type ('enum E : unsigned char') has no place in the model.
    based = true;
    // The words of the type are skipped, and the end of the text stops the loop as well.
    for (;;) {
      const TokenKind k = NextHeadToken(ob, token, stream);
      if (k == TokenKind::End || token == ";" || TokenStandsFor(ob.tokens, token, "{")) break;
    }
  }
  if (token == ";" && (scoped || based)) {
    // 'enum class E : int;' declares no enumerators.
    return 1;
  }
  if (!TokenStandsFor(ob.tokens, token, "{")) {
    // A plain 'enum E;' ends here too, since only scoped enums and those with an underlying type
    // are accepted without a body.
    stream.Seek(offset);
    return 0;
  }
  std::string body;
  // The body is read as one text; SetItems splits it into enumerators later.
  ReadBalancedBlock(ob.tokens, stream, body, "{");
  Datatype* datatype = cls ? AddEnumItems(ob, cls, access, name, body, oldMembers)
                           : ImportEnumDatatype(ob, name, body);
  AttachComment(ob, datatype);
  TokenKind after = NextSignificantToken(ob.tokens, token, stream);
  // 'enum Tag { L1, L2 } tag;': the names declared with it, of its type.
  while (after == TokenKind::Word && datatype) {
    if (cls) {
      DataMemberDeclaration member;
      member.cls = cls;
      member.name = token;
      member.access = access;
      // Taken from the datatype rather than the source, so variables of an enum without a name get
      // the made-up name as their type.
      member.type = datatype->GetName().Str();
      member.oldMembers = oldMembers;
      AddOrUpdateDataMember(ob, member);
    } else {
      ExternDeclaration variable;
      variable.name = token;
      variable.type = datatype->GetName().Str();
      AddExternDeclaration(ob, variable);
    }
    after = NextSignificantToken(ob.tokens, token, stream);
    // In 'enum Tag { L1 } a, b;' the comma leads on to 'b'. The ';' after it ends the loop and is
    // then what ExpectWord looks for.
    if (token != ",") break;
    after = NextSignificantToken(ob.tokens, token, stream);
  }
  ExpectWord(ob.errors, ob.tokens.Keywords(), token, ";");
  return 1;
}

Datatype* ImportEnumDatatype(ImportContext& ob, std::string_view name, std::string_view body) {
  const std::string trimmed = TrimmedText(name);
  bool refused = false;
  Datatype* datatype = FileScopeDatatype(ob, trimmed, refused);
  if (refused || !datatype) return datatype;
  // An existing typedef of this name becomes an enum here, as the lookup goes by name and not by
  // kind.
  datatype->SetTypedef(0);
  datatype->SetName(trimmed);
  SetItems(*datatype, body);
  FinishDatatype(ob, *datatype);
  return datatype;
}

// The class-scope counterpart of ImportEnumDatatype. The datatype belongs to a slot, so
// FinishSlotUpdate does the closing work and no module is set on the datatype itself.
Datatype* AddEnumItems(ImportContext& ob, ModelClass* cls, int32_t access, std::string_view name,
                       std::string_view body, ObjectList* oldMembers) {
  const std::string trimmed = TrimmedText(name);
  bool created = false;
  Slot* slot = DatatypeSlot(cls, trimmed, access, oldMembers, created);
  if (!slot) return nullptr;
  Datatype* datatype = slot->GetOwnDatatype();
  datatype->SetTypedef(0);
  datatype->SetName(trimmed);
  SetItems(*datatype, body);
  (void)ob;
  FinishSlotUpdate(*slot, oldMembers);
  return datatype;
}

// For struct, union, enum or class it returns at once with the keyword in token and typeText
// untouched. Otherwise typeText collects the type and token is left on the first token behind it,
// normally the start of the declarator.
TokenKind ParseElaboratedType(ImportContext& ob, std::string& token, SourceStream& stream,
                              std::string& typeText) {
  TokenKind kind = NextSignificantToken(ob.tokens, token, stream);
  if (TokenStandsFor(ob.tokens, token, "struct")) return kStructKeyword;
  if (TokenStandsFor(ob.tokens, token, "union") || TokenStandsFor(ob.tokens, token, "enum") ||
      TokenStandsFor(ob.tokens, token, "class")) {
    return kUnionEnumClassKeyword;
  }
  if (kind != TokenKind::Word) return kind;
  ObjectbaseTypeNames types(ob);
  for (;;) {
    AppendPiece(typeText, token);
    kind = NextSignificantToken(ob.tokens, token, stream);
    if (token == "{") AppendPiece(typeText, "{");
    for (;;) {
      if (token == "<") {
        std::string arguments;
        ReadBalancedArguments(ob.tokens, stream, arguments, "<");
        // Arguments and qualifiers are joined without a blank. 'std::map<K, V>::iterator It' goes
        // round this inner loop until 'It' is neither '<' nor '::', and the type is then a single
        // piece.
        typeText += '<';
        typeText += arguments;
        typeText += '>';
        kind = NextSignificantToken(ob.tokens, token, stream);
      }
      // 'std::map<K, V>', 'Traits<T>::type': a qualified name is one piece of the type.
      if (token != "::") break;
      typeText += token;
      kind = NextSignificantToken(ob.tokens, token, stream);
      if (kind != TokenKind::Word) return kind;
      typeText += token;
      kind = NextSignificantToken(ob.tokens, token, stream);
    }
    // Goes on while the next word is a type name as well: 'unsigned long Count' takes the first
    // two words and stops at Count, if no type of that name is known yet.
    if (kind != TokenKind::Word || !IsBuiltInTypeName(types, token)) return kind;
  }
}

TokenKind ParseDeclarator(ImportContext& ob, std::string& token, SourceStream& stream,
                          std::string& declaratorText, std::string& name) {
  TokenKind kind = TokenKind::Word;
  // A token that is not empty was read by the caller and already belongs to the declarator.
  if (token.empty()) kind = NextSignificantToken(ob.tokens, token, stream);
  for (;;) {
    if (kind == TokenKind::End) return kind;
    if (token.rfind('(', 0) == 0) {
      // For '(*Compare)(int)' the '(' and the '*' are taken one by one, then Compare becomes the
      // name and ')(int)' the rest, in which DeclaredName finds nothing better.
      AppendPiece(declaratorText, token);
      kind = NextSignificantToken(ob.tokens, token, stream);
      continue;
    }
    if (token.rfind('*', 0) == 0 || token.rfind('&', 0) == 0) {
      AppendPiece(declaratorText, token);
      kind = NextSignificantToken(ob.tokens, token, stream);
      // A const may follow any of several pointer marks, as in '* const * p', so it is read
      // together with its mark.
      if (TokenStandsFor(ob.tokens, token, "const")) {
        AppendPiece(declaratorText, token);
        kind = NextSignificantToken(ob.tokens, token, stream);
      }
      continue;
    }
    name = token;
    AppendPiece(declaratorText, token);
    std::string rest;
    kind = ReadBalancedBlock(ob.tokens, stream, rest, ";");
    // 'T const& name', 'typename A::type name': the first word was still the type.
    if (std::string declared = DeclaredName(name + rest); !declared.empty()) name = declared;
    declaratorText += rest;
    return kind;
  }
}

// Apart from text that ends too early, it returns with ';' in token as if it had just been read,
// although the stream is already behind it. The caller can therefore treat each form of typedef
// alike.
TokenKind ParseTypedef(ImportContext& ob, ModelClass* cls, int32_t access, std::string& token,
                       SourceStream& stream, ObjectList* oldMembers) {
  StartTypedefDescription(ob);
  std::string typeText;
  std::string name;
  bool make = true;
  bool ended = false;  // the text ended inside the declaration
  const TokenKind kind = ParseElaboratedType(ob, token, stream, typeText);
  auto declarator = [&] {
    std::string text;
    if (ParseDeclarator(ob, token, stream, text, name) == TokenKind::End) ended = true;
    // Together with the declarator, typeText is the whole declaration between 'typedef' and ';'.
    AppendPiece(typeText, text);
  };
  if (kind == kStructKeyword || kind == kUnionEnumClassKeyword) {
    // ParseElaboratedType left the text empty for these keywords, so it starts here with the
    // keyword itself.
    typeText = token;
    const std::string keyword = token;
    std::string headText;  // 'struct ALIGN(64) Name': the macro call before the name
    TokenKind k = NextSignificantToken(ob.tokens, token, stream);
    if (k == TokenKind::Word) {
      name = token;
      AppendPiece(typeText, token);
      k = NextSignificantToken(ob.tokens, token, stream);
      if (token == "(") {
        std::string arguments;
        k = ReadBalancedBlock(ob.tokens, stream, arguments, "(");
        headText = name + "(" + arguments + ")";
        AppendPiece(typeText, "(" + arguments + ")");
        // What was read as the name turned out to be a macro call. It is kept in headText, and the
        // next word, if there is one, is the tag.
        name.clear();
        if (k != TokenKind::End) k = NextSignificantToken(ob.tokens, token, stream);
        if (k == TokenKind::Word) {
          name = token;
          AppendPiece(typeText, token);
          k = NextSignificantToken(ob.tokens, token, stream);
        }
      }
    }
    if (token == "{") {
      // Kept now, because the loop over the declarators below overwrites name.
      const bool tagged = !name.empty();
      const std::string tag = name;
      // What the declaration means depends on the tokens after the "}", so the body is first read
      // as text and its start is kept for a second reading as a class.
      const int64_t bodyStart = stream.GetOffset();
      AppendPiece(typeText, "{");
      std::string body;
      ReadBalancedBlock(ob.tokens, stream, body, "{");
      std::string items = body;
      body += '}';
      AppendPiece(typeText, body);
      std::vector<std::string> declarators;  // the tokens after the body
      for (;;) {
        k = NextSignificantToken(ob.tokens, token, stream);
        if (k == TokenKind::End) {
          ended = true;
          break;
        }
        if (token == ";") break;
        // The last word before the ';' remains, which in '} *P;' is P.
        if (k == TokenKind::Word) name = token;
        declarators.push_back(token);
        AppendPiece(typeText, token);
      }
      const bool oneName = declarators.size() == 1 && IsWordChar(declarators[0].front());
      if (!ended && oneName && TokenStandsFor(ob.tokens, keyword, "enum")) {
        // 'typedef enum { A, B } E;' is the enum E.
        Datatype* datatype = cls ? AddEnumItems(ob, cls, access, name, items, oldMembers)
                                 : ImportEnumDatatype(ob, name, items);
        AttachComment(ob, datatype);
        // The ';' was read by the loop above; it is set again for the caller.
        token = ";";
        return TokenKind::Punctuation;
      }
      // 'typedef struct P { ... } P;' names the class twice: in C++ that is the class alone.
      const bool ownName = tagged && oneName && declarators[0] == tag;
      // The test of declarators[1] is in range: the list is not empty, and when oneName is false
      // although the first token is a word there are at least two. '} A[4];' has a '[' there and
      // stays an ordinary typedef.
      if (!ended && (!tagged || ownName) && !declarators.empty() &&
          IsWordChar(declarators[0].front()) && (oneName || declarators[1] == ",") &&
          !TokenStandsFor(ob.tokens, keyword, "enum")) {
        // 'typedef struct { ... } P;' is the class P; further names are typedefs of it.
        const int64_t end = stream.GetOffset();
        stream.Seek(bodyStart);
        ReadTypedefClass(ob, cls, access, keyword, declarators[0], headText, stream, oldMembers);
        // The class parser has moved the stream, so it is set back behind the ';' that was already
        // read.
        stream.Seek(end);
        std::string rest;
        // Runs one step past the last token, so the last alias is finished without a comma. '} P,
        // *PP;' gives the tokens P , * PP; at i = 4 rest is '* PP', the alias is PP and the
        // declaration 'P * PP'.
        for (size_t i = 2; i <= declarators.size(); ++i) {
          if (i < declarators.size() && declarators[i] != ",") {
            AppendPiece(rest, declarators[i]);
            continue;
          }
          if (!rest.empty()) {
            const std::string alias = declarators[i - 1];
            const std::string declaration = declarators[0] + " " + rest;
            Datatype* datatype = cls ? AddTypedef(ob, cls, access, declaration, alias, oldMembers)
                                     : ImportTypedefDatatype(ob, declaration, alias);
            AttachComment(ob, datatype);
          }
          rest.clear();
        }
        token = ";";
        return TokenKind::Punctuation;
      }
    } else if (token.rfind(';', 0) == 0) {
      // 'typedef struct Tag;' introduces no new name, so nothing is made.
      make = false;
    } else {
      declarator();
    }
  } else if (kind == TokenKind::End) {
    make = false;
    ended = true;
  } else if (token.rfind(';', 0) == 0) {
    // 'typedef int Count;' where Count is known already: the last word is the name.
    const size_t blank = typeText.rfind(' ');
    const std::string last =
        blank == std::string::npos ? std::string() : typeText.substr(blank + 1);
    // For 'int Count' the last word is Count. For 'unsigned int' it is a type keyword and for a
    // single word it is empty, so neither gives a typedef.
    make = !last.empty() && IsWordChar(last.back()) && !IsTypeKeyword(last);
    if (make) name = last;
  } else {
    declarator();
  }
  if (make && !name.empty()) {
    Datatype* datatype = cls ? AddTypedef(ob, cls, access, typeText, name, oldMembers)
                             : ImportTypedefDatatype(ob, typeText, name);
    AttachComment(ob, datatype);
  }
  if (ended) {
    // Emptied so that the caller does not take an old token for part of the next declaration.
    token.clear();
    return TokenKind::End;
  }
  token = ";";
  return TokenKind::Punctuation;
}

Datatype* ImportTypedefDatatype(ImportContext& ob, std::string_view declaration,
                                std::string_view name) {
  const std::string trimmedName = TrimmedText(name);
  bool refused = false;
  Datatype* datatype = FileScopeDatatype(ob, trimmedName, refused);
  if (refused || !datatype) return datatype;
  datatype->SetTypedef(1);
  // The stored text includes the name, because a declarator such as '(*Compare)(int)' has it in
  // the middle and could not be put together from type and name.
  datatype->SetDeclaration(TrimmedText(declaration));
  datatype->SetName(trimmedName);
  FinishDatatype(ob, *datatype);
  return datatype;
}

Datatype* AddTypedef(ImportContext& ob, ModelClass* cls, int32_t access,
                     std::string_view declaration, std::string_view name, ObjectList* oldMembers) {
  (void)ob;
  std::string trimmed = TrimmedText(name);
  // Cuts one qualifier at a time: 'A::B::Name' becomes 'B::Name' and then 'Name', the form in
  // which the class's slots are looked up.
  for (size_t at = trimmed.find("::"); at != std::string::npos; at = trimmed.find("::")) {
    trimmed.erase(0, at + 2);
  }
  bool created = false;
  Slot* slot = DatatypeSlot(cls, trimmed, access, oldMembers, created);
  if (!slot) return nullptr;
  Datatype* datatype = slot->GetOwnDatatype();
  datatype->SetTypedef(1);
  datatype->SetDeclaration(TrimmedText(declaration));
  datatype->SetName(trimmed);
  FinishSlotUpdate(*slot, oldMembers);
  return datatype;
}

// Returns when it has read the "{" that opens the body, with the text before it in result, blanks
// and comments included. A "{" at the very start counts as the body, since last is still 0 then.
TokenKind ReadInitializerText(ImportContext& ob, SourceStream& stream, std::string& result) {
  result.clear();
  std::string token;
  std::string inner;
  char last = 0;  // the last character of the last token that is no blank or comment
  for (;;) {
    const TokenKind kind = NextTokenWithProgress(ob.tokens, token, stream);
    if (kind == TokenKind::End) return kind;
    if (kind == TokenKind::Hash) {
      // '#if' between two initializers: the first branch is the list.
      SkipDirectiveInDeclaration(ob.tokens, stream);
      continue;
    }
    const bool brace = TokenStandsFor(ob.tokens, token, "{");
    // After a name ('base{x}', 'List<int>{}') a "{" initializes; otherwise it opens the body.
    if (brace && !IsWordChar(last) && last != '>') return kind;
    if (brace || token == "(" || token == "[") {
      if (ReadBalancedBlock(ob.tokens, stream, inner, brace ? "{" : token) == TokenKind::End) {
        return TokenKind::End;
      }
      // Writes a plain brace even when the source used another token that stands for it.
      result += brace ? "{" : token;
      result += inner;
      result += ClosingTextOf(brace ? "{" : token);
      // Set for each kind of bracket, so that a "{" right after a finished initializer opens the
      // body: in 'base{x}, n(1) {' the first brace follows a word and the second a ')'.
      last = ')';
      continue;
    }
    result += token;
    // Blanks and comments do not count, so 'base {x}' is still read as an initializer.
    if (kind != TokenKind::Blank && kind != TokenKind::Comment && !token.empty()) {
      last = token.back();
    }
  }
}

}  // namespace zuv
