// The window's cost, offscreen: a pay grade change from the user's pick to the last caption
// (target under 0.5 ms), and constructing and first showing the main window against a bare
// QMainWindow holding as many plain widgets (target: within 1.3 x, measured in the same run).
//
// Runs in a temporary working directory of its own, so User.dat is created there.
#include "app/shown_state.h"
#include "ui/classic_look.h"
#include "ui/form_builder.h"
#include "ui/window/main_window.h"
#include "userdata/userdata.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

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

// ---- The plain counterparts of the main window ---------------------------------------------

// One control of the main window in a bare window: same place in the client area, same
// visibility, same caption or items. The plain counterpart has only labels and combo boxes;
// the same-kinds one (for comparison only) uses the stock Qt class of each control's kind.
struct PlainWidget {
    enum Kind { Label, Combo, Edit, CheckBox, RadioButton, Button, GroupBox } kind = Label;
    QString text;
    QStringList items;
    QRect rect;
    bool visible = true;
};

struct PlainDesign {
    QSize size;
    std::vector<PlainWidget> widgets;
    int combos = 0;
    int shown = 0;
    std::vector<std::pair<QString, QStringList>> menus; // the menu bar: titles and item texts
};

PlainDesign& Plain()
{
    static PlainDesign d;
    return d;
}

PlainWidget::Kind KindOf(QWidget* w)
{
    if (qobject_cast<QComboBox*>(w)) return PlainWidget::Combo;
    if (qobject_cast<QLineEdit*>(w)) return PlainWidget::Edit;
    if (qobject_cast<QCheckBox*>(w)) return PlainWidget::CheckBox;
    if (qobject_cast<QRadioButton*>(w)) return PlainWidget::RadioButton;
    if (qobject_cast<QAbstractButton*>(w)) return PlainWidget::Button;
    if (qobject_cast<QGroupBox*>(w)) return PlainWidget::GroupBox;
    return PlainWidget::Label;
}

PlainDesign DesignOf(Tfrm_Main& w)
{
    PlainDesign d;
    d.size = w.size();
    for (const auto& c : w.core().controls.all()) {
        QWidget* widget = w.control(c.id);
        if (!widget) continue;
        PlainWidget p;
        p.kind = KindOf(widget);
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < box->count(); ++i) p.items << box->itemText(i);
            ++d.combos;
        } else if (auto* g = qobject_cast<QGroupBox*>(widget)) {
            p.text = g->title();
        } else {
            p.text = w.shownText(c.id);
        }
        p.rect = QRect(widget->mapTo(&w, QPoint(0, 0)), widget->size());
        p.visible = widget->isVisibleTo(&w);
        d.shown += p.visible ? 1 : 0;
        d.widgets.push_back(std::move(p));
    }
    if (QMenuBar* bar = w.menuBar()) {
        for (QAction* top : bar->actions()) {
            QStringList items;
            if (QMenu* m = top->menu())
                for (QAction* a : m->actions()) items << a->text();
            d.menus.emplace_back(top->text(), items);
        }
    }
    return d;
}

std::unique_ptr<QMainWindow> BareWindow(const PlainDesign& d, bool sameKinds)
{
    auto window = std::make_unique<QMainWindow>();
    auto* client = new QWidget(window.get());
    window->setCentralWidget(client);
    for (const auto& p : d.widgets) {
        QWidget* w;
        auto kind = sameKinds || p.kind == PlainWidget::Combo ? p.kind : PlainWidget::Label;
        switch (kind) {
        case PlainWidget::Combo: {
            auto* box = new QComboBox(client);
            box->addItems(p.items);
            w = box;
            break;
        }
        case PlainWidget::Edit: w = new QLineEdit(p.text, client); break;
        case PlainWidget::CheckBox: w = new QCheckBox(p.text, client); break;
        case PlainWidget::RadioButton: w = new QRadioButton(p.text, client); break;
        case PlainWidget::Button: w = new QPushButton(p.text, client); break;
        case PlainWidget::GroupBox: w = new QGroupBox(p.text, client); break;
        default: w = new QLabel(p.text, client); break;
        }
        w->setGeometry(p.rect);
        if (!p.visible) w->hide();
    }
    if (sameKinds) {
        for (const auto& [title, items] : d.menus) {
            QMenu* m = window->menuBar()->addMenu(title);
            for (const QString& item : items) m->addAction(item);
        }
    }
    window->setFixedSize(d.size);
    return window;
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gDefaultHandler = qInstallMessageHandler(QuietHandler);
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
        std::fprintf(stderr, "bench_window: no temporary working directory\n");
        return 1;
    }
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
        std::fprintf(stderr, "plain counterpart: %zu widgets, %d of them combo boxes, %d shown at start-up\n",
                     Plain().widgets.size(), Plain().combos, Plain().shown);
    }
    Settle();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
