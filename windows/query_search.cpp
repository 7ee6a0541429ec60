/*
 * Searches the object model by name for one query and collects the module elements whose names
 * match. A typed field becomes a pattern, and RunQuerySearch then walks classes with their slots
 * and instances, then datatypes, then module elements, passing each candidate through one shared
 * visitor. The visitor lets a pacer decide when to call the caller's yield callback, and a refusal
 * from it unwinds the whole walk. Results are raw pointers into the model, so two helpers compare
 * addresses to tell whether an element kept from earlier still belongs to it.
 */
#include "windows/query_search.h"

#include <chrono>
#include <initializer_list>

#include "model/datatype.h"
#include "model/instance.h"
#include "model/model_class.h"
#include "model/model_context.h"
#include "model/modules/module_element.h"
#include "model/modules/module_lists.h"
#include "model/slot.h"
#include "model/slot_kind.h"
#include "scanner/cpp_scanner.h"
#include "scanner/source_stream.h"

namespace zuv {
namespace {

// The steady clock never runs backwards, so a change of the system time cannot stretch or shorten
// an interval.
int64_t SteadyMicros() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

bool Wants(QueryKind kind, std::initializer_list<QueryKind> kinds) {
  for (QueryKind k : kinds) {
    if (k == kind) return true;
  }
  return false;
}

class Walk {
 public:
  // Keeps references only, so the pattern, results, pacer and yield must outlive the walk.
  Walk(const QueryPattern& pattern, std::vector<ModuleElement*>& results, YieldPacer& pacer,
       const QueryYield& yield)
      : pattern_(pattern), results_(results), pacer_(pacer), yield_(yield) {}

  // False: stop at once, the model may have changed.
  bool Visit(std::string_view name, ModuleElement& element) {
    // The yield comes before the match, so a refused yield adds nothing more. With an empty yield
    // the walk cannot be stopped.
    if (pacer_.Due() && yield_ && !yield_()) return false;
    if (pattern_.Matches(name)) results_.push_back(&element);
    return true;
  }

