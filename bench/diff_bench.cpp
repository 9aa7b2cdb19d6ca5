// The diff that --check prints, on large files: time and peak memory.
//
//   build/release/bench/diff_bench
//
// Each case runs in a child process of its own, so that its peak resident
// memory and its processor time (from wait4) are its own: first with the two texts only (the
// baseline that any diff must hold), then with the unified diff made. The
// cases are files of 10,000 and 100,000 lines where every line changed
// (each generated line gets a new suffix), where one line in ten changed,
// and where every line changed over two distinct lines only (the search's
// worst case, cut short by its cost bound). Linear memory shows as a diff's
// extra memory that grows ten times from the small file to the large one.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/unified_diff.h"

namespace {

enum class Shape { kEveryLine, kOneInTen, kTwoDistinctLines };

const char* Name(Shape shape) {
  switch (shape) {
    case Shape::kEveryLine:
      return "every line changed";
    case Shape::kOneInTen:
      return "one line in ten changed";
    case Shape::kTwoDistinctLines:
      return "every line, two distinct lines";
  }
  return "";
}

// Lines as generated code looks: an indented member per line.
std::string Text(long lines, Shape shape, bool changed) {
  std::string text;
  unsigned state = changed ? 12345u : 777u;
  for (long i = 0; i < lines; ++i) {
    if (shape == Shape::kTwoDistinctLines) {
      state = state * 1103515245u + 12345u;
      text += (state >> 16) & 1 ? "    }\n" : "    {\n";
      continue;
    }
    text += "    public string Column" + std::to_string(i) + " { get; set; }";
    bool this_one = shape == Shape::kEveryLine || i % 10 == 0;
    if (changed && this_one) text += " // v2";
    text += '\n';
  }
  return text;
}

struct Measure {
  double seconds = 0;
  long peak_kib = 0;
  std::size_t diff_bytes = 0;
};

Measure RunInChild(long lines, Shape shape, bool make_diff) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    close(pipe_ends[0]);
    std::string a = Text(lines, shape, false), b = Text(lines, shape, true);
    std::size_t size = make_diff ? wendro::cli::UnifiedDiff(a, b, "old", "new").size() : 0;
    ssize_t written = write(pipe_ends[1], &size, sizeof size);
    _exit(written == sizeof size ? 0 : 1);
  }
  close(pipe_ends[1]);
  Measure m;
  if (read(pipe_ends[0], &m.diff_bytes, sizeof m.diff_bytes) != sizeof m.diff_bytes)
    m.diff_bytes = 0;
  close(pipe_ends[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  // Processor time rather than wall time: the figures then hold on a
  // machine busy with other work.
  m.seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  m.peak_kib = usage.ru_maxrss;
  return m;
}

}  // namespace

int main() {
  std::printf("%-32s %8s %10s %10s %12s %12s %10s\n", "case", "lines", "texts cpu", "diff cpu",
              "texts MiB", "diff MiB", "diff out");
  for (Shape shape : {Shape::kEveryLine, Shape::kOneInTen, Shape::kTwoDistinctLines}) {
    double small_extra = 0, small_seconds = 0;
    for (long lines : {10000L, 100000L}) {
      Measure texts = RunInChild(lines, shape, false);
      Measure diff = RunInChild(lines, shape, true);
      std::printf("%-32s %8ld %10.3f %10.3f %12.1f %12.1f %9.1fM\n", Name(shape), lines,
                  texts.seconds, diff.seconds, texts.peak_kib / 1024.0, diff.peak_kib / 1024.0,
                  diff.diff_bytes / 1048576.0);
      double extra = static_cast<double>(diff.peak_kib - texts.peak_kib);
      double seconds = diff.seconds - texts.seconds;
      if (lines == 10000) {
        small_extra = extra;
        small_seconds = seconds;
      } else if (small_extra > 0 && small_seconds > 0) {
        std::printf(
            "%-32s ten times the lines: %.1f times the diff's memory, %.1f times its time\n", "",
            extra / small_extra, seconds / small_seconds);
      }
    }
  }
  return 0;
}
