// Reading a database's schema from a program, as the wendro command does.
//
// ReadSchema opens any source the command's --db opens ("sqlite:PATH" or a
// path ending in .db, .sqlite or .sqlite3; a postgresql:// URI or libpq
// key=value text; a mysql:// or mariadb:// URI; "odbc:CONNECTION-STRING"),
// maps its types through a type map file when one is given, and selects
// objects with the command's selectors. The objects are the library's own
// CTable, CView and CProc, filled as the command fills them, ready to be a
// generator's Table.
//
// A failure is an AutomationError 5 whose description is the message the
// command shows for it (without the "wendro: error: " in front); a password
// of the source never appears in it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wendro/generator_settings.h"
#include "wendro/schema.h"

namespace wendro {

// The command's options for reading and choosing. Empty means what the
// command does when the option is not given.
struct SchemaOptions {
  // Servers with several schemas: only these (every one but the system
  // ones when empty).
  std::vector<std::string> schema_names;
  // "table", "view", "procedure", a list of them ("table,view") or "all";
  // empty: tables.
  std::string kinds;
  // Objects by name, in this order (a table, else a view, else a routine);
  // "owner.name" and "name(argument types)" tell equal names apart.
  std::vector<std::string> tables;
  // Name patterns (* and ?) choosing objects of the kinds, and patterns of
  // names to leave out.
  std::vector<std::string> include;
  std::vector<std::string> exclude;
  // A type map file (JSON) applied after the source's own type mapping.
  std::string type_map_file;
  // PostgreSQL: also read the objects an extension owns.
  bool include_extensions = false;
  // The type map as JSON text instead of a file, for a program that builds
  // it (the Python module's dict); messages name it "type_map". Give this
  // or type_map_file.
  std::string type_map_json;
};

// The schema read: the generator settings a schema file may carry, the
// objects chosen in the order chosen, and the same objects by kind in
// schema order.
struct SchemaObjects : GeneratorSettings {
  std::vector<std::shared_ptr<CDescriptor>> objects;
  std::vector<std::shared_ptr<CTable>> tables;
  std::vector<std::shared_ptr<CView>> views;
  std::vector<std::shared_ptr<CProc>> procedures;
};

// Reads a database's schema and chooses its objects. Every selector must
// choose something, as with the command: a name or a pattern that matches
// nothing is an error naming it, so a misspelling does not go unseen.
SchemaObjects ReadSchema(const std::string& source, const SchemaOptions& options = {});

// The same from a schema file (the JSON that `wendro schema` prints);
// schema_names does not apply.
SchemaObjects ReadSchemaFile(const std::string& path, const SchemaOptions& options = {});

// Writes the settings and the objects by kind as a schema file, which
// ReadSchemaFile reads back as the same objects.
void WriteSchemaFile(const std::string& path, const SchemaObjects& schema);

}  // namespace wendro
