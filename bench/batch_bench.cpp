// The batch benchmark: the real wendro command over a schema of many wide
// tables with the stored-procedures sample template, into a temporary
// --out, with --jobs 1, 4 and equal to the cores.
//
//   build/release/bench/batch_bench [TABLES [COLUMNS]]
//
// Prints, for each run, the wall time, the tables per second and the peak
// resident memory of the command (from wait4), then the speed-up. Running
// it with two sizes shows whether memory grows with the number of tables
// beyond the schema itself.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kTypes[] = {"int",     "nvarchar", "decimal", "datetime",         "bit",
                        "varchar", "money",    "bigint",  "uniqueidentifier", "text"};

void WriteSchema(const fs::path& path, int tables, int columns) {
  std::ofstream out(path);
  out << "{\"DataBase\": \"bench\", \"Tables\": [";
  for (int t = 0; t < tables; ++t) {
    out << (t ? "," : "") << "{\"Name\": \"Table " << t << "\", \"Owner\": \"dbo\", \"Fields\": [";
    for (int c = 0; c < columns; ++c) {
      const char* type = kTypes[c % std::size(kTypes)];
      out << (c ? "," : "") << "{\"Name\": \"Column " << c << "\", \"StringType\": \"" << type
          << "\", \"DefinedSize\": " << 10 + c
          << ", \"Precision\": 18, \"NumericScale\": " << (c % 3)
          << ", \"IsPK\": " << (c == 0 ? "true" : "false")
          << ", \"IsIdentity\": " << (c == 0 ? "true" : "false") << "}";
    }
    out << "]}";
  }
  out << "]}";
}

struct Measure {
  double seconds = 0;
  long peak_kib = 0;
  int status = -1;
};

Measure RunCommand(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Measure m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peak_kib = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  int tables = argc > 1 ? std::atoi(argv[1]) : 1000;
  int columns = argc > 2 ? std::atoi(argv[2]) : 50;
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  fs::path work = fs::temp_directory_path() / ("wendro_batch_bench_" + std::to_string(getpid()));
  fs::create_directories(work);
  WriteSchema(work / "schema.json", tables, columns);
  std::printf("%d tables of %d columns, schema file %.1f MiB, %u cores\n", tables, columns,
              static_cast<double>(fs::file_size(work / "schema.json")) / (1 << 20), cores);

  double first_rate = 0;
  std::vector<unsigned> job_counts = {1};
  if (cores > 4) job_counts.push_back(4);
  if (cores > 1) job_counts.push_back(cores);
  for (unsigned jobs : job_counts) {
    fs::path out = work / ("out" + std::to_string(jobs));
    Measure m = RunCommand({WENDRO_COMMAND, "generate", "--template", WENDRO_TEMPLATE, "--schema",
                            (work / "schema.json").string(), "--out", out.string(), "--jobs",
                            std::to_string(jobs), "--quiet"});
    if (m.status != 0) {
      std::fprintf(stderr, "the command ended with status %d\n", m.status);
      return 1;
    }
    double rate = tables / m.seconds;
    if (jobs == 1) first_rate = rate;
    std::printf("--jobs %-3u %7.2f s  %8.1f tables/s  peak %6.1f MiB", jobs, m.seconds, rate,
                static_cast<double>(m.peak_kib) / 1024);
    if (jobs != 1) {
      std::printf("  speed-up %.2f (%.2f x jobs)", rate / first_rate, rate / first_rate / jobs);
    }
    std::printf("\n");
  }
  fs::remove_all(work);
  return 0;
}
