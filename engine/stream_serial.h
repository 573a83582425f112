#pragma once

// A serial number for a new Ogg stream: the first rand() after srand() with
// the current time in seconds, so files begun within the same second share
// it. Safe to call from several threads at once.
int NewStreamSerialNumber();
