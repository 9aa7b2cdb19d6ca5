// The batch: a shared queue of object positions, a slot per result, and
// one condition variable that every change of either wakes.
#include "cli/batch.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "cli/cancellation.h"

namespace wendro::cli {
namespace {

// How far ahead of the result being handed on the workers may go, per job.
constexpr std::size_t kLookAheadPerJob = 2;

class Batch {
 public:
  Batch(const std::vector<BatchObject>& objects, const RunOne& run, unsigned jobs, Console& console,
        const FinishObject& finish)
      : objects_(objects),
        run_(run),
        finish_(finish),
        jobs_(std::max(1u, std::min<unsigned>(jobs, static_cast<unsigned>(objects.size())))),
        console_(console),
        results_(objects.size()) {}

  void Run(const HandResult& hand) {
    std::vector<std::jthread> workers;
    for (unsigned i = 0; i < jobs_; ++i) workers.emplace_back([this] { Work(); });
    try {
      HandAll(hand);
    } catch (...) {
      FinishHanding();  // lets the workers end before they are joined
      throw;
    }
    FinishHanding();
  }

 private:
  void Work() {
    for (;;) {
      std::size_t index;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] {
          return handing_done_ || next_ >= objects_.size() || Interrupted() ||
                 next_ < handed_ + kLookAheadPerJob * jobs_;
        });
        if (handing_done_ || next_ >= objects_.size() || Interrupted()) {
          stopped_taking_ = true;
          changed_.notify_all();
          return;
        }
        index = next_++;
      }
      BatchResult result;
      result.run = run_(index);
      if (finish_) result.file = finish_(index, result.run);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        results_[index] = std::move(result);
        console_.Progress(ProgressText(++finished_, index));
      }
      changed_.notify_all();
    }
  }

  void HandAll(const HandResult& hand) {
    for (std::size_t index = 0; index < objects_.size(); ++index) {
      std::optional<BatchResult> result = WaitFor(index);
      if (!result) return;  // interrupted before it started
      hand(index, std::move(*result));
    }
  }

  void FinishHanding() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      handing_done_ = true;
    }
    changed_.notify_all();
  }

  // "[12/40] Orders": 12 objects finished, Orders the last of them.
  std::string ProgressText(std::size_t finished, std::size_t index) const {
    std::string text(1, '[');
    text += std::to_string(finished);
    text += '/';
    text += std::to_string(objects_.size());
    text += "] ";
    text += objects_[index].name;
    return text;
  }

  // The result of an object once it is ready; nothing when it will never
  // start.
  std::optional<BatchResult> WaitFor(std::size_t index) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return results_[index] || (stopped_taking_ && index >= next_); });
    if (!results_[index]) return std::nullopt;
    std::optional<BatchResult> result = std::move(results_[index]);
    results_[index].reset();
    handed_ = index + 1;
    lock.unlock();
    changed_.notify_all();
    return result;
  }

  const std::vector<BatchObject>& objects_;
  const RunOne& run_;
  const FinishObject& finish_;
  const unsigned jobs_;
  Console& console_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::optional<BatchResult>> results_;
  std::size_t next_ = 0;      // the next object to start
  std::size_t handed_ = 0;    // objects handed on so far
  std::size_t finished_ = 0;  // objects run and finished so far
  bool stopped_taking_ = false;
  bool handing_done_ = false;
};

}  // namespace

void RunBatch(const std::vector<BatchObject>& objects, const RunOne& run, unsigned jobs,
              Console& console, const FinishObject& finish, const HandResult& hand) {
  if (objects.empty()) return;
  Batch(objects, run, jobs, console, finish).Run(hand);
}

}  // namespace wendro::cli
