// The compiled help and the help window: every context number opens a real topic, the
// contents, the keyword index and full-text search work, help on help leaves the program's
// help in place, and a missing help file gives a message instead of a window.
#include "help/helpviewer.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <set>

using namespace quendril::help;

// Drives a HelpSystem on the built help files through its public calls and reads the outcome back
// from the viewer: address, title, pane and search hits. Most tests share help_, made once in
// initTestCase, so its viewer and page history carry over from one test to the next, and a test
// that depends on the page shown opens it first. The read-only folder and the missing file get a
// HelpSystem of their own. Messages go to a list instead of a box, so a test can require that none
// came or count them.
class HelpViewerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyContextOpensItsTopic();
    void contentsListEveryTopic();
    void keywordIndex();
    void fullTextSearch_data();
    void fullTextSearch();
    void helpOnHelpLeavesTheProgramsHelp();
    void contextsWithoutTopics();
    void quitClosesTheWindow();
    void readOnlyInstallFolder();
    void missingHelpFile();
    void searchDirectories();
    void everyFieldAndButtonHasAName();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();

private:
    // The file name at the end of the address, enough to tell topics apart without spelling out
    // the help's namespace.
    QString page(const QUrl& url) const { return url.fileName(); }

    QTemporaryDir workDir_;
    std::unique_ptr<HelpSystem> help_;
    QStringList messages_;
};

void HelpViewerTest::initTestCase()
{
    QVERIFY(workDir_.isValid());
    QDir::setCurrent(workDir_.path());
    // The copy of the collection is kept in the cache folder: this test's own.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(workDir_.filePath(QStringLiteral("cache"))));
    // Made after XDG_CACHE_HOME is set, so that the copy goes to the test's folder and not to the
    // user's cache.
    help_ = std::make_unique<HelpSystem>(nullptr, QStringList{QStringLiteral(QUENDRIL_TEST_HELP_DIR)});
    help_->setMessageSink([this](const QString& m) { messages_ << m; });
    QVERIFY2(help_->available(), qPrintable(help_->missingMessage()));
    // Qt Test runs no test function after a failed initTestCase, so the tests below use engine()
    // without checking it again.
    QVERIFY(help_->engine());
}

void HelpViewerTest::everyContextOpensItsTopic()
{
    QHelpEngine* engine = help_->engine();
    for (const HelpTopic& topic : HelpTopics()) {
        // Built from pointer and length, so the conversion does not depend on a terminating zero.
        const QString name = QString::fromUtf8(topic.page.data(), qsizetype(topic.page.size()));
        const QString title = QString::fromUtf8(topic.title.data(), qsizetype(topic.title.size()));
        const QUrl url = HelpPageUrl(topic.page);
        // The compiled help is checked first and the viewer after it, which tells a page missing
        // from the build from a viewer that goes to the wrong place. findFile gives an invalid
        // address for a page the help does not hold.
        QVERIFY2(engine->findFile(url).isValid(), qPrintable(name));
        QCOMPARE(PageTitle(engine->fileData(url)), title);

        QVERIFY(help_->showContext(topic.context));
        HelpViewer* v = help_->viewer();
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->currentUrl(), url);
        QCOMPARE(v->currentTitle(), title);
    }
    QVERIFY(messages_.isEmpty());
}

void HelpViewerTest::contentsListEveryTopic()
{
    QHelpContentModel* model = help_->engine()->contentModel();
    // The model is filled in the background. The test waits only while it is unfinished or empty,
    // because a signal sent earlier would not come again and the wait would run out.
    if (model->isCreatingContents() || model->rowCount() == 0)
        QVERIFY(QSignalSpy(model, &QHelpContentModel::contentsCreated).wait(10000));
    std::set<QString> listed;
    // A std::function, since the lambda has to call itself by name for the entries below each
    // entry.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            // A set, because a page may stand at more than one place in the tree.
            listed.insert(model->contentItemAt(i)->url().fileName());
            walk(i);
        }
    };
    walk(QModelIndex());
    for (const HelpTopic& topic : HelpTopics())
        QVERIFY2(listed.count(QString::fromUtf8(topic.page.data(), qsizetype(topic.page.size()))), topic.page.data());
    // The page on using help comes from a constant of its own, so it is looked up separately.
    QVERIFY(listed.count(QString::fromUtf8(kHelpOnHelpTopic.page.data())));
}

