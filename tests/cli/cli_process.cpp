#include "cli_process.h"

#include "temp_dir.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (const char byte : bytes) {
        if (byte == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += byte;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The master side of a new pseudo-terminal; the child opens the other side
// by its name.
class PseudoTerminal {
public:
    PseudoTerminal()
        : m_master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        m_name = ::ptsname(m_master);
    }
    ~PseudoTerminal() { ::close(m_master); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& Name() const { return m_name; }

    // Everything written until the last holder of the other side closed it.
    std::string ReadToHangUp() const
    {
        std::string text;
        char buffer[4096];
        for (ssize_t count; (count = ::read(m_master, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(count));
        return text;
    }

private:
    int m_master;
    std::string m_name;
};

// Ignores the signals in this process while it lives, so that a program
// started meanwhile starts with them ignored.
class ScopedIgnoredSignals {
public:
    explicit ScopedIgnoredSignals(const std::vector<int>& signals)
    {
        for (const int signal : signals) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            struct sigaction previous {};
            ::sigaction(signal, &ignore, &previous);
            m_previous.emplace_back(signal, previous);
        }
    }
    ~ScopedIgnoredSignals()
    {
        for (const auto& [signal, previous] : m_previous)
            ::sigaction(signal, &previous, nullptr);
    }
    ScopedIgnoredSignals(const ScopedIgnoredSignals&) = delete;
    ScopedIgnoredSignals& operator=(const ScopedIgnoredSignals&) = delete;

private:
    std::vector<std::pair<int, struct sigaction>> m_previous;
};

// This process's environment with TERM as the setup gives it.
std::vector<std::string> Environment(const CliSetup& setup)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("TERM="))
            environment.emplace_back(*entry);
    if (!setup.term.empty())
        environment.push_back("TERM=" + setup.term);
    return environment;
}

std::vector<char*> NullTerminated(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the built program with the arguments and the file actions given.
pid_t Spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions, const CliSetup& setup)
{
    std::vector<std::string> argvText {TARNWICK_CLI_PATH};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = Environment(setup);
    pid_t pid = 0;
    int spawned = 0;
    {
        const ScopedIgnoredSignals ignored(setup.ignoredSignals);
        spawned = posix_spawn(&pid, TARNWICK_CLI_PATH, &actions, nullptr, NullTerminated(argvText).data(),
                              NullTerminated(environment).data());
    }
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " TARNWICK_CLI_PATH);
    return pid;
}

// A pipe whose reading end is closed at once.
int ClosedPipe()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe");
    ::close(ends[0]);
    return ends[1];
}

} // namespace

CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
              const CliSetup& setup)
{
    const TempDir capture;
    const std::string inPath = (capture / "in").string();
    const std::string outPath = (capture / "out").string();
    const std::string errPath = (capture / "err").string();
    WriteBytes(inPath, setup.input);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    int pipeEnd = -1;
    switch (setup.outputStream) {
    case OutputStream::File:
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
    case OutputStream::Full:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case OutputStream::ClosedPipe:
        pipeEnd = ClosedPipe();
        posix_spawn_file_actions_adddup2(&actions, pipeEnd, 1);
        break;
    }
    std::optional<PseudoTerminal> terminal;
    if (setup.errorStream == ErrorStream::Terminal) {
        terminal.emplace();
        posix_spawn_file_actions_addopen(&actions, 2, terminal->Name().c_str(), O_RDWR | O_NOCTTY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    const pid_t pid = Spawn(arguments, actions, setup);
    if (pipeEnd >= 0)
        ::close(pipeEnd);

    // Read while the program runs, so that it never waits on a full terminal.
    const std::string terminalText = terminal ? terminal->ReadToHangUp() : std::string();
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("waitpid failed");
    CliRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    run.out = Lines(ReadBytes(outPath));
    run.errText = terminal ? terminalText : ReadBytes(errPath);
    run.err = Lines(run.errText);
    return run;
}

int InterruptCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                 const std::function<bool()>& ready, const std::vector<int>& signals,
                 const std::vector<int>& ignoredSignals)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    const pid_t pid = Spawn(arguments, actions, {.ignoredSignals = ignoredSignals});
    int status = 0;
    // Bounded: a program that never gets ready is still ended.
    for (int tries = 0; tries < 3000 && !ready() && ::waitpid(pid, &status, WNOHANG) == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const int signal : signals)
        ::kill(pid, signal);
    ::waitpid(pid, &status, 0);
    return status;
}
