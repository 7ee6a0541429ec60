/*
 * Decides whether a word names a type and which slot kind a type text denotes. Fixed kinds come
 * from a table whose index is the kind number returned, so its order must not change; class,
 * datatype and slot-type names come from the caller's TypeNameSource.
 */
#include "foundation/word_text.h"
#include "scanner/class_lookup.h"

#include <string>

#include "scanner/cpp_scanner.h"

namespace zuv {

namespace {

struct SlotKindName {
  std::string_view name;
  std::string_view spelling;
};

// Kinds 0-25: kind name and C++ spelling (empty where a kind has none).
constexpr SlotKindName kSlotKinds[26] = {
    {"integer", "int"},
    {"float", "float"},
    {"char", "char"},
    {"pointer to char", "char *"},
    {"reference", "reference"},
    {"method", "method"},
    {"long integer", "long"},
    {"userdefined", ""},
    {"member class", ""},
    {"signed char", "signed char"},
    {"unsigned char", "unsigned char"},
    {"short", "short"},
    {"unsigned short", "unsigned short"},
    {"unsigned int", "unsigned int"},
    {"unsigned long", "unsigned long"},
    {"double", "double"},
    {"long double", "long double"},
    {"datatype", ""},
    {"userdefined", ""},
    {"{{AFX_MSG", ""},
    {"}}AFX_MSG", ""},
    {"comment", ""},
    {"preproc", ""},
    {"include", ""},
    {"userentry", ""},
    {"class", ""},
};

}  // namespace

bool IsKnownTypeName(const TypeNameSource& types, std::string_view name) {
  return types.IsClassName(name) || types.IsDatatypeName(name);
}

bool IsBuiltInTypeName(const TypeNameSource& types, std::string_view word) {
  static constexpr std::string_view kBuiltIn[] = {"char",     "short", "int",    "long",
                                                  "unsigned", "float", "double", "void"};
  for (std::string_view b : kBuiltIn) {
    if (word == b) return true;
  }
  return IsKnownTypeName(types, word);
}

int ResolveBaseTypeName(const TypeNameSource& types, std::string& text, bool& isReference) {
  Trim(text);
  isReference = false;
  // One '&' comes off before the lookups, so 'int &' becomes 'int' and gives 0 with isReference
  // set.
  if (!text.empty() && text.back() == '&') {
    isReference = true;
    text.pop_back();
    Trim(text);
  }
  // The first match wins, ahead of the class test: 'userdefined' gives 7 though entry 18 has the
  // same name, and a class called 'comment' gives 21.
  for (int kind = 0; kind < 26; ++kind) {
    if (text == kSlotKinds[kind].spelling || text == kSlotKinds[kind].name) return kind;
  }
  if (types.IsClassName(text)) return 8;
  // For a known class CFoo, 'CFoo *' loses its star and scans as the class alone, giving 4; 'CFoo
  // const *' does too, since further words are skipped. Any other token, such as the inner star of
  // 'CFoo **', gives 7 at once, without the slot-type test.
  if (!text.empty() && text.back() == '*') {
    SourceStream s(std::string_view(text).substr(0, text.size() - 1));
    std::string token;
    ScanSignificantToken(token, s);
    if (types.IsClassName(token)) {
      for (;;) {
        TokenKind k = ScanSignificantToken(token, s);
        if (k == TokenKind::End) return 4;
        if (k != TokenKind::Word) return 7;
      }
    }
  }
  if (types.IsSlotTypeName(text)) return 18;
  return 7;
}

}  // namespace zuv
