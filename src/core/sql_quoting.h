// Quoting of names (tables, columns) and texts written into SQL.
//
// Both enclose their text in a pair of delimiters and double every closing
// delimiter inside, so that nothing in the text can end the quoting early
// and change the statement it is part of: a text becomes an SQL string
// literal between apostrophes, a name that is not plain goes between
// square brackets. A name made only of characters that every SQL dialect we
// target reads as part of an identifier is left as it is, so ordinary names
// stay readable.
#pragma once

#include "wendro/text.h"

namespace wendro {

// The name unchanged when it holds only letters (of any script), digits,
// "_", "@", "#", "$" and "."; otherwise "[" + name with "]" written "]]" + "]".
Text QuoteSqlName(TextView name);

// "'" + text with every "'" written "''" + "'".
Text QuoteSqlString(TextView text);

}  // namespace wendro
