// What a schema reader produces: the descriptors of one database, filled as
// a host fills them, and the generator settings that a schema file may carry.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "wendro/generator_settings.h"
#include "wendro/schema.h"

namespace wendro::sources {

struct Schema : GeneratorSettings {
  std::vector<std::shared_ptr<CTable>> tables;
  std::vector<std::shared_ptr<CView>> views;
  std::vector<std::shared_ptr<CProc>> procedures;

  // The argument types of each routine as its database prints them
  // ("text, integer"), from the sources that know them: what tells the
  // overloads of one name apart.
  std::map<const CProc*, std::string> routine_arguments;
};

// A source that cannot be opened or read. The message never holds a password.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace wendro::sources
