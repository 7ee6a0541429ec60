#pragma once
// The query window's search: where in an objectbase a name is defined. Classes, slots,
// datatypes, instances and #define names are compared with the query and each match
// gives the module element that stands for the definition. The walk lets the window
// system run now and then (never more often than the pacer allows), and stops when the
// model changed under it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zuv {

class ListObject;
class ModelContext;
class ModuleElement;

// What is looked for, in the order of the kind list's entries.
enum class QueryKind : uint8_t {
  kAll = 0,
  kClasses = 1,
  kSlots = 2,
  kDatatypes = 3,
  kInstances = 4,
  kDefines = 5,
};
inline constexpr int kQueryKindCount = 6;

// The query: a whole name, or (exact false) the beginning of one.
struct QueryPattern {
  std::string text;
  bool exact = true;

  bool Matches(std::string_view name) const {
    return exact ? name == text : name.substr(0, text.size()) == text;
  }
};

// The query field's text as a pattern: a text with "*" is cut at its first "*" and
// compared as a beginning. Nothing when nothing is to be searched (an empty text, or
// "*" at its start).
std::optional<QueryPattern> ParseQueryField(std::string_view field);

// The name a #define text (the line without "#") defines: the second significant token
// when the first is exactly "define"; empty otherwise.
std::string DefinedName(std::string_view text);

// Says when the search may let events run: at most once per interval. The time is
// read only every few names, so that pacing costs next to nothing.
class YieldPacer {
 public:
  using Microseconds = std::function<int64_t()>;
  static constexpr int64_t kDefaultIntervalMicros = 5000;

  // now null: the steady clock.
  explicit YieldPacer(int64_t intervalMicros = kDefaultIntervalMicros, Microseconds now = {});
  // True when an interval has passed since the start or the last time it said so.
  bool Due() {
    if (++calls_ < kCallsPerCheck) return false;
    calls_ = 0;
    return CheckTime();
  }

 private:
  static constexpr int32_t kCallsPerCheck = 64;
  bool CheckTime();

  int64_t interval_;
  Microseconds now_;
  int64_t last_ = 0;
  int32_t calls_ = 0;
};

// Runs the events; answers false when the search must stop (its model changed).
using QueryYield = std::function<bool()>;

// Appends the elements of the matching definitions to results in the search's order:
// for each class its name, then (kind 0) its slots and instances; then the datatypes,
// then the #define elements of the modules. Answers false when a yield said stop; the
// results are then empty.
bool RunQuerySearch(ModelContext& objectbase, const QueryPattern& pattern, QueryKind kind,
                    std::vector<ModuleElement*>& results, YieldPacer& pacer,
                    const QueryYield& yield);

// Every module element the objectbase has now: those of its modules and those embedded in
// its classes, slots, instances and datatypes. A result whose element is not among them
// was deleted.
// Compared as list objects, so that a pointer to a deleted element is never followed.
std::unordered_set<const ListObject*> CollectLiveElements(ModelContext& objectbase);
// The same test for one element, stopping where it is found.
bool IsLiveElement(ModelContext& objectbase, const ListObject* element);

}  // namespace zuv
