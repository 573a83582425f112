#include "cli_process.h"

#include "temp_dir.h"
#include "wav_builder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <stdexcept>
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

// Starts the built program with the arguments and the file actions given.
pid_t Spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions)
{
    std::vector<std::string> argvText {TARNWICK_CLI_PATH};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argvText)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, TARNWICK_CLI_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " TARNWICK_CLI_PATH);
    return pid;
}

} // namespace

CliRun RunCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
              ErrorStream errorStream)
{
    const TempDir capture;
    const std::string outPath = (capture / "out").string();
    const std::string errPath = (capture / "err").string();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::optional<PseudoTerminal> terminal;
    if (errorStream == ErrorStream::Terminal) {
        terminal.emplace();
        posix_spawn_file_actions_addopen(&actions, 2, terminal->Name().c_str(), O_RDWR | O_NOCTTY, 0);
    } else {
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    const pid_t pid = Spawn(arguments, actions);

    // Read while the program runs, so that it never waits on a full terminal.
    const std::string terminalText = terminal ? terminal->ReadToHangUp() : std::string();
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        throw std::runtime_error("waitpid failed");
    CliRun run;
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const Bytes out = ReadFile(outPath);
    run.out = Lines(std::string(out.begin(), out.end()));
    if (terminal) {
        run.errText = terminalText;
    } else {
        const Bytes err = ReadFile(errPath);
        run.errText.assign(err.begin(), err.end());
    }
    run.err = Lines(run.errText);
    return run;
}

int InterruptCli(const std::vector<std::string>& arguments, const std::filesystem::path& workingFolder,
                 const std::function<bool()>& ready, int signal)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    const pid_t pid = Spawn(arguments, actions);
    int status = 0;
    // Bounded: a program that never gets ready is still ended.
    for (int tries = 0; tries < 3000 && !ready() && ::waitpid(pid, &status, WNOHANG) == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(pid, signal);
    ::waitpid(pid, &status, 0);
    return status;
}