 private:
  const QueryPattern& pattern_;
  std::vector<ModuleElement*>& results_;
  YieldPacer& pacer_;
  const QueryYield& yield_;
};

bool IsPreProcSlot(const Slot& slot) {
  return slot.GetKind() == KindCode(SlotKind::kPreProc);
}

}  // namespace

// Only the text before the first star counts: "Foo" must match exactly, "Foo*" and "Foo*bar" both
// give the inexact text "Foo". An empty field or a leading star leaves no text and gives no
// pattern.
std::optional<QueryPattern> ParseQueryField(std::string_view field) {
  QueryPattern pattern;
  const size_t star = field.find('*');
  pattern.exact = star == std::string_view::npos;
  pattern.text = std::string(pattern.exact ? field : field.substr(0, star));
  if (pattern.text.empty()) return std::nullopt;
  return pattern;
}

// Returns the token after a leading "define": "define MAX 10" gives "MAX", while "ifdef MAX" or a
// lone "define" gives an empty string.
std::string DefinedName(std::string_view text) {
  SourceStream stream = SourceStream::ConstructOverText(text);
  std::string first;
  if (ScanSignificantToken(first, stream) == TokenKind::End || first != "define") return {};
  std::string second;
  if (ScanSignificantToken(second, stream) == TokenKind::End) return {};
  return second;
}

// A null clock falls back to the steady one. The interval starts here, so a time check first
// succeeds after one full interval.
YieldPacer::YieldPacer(int64_t intervalMicros, Microseconds now)
    : interval_(intervalMicros), now_(now ? std::move(now) : Microseconds(SteadyMicros)) {
  last_ = now_();
}

// With an interval of 1000 and the last success at 5000, 5999 fails and 6000 succeeds. The next
// interval runs from the time read here, so a late check isn't followed by a burst of catch-up
// yields.
bool YieldPacer::CheckTime() {
  const int64_t now = now_();
  if (now - last_ < interval_) return false;
  last_ = now;
  return true;
}

bool RunQuerySearch(ModelContext& ob, const QueryPattern& pattern, QueryKind kind,
                    std::vector<ModuleElement*>& results, YieldPacer& pacer,
                    const QueryYield& yield) {
  results.clear();
  Walk walk(pattern, results, pacer, yield);
  // Partial results are dropped because their pointers may no longer be valid; callers return at
  // once, leaving the list loops without advancing them.
  auto stop = [&results] {
    results.clear();
    return false;
  };
  const bool all = kind == QueryKind::kAll;
  for (ModelClass* cls : ob.GetClassList()) {
    if (Wants(kind, {QueryKind::kAll, QueryKind::kClasses}) &&
        !walk.Visit(cls->GetName().View(), cls->GetDeclarationElement())) {
      return stop();
    }
    for (Slot* slot : cls->Slots()) {
      const bool preProc = IsPreProcSlot(*slot);
      bool compare = false;
      bool byDefine = false;
      // A preprocessor slot is matched by the name it defines under kAll and kDefines, but by its
      // slot name under kSlots. Kinds not listed compare no slots.
      switch (kind) {
        case QueryKind::kAll:
          compare = true;
          byDefine = preProc;
          break;
        case QueryKind::kSlots:
          compare = true;
          break;
        case QueryKind::kDatatypes:
          compare = slot->GetKind() == KindCode(SlotKind::kDatatype);
          break;
        case QueryKind::kDefines:
          compare = byDefine = preProc;
          break;
        default:
          break;
      }
      if (!compare) continue;
      if (byDefine) {
        const std::string name = DefinedName(slot->GetPreProcDefinition().View());
        // A text that defines nothing contributes nothing.
        if (name.empty()) continue;
        if (!walk.Visit(name, slot->GetDefinitionElement())) return stop();
      } else if (!walk.Visit(slot->GetName().View(), slot->GetDefinitionElement())) {
        return stop();
      }
    }
    if (all || kind == QueryKind::kInstances) {
      for (Instance* instance : cls->Instances()) {
        if (!walk.Visit(instance->GetName().View(), instance->GetDeclarationElement())) {
          return stop();
        }
      }
    }
  }
  if (Wants(kind, {QueryKind::kAll, QueryKind::kDatatypes})) {
    for (Datatype* datatype : ob.GetDatatypeList()) {
      if (!walk.Visit(datatype->GetName().View(), datatype->GetElement())) return stop();
    }
  }
  if (Wants(kind, {QueryKind::kAll, QueryKind::kDefines})) {
    for (ModuleElement* element : ob.GetModuleLists()->AllElements()) {
      // The kind check is what makes the downcast below valid.
      if (element->GetKind() != ModuleElementKind::kPreProcDefinition) continue;
      const auto& define = static_cast<const PreProcDefinition&>(*element);
      const std::string name = DefinedName(define.GetText().View());
      if (name.empty()) continue;
      if (!walk.Visit(name, *element)) return stop();
    }
  }
  return true;
}

// Builds the set once for many lookups. It must cover the same elements as IsLiveElement,
// including instance definitions, which the search itself doesn't return.
std::unordered_set<const ListObject*> CollectLiveElements(ModelContext& ob) {
  std::unordered_set<const ListObject*> live;
  for (ModuleElement* element : ob.GetModuleLists()->AllElements()) live.insert(element);
  for (ModelClass* cls : ob.GetClassList()) {
    live.insert(&cls->GetDeclarationElement());
    for (Slot* slot : cls->Slots()) live.insert(&slot->GetDefinitionElement());
    for (Instance* instance : cls->Instances()) {
      live.insert(&instance->GetDeclarationElement());
      live.insert(&instance->GetDefinitionElement());
    }
  }
  for (Datatype* datatype : ob.GetDatatypeList()) live.insert(&datatype->GetElement());
  return live;
}

// Compares addresses and never dereferences the element, so a pointer to a deleted object may be
// passed. Both sides are compared as ListObject pointers.
bool IsLiveElement(ModelContext& ob, const ListObject* element) {
  if (!element) return false;
  for (ModuleElement* e : ob.GetModuleLists()->AllElements()) {
    if (static_cast<const ListObject*>(e) == element) return true;
  }
  for (ModelClass* cls : ob.GetClassList()) {
    if (static_cast<const ListObject*>(&cls->GetDeclarationElement()) == element) return true;
    for (Slot* slot : cls->Slots()) {
      if (static_cast<const ListObject*>(&slot->GetDefinitionElement()) == element) return true;
    }
    for (Instance* instance : cls->Instances()) {
      if (static_cast<const ListObject*>(&instance->GetDeclarationElement()) == element ||
          static_cast<const ListObject*>(&instance->GetDefinitionElement()) == element) {
        return true;
      }
    }
  }
  for (Datatype* datatype : ob.GetDatatypeList()) {
    if (static_cast<const ListObject*>(&datatype->GetElement()) == element) return true;
  }
  return false;
}

}  // namespace zuv
