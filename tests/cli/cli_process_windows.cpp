/*
 * Runs the built program on Windows and reports how it ended. Both entry points go through Start,
 * which quotes the arguments into one command line, creates the process and hands its handle to
 * the caller to own. RunCli connects the three standard streams to files in a temporary folder, or
 * the output to a pipe without a reader, waits for the end and reads the files back. InterruptCli
 * polls until the program is ready, sends console events and returns the exit code. Setups that
 * have no counterpart here are refused with a logic_error.
 */
#include "engine/base/utf16_windows.h"
#include "tests/cli/cli_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

#include <stdexcept>

#include <windows.h>

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

// The built program, found from this test's own place in the build.
fs::path ProgramPath()
{
    std::wstring own(MAX_PATH, L'\0');
    // The call returns the number of characters written, and the buffer is cut to that length.
    own.resize(::GetModuleFileNameW(nullptr, own.data(), static_cast<DWORD>(own.size())));
    return (fs::path(own).parent_path() / TARNWICK_CLI_RELATIVE_PATH).lexically_normal();
}

// One argument as the C library of the program splits its command line
// back: quoted, with the backslashes before a quote doubled.
std::wstring Quoted(const std::wstring& argument)
{
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            // Backslashes are held back until the next character shows whether they must be
            // doubled.
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n + 1, the last one escaping the quote: one
        // backslash and a quote turn into three and a quote. Before other characters they stay as
        // they are.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// Sole owner of a Windows handle, closed on destruction or when Reset replaces it. Copying is
// ruled out because two owners would close the same handle twice.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE)
        : m_handle(handle)
    {
    }
    ~Handle() { Reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return m_handle; }
    void Reset(HANDLE handle = INVALID_HANDLE_VALUE)
    {
        // Both values mean that nothing is held: some Windows calls report failure with
        // INVALID_HANDLE_VALUE, others with null.
        if (m_handle != INVALID_HANDLE_VALUE && m_handle != nullptr)
            ::CloseHandle(m_handle);
        m_handle = handle;
    }

private:
    HANDLE m_handle;
};

// A file the program inherits as one of its streams.
HANDLE InheritedFile(const fs::path& path, DWORD access, DWORD creation)
{
    // TRUE makes the handle inheritable; without it the program would not receive the stream.
    SECURITY_ATTRIBUTES inherit {sizeof inherit, nullptr, TRUE};
    // Sharing for reading matters because RunCli reads the error file back while its own write
    // handle is still open.
    const HANDLE handle = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open a stream for tarnwick-cli");
    return handle;
}

// Starts the built program with the arguments in the folder given; its
// process.
HANDLE Start(const std::vector<std::string>& arguments, const fs::path& workingFolder, STARTUPINFOW& startup,
             bool inheritStreams)
{
    const fs::path program = ProgramPath();
    // The command line starts with the program itself, since the C library takes the first item as
    // argv[0].
    std::wstring commandLine = Quoted(program.wstring());
    for (const std::string& argument : arguments)
        commandLine += L" " + Quoted(WideOf(argument));
    PROCESS_INFORMATION process {};
    // CreateProcessW may write to the command line, so it gets a mutable buffer.
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, inheritStreams, 0, nullptr,
                          workingFolder.c_str(), &startup, &process))
        throw std::runtime_error("cannot start tarnwick-cli");
    ::CloseHandle(process.hThread);
    return process.hProcess;
}

} // namespace

int InterruptCli(const std::vector<std::string>& arguments, const fs::path& workingFolder,
                 const std::function<bool()>& ready, const std::vector<int>& signals,
                 const std::vector<int>& ignoredSignals)
{
    if (!ignoredSignals.empty())
        throw std::logic_error("Windows ignores no signals");
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    // No streams are inherited, and the creation flags of zero keep the program on this console,
    // where the events reach it. The polling below lasts about 30 seconds at most, 3000 waits of
    // 10 ms.
    const Handle child(Start(arguments, workingFolder, startup, false));
    // Bounded: a program that never gets ready is still ended.
    for (int tries = 0; tries < 3000 && !ready() && ::WaitForSingleObject(child.Get(), 0) == WAIT_TIMEOUT; ++tries)
        ::Sleep(10);
    // The events go to every program of the console, this one included,
    // which lets them pass.
    ::SetConsoleCtrlHandler(nullptr, TRUE);
    // Ignoring CTRL+C was switched on only after the start, because a child process inherits that
    // state and would ignore the event too. Group 0 addresses every process on the console.
    for (const int event : signals)
        ::GenerateConsoleCtrlEvent(static_cast<DWORD>(event), 0);
    if (::WaitForSingleObject(child.Get(), 30000) == WAIT_TIMEOUT)
        ::TerminateProcess(child.Get(), 0);
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    DWORD status = 0;
    ::GetExitCodeProcess(child.Get(), &status);
    return static_cast<int>(status);
}

CliRun RunCli(const std::vector<std::string>& arguments, const fs::path& workingFolder, const CliSetup& setup)
{
    if (setup.errorStream != ErrorStream::File || setup.outputStream == OutputStream::Full
        || !setup.ignoredSignals.empty() || setup.unprivileged || setup.processLimit != 0)
        throw std::logic_error("a terminal, a full device, signals and other users are not made on Windows");
    const TempDir capture;
    WriteBytes(capture / "in", setup.input);
    const Handle input(InheritedFile(capture / "in", GENERIC_READ, OPEN_EXISTING));
    Handle output;
    if (setup.outputStream == OutputStream::ClosedPipe) {
        // A pipe whose reading end is closed at once.
        SECURITY_ATTRIBUTES inherit {sizeof inherit, nullptr, TRUE};
        HANDLE reader = nullptr;
        HANDLE writer = nullptr;
        // Both ends are inheritable, so the reader has to be closed before the program starts;
        // otherwise the program would inherit it and the pipe would still have a reader.
        if (!::CreatePipe(&reader, &writer, &inherit, 0))
            throw std::runtime_error("no pipe");
        ::CloseHandle(reader);
        output.Reset(writer);
    } else {
        output.Reset(InheritedFile(capture / "out", GENERIC_WRITE, CREATE_ALWAYS));
    }
    const Handle error(InheritedFile(capture / "err", GENERIC_WRITE, CREATE_ALWAYS));

    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    // Without this flag the three stream handles set below are not used.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Get();
    startup.hStdOutput = output.Get();
    startup.hStdError = error.Get();
    const Handle child(Start(arguments, workingFolder, startup, true));
    // The program holds its own inherited copy, so closing this one does not cut off its output.
    output.Reset();
    ::WaitForSingleObject(child.Get(), INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(child.Get(), &status);

    CliRun run;
    run.exitStatus = static_cast<int>(status);
    // With a closed pipe no output file was made, so out and outText stay empty.
    if (setup.outputStream == OutputStream::File) {
        run.outText = ReadBytes(capture / "out");
        run.out = Lines(run.outText);
    }
    run.errText = ReadBytes(capture / "err");
    run.err = Lines(run.errText);
    return run;
}

} // namespace tarnwick
