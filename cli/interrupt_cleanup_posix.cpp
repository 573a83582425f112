#include "cli/interrupt_cleanup.h"
#include "engine/files/temporary_outputs.h"

#include <csignal>
#include <system_error>
#include <thread>

#include <pthread.h>

namespace tarnwick {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

bool IsIgnored(int signal)
{
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void EndAsSignalWould(int signal)
{
    RemoveTemporaryOutputsForExit();
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
}

} // namespace

int RemoveTemporaryOutputsOnInterrupt()
{
    // nohup and a shell's background jobs start programs with signals
    // ignored, and count on them staying so.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : kEndingSignals)
        if (!IsIgnored(signal))
            sigaddset(&signals, signal);
    if (sigisemptyset(&signals))
        return 0;
    // The signals are taken by one waiting thread, in ordinary code rather
    // than a handler, so removing the files may lock and allocate.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    try {
        std::thread([signals] {
            int received = 0;
            if (sigwait(&signals, &received) == 0)
                EndAsSignalWould(received);
        }).detach();
    } catch (const std::system_error& error) {
        pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
        return error.code().value();
    }
    return 0;
}

void EndOnBrokenPipe()
{
    if (!IsIgnored(SIGPIPE))
        EndAsSignalWould(SIGPIPE);
}

} // namespace tarnwick
