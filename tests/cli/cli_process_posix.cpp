#include "tests/cli/cli_process.h"
#include "tests/support/effective_user.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarnwick {

namespace {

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

// This process's environment with TERM as the setup gives it.
std::vector<std::string> Environment(const CliSetup& setup)
{
    std::vector<std::string> environment;
    std::string sanitizerOptions = "ASAN_OPTIONS=";
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with(sanitizerOptions))
            sanitizerOptions = text;
        else if (!text.starts_with("TERM="))
            environment.emplace_back(text);
    }
    if (!setup.term.empty())
        environment.push_back("TERM=" + setup.term);
    // The leak check of a sanitizer build runs on a thread of its own at
    // exit, which a process limit does not let it start.
    if (setup.processLimit != 0)
        sanitizerOptions += ":detect_leaks=0";
    environment.push_back(sanitizerOptions);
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

// One of the child's standard streams: a file it opens, or a descriptor of
// this process that it takes over.
struct ChildStream {
    std::string path {};
    int flags = 0;
    int fd = -1;
};

// Starts the built program with the arguments, the streams and the setup
// given, in the folder given.
pid_t Spawn(const std::vector<std::string>& arguments, const std::array<ChildStream, 3>& streams,
            const std::filesystem::path& workingFolder, const CliSetup& setup)
{
    constexpr int kCannotStart = 127;
    std::vector<std::string> argvText {TARNWICK_CLI_PATH};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environment = Environment(setup);
    const std::vector<char*> argv = NullTerminated(argvText);
    const std::vector<char*> envp = NullTerminated(environment);
    const std::string folder = workingFolder.string();

    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " TARNWICK_CLI_PATH);
    if (pid > 0)
        return pid;
    // The child: nothing but async-signal-safe calls until the program runs.
    for (int target = 0; target < 3; ++target) {
        const ChildStream& stream = streams[static_cast<size_t>(target)];
        const int fd = stream.path.empty() ? stream.fd : ::open(stream.path.c_str(), stream.flags | O_CLOEXEC, 0600);
        if (fd < 0 || ::dup2(fd, target) < 0)
            ::_exit(kCannotStart);
    }
    for (const int signal : setup.ignoredSignals)
        ::signal(signal, SIG_IGN);
    if (::chdir(folder.c_str()) != 0 || (setup.unprivileged && !BecomeUnprivilegedUser()))
        ::_exit(kCannotStart);
    const rlimit processes {setup.processLimit, setup.processLimit};
    if (setup.processLimit != 0 && ::setrlimit(RLIMIT_NPROC, &processes) != 0)
        ::_exit(kCannotStart);
    ::execve(TARNWICK_CLI_PATH, argv.data(), envp.data());
    ::_exit(kCannotStart);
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

    std::array<ChildStream, 3> streams {ChildStream {inPath, O_RDONLY}};
    int pipeEnd = -1;
    switch (setup.outputStream) {
    case OutputStream::File:
        streams[1] = {outPath, O_WRONLY | O_CREAT | O_TRUNC};
        break;
    case OutputStream::Full:
        streams[1] = {"/dev/full", O_WRONLY};
        break;
    case OutputStream::ClosedPipe:
        pipeEnd = ClosedPipe();
        streams[1] = {.fd = pipeEnd};
        break;
    }
    std::optional<PseudoTerminal> terminal;
    if (setup.errorStream == ErrorStream::Terminal) {
        terminal.emplace();
        streams[2] = {terminal->Name(), O_RDWR | O_NOCTTY};
    } else {
        streams[2] = {errPath, O_WRONLY | O_CREAT | O_TRUNC};
    }
    const pid_t pid = Spawn(arguments, streams, workingFolder, setup);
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
    if (setup.outputStream == OutputStream::File) {
        run.outText = ReadBytes(outPath);
        run.out = Lines(run.outText);
    }
    run.errText = terminal ? terminalText : ReadBytes(errPath);
    run.err = Lines(run.errText);
    return run;
}

int InterruptCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                 const std::function<bool()>& ready, const std::vector<int>& signals,
                 const std::vector<int>& ignoredSignals)
{
    const ChildStream nowhere {"/dev/null", O_RDWR};
    const pid_t pid = Spawn(arguments, {nowhere, nowhere, nowhere}, workingFolder, {.ignoredSignals = ignoredSignals});
    int status = 0;
    // Bounded: a program that never gets ready is still ended.
    for (int tries = 0; tries < 3000 && !ready() && ::waitpid(pid, &status, WNOHANG) == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const int signal : signals)
        ::kill(pid, signal);
    ::waitpid(pid, &status, 0);
    return status;
}

} // namespace tarnwick
