/*
 * Starts a child process with an edited copy of the environment, collects what it prints through
 * one pipe, then reaps it for its exit status and memory use. Reading comes before waiting,
 * because a child that fills the pipe blocks until someone reads.
 */
#include "tests/support/run_process.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

extern char** environ;

namespace qv::test {

ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unset,
                          const std::vector<std::pair<std::string, std::string>>& set,
                          const RunBounds& bounds) {
  ProcessResult result;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    std::string name = entry.substr(0, entry.find('='));
    bool drop = std::find(unset.begin(), unset.end(), name) != unset.end();
    // A variable about to be set is dropped too, so its old value does not stay beside the new:
    // HOME=/a with HOME set to /b leaves only HOME=/b.
    for (const auto& [k, v] : set) drop |= k == name;
    if (!drop) env.push_back(entry);
  }
  for (const auto& [k, v] : set) env.push_back(k + "=" + v);

  // These arrays point into argv and env, so neither may change before the spawn.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  if (!bounds.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, bounds.cwd.c_str());
  pid_t pid = 0;
  // args[0] is taken as a path, with no search of PATH.
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (rc == 0) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(bounds.seconds);
    char buf[4096];
    // read gives 0 once every write end is closed, which is why the parent closed its own above.
    while (true) {
      int wait_ms = -1;
      if (bounds.seconds > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // poll takes a negative wait as no limit, so 3 ms past the deadline must give 0, not -3.
        wait_ms = static_cast<int>(std::max<long long>(left.count(), 0));
      }
      pollfd p{pipe_fds[0], POLLIN, 0};
      if (::poll(&p, 1, wait_ms) == 0) {  // out of time: the output stays open, it still runs
        ::kill(pid, SIGKILL);
        result.killed = true;
        break;
      }
      ssize_t n = ::read(pipe_fds[0], buf, sizeof buf);
      if (n <= 0) break;
      result.output.append(buf, static_cast<std::size_t>(n));
    }
    int status = 0;
    rusage usage{};
    // wait4 reports this child's usage, not a figure mixed with children reaped earlier. After
    // SIGKILL WIFEXITED is false, so exit_code stays -1.
    if (::wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status))
      result.exit_code = WEXITSTATUS(status);
    result.peak_rss_kb = usage.ru_maxrss;
  } else {
    // posix_spawn returns the error number itself, so errno is not consulted.
    result.output = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
  }
  ::close(pipe_fds[0]);
  return result;
}

}  // namespace qv::test
