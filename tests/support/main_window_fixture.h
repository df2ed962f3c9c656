// A main window state started as the program starts it, with its message boxes recorded.
#pragma once

#include "app/session.h"
#include "app/shown_state.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

struct Window {
    explicit Window(const quendril::UserData& data = quendril::DefaultUserData()) : form(messages)
    {
        quendril::StartUp(form, data);
        messages.log.clear();
    }
    // A window saved on page t (the first-visit timer of the reserve page has fired).
    static quendril::UserData SavedOn(int t)
    {
        quendril::UserData d = quendril::DefaultUserData();
        d.CurrentTypeOfPay = t;
        return d;
    }
    quendril::ControlState& operator[](quendril::ControlId name) { return form.controls[name]; }
    const std::string& text(quendril::ControlId name) { return form.controls[name].text; }
    std::string shown(quendril::ControlId name) { return quendril::ShownText(form.controls, name); }
    std::vector<std::string> boxes() const { return messages.texts(); }
    // The rest of the window is locked while a panel is open.
    bool locked() const
    {
        return !form.controls[quendril::ctl::tab_TypeofPay].enabled &&
               !form.controls[quendril::ctl::pnl_ofButtons].enabled;
    }

    quendril::RecordingMessages messages;
    quendril::MainForm form;
};

// Rows of the test tables print as their names.
template <class Row>
requires std::is_same_v<decltype(Row::name), const char*>
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
// Rows declared in a test file's unnamed namespace look for it there.
namespace {
using ::PrintTo;
}
