/*
 * Keeps distinct texts in a list, with a table of their places for lookup. RemoveAt only marks the
 * table stale; the next Contains or Append rebuilds it before looking.
 */
#include "foundation/ordered_text_set.h"

namespace zuv {

bool OrderedTextSet::Contains(std::string_view text) const {
  if (stale_) Reindex();
  return places_.Contains(Probe{text, &texts_, 0});
}

bool OrderedTextSet::Append(std::string_view text) {
  if (stale_) Reindex();
  const auto place = static_cast<uint32_t>(texts_.size());
  // The place is the index that emplace_back gives the text next, so nothing may change the list
  // in between.
  if (!places_.Insert(Probe{text, &texts_, place}, NoValue{}).second) return false;
  texts_.emplace_back(text);
  return true;
}

void OrderedTextSet::RemoveAt(size_t pos) {
  if (pos >= texts_.size()) return;
  texts_.erase(texts_.begin() + static_cast<std::ptrdiff_t>(pos));
  stale_ = true;  // the places after it moved
}

void OrderedTextSet::Clear() {
  texts_.clear();
  places_.Clear();
  stale_ = false;
}

void OrderedTextSet::Reindex() const {
  stale_ = false;
  places_.Clear();
  places_.Reserve(texts_.size());
  for (size_t i = 0; i < texts_.size(); ++i) {
    places_.Insert(Probe{texts_[i], &texts_, static_cast<uint32_t>(i)}, NoValue{});
  }
}

}  // namespace zuv
