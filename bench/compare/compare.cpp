// Side-by-side comparison of template engines on one workload: 1,000 tables
// of 50 columns rendered to class declarations (the files of
// shared/bench/, made by workload.py). Every engine renders the same text;
// its output is checked byte for byte against expected.txt before any time
// counts, and the data each engine needs is built in its own form outside
// the timed part.
//
//   compare WORKLOAD_DIR TEMPLATE_DIR              best of five, a table of times
//   compare WORKLOAD_DIR TEMPLATE_DIR --once NAME  one checked render of one engine,
//                                                  for counting its instructions
//
// The measured region of every engine is the function Render() of its class;
// scripts/bench-compare counts instructions inside it under callgrind with
// --toggle-collect, so loading and checking are left out there too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "compare/engines.h"
#include "sources/schema_file.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The workload's Mustache template is kept with plain line breaks; the
// expected output ends its lines in CR LF.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

double SecondsOf(const std::function<std::string()>& render, std::string* output) {
  auto start = std::chrono::steady_clock::now();
  *output = render();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Run(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: compare WORKLOAD_DIR TEMPLATE_DIR [--once ENGINE]\n";
    return 2;
  }
  const std::string workload = argv[1], templates = argv[2];
  const std::string expected = ReadFile(workload + "/expected.txt");
  auto schema =
      wendro::sources::ParseSchemaFile(ReadFile(workload + "/schema.json"), "schema.json");
  compare::Workload input{schema, ReadFile(templates + "/table.wdt"),
                          WithCrLf(ReadFile(templates + "/table.mustache")),
                          WithCrLf(ReadFile(templates + "/model.mustache"))};
  auto engines = compare::AllEngines(input);

  const bool once = argc >= 5 && std::string(argv[3]) == "--once";
  for (auto& engine : engines) {
    if (once && engine->Name() != argv[4]) continue;
    std::string output = engine->Render();
    if (output != expected) {
      std::cerr << engine->Name() << ": output differs from expected.txt (" << output.size()
                << " bytes, expected " << expected.size() << ")\n";
      return 1;
    }
    if (once) return 0;
  }
  if (once) {
    std::cerr << "unknown engine " << argv[4] << "\n";
    return 2;
  }

  std::vector<double> best(engines.size());
  for (std::size_t i = 0; i < engines.size(); ++i) {
    best[i] = 1e300;
    std::string output;
    for (int round = 0; round < 5; ++round)
      best[i] = std::min(best[i], SecondsOf([&] { return engines[i]->Render(); }, &output));
  }
  for (std::size_t i = 0; i < engines.size(); ++i)
    std::printf("%s\t%.6f\t%.2f\n", engines[i]->Name().c_str(), best[i], best[i] / best[0]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "compare: " << error.what() << "\n";
    return 2;
  }
}
