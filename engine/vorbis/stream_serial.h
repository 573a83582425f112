#pragma once

namespace tarnwick {

// A serial number for a new Ogg stream: the first rand() after srand() with
// the current time in seconds, so files begun within the same second share
// it. Safe to call from several threads at once.
int NewStreamSerialNumber();

// For tests that compare whole output files: while one exists, every new
// stream gets the given serial number instead.
class FixedStreamSerialNumber {
public:
    explicit FixedStreamSerialNumber(int serialNumber);
    ~FixedStreamSerialNumber();
    FixedStreamSerialNumber(const FixedStreamSerialNumber&) = delete;
    FixedStreamSerialNumber& operator=(const FixedStreamSerialNumber&) = delete;
};

} // namespace tarnwick
