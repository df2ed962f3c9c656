// The start-up that the window and quendril-cli share: the same user data, the same handlers
// in the same order, so both arrive at the same state.
#pragma once

#include "app/main_form.h"

namespace quendril {

// FormCreate, FormShow and what settles without the user (the first-visit timer of the
// reserve retirement page), as the window runs them when it opens.
void StartUp(MainForm& form, const UserData& data);

// The adjustments quendril-cli can apply after start-up, as a user would make them.
struct StartUpChoices {
    bool net = false;       // "Net" clicked
    bool inflation = false; // the inflation assumption checked (saved percent and years)
    bool payRaise = false;  // "Apply pay raise" checked and the panel's OK pressed
};
void ApplyChoices(MainForm& form, const StartUpChoices& choices);

} // namespace quendril
