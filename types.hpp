#ifndef INC_TYPES_HPP
#define INC_TYPES_HPP

// MODULE: Global types


// @@DatatypeInclude
#ifndef INC_TYPES_HPP
#include "types.hpp"
#endif
// @@End
// @@Includes
// @@End
// @@Forwards
class Kept;
// @@End

#endif
