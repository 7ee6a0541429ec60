#pragma once
// Starts an external program as an argument vector, never through a shell, in a given
// working directory, and collects what it writes to its standard output and error
// while the caller keeps its own event loop running.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv {

struct ProgramRequest {
  // The program (looked up along PATH when it has no "/") and its arguments.
  std::vector<std::string> arguments;
  // Where the program runs; empty keeps the caller's working directory.
  std::string workingDirectory;
};

struct ProgramResult {
  // False when the program could not be started; error then says why.
  bool started = false;
  std::string error;
  // The exit status of a program that ended normally, else -1.
  int exitStatus = -1;
  // The signal that ended the program, else 0.
  int signal = 0;
  // Standard output and standard error, interleaved as written.
  std::string output;

  bool Succeeded() const { return started && signal == 0 && exitStatus == 0; }
};

// Runs the program to its end. whileWaiting, when given, is called again and again while
// the program runs (every few milliseconds and after each piece of output).
ProgramResult RunProgram(const ProgramRequest& request,
                         const std::function<void()>& whileWaiting = {});

// The argument vector as one line for messages: arguments with blanks or quotes are
// quoted.
std::string DescribeArguments(const std::vector<std::string>& arguments);

// A command line typed by a user as an argument vector, the reverse of
// DescribeArguments: blanks and tabs separate arguments; double quotes group (inside
// them a backslash keeps the next '"' or '\\'); single quotes group literally. Nothing
// is expanded. False when a quote is not closed.
bool SplitCommandLine(std::string_view line, std::vector<std::string>& arguments);

}  // namespace zuv