void HelpViewerTest::keywordIndex()
{
    // Puts a known page in the viewer, so that the check after the keyword search can tell whether
    // it stayed.
    QVERIFY(help_->showContext(ActiveDutyContext));
    HelpViewer* v = help_->viewer();
    QVERIFY(help_->showKeywordSearch()); // "Search for help on..."
    QCOMPARE(v->currentPane(), HelpViewer::Pane::Index);
    QVERIFY(v->indexKeyword().isEmpty());
    QCOMPARE(page(v->currentUrl()), QStringLiteral("active-duty.html")); // the page stays

    QHelpIndexModel* index = help_->engine()->indexModel();
    // The same wait as for the contents: the index is built in the background, and its signal may
    // already have been sent.
    if (index->isCreatingIndex() || index->rowCount() == 0)
        QVERIFY(QSignalSpy(index, &QHelpIndexModel::indexCreated).wait(10000));
    QVERIFY(index->stringList().contains(QStringLiteral("SBP")));
    // A keyword with an angle bracket has to come through the help's markup as the plain
    // character.
    QVERIFY(index->stringList().contains(QStringLiteral("E-1<4")));
    // One keyword leads to a single page and the other to several, so both kinds of lookup are
    // covered.
    const QList<QHelpLink> sbp = help_->engine()->documentsForKeyword(QStringLiteral("SBP"));
    QCOMPARE(sbp.size(), 1);
    QCOMPARE(page(sbp.front().url), QStringLiteral("sbp.html"));
    QVERIFY(help_->engine()->documentsForKeyword(QStringLiteral("BAQ")).size() > 1);

    // From here on the index is filtered, so the checks that need the full list have to stand
    // above this call.
    QVERIFY(help_->showKeywordSearch(QStringLiteral("VHA")));
    QCOMPARE(v->indexKeyword(), QStringLiteral("VHA"));
    const QStringList shown = index->stringList(); // the index follows the keyword field
    QVERIFY(shown.contains(QStringLiteral("VHA rates")));
    for (const QString& k : shown) QVERIFY2(k.contains(QLatin1String("vha"), Qt::CaseInsensitive), qPrintable(k));
}

// Words of a page's text and of its title, as users type them (a program's or a file's name
// whole, with its dash or point).
void HelpViewerTest::fullTextSearch_data()
{
    // Each row names a page that must be among the hits and one that must not, so a search that
    // returns every page fails as surely as one that finds nothing.
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("notFound");
    QTest::newRow("a word of the text") << "premium"
                                        << "sbp.html"
                                        << "bas-days.html";
    QTest::newRow("the command line program") << "quendril-cli"
                                              << "command-line.html"
                                              << "bas-days.html";
    QTest::newRow("the user data file") << "User.dat"
                                        << "user-data.html"
                                        << "bas-days.html";
    // The file name of the row above with its case changed; the same page has to come up, so case
    // must not matter.
    QTest::newRow("the file, in other case") << "user.DAT"
                                             << "user-data.html"
                                             << "bas-days.html";
    QTest::newRow("words of a title") << "Survivor Benefit"
                                      << "sbp.html"
                                      << "bas-days.html";
    // The quotation marks belong to the query and ask for the two words side by side in this
    // order.
    QTest::newRow("a quoted phrase") << "\"pay raise\""
                                     << "pay-raise.html"
                                     << "sgli.html";
}

