/*
 * Hands the arguments on unchanged and returns the exit status.
 */
#include "cli/program_entry.h"

int main(int argc, char** argv)
{
    return tarnwick::RunCommandLine(argc, argv);
}
