// Which objects of a schema a job generates, and in which order.
//
// The selectors:
// - kinds (`--kind table,view,procedure`): which lists of the schema the
//   patterns and the default choose from; tables only when none is given.
// - tables (`--table`): objects by name, in the order given; a table, else
//   a view, else a routine of that name, whatever the kinds. A name is bare
//   (`users`) or qualified with its owner (`sales.users`); a routine's may
//   end in its argument types (`search(text, integer)`) to pick one of its
//   overloads. A name that two objects answer to is refused with both
//   written out, never settled by taking the first.
// - include (`--include`): every object of the kinds whose qualified or
//   bare name matches one of the patterns, in schema order.
// - exclude (`--exclude`): leaves out every object whose qualified or bare
//   name matches, whatever chose it.
// Without tables and include, every object of the kinds is chosen. An
// object chosen twice comes once, at its first place.
//
// Every selector must select something: a name, a pattern or a kind that
// matches nothing, an exclude that leaves nothing out, or a selection left
// empty, is a JobError saying what was asked and what the schema holds, so
// that a misspelt selector fails a build instead of generating nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sources/schema_model.h"

namespace wendro::jobs {

enum class ObjectKind { kTable, kView, kProcedure };

// "table", "view", "procedure".
const char* KindWord(ObjectKind kind);

// The kinds asked for; `all` asks for every kind there is, while a kind
// named on its own must have objects in the schema.
struct KindChoice {
  std::vector<ObjectKind> kinds;  // empty: tables
  bool all = false;
};

struct SelectionRequest {
  KindChoice kinds;
  std::vector<std::string> tables;
  std::vector<std::string> include;
  std::vector<std::string> exclude;
};

struct SelectedObject {
  std::shared_ptr<CDescriptor> descriptor;
  ObjectKind kind = ObjectKind::kTable;
  std::string owner;  // UTF-8, as the descriptor has them
  std::string name;
  std::string arguments;  // a routine's argument types, "text, integer"
  // 0 for the first routine of an owner and name in schema order, then
  // 2, 3... for its overloads; 0 for tables and views.
  int overload = 0;

  // "owner.name", or the bare name when there is no owner.
  std::string QualifiedName() const;
  // The object written as --table takes it, unambiguous: the qualified
  // name, with the argument types in parentheses for a routine.
  std::string TableArgument() const;
};

// Parses "table,view", "procedure", "all"; throws JobError naming the
// word that is none of them.
KindChoice ParseKinds(const std::string& text);

std::vector<SelectedObject> SelectObjects(const sources::Schema& schema,
                                          const SelectionRequest& request);

}  // namespace wendro::jobs
