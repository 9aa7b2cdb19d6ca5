// GeneratorSettings: what a host gives the generator besides the script and
// the object: its six text properties, TabWidth and TypeDataBase.
//
// A schema file, a database and the command line may each give any of
// them; what none gives keeps the generator's default. The text properties
// are listed once, in kGeneratorTexts: their name (the generator's property
// and the schema file's key), the command's option and project file key,
// where a GeneratorSettings holds them and the generator's setter, so
// reading, writing, overriding and applying them are loops over that table
// and a new text setting is one row (and one member).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "wendro/generator.h"
#include "wendro/text.h"

namespace wendro {

struct GeneratorSettings {
  // Absent when the source does not say.
  std::optional<Text> server, database, connection_string, author, legal, owner;
  std::optional<int16_t> tab_width;
  std::optional<enmDBType> type_database;
};

struct GeneratorText {
  const char* name;    // the property, and the key in a schema file
  const char* option;  // the command's option without "--", and the project file's key
  std::optional<Text> GeneratorSettings::*member;
  void (CWendro::*apply)(Text);
};

// In the order a schema file writes them, the command lists its options and
// a host fills them.
inline constexpr auto kGeneratorTexts = std::to_array<GeneratorText>({
    {"Server", "server", &GeneratorSettings::server, &CWendro::Server},
    {"DataBase", "database", &GeneratorSettings::database, &CWendro::DataBase},
    {"ConnectionString", "connection-string", &GeneratorSettings::connection_string,
     &CWendro::ConnectionString},
    {"Author", "author", &GeneratorSettings::author, &CWendro::Author},
    {"Legal", "legal", &GeneratorSettings::legal, &CWendro::Legal},
    {"Owner", "owner", &GeneratorSettings::owner, &CWendro::Owner},
});

// Fills the generator as a host does (the text properties, then TabWidth
// and TypeDataBase); an absent setting takes the generator's default.
inline void ApplySettings(const GeneratorSettings& settings, CWendro& generator) {
  for (const GeneratorText& text : kGeneratorTexts) {
    (generator.*text.apply)((settings.*text.member).value_or(Text()));
  }
  generator.TabWidth(settings.tab_width.value_or(3));
  generator.TypeDataBase(settings.type_database.value_or(enmDBType::SQLServer));
}

}  // namespace wendro
