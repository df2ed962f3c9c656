/*
 * Turns help requests into pages in one help window. A request first runs ensureEngine(), which
 * finds the help file, prepares a copy of its collection and opens an engine on it, and then
 * ensureViewer(), which creates or brings forward the window. Both objects are built on the first
 * request and reused. ensureViewer() uses the engine without a check, so it must follow a
 * successful ensureEngine(). A failed set-up keeps no engine, so the next request tries again from
 * the start.
 */
#include "help/helpviewer.h"

#include "help/helpcache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEngine>
#include <QHelpSearchEngine>
#include <QMessageBox>

namespace quendril::help {

HelpSystem::HelpSystem(QWidget* owner, QStringList searchDirectories, QObject* parent)
    : QObject(parent), owner_(owner), searchDirectories_(std::move(searchDirectories))
{
    if (searchDirectories_.isEmpty())
        searchDirectories_ = HelpSearchDirectories(QCoreApplication::applicationDirPath());
    // Searched here so that helpDirectory() has an answer before the first request; ensureEngine()
    // searches again, so a help file that appears later is still found.
    helpDirectory_ = FindHelpDirectory(searchDirectories_);
}

HelpSystem::~HelpSystem()
{
    // The window holds plain pointers into the engine, so it goes first. Both go while
    // collectionCopy_ still exists, because its destructor unlocks the cache or deletes the
    // temporary folder the engine works in.
    viewer_.reset();
    engine_.reset();
}

void HelpSystem::setMessageSink(MessageSink sink) { sink_ = std::move(sink); }

// Searches the disk on each call instead of reading helpDirectory_, so the two can differ when the
// file comes or goes after the last search.
bool HelpSystem::available() const { return !FindHelpDirectory(searchDirectories_).isEmpty(); }

QString HelpSystem::helpDirectory() const { return helpDirectory_; }

QString HelpSystem::missingMessage() const
{
    // Both values go into one arg() call, so a "%2" inside a path is not taken for a placeholder.
    return QStringLiteral("The help file %1 could not be found, so help cannot be shown. "
                          "Quendril looks for it in these folders: %2. "
                          "Reinstall Quendril to restore its help.")
        .arg(QLatin1String(kHelpFileName), searchDirectories_.join(QStringLiteral(", ")));
}

void HelpSystem::report(const QString& message) const
{
    if (sink_)
        sink_(message);
    else
        QMessageBox::information(owner_, QStringLiteral("Quendril"), message);
}

bool HelpSystem::ensureEngine()
{
    if (engine_) return true;
    helpDirectory_ = FindHelpDirectory(searchDirectories_);
    if (helpDirectory_.isEmpty()) {
        report(missingMessage());
        return false;
    }
    const QDir dir(helpDirectory_);
    const QString helpFile = dir.absoluteFilePath(QLatin1String(kHelpFileName));
    auto fail = [this, &helpFile](const QString& why) {
        report(QStringLiteral("The help file %1 could not be opened: %2").arg(helpFile, why));
        return false;
    };

    // Checked before any copy is made, so an unreadable help file does not cause the cached
    // collection to be replaced.
    if (QHelpEngineCore::namespaceName(helpFile).isEmpty())
        return fail(QStringLiteral("it is not a compiled help file"));

    // The engine writes to its collection, so it works on a copy (see help/helpcache.h). A
    // kept copy that does not open is made again once.
    const QString installed = dir.absoluteFilePath(QLatin1String(kCollectionFileName));
    auto copy = std::make_unique<HelpCollectionCopy>();
    std::unique_ptr<QHelpEngine> engine;
    QString why;
    // The first pass accepts a cached copy whose record matches. If the engine fails on it, the
    // second pass forces a new copy. A temporary copy was made just now, so its failure ends the
    // loop at once.
    for (const bool fresh : {false, true}) {
        if (!copy->prepare(installed, helpFile, fresh)) return fail(copy->errorString());
        engine = openEngine(copy->collectionPath(), helpFile, why);
        if (engine || !copy->inCache()) break;
    }
    if (!engine) return fail(why);
    // The members are set only after success. On the failure paths the local copy is destroyed
    // instead, which gives up its lock or its temporary folder.
    collectionCopy_ = std::move(copy);
    engine_ = std::move(engine);
    return true;
}

std::unique_ptr<QHelpEngine> HelpSystem::openEngine(const QString& collection, const QString& helpFile, QString& error)
{
    auto engine = std::make_unique<QHelpEngine>(collection);
    engine->setUsesFilterEngine(true);
    // The search engine exists before set-up, so the full-text index is brought up to date
    // after it (built on first use, then kept with a cached collection).
    QHelpSearchEngine* search = engine->searchEngine();
    // The flag follows indexing while no window exists yet. ensureViewer() passes it on, since a
    // window created after indexingFinished would otherwise wait for a signal that has already
    // been sent.
    searchIndexReady_ = false;
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { searchIndexReady_ = false; });
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] { searchIndexReady_ = true; });
    if (!engine->setupData()) {
        error = engine->error();
        return nullptr;
    }
    // A copy's reference to the help file is relative to the folder it was copied from: it is
    // pointed at the file that was found (once; a kept copy keeps it).
    const QString ns = QHelpEngineCore::namespaceName(helpFile);
    const QString registered = engine->documentationFileName(ns);
    // canonicalFilePath() is empty for a file that does not exist, so a registered path that leads
    // nowhere also differs from the found file and is replaced.
    if (registered.isEmpty() || QFileInfo(registered).canonicalFilePath() != QFileInfo(helpFile).canonicalFilePath()) {
        // A namespace can be registered once per collection, so the old entry must go before the
        // new one is added. The second setupData() loads the engine again with the changed
        // registration.
        if (engine->registeredDocumentations().contains(ns)) engine->unregisterDocumentation(ns);
        if (!engine->registerDocumentation(helpFile) || !engine->setupData()) {
            error = engine->error();
            return nullptr;
        }
    }
    return engine;
}