void HelpViewerTest::fullTextSearch()
{
    QFETCH(QString, words);
    QFETCH(QString, found);
    QFETCH(QString, notFound);
    QVERIFY(help_->showContext(ContentsContext));
    HelpViewer* v = help_->viewer();
    QHelpSearchEngine* search = help_->engine()->searchEngine();
    // The spy has to exist before the search starts, or an early end of the search would go
    // unseen.
    QSignalSpy done(search, &QHelpSearchEngine::searchingFinished);
    v->search(words);
    QCOMPARE(v->currentPane(), HelpViewer::Pane::Search);
    // The wait ends as soon as the signal comes; 20 seconds is just the limit.
    QVERIFY(done.wait(20000));
    QStringList pages;
    // Takes the whole hit list, from 0 to its count, so the rank of a page plays no part.
    for (const QHelpSearchResult& r : search->searchResults(0, search->searchResultCount())) pages << page(r.url());
    QVERIFY2(pages.contains(found), qPrintable(pages.join(u' ')));
    QVERIFY(!pages.contains(notFound));
}

void HelpViewerTest::helpOnHelpLeavesTheProgramsHelp()
{
    QVERIFY(help_->showHelpOnHelp());
    HelpViewer* v = help_->viewer();
    QCOMPARE(page(v->currentUrl()), QStringLiteral("using-help.html"));
    QCOMPARE(v->currentTitle(), QStringLiteral("How to Use Help"));
    // The Help button, F1 and Contents still open the program's topics.
    QVERIFY(help_->showContext(AdtContext));
    QCOMPARE(page(v->currentUrl()), QStringLiteral("adt.html"));
    QVERIFY(help_->showContext(ContentsContext));
    QCOMPARE(page(v->currentUrl()), QStringLiteral("index.html"));

    // The history now ends with using-help, adt and index. Two steps back from index reach adt and
    // then using-help, and one step forward returns to adt.
    QVERIFY(v->canGoBack());
    v->back();
    QCOMPARE(page(v->currentUrl()), QStringLiteral("adt.html"));
    v->back();
    QCOMPARE(page(v->currentUrl()), QStringLiteral("using-help.html"));
    QVERIFY(v->canGoForward());
    v->forward();
    QCOMPARE(page(v->currentUrl()), QStringLiteral("adt.html"));
}

void HelpViewerTest::contextsWithoutTopics()
{
    // Opens a known page, so that the two failing calls can be told apart: 0 leaves this page in
    // place, while 6 moves the viewer to the contents. Both return false.
    QVERIFY(help_->showContext(SbpContext));
    QVERIFY(!help_->showContext(0)); // nothing opens
    QCOMPARE(page(help_->viewer()->currentUrl()), QStringLiteral("sbp.html"));
    QVERIFY(!help_->showContext(6)); // no such topic: the contents instead
    QCOMPARE(page(help_->viewer()->currentUrl()), QStringLiteral("index.html"));
    // Neither case means that the help file is missing, so no message may appear.
    QVERIFY(messages_.isEmpty());
}

void HelpViewerTest::quitClosesTheWindow()
{
    QVERIFY(help_->showContext(PrintingContext));
    QVERIFY(help_->viewer()->isVisible());
    // With this attribute off, an open help window does not keep the application running once the
    // main window has closed.
    QVERIFY(!help_->viewer()->testAttribute(Qt::WA_QuitOnClose));
    help_->quit();
    // The viewer is still there to be asked after quit(), which therefore hides the window and
    // keeps the object.
    QVERIFY(!help_->viewer()->isVisible());
    QVERIFY(help_->showContext(PrintingContext)); // a later request opens it again
    QVERIFY(help_->viewer()->isVisible());
    help_->quit();
}

