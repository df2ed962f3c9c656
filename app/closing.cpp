// The end of a run: what the focused field holds typed is taken, the entries are saved, and a
// save that fails keeps the window open once before it asks to close without saving.
#include "app/main_form.h"

namespace quendril {

namespace {

// The current points are the one field of the window whose typed value is taken when the
// focus leaves it.
bool TypedValueTaken(ControlId control) { return control == ctl::edt_CurrentPoints; }

} // namespace

std::optional<std::string> MainForm::SaveEntries() const
{
    if (UserDataFile.empty()) return std::nullopt;
    UserDataSession session;
    session.file = UserDataFile;
    session.place = userDataPlace;
    session.data = entries;
    std::unique_lock<std::mutex> writing;
    if (saveLock) writing = std::unique_lock<std::mutex>(*saveLock);
    if (auto message = SaveUserData(session)) return message->text;
    return std::nullopt;
}

void MainForm::TakeTypedEntries(ControlId focused, EventOutcome& shown)
{
    if (TypedValueTaken(focused)) shown = Exit(focused);
}

UserData MainForm::EntriesAtClose(ControlId leaving, ControlId focused) const
{
    UserData data = entries;
    if (TypedValueTaken(leaving) || TypedValueTaken(focused)) data.CurrentPoints = CurrentPointsAtExit();
    return data;
}

const std::string& MainForm::UserDataTextAtClose(ControlId leaving, ControlId focused)
{
    UserData data = EntriesAtClose(leaving, focused);
    if (!textEntries_ || *textEntries_ != data) {
        closingText_ = UserDataText(data);
        textEntries_ = std::move(data);
    }
    return closingText_;
}

CloseOutcome MainForm::FormClose(ControlId focused)
{
    CloseOutcome close;
    TakeTypedEntries(focused, close.shown);
    const auto failure = SaveEntries();
    if (!failure) {
        close.ends = true;
        return close;
    }
    // The previous file is intact. The first time the window stays open with the error; a
    // later close that still cannot save offers to close without saving.
    if (!saveFailed_) {
        saveFailed_ = true;
        msg_.error(*failure);
        return close;
    }
    close.ends = msg_.question(*failure + "\n\nYour entries could not be saved. Close without saving them?");
    return close;
}

bool MainForm::EndSession(ControlId focused)
{
    EventOutcome shown;
    TakeTypedEntries(focused, shown);
    const auto failure = SaveEntries();
    if (failure) msg_.error(*failure);
    return !failure;
}

} // namespace quendril
