#include "engine/scheduler/row_scheduler.h"
#include "tests/support/recorded_message_printer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <stop_token>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

using namespace std::chrono_literals;

// Long enough never to run out on a loaded machine; it only keeps a broken
// scheduler from hanging the test.
constexpr auto kPatience = 30s;

const RowScheduler::RowOutcome& WaitFor(RowScheduler& scheduler, size_t row)
{
    const RowScheduler::RowOutcome* outcome = nullptr;
    while ((outcome = scheduler.Wait(row, {}, 100ms)) == nullptr) {}
    return *outcome;
}

// A row converted by one own unit.
class QuickWork final : public RowWork {
public:
    bool OwnUnitReady() override { return true; }
    std::optional<bool> RunOwnUnit(MessageBoxService&, std::stop_token) override { return true; }
};

// A row that first holds every segment the batch may keep, so that its
// helping unit has no room; its own unit then frees the room without
// ending and converts only if the helping unit begins while it still runs.
class RoomWork final : public RowWork {
public:
    explicit RoomWork(std::size_t held)
        : m_held(held)
    {
    }

    bool OwnUnitReady() override { return true; }

    std::optional<bool> RunOwnUnit(MessageBoxService&, std::stop_token) override
    {
        m_held = 0;
        RoomFreed();
        std::unique_lock lock(m_mutex);
        return m_helpBegun.wait_for(lock, kPatience, [this] { return m_helpTaken; });
    }

    std::size_t HelpingUnits(std::size_t room) override
    {
        const std::lock_guard lock(m_mutex);
        return room > 0 && !m_helpTaken ? 1 : 0;
    }

    Unit TakeHelpingUnit(std::size_t room) override
    {
        if (HelpingUnits(room) == 0)
            return {};
        const std::lock_guard lock(m_mutex);
        m_helpTaken = true;
        m_helpBegun.notify_all();
        return [](std::stop_token) {};
    }

    std::size_t SegmentsHeld() override { return m_held; }

private:
    std::atomic<std::size_t> m_held;
    std::mutex m_mutex;
    std::condition_variable m_helpBegun;
    bool m_helpTaken = false;
};

// Room freed while a unit goes on is taken at once, whether a worker waits
// idle for it or none has been started yet: the helping unit does not wait
// for the unit that freed the room to end.
TEST(RowSchedulerRoom, RoomFreedInTheMiddleOfAUnitIsTakenAtOnce)
{
    struct Case {
        const char* name;
        // A quick row before the long one leaves a second worker idle.
        bool quickRowFirst;
    };
    for (const Case& c : {Case {"no other worker yet", false}, Case {"a worker idle", true}}) {
        SCOPED_TRACE(c.name);
        const unsigned workers = 2;
        const size_t roomRow = c.quickRowFirst ? 1 : 0;
        const std::vector<std::string> outputs =
            c.quickRowFirst ? std::vector<std::string> {"quick", "room"} : std::vector<std::string> {"room"};
        RowScheduler scheduler(outputs, workers, [&](size_t row, std::optional<size_t>) -> std::unique_ptr<RowWork> {
            if (row == roomRow)
                return std::make_unique<RoomWork>(workers);
            return std::make_unique<QuickWork>();
        });
        EXPECT_TRUE(WaitFor(scheduler, roomRow).converted);
    }
}

// A long row (1000 frames) opened by its first own unit and ended by its
// second, once its helping units have all run; they are handed out once it
// is told so.
class LongRow final : public RowWork {
public:
    LongRow(bool helpGoesFirst, int helps, std::atomic<int>& helped)
        : m_helpGoesFirst(helpGoesFirst)
        , m_helps(helps)
        , m_helped(helped)
    {
    }

    void HandOutHelp() { m_helpHandedOut = true; }

    bool OwnUnitReady() override { return !m_opened || m_helped == m_helps; }
    std::optional<bool> RunOwnUnit(MessageBoxService&, std::stop_token) override
    {
        if (m_opened)
            return true;
        m_opened = true;
        return std::nullopt;
    }
    std::size_t HelpingUnits(std::size_t) override
    {
        return m_opened && m_helpHandedOut ? static_cast<std::size_t>(m_helps - m_handed) : 0;
    }
    bool HelpGoesFirst(std::size_t room) override { return m_helpGoesFirst && HelpingUnits(room) > 0; }
    int64_t Length() override { return 1000; }
    Unit TakeHelpingUnit(std::size_t room) override
    {
        if (HelpingUnits(room) == 0)
            return {};
        ++m_handed;
        return [this](std::stop_token) { ++m_helped; };
    }

private:
    const bool m_helpGoesFirst;
    const int m_helps;
    std::atomic<int>& m_helped;
    std::atomic<bool> m_opened = false;
    std::atomic<bool> m_helpHandedOut = false;
    std::atomic<int> m_handed = 0;
};

