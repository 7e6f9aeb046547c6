// quarvex-server as an operator runs it: its flags, its port line, signals and a hard kill.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "engine/ini/ini_store.h"
#include "protocol/messages.h"
#include "tests/online/server_fixture.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace qv::test {
namespace {

// The environment variable takes precedence; without it the binary is looked up in the directory
// fixed at build time.
std::string server_binary() {
  const char* bin = std::getenv("QV_SERVER_BIN");
  return bin ? bin : std::string(QV_TEST_BIN_DIR) + "/quarvex-server";
}

// A quarvex-server child with its standard output and error on pipes.
class ServerProcess {
 public:
  // If a pipe cannot be made, the constructor returns early with the pid and both descriptors
  // still at -1, and the destructor then has nothing to kill or close.
  explicit ServerProcess(std::vector<std::string> args) {
    int out[2], err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::close(out[0]), ::close(err[0]);
      // The argument pointers refer to strings owned by this child, which stay alive until execv
      // replaces the process. If execv fails, the child leaves with code 127 through _exit, so it
      // never goes on to run the parent's tests.
      std::string bin = server_binary();
      std::vector<char*> argv = {bin.data()};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(bin.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]), ::close(err[1]);
    // The parent has closed its copies of the write ends, so a read can report end of file once
    // the child is gone; port() relies on that to stop early.
    out_ = out[0], err_ = err[0];
  }
  ~ServerProcess() {
    // A child already waited for must not be signalled, because the system may have given its pid
    // to another process. Otherwise it is killed and reaped, so a failed test leaves no server
    // running.
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
    if (err_ >= 0) ::close(err_);
  }

  // The port from the "listening on ... port N" line, 0 when none came within `ms`.
  int port(int ms = 5000) {
    std::regex line("port ([0-9]+)");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
      std::smatch m;
      // Searches all the output gathered so far, so a line that arrives in several reads is still
      // found. End of file ends the wait before the deadline.
      if (std::regex_search(stdout_, m, line)) return std::stoi(m[1]);
      if (!drain(out_, stdout_, 20)) break;
    }
    return 0;
  }
  // Waits for the exit; its code, or -1 when it did not end within `ms` or died of a signal.
  int wait_exit(int ms = 5000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
      // Both pipes are emptied on every round; a child blocked on a full pipe would never reach
      // its exit.
      drain(err_, stderr_, 0);
      drain(out_, stdout_, 0);
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        // Picks up what the child wrote just before it ended, which the earlier drain may have
        // missed.
        drain(err_, stderr_, 50);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      ::usleep(10000);
    }
    // The child is still not reaped here, so the destructor will kill it.
    return -1;
  }
  void signal(int sig) { ::kill(pid_, sig); }
  const std::string& err() const { return stderr_; }

 private:
  // Makes at most one read of up to 4096 bytes. True also covers the case where nothing came in
  // time; false means end of file or a read error.
  static bool drain(int fd, std::string& into, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    into.append(buf, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  bool reaped_ = false;
  std::string stdout_, stderr_;
};

// Reads messages from `c` until one with `id` arrives or `ms` pass.
bool await(TestClient& c, std::uint8_t id, int ms = 3000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < deadline) {
    // The server runs in a process of its own, so reading the socket and sleeping is enough; no
    // server turns have to be driven from here.
    c.read();
    if (c.count(id) > 0) return true;
    ::usleep(5000);
  }
  return false;
}

TEST(ServerProcess, RefusesCountsAndPortsOutsideTheirRangesWithExitCode2) {
  const std::vector<std::vector<std::string>> bad = {
      {"--players", "0"}, {"--players", "256"}, {"--arenas", "0"},       {"--arenas", "300"},
      {"--port", "-1"},   {"--port", "65536"},  {"--port", "80x"},       {"--official", "2"},
      {"--players"},      {"--colour", "blue"}, {"--per-address", "-1"}, {"--per-address", "256"},
  };
  // The first argument is the flag at fault, and the error text has to name it. The cases cover
  // values just outside a range, trailing letters, a missing value and an unknown flag.
  for (const auto& args : bad) {
    ServerProcess p(args);
    EXPECT_EQ(p.wait_exit(), 2) << args[0];
    EXPECT_NE(p.err().find(args[0]), std::string::npos) << p.err();
  }
}

TEST(ServerProcess, SigtermSavesAndExitsZeroAndTheRecordSurvivesAKill9) {
  TempDir dir;
  std::vector<std::string> args = {"--port", "0",        "--bind", "127.0.0.1",  "--official",
                                   "1",      "--arenas", "3",      "--save-dir", dir.path()};
  {
    // The block ends this server and its client before the save directory is used again.
    ServerProcess p(args);
    int port = p.port();
    ASSERT_GT(port, 0);
    TestClient c(port);
    ASSERT_TRUE(await(c, 101));
    EXPECT_EQ(c.inbox()[0], (Bytes{101, 14, 1, 3, 1, 0, 1, 0, 1, 0}));
    c.send(proto::encode<proto::MsgId::BossKilled>({.name = "Ana"}));
    // Sent on the same connection, this request reaches the server after the kill report.
    c.send({9});
    ASSERT_TRUE(await(c, 111));
    // The record is on disk one frame after the kill: wait for it (a loaded machine can be slow).
    const std::string save = dir.file("quarvexgame.ini");
    for (int n = 0; n < 500 && read_file(save).find("Ana") == std::string::npos; ++n)
      ::usleep(10000);
    // SIGKILL cannot be caught, so the server gets no chance to save now; only what is already on
    // disk can survive.
    p.signal(SIGKILL);
    EXPECT_EQ(p.wait_exit(), -1);
  }
  {
    IniStore ini;
    ASSERT_TRUE(ini.open(dir.file("quarvexgame.ini")));
    // The fallbacks -1 and "?" differ from the wanted values, so a missing key fails the test.
    EXPECT_EQ(ini.read_real("Server", "bossdeaths", -1), 1);
    EXPECT_EQ(ini.read_string("Server", "lastkillname", "?"), "Ana");
  }
  ServerProcess p(args);
  int port = p.port();
  ASSERT_GT(port, 0);
  TestClient c(port);
  c.send({9});
  ASSERT_TRUE(await(c, 111));
  // The restarted server answers from the saved record: level 1 in two bytes, then Ana and two
  // empty names.
  EXPECT_EQ(c.with_id(111)[0], (Bytes{111, 1, 0, 'A', 'n', 'a', 0, 0, 0}));
  c.send(proto::encode<proto::MsgId::BossKilled>({.name = "Bo"}));
  c.send({9});
  ASSERT_TRUE(await(c, 111));
  p.signal(SIGTERM);
  EXPECT_EQ(p.wait_exit(), 0) << p.err();
  EXPECT_NE(p.err().find("connected"), std::string::npos) << p.err();
  IniStore ini;
  ASSERT_TRUE(ini.open(dir.file("quarvexgame.ini")));
  // The count goes on from the loaded 1, and Bo's kill moves Ana to the second place.
  EXPECT_EQ(ini.read_real("Server", "bossdeaths", -1), 2);
  EXPECT_EQ(ini.read_string("Server", "lastkillname2", "?"), "Ana");
}

}  // namespace
}  // namespace qv::test
