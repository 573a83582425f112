#include "cli/interrupt_cleanup.h"

#include "engine/temporary_outputs.h"

#include <csignal>
#include <thread>

#include <pthread.h>

void RemoveTemporaryOutputsOnInterrupt()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    // The signals are taken by one waiting thread, in ordinary code rather
    // than a handler, so removing the files may lock and allocate.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int received = 0;
        if (sigwait(&signals, &received) != 0)
            return;
        RemoveTemporaryOutputsForExit();
        std::signal(received, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, received);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        std::raise(received);
    }).detach();
}
