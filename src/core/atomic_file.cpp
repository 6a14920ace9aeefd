#include "core/atomic_file.hpp"

#include "core/errors.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace distorsia {

namespace {

FileWriteError CreationError(const std::string& path)
{
    return FileWriteError("Impossible de créer le fichier " + path);
}

FileWriteError WriteError(const std::string& path)
{
    return FileWriteError("Erreur d'écriture du fichier " + path);
}

// The folder part of path, with its trailing slash ("" for a bare file name), so that the
// temporary lands on the same file system and rename() can replace the target atomically.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A short hidden name (the target's own name could push it past NAME_MAX). Process id,
// clock and counter make a clash unlikely; O_EXCL and a retry make it harmless.
std::string TemporaryName(const std::string& folder)
{
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char name[80];
    std::snprintf(name, sizeof name, ".distorsia-%ld-%llx-%u.tmp", static_cast<long>(::getpid()), ticks,
                  counter.fetch_add(1));
    return folder + name;
}

// Owns the open temporary until it has been renamed: on any failure it closes the
// descriptor and removes the file, so no partial temporary is ever left behind.
class TemporaryFile {
public:
    TemporaryFile(const std::string& folder, const std::string& target)
    {
        // O_EXCL: never reuse or follow something already there. Mode 0666 before the
        // umask, as for any file the program creates directly.
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = TemporaryName(folder);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0)
                return;
            if (errno != EEXIST)
                break;
        }
        throw CreationError(target);
    }

    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.c_str());
    }

    // Writes all bytes, resuming after partial writes and interrupted calls.
    bool Write(std::span<const std::uint8_t> bytes)
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (written == 0) // no progress and no error: treat as a full disk
                return false;
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        }
        return true;
    }

    // fsync before rename: otherwise a crash could leave the new name on an empty file.
    bool SyncAndClose()
    {
        const bool synced = ::fsync(fd_) == 0;
        const int fd = fd_;
        fd_ = -1;
        // close() is checked too: some file systems report deferred write errors there.
        const bool closed = ::close(fd) == 0;
        return synced && closed;
    }

    bool RenameTo(const std::string& target)
    {
        renamed_ = ::rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    std::string path_;
    int fd_ = -1;
    bool renamed_ = false;
};

} // namespace

void WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    TemporaryFile file(FolderOf(path), path);
    if (!file.Write(bytes) || !file.SyncAndClose() || !file.RenameTo(path))
        throw WriteError(path);
}

} // namespace distorsia
