/*
 * Keeps a symbolic link pointing at a changing target without a moment when the name is missing.
 * claim() checks the path and stores it, pointAt() checks it again, builds a new link under a
 * temporary name and renames it over the old one. remove() deletes the link only if it still holds
 * the target remembered from the last successful pointAt().
 */
#include "SimSymlink.h"

#include "SimText.h"
#include "SystemError.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LinkText {
    Q_DECLARE_TR_FUNCTIONS(SimSymlink)
};

// "dev" gives ".", "/dev" gives "/", and "/tmp/dev" gives "/tmp".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason(int error) { return systemErrorText(error).toStdString(); }

} // namespace

std::string SimSymlink::occupied() const {
    struct stat st {};
    // lstat() looks at the link itself, so a link whose target is gone still counts as a link and
    // may be replaced. Errors other than ENOENT count as occupied.
    if (::lstat(path_.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : path_ + ": " + reason(errno);
    if (S_ISLNK(st.st_mode))
        return {};
    return LinkText::tr("%1: ist keine symbolische Verknüpfung; der Simulator ersetzt keine vorhandene "
                        "Datei")
        .arg(fromUtf8(path_))
        .toStdString();
}

bool SimSymlink::claim(const std::string& path, std::string& error) {
    path_ = path;
    error = occupied();
    const std::string folder = folderOf(path);
    struct stat st {};
    if (error.empty() && ::stat(folder.c_str(), &st) != 0) {
        const QString why = systemErrorText(errno);
        error = LinkText::tr("%1: Ordner %2 %3").arg(fromUtf8(path), fromUtf8(folder), why).toStdString();
    } else if (error.empty() && !S_ISDIR(st.st_mode)) {
        error = LinkText::tr("%1: %2 ist kein Ordner").arg(fromUtf8(path), fromUtf8(folder)).toStdString();
    }
    if (!error.empty())
        path_.clear();
    return error.empty();
}

bool SimSymlink::pointAt(const std::string& target, std::string& error) {
    // Someone may have put a file there since the start.
    error = occupied();
    if (!error.empty())
        return false;
    const std::size_t slash = path_.find_last_of('/');
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    // The same folder keeps both names on one file system, which rename() needs. For /tmp/dev and
    // process 42 this is /tmp/.dev.telorix-sim-42.
    const std::string temporary = folderOf(path_) + "/." + name + ".telorix-sim-" + std::to_string(::getpid());
    struct stat st {};
    if (::lstat(temporary.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        ::unlink(temporary.c_str());  // left by a run of ours that was killed
    if (::symlink(target.c_str(), temporary.c_str()) != 0 || ::rename(temporary.c_str(), path_.c_str()) != 0) {
        // errno is read before unlink() can change it.
        const QString why = systemErrorText(errno);
        error = LinkText::tr("Verknüpfung %1: %2").arg(fromUtf8(path_), why).toStdString();
        ::unlink(temporary.c_str());
        return false;
    }
    target_ = target;
    return true;
}

void SimSymlink::remove() {
    if (target_.empty())
        return;
    char buf[4096];
    // readlink() adds no terminating zero, so the comparison uses the returned length.
    const ssize_t n = ::readlink(path_.c_str(), buf, sizeof buf);
    // Replaced by someone else meanwhile: theirs now, left alone.
    if (n > 0 && std::string(buf, static_cast<std::size_t>(n)) == target_)
        ::unlink(path_.c_str());
    target_.clear();
}
