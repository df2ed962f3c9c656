// The window's cost, offscreen unless QT_QPA_PLATFORM says otherwise: a pay grade change from
// the user's pick to the last caption (target under 0.5 ms), and the first frame of the main
// window against bare windows holding the controls its first show builds (bare_window.h):
// within one process, and as whole processes from spawn to the first frame (target: within
// 1.2 x the plain counterpart).
//
//   bench_window [--pairs=N] [benchmark flags]
//
// Runs in a temporary working directory of its own, so User.dat is created there.
#include "app/shown_state.h"
#include "bench/bare_window.h"
#include "ui/classic_look.h"
#include "ui/form_builder.h"
#include "ui/window/main_window.h"
#include "userdata/userdata.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

using namespace quendril;

namespace {

// The offscreen platform warns once per fixed-size window that it cannot pass size hints on;
// every other message goes through.
QtMessageHandler gDefaultHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    gDefaultHandler(type, context, message);
}

using Clock = std::chrono::steady_clock;

// The first caption that differs from the state, or "" when the widgets show the state.
std::string FirstStaleCaption(Tfrm_Main& w)
{
    for (ControlId name : ShownTextControls()) {
        QWidget* c = w.control(name);
        if (!c || w.shownText(name).toStdString() != ShownText(w.core().controls, name))
            return std::string(ctl::Name(name));
    }
    return {};
}

// Lets the window system settle: expose, layout and paint events of the offscreen platform.
void Settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

PlainDesign& Plain()
{
    static PlainDesign d;
    return d;
}

// ---- A pay grade change ---------------------------------------------------------------------

struct ShownWindow {
    RecordingMessages messages;
    std::unique_ptr<Tfrm_Main> window;
    ShownWindow()
    {
        window = std::make_unique<Tfrm_Main>(OpenUserData("."), &messages);
        window->show();
        Settle();
    }
};