void HelpViewerTest::readOnlyInstallFolder()
{
    // An installed program's data folder is not writable; the help must still open and search.
    QTemporaryDir install;
    QVERIFY(install.isValid());
    for (const char* f : {kHelpFileName, kCollectionFileName})
        QVERIFY(QFile::copy(QDir(QStringLiteral(QUENDRIL_TEST_HELP_DIR)).filePath(QLatin1String(f)),
                            install.filePath(QLatin1String(f))));
    // Takes the write right away after the files are in. The owner keeps the right to enter the
    // folder, without which the files inside could not be opened.
    QFile::setPermissions(install.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // Lives in a block of its own, so that it is gone before the folder becomes writable again
        // and is deleted.
        HelpSystem help(nullptr, {install.path()});
        QStringList messages;
        help.setMessageSink([&messages](const QString& m) { messages << m; });
        QVERIFY(help.showContext(VhaRatesContext));
        QCOMPARE(page(help.viewer()->currentUrl()), QStringLiteral("vha-rates.html"));
        QCOMPARE(help.viewer()->currentTitle(), QStringLiteral("VHA Rates"));
        // Has to be set up before the search, as in fullTextSearch, though here on this help
        // system's own engine.
        QSignalSpy done(help.engine()->searchEngine(), &QHelpSearchEngine::searchingFinished);
        help.viewer()->search(QStringLiteral("rations"));
        QVERIFY(done.wait(20000));
        // The first argument of searchingFinished is the number of hits.
        QVERIFY(done.front().front().toInt() > 0);
        QVERIFY(messages.isEmpty());
        // Still just the two files copied in. Hidden entries count too, so an index or lock file
        // written beside the help would show.
        QCOMPARE(QDir(install.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    }
    // Gives the write right back, so that QTemporaryDir can delete the files in the folder.
    QFile::setPermissions(install.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void HelpViewerTest::missingHelpFile()
{
    QTemporaryDir empty;
    // The empty folder is the sole place to look, so a help file elsewhere on the machine cannot
    // make the test pass.
    HelpSystem help(nullptr, {empty.path()});
    QStringList messages;
    help.setMessageSink([&messages](const QString& m) { messages << m; });
    QVERIFY(!help.available());
    QVERIFY(help.helpDirectory().isEmpty());
    QVERIFY(help.missingMessage().contains(QLatin1String(kHelpFileName)));
    QVERIFY(help.missingMessage().contains(empty.path()));

    QVERIFY(!help.showContext(ActiveDutyContext));
    QVERIFY(!help.showKeywordSearch());
    QVERIFY(!help.showHelpOnHelp());
    // Three refused requests give the same message three times, one for each call; QStringList(3,
    // text) is a list of three equal entries.
    QCOMPARE(messages, QStringList(3, help.missingMessage()));
    QVERIFY(!help.viewer());
    help.quit(); // harmless without a window
}

// For /opt/quendril/bin the list is the folder itself, then share/quendril under its parent and
// under its grandparent. The order is part of the check.
void HelpViewerTest::searchDirectories()
{
    // An installed program looks beside itself and in share/quendril above its folder; no
    // path of the build is compiled in.
    QCOMPARE(HelpSearchDirectories(QStringLiteral("/opt/quendril/bin")),
             (QStringList{QStringLiteral("/opt/quendril/bin"), QStringLiteral("/opt/quendril/share/quendril"),
                          QStringLiteral("/opt/share/quendril")}));
    // The programs of the build tree (app/, cli/) and its test programs (tests/<part>/) find
    // the build's help.
    const QString help = QDir::cleanPath(QStringLiteral(QUENDRIL_TEST_HELP_DIR));
    // The help folder lies two levels below the top of the build tree, and the program folders are
    // formed from there.
    const QString top = QDir::cleanPath(help + QStringLiteral("/../.."));
    // Covers programs one level below the top as well as two, so the search has to climb from both
    // depths.
    for (const char* folder : {"app", "cli", "tests/help"})
        QCOMPARE(FindHelpDirectory(HelpSearchDirectories(top + QLatin1Char('/') + QLatin1String(folder))), help);
    // The same lookup from the place where this test program really runs.
    QCOMPARE(FindHelpDirectory(HelpSearchDirectories(QCoreApplication::applicationDirPath())), help);
}

// What a screen reader calls the viewer's fields and buttons, the search pane's included.
void HelpViewerTest::everyFieldAndButtonHasAName()
{
    QVERIFY(help_->showContext(ContentsContext));
    HelpViewer* v = help_->viewer();
    QStringList unnamed;
    QStringList names;
    // A failed QVERIFY leaves the lambda and not the test, so the names are collected here and
    // judged after both loops.
    auto check = [&](QWidget* w) {
        // Asks the accessibility interface and not accessibleName(), because Qt also derives names
        // by itself, such as a button's from its caption.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        QVERIFY(a);
        const QString name = a->text(QAccessible::Name);
        // A widget without a name is listed by class and tool tip, so that the failure tells which
        // one it is.
        if (name.trimmed().isEmpty())
            unnamed << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->toolTip();
        else
            names << name;
    };
    for (QLineEdit* e : v->findChildren<QLineEdit*>()) check(e);
    for (QAbstractButton* b : v->findChildren<QAbstractButton*>()) check(b);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", ")));
    for (const char* name : {"Search for", "Search", "Back", "Forward", "Contents", "Index", "First page of results",
                             "Last page of results"})
        QVERIFY2(names.contains(QLatin1String(name)), qPrintable(names.join(u", ")));
    // The result pages' buttons by their places, first to last.
    QSignalSpy done(help_->engine()->searchEngine(), &QHelpSearchEngine::searchingFinished);
    v->search(QStringLiteral("pay"));
    QVERIFY(done.wait(20000));
    QList<QToolButton*> pages = v->findChild<QHelpSearchResultWidget*>()->findChildren<QToolButton*>();
    // findChildren says nothing about where a button stands, so the buttons are sorted by their x
    // within the window. A button whose name belongs to another place then shows up as a wrong
    // order.
    std::sort(pages.begin(), pages.end(), [](QToolButton* a, QToolButton* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    QStringList inOrder;
    for (QToolButton* b : pages) inOrder << b->accessibleName();
    QCOMPARE(inOrder, QStringList({"First page of results", "Previous page of results", "Next page of results",
                                   "Last page of results"}));
}

void HelpViewerTest::windowFitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::newRow("1366 x 768 with a panel") << QRect(0, 27, 1366, 741);
    // Too small for the framed window, which needs 828 x 628. Inside the frame there is room for
    // at most 792 x 572, so the window has to shrink.
    QTest::newRow("800 x 600") << QRect(0, 0, 800, 600);
    // The free area begins at x = 64, so a window placed from 0 would lie partly under the panel.
    QTest::newRow("1024 x 768 beside a side panel") << QRect(64, 0, 960, 768);
    QTest::newRow("large") << QRect(0, 0, 1920, 1080);
}

// The window with a frame round it lies inside the screen's free area, at its designed size
// where that fits; and so does the window itself on the screen it opens on (800 x 600 here).
void HelpViewerTest::windowFitsTheScreen()
{
    QFETCH(QRect, available);
    // Left, top, right and bottom: the frame adds 8 to the width and 28 to the height.
    const QMargins frame(4, 24, 4, 4);
    const QRect r = FitHelpWindow(QSize(820, 600), frame, available);
    QVERIFY(available.contains(r.marginsAdded(frame)));
    // 828 x 628 is the designed 820 x 600 plus the frame; where that much is free, the size must
    // not change.
    if (available.width() >= 828 && available.height() >= 628) QCOMPARE(r.size(), QSize(820, 600));
    // A floor for the shrunken window, which all four areas have room for.
    QVERIFY(r.width() >= 700 && r.height() >= 500);

    QVERIFY(help_->showContext(ContentsContext));
    const QRect screen = help_->viewer()->screen()->availableGeometry();
    // frameGeometry takes in the window manager's frame, which the widget's own size leaves out.
    QVERIFY(screen.contains(help_->viewer()->frameGeometry()));
}

QTEST_MAIN(HelpViewerTest)
#include "help_viewer.moc"
