// A program outside the project that does what a user's generator does:
// reads a SQLite database's tables through the installed library, runs a
// template for each table (Generate makes a generator per call; a Mustache
// template renders once per table, with the types file given), and writes
// one file per table. Usage: per_table DATABASE TEMPLATE OUT-DIR [TYPES]
#include <wendro/wendro.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: per_table DATABASE TEMPLATE OUT-DIR [TYPES]\n");
    return 2;
  }
  try {
    wendro::SchemaObjects schema = wendro::ReadSchema(std::string("sqlite:") + argv[1]);
    std::filesystem::create_directories(argv[3]);
    wendro::GeneratorSettings settings;
    settings.database = u"shop";
    std::vector<std::string> codes;
    if (std::string(argv[2]).ends_with(".mustache")) {
      wendro::RenderOptions options;
      options.settings = settings;
      if (argc == 5) options.types_file = argv[4];
      std::vector<std::shared_ptr<wendro::CDescriptor>> tables(schema.tables.begin(),
                                                               schema.tables.end());
      codes = wendro::MustacheTemplate::ReadFile(argv[2]).RenderEach(tables, options);
    } else {
      wendro::Text script = wendro::FromUtf8(ReadFile(argv[2]));
      for (const auto& table : schema.tables) {
        wendro::GenerateResult result = wendro::Generate(script, table, settings);
        if (result.outcome != wendro::GenerateOutcome::Completed) return 1;
        codes.push_back(wendro::ToUtf8(result.code));
      }
    }
    for (std::size_t i = 0; i < codes.size(); ++i) {
      std::string name = wendro::ToUtf8(schema.tables[i]->Name());
      std::ofstream(std::filesystem::path(argv[3]) / (name + ".cs"), std::ios::binary) << codes[i];
      std::printf("%s\n", name.c_str());
    }
  } catch (const wendro::AutomationError& error) {
    std::fprintf(stderr, "[%d] %s\n", error.Number(), wendro::ToUtf8(error.Description()).c_str());
    return 1;
  }
  return 0;
}
