/*
 * Runs a private pulseaudio process for as long as the object lives and records from its null
 * sink's monitor. The constructor builds the folder, environment and arguments, spawns the server
 * and waits for its socket to appear. Only then does it set PULSE_SERVER, so sound has to be
 * opened after construction to reach this server. `pid_` stays -1 on every failure, and running()
 * and the destructor go by it.
 */
#include "tests/support/pulse_server.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

PulseServer::PulseServer()
{
    char pattern[] = "/tmp/quarn-pulse-XXXXXX";
    if (!mkdtemp(pattern)) return;
    folder_ = pattern;
    const std::string socket = folder_ + "/native";
    server_ = "unix:" + socket;
    std::filesystem::create_directories(folder_ + "/runtime");
    // Spawned with an environment of its own: nothing runs between a fork and
    // the new program in a process with threads.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        // The inherited values are left out because the private ones are added below; a name
        // listed twice could resolve to the user's own folders.
        if (text.rfind("XDG_RUNTIME_DIR=", 0) != 0 && text.rfind("HOME=", 0) != 0) environment.push_back(text);
    }
    environment.push_back("XDG_RUNTIME_DIR=" + folder_ + "/runtime");
    environment.push_back("HOME=" + folder_);
    // These pointers refer to the strings in `environment`, which must not change until the spawn
    // is done. The same holds for `argv` and `args`.
    std::vector<char*> envp;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string protocol = "module-native-protocol-unix socket=" + socket + " auth-anonymous=1";
    // `-n` skips the default script, so only the two modules named here are loaded. The negative
    // idle time keeps the server up while no client is connected.
    std::vector<std::string> args = {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                     "--use-pid-file=no", "--system=no", "-L", protocol,
                                     "-L", "module-null-sink sink_name=nowhere"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, "pulseaudio", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return;
    if (pid < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The socket file is the sign that the server is ready. A child that exits early is reaped
    // here, and since `pid_` is not set yet, the destructor won't signal a process that is gone.
    while (!std::filesystem::exists(socket) && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return;  // no pulseaudio
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = pid;
    if (!std::filesystem::exists(socket)) {
        // Too slow to start: the child is ended and reaped, and running() reports false.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        return;
    }
    setenv("PULSE_SERVER", server_.c_str(), 1);
}

PulseServer::~PulseServer()
{
    unsetenv("PULSE_SERVER");
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waits for the server's end before its folder is removed, as it could still be using
        // files there.
        waitpid(pid_, nullptr, 0);
    }
    if (!folder_.empty()) {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
}

std::vector<int16_t> PulseServer::record_until_sound(int seconds) const
{
    std::vector<int16_t> samples;
    // `timeout` bounds the recording: when it ends parec, the pipe closes, fread returns 0 and the
    // loop stops even if the sink was silent.
    const std::string command = "timeout " + std::to_string(seconds) + " parec --server=" + server_ +
                                " -d nowhere.monitor --raw --format=s16le --rate=48000 --channels=2 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return samples;
    // 512 samples are 256 stereo frames, about 5 ms at 48 kHz. The block with the first sound is
    // kept whole, so the result may run a little past it.
    int16_t block[512];
    bool heard = false;
    while (!heard) {
        const size_t read = std::fread(block, sizeof(int16_t), 512, pipe);
        if (read == 0) break;
        for (size_t i = 0; i < read; ++i) {
            samples.push_back(block[i]);
            heard = heard || block[i] != 0;
        }
    }
    pclose(pipe);
    return samples;
}
