// Runs the real program with a command line, in the test's own folder, without a terminal: for
// the commands over report files and for the command line of the interactive run.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace spotentry::testing {

class CommandRun : public InTempDir {
 protected:
  struct Outcome {
    int status;
    std::string out;
    std::string err;
  };

  // `arguments` go through the shell; `out_to` may send standard output elsewhere.
  Outcome run(const std::string& arguments, const std::string& out_to = "out.txt") {
    const std::string command =
        std::string(SPOTENTRY_BINARY) + " " + arguments + " </dev/null >" + out_to + " 2>err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out_to == "out.txt" ? read_file("out.txt") : "",
            read_file("err.txt")};
  }
};

}  // namespace spotentry::testing
