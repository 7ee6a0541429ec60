#pragma once
// Runs bodies in child processes of their own, released at one moment, for tests of
// what two instances of the program do to one file at once.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace zuv {

// Each body runs in a forked child once every child is ready; the children's exit codes
// (a body's result, 128 + the signal of a child that died), in the order of the bodies.
inline std::vector<int> RunAtOneMoment(const std::vector<std::function<int()>>& bodies) {
  int gate[2];
  if (::pipe(gate) != 0) return std::vector<int>(bodies.size(), -1);
  std::vector<pid_t> children;
  for (const auto& body : bodies) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(gate[1]);
      char byte;
      // Returns when the parent closes its end: for every child at once.
      while (::read(gate[0], &byte, 1) < 0) {
      }
      ::_exit(body());
    }
    children.push_back(child);
  }
  ::close(gate[0]);
  ::close(gate[1]);
  std::vector<int> codes;
  for (pid_t child : children) {
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
      codes.push_back(-1);
    } else {
      codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }
  }
  return codes;
}

}  // namespace zuv
