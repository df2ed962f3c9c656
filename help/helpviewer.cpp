/*
 * Builds the help window on a QHelpEngine, with helpers that find the help file, address its pages
 * and prepare search words. The constructor makes the three panes and the page view and connects
 * them: a choice in the contents, index or search results ends in showPage, and the view's
 * sourceChanged then updates the contents selection and the window title. A search passes through
 * pendingSearch_, which holds the words until indexReady_ is true. The viewer keeps a plain
 * pointer to the engine, so the engine must outlive it.
 */
#include "help/helpviewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace quendril::help {

QUrl HelpPageUrl(std::string_view page)
{
    // The arg call with several arguments fills the three places in one pass, so a percent sign in
    // a page name is not taken for a place. The size is passed along because a string_view need
    // not end in a null character.
    return QUrl(QStringLiteral("qthelp://%1/%2/%3")
                    .arg(QLatin1String(kHelpNamespace), QLatin1String(kHelpVirtualFolder),
                         QString::fromUtf8(page.data(), qsizetype(page.size()))));
}

QString PageTitle(const QByteArray& html)
{
    // As the page view reads it (QTextBrowser::documentTitle).
    QTextDocument page;
    page.setHtml(QString::fromUtf8(html));
    return page.metaInformation(QTextDocument::DocumentTitle);
}

QString FullTextQuery(const QString& words)
{
    // The index holds the words of a page as runs of letters and digits: "User.dat" is "user"
    // then "dat". A word typed with a point, dash or other sign is looked for as that run of
    // parts (a quoted phrase); a phrase the user quoted stays as it is, and so does a "*".
    QStringList out;
    // Splitting at the quotes puts text outside quotes at even places and quoted text at odd ones:
    // bas "drill pay" gives bas, then drill pay, then an empty last part.
    const QStringList parts = words.split(QLatin1Char('"'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool quoted = i % 2 == 1 && i + 1 < parts.size(); // an unclosed quote quotes nothing
        if (quoted) {
            // Runs of white space inside a phrase shrink to one space; a phrase of blanks alone is
            // dropped instead of being sent as an empty pair of quotes.
            if (!parts[i].trimmed().isEmpty()) out << QLatin1Char('"') + parts[i].simplified() + QLatin1Char('"');
            continue;
        }
        for (const QString& word : parts[i].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // BAS and ret* pass this test and stay as typed; User.dat fails it on the point and
            // goes out in quotes.
            const bool plain = std::all_of(word.begin(), word.end(), [](QChar c) {
                return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('*');
            });
            out << (plain ? word : QLatin1Char('"') + word + QLatin1Char('"'));
        }
    }
    return out.join(QLatin1Char(' '));
}

QStringList HelpSearchDirectories(const QString& applicationDir)
{
    QStringList dirs;
    auto add = [&dirs](const QString& dir) {
        if (dir.isEmpty()) return;
        // Cleaning resolves the ".." parts, so two spellings of one folder compare equal. For
        // /opt/q/bin the list becomes /opt/q/bin, /opt/q/share/quendril and /opt/share/quendril.
        const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
        if (!dirs.contains(clean)) dirs << clean;
    };
    // Without this test an empty directory would still yield the two share folders, taken from the
    // root of the file system.
    if (!applicationDir.isEmpty()) {
        add(applicationDir);
        add(applicationDir + QStringLiteral("/../share/quendril"));
        add(applicationDir + QStringLiteral("/../../share/quendril"));
    }
    return dirs;
}

QString FindHelpDirectory(const QStringList& directories)
{
    // The first hit ends the search, so the order of the list decides between several copies;
    // isFile passes over a folder that bears the file's name.
    for (const QString& dir : directories)
        if (QFileInfo(QDir(dir).filePath(QLatin1String(kHelpFileName))).isFile()) return dir;
    return {};
}

QRect FitHelpWindow(QSize designed, QMargins frame, QRect available)
{
    // With a free area of 1024 x 768 at 0,0 and margins of 6, 30, 6, 6 the room is 1012 x 732 from
    // 6,30. A designed 820 x 600 fits and starts at 102,96.
    const QRect room = available.marginsRemoved(frame);
    // Margins larger than the free area would leave a size of zero or less; the result is kept at
    // 1 x 1 or more.
    const QSize size = designed.boundedTo(room.size()).expandedTo(QSize(1, 1));
    return {room.topLeft() + QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2), size};
}

