#pragma once

#include "engine/base/message_box_service.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

namespace tarnwick {

// The conversion of one batch row, in units of work that the batch's
// workers run. The row's own units run one at a time, in order, each with
// the row's messages; the last one tells whether the row was converted.
// Beside them, workers that would otherwise be idle may run helping units,
// which the row hands out when one is worth running. No unit ever waits for
// another: a row whose next own unit needs a helping unit's result says it
// is not ready until that unit has ended.
//
// The batch asks its questions (OwnUnitReady, TakeHelpingUnit,
// HelpingUnits, HelpGoesFirst, Length, SegmentsHeld) under its own lock,
// never while it waits for anything else, and at any time from the row's
// start: also while one of the row's units runs, outside that lock. So a
// row answers from state that it guards itself, and what its units learn
// (the input's format and length, a plan) only once they have published
// it under that guard; until then it answers as a row with nothing to hand
// out. Once stop is requested every unit gives up soon; a row destroyed
// before its last unit leaves no output.
class RowWork {
public:
    using Unit = std::function<void(std::stop_token stop)>;

    virtual ~RowWork() = default;

    virtual bool OwnUnitReady() = 0;
    // Nothing while the row goes on; whether it was converted once it is done.
    virtual std::optional<bool> RunOwnUnit(MessageBoxService& messages, std::stop_token stop) = 0;

    // A unit to run beside the own ones, or an empty one. room is how many
    // more segments the batch may keep in memory.
    virtual Unit TakeHelpingUnit([[maybe_unused]] std::size_t room) { return {}; }
    // How many units TakeHelpingUnit would hand out one after the other now.
    virtual std::size_t HelpingUnits([[maybe_unused]] std::size_t room) { return 0; }
    // Whether that unit may go before the units of later rows: a share of a
    // row big enough that splitting it costs little.
    virtual bool HelpGoesFirst([[maybe_unused]] std::size_t room) { return false; }
    // How much the row has to encode, in frames of its input, once known;
    // 0 until then.
    virtual int64_t Length() { return 0; }
    // The segments this row keeps in memory for helping units: being
    // encoded, or encoded and waiting to be written.
    virtual std::size_t SegmentsHeld() { return 0; }

    // Called, outside the row's own lock, each time the row holds fewer
    // segments without a unit ending, so that a worker waiting for room
    // looks again.
    void WhenRoomFreed(std::function<void()> notify) { m_roomFreed = std::move(notify); }

protected:
    void RoomFreed() const
    {
        if (m_roomFreed)
            m_roomFreed();
    }

private:
    std::function<void()> m_roomFreed;
};

} // namespace tarnwick
