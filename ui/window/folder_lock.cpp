#include "ui/window/folder_lock.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace quendril {

std::string AlreadyOpenMessage()
{
    return "The Quendril calculator is already open in this folder. The entries you make in this window "
           "will not be saved.";
}

OpenedFolder::OpenedFolder() = default;
OpenedFolder::OpenedFolder(OpenedFolder&&) noexcept = default;
OpenedFolder& OpenedFolder::operator=(OpenedFolder&&) noexcept = default;
OpenedFolder::~OpenedFolder() = default;

namespace {

// A lock that a window of this machine left when it ended, which the folder does not let us
// remove (it has become read-only since): nobody else is writing there.
bool HolderHasEnded(const QLockFile& lock)
{
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0) return false;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// A lock file that names no holder: a window killed between making the file and writing its
// process into it left it. A window doing that now takes microseconds, so a file of that kind
// older than a few seconds belongs to nobody.
bool UnreadableAndOld(const QLockFile& lock, const QString& path)
{
    qint64 pid = 0;
    QString host, app;
    if (lock.getLockInfo(&pid, &host, &app) && pid > 0) return false;
    const QFileInfo file(path);
    return file.exists() && file.lastModified().secsTo(QDateTime::currentDateTime()) > 5;
}

} // namespace

OpenedFolder OpenFolder(const std::filesystem::path& directory)
{
    OpenedFolder out;
    const QString path = QString::fromStdString((directory / kFolderLockName).string());
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process has ended is stale, however old it is: the first window may
    // well stay open for days.
    lock->setStaleLockTime(0);
    bool taken = lock->tryLock(0);
    if (!taken && lock->error() == QLockFile::LockFailedError && UnreadableAndOld(*lock, path)) {
        lock->removeStaleLockFile();
        taken = lock->tryLock(0);
    }
    if (taken) {
        RemoveStaleTemporaryFiles(directory);
        out.lock = std::move(lock);
        out.session = OpenUserData(directory);
    } else if (lock->error() == QLockFile::LockFailedError && !HolderHasEnded(*lock)) {
        out.session = OpenUserDataReadOnly(directory);
        out.session.messages.insert(out.session.messages.begin(), {UserDataMessage::Information, AlreadyOpenMessage()});
    } else {
        out.session = OpenUserData(directory);
    }
    return out;
}

} // namespace quendril
