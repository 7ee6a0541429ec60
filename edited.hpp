#ifndef INC_EDITED_HPP
#define INC_EDITED_HPP

// MODULE: Edited header


// @@DatatypeInclude
#ifndef INC_TYPES_HPP
#include "types.hpp"
#endif
// @@End
// @@Includes
// @@End
class Edited
{
	protected:
		int member;
};


#endif
