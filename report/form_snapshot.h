// The report's snapshot of the window, taken from the window's state model: the window and
// quendril-cli both print from it, so they print the same lines.
#pragma once

#include "app/form_state.h"
#include "report/snapshot.h"

namespace quendril::report {

// Every control the composer and the charts read, as the window shows it on `page`.
FormSnapshot SnapshotOf(const FormState& form, TypeOfPay page);

} // namespace quendril::report
