// The batch: one run per selected object, --jobs of them at a time.
//
// Worker threads take the objects in selection order, each run on its own
// (a generator of its own, or a render of its own), and finish each object
// where they ran it (with --out, they write its file); the calling thread
// hands the results on in selection order as they become ready, so the
// output is the same byte for byte whatever the number of jobs. The
// progress line counts the objects finished so far, so its number only
// grows. A worker runs at most a few objects ahead of the one being handed
// on, so finished results waiting their turn stay few and memory does not
// grow with the number of objects. After SIGINT no new object is started.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/output_folder.h"
#include "cli/run_object.h"

namespace wendro::cli {

struct BatchObject {
  std::string name;  // for the progress line
  std::shared_ptr<CTable> table;
};

struct BatchResult {
  RunResult run;
  FileReport file;  // what Finish did
};

// Runs the object at a position of the list, on a worker thread.
using RunOne = std::function<RunResult(std::size_t index)>;
// Called on the worker thread right after an object's run; may be empty.
// It may change the result (a formatter's text replacing the code).
using FinishObject = std::function<FileReport(std::size_t index, RunResult& run)>;
// Called on the calling thread with each object's position and result, in
// selection order; objects never started (after SIGINT) are skipped.
using HandResult = std::function<void(std::size_t index, BatchResult&& result)>;

void RunBatch(const std::vector<BatchObject>& objects, const RunOne& run, unsigned jobs,
              Console& console, const FinishObject& finish, const HandResult& hand);

}  // namespace wendro::cli
