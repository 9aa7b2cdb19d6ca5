// The Mustache benchmark: the 1,000-table workload (50 columns each, the
// key and a cycle of eight SQL Server types) rendered four ways, side by
// side in one run, each checked against the same expected bytes:
//
//   kainjow alone     the renderer over data built for it by hand (the
//                     workload's own table.mustache keys: columns, decl,
//                     pk, sep), parsed once per table, as a bare program
//                     using the library would
//   wendro library    the data model built from the schema objects, then
//                     one render per table (what the command does, in
//                     process, without reading the schema)
//   command           wendro generate --template table.mustache --schema
//                     FILE, --jobs 1 and --jobs CORES, output to a file
//   classic           the same output from the classic table.wdt through
//                     the command, --jobs 1, for reference
//
//   build/release/bench/mustache_bench [TABLES]
//
// Prints each time, and each as a ratio to kainjow alone.
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "mustache/data_model.h"
#include "mustache/lambdas.h"
#include "mustache/renderer.h"

namespace fs = std::filesystem;
namespace km = kainjow::mustache;

namespace {

constexpr int kColumns = 50;
const char* kCrlf = "\r\n";

struct ColumnType {
  const char* declaration;
  const char* type;
  int ado, size, precision, scale;
};
constexpr ColumnType kKey = {"int", "int", 3, 4, 10, 0};
constexpr ColumnType kCycle[] = {
    {"varchar(50)", "varchar", 200, 50, 0, 0},
    {"int", "int", 3, 4, 10, 0},
    {"decimal(18,2)", "decimal", 131, 9, 18, 2},
    {"datetime", "datetime", 135, 8, 23, 3},
    {"bit", "bit", 11, 1, 1, 0},
    {"nvarchar(100)", "nvarchar", 202, 100, 0, 0},
    {"money", "money", 6, 8, 19, 4},
    {"float", "float", 5, 8, 53, 0},
};

const ColumnType& TypeOf(int column) {
  return column == 1 ? kKey : kCycle[(column - 2) % 8];
}
std::string TableName(int t) {
  char name[16];
  std::snprintf(name, sizeof name, "T%04d", t);
  return name;
}
std::string ColumnName(int c) {
  char name[16];
  std::snprintf(name, sizeof name, "c%02d", c);
  return name;
}

// The template of the workload, and the same output from the data model's
// keys; both with CRLF line ends, as the expected output has.
std::string WithCrlf(std::string text) {
  std::string out;
  for (char ch : text) out += ch == '\n' ? std::string(kCrlf) : std::string(1, ch);
  return out;
}
const std::string kBareTemplate = WithCrlf(
    "class {{name}} {\n{{#columns}}   {{decl}} {{name}};{{#pk}} // key{{/pk}}\n"
    "{{/columns}}   // columns: {{#columns}}{{name}}{{sep}}{{/columns}}\n}\n");
const std::string kModelTemplate = WithCrlf(
    "class {{name}} {\n{{#fields}}   {{declaration}} {{name}};{{#isPK}} // key{{/isPK}}\n"
    "{{/fields}}   // columns: {{#fields}}{{name}}{{^last}}, {{/last}}{{/fields}}\n}\n");
const std::string kClassicTemplate =
    "write \"class \" & db.tbl.name & \" {\" & str.crlf;\n"
    "var i;\nset i = 0;\ndb.fld.first;\n"
    "do until i = db.tbl.fieldscount;\n"
    "   write \"   \" & tbl.fld.stringtype & \" \" & tbl.fld.name & \";\";\n"
    "   if tbl.fld.ispk = True then write \" // key\"; endif\n"
    "   write str.crlf;\n   set i = i + 1;\n   db.fld.next;\nloop\n"
    "write \"   // columns: \";\nset i = 0;\ndb.fld.first;\n"
    "do until i = db.tbl.fieldscount;\n"
    "   if tbl.fld.posdatabase > 0 then write \", \"; endif\n"
    "   write tbl.fld.name;\n   set i = i + 1;\n   db.fld.next;\nloop\n"
    "write str.crlf & \"}\" & str.crlf;\n";

std::string Expected(int tables) {
  std::string out;
  for (int t = 1; t <= tables; ++t) {
    out += "class " + TableName(t) + " {" + kCrlf;
    for (int c = 1; c <= kColumns; ++c) {
      out += std::string("   ") + TypeOf(c).declaration + " " + ColumnName(c) + ";" +
             (c == 1 ? " // key" : "") + kCrlf;
    }
    out += "   // columns: ";
    for (int c = 1; c <= kColumns; ++c) out += (c > 1 ? ", " : "") + ColumnName(c);
    out += std::string(kCrlf) + "}" + kCrlf;
  }
  return out;
}

void WriteSchemaFile(const fs::path& path, int tables) {
  std::ofstream out(path);
  out << "{\"DataBase\": \"bench\", \"TabWidth\": 3, \"TypeDataBase\": 2, \"Tables\": [";
  for (int t = 1; t <= tables; ++t) {
    out << (t > 1 ? "," : "") << "{\"Name\": \"" << TableName(t)
        << "\", \"TypeTable\": \"TABLE\", \"Owner\": \"dbo\", \"Fields\": [";
    for (int c = 1; c <= kColumns; ++c) {
      const ColumnType& type = TypeOf(c);
      out << (c > 1 ? "," : "") << "{\"Name\": \"" << ColumnName(c) << "\", \"StringType\": \""
          << type.type << "\", \"ADOConstantValue\": " << type.ado
          << ", \"DefinedSize\": " << type.size << ", \"Precision\": " << type.precision
          << ", \"NumericScale\": " << type.scale << ", \"IsPK\": " << (c == 1 ? "true" : "false")
          << ", \"IsNull\": " << (c == 1 ? "false" : "true")
          << ", \"IsIdentity\": " << (c == 1 ? "true" : "false") << "}";
    }
    out << "]}";
  }
  out << "]}\n";
}

std::vector<std::shared_ptr<wendro::CDescriptor>> SchemaObjects(int tables) {
  std::vector<std::shared_ptr<wendro::CDescriptor>> objects;
  for (int t = 1; t <= tables; ++t) {
    auto table = wendro::CTable::create();
    table->Name(wendro::FromUtf8(TableName(t)));
    table->TypeTable(u"TABLE");
    table->Owner(u"dbo");
    for (int c = 1; c <= kColumns; ++c) {
      const ColumnType& type = TypeOf(c);
      auto field = wendro::CField::create();
      field->Name(wendro::FromUtf8(ColumnName(c)));
      field->StringType(wendro::FromUtf8(type.type));
      field->ADOConstantValue(static_cast<int16_t>(type.ado));
      field->DefinedSize(type.size);
      field->Precision(static_cast<int16_t>(type.precision));
      field->NumericScale(static_cast<int16_t>(type.scale));
      field->IsPK(c == 1);
      field->IsIdentity(c == 1);
      table->Fields()->Add(field);
    }
    objects.push_back(table);
  }
  return objects;
}

double Seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the command with its standard output going to `output`; the status.
int RunCommand(std::vector<std::string> args, const fs::path& output) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Row {
  std::string what;
  double seconds;
  bool same;
};

}  // namespace

