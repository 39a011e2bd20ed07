/*
 * Does whole-file reads, private folder creation, atomic writes and setting aside directly on
 * POSIX calls. A write goes to a temporary file beside the target, is flushed and closed, and only
 * then gets the target's name, after which the folder is flushed too. Failures come back as a
 * status, false or an empty optional with an error text, mostly built from errno, so errno has to
 * be read before another system call can change it. Descriptors are held by a small owning class,
 * so early returns need no cleanup for them.
 */
#include "engine/platform/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(std::string_view what, const fs::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::generic_category().message(err);
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Closes now so that a failing close (a lost write) can be seen.
    bool Close() {
        // The member is cleared before closing, so the destructor cannot close the same number
        // again, which by then might belong to another file.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes) {
    // write may accept only part of the bytes, so the loop drops what was taken and goes on: if
    // 4096 of 10000 are taken, 5904 remain. Empty input succeeds without a write.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A rename is durable only once the folder entry itself is on disk.
bool SyncFolder(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the working folder.
    const FileDescriptor fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Valid() && ::fsync(fd.Get()) == 0;
}

bool MakeOneDir(const fs::path& dir, std::string& error) {
    // EEXIST also covers a plain file of that name. EnsurePrivateDir catches that at the end with
    // stat, or at the next mkdir when the file stands in the middle of the path.
    if (::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) {
        return true;
    }
    error = ErrnoText("cannot create folder", dir, errno);
    return false;
}

}  // namespace

FileReadResult ReadWholeFile(const fs::path& path, SymbolicLinks links) {
    FileReadResult result;
    // O_NOFOLLOW concerns only the last part of the path; links among the parent folders are still
    // followed.
    const int noFollow = links == SymbolicLinks::Refuse ? O_NOFOLLOW : 0;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | noFollow));
    if (!fd.Valid()) {
        if (errno == ENOENT || errno == ENOTDIR) {  // no such file can exist
            result.status = FileReadResult::Status::Missing;
        } else {
            result.error = ErrnoText("cannot open", path, errno);
        }
        return result;
    }
    struct stat info {};
    // Inspecting the descriptor instead of the path ensures that the file checked is the file
    // read.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.error = "not a regular file: " + path.string();
        return result;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            // A partly read file is not handed out; status is still Failed from its default.
            result.bytes.clear();
            result.error = ErrnoText("cannot read", path, errno);
            return result;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    result.status = FileReadResult::Status::Read;
    return result;
}

bool EnsurePrivateDir(const fs::path& dir, std::string& error) {
    fs::path partial;
    // For /a/b, partial grows as /, /a, /a/b, so a parent exists before its child is made. An
    // empty dir skips the loop and fails at stat.
    for (const fs::path& part : dir) {
        partial /= part;
        if (!partial.has_relative_path()) {
            continue;  // the root itself
        }
        if (!MakeOneDir(partial, error)) {
            return false;
        }
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0) {
        error = ErrnoText("cannot inspect folder", dir, errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "not a folder: " + dir.string();
        return false;
    }
    // 077 selects the group and other bits: 0750 becomes 0700, while 0500 is left as it is.
    // Parents that already existed keep their mode.
    if ((info.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) {
        error = ErrnoText("cannot make folder private", dir, errno);
        return false;
    }
    return true;
}

WriteResult WriteFileAtomically(const fs::path& path, std::string_view bytes, fs::perms perms, WriteMode mode,
                                std::string& error) {
    // The temporary file shares the target's folder because rename and link cannot cross file
    // systems. mkostemp fills in the X characters in place.
    std::string tempName = path.string() + ".tmp-XXXXXX";
    FileDescriptor fd(::mkostemp(tempName.data(), O_CLOEXEC));
    if (!fd.Valid()) {
        error = ErrnoText("cannot create temporary file for", path, errno);
        return WriteResult::Failed;
    }
    const fs::path temp(tempName);
    const auto fail = [&](std::string_view what) {
        // The text is built before unlink, which could overwrite errno.
        error = ErrnoText(what, path, errno);
        ::unlink(temp.c_str());
        return WriteResult::Failed;
    };
    // fchmod, unlike open's mode, is not narrowed by the umask.
    if (::fchmod(fd.Get(), static_cast<mode_t>(perms)) != 0) {
        return fail("cannot set permissions of");
    }
    if (!WriteAll(fd.Get(), bytes)) {
        return fail("cannot write");
    }
    // The contents must reach the disk before the final name points to them, or a crash could
    // leave an incomplete file under that name.
    if (::fsync(fd.Get()) != 0) {
        return fail("cannot flush");
    }
    if (!fd.Close()) {
        return fail("cannot close");
    }
    if (mode == WriteMode::Replace) {
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            return fail("cannot replace");
        }
    } else {
        // link() fails when the name exists, so a file another process made first wins.
        const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
        // Saved because the unlink below may change errno. That unlink runs in both cases: after a
        // successful link the contents live on under the target name.
        const int linkErrno = errno;
        ::unlink(temp.c_str());
        if (!linked) {
            if (linkErrno == EEXIST) {
                return WriteResult::AlreadyExists;
            }
            error = ErrnoText("cannot create", path, linkErrno);
            return WriteResult::Failed;
        }
    }
    // The file already has its final name here, so Failed means that its survival after a crash is
    // not assured.
    if (!SyncFolder(path.parent_path())) {
        error = ErrnoText("cannot flush folder of", path, errno);
        return WriteResult::Failed;
    }
    return WriteResult::Written;
}

std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    constexpr int kMaxCopies = 1000;
    for (int i = 0; i < kMaxCopies; ++i) {
        fs::path target = path;
        // For a.json the names tried are a.json.bad, a.json.bad.1 and so on up to a.json.bad.999.
        target += i == 0 ? std::string(".bad") : ".bad." + std::to_string(i);
        // link() refuses an existing name, so an older damaged copy is never overwritten.
        if (::link(path.c_str(), target.c_str()) == 0) {
            // Until this call the file has both names, so an interruption leaves an extra name and
            // not a lost file.
            if (::unlink(path.c_str()) != 0) {
                error = ErrnoText("cannot remove damaged file", path, errno);
                return std::nullopt;
            }
            return target;
        }
        if (errno != EEXIST) {
            error = ErrnoText("cannot move damaged file aside", path, errno);
            return std::nullopt;
        }
    }
    error = "too many damaged copies beside " + path.string();
    return std::nullopt;
}

}  // namespace engine
