#ifndef INC_KEPT_HPP
#define INC_KEPT_HPP

// MODULE: Kept header


// @@DatatypeInclude
#ifndef INC_TYPES_HPP
#include "types.hpp"
#endif
// @@End
// @@Includes
// @@End
class Kept
{
};


#endif
