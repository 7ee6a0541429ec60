#pragma once
// A hash map from object addresses to small values, or a set of addresses, in one flat array
// (see flat_map.h): a lookup touches one place of memory instead of a chain of nodes.
// Inserting or erasing moves values: a pointer to a value holds only until the next
// insertion or erasure.
#include "foundation/flat_map.h"

namespace zuv {

template <typename Value>
using PointerMap = FlatMap<const void*, Value, AddressKeyTraits>;

// A set of object addresses, a place for each address alone.
using PointerSet = FlatMap<const void*, NoValue, AddressKeyTraits>;

}  // namespace zuv
