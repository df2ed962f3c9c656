// The functions the page calls (plain C exports; JavaScript passes numbers and UTF-8 texts
// and reads JSON back). One window state lives here for the page's lifetime; opening a user
// data file starts it again with the entries read, as the window starts with its file.
#include "web/bridge/page_core.h"

#include "app/explain_amounts.h"
#include "app/main_form.h"
#include "app/session.h"
#include "app/window_keys.h"
#include "cli/run_state.h"
#include "help/helpcontext.h"
#include "report/form_snapshot.h"
#include "report/pay_chart.h"
#include "report/pay_report.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>

namespace quendril::web {

namespace {

using nlohmann::json;

// The boxes and beeps of one event, in order; the page shows them one after another.
class PageMessages : public MessageSink {
public:
    void beep(BeepKind) override { boxes.push_back({{"kind", "beep"}}); }
    void information(const std::string& text) override { boxes.push_back({{"kind", "information"}, {"text", text}}); }
    void error(const std::string& text) override { boxes.push_back({{"kind", "error"}, {"text", text}}); }
    json boxes = json::array();
};

// What the state asks the page to carry out itself after showing an outcome.
json CommandOf(const FrontEndCommand& c)
{
    using K = FrontEndCommand::Kind;
    switch (c.kind) {
    case K::None: break;
    case K::Close: return {{"name", "close"}};
    case K::Print:
        return {{"name", "print"},
                {"what", !c.print                            ? "report"
                         : *c.print == ChartKind::ActiveDuty ? "activeDutyChart"
                                                             : "reserveDrillChart"},
                {"reduceFont", c.reduceFont}};
    case K::PrintSetup: return {{"name", "printSetup"}};
    case K::Help: return {{"name", "help"}, {"context", c.helpContext}};
    case K::HelpContents: return {{"name", "help"}, {"context", help::ContentsContext}};
    case K::SearchHelp: return {{"name", "helpSearch"}};
    case K::HelpOnHelp: return {{"name", "helpOnHelp"}};
    case K::About: return {{"name", "about"}};
    }
    return nullptr;
}

struct Page {
    PageMessages messages;
    std::unique_ptr<MainForm> form;
    std::unique_ptr<WindowKeys> keys; // the focus, the keys and the layers over the window
    ShownState shown;
    std::string savedText; // the User.dat text the page keeps, as last sent
    std::string reply;     // the last answer; valid until the next call
};

Page& ThePage()
{
    static Page page;
    return page;
}

// The answer to one event: what changed, what the event's outcome asks, the boxes and the
// commands it raised, and the entries' new text when it changed.
const char* Reply(const EventOutcome& outcome, json extra = json::object())
{
    Page& p = ThePage();
    MainForm& f = *p.form;
    json r = p.shown.Changes(f.controls);
    r["page"] = PageIndexOf(f.Page());
    r["helpContext"] = f.controls.helpContext;
    r["timer"] = f.controls.timerReserveEnabled;
    r["focus"] = outcome.focus == ctl::none ? -1 : static_cast<int>(outcome.focus.index());
    r["refused"] = outcome.refused;
    r["boxes"] = std::move(p.messages.boxes);
    r["commands"] = json::array();
    if (json c = CommandOf(outcome.command); !c.is_null()) r["commands"].push_back(std::move(c));
    p.messages.boxes = json::array();
    // The view acts on the focus asked for as it shows this answer.
    f.FocusRequestCarriedOut();
    const std::string text = UserDataText(f.entries);
    if (text != p.savedText) {
        p.savedText = text;
        r["userDat"] = BytesAsCodePoints(text);
    }
    for (auto& [key, value] : extra.items()) r[key] = std::move(value);
    p.reply = r.dump(-1, ' ', false, json::error_handler_t::replace);
    return p.reply.c_str();
}

// A new window state on these entries, started as the window starts.
void StartWith(const UserData& data)
{
    Page& p = ThePage();
    p.form = std::make_unique<MainForm>(p.messages);
    p.keys = std::make_unique<WindowKeys>(*p.form);
    StartUp(*p.form, data);
}

void RangeErrorBox(const ReadResult& r, const std::string& fileName)
{
    if (r.outcome == ReadOutcome::RangeError) ThePage().messages.error(RangeErrorMessage(fileName, r.rangeErrors));
}

// The focus the start-up asked for (the reserve page's first visit gives it to the points
// per year), for the page to give once the window is shown.
EventOutcome PendingFocus()
{
    EventOutcome o;
    o.focus = ThePage().form->controls.focus;
    return o;
}

// The browser's names of the keys the window's rules know (KeyboardEvent.key).
Key KeyNamed(std::string_view name)
{
    static constexpr std::pair<std::string_view, Key> kKeys[] = {
        {"Tab", Key::Tab},        {"Enter", Key::Return},     {"Escape", Key::Escape},
        {" ", Key::Space},        {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"F1", Key::F1},
    };
    for (const auto& [n, k] : kKeys)
        if (n == name) return k;
    return Key::Other;
}

// The page's names of the layers, and of who takes a key.
constexpr std::pair<std::string_view, Layer> kLayers[] = {
    {"window", Layer::Window},       {"entryPanel", Layer::EntryPanel}, {"messageBox", Layer::MessageBox},
    {"printView", Layer::PrintView}, {"aboutBox", Layer::AboutBox},     {"menu", Layer::Menu},
};

std::string_view LayerName(Layer layer)
{
    for (const auto& [n, l] : kLayers)
        if (l == layer) return n;
    return "window";
}

std::string_view TakerName(KeyTaker taker)
{
    switch (taker) {
    case KeyTaker::Model: return "model";
    case KeyTaker::Control: return "control";
    case KeyTaker::Layer: return "layer";
    case KeyTaker::Nobody: return "nobody";
    }
    return "control";
}

int RowOf(ControlId c) { return c == ctl::none ? -1 : static_cast<int>(c.index()); }

// The answer to a key or a layer: what changed, and where the focus and the layers are now.
// The page gives the focus the answer names when the rules moved it (from `before`), or when
// the layer that had the keys went.
const char* KeyReply(const KeyAnswer& a, ControlId before)
{
    EventOutcome shown = a.outcome;
    // A radio group's focus is on its chosen item, which an arrow key moves.
    const bool moved = a.focus != before || a.closedLayer ||
                       (a.focus != ctl::none && ThePage().form->controls[a.focus].kind == form::Kind::RadioGroup);
    shown.focus = a.taker == KeyTaker::Model && moved ? a.focus : ctl::none;
    return Reply(shown, {{"taker", TakerName(a.taker)},
                         {"layer", LayerName(a.layer)},
                         {"closedLayer", a.closedLayer},
                         {"openMenu", a.openMenu == ctl::none ? -1 : static_cast<int>(a.openMenu.index())},
                         {"keyFocus", RowOf(a.focus)}});
}

enum EventKind {
    Click = 0,
    SelectItem = 1,
    SetChecked = 2,
    SetText = 3,
    Exit = 4,
    Enter = 5,
    KeyUp = 6,
    MenuClick = 7,
    SetPageIndex = 8,
    TimerReserve = 9,
};

} // namespace

} // namespace quendril::web

