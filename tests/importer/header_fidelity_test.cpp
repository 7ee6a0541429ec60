// Real headers of the set-up's packages imported one at a time and compared with what
// clang's AST declares in each (facts files made by scripts/header_facts.py): classes,
// bases, data members with types, methods with return and parameter types, enums,
// enumerators and typedefs, names without namespaces. The figure of each kind is the
// share of clang's facts that the model holds. Declarations that a macro expansion makes
// are not in the header's text, the typedefs of a class template specialisation belong
// to a class the importer does not keep, and an alias template has no place in the model
// (it is skipped with a message): these are measured apart, and the thresholds hold
// without them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/resource_text.h"
#include "import_fixture.h"
#include "model/datatype.h"
#include "model/inheritance_link.h"
#include "model/slot_kind.h"
#include "objectbase/source_import.h"
#include "platform/ini_file.h"

namespace zuv::import_test {
namespace {

enum class FactKind { kClass, kBase, kMember, kMethod, kEnum, kEnumerator, kTypedef };

struct KindRow {
  FactKind kind;
  const char* word;
  // The least share that must be found; raise it as the parser learns more.
  double threshold;
};
const KindRow kKinds[] = {
    {FactKind::kClass, "class", 0.98},     {FactKind::kBase, "base", 0.96},
    {FactKind::kMember, "member", 0.96},   {FactKind::kMethod, "method", 0.99},
    {FactKind::kEnum, "enum", 0.95},       {FactKind::kEnumerator, "enumerator", 0.98},
    {FactKind::kTypedef, "typedef", 0.96},
};

using Fact = std::vector<std::string>;  // the kind word, then its fields

// 64-bit FNV-1a, as the facts script writes it.
uint64_t Fnv1a(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

bool IsIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Words that are no part of a declared type.
bool IsSpecifierWord(const std::string& word) {
  static const std::set<std::string> words = {
      "constexpr", "inline", "explicit", "static", "virtual", "friend",   "extern",
      "mutable",   "struct", "class",    "union",  "enum",    "typename", "consteval"};
  return words.count(word) != 0;
}

// A type as the facts spell it: no namespace or class qualifiers, no specifiers, no blanks.
std::string NormalType(const std::string& text) {
  std::vector<std::string> pieces;  // words and single other characters
  for (size_t i = 0; i < text.size();) {
    if (IsIdentifierChar(text[i])) {
      size_t end = i;
      while (end < text.size() && IsIdentifierChar(text[end])) ++end;
      pieces.push_back(text.substr(i, end - i));
      i = end;
    } else if (text.compare(i, 2, "::") == 0) {
      pieces.push_back("::");
      i += 2;
    } else {
      if (!std::isspace(static_cast<unsigned char>(text[i]))) pieces.push_back(text.substr(i, 1));
      ++i;
    }
  }
  std::vector<std::string> kept;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string& p = pieces[i];
    if (IsIdentifierChar(p[0]) && i + 1 < pieces.size() && pieces[i + 1] == "::") {
      ++i;  // a qualifier and its "::"
      continue;
    }
    if (p == "::" || IsSpecifierWord(p)) continue;
    kept.push_back(p);
    // clang spells a lone "unsigned" as "unsigned int".
    const std::string next = i + 1 < pieces.size() ? pieces[i + 1] : "";
    if (p == "unsigned" && next != "int" && next != "char" && next != "short" && next != "long")
      kept.push_back("int");
  }
  // 'Name<T> const&' is spelled 'const Name<T>&'.
  if (!kept.empty() && IsIdentifierChar(kept[0][0]) && kept[0] != "const" &&
      kept[0] != "volatile") {
    size_t end = 1;
    if (end < kept.size() && kept[end] == "<") {
      for (int depth = 0; end < kept.size(); ++end) {
        depth += kept[end] == "<" ? 1 : kept[end] == ">" ? -1 : 0;
        if (depth == 0) break;
      }
      ++end;
    }
    if (end < kept.size() && kept[end] == "const") {
      kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(end));
      kept.insert(kept.begin(), "const");
    }
  }
  std::string out;
  for (const std::string& p : kept) out += p;  // the facts drop every blank ("unsignedint")
  return out;
}

std::string ParameterTypes(const std::string& list);

// A parameter declared as a pointer to a function ('void (*setup)(const State& s)') as the
// facts spell its type ('void(*)(constState&)'); empty for any other parameter.
std::string FunctionPointerType(const std::string& part) {
  const size_t open = part.find('(');
  const size_t mark = part.find_first_not_of(" \t", open == std::string::npos ? 0 : open + 1);
  if (open == std::string::npos || mark == std::string::npos || part[mark] != '*') return {};
  const size_t close = part.find(')', mark);
  const size_t listOpen = part.find('(', close == std::string::npos ? part.size() : close);
  if (close == std::string::npos || listOpen == std::string::npos || part.back() != ')') return {};
  return NormalType(part.substr(0, open)) + "(*)(" +
         ParameterTypes(part.substr(listOpen + 1, part.size() - listOpen - 2)) + ")";
}

// The parameter list's types: default values and parameter names dropped.
std::string ParameterTypes(const std::string& list) {
  static const std::set<std::string> builtins = {
      "int",    "char",     "long",    "short",    "double",   "float",
      "bool",   "void",     "wchar_t", "char8_t",  "char16_t", "char32_t",
      "signed", "unsigned", "const",   "volatile", "auto"};
  std::vector<std::string> parts;
  std::string piece;
  int depth = 0;
  for (char c : list) {
    if (c == '<' || c == '(' || c == '[' || c == '{') ++depth;
    if (c == '>' || c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  if (!piece.empty()) parts.push_back(piece);
  std::string out;
  for (std::string part : parts) {
    depth = 0;
    for (size_t i = 0; i < part.size(); ++i) {
      if (part[i] == '<' || part[i] == '(') ++depth;
      if (part[i] == '>' || part[i] == ')') --depth;
      if (part[i] == '=' && depth == 0) {
        part.erase(i);
        break;
      }
    }
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.pop_back();
    if (const std::string pointer = FunctionPointerType(part); !pointer.empty()) {
      if (!out.empty()) out += ',';
      out += pointer;
      continue;
    }
    size_t start = part.size();
    while (start > 0 && IsIdentifierChar(part[start - 1])) --start;
    const std::string last = part.substr(start);
    std::string before = part.substr(0, start);
    // 'std::nullptr_t': a word after "::" is no parameter name.
    const size_t lastMark = before.find_last_not_of(" \t\n");
    const bool qualified = lastMark != std::string::npos && lastMark >= 1 &&
                           before.compare(lastMark - 1, 2, "::") == 0;
    const bool typeBefore = before.find_first_not_of(" \t\n") != std::string::npos && !qualified &&
                            NormalType(before) != "const" && NormalType(before) != "volatile";
    if (!last.empty() && typeBefore && !builtins.count(last)) part = before;
    const std::string type = NormalType(part);
    if (type.empty() || type == "void" || type == "...") continue;
    if (!out.empty()) out += ',';
    out += type;
  }
  return out;
}

// A typedef's declaration as the facts spell its type: a function type's own name and its
// parameters' names left out ('bool (*ReadFunc)(QIODevice &device)' -> 'bool(*)(QIODevice&)').
std::string TypedefType(std::string text, const std::string& name) {
  // 'struct Tag { ... } Name' is a typedef of 'Tag'.
  const size_t open = text.find('{');
  const size_t close = text.rfind('}');
  if (open != std::string::npos && close != std::string::npos && close > open) {
    text.erase(open, close + 1 - open);
  }
  // The name is the last of its words ('std::reverse_iterator<iterator> reverse_iterator').
  for (size_t at = text.rfind(name); at != std::string::npos;
       at = at == 0 ? std::string::npos : text.rfind(name, at - 1)) {
    const bool starts = at == 0 || !IsIdentifierChar(text[at - 1]);
    const size_t end = at + name.size();
    if (starts && (end == text.size() || !IsIdentifierChar(text[end]))) {
      text.erase(at, name.size());
      break;
    }
  }
  const size_t last = text.find_last_of(')');
  if (last != std::string::npos && text.find_first_not_of(" \t\n", last + 1) == std::string::npos) {
    int depth = 0;
    for (size_t i = last + 1; i-- > 0;) {
      if (text[i] == ')') ++depth;
      if (text[i] == '(' && --depth == 0) {
        std::string head = NormalType(text.substr(0, i));
        // 'void (Function)(State&)': the name's own brackets, left empty, are no part of it.
        if (head.size() > 2 && head.compare(head.size() - 2, 2, "()") == 0)
          head.resize(head.size() - 2);
        return head + "(" + ParameterTypes(text.substr(i + 1, last - i - 1)) + ")";
      }
    }
  }
  return NormalType(text);
}

std::string MemberType(const Slot& slot) {
  const int kind = slot.GetKind();
  const char* spelled = SlotKindCppSpelling(kind);
  std::string type;
  if (spelled && *spelled && kind != KindCode(SlotKind::kReference) &&
      kind != KindCode(SlotKind::kMemberClass) && kind != KindCode(SlotKind::kUserDefined)) {
    type = spelled;
    if (slot.IsReference()) type += '&';
  } else {
    type = slot.GetDatatypeText().Str();
    if (kind == KindCode(SlotKind::kUserDefined) && !slot.GetTemplateParameters().IsEmpty() &&
        type.find('<') == std::string::npos) {
      const size_t mark = type.find_first_of("*&");
      const std::string arguments = "<" + slot.GetTemplateParameters().Str() + ">";
      type.insert(mark == std::string::npos ? type.size() : mark, arguments);
    }
  }
  // A leading "const" is kept as the slot's flag ('const int n;').
  if (slot.IsConst() && NormalType(type).rfind("const", 0) != 0) type = "const " + type;
  // An array's bounds are kept apart ('int grid[10][20];' holds "10][20").
  const std::string bounds = slot.GetCardMax().Str();
  if (!bounds.empty() && bounds != "1") type += "[" + bounds + "]";
  return NormalType(type);
}

void AddDatatypeFacts(const Datatype& type, std::set<Fact>& facts) {
  const std::string name = type.GetName().Str();
  if (type.IsTypedef()) {
    facts.insert({"typedef", name, TypedefType(type.GetDeclaration().Str(), name)});
    return;
  }
  facts.insert({"enum", name});
  for (const EnumItem* item : type.Elements()) {
    // An item keeps the comments and preprocessor lines before its name.
    std::string text = item->GetText().Str();
    for (;;) {
      text.erase(0, text.find_first_not_of(" \t\n"));
      const bool line = text.rfind("//", 0) == 0 || text.rfind("#", 0) == 0;
      if (!line && text.rfind("/*", 0) != 0) break;
      const size_t end = line ? text.find('\n') : text.find("*/");
      text.erase(0, end == std::string::npos ? text.size() : end + (line ? 1 : 2));
    }
    size_t end = 0;
    while (end < text.size() && IsIdentifierChar(text[end])) ++end;
    facts.insert({"enumerator", name, text.substr(0, end)});
  }
}

// The class's own name, where no arguments follow it, with the given ones
// ('constLock&' -> 'constLock<M>&').
std::string WithOwnArguments(std::string text, const std::string& name,
                             const std::string& arguments) {
  const std::string spelled = NormalType(arguments);
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t end = at + name.size();
    if ((at > 0 && IsIdentifierChar(text[at - 1]) &&
         text.compare(at - std::min<size_t>(at, 5), 5, "const") != 0) ||
        (end < text.size() && (IsIdentifierChar(text[end]) || text[end] == '<'))) {
      continue;
    }
    text.insert(end, "<" + spelled + ">");
  }
  return text;
}

// What the model holds, as facts.
std::set<Fact> ModelFacts(Objectbase& ob) {
  std::set<Fact> facts;
  for (ModelClass* cls : ob.GetClassList()) {
    const std::string name = cls->GetName().Str();
    facts.insert({"class", name});
    // 'typedef struct X { ... } X;' declares the class X; in C++ the typedef adds no name.
    facts.insert({"typedef", name, name});
    for (const InheritanceLink* link : cls->SuperclassLinks()) {
      if (link->GetClass()) facts.insert({"base", name, link->GetClass()->GetName().Str()});
    }
    for (const Slot* slot : cls->Slots()) {
      const int kind = slot->GetKind();
      const std::string member = slot->GetName().Str();
      if (slot->IsMethod()) {
        const std::string ret =
            slot->IsConstructor() || slot->IsDestructor() ? "" : slot->GetReturnType().Str();
        const std::string parameters = ParameterTypes(slot->GetParameterList().Str());
        facts.insert({"method", name, member, NormalType(ret), parameters});
        if (cls->IsTemplate()) {
          // Inside its template the class's own name stands for 'Name<T>', as clang spells it.
          facts.insert({"method", name, member, NormalType(ret),
                        WithOwnArguments(parameters, name, cls->GetTemplateArgumentList().Str())});
        }
      } else if (kind == KindCode(SlotKind::kDatatype) && slot->GetOwnDatatype()) {
        AddDatatypeFacts(*slot->GetOwnDatatype(), facts);
        if (!slot->GetOwnDatatype()->IsTypedef()) facts.insert({"enum", member});
      } else if (kind < KindCode(SlotKind::kAfxMsgBegin) || kind == KindCode(SlotKind::kSlotType)) {
        facts.insert({"member", name, member, MemberType(*slot)});
      }
    }
  }
  for (const Datatype* type : ob.GetDatatypeList()) AddDatatypeFacts(*type, facts);
  return facts;
}

struct HeaderFacts {
  std::string header;
  int64_t size = 0;
  uint64_t hash = 0;
  std::set<Fact> facts;
  std::set<Fact> apartFacts;  // made by macro expansions, or in specialisations
};

// The facts drop every blank: "typename" is cut where it starts a word ('typenameA').
std::string WithoutTypenameWords(std::string text) {
  static const std::string word = "typename";
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) {
    // 'consttypenameA' is 'const typename A'.
    const bool afterConst = at >= 5 && text.compare(at - 5, 5, "const") == 0 &&
                            (at == 5 || !IsIdentifierChar(text[at - 6]));
    if (at > 0 && IsIdentifierChar(text[at - 1]) && !afterConst) {
      at += word.size();
      continue;
    }
    text.erase(at, word.size());
  }
  return text;
}

HeaderFacts ReadFacts(const std::filesystem::path& path) {
  HeaderFacts out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    Fact fact;
    std::stringstream fields(line);
    std::string field;
    while (std::getline(fields, field, '\t')) fact.push_back(field);
    const bool apart = !fact.empty() && (fact[0] == "macro" || fact[0] == "specialisation" ||
                                         fact[0] == "alias-template");
    if (apart) fact.erase(fact.begin());
    // A trailing empty field is dropped by getline: the arity tells it back.
    const size_t arity = fact.empty()          ? 0
                         : fact[0] == "method" ? 5
                         : fact[0] == "member" ? 4
                         : fact[0] == "header" ? 4
                         : fact[0] == "class"  ? 2
                         : fact[0] == "enum"   ? 2
                                               : 3;
    while (!fact.empty() && fact.size() < arity) fact.push_back("");
    if (fact.empty()) continue;
    // "typename" only says that a dependent name is a type ('typename A::type' is 'A::type'),
    // as the model's side reads it.
    if (fact[0] != "header") {
      for (size_t i = 2; i < fact.size(); ++i) fact[i] = WithoutTypenameWords(fact[i]);
    }
    if (fact[0] == "header") {
      out.header = fact[1];
      out.size = std::stoll(fact[2]);
      out.hash = std::stoull(fact[3], nullptr, 16);
    } else {
      (apart ? out.apartFacts : out.facts).insert(fact);
    }
  }
  // A fact that the text also spells counts as the text's.
  for (const Fact& fact : out.facts) out.apartFacts.erase(fact);
  return out;
}

