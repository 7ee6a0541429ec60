// Include guards: the symbol the writer uses, and taking an imported header's own guard
// out of its module again.
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "model/modules/include_blocker_symbol.h"
#include "model/modules/module.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "platform/paths.h"
#include "scanner/cpp_scanner.h"

namespace zuv {

namespace {

// "INC_" and the name without directory in upper case. Only letters, digits and
// underscores make an identifier: a "-" or a blank would end the symbol there, so every
// other character becomes "_". Merged tells whether one other than "." did.
std::string PlainSymbol(std::string_view fileName, bool& merged) {
  std::string directory;
  std::string name;
  SplitPath(fileName, directory, name);
  std::string symbol = "INC_";
  merged = false;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool word = u < 0x80 && (std::isalnum(u) || c == '_');
    if (!word && c != '.') merged = true;
    symbol += word ? static_cast<char>(std::toupper(u)) : '_';
  }
  return symbol;
}

// A mark of the exact name that stays the same from run to run (FNV-1a).
std::string NameMark(std::string_view fileName) {
  uint32_t hash = 2166136261u;
  for (char c : fileName) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string mark = "_";
  for (int shift = 28; shift >= 0; shift -= 4) mark += kDigits[(hash >> shift) & 0xF];
  return mark;
}

}  // namespace

CharString MakeIncludeBlockerSymbol(const Module& module) {
  if (!module.GetIncludeBlocker().IsEmpty()) return module.GetIncludeBlocker();
  const CharString fileName = module.GetFileName();
  bool merged = false;
  std::string symbol = PlainSymbol(fileName.View(), merged);
  // Another header whose name differs only in such characters would share the guard and
  // hide this one: the symbol then takes a mark of the name. Names that need no
  // replacement keep their plain symbol, so the common case looks at no other module.
  if (merged && module.GetLists()) {
    for (const Module* other : module.GetLists()->Modules()) {
      if (other == &module || !other->IsHeader() || other->GetFileName() == fileName) continue;
      bool ignored = false;
      const std::string theirs = other->GetIncludeBlocker().IsEmpty()
                                     ? PlainSymbol(other->GetFileName().View(), ignored)
                                     : other->GetIncludeBlocker().Str();
      if (theirs == symbol) {
        symbol += NameMark(fileName.View());
        break;
      }
    }
  }
  return CharString(symbol);
}

CharString MakeIncludeBlockerSymbol(std::string_view blocker, std::string_view fileName) {
  if (!blocker.empty()) return CharString(blocker);
  bool merged = false;
  return CharString(PlainSymbol(fileName, merged));
}

namespace {

// The significant tokens of a preprocessor element's text (at most three are needed).
std::vector<std::string> DirectiveWords(const ModuleElement& element) {
  std::vector<std::string> words;
  if (element.GetKind() != ModuleElementKind::kPreProcDefinition) return words;
  SourceStream stream(static_cast<const PreProcDefinition&>(element).GetText().View());
  std::string token;
  while (words.size() < 3 && ScanSignificantToken(token, stream) != TokenKind::End) {
    words.push_back(token);
  }
  return words;
}

bool IsComment(const ModuleElement& element) {
  return element.GetKind() == ModuleElementKind::kComment;
}

}  // namespace

void Module::StripIncludeGuard() {
  if (!IsHeader()) return;
  std::vector<ModuleElement*> elements;
  for (ModuleElement* element : elements_) elements.push_back(element);
  // The guard opens the file: its "ifndef" is the first element that is no comment, and
  // the "define" right after it defines the symbol and nothing more.
  size_t first = 0;
  while (first < elements.size() && IsComment(*elements[first])) ++first;
  if (first + 1 >= elements.size()) return;
  const std::vector<std::string> opening = DirectiveWords(*elements[first]);
  if (opening.size() != 2 || opening[0] != "ifndef") return;
  const std::string& symbol = opening[1];
  if (!includeBlocker_.IsEmpty() && includeBlocker_ != symbol) return;
  const std::vector<std::string> define = DirectiveWords(*elements[first + 1]);
  if (define.size() != 2 || define[0] != "define" || define[1] != symbol) return;
  // ... and its "endif" closes it: the last element that is no comment.
  size_t last = elements.size();
  while (last > first + 2 && IsComment(*elements[last - 1])) --last;
  if (last <= first + 2) return;
  int depth = 0;
  size_t end = elements.size();
  for (size_t i = first + 2; i < last; ++i) {
    const std::vector<std::string> words = DirectiveWords(*elements[i]);
    if (words.empty()) continue;
    if (words[0] == "endif") {
      if (depth == 0) {
        end = i;
        break;
      }
      --depth;
    } else if (words[0] == "if" || words[0] == "ifdef" || words[0] == "ifndef") {
      ++depth;
    }
  }
  if (end != last - 1) return;
  const std::string kept = symbol;
  elements[end]->Destroy();
  elements[first + 1]->Destroy();
  elements[first]->Destroy();
  includeBlocker_ = kept;
  Touch();
}

}  // namespace zuv
