/*
 * Runs a child process through posix_spawnp, with /dev/null as its input and both outputs sent
 * into one pipe, which the calling thread drains to end of file before it reaps the child. The
 * order matters: file actions, argument vector, spawn, closing the parent's write end, then the
 * read loop. Two small owners release the pipe and the action list on each early return. The two
 * text functions turn an argument vector into one quoted line and back under the same quoting
 * rules.
 */
#include "platform/program_starter.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace zuv {
namespace {

// Owns both ends of a pipe; -1 marks a closed end, so closing twice does nothing. Close-on-exec
// keeps the original descriptors out of the started program, while the copies made by the dup2
// actions stay open there.
class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool IsOpen() const { return fds_[0] >= 0; }
  int ReadEnd() const { return fds_[0]; }
  int WriteEnd() const { return fds_[1]; }
  void CloseRead() {
    if (fds_[0] >= 0) close(fds_[0]);
    fds_[0] = -1;
  }
  void CloseWrite() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
  }

 private:
  int fds_[2] = {-1, -1};
};

class SpawnActions {
 public:
  SpawnActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
  ~SpawnActions() {
    if (ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  bool Ok() const { return ok_; }
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  bool ok_ = false;
};

// Reaps the child and returns 0, or the errno of a failed wait. A signal handled in the parent can
// interrupt waitpid with EINTR, which is retried.
int WaitFor(pid_t pid, int& status) {
  for (;;) {
    pid_t done = waitpid(pid, &status, 0);
    if (done == pid) return 0;
    if (done < 0 && errno != EINTR) return errno;
  }
}

}  // namespace

ProgramResult RunProgram(const ProgramRequest& request, const std::function<void()>& whileWaiting) {
  ProgramResult result;
  if (request.arguments.empty() || request.arguments[0].empty()) {
    result.error = "no program given";
    return result;
  }
  Pipe output;
  SpawnActions actions;
  if (!output.IsOpen() || !actions.Ok()) {
    result.error = std::strerror(errno);
    return result;
  }
  posix_spawn_file_actions_t* fa = actions.Get();
  int rc = posix_spawn_file_actions_addopen(fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (rc == 0) rc = posix_spawn_file_actions_adddup2(fa, output.WriteEnd(), STDOUT_FILENO);
  if (rc == 0) rc = posix_spawn_file_actions_adddup2(fa, output.WriteEnd(), STDERR_FILENO);
  // File actions run in the child in the order added and before the exec, so a relative program
  // name containing a slash is looked up from this directory.
  if (rc == 0 && !request.workingDirectory.empty()) {
    rc = posix_spawn_file_actions_addchdir_np(fa, request.workingDirectory.c_str());
  }
  if (rc != 0) {
    result.error = std::strerror(rc);
    return result;
  }

  std::vector<char*> argv;
  argv.reserve(request.arguments.size() + 1);
  for (const std::string& argument : request.arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);

  pid_t pid = 0;
  // glibc reports a failed chdir or exec of the child here, so a missing program is a
  // failure to start and not an exit status.
  rc = posix_spawnp(&pid, argv[0], fa, nullptr, argv.data(), environ);
  // As long as the parent held a write end, read could not report end of file and the loop below
  // would not finish.
  output.CloseWrite();
  if (rc != 0) {
    result.error = request.arguments[0] + ": " + std::strerror(rc);
    return result;
  }
  result.started = true;

  char buffer[4096];
  for (;;) {
    if (whileWaiting) whileWaiting();
    pollfd pfd{output.ReadEnd(), POLLIN, 0};
    int ready = poll(&pfd, 1, 20);
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0) {
      ssize_t n = read(output.ReadEnd(), buffer, sizeof buffer);
      if (n > 0) {
        result.output.append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        break;  // every writer has closed the pipe
      }
    }
  }
  // If the loop stopped on an error, a child still writing could block on a full pipe and WaitFor
  // would hang; with the read end closed, its write fails instead.
  output.CloseRead();

  int status = 0;
  if (int err = WaitFor(pid, status); err != 0) {
    result.error = std::strerror(err);
    return result;
  }
  if (WIFEXITED(status)) {
    result.exitStatus = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

std::string DescribeArguments(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    // An empty argument needs quotes to stay visible: the three arguments cp, a b and an empty one
    // give cp "a b" "".
    bool quote = argument.empty() || argument.find_first_of(" \t\"'\\") != std::string::npos;
    if (!quote) {
      line += argument;
      continue;
    }
    line += '"';
    for (char c : argument) {
      if (c == '"' || c == '\\') line += '\\';
      line += c;
    }
    line += '"';
  }
  return line;
}

bool SplitCommandLine(std::string_view line, std::vector<std::string>& arguments) {
  arguments.clear();
  std::string current;
  // Kept apart from current because "" is an argument without characters. Pieces that touch are
  // joined: a"b c"'d' gives the single argument ab cd.
  bool inArgument = false;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
      ++i;
      continue;
    }
    inArgument = true;
    if (c == '\'') {
      const size_t end = line.find('\'', i + 1);
      if (end == std::string_view::npos) return false;
      current.append(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i];
        if (d == '"') {
          closed = true;
          ++i;
          break;
        }
        // Skips the backslash so that the next character is taken as text and cannot close the
        // quote; before other characters, as in "\n", the backslash stays.
        if (d == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        current += line[i++];
      }
      if (!closed) return false;
    } else {
      current += c;
      ++i;
    }
  }
  if (inArgument) arguments.push_back(std::move(current));
  return true;
}

}  // namespace zuv
