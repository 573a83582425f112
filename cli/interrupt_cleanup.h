#pragma once

namespace tarnwick {

// From now on SIGINT, SIGTERM, SIGHUP and SIGPIPE remove the temporary files
// of the outputs being written, then end the program as the signal would. A
// signal that was ignored when the program started stays ignored. Call it
// before any other thread starts, so that every thread inherits the mask.
// Returns 0, or the system's reason why the thread that takes the signals
// could not be started (the signals are then left as they were).
int RemoveTemporaryOutputsOnInterrupt();

// For a write that failed because the reader of its pipe has gone: the
// SIGPIPE it raised is held back by the mask above, so this takes its place
// and ends the program as that signal would. Returns when SIGPIPE is
// ignored, leaving the failure to be reported as any other.
void EndOnBrokenPipe();

} // namespace tarnwick