QHelpEngine* HelpSystem::engine() { return ensureEngine() ? engine_.get() : nullptr; }

HelpViewer* HelpSystem::viewer() const { return viewer_.get(); }

HelpViewer* HelpSystem::ensureViewer()
{
    if (!viewer_) {
        viewer_ = std::make_unique<HelpViewer>(engine_.get(), searchIndexReady_);
        // The help window never keeps the program running once the main window has closed.
        viewer_->setAttribute(Qt::WA_QuitOnClose, false);
    }
    // show() alone would leave a minimized window minimized.
    if (viewer_->isMinimized())
        viewer_->showNormal();
    else
        viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
    return viewer_.get();
}

bool HelpSystem::showContext(int context)
{
    // Zero is tested first, so a place without help neither sets up the engine nor reports a
    // missing file.
    if (context == 0 || !ensureEngine()) return false;
    const HelpTopic* topic = TopicForContext(context);
    // Context 9 has no row, so the contents page opens and the result is false: false does not
    // prove that no window appeared.
    const HelpTopic* shown = topic ? topic : TopicForContext(ContentsContext);
    ensureViewer()->showPage(HelpPageUrl(shown->page));
    return topic != nullptr;
}

bool HelpSystem::showKeywordSearch(const QString& keyword)
{
    if (!ensureEngine()) return false;
    HelpViewer* v = ensureViewer();
    // On first use the page view is still empty, so the contents page fills it; a page already
    // being read stays.
    if (v->currentUrl().isEmpty()) v->showPage(HelpPageUrl(TopicForContext(ContentsContext)->page));
    v->showIndex(keyword);
    return true;
}

bool HelpSystem::showHelpOnHelp()
{
    if (!ensureEngine()) return false;
    ensureViewer()->showPage(HelpPageUrl(kHelpOnHelpTopic.page));
    return true;
}

void HelpSystem::quit()
{
    // Closing hides the window but keeps the object, so ensureViewer() can show it again with its
    // page and history.
    if (viewer_) viewer_->close();
}

} // namespace quendril::help
