// The data that a Mustache template renders: the schema's objects as
// Mustache sections, the generator's settings and the clock.
//
// docs/mustache.md describes every key (and holds the JSON schema of the
// data); in short:
//
//   database server author legal date time      the settings, at the top
//   objects: [ name owner kind type createDate isTable isView isProcedure
//              index number first last
//              fields: [ every CField member in camelCase, declaration,
//                        isInput isOutput langType index number first last ]
//              primaryKey: [ the key fields, numbered within the key ] ]
//
// Numbers are written as text (Mustache prints text); yes-or-no members
// are booleans, so that {{#isPK}} and {{^isNull}} are sections. Every list
// item carries index (from 0), number (from 1), first and last, which is
// what separators and commas need: {{^last}}, {{/last}}.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mustache/language_types.h"
#include "mustache/template_files.h"
#include "wendro/schema.h"

namespace wendro::mustache {

struct ModelSettings {
  std::string database, server, author, legal;
  std::string date, time;  // 2026-12-22 and 10:45:00
  // Each field's langType comes from these; no langType without them.
  const LanguageTypes* types = nullptr;
};

// The data of the objects, in the order given, under "objects", with the
// settings beside them, built by up to `threads` threads (the descriptors
// are only read). Throws LanguageTypesError for a field whose type the
// types do not map.
Data BuildModel(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                const ModelSettings& settings, unsigned threads = 1);

// The same data as JSON (without the lambdas), as --print-data shows it.
std::string ModelJson(const std::vector<std::shared_ptr<CDescriptor>>& objects,
                      const ModelSettings& settings);

// The data of the object at `position` of the model's "objects".
const Data& ObjectOf(const Data& model, std::size_t position);

}  // namespace wendro::mustache
