#pragma once

#include "app/session.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

// A main window state started as the program starts it, with the messages recorded.
struct Form {
    explicit Form(const quendril::UserData& data = quendril::DefaultUserData()) : form(messages)
    {
        quendril::StartUp(form, data);
        messages.log.clear();
    }
    quendril::ControlState& operator[](quendril::ControlId name) { return form.controls[name]; }
    const std::string& text(quendril::ControlId name) { return form.controls[name].text; }
    quendril::RecordingMessages messages;
    quendril::MainForm form;
};