namespace {

// The frame a window manager puts round the window (a title bar, thin borders), allowed for
// before the window is shown and its frame known.
constexpr QMargins AssumedFrame(6, 30, 6, 6);

// The screen reader's names of fields and buttons that Qt leaves without: the search pane's
// field, a tool bar's buttons (named by their action), a button that shows a picture only
// (named by its tip), a field's clear button.
void NameControls(QWidget* window)
{
    // The search results' page buttons show arrows only, first to last (as they are made).
    for (auto* results : window->findChildren<QHelpSearchResultWidget*>()) {
        // Names go by position, so they are given only when exactly four buttons are found. This
        // runs before the general button loop, which then leaves these buttons alone because they
        // already have a name.
        const QList<QToolButton*> pages = results->findChildren<QToolButton*>();
        static const char* const kPageNames[] = {"First page of results", "Previous page of results",
                                                 "Next page of results", "Last page of results"};
        if (pages.size() == 4)
            for (int i = 0; i < 4; ++i)
                if (pages[i]->accessibleName().isEmpty() && pages[i]->text().isEmpty())
                    pages[i]->setAccessibleName(QLatin1String(kPageNames[i]));
    }
    for (QLineEdit* field : window->findChildren<QLineEdit*>())
        if (field->accessibleName().isEmpty() && qobject_cast<QHelpSearchQueryWidget*>(field->parentWidget()))
            field->setAccessibleName(QStringLiteral("Search for"));
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->accessibleName().isEmpty()) continue;
        // The sources are tried from best to weakest: the button's text, replaced by its default
        // action's text if it has one, then the tip, then what the button's place or object name
        // tells. A button that yields nothing stays unnamed.
        QString name = button->text();
        if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction())
            name = tool->defaultAction()->text();
        if (name.isEmpty()) name = button->toolTip();
        if (name.isEmpty() && qobject_cast<QLineEdit*>(button->parentWidget())) name = QStringLiteral("Clear");
        if (name.isEmpty() && button->objectName() == QLatin1String("qt_toolbar_ext_button"))
            name = QStringLiteral("More buttons");
        // The ampersand only marks the shortcut letter: "&Back" is named "Back".
        name.remove(QLatin1Char('&'));
        if (!name.isEmpty()) button->setAccessibleName(name);
    }
}

} // namespace

// The page view: reads the pages, style sheet and pictures from the compiled help.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
        // Addresses of the qthelp scheme lead into the compiled help, which only the engine can
        // read; other schemes take the base class's usual way.
        if (name.scheme() == QLatin1String("qthelp")) return engine_->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine* engine_;
};

HelpViewer::HelpViewer(QHelpEngine* engine, bool searchIndexReady, QWidget* parent)
    : QMainWindow(parent), engine_(engine), indexReady_(searchIndexReady)
{
    setWindowTitle(QStringLiteral("Quendril Help"));
    // 820 x 600 where the screen has room for it, else the screen's free area.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // The pointer may lie on no screen, and there may be no primary screen either, so both results
    // are tested.
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(FitHelpWindow(QSize(820, 600), AssumedFrame, screen->availableGeometry()));
    else
        resize(820, 600);

    browser_ = new HelpBrowser(engine_, this);
    browser_->setOpenLinks(true);
    // Links to outside addresses are not handed to the desktop's browser.
    browser_->setOpenExternalLinks(false);

    // The tabs must be added in the order of the Pane values (0 contents, 1 index, 2 search),
    // since setPane and currentPane convert between value and tab number by a plain cast.
    panes_ = new QTabWidget(this);

    QHelpContentWidget* contents = engine_->contentWidget();
    panes_->addTab(contents, QStringLiteral("&Contents"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpViewer::showPage);
    // The contents are filled in the background, so a page may be on show before its entry exists;
    // its selection is made up for here. Pages shown later are selected by the sourceChanged
    // handler.
    connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this, [this, contents] {
        contents->expandToDepth(0);
        if (const QModelIndex i = contents->indexOf(currentUrl()); i.isValid()) contents->setCurrentIndex(i);
    });

    auto* indexPage = new QWidget(panes_);
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->setContentsMargins(4, 4, 4, 4);
    auto* indexLabel =
        new QLabel(QStringLiteral("&Type the first letters of the word you are looking for:"), indexPage);
    indexLabel->setWordWrap(true);
    indexField_ = new QLineEdit(indexPage);
    indexLabel->setBuddy(indexField_);
    QHelpIndexWidget* index = engine_->indexWidget();
    indexLayout->addWidget(indexLabel);
    indexLayout->addWidget(indexField_);
    indexLayout->addWidget(index);
    panes_->addTab(indexPage, QStringLiteral("&Index"));
    auto filter = [this, index] {
        const QString text = indexField_->text();
        // A star switches to wildcard matching: "ret*" is passed in both places, while "ret" goes
        // with an empty wildcard.
        index->filterIndices(text, text.contains(QLatin1Char('*')) ? text : QString());
    };
    connect(indexField_, &QLineEdit::textChanged, index, filter);
    // The index is built in the background: a keyword typed before it was ready applies now.
    connect(engine_->indexModel(), &QHelpIndexModel::indexCreated, index, filter);
    connect(indexField_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    // The index widget reports a keyword with a single topic through this signal and one with
    // several through documentsActivated.
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { showPage(link.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, this, [this](const QList<QHelpLink>& links, const QString&) {
        QList<QUrl> urls;
        QStringList titles;
        for (const QHelpLink& l : links) {
            urls << l.url;
            titles << l.title;
        }
        openIndexLinks(urls, titles);
    });

    QHelpSearchEngine* searchEngine = engine_->searchEngine();
    auto* searchPage = new QWidget(panes_);
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    QHelpSearchQueryWidget* query = searchEngine->queryWidget();
    QHelpSearchResultWidget* results = searchEngine->resultWidget();
    searchLayout->addWidget(query);
    searchLayout->addWidget(results, 1);
    panes_->addTab(searchPage, QStringLiteral("&Search"));
    // The words go through the viewer's own search, not straight to the engine, so that they wait
    // while the index is being built.
    connect(query, &QHelpSearchQueryWidget::search, this, [this, query] { search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpViewer::showPage);
    // Readiness is withdrawn whenever indexing starts, even after an earlier build; words entered
    // meanwhile run when it finishes.
    connect(searchEngine, &QHelpSearchEngine::indexingStarted, this, [this] { indexReady_ = false; });
    connect(searchEngine, &QHelpSearchEngine::indexingFinished, this, [this] {
        indexReady_ = true;
        runPendingSearch();
    });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(panes_);
    splitter->addWidget(browser_);
    // Extra width goes to the page view when the window grows; the starting widths 240 and 580 add
    // up to the designed 820.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 580});
    setCentralWidget(splitter);

    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    backAction_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"), browser_,
                                 &QTextBrowser::backward);
    backAction_->setShortcut(QKeySequence::Back);
    forwardAction_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"),
                                    browser_, &QTextBrowser::forward);
    forwardAction_->setShortcut(QKeySequence::Forward);
    // The topic is used without a null test, which relies on the topic table keeping its entry for
    // ContentsContext.
    bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("C&ontents"), this,
                   [this] { showPage(HelpPageUrl(TopicForContext(ContentsContext)->page)); });
    bar->addAction(QStringLiteral("I&ndex"), this, [this] { showIndex(indexField_->text()); });
    // The view signals later changes of its history, so the two actions start out disabled to
    // match a history that is still empty.
    backAction_->setEnabled(false);
    forwardAction_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, backAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this, contents](const QUrl& url) {
        if (const QModelIndex i = contents->indexOf(url); i.isValid()) contents->setCurrentIndex(i);
        setWindowTitle(QStringLiteral("Quendril Help - ") + browser_->documentTitle());
    });
    // This must come last: it looks through the children the window has now, and a control added
    // later would stay unnamed.
    NameControls(this);
}

