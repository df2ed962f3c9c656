// The help's collection and its full-text search index are kept in the user's cache folder
// between runs, made again when the installed help changes or the kept copy is broken, and
// replaced by a temporary copy when the cache cannot be used; the install folder is never
// written and search works in every case.
#include "help/helpviewer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using namespace quendril::help;

// Each HelpSystem in these tests stands for one run of the program, and its destruction for the
// end of that run. init() and cleanup() surround every test and every data row, so no row sees the
// cache of another.
class HelpCacheTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keptBetweenRuns();
    void madeAgainWhenTheInstalledHelpChanges_data();
    void madeAgainWhenTheInstalledHelpChanges();
    void temporaryCopyWhenTheCacheCannotBeUsed_data();
    void temporaryCopyWhenTheCacheCannotBeUsed();

private:
    QString path(const QString& name) const { return root_->filePath(name); }
    // Opens a help topic and searches for a word only that topic's page has.
    bool searchWorks(HelpSystem& help) const;
    // Lists hidden entries too, so a stray dot file left in the folder is noticed as well.
    QStringList installFolder() const
    {
        return QDir(path(QStringLiteral("install"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QStringList temporaryFolder() const
    {
        return QDir(path(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // A pointer, so that each test can have a new folder tree and drop it at the end: install, tmp
    // and the cache all lie below it.
    std::unique_ptr<QTemporaryDir> root_;
    // Collects what the help would tell the user; cleanup() requires that it stays empty.
    QStringList messages_;
};

void HelpCacheTest::init()
{
    // Only install and tmp are made here. The cache folder is left for the help itself to create.
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    QVERIFY(QDir().mkpath(path(QStringLiteral("install"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("tmp"))));
    for (const char* f : {kHelpFileName, kCollectionFileName})
        QVERIFY(QFile::copy(QDir(QStringLiteral(QUENDRIL_TEST_HELP_DIR)).filePath(QLatin1String(f)),
                            path(QStringLiteral("install/") + QLatin1String(f))));
    // Qt takes the cache and temporary folders from these variables on Unix, so they must be set
    // before a HelpSystem is made.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path(QStringLiteral("cache"))));
    qputenv("TMPDIR", QFile::encodeName(path(QStringLiteral("tmp"))));
    messages_.clear();
}

void HelpCacheTest::cleanup()
{
    // Falling back to a temporary copy or making the cache again must be silent: one message fails
    // the test.
    QVERIFY(messages_.isEmpty());
    qunsetenv("TMPDIR");
    root_.reset();
}

// Returns false if the topic does not open, there is no engine, the search does not finish within
// 20 seconds or the page is not among the results. The callers still ask for
// engine()->collectionFile() afterwards, so the quit() at the end must leave the engine in place.
bool HelpCacheTest::searchWorks(HelpSystem& help) const
{
    if (!help.showContext(SbpContext) || !help.engine()) return false;
    QHelpSearchEngine* search = help.engine()->searchEngine();
    // The spy has to exist before the search starts, or a quick finish could be missed and the
    // wait would run to its limit.
    QSignalSpy done(search, &QHelpSearchEngine::searchingFinished);
    help.viewer()->search(QStringLiteral("premium"));
    if (!done.wait(20000)) return false;
    bool found = false;
    for (const QHelpSearchResult& r : search->searchResults(0, search->searchResultCount()))
        found = found || r.url().fileName() == QLatin1String("sbp.html");
    help.quit();
    return found;
}

void HelpCacheTest::keptBetweenRuns()
{
    QString collection;
    {
        // The block ends the first run before the second begins. A HelpSystem still alive would
        // hold the cache, and the second would get a temporary copy.
        HelpSystem help(nullptr, {path(QStringLiteral("install"))});
        help.setMessageSink([this](const QString& m) { messages_ << m; });
        QVERIFY(searchWorks(help));
        collection = help.engine()->collectionFile();
    }
    // The slash keeps a folder whose name merely begins with "cache" from passing.
    QVERIFY2(collection.startsWith(path(QStringLiteral("cache")) + QLatin1Char('/')), qPrintable(collection));
    QVERIFY(QFileInfo(collection).isFile());
    // Something of ours beside the kept copy shows whether the folder is made again.
    const QString marker = QFileInfo(collection).dir().filePath(QStringLiteral("marker"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at once.
    QVERIFY(QFile(marker).open(QIODevice::WriteOnly));

    {
        HelpSystem help(nullptr, {path(QStringLiteral("install"))});
        help.setMessageSink([this](const QString& m) { messages_ << m; });
        QVERIFY(searchWorks(help));
        QCOMPARE(help.engine()->collectionFile(), collection);
    }
    QVERIFY(QFileInfo::exists(marker));
    // entryList sorts by name, so the expected names must stand in that order. An index or lock
    // file written beside them would also fail this.
    QCOMPARE(installFolder(), (QStringList{QLatin1String(kHelpFileName), QLatin1String(kCollectionFileName)}));
    QVERIFY(temporaryFolder().isEmpty());
}

void HelpCacheTest::madeAgainWhenTheInstalledHelpChanges_data()
{
    using Change = std::function<bool(const QString& install, const QString& cached)>;
    QTest::addColumn<Change>("change");
    // Changes only the file time, not the contents. A minute ahead is enough to differ from the
    // time of the copy even where file times are coarse.
    const auto touch = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadWrite) &&
               f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    };
    QTest::newRow("new help file") << Change([touch](const QString& install, const QString&) {
        return touch(QDir(install).filePath(QLatin1String(kHelpFileName)));
    });
    QTest::newRow("new collection") << Change([touch](const QString& install, const QString&) {
        return touch(QDir(install).filePath(QLatin1String(kCollectionFileName)));
    });
    // The folder and the rest of its contents remain, so the missing collection alone must cause
    // the new copy.
    QTest::newRow("kept copy removed") << Change(
        [](const QString&, const QString& cached) { return QFile::remove(cached); });
    QTest::newRow("kept copy broken") << Change([](const QString&, const QString& cached) {
        QFile f(cached);
        // The file is still there under its name but holds 4096 bytes that are no collection, so
        // checking that it exists is not enough.
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QByteArray(4096, 'x')) == 4096;
    });
}

void HelpCacheTest::madeAgainWhenTheInstalledHelpChanges()
{
    using Change = std::function<bool(const QString& install, const QString& cached)>;
    QFETCH(Change, change);
    QString collection;
    {
        HelpSystem help(nullptr, {path(QStringLiteral("install"))});
        help.setMessageSink([this](const QString& m) { messages_ << m; });
        QVERIFY(searchWorks(help));
        collection = help.engine()->collectionFile();
    }
    const QString marker = QFileInfo(collection).dir().filePath(QStringLiteral("marker"));
    QVERIFY(QFile(marker).open(QIODevice::WriteOnly));
    // The change happens between the two runs, when no HelpSystem has the files open.
    QVERIFY(change(path(QStringLiteral("install")), collection));

    HelpSystem help(nullptr, {path(QStringLiteral("install"))});
    help.setMessageSink([this](const QString& m) { messages_ << m; });
    QVERIFY(searchWorks(help));
    QCOMPARE(help.engine()->collectionFile(), collection);
    // The path is the same as before but the marker is gone: the whole folder was made again, not
    // just the collection file.
    QVERIFY(!QFileInfo::exists(marker));
}

void HelpCacheTest::temporaryCopyWhenTheCacheCannotBeUsed_data()
{
    // Sets up what keeps the cache from this run; may return a holder that keeps it so.
    using Block = std::function<std::shared_ptr<HelpSystem>(const QString& root)>;
    QTest::addColumn<Block>("block");
    QTest::newRow("cache folder cannot be made") << Block([](const QString& root) {
        // Below a plain file, where no folder can be made (whoever the user is).
        QFile file(root + QStringLiteral("/afile"));
        // A null pointer reports that the obstacle could not be set up; the test stops on it at
        // QVERIFY(holder).
        if (!file.open(QIODevice::WriteOnly)) return std::shared_ptr<HelpSystem>();
        qputenv("XDG_CACHE_HOME", QFile::encodeName(file.fileName() + QStringLiteral("/cache")));
        return std::make_shared<HelpSystem>(); // holds nothing
    });
    QTest::newRow("another program uses the cache") << Block([](const QString& root) {
        auto other = std::make_shared<HelpSystem>(nullptr, QStringList{root + QStringLiteral("/install")});
        // The other program must really have its collection in the cache, otherwise this row would
        // not test a cache in use.
        if (!other->engine() || !other->engine()->collectionFile().startsWith(root + QStringLiteral("/cache/")))
            return std::shared_ptr<HelpSystem>();
        return other;
    });
}

void HelpCacheTest::temporaryCopyWhenTheCacheCannotBeUsed()
{
    using Block = std::function<std::shared_ptr<HelpSystem>(const QString& root)>;
    QFETCH(Block, block);
    // Must outlive the HelpSystem below, because the cache is taken only as long as the holder
    // lives.
    const std::shared_ptr<HelpSystem> holder = block(root_->path());
    QVERIFY(holder);
    {
        HelpSystem help(nullptr, {path(QStringLiteral("install"))});
        help.setMessageSink([this](const QString& m) { messages_ << m; });
        QVERIFY(searchWorks(help));
        const QString collection = help.engine()->collectionFile();
        // Search has to work from the temporary copy as well, and its folder name begins with
        // quendril-help-.
        QVERIFY2(collection.startsWith(path(QStringLiteral("tmp/quendril-help-"))), qPrintable(collection));
    }
    QVERIFY(temporaryFolder().isEmpty()); // the temporary copy goes with its program
    // Still just the help file and the collection that init() copied there.
    QCOMPARE(installFolder().size(), 2);
}

QTEST_MAIN(HelpCacheTest)
#include "help_cache.moc"
