// A program outside the project that does what a user's generator does:
// reads a SQLite database's tables through the installed library, runs a
// template for each table (Generate makes a generator per call), and writes
// one file per table. Usage: per_table DATABASE TEMPLATE OUT-DIR
#include <wendro/wendro.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: per_table DATABASE TEMPLATE OUT-DIR\n");
    return 2;
  }
  try {
    wendro::SchemaObjects schema = wendro::ReadSchema(std::string("sqlite:") + argv[1]);
    wendro::Text script = wendro::FromUtf8(ReadFile(argv[2]));
    std::filesystem::create_directories(argv[3]);
    wendro::GeneratorSettings settings;
    settings.database = u"shop";
    for (const auto& table : schema.tables) {
      wendro::GenerateResult result = wendro::Generate(script, table, settings);
      if (result.outcome != wendro::GenerateOutcome::Completed) return 1;
      std::string name = wendro::ToUtf8(table->Name());
      std::ofstream(std::filesystem::path(argv[3]) / (name + ".cs"), std::ios::binary)
          << wendro::ToUtf8(result.code);
      std::printf("%s\n", name.c_str());
    }
  } catch (const wendro::AutomationError& error) {
    std::fprintf(stderr, "[%d] %s\n", error.Number(), wendro::ToUtf8(error.Description()).c_str());
    return 1;
  }
  return 0;
}
