/*
 * Sends a block of text to a printer port named by a setting. ResolvePort trims the name and sorts
 * it into a CUPS queue, a device or a file, and WriteToPort hands the text to writeQueue,
 * writeDevice or writeFile. writeAll is the shared loop that pushes every byte into a descriptor,
 * for a device and for the pipe into lp alike. Every failure goes through fail as error 75 with
 * the port name as given.
 */
#include "platform/vb/OutputPort.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>
#include <cctype>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/vb/Folders.h"
#include "platform/vb/Variant.h"

// The process environment, passed to posix_spawnp so lp runs with the same variables as this
// program.
extern char** environ;

namespace vb {

namespace fs = std::filesystem;

namespace {

constexpr long kErrBadFileName = 52;
constexpr long kErrPathAccess = 75;

[[noreturn]] void fail(std::string_view port, const std::string& why) {
    throw RuntimeError(kErrPathAccess, "The printer port \"" + std::string(port) + "\" cannot be used: " + why);
}

// Loops because write may take fewer bytes than asked, and retries a call interrupted by a signal
// (EINTR). On any other error the descriptor is closed here before the throw, so callers must not
// close it again.
void writeAll(int fd, std::string_view port, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            fail(port, std::strerror(err));
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

void writeDevice(std::string_view port, const std::string& path, std::string_view text) {
    // O_NOCTTY keeps a terminal device from becoming the controlling terminal, and O_CLOEXEC keeps
    // the descriptor out of the lp child that writeQueue spawns.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) fail(port, std::strerror(errno));
    writeAll(fd, port, text);
    if (::close(fd) != 0) fail(port, std::strerror(errno));
}

void writeFile(std::string_view port, const std::string& path, std::string_view text) {
    std::error_code ec;
    const fs::path target(path);
    // The folder must already exist, and an error from is_directory counts as missing; only the
    // file itself is created.
    if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec))
        fail(port, "the folder " + target.parent_path().string() + " does not exist");
    // The text goes to "name.partial" first and is renamed over the name only once fully written,
    // so the name never holds half a note; on any failure the partial file is removed.
    const std::string partial = path + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) fail(port, std::strerror(errno));
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            fs::remove(partial, ec);
            fail(port, "writing the file failed");
        }
    }
    fs::rename(partial, target, ec);
    if (ec) {
        fs::remove(partial, ec);
        fail(port, ec.message());
    }
}

void writeQueue(std::string_view port, const std::string& queue, std::string_view text) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) fail(port, std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
    std::string destination = "-d" + queue;
    // -s quiets lp and -oraw sends the bytes unfiltered. -dQUEUE is added only for a named queue,
    // so "cups:" alone uses lp's default destination. destination must outlive the spawn because
    // argv points into it.
    std::vector<char*> argv{const_cast<char*>("lp"), const_cast<char*>("-s"), const_cast<char*>("-oraw")};
    if (!queue.empty()) argv.push_back(destination.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    if (spawned != 0) {
        ::close(pipeFds[1]);
        fail(port, "the CUPS client program lp cannot be started (" + std::string(std::strerror(spawned)) + ")");
    }
    // A print job cut short by lp closing its input must not kill the program.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    // After a failed write, writeAll has already closed the write end. The error is held back
    // until lp has been waited for, so the child is always reaped.
    bool written = true;
    try {
        writeAll(pipeFds[1], port, text);
        ::close(pipeFds[1]);
    } catch (...) {
        written = false;
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!written) fail(port, "the print queue stopped taking the note");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fail(port, "the print queue " + (queue.empty() ? std::string("(default)") : queue) + " refused the job");
}

}  // namespace

// Errors from create_directories are ignored; the folder name is returned even when it could not
// be made.
std::string CacheFolder() {
    const std::string folder = UserCacheFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

PortTarget ResolvePort(std::string_view port) {
    std::string name(port);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    while (!name.empty() && (name.front() == ' ' || name.front() == '\t')) name.erase(name.begin());
    if (name.empty()) throw RuntimeError(kErrBadFileName, "No printer port is set (the port setting is empty)");
    auto startsWithNoCase = [&](std::string_view prefix) {
        if (name.size() < prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != prefix[i]) return false;
        return true;
    };
    if (startsWithNoCase("cups:")) return {PortTarget::Kind::Queue, name.substr(5)};
    // The digit maps one lower: "LPT2" gives '2' - 1 = '1', so /dev/lp1. "LPT4" is not a port name
    // and falls through to a file called LPT4 in the cache folder.
    if (name.size() == 4 && startsWithNoCase("lpt") && name[3] >= '1' && name[3] <= '3')
        return {PortTarget::Kind::Device, "/dev/lp" + std::string(1, static_cast<char>(name[3] - 1))};
    fs::path path(name);
    if (path.is_relative()) path = fs::path(CacheFolder()) / path;
    struct stat info {};
    // Any existing character device counts as a device, wherever it lives. A name under /dev/ is a
    // device even when stat fails, so it is opened as a device instead of being written as a file.
    if (::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode)) return {PortTarget::Kind::Device, path.string()};
    if (name.rfind("/dev/", 0) == 0) return {PortTarget::Kind::Device, path.string()};
    return {PortTarget::Kind::File, path.string()};
}

void WriteToPort(std::string_view port, std::string_view text) {
    const PortTarget target = ResolvePort(port);
    switch (target.kind) {
    case PortTarget::Kind::Device: writeDevice(port, target.path, text); break;
    case PortTarget::Kind::Queue: writeQueue(port, target.path, text); break;
    case PortTarget::Kind::File: writeFile(port, target.path, text); break;
    }
}

}  // namespace vb