// The user picks a pay grade (E-7 and E-8 in turn): the combo box takes the item and emits
// activated, the handler and the cycle run, and the window writes every caption before the
// signal returns. range(0) = 1 also lets the window repaint (the queued paint events).
void BM_PayGradeChange(benchmark::State& state)
{
    const bool repaint = state.range(0) != 0;
    ShownWindow s;
    Tfrm_Main& w = *s.window;
    auto* box = qobject_cast<QComboBox*>(w.control(ctl::cbx_PayGrade));
    auto* basicPay = qobject_cast<QLabel*>(w.control(ctl::lbl_BasicPay));
    if (!box || !basicPay) {
        state.SkipWithError("cbx_PayGrade or lbl_BasicPay missing");
        return;
    }
    const int a = box->currentIndex(), b = a + 1;
    int grade = a;
    QString last = basicPay->text();
    bool changed = true;
    for (auto _ : state) {
        grade = grade == a ? b : a;
        box->setCurrentIndex(grade);
        emit box->activated(grade);
        if (repaint) Settle();
        QString now = basicPay->text();
        changed = changed && now != last;
        last = now;
    }
    if (!changed)
        state.SkipWithError("lbl_BasicPay did not follow the pay grade");
    else if (std::string stale = FirstStaleCaption(w); !stale.empty())
        state.SkipWithError(("caption not updated: " + stale).c_str());
    else if (!s.messages.log.empty())
        state.SkipWithError("a pay grade change showed a message");
    state.SetLabel(repaint ? "caption + repaint" : "to the last caption");
}
BENCHMARK(BM_PayGradeChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- Constructing and first showing ---------------------------------------------------------

enum class Shown { MainWindow, Plain, SameKinds };

// Seconds to construct and show a window until it has settled.
double TimeFirstShow(Shown which)
{
    const bool main = which == Shown::MainWindow;
    // Reading User.dat is start-up of the program, not of the window: done before the clock.
    UserDataSession session = main ? OpenUserData(".") : UserDataSession{};
    RecordingMessages messages;
    auto t0 = Clock::now();
    std::unique_ptr<QMainWindow> w;
    if (main)
        w = std::make_unique<Tfrm_Main>(std::move(session), &messages);
    else
        w = BareWindow(Plain(), which == Shown::SameKinds);
    w->show();
    Settle();
    auto t1 = Clock::now();
    benchmark::DoNotOptimize(w.get());
    w.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return std::chrono::duration<double>(t1 - t0).count();
}

// range(0): 0 the main window, 1 the bare window of as many plain widgets (labels and combo
// boxes), 2 a bare window of as many stock widgets of the same kinds and the same menu bar.
void BM_FirstShow(benchmark::State& state)
{
    const auto which = static_cast<Shown>(state.range(0));
    for (auto _ : state) state.SetIterationTime(TimeFirstShow(which));
    state.counters["widgets"] = static_cast<double>(Plain().widgets.size());
    static const char* const kLabels[] = {"Tfrm_Main", "bare QMainWindow, plain widgets",
                                          "bare QMainWindow, same kinds (comparison only)"};
    state.SetLabel(kLabels[state.range(0)]);
}
BENCHMARK(BM_FirstShow)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Both in turn, so that both see the same machine state; the iteration time is the main
// window's, ratio = main / bare (target at most 1.3).
void BM_FirstShowRatio(benchmark::State& state)
{
    double mainTotal = 0, bareTotal = 0;
    for (auto _ : state) {
        double m = TimeFirstShow(Shown::MainWindow);
        double b = TimeFirstShow(Shown::Plain);
        mainTotal += m;
        bareTotal += b;
        state.SetIterationTime(m);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["main_ms"] = mainTotal / n * 1e3;
    state.counters["bare_ms"] = bareTotal / n * 1e3;
    state.counters["ratio"] = bareTotal > 0 ? mainTotal / bareTotal : 0;
}
BENCHMARK(BM_FirstShowRatio)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- The first frame of a whole process ---------------------------------------------------

// A process of this program shows one window and writes a byte to its standard output once
// the window's first frame is painted: "main" the main window over the User.dat of the working
// directory, "plain" and "kinds" the bare windows of the design file there.
constexpr const char* kFirstFrameFlag = "--first-frame=";
constexpr const char* kDesignFile = "bare_window.design";

std::string gSelf;    // this program
std::string gWorkDir; // where the processes run
int gPairs = 50;

// Set once a widget of the window has had its first paint event; the frame is complete when
// the event processing that delivered it returns.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : window_(window) {}
    bool painted = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == window_)
            painted = true;
        return false;
    }

private:
    QWidget* window_;
};

int FirstFrameProcess(const std::string& which, int argc, char** argv)
{
    PlainDesign design;
    if (which != "main" && !LoadDesign(design, QString::fromLatin1(kDesignFile))) return 3;
    QApplication app(argc, argv);
    ui::UseClassicLook();
    RecordingMessages messages;
    std::unique_ptr<QMainWindow> w;
    if (which == "main")
        w = std::make_unique<Tfrm_Main>(OpenUserData("."), &messages);
    else
        w = BareWindow(design, which == "kinds");
    FirstPaint first(w.get());
    app.installEventFilter(&first);
    w->show();
    while (!first.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (write(STDOUT_FILENO, "1", 1) != 1) return 4;
    std::_Exit(0); // the frame is what was measured: no teardown
}

// Seconds from spawning a process of `which` until it reports its first frame; < 0 on failure.
double SpawnToFirstFrame(const char* which)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, gWorkDir.c_str());
    std::string self = gSelf, flag = std::string(kFirstFrameFlag) + which;
    char* args[] = {self.data(), flag.data(), nullptr};

    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, gSelf.c_str(), &actions, nullptr, args, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char byte = 0;
    const bool framed = rc == 0 && read(fds[0], &byte, 1) == 1;
    const auto t1 = Clock::now();
    close(fds[0]);
    int status = 0;
    const bool exited = rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return framed && exited ? std::chrono::duration<double>(t1 - t0).count() : -1;
}

