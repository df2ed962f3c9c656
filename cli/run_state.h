// What show and sweep share: the messages of a start-up, the line named when a cost text stops
// the recalculation, and the JSON object of one shown state.
#pragma once

#include "app/main_form.h"
#include "app/messages.h"
#include "userdata/userdata.h"

#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quendril::cli {

// Messages the window would show in boxes go to the error stream, so stdout stays clean. An
// error box is a conversion that stopped the recalculation: it is kept, and the run fails.
class StderrMessages : public MessageSink {
public:
    explicit StderrMessages(std::string prefix = {}) : prefix_(std::move(prefix)) {}
    void beep(BeepKind) override {}
    void information(const std::string& text) override { std::cerr << prefix_ << text << "\n"; }
    void error(const std::string& text) override { errors.push_back(text); }
    // The next state's messages, with their own prefix and no errors yet.
    void Restart(std::string prefix)
    {
        prefix_ = std::move(prefix);
        errors.clear();
    }
    std::vector<std::string> errors;

private:
    std::string prefix_;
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

// The texts of the file the recalculation converts: the SGLI cost of the coverage chosen and the
// DDP cost of the rate chosen (lines 54-57, 34 and 35 of a user data file). The one whose
// conversion gives the error that stopped the recalculation is named with its line, or with its
// field when an entry of the command line (setLines) put it there.
std::string StoppedRecalculation(const std::string& file, const UserData& ud, const std::string& error,
                                 const std::vector<int>& setLines = {});

// `show --json`'s object: {"page": ..., "text": {...}, "visible": {...}}, and with set given
// a "set" object of those FIELD: VALUE pairs. One line, without its line end; keys sorted.
// Made once with every key, then filled for each state.
class ShownJson {
public:
    ShownJson();
    ~ShownJson();
    const std::string& Line(const MainForm& form, const std::vector<std::pair<std::string, std::string>>* set = nullptr);

private:
    struct Object;
    std::unique_ptr<Object> object_;
    std::string line_;
};

} // namespace quendril::cli
