// Quoting of SQL names (tables, columns) written into SQL text.
//
// A name made only of characters that every SQL dialect we target reads as
// part of an identifier is left as it is, so ordinary names stay readable.
// Any other name is bracketed with every "]" doubled, so that no name can
// close its brackets early and change the statement it is part of.
#pragma once

#include "wendro/text.h"

namespace wendro {

// The name unchanged when it holds only letters (of any script), digits,
// "_", "@", "#", "$" and "."; otherwise "[" + name with "]" written "]]" + "]".
Text QuoteSqlName(TextView name);

}  // namespace wendro