// The new source also enters the view's history, which Back and Forward walk through.
void HelpViewer::showPage(const QUrl& url) { browser_->setSource(url); }

void HelpViewer::showIndex(const QString& keyword)
{
    setPane(Pane::Index);
    // Changing the text sets off the filter connected to textChanged, so the list narrows by
    // itself. The text is then selected so that typing replaces it.
    indexField_->setText(keyword);
    indexField_->selectAll();
    indexField_->setFocus();
}

void HelpViewer::search(const QString& words)
{
    setPane(Pane::Search);
    engine_->searchEngine()->queryWidget()->setSearchInput(words);
    // Only the latest words are kept: a second search made before the index is ready replaces the
    // first. The search field keeps the words as typed, since FullTextQuery is applied only when
    // the search runs.
    pendingSearch_ = words;
    if (indexReady_) runPendingSearch();
}

void HelpViewer::runPendingSearch()
{
    if (pendingSearch_.isEmpty()) return;
    // The words are taken out as the search starts, so a later indexingFinished does not run the
    // same search again.
    engine_->searchEngine()->search(FullTextQuery(std::exchange(pendingSearch_, QString())));
}

void HelpViewer::openIndexLinks(const QList<QUrl>& urls, const QStringList& titles)
{
    if (urls.isEmpty()) return;
    if (urls.size() == 1) {
        showPage(urls.front());
        return;
    }
    // A keyword of several topics: the user picks one.
    QMenu chooser(this);
    for (qsizetype i = 0; i < urls.size(); ++i) {
        const QUrl url = urls[i];
        // Each action holds its own copy of the address. Where the titles are fewer than the
        // addresses, the page's file name stands in.
        chooser.addAction(titles.value(i, url.fileName()), this, [this, url] { showPage(url); });
    }
    // The call returns only when the menu closes, so the local menu lives long enough; closing it
    // without a choice leaves the page as it was.
    chooser.exec(QCursor::pos());
}

void HelpViewer::setPane(Pane pane) { panes_->setCurrentIndex(static_cast<int>(pane)); }

QUrl HelpViewer::currentUrl() const { return browser_->source(); }

QString HelpViewer::currentTitle() const { return browser_->documentTitle(); }

HelpViewer::Pane HelpViewer::currentPane() const { return static_cast<Pane>(panes_->currentIndex()); }

QString HelpViewer::indexKeyword() const { return indexField_->text(); }

bool HelpViewer::canGoBack() const { return browser_->isBackwardAvailable(); }

bool HelpViewer::canGoForward() const { return browser_->isForwardAvailable(); }

void HelpViewer::back() { browser_->backward(); }

void HelpViewer::forward() { browser_->forward(); }

} // namespace quendril::help
