// The kill loop shared by the store durability test and its benchmark: a child process commits
// counter saves and reports each acknowledged one over a pipe; the parent kills it with SIGKILL
// after a random delay, reopens the store and checks that the last acknowledged state is there.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace isle::store_kill {

inline constexpr const char* kCounterKey = "counter";
inline constexpr const char* kCounterTextKey = "counter_text";

struct KillLoopOptions {
  std::string path;
  int kills = 200;
  uint32_t seed = 1;
  /// Upper bound of the uniform delay between the child's store being open and the kill.
  std::chrono::microseconds maxDelay{15000};
};

struct KillLoopResult {
  int kills = 0;
  /// The counter in the store after the last kill.
  int finalCounter = 0;
  /// Kills that landed after a commit but before the child reported it.
  int committedUnreported = 0;
  /// Every broken promise, one line each; empty when the store kept its word.
  std::vector<std::string> violations;
};

namespace detail {

// Runs in the child after fork and never returns. Reports the starting value once (the store is
// open), then each value after its Save() returned ok.
[[noreturn]] inline void RunSavingChild(const std::string& path, int reportFd) {
  Log log;
  log.SetQuiet(true);
  auto store = PreferenceStore::OpenFile(path, log);
  int n = store->GetInt(kCounterKey);
  if (!store->MovedAsidePath().empty() || ::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(2);
  for (;;) {
    ++n;
    store->SetInt(kCounterKey, n);
    store->SetString(kCounterTextKey, std::to_string(n));
    if (!store->Save()) ::_exit(3);
    if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(4);
  }
}

// Reads whole ints until end of file; a write of a few bytes to a pipe is atomic, so there are no
// partial values.
inline std::vector<int> ReadReports(int fd) {
  std::vector<int> out;
  int value = 0;
  for (;;) {
    ssize_t n = ::read(fd, &value, sizeof value);
    if (n == sizeof value) {
      out.push_back(value);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  return out;
}

}  // namespace detail

/// Runs the loop. The parent holds the store open only between kills, never while a child runs.
inline KillLoopResult RunKillLoop(const KillLoopOptions& options) {
  KillLoopResult result;
  auto fail = [&](int kill, const std::string& what) {
    result.violations.push_back("kill " + std::to_string(kill) + ": " + what);
  };
  {
    Log log;
    log.SetQuiet(true);
    auto store = PreferenceStore::OpenFile(options.path, log);
    store->SetInt(kCounterKey, 0);
    store->SetString(kCounterTextKey, "0");
    if (!store->Save()) {
      fail(0, "cannot seed the store");
      return result;
    }
  }
  std::mt19937 random(options.seed);
  std::uniform_int_distribution<long> delayUs(0, options.maxDelay.count());
  int stored = 0;
  for (int kill = 1; kill <= options.kills; ++kill) {
    int fds[2];
    if (::pipe(fds) != 0) {
      fail(kill, "pipe failed");
      break;
    }
    pid_t child = ::fork();
    if (child < 0) {
      fail(kill, "fork failed");
      ::close(fds[0]);
      ::close(fds[1]);
      break;
    }
    if (child == 0) {
      ::close(fds[0]);
      detail::RunSavingChild(options.path, fds[1]);
    }
    ::close(fds[1]);
    int ready = 0;
    bool started = ::read(fds[0], &ready, sizeof ready) == sizeof ready;
    if (started) std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::vector<int> reports = detail::ReadReports(fds[0]);
    ::close(fds[0]);
    ++result.kills;

    if (!started || ready != stored) {
      fail(kill, "child did not start from " + std::to_string(stored));
      break;
    }
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      fail(kill, "child stopped by itself (status " + std::to_string(status) + ")");
      break;
    }
    for (size_t i = 0; i < reports.size(); ++i)
      if (reports[i] != stored + 1 + int(i)) fail(kill, "child reported out of order");
    const int acknowledged = reports.empty() ? stored : reports.back();

    Log log;
    log.SetQuiet(true);
    log.SetCapture(true);
    auto store = PreferenceStore::OpenFile(options.path, log);
    if (!store->MovedAsidePath().empty()) {
      fail(kill, "store was moved aside on reopen");
      break;
    }
    if (StoreStatus integrity = store->CheckIntegrity(); !integrity) fail(kill, integrity.message);
    for (const LogLine& line : log.Lines())
      if (line.level == LogLevel::Error) fail(kill, "reopen logged an error: " + line.text);
    const int counter = store->GetInt(kCounterKey, -1);
    if (counter != acknowledged && counter != acknowledged + 1)
      fail(kill, "counter " + std::to_string(counter) + " after acknowledged " + std::to_string(acknowledged));
    if (counter == acknowledged + 1) ++result.committedUnreported;
    if (store->GetString(kCounterTextKey) != std::to_string(counter))
      fail(kill, "text \"" + store->GetString(kCounterTextKey) + "\" disagrees with counter " +
                     std::to_string(counter));
    if (!result.violations.empty()) break;
    stored = counter;
  }
  result.finalCounter = stored;
  return result;
}

}  // namespace isle::store_kill
