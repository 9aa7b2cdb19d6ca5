// The built-in functions.
#include "expr/functions.h"

namespace wendro {

Text ExpandFunctions(InterpreterState&, TextView text) { return Text(text); }

}  // namespace wendro