double Share(int hits, int total) {
  return total ? static_cast<double>(hits) / total : 1.0;
}

std::string Joined(const Fact& fact) {
  std::string text;
  for (const std::string& field : fact) text += (text.empty() ? "" : " | ") + field;
  return text;
}

class HeaderFidelity : public ImportFixture {
 protected:
  HeaderFidelity() { session_.reset(); }
};

TEST_F(HeaderFidelity, RealHeadersAgainstClangsDeclarations) {
  const std::filesystem::path folder =
      std::filesystem::path(ZUV_SOURCE_DIR) / "tests/fixtures/header_facts";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".facts") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  std::map<std::string, std::pair<int, int>> found;  // kind word: found, of
  std::map<std::string, std::pair<int, int>> measuredApart;
  for (const auto& path : files) {
    const HeaderFacts expected = ReadFacts(path);
    SCOPED_TRACE(expected.header);
    std::string bytes;
    {
      std::ifstream in(expected.header, std::ios::binary);
      ASSERT_TRUE(in.good()) << "not installed; scripts/setup.sh installs its package";
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_TRUE(static_cast<int64_t>(bytes.size()) == expected.size &&
                Fnv1a(bytes) == expected.hash)
        << "the header changed: make its facts again with scripts/header_facts.py";

    Objectbase ob;
    ob.CppMacros() = ob_.CppMacros();
    ob.GetLayoutOptions().warnings = StoredFlag(false);
    SourceImportChoices choices;
    choices.mode = kImportSelectedOnly;
    ImportFiles(ob, {expected.header}, choices, nullptr);
    const std::set<Fact> model = ModelFacts(ob);
    std::map<std::string, std::pair<int, int>> here;
    // ZUV_FIDELITY_MISSES=1 lists what the model lacks, beside what it holds instead.
    const bool listMisses = std::getenv("ZUV_FIDELITY_MISSES") != nullptr;
    for (const Fact& fact : expected.facts) {
      auto& [hits, total] = here[fact[0]];
      ++total;
      const bool hit = model.count(fact) != 0;
      hits += hit;
      if (!hit && listMisses) std::printf("  missing: %s\n", Joined(fact).c_str());
    }
    for (const Fact& fact : expected.apartFacts) {
      auto& [hits, total] = measuredApart[fact[0]];
      ++total;
      hits += model.count(fact) != 0;
    }
    if (listMisses) {
      for (const Fact& fact : model) {
        if (!expected.facts.count(fact) && !expected.apartFacts.count(fact))
          std::printf("  model:   %s\n", Joined(fact).c_str());
      }
    }
    std::string line = path.filename().string() + ":";
    for (const auto& [kind, counts] : here) {
      line += " " + kind + " " + std::to_string(counts.first) + "/" + std::to_string(counts.second);
      found[kind].first += counts.first;
      found[kind].second += counts.second;
    }
    std::printf("%s\n", line.c_str());
    ob.GetModuleLists()->DeleteAllModules();
  }
  int allHits = 0;
  int allTotal = 0;
  int allMacroHits = 0;
  int allMacroTotal = 0;
  for (const KindRow& row : kKinds) {
    const auto [hits, total] = found[row.word];
    allHits += hits;
    allTotal += total;
    const double share = total ? static_cast<double>(hits) / total : 1.0;
    const auto [macroHits, macroTotal] = measuredApart[row.word];
    std::printf("%-10s %5d of %5d  %.2f (at least %.2f); with those apart %4d of %5d  %.2f\n",
                row.word, hits, total, share, row.threshold, hits + macroHits, total + macroTotal,
                Share(hits + macroHits, total + macroTotal));
    EXPECT_GE(share, row.threshold) << row.word;
    allMacroHits += macroHits;
    allMacroTotal += macroTotal;
  }
  std::printf("%-10s %5d of %5d  %.2f%*s; with those apart %4d of %5d  %.2f\n", "all", allHits,
              allTotal, Share(allHits, allTotal), 16, "", allHits + allMacroHits,
              allTotal + allMacroTotal, Share(allHits + allMacroHits, allTotal + allMacroTotal));
  services_.ClearMessages();
}

}  // namespace
}  // namespace zuv::import_test
