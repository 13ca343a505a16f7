#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsFile.h"

namespace engine::prefsfile {

namespace {

constexpr int kMaxAsideTries = 1000;  // same-second set-asides get -2, -3, ...

std::string lastError() {
    return std::strerror(errno);
}

// Closes a descriptor when it leaves scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool readAll(int fd, std::string& out, size_t limit) {
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buf, size_t(n));
        if (out.size() > limit) return true;  // decode reports the size
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

// Writes PATH and syncs it; on failure nothing is left at PATH.
bool writeSynced(const std::string& path, std::string_view bytes, std::string& error) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    bool ok = fd.get() >= 0 && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 &&
              ::close(fd.release()) == 0;
    if (!ok) {
        error = "cannot write " + path + " (" + lastError() + ")";
        ::unlink(path.c_str());
    }
    return ok;
}

bool syncDir(const std::string& dir) {
    Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.get() >= 0 && ::fsync(fd.get()) == 0;
}

std::string dirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// rename() that fails with EEXIST instead of replacing TO.
int renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // The file system cannot refuse by itself; only this process writes here, so look first.
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// The old file becomes the backup. Its inode is never written after the rename that made it
// PATH, so a hard link is a complete, synced copy; where links are refused, a synced copy.
void makeBackup(const std::string& path, const std::string& bytes) {
    std::string bak = path + ".bak", bakTmp = bak + ".tmp";
    ::unlink(bakTmp.c_str());
    std::string error;
    if (::link(path.c_str(), bakTmp.c_str()) != 0 && !writeSynced(bakTmp, bytes, error)) {
        Log::warning("Preferences backup not updated: " + error);
        return;
    }
    if (::rename(bakTmp.c_str(), bak.c_str()) != 0) {
        Log::warning("Preferences backup " + bak + " not updated (" + lastError() + ")");
        ::unlink(bakTmp.c_str());
    }
}

// Before PATH is replaced: back it up when good; when damaged, keep it aside (it is never
// overwritten). False when a damaged file could not be moved away.
bool keepPrevious(const std::string& path, std::string& error) {
    FileState current = readFile(path);
    if (current.kind == FileState::Kind::Missing) return true;
    if (current.kind == FileState::Kind::Good) {
        makeBackup(path, current.bytes);
        return true;
    }
    std::string asideError, aside = setAside(path, asideError);
    if (aside.empty()) {
        error = path + " " + current.reason + " and cannot be kept aside (" + asideError +
                "), so it is not replaced";
        return false;
    }
    Log::error("Preferences file " + path + " " + current.reason + "; kept aside as " + aside);
    return true;
}

}  // namespace

FileState readFile(const std::string& path) {
    FileState state;
    auto unreadable = [&](const std::string& why) {
        state.kind = FileState::Kind::Damaged;
        state.reason = "cannot be read (" + why + ")";
        return state;
    };
    // Non-blocking so that a pipe in the file's place cannot hang the game.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return errno == ENOENT ? state : unreadable(lastError());
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return unreadable(lastError());
    if (!S_ISREG(st.st_mode)) return unreadable("not a regular file");
    std::string bytes;
    Decoded d;
    if (size_t(st.st_size) > kMaxFileBytes)
        d.reason = "larger than 16 MiB: " + std::to_string(st.st_size) + " bytes";
    else if (!readAll(fd.get(), bytes, kMaxFileBytes))
        return unreadable(lastError());
    else
        d = decode(bytes);
    if (!d.ok) {
        state.kind = FileState::Kind::Damaged;
        state.reason = "is damaged (" + d.reason + ")";
        return state;
    }
    state.kind = FileState::Kind::Good;
    state.entries = std::move(d.entries);
    state.bytes = std::move(bytes);
    return state;
}

std::string setAside(const std::string& path, std::string& error) {
    std::string base = path + ".damaged-" + timeStamp();
    for (int n = 1; n <= kMaxAsideTries; ++n) {
        std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameNoReplace(path, target) == 0) {
            syncDir(dirOf(path));
            return target;
        }
        if (errno != EEXIST) break;
    }
    error = lastError();
    return "";
}

bool replaceFile(const std::string& dir, const std::string& path, const std::string& bytes,
                 std::string& error) {
    std::string tmp = path + ".tmp";
    if (!writeSynced(tmp, bytes, error)) return false;
    if (!keepPrevious(path, error)) {
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + tmp + " to " + path + " (" + lastError() + ")";
        ::unlink(tmp.c_str());
        return false;
    }
    if (!syncDir(dir))
        Log::warning("Preferences folder " + dir + " not synced (" + lastError() + ")");
    return true;
}

}  // namespace engine::prefsfile
