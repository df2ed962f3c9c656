// The help engine writes to its collection file (its settings, and the full-text search index
// in a folder beside it), and an installed collection lies in a read-only folder. So the
// engine works on a copy: kept in the user's cache folder (QStandardPaths::CacheLocation, in
// help/) so that the search index is built once and reused by later runs, and copied afresh
// when the installed collection or help file changes (path, size, time or the Qt version that
// built the index). One running program at a time owns the cache, by a lock file; another
// program at the same time, or a cache folder that cannot be written, gets a private copy in
// a new temporary folder, removed when it ends.
#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QTemporaryDir;

namespace quendril::help {

class HelpCollectionCopy {
public:
    HelpCollectionCopy();
    ~HelpCollectionCopy();
    HelpCollectionCopy(const HelpCollectionCopy&) = delete;
    HelpCollectionCopy& operator=(const HelpCollectionCopy&) = delete;

    // Prepares the copy of installedCollection (which may be missing: the engine then makes a
    // new collection) for the help file helpFile. fresh: copy again even when the cache
    // matches (its copy turned out to be broken). False, with errorString(), when not even a
    // temporary copy can be made.
    bool prepare(const QString& installedCollection, const QString& helpFile, bool fresh = false);

    // The collection file the engine is to open; empty before a successful prepare().
    QString collectionPath() const { return collection_; }
    // Whether that file is the one in the user's cache (rather than a temporary copy).
    bool inCache() const { return !collection_.isEmpty() && !temporary_; }
    QString errorString() const { return error_; }

    // The folder of the cached copy for a cache location (help/ inside it).
    static QString cacheFolder(const QString& cacheLocation);

private:
    bool prepareCache(const QString& folder, const QString& installedCollection, const QString& helpFile, bool fresh);
    bool prepareTemporary(const QString& installedCollection);
    void release();

    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QTemporaryDir> temporary_;
    QString collection_;
    QString error_;
};

} // namespace quendril::help
