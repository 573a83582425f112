#pragma once

namespace tarnwick {

// The program, its arguments in UTF-8 (argv[0] its own name); the exit
// status. The entry point of each system calls it.
int RunCommandLine(int argc, char** argv);

} // namespace tarnwick
