// What follows from a schema's foreign keys and indexes once every table
// is read.
//
// A source reads what its catalog states of each table: its own keys and
// indexes. The rest is worked out here, once for all sources, so that each
// gives it alike: the keys and indexes in name order (keys without a name,
// as SQLite's, by their columns); a field's ForeignKey, ForeignOwner, ForeignTable and
// ForeignField come from the first of its table's keys that holds it (for a
// key of several columns, the referenced column at the same place); its
// IsUnique from a unique index or constraint on it alone that is not the
// primary key; and each table's ReferencedBy from the keys of every table
// that name it by owner and name, in schema order. ReferencedBy holds the
// same key objects as the tables that hold them.
#pragma once

#include "sources/schema_model.h"

namespace wendro::sources {

void CompleteRelations(Schema& schema);

}  // namespace wendro::sources
