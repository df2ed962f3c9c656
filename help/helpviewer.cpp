#include "help/helpviewer.h"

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
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <utility>

namespace quendril::help {

QUrl HelpPageUrl(std::string_view page)
{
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

QStringList HelpSearchDirectories(const QString& applicationDir)
{
    QStringList dirs;
    auto add = [&dirs](const QString& dir) {
        if (dir.isEmpty()) return;
        const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
        if (!dirs.contains(clean)) dirs << clean;
    };
    if (!applicationDir.isEmpty()) {
        add(applicationDir);
        add(applicationDir + QStringLiteral("/../share/quendril"));
        add(applicationDir + QStringLiteral("/../../share/quendril"));
    }
    return dirs;
}

QString FindHelpDirectory(const QStringList& directories)
{
    for (const QString& dir : directories)
        if (QFileInfo(QDir(dir).filePath(QLatin1String(kHelpFileName))).isFile()) return dir;
    return {};
}

// The page view: reads the pages, style sheet and pictures from the compiled help.
class HelpBrowser : public QTextBrowser {
public:
    HelpBrowser(QHelpEngine* engine, QWidget* parent) : QTextBrowser(parent), engine_(engine) {}

    QVariant loadResource(int type, const QUrl& name) override
    {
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
    resize(820, 600);

    browser_ = new HelpBrowser(engine_, this);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);

    panes_ = new QTabWidget(this);

    QHelpContentWidget* contents = engine_->contentWidget();
    panes_->addTab(contents, QStringLiteral("&Contents"));
    connect(contents, &QHelpContentWidget::linkActivated, this, &HelpViewer::showPage);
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
        index->filterIndices(text, text.contains(QLatin1Char('*')) ? text : QString());
    };
    connect(indexField_, &QLineEdit::textChanged, index, filter);
    // The index is built in the background: a keyword typed before it was ready applies now.
    connect(engine_->indexModel(), &QHelpIndexModel::indexCreated, index, filter);
    connect(indexField_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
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
    connect(query, &QHelpSearchQueryWidget::search, this, [this, query] { search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, &HelpViewer::showPage);
    connect(searchEngine, &QHelpSearchEngine::indexingStarted, this, [this] { indexReady_ = false; });
    connect(searchEngine, &QHelpSearchEngine::indexingFinished, this, [this] {
        indexReady_ = true;
        runPendingSearch();
    });

    auto* splitter = new QSplitter(this);
    splitter->addWidget(panes_);
    splitter->addWidget(browser_);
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
    bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("C&ontents"), this,
                   [this] { showPage(HelpPageUrl(TopicForContext(ContentsContext)->page)); });
    bar->addAction(QStringLiteral("I&ndex"), this, [this] { showIndex(indexField_->text()); });
    backAction_->setEnabled(false);
    forwardAction_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, backAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this, contents](const QUrl& url) {
        if (const QModelIndex i = contents->indexOf(url); i.isValid()) contents->setCurrentIndex(i);
        setWindowTitle(QStringLiteral("Quendril Help - ") + browser_->documentTitle());
    });
}

void HelpViewer::showPage(const QUrl& url) { browser_->setSource(url); }

void HelpViewer::showIndex(const QString& keyword)
{
    setPane(Pane::Index);
    indexField_->setText(keyword);
    indexField_->selectAll();
    indexField_->setFocus();
}

void HelpViewer::search(const QString& words)
{
    setPane(Pane::Search);
    engine_->searchEngine()->queryWidget()->setSearchInput(words);
    pendingSearch_ = words;
    if (indexReady_) runPendingSearch();
}

void HelpViewer::runPendingSearch()
{
    if (pendingSearch_.isEmpty()) return;
    engine_->searchEngine()->search(std::exchange(pendingSearch_, QString()));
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
        chooser.addAction(titles.value(i, url.fileName()), this, [this, url] { showPage(url); });
    }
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
