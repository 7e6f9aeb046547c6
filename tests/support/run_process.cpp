/*
 * Runs a program with an adjusted copy of this process's environment and collects its output and
 * exit code. The environment is built first, then the child is spawned with both output streams on
 * one pipe, which is read to its end before the child is waited for.
 */
#include "tests/support/run_process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace qv::test {

ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::vector<std::string>& unset,
                          const std::vector<std::pair<std::string, std::string>>& set) {
  ProcessResult result;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    std::string name = entry.substr(0, entry.find('='));
    bool drop = std::find(unset.begin(), unset.end(), name) != unset.end();
    // A name about to be set is dropped from the inherited entries, so it occurs once; a name in
    // both lists ends up set.
    for (const auto& [k, v] : set) drop |= k == name;
    if (!drop) env.push_back(entry);
  }
  for (const auto& [k, v] : set) env.push_back(k + "=" + v);

  // These arrays point into the strings of argv and env, which must stay unchanged until the
  // spawn; each ends in a null pointer.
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
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[1]);
  if (rc == 0) {
    char buf[4096];
    ssize_t n;
    // Reading ends when no write end is open, hence the parent's is closed first. Waiting before
    // reading could hang on a child blocked by a full pipe.
    while ((n = ::read(pipe_fds[0], buf, sizeof buf)) > 0)
      result.output.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    // A child ended by a signal leaves exit_code at its initial value.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
      result.exit_code = WEXITSTATUS(status);
  } else {
    result.output = std::string("cannot start ") + argv[0] + ": " + std::strerror(rc);
  }
  ::close(pipe_fds[0]);
  return result;
}

}  // namespace qv::test
