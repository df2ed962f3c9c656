#include "help/helpcache.h"

#include "help/helpviewer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quendril::help {
namespace {

// Beside the cache's help/ folder (not in it), so that clearing the folder keeps the lock.
constexpr char kLockFileName[] = "help.lock";
// What the copy in the cache was made from.
constexpr char kSourceFileName[] = "source";

QString Describe(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists()) return info.absoluteFilePath() + QStringLiteral(" absent");
    return QStringLiteral("%1 %2 %3")
        .arg(info.absoluteFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

// The search index's format is Qt's, so a new Qt builds it again.
QByteArray SourceOf(const QString& installedCollection, const QString& helpFile)
{
    return (QStringLiteral("Qt %1\n").arg(QLatin1String(qVersion())) + Describe(installedCollection) +
            QLatin1Char('\n') + Describe(helpFile) + QLatin1Char('\n'))
        .toUtf8();
}

// Copies the installed collection (if there is one) to target, writable by its owner only.
bool CopyCollection(const QString& installedCollection, const QString& target)
{
    if (!QFileInfo::exists(installedCollection)) return true;
    return QFile::copy(installedCollection, target) &&
           QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

HelpCollectionCopy::HelpCollectionCopy() = default;

HelpCollectionCopy::~HelpCollectionCopy() { release(); }

QString HelpCollectionCopy::cacheFolder(const QString& cacheLocation)
{
    return QDir(cacheLocation).filePath(QStringLiteral("help"));
}

void HelpCollectionCopy::release()
{
    collection_.clear();
    temporary_.reset();
    lock_.reset(); // unlocks
}

bool HelpCollectionCopy::prepare(const QString& installedCollection, const QString& helpFile, bool fresh)
{
    release();
    error_.clear();
    const QString location = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!location.isEmpty() && prepareCache(cacheFolder(location), installedCollection, helpFile, fresh)) return true;
    return prepareTemporary(installedCollection);
}

bool HelpCollectionCopy::prepareCache(const QString& folder, const QString& installedCollection,
                                      const QString& helpFile, bool fresh)
{
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent)) return false;
    auto lock = std::make_unique<QLockFile>(QDir(parent).filePath(QLatin1String(kLockFileName)));
    lock->setStaleLockTime(0); // held for the whole run: stale only when its program is gone
    if (!lock->tryLock(0)) return false;

    QDir dir(folder);
    const QString collection = dir.filePath(QLatin1String(kCollectionFileName));
    const QString sourceFile = dir.filePath(QLatin1String(kSourceFileName));
    const QByteArray source = SourceOf(installedCollection, helpFile);
    if (!fresh) {
        QFile recorded(sourceFile);
        if (recorded.open(QIODevice::ReadOnly) && recorded.readAll() == source &&
            (QFileInfo::exists(collection) || !QFileInfo::exists(installedCollection))) {
            lock_ = std::move(lock);
            collection_ = collection;
            return true;
        }
    }

    // A new copy, without the old one's index. The record of its source is written last, so
    // a copy cut short is made again next time.
    if (dir.exists() && !dir.removeRecursively()) return false;
    if (!QDir().mkpath(folder) || !CopyCollection(installedCollection, collection)) return false;
    QSaveFile record(sourceFile);
    if (!record.open(QIODevice::WriteOnly) || record.write(source) != source.size() || !record.commit()) return false;
    lock_ = std::move(lock);
    collection_ = collection;
    return true;
}

bool HelpCollectionCopy::prepareTemporary(const QString& installedCollection)
{
    auto temporary = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quendril-help-XXXXXX"));
    if (!temporary->isValid()) {
        error_ = temporary->errorString();
        return false;
    }
    // Without a copy the engine makes a new collection and registers the help file in it.
    const QString collection = temporary->filePath(QLatin1String(kCollectionFileName));
    CopyCollection(installedCollection, collection);
    temporary_ = std::move(temporary);
    collection_ = collection;
    return true;
}

} // namespace quendril::help
