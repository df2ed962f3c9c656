// quendril-cli sweep: one state per value of one field, or per pair of values of two (the first
// outermost), all in this process; printed as CSV or as `show --json` lines.
#include "cli/commands.h"
#include "cli/entries.h"
#include "cli/run_state.h"
#include "cli/sweep_values.h"
#include "cli/usage.h"

#include "app/session.h"
#include "app/shown_state.h"

#ifndef __EMSCRIPTEN__
#include <sched.h>
#endif

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace quendril::cli {

namespace {

// More states than this are refused before any is computed.
constexpr size_t kLargestSweep = 100000;
// More workers than this are refused: no machine it runs on gains from more.
constexpr int kLargestJobs = 256;

int Usage(const std::string& problem)
{
    std::cerr << "quendril-cli: " << OneLine(problem) << "\n" << CommandUsage("sweep");
    return 2;
}

// One value of an axis, read: the line it sets and what the line holds then (the line's field
// alone, so a worker keeps no record per value).
struct ReadValue {
    std::string label;
    std::string field;
    std::string value;
    int line = 0;
    UserDataLineValue read;
};

// Reads value n of an axis in a file of base, with this type of pay in force; `read` is then base
// with the value's line read.
bool ReadAxisValue(const AxisValues& axis, size_t n, const UserData& base, int page, ReadValue& r, UserData& read,
                   std::string& problem)
{
    const SweepValue v = axis.value(n);
    LineValue lv;
    if (!ResolveEntry(v.entry, page, lv, problem)) return false;
    if (!ReadLineValue(base, lv, read, problem)) {
        problem = v.entry.option + " " + v.entry.value + ": " + problem;
        return false;
    }
    r.read = LineValueOf(read, lv.field->line);
    r.label = v.label;
    r.field = lv.field->name;
    r.value = std::move(lv.value);
    r.line = lv.field->line;
    return true;
}

// Reads every value of an axis once, in order, so a bad one is refused before any row; keeps
// nothing but, when asked, the type of pay each value leaves in force.
bool CheckAxis(const AxisValues& axis, const UserData& base, int page, std::vector<unsigned char>* pages,
               std::string& problem)
{
    ReadValue r;
    UserData read;
    if (pages) pages->reserve(axis.size());
    for (size_t n = 0; n < axis.size(); ++n) {
        if (!ReadAxisValue(axis, n, base, page, r, read, problem)) return false;
        if (pages) pages->push_back(static_cast<unsigned char>(PageInForce(read)));
    }
    return true;
}

// A CSV field, quoted when it holds a comma, a quote, a line end or blanks at its ends.
std::string CsvField(const std::string& s)
{
    bool quote = s.find_first_of(",\"\r\n") != std::string::npos ||
                 (!s.empty() && (s.front() == ' ' || s.back() == ' '));
    if (!quote) return s;
    std::string q = "\"";
    for (char c : s) {
        // An inner quote is doubled: 5" wide becomes "5"" wide".
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

// The columns used when --columns is absent; their order here is their order in the CSV.
std::vector<ControlId> DefaultColumns()
{
    std::vector<ControlId> columns = {ctl::pnl_ofPays1, ctl::pnl_ofPays2, ctl::pnl_ofPays3};
    for (ControlId amount : {ctl::lbl_BasicPay, ctl::lbl_BAQ, ctl::lbl_VHA, ctl::lbl_BAS, ctl::lbl_AddlPays,
                             ctl::lbl_AddlAllowances, ctl::lbl_TotalIncome, ctl::lbl_FITW, ctl::lbl_FICA, ctl::lbl_SGLI,
                             ctl::lbl_DDP, ctl::lbl_AddlDeductions, ctl::lbl_TotalDeductions, ctl::edt_SBPPremium})
        columns.push_back(amount);
    return columns;
}

// Splits at commas and keeps the order given; a key listed twice prints twice. The defaults are
// cleared first, so after a failure columns can't be used and the caller has to stop.
bool ParseColumns(const std::string& text, std::vector<ControlId>& columns, std::string& problem)
{
    const auto& keys = ShownTextControls();
    columns.clear();
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string key = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::optional<ControlId> column = ctl::ControlNamed(key);
        // Being the name of a control is not enough: the key must also be among the text controls,
        // because ShownText supplies the cells.
        if (!column || std::find(keys.begin(), keys.end(), *column) == keys.end()) {
            std::string all;
            for (ControlId k : keys) all += (all.empty() ? "" : ", ") + std::string(ctl::Name(k));
            problem = "--columns: '" + key + "' is no key of show --json's text; the keys are " + all;
            return false;
        }
        columns.push_back(*column);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// What every state of a sweep shares, read only while the states are computed. With one axis,
// state n is its value n; with two, the outer value k and the inner value i of the inner axis
// of the type of pay outer value k leaves in force: n = k * innerSize + i when every outer value
// has as many inner ones, else firstState[k] <= n < firstState[k + 1].
struct SweepPlan {
    const UserData& base;
    int basePage;
    const AxisValues& outer;
    const std::map<int, AxisValues>& innerByPage;
    const std::vector<unsigned char>& outerPages;
    size_t axisCount;
    const std::vector<ControlId>& columns;
    std::vector<bool> asNumber;
    std::vector<std::string> headers;
    bool json;
    StartUpChoices choices;
    const std::vector<int>& setLines;
    const std::string& userData;
    size_t keptInner = 0;           // a worker keeps the read values of an inner axis this short
    size_t innerSize = 1;           // 0 when the outer values have inner axes of different lengths
    std::vector<size_t> firstState; // only then
    size_t states() const { return innerSize ? outer.size() * innerSize : firstState.back(); }
    // The outer and the inner value of state n.
    void Locate(size_t n, size_t& k, size_t& i) const
    {
        if (innerSize) {
            k = n / innerSize;
            i = n % innerSize;
            return;
        }
        k = static_cast<size_t>(std::upper_bound(firstState.begin(), firstState.end(), n) - firstState.begin() - 1);
        i = n - firstState[k];
    }
};

// A run of consecutive states, computed together and written together: the rows, the messages
// the states gave, and where a state's recalculation stopped, its line and no row after it.
struct Chunk {
    std::string out;
    std::string err;
    std::string stopped;
    std::exception_ptr failure;
    bool ready = false;
};

// The states in a chunk: small enough that the first rows come at once and a pipe stays busy,
// large enough that handing chunks to workers costs nothing beside the states.
constexpr size_t kChunkStates = 64;
// Chunks computed ahead of the one being written, a worker; so memory stays the same for any
// length of sweep.
constexpr size_t kChunksAhead = 2;

// One worker's form and writers: each starts every state as a new form would, so workers need
// share nothing but the plan.
class StateWriter {
public:
    explicit StateWriter(const SweepPlan& plan) : plan_(plan), prepared_(messages_) {}

    void Compute(size_t begin, size_t end, Chunk& chunk)
    {
        messages_.CaptureTo(&chunk.err);
        try {
            for (size_t n = begin; n < end; ++n) {
                size_t k, i;
                plan_.Locate(n, k, i);
                if (k != outerIndex_) {
                    Read(plan_.outer, k, plan_.basePage, outer_);
                    outerIndex_ = k;
                    if (plan_.axisCount == 2) {
                        innerPage_ = plan_.outerPages[k];
                        innerAxis_ = &plan_.innerByPage.at(innerPage_);
                    }
                }
                if (!Row(outer_, innerAxis_ ? &Inner(i) : nullptr, chunk)) break;
            }
        } catch (...) {
            chunk.failure = std::current_exception();
        }
        messages_.CaptureTo(nullptr);
    }

private:
    // Every value was read before the first state: none can be refused now.
    void Read(const AxisValues& axis, size_t n, int page, ReadValue& r)
    {
        std::string problem;
        if (!ReadAxisValue(axis, n, plan_.base, page, r, read_, problem))
            throw std::logic_error("a sweep value read before refused later: " + problem);
    }

    const ReadValue& Inner(size_t i)
    {
        if (innerAxis_->size() > plan_.keptInner) {
            Read(*innerAxis_, i, innerPage_, inner_);
            return inner_;
        }
        if (keptPage_ != innerPage_) { // the inner axis of one type of pay is kept at a time
            keptPage_ = innerPage_;
            keptInner_.assign(innerAxis_->size(), ReadValue{});
            keptRead_.assign(innerAxis_->size(), false);
        }
        if (!keptRead_[i]) {
            Read(*innerAxis_, i, innerPage_, keptInner_[i]);
            keptRead_[i] = true;
        }
        return keptInner_[i];
    }

    // The state of these values as one row; false when its recalculation stopped.
    bool Row(const ReadValue& outer, const ReadValue* inner, Chunk& chunk)
    {
        swept_.clear();
        swept_.push_back(&outer);
        if (inner) swept_.push_back(inner);
        // The base with the outer value's line, then the inner one's.
        d_ = plan_.base;
        for (const ReadValue* v : swept_) SetUserDataLine(d_, v->line, v->read);
        std::string label;
        for (const ReadValue* v : swept_) label += (label.empty() ? "" : " ") + v->field + "=" + v->value;
        messages_.Restart("quendril-cli: " + label + ": ");
        MainForm& form = prepared_.Fresh();
        StartUp(form, d_);
        ApplyChoices(form, plan_.choices);
        if (!messages_.errors.empty()) {
            std::vector<int> lines = plan_.setLines;
            for (const ReadValue* v : swept_) lines.push_back(v->line);
            chunk.stopped = "quendril-cli: " + label + ": " +
                            StoppedRecalculation(plan_.userData, d_, messages_.errors.front(), lines, plan_.choices) +
                            "\n";
            return false;
        }
        std::string& row = chunk.out;
        if (plan_.json) {
            set_.clear();
            // Named and written as in the CSV's columns: "grade": "E-5", "SBPBaseAmount": "300".
            for (size_t s = 0; s < swept_.size(); ++s) set_.emplace_back(plan_.headers[s], swept_[s]->label);
            row += shown_.Line(form, &set_);
        } else {
            for (const ReadValue* v : swept_) row += CsvField(v->label) + ",";
            for (size_t c = 0; c < plan_.columns.size(); ++c) {
                if (c) row += ',';
                const std::string text = ShownText(form.controls, plan_.columns[c]);
                row += plan_.asNumber[c] ? AmountNumber(text).value_or("") : CsvField(text);
            }
        }
        row += '\n';
        return true;
    }

    const SweepPlan& plan_;
    StderrMessages messages_;
    PreparedForm prepared_;
    ShownJson shown_;
    UserData d_;
    std::vector<const ReadValue*> swept_;
    std::vector<std::pair<std::string, std::string>> set_;
    // The outer value of the states being computed, kept while it does not change.
    size_t outerIndex_ = static_cast<size_t>(-1);
    ReadValue outer_;
    int innerPage_ = 0;
    const AxisValues* innerAxis_ = nullptr;
    ReadValue inner_;
    int keptPage_ = -1;
    std::vector<ReadValue> keptInner_;
    std::vector<bool> keptRead_;
    UserData read_;
};

// Writes a computed chunk: its messages, its rows, and the line of a state that stopped. 2 when a
// state stopped, 1 when the output cannot take more (the check at the end reports it), else 0.
int Write(const Chunk& chunk)
{
    if (chunk.failure) std::rethrow_exception(chunk.failure);
    if (!chunk.err.empty()) std::cerr << chunk.err << std::flush;
    // Output that cannot be written (a reader gone, a full disk) ends the sweep.
    if (std::fwrite(chunk.out.data(), 1, chunk.out.size(), stdout) != chunk.out.size() || std::ferror(stdout)) return 1;
    if (chunk.stopped.empty()) return 0;
    std::fflush(stdout); // the rows before it come first
    std::cerr << chunk.stopped;
    return 2;
}

// Every state, in order, by jobs workers; the bytes written are the same for any number.
int WriteStates(const SweepPlan& plan, unsigned jobs)
{
    const size_t chunks = (plan.states() + kChunkStates - 1) / kChunkStates;
    auto range = [&](size_t c, size_t& begin, size_t& end) {
        begin = c * kChunkStates;
        end = std::min(plan.states(), begin + kChunkStates);
    };
    jobs = static_cast<unsigned>(std::min<size_t>(jobs, chunks));
#ifdef __EMSCRIPTEN__
    jobs = 1; // node runs the WebAssembly build on one thread
#endif
    if (jobs <= 1) {
        StateWriter writer(plan);
        Chunk chunk;
        for (size_t c = 0; c < chunks; ++c) {
            size_t begin, end;
            range(c, begin, end);
            chunk.out.clear();
            chunk.err.clear();
            writer.Compute(begin, end, chunk);
            if (const int written = Write(chunk)) return written == 2 ? 2 : 0;
        }
        return 0;
    }

    // Workers take the next chunk while it is at most `ahead` chunks past the one being written,
    // and leave it in its slot of the ring; this thread writes the slots in order.
    const size_t ahead = kChunksAhead * jobs;
    std::vector<Chunk> ring(ahead);
    std::mutex mutex;
    std::condition_variable changed;
    size_t next = 0, written = 0;
    bool stop = false;
    auto work = [&] {
        StateWriter writer(plan);
        for (;;) {
            size_t c;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || next >= chunks || next < written + ahead; });
                if (stop || next >= chunks) return;
                c = next++;
            }
            size_t begin, end;
            range(c, begin, end);
            Chunk& chunk = ring[c % ahead];
            writer.Compute(begin, end, chunk);
            {
                std::lock_guard lock(mutex);
                chunk.ready = true;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(work);
    auto finish = [&] {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        for (std::thread& w : workers) w.join();
    };
    int status = 0;
    try {
        for (size_t c = 0; c < chunks; ++c) {
            Chunk& chunk = ring[c % ahead];
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return chunk.ready; });
            }
            if (const int w = Write(chunk)) {
                status = w == 2 ? 2 : 0;
                break;
            }
            {
                std::lock_guard lock(mutex);
                chunk = Chunk{};
                ++written;
            }
            changed.notify_all();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return status;
}

// --jobs: how many states are computed at once; the cores this process may run on unless told.
unsigned CoresAvailable()
{
#ifdef __EMSCRIPTEN__
    return 1;
#else
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
#endif
}

bool ParseJobs(const std::string& text, unsigned& jobs)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(text);
    if (n < 1 || n > kLargestJobs) return false;
    jobs = static_cast<unsigned>(n);
    return true;
}

} // namespace

int RunSweep(const std::vector<std::string>& a)
{
    std::string userData = kUserDataFileName, problem;
    bool userDataNamed = false;
    std::vector<Entry> entries;
    std::vector<SweepAxis> axes;
    std::vector<ControlId> columns = DefaultColumns();
    StartUpChoices choices;
    bool json = false, numbers = false, operands = false;
    unsigned jobs = CoresAvailable();
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& s = a[i];
        if (!operands && s == "--") {
            operands = true;
            continue;
        }
        if (operands) { // after "--" only SWEEPs
            if (s.starts_with("-")) return Usage("'" + s + "' is no SWEEP");
            axes.push_back({"", s});
            continue;
        }
        const bool hasValue = i + 1 < a.size();
        if (s == "--jobs") {
            if (!hasValue || !ParseJobs(a[i + 1], jobs))
                return Usage("--jobs takes a number of workers from 1 to " + std::to_string(kLargestJobs));
            ++i;
        } else if (s == "--user-data" || s == "--columns") {
            if (!hasValue) return Usage(s + " needs a value");
            if (s == "--user-data") {
                userData = a[++i];
                userDataNamed = true;
            } else if (!ParseColumns(a[++i], columns, problem))
                return Usage(problem);
        } else if (s == "--csv" || s == "--json") {
            json = s == "--json";
        } else if (s == "--numbers") {
            numbers = true;
        } else if (s == "--net") {
            choices.net = true;
        } else if (s == "--inflation") {
            choices.inflation = true;
        } else if (s == "--pay-raise") {
            choices.payRaise = true;
        } else if (s != "--set" && IsEntryOption(s) && hasValue && IsSweepList(a[i + 1])) {
            axes.push_back({s, a[++i]});
        } else if (int taken = TakeEntry(a, i, entries, problem)) {
            if (taken < 0) return Usage(problem);
        } else if (!s.starts_with("-")) {
            axes.push_back({"", s});
        } else {
            return Usage(UnknownOption(s, "sweep"));
        }
    }
    if (axes.empty() || axes.size() > 2) return Usage("sweep takes one or two SWEEPs");
    if (numbers && json) return Usage("--numbers is for --csv (show --json has its \"amounts\")");

    UserData base;
    if (!LoadRunData(userData, userDataNamed, base, problem)) {
        std::cerr << "quendril-cli: " << OneLine(problem) << "\n";
        return 2;
    }
    std::vector<int> setLines;
    if (!ApplyEntries(base, entries, problem, &setLines)) {
        std::cerr << "quendril-cli: " << OneLine(problem) << "\n";
        return 2;
    }

    // Every value is read once before any state is computed. The inner axis's lists follow the
    // type of pay each outer value leaves in force.
    const int basePage = PageInForce(base);
    AxisValues outer;
    std::vector<unsigned char> outerPages;
    if (!DescribeAxis(axes[0], basePage, outer, problem) ||
        !CheckAxis(outer, base, basePage, axes.size() == 2 ? &outerPages : nullptr, problem)) {
        std::cerr << "quendril-cli: " << OneLine(problem) << "\n";
        return 2;
    }
    std::map<int, AxisValues> innerByPage;
    size_t states = axes.size() == 1 ? outer.size() : 0;
    if (axes.size() == 2) {
        for (size_t k = 0; k < outer.size(); ++k) {
            const int page = outerPages[k];
            auto [it, fresh] = innerByPage.try_emplace(page);
            if (fresh && (!DescribeAxis(axes[1], page, it->second, problem) ||
                          !CheckAxis(it->second, base, page, nullptr, problem))) {
                std::cerr << "quendril-cli: " << OneLine(problem) << "\n";
                return 2;
            }
            states += it->second.size();
        }
    }
    if (states > kLargestSweep) {
        std::cerr << "quendril-cli: the sweep gives " << states << " states; it takes at most " << kLargestSweep
                  << "\n";
        return 2;
    }
    // Every value has been read: no state can be refused from here on. Each row is written as
    // its state is computed; a state whose recalculation stops ends the sweep, named on stderr.
    std::string row;
    if (!json) {
        for (const SweepAxis& axis : axes) row += CsvField(AxisHeader(axis)) + ",";
        for (size_t k = 0; k < columns.size(); ++k) row += (k ? "," : "") + std::string(ctl::Name(columns[k]));
        row += "\n";
        std::fwrite(row.data(), 1, row.size(), stdout);
    }
    // --numbers: the amount columns as plain numbers (3176.70), empty where a caption is no amount.
    SweepPlan plan{base, basePage, outer,   innerByPage, outerPages, axes.size(), columns, {},
                   {},   json,     choices, setLines,    userData,   0,           1,       {}};
    // The workers together keep at most this many read inner values (about 150 bytes each);
    // each value of a longer inner axis is read again for every state it is in.
    constexpr size_t kKeptValues = 16384;
    plan.keptInner = kKeptValues / std::max(1u, jobs);
    plan.asNumber.assign(columns.size(), false);
    if (numbers)
        for (size_t c = 0; c < columns.size(); ++c)
            plan.asNumber[c] = std::find(ShownAmountControls().begin(), ShownAmountControls().end(), columns[c]) !=
                               ShownAmountControls().end();
    for (const SweepAxis& axis : axes) plan.headers.push_back(AxisHeader(axis));
    if (axes.size() == 2 && !innerByPage.empty()) {
        plan.innerSize = innerByPage.begin()->second.size();
        for (const auto& [page, inner] : innerByPage)
            if (inner.size() != plan.innerSize) plan.innerSize = 0;
        if (!plan.innerSize) {
            plan.firstState.reserve(outer.size() + 1);
            size_t first = 0;
            for (size_t k = 0; k < outer.size(); ++k) {
                plan.firstState.push_back(first);
                first += innerByPage.at(outerPages[k]).size();
            }
            plan.firstState.push_back(first);
        }
    }
    return WriteStates(plan, jobs);
}

} // namespace quendril::cli