int main(int argc, char** argv) {
  const int tables = argc > 1 ? std::atoi(argv[1]) : 1000;
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::string expected = Expected(tables);
  std::vector<Row> rows;

  // kainjow alone: its own data, built by hand, then one render per table.
  km::data bare(km::data::type::list);
  double bare_build = Seconds([&] {
    for (int t = 1; t <= tables; ++t) {
      km::data table;
      table["name"] = km::data(TableName(t));
      km::data columns(km::data::type::list);
      for (int c = 1; c <= kColumns; ++c) {
        km::data column;
        column["name"] = km::data(ColumnName(c));
        column["decl"] = km::data(std::string(TypeOf(c).declaration));
        column["pk"] = km::data(c == 1);
        column["sep"] = km::data(std::string(c < kColumns ? ", " : ""));
        columns.push_back(column);
      }
      table["columns"] = std::move(columns);
      bare.push_back(table);
    }
  });
  std::string bare_out;
  double bare_render = Seconds([&] {
    for (const km::data& table : bare.list_value()) {
      km::mustache parsed(kBareTemplate);
      parsed.set_custom_escape([](const std::string& s) { return s; });
      bare_out += parsed.render(table);
    }
  });
  rows.push_back({"kainjow alone: data built by hand", bare_build, true});
  rows.push_back({"kainjow alone: render", bare_render, bare_out == expected});

  // The library: the data model from the schema objects, then the renders.
  auto objects = SchemaObjects(tables);
  wendro::mustache::ModelSettings settings;
  wendro::mustache::Data model;
  for (unsigned threads : {1u, cores}) {
    model = wendro::mustache::Data();  // the last model is freed outside the timing
    double seconds = Seconds([&] {
      model = wendro::mustache::BuildModel(objects, settings, threads);
      wendro::mustache::AddLambdas(model, wendro::Locale::FromName("en_US"));
    });
    rows.push_back(
        {"wendro library: data model, " + std::to_string(threads) + " threads", seconds, true});
  }
  fs::path work = fs::temp_directory_path() / ("wendro_mustache_bench_" + std::to_string(getpid()));
  fs::create_directories(work);
  auto files = wendro::mustache::TemplateFiles::Read("table.mustache", kModelTemplate, work);
  std::string model_out;
  double model_render = Seconds([&] {
    for (int t = 0; t < tables; ++t) {
      model_out +=
          wendro::mustache::Render(files, model, &wendro::mustache::ObjectOf(model, t)).text;
    }
  });
  rows.push_back({"wendro library: render", model_render, model_out == expected});

  // The command, end to end, schema file read included.
  WriteSchemaFile(work / "schema.json", tables);
  std::ofstream(work / "table.mustache", std::ios::binary) << kModelTemplate;
  std::ofstream(work / "table.wdt", std::ios::binary) << kClassicTemplate;
  auto command = [&](const std::string& templ, unsigned jobs, const std::string& what) {
    fs::path out = work / "out.txt";
    int status = 0;
    double seconds = Seconds([&] {
      status =
          RunCommand({WENDRO_COMMAND, "generate", "--template", (work / templ).string(), "--schema",
                      (work / "schema.json").string(), "--jobs", std::to_string(jobs), "--quiet"},
                     out);
    });
    rows.push_back({what + " --jobs " + std::to_string(jobs), seconds,
                    status == 0 && ReadFile(out) == expected});
  };
  command("table.mustache", 1, "command, Mustache:");
  command("table.mustache", cores, "command, Mustache:");
  command("table.wdt", 1, "command, classic:");
  fs::remove_all(work);

  const double base = bare_build + bare_render;
  std::printf("%d tables of %d columns, %u cores; ratios to kainjow alone (%.3f s)\n", tables,
              kColumns, cores, base);
  bool all_same = true;
  for (const Row& row : rows) {
    std::printf("  %-40s %8.3f s  %6.2f x%s\n", row.what.c_str(), row.seconds, row.seconds / base,
                row.same ? "" : "  OUTPUT DIFFERS");
    all_same = all_same && row.same;
  }
  return all_same ? 0 : 1;
}
