// What show and sweep share: the messages of a start-up, the lines named when a value stops
// the recalculation, and the JSON object of one shown state.
#pragma once

#include "app/main_form.h"
#include "app/messages.h"
#include "app/session.h"
#include "userdata/userdata.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quendril::cli {

// Messages the window would show in boxes go to the error stream, so stdout stays clean. An
// error box is a conversion that stopped the recalculation: it is kept, and the run fails.
class StderrMessages : public MessageSink {
public:
    explicit StderrMessages(std::string prefix = {}) : prefix_(std::move(prefix)) {}
    void beep(BeepKind) override {}
    void information(const std::string& text) override
    {
        if (capture_)
            *capture_ += prefix_ + text + "\n";
        else
            std::cerr << prefix_ << text << "\n";
    }
    void error(const std::string& text) override { errors.push_back(text); }
    // The next state's messages, with their own prefix and no errors yet.
    void Restart(std::string prefix)
    {
        prefix_ = std::move(prefix);
        errors.clear();
    }
    // The messages go to this text instead of the stream until it is set back to none (a sweep's
    // worker keeps them for when its rows are written).
    void CaptureTo(std::string* text) { capture_ = text; }
    std::vector<std::string> errors;

private:
    std::string prefix_;
    std::string* capture_ = nullptr;
};

// One form for many states: it starts every state as a new form would, its controls and
// entries copied from a form kept as it was made, so no form is built for each state.
class PreparedForm {
public:
    explicit PreparedForm(MessageSink& messages) : form_(messages), made_(messages) {}
    // The form as made, for the next start-up.
    MainForm& Fresh();

private:
    MainForm form_;
    const MainForm made_;
};

// The user data of a run: the file --user-data names, which must be there, or else User.dat,
// whose absence means a new file's defaults. Range errors of the file go to stderr. False with
// one line ("cannot read FILE: No such file or directory", or what the reader could not read).
bool LoadRunData(const std::string& file, bool named, UserData& data, std::string& error);

// What stopped the recalculation of the start-up on ud (with choices): the error named with its
// line ("FILE: line 55: ..."), or with its field when an entry of the command line (setLines) put
// the value there ("--set SGLICost100: ..."). The line is the cost of the coverage chosen whose
// conversion gives the error, else each line that, put back to its default, lets the start-up
// through (an amount or rate first), else the fewest lines that do so together.
std::string StoppedRecalculation(const std::string& file, const UserData& ud, const std::string& error,
                                 const std::vector<int>& setLines = {}, const StartUpChoices& choices = {});

// The format of every JSON output, named in its "version" field (not the program's version);
// raised when a key changes meaning or goes, or the layout changes. 2: `fields --json` is one
// object with the list in "fields", typed defaults and the items of list fields; `show --json`
// names its page ("pageName").
constexpr int kJsonVersion = 2;

// An amount caption as a plain number with the caption's own digits: "$3176.70" gives
// "3176.70", "-$5.00" and "$-5.00" give "-5.00", "$100,000" gives "100000"; nothing for a
// caption that is no amount ("", "N/A").
std::optional<std::string> AmountNumber(std::string_view caption);

// `show --json`'s object: {"amounts": {...}, "page": 0-5, "pageName": "active", "text": {...},
// "version": 2, "visible": {...}}, and with set given a "set" object of those FIELD: VALUE pairs. One line,
// without its line end; keys sorted. Made once with every key, then filled for each state.
class ShownJson {
public:
    ShownJson();
    ~ShownJson();
    const std::string& Line(const MainForm& form,
                            const std::vector<std::pair<std::string, std::string>>* set = nullptr);

private:
    struct Object;
    std::unique_ptr<Object> object_;
    std::string line_;
};

} // namespace quendril::cli
