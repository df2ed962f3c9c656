// The program's help: the compiled help file QUENDRIL.qch (with its collection QUENDRIL.qhc),
// a help window of our own on QHelpEngine, and HelpSystem, the one object the main window
// talks to.
//
// Main window wiring (Tfrm_Main owns one HelpSystem, created with the window as owner):
// - "&Contents" (mnu_ContentsClick): help.showContext(ContentsContext).
// - "&Search for help on..." (mnu_SearchforHelpClick): help.showKeywordSearch() - the index
//   with an empty keyword field.
// - "&How to use Help" (mnu_HowtouseHelpClick): help.showHelpOnHelp(). It shows the viewer's
//   own topic only; every later request still opens the program's topics.
// - Help buttons and F1: see help/contexthelp.h (ConnectHelpButton, ContextHelpKeys), with
//   [&help](int c) { help.showContext(c); }.
// - FormClose: help.quit(), so the help window closes with the program.
// - A missing help file is reported through the message sink (setMessageSink; by default an
//   information box over the owner) with missingMessage(), once per request; nothing opens.
//
// Where the files are looked for, in order: the executable's directory, then share/quendril in
// the folder above it (an installed program, and the programs of a build tree) and in the one
// above that (the test programs of a build tree); no path is compiled in. Directories given
// to the constructor replace these (tests). The engine works on a copy of the collection kept
// in the user's cache folder (help/helpcache.h), so a read-only install folder is fine.
#pragma once

#include "help/contexthelp.h"
#include "help/helpcontext.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

#include <functional>
#include <memory>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

namespace quendril::help {

// The compiled help files (stem QUENDRIL) and the namespace of their pages.
inline constexpr char kHelpFileName[] = "QUENDRIL.qch";
inline constexpr char kCollectionFileName[] = "QUENDRIL.qhc";
inline constexpr char kHelpNamespace[] = "org.quendril.help";
inline constexpr char kHelpVirtualFolder[] = "doc";

// The address of a page of the compiled help: qthelp://org.quendril.help/doc/<page>.
QUrl HelpPageUrl(std::string_view page);

// The directories searched for QUENDRIL.qch, in order, for a program in applicationDir:
// applicationDir, applicationDir/../share/quendril, applicationDir/../../share/quendril
// (duplicates removed).
QStringList HelpSearchDirectories(const QString& applicationDir);

// What the full-text search is asked for the words a user typed: each word with a point, a
// dash or another sign ("User.dat", "quendril-cli") as the phrase of its parts, which is how
// the index holds it; quoted phrases and plain words as typed.
QString FullTextQuery(const QString& words);
// The first of the directories that holds QUENDRIL.qch; empty when none does.
QString FindHelpDirectory(const QStringList& directories);

// The text of a page's <title> element as the help window shows it in its title bar; empty
// when the page has none.
QString PageTitle(const QByteArray& html);

// Where the help window goes on a screen whose free area (without panels and docks) is
// `available`: `designed` (its client size) where it fits with `frame` (the window
// manager's frame) round it, else as large as fits; centred.
QRect FitHelpWindow(QSize designed, QMargins frame, QRect available);

class HelpBrowser;
class HelpCollectionCopy;

// The help window: contents, keyword index with its search field, full-text search, the page
// with back and forward.
class HelpViewer : public QMainWindow {
public:
    enum class Pane { Contents = 0, Index = 1, Search = 2 };

    // searchIndexReady: whether the engine's full-text index is already built; until it is,
    // a search waits for it.
    explicit HelpViewer(QHelpEngine* engine, bool searchIndexReady, QWidget* parent = nullptr);

    // Shows a page of the help and selects it in the contents.
    void showPage(const QUrl& url);
    // Brings the index forward with the keyword in its field (empty: the whole index) and the
    // focus in the field.
    void showIndex(const QString& keyword = {});
    // Runs a full-text search (once the search index is built) and shows the Search pane.
    void search(const QString& words);

    QUrl currentUrl() const;
    QString currentTitle() const;
    Pane currentPane() const;
    QString indexKeyword() const;
    bool canGoBack() const;
    bool canGoForward() const;
    void back();
    void forward();

private:
    void setPane(Pane pane);
    void openIndexLinks(const QList<QUrl>& urls, const QStringList& titles);
    void runPendingSearch();

    QHelpEngine* engine_;
    HelpBrowser* browser_ = nullptr;
    QTabWidget* panes_ = nullptr;
    QLineEdit* indexField_ = nullptr;
    QAction* backAction_ = nullptr;
    QAction* forwardAction_ = nullptr;
    bool indexReady_ = false;
    QString pendingSearch_;
};

class HelpSystem : public QObject {
public:
    using MessageSink = std::function<void(const QString& message)>;

    // owner: the main window (owner of messages). With searchDirectories empty the standard
    // places (HelpSearchDirectories of the executable's directory) are searched.
    explicit HelpSystem(QWidget* owner = nullptr, QStringList searchDirectories = {}, QObject* parent = nullptr);
    ~HelpSystem() override;

    // Where missing-help messages go instead of an information box.
    void setMessageSink(MessageSink sink);

    // True when the compiled help file was found.
    bool available() const;
    // The directory the help file was found in; empty when it is missing.
    QString helpDirectory() const;
    // The message shown when a request finds no help file.
    QString missingMessage() const;

    // Opens the topic of a context number. False (and nothing opens) for 0 or a missing
    // help file; a nonzero number without a topic opens the contents and returns false.
    bool showContext(int context);
    // The keyword index with the keyword in its field ("Search for help on...": none).
    bool showKeywordSearch(const QString& keyword = {});
    // The viewer's own topic on using help.
    bool showHelpOnHelp();
    // Closes the help window (the program is ending); a later request opens it again.
    void quit();

    // The help window, or nullptr before the first request.
    HelpViewer* viewer() const;
    // The help engine, set up on first use; nullptr when the help file is missing or broken.
    QHelpEngine* engine();

private:
    bool ensureEngine();
    // A help engine on the collection file with helpFile registered; nullptr and error when
    // it cannot be set up.
    std::unique_ptr<QHelpEngine> openEngine(const QString& collection, const QString& helpFile, QString& error);
    HelpViewer* ensureViewer();
    void report(const QString& message) const;

    QPointer<QWidget> owner_;
    QStringList searchDirectories_;
    QString helpDirectory_;
    MessageSink sink_;
    std::unique_ptr<HelpCollectionCopy> collectionCopy_; // outlives the engine on it
    std::unique_ptr<QHelpEngine> engine_;
    std::unique_ptr<HelpViewer> viewer_; // destroyed before the engine it shows
    bool searchIndexReady_ = false;
};

} // namespace quendril::help
