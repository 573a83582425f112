#pragma once

namespace tarnwick {

// A console's code page outlives the program that set it: the program shows
// UTF-8 while it runs and gives the console back its own code page at every
// end, Ctrl-C included, so that the user's next programs print as before.
void ShowUtf8OnTheConsole();
void RestoreTheConsoleCodePage();

} // namespace tarnwick