using namespace quendril;
using namespace quendril::web;

extern "C" {

// The significand bits of the real the core computes in (64: the x87 extended real).
EMSCRIPTEN_KEEPALIVE int qd_extended_digits() { return std::numeric_limits<Extended>::digits; }

EMSCRIPTEN_KEEPALIVE const char* qd_design()
{
    static const std::string design = DesignJson();
    return design.c_str();
}

// Starts the window on the entries the browser keeps (stored = 0: none yet, a new file's).
// A text that cannot be read is set aside as the window sets an unreadable file aside (the
// page keeps it under setAsideName, which the box names), and the window starts with the
// defaults.
EMSCRIPTEN_KEEPALIVE const char* qd_start(const char* bytes, int length, int stored, const char* setAsideName)
{
    UserData data = DefaultUserData();
    json extra = json::object();
    if (stored) {
        const ReadResult r = ReadUserData(std::string_view(bytes, static_cast<size_t>(length)));
        if (r.outcome == ReadOutcome::Unreadable) {
            const std::string name = setAsideName ? setAsideName : "user95.dat";
            ThePage().messages.beep(BeepKind::Question);
            ThePage().messages.information(UnreadableFileMessage(name));
            extra["setAside"] = name;
        } else {
            data = r.data;
            RangeErrorBox(r, "User.dat");
        }
    }
    ThePage().savedText.clear(); // the entries are written once at start, as a new file is
    StartWith(data);
    return Reply(PendingFocus(), std::move(extra));
}

namespace {

// A file the user picked, read as quendril-cli reads --user-data: refused when the reader
// cannot read it, or when its entries stop the recalculation (an SGLI or DDP cost that is no
// number), which the command line refuses too. The refusal names the file and the line.
struct PickedFile {
    ReadResult read;
    std::string refusal; // "" when the file can be opened
    std::string payGrade, years;
};

PickedFile ReadPicked(const char* bytes, int length, const std::string& name)
{
    PickedFile p;
    p.read = ReadUserData(std::string_view(bytes, static_cast<size_t>(length)));
    auto refuse = [&](std::string why) {
        // The reason names the line once ("line 19: a number is missing").
        if (!why.empty() && why.back() == '.') why.pop_back();
        p.refusal =
            "The Quendril program cannot read " + name + " (" + why + "). The entries you have are kept as they are.";
    };
    if (p.read.outcome == ReadOutcome::Unreadable) {
        const std::string line = "line " + std::to_string(p.read.failedLine) + ": ";
        refuse(p.read.failedLine > 0 && p.read.reason.rfind(line, 0) != 0 ? line + p.read.reason : p.read.reason);
        return p;
    }
    PageMessages trial;
    MainForm form(trial);
    StartUp(form, p.read.data);
    for (const json& box : trial.boxes) {
        if (box["kind"] != "error") continue;
        std::string why = cli::StoppedRecalculation(name, p.read.data, box["text"].get<std::string>());
        if (why.rfind(name + ": ", 0) == 0) why.erase(0, name.size() + 2);
        refuse(why);
        return p;
    }
    p.payGrade = form.controls[ctl::cbx_PayGrade].itemText();
    p.years = form.controls[ctl::cbx_Years].itemText();
    return p;
}

} // namespace

// What a picked file holds, before it replaces anything: {"refused": box text} for a file the
// page refuses, else {"read": what the page asks the user about before opening it}.
EMSCRIPTEN_KEEPALIVE const char* qd_read_file(const char* bytes, int length, const char* name)
{
    const PickedFile p = ReadPicked(bytes, length, name);
    json r = json::object();
    if (!p.refusal.empty()) {
        r["refused"] = p.refusal;
    } else {
        std::string said = std::string(name) + " reads as a Quendril user data file";
        if (!p.payGrade.empty())
            said += " (pay grade " + p.payGrade + (p.years.empty() ? "" : ", years of service " + p.years) + ")";
        said += ".";
        if (!p.read.complete)
            said += " It ends before the last of the " + std::to_string(kUserDataLines) +
                    " lines a user data file has: the lines missing take the value 0 or an empty text.";
        if (p.read.outcome == ReadOutcome::RangeError)
            said += " Some of its lines are out of range and take their default values.";
        r["read"] = said;
    }
    ThePage().reply = r.dump(-1, ' ', false, json::error_handler_t::replace);
    return ThePage().reply.c_str();
}

// Opens a user data file the user picked and agreed to: the window starts again with its
// entries. One the page refuses (see qd_read_file) is reported and the entries stay.
EMSCRIPTEN_KEEPALIVE const char* qd_open(const char* bytes, int length, const char* name)
{
    const PickedFile p = ReadPicked(bytes, length, name);
    if (!p.refusal.empty()) {
        ThePage().messages.error(p.refusal);
        return Reply({});
    }
    RangeErrorBox(p.read, name);
    StartWith(p.read.data);
    return Reply(PendingFocus());
}

// One event of the page on a control (or menu item, page, timer): see EventKind.
EMSCRIPTEN_KEEPALIVE const char* qd_event(int kind, int control, int argument, const char* text)
{
    MainForm& f = *ThePage().form;
    const ControlId c(static_cast<std::uint16_t>(control));
    EventOutcome outcome;
    switch (kind) {
    case Click: outcome = f.Click(c); break;
    case SelectItem: outcome = f.SelectItem(c, argument); break;
    case SetChecked: outcome = f.SetChecked(c, argument != 0); break;
    case SetText: outcome = f.SetText(c, text ? text : ""); break;
    case Exit: outcome = f.Exit(c); break;
    case Enter: outcome = f.Enter(c); break;
    case KeyUp: outcome = f.KeyUp(c, argument); break;
    case MenuClick: outcome = f.MenuClick(MenuId(static_cast<std::uint16_t>(control))); break;
    case SetPageIndex: outcome = f.SetPage(TypeOfPayOfPage(argument)); break;
    case TimerReserve: outcome = f.TimerReserve(); break;
    default: break;
    }
    return Reply(outcome);
}

// The user closes the window (File, Exit or the Exit button): the points typed in the focused
// field are taken as leaving it takes them, so the number on the screen is the number kept.
// "ends" tells the page the run is over.
EMSCRIPTEN_KEEPALIVE const char* qd_close(int focused)
{
    MainForm& f = *ThePage().form;
    const CloseOutcome close = f.FormClose(focused < 0 ? ctl::none : ControlId(static_cast<std::uint16_t>(focused)));
    return Reply(close.shown, {{"ends", close.ends}});
}

// The tab goes away (closed, reloaded, navigated from): what is typed is taken as at a close,
// and the answer carries the entries' text when that changed it.
EMSCRIPTEN_KEEPALIVE const char* qd_end_session(int focused)
{
    MainForm& f = *ThePage().form;
    f.EndSession(focused < 0 ? ctl::none : ControlId(static_cast<std::uint16_t>(focused)));
    return Reply(PendingFocus());
}

// A key pressed on the page (its KeyboardEvent.key and modifiers), as the window's rules take it:
// "taker" says who takes it ("model": the answer shows what it did; "control": the focused
// control as the browser's element does; "layer": the box or view on top with its own
// buttons; "nobody": nothing, as nothing behind a layer takes a key).
// `up`: the key was released. `repeat`: the key held down repeats.
EMSCRIPTEN_KEEPALIVE const char* qd_key(const char* key, int up, int shift, int control, int alt, int repeat)
{
    const std::string_view name = key ? key : "";
    KeyPress press{KeyNamed(name), NoModifier, repeat != 0};
    // A key that types a letter or digit: its access letter, in lower case.
    if (const char c = name.size() == 1 ? name[0] : '\0'; (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        press.letter = c;
    else if (c >= 'A' && c <= 'Z')
        press.letter = static_cast<char>(c - 'A' + 'a');
    if (shift) press.modifiers |= ShiftModifier;
    if (control) press.modifiers |= ControlModifier;
    if (alt) press.modifiers |= AltModifier;
    WindowKeys& keys = *ThePage().keys;
    const ControlId before = keys.focus();
    return KeyReply(up ? keys.KeyUp(press) : keys.KeyDown(press), before);
}

// A layer of the page ("messageBox", "printView", "aboutBox", "menu") came up or went.
EMSCRIPTEN_KEEPALIVE const char* qd_layer(const char* layer, int shown)
{
    const std::string_view name = layer ? layer : "";
    WindowKeys& keys = *ThePage().keys;
    for (const auto& [n, l] : kLayers)
        if (n == name) return KeyReply(keys.ShowLayer(l, shown != 0), keys.focus());
    return KeyReply(keys.ShowLayer(Layer::Window, false), keys.focus());
}

// The page gave the focus to a control itself (a click, the focus an answer asked for; -1: none).
EMSCRIPTEN_KEEPALIVE void qd_focus_shown(int control)
{
    ThePage().keys->FocusShown(control < 0 ? ctl::none : ControlId(static_cast<std::uint16_t>(control)));
}

// The control Tab reaches from `control` (Shift+Tab: backwards); -1 for none.
EMSCRIPTEN_KEEPALIVE int qd_next_tab_stop(int control, int backwards)
{
    const ControlId from = control < 0 ? ctl::none : ControlId(static_cast<std::uint16_t>(control));
    return RowOf(NextTabStop(ThePage().form->controls, from, backwards != 0));
}

// What the Print command of the last event prints (the state is ready for it), as lines for
// the page that prints them; then the event that ends the print operation (the panel closed).
EMSCRIPTEN_KEEPALIVE const char* qd_print(const char* dateText)
{
    MainForm& f = *ThePage().form;
    const PrintChoice choice = f.ChosenPrint();
    json job = {{"reduceFont", f.controls[ctl::chk_ReduceFont].checked}};
    try {
        const report::FormSnapshot snapshot = report::SnapshotOf(f.controls, f.Page());
        if (choice) {
            const report::PayChart chart = report::ComposePayChart(*choice, snapshot);
            job["kind"] = "chart";
            job["title"] = chart.title;
            job["lines"] = chart.body;
        } else {
            job["kind"] = "report";
            job["lines"] = report::ComposePayReport(snapshot, std::string(dateText ? dateText : ""));
        }
        job["footer"] = report::FooterLines();
    } catch (const std::exception& e) {
        ThePage().messages.error(e.what());
        job = nullptr;
    }
    const EventOutcome closed = f.EndPrinting();
    return Reply(closed, {{"print", std::move(job)}});
}

// "How is this amount computed?": {"amount": true, "text": ...} with the explanation of the
// amount of the control when the page shows one there, else {"amount": false, "text": ...}
// with every amount of the page. The explanation is the cycle's own; the captions stay.
EMSCRIPTEN_KEEPALIVE const char* qd_explain(int control)
{
    Page& p = ThePage();
    MainForm& f = *p.form;
    json r = json::object();
    try {
        std::vector<Explanation> list = ExplainShownAmounts(f);
        const auto one = std::find_if(list.begin(), list.end(), [&](const Explanation& e) {
            return control >= 0 && e.amount == ctl::Name(ControlId(static_cast<std::uint16_t>(control)));
        });
        r["amount"] = one != list.end();
        if (one != list.end()) list = {*one};
        r["text"] = ExplanationsText(f.controls, list);
    } catch (const std::exception& e) {
        r["amount"] = false;
        r["text"] = e.what();
    }
    p.reply = r.dump(-1, ' ', false, json::error_handler_t::replace);
    return p.reply.c_str();
}

} // extern "C"
