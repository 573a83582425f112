#pragma once

// From now on SIGINT, SIGTERM and SIGHUP remove the temporary files of the
// outputs being written, then end the program as the signal would. Call it
// before any other thread starts, so that every thread inherits the mask.
void RemoveTemporaryOutputsOnInterrupt();