// A row of two own units: the first calls back, the second tells how many
// helping units had run by then.
class TwoUnitRow final : public RowWork {
public:
    TwoUnitRow(int64_t length, std::function<void()> first, std::function<void()> second)
        : m_length(length)
        , m_first(std::move(first))
        , m_second(std::move(second))
    {
    }

    bool OwnUnitReady() override { return true; }
    int64_t Length() override { return m_length; }
    std::optional<bool> RunOwnUnit(MessageBoxService&, std::stop_token) override
    {
        if (m_ranFirst) {
            m_second();
            return true;
        }
        m_ranFirst = true;
        m_first();
        return std::nullopt;
    }

private:
    int64_t m_length;
    std::function<void()> m_first;
    std::function<void()> m_second;
    bool m_ranFirst = false;
};

// The helping unit of a row far longer than the others running, where it
// may go first, runs before any unit of a later row, one started before the
// help was handed out as well as one not yet started; any other runs only
// when no own unit is ready and no row can start.
TEST(RowSchedulerOrder, HelpOfAFarLongerRowRunsBeforeTheUnitsOfLaterRows)
{
    struct Case {
        const char* name;
        bool helpGoesFirst;
        int64_t startedRowLength;
        bool runsFirst;
    };
    for (const Case& c : {Case {"far longer", true, 100, true}, Case {"may not go first", false, 100, false},
                          Case {"rows alike", true, 1000, false}}) {
        SCOPED_TRACE(c.name);
        constexpr int kHelps = 3;
        std::atomic<int> helped = 0;
        LongRow* longRow = nullptr;
        int helpedAtTheSecondUnit = -1;
        int helpedWhenTheLastRowStarted = -1;
        // One worker: the order is the scheduler's alone. The long row hands
        // out its help only once the next row has started.
        RowScheduler scheduler(
            {"long", "started", "last"}, 1, [&](size_t row, std::optional<size_t>) -> std::unique_ptr<RowWork> {
                if (row == 0) {
                    auto work = std::make_unique<LongRow>(c.helpGoesFirst, kHelps, helped);
                    longRow = work.get();
                    return work;
                }
                if (row == 1)
                    return std::make_unique<TwoUnitRow>(
                        c.startedRowLength, [&] { longRow->HandOutHelp(); }, [&] { helpedAtTheSecondUnit = helped; });
                helpedWhenTheLastRowStarted = helped;
                return std::make_unique<QuickWork>();
            });
        for (size_t row = 0; row < 3; ++row)
            EXPECT_TRUE(WaitFor(scheduler, row).converted);
        EXPECT_EQ(helpedAtTheSecondUnit, c.runsFirst ? kHelps : 0);
        EXPECT_EQ(helpedWhenTheLastRowStarted, c.runsFirst ? kHelps : 0);
    }
}

// Making a row's work may throw (out of memory): that row fails with a
// message, and the rows around it, on every worker, are converted.
TEST(RowSchedulerThrow, MakingTheWorkThatThrowsFailsItsRowAlone)
{
    for (const unsigned workers : {1u, 3u}) {
        SCOPED_TRACE(workers);
        RowScheduler scheduler({"a", "b", "c", "d"}, workers,
                               [](size_t row, std::optional<size_t>) -> std::unique_ptr<RowWork> {
                                   if (row == 1)
                                       throw std::bad_alloc();
                                   return std::make_unique<QuickWork>();
                               });
        for (size_t row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            const RowScheduler::RowOutcome& outcome = WaitFor(scheduler, row);
            EXPECT_EQ(outcome.converted, row != 1);
            const std::vector<RecordedMessage> expected = row == 1
                ? std::vector<RecordedMessage> {{"メモリが足りません", "エラー", MessageIcon::Error}}
                : std::vector<RecordedMessage> {};
            EXPECT_EQ(outcome.messages.Messages(), expected);
        }
    }
}

} // namespace

} // namespace tarnwick