// Pairs of whole processes, the main window's and a bare window's, in turn (every other pair
// starts with the bare one), so that both see the same machine. The iteration time is the main
// window's; ratio = mean main / mean bare, pair_ratio the median of the pairs' ratios.
void BM_FirstFrameProcess(benchmark::State& state, const char* anchor)
{
    std::vector<double> mains, bares, ratios;
    for (auto _ : state) {
        const bool bareFirst = mains.size() % 2 == 1;
        const double b0 = bareFirst ? SpawnToFirstFrame(anchor) : 0;
        const double m = SpawnToFirstFrame("main");
        const double b = bareFirst ? b0 : SpawnToFirstFrame(anchor);
        if (m < 0 || b < 0) {
            state.SkipWithError("a window process did not show its first frame");
            return;
        }
        mains.push_back(m);
        bares.push_back(b);
        ratios.push_back(m / b);
        state.SetIterationTime(m);
    }
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v) sum += x;
        return v.empty() ? 0 : sum / static_cast<double>(v.size());
    };
    std::sort(ratios.begin(), ratios.end());
    state.counters["main_ms"] = mean(mains) * 1e3;
    state.counters["bare_ms"] = mean(bares) * 1e3;
    state.counters["ratio"] = mean(bares) > 0 ? mean(mains) / mean(bares) : 0;
    state.counters["pair_ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.SetLabel(std::strcmp(anchor, "plain") == 0 ? "vs plain widgets" : "vs same kinds and menu bar");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strncmp(argv[1], kFirstFrameFlag, std::strlen(kFirstFrameFlag)) == 0) {
        gDefaultHandler = qInstallMessageHandler(QuietHandler);
        return FirstFrameProcess(argv[1] + std::strlen(kFirstFrameFlag), argc, argv);
    }
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--pairs=", 8) == 0) {
            gPairs = std::max(1, std::atoi(argv[i] + 8));
            std::copy(argv + i + 1, argv + argc + 1, argv + i); // argv[argc] is nullptr
            --argc;
            break;
        }
    std::error_code error;
    gSelf = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gDefaultHandler = qInstallMessageHandler(QuietHandler);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
        std::fprintf(stderr, "bench_window: no temporary working directory\n");
        return 1;
    }
    gWorkDir = dir.path().toStdString();
    QApplication app(argc, argv);
    ui::UseClassicLook();
    if (!FileWrite(kUserDataFileName, DefaultUserData()).ok) {
        std::fprintf(stderr, "bench_window: cannot write User.dat in %s\n", qPrintable(dir.path()));
        return 1;
    }

    // The first window of the process also loads fonts and styles: reported, not benchmarked.
    {
        auto t0 = Clock::now();
        ShownWindow first;
        auto t1 = Clock::now();
        std::fprintf(stderr, "first window of the process (cold): %.2f ms\n",
                     std::chrono::duration<double, std::milli>(t1 - t0).count());
        Plain() = DesignOf(*first.window);
        std::fprintf(stderr, "bare counterparts: %zu widgets, %d of them combo boxes, %d shown at start-up\n",
                     Plain().widgets.size(), Plain().combos, Plain().shown);
    }
    Settle();
    if (!SaveDesign(Plain(), QString::fromLatin1(kDesignFile))) {
        std::fprintf(stderr, "bench_window: cannot write %s in %s\n", kDesignFile, qPrintable(dir.path()));
        return 1;
    }

    for (const char* anchor : {"plain", "kinds"})
        benchmark::RegisterBenchmark((std::string("BM_FirstFrameProcess/") + anchor).c_str(), BM_FirstFrameProcess,
                                     anchor)
            ->Iterations(gPairs)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
