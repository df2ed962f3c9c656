// A plain copy of the main window's state, as the pay report and the charts read it. The
// window (or the command-line front end) fills it from its controls; nothing in report/
// ever sees a widget. Keys are the controls' identifiers (ctl::lbl_BasicPay, ctl::cbx_Years).
#pragma once

#include "engine/type_of_pay.h"
#include "names/form_names.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace quendril::report {

// Raised when the composer asks for a control the snapshot does not hold (a wiring fault
// of the caller, never a user error); what() names the control.
class SnapshotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FormSnapshot {
    TypeOfPay page = TypeOfPay::ActiveDuty;    // the page of tab_TypeofPay shown
    std::map<ControlId, std::string> text;     // label and panel captions, edit texts, as shown
    std::map<ControlId, bool> visible;         // not read by the composer; for front ends
    std::map<ControlId, bool> checked;         // check boxes and radio buttons
    std::map<ControlId, int> itemIndex;        // drop-down lists: selected item index
    std::map<ControlId, std::string> itemText; // drop-down lists: selected item's text

    // Each accessor throws SnapshotError when the control is missing from its map.
    const std::string& Text(ControlId name) const;
    bool Checked(ControlId name) const;
    int ItemIndex(ControlId name) const;
    const std::string& ItemText(ControlId name) const;
};

// The controls the pay report and the charts read, per map, so a front end can fill a
// snapshot by walking these lists. Every name is read for some page or setting.
struct SnapshotKeys {
    std::vector<ControlId> text;    // captions and edit texts
    std::vector<ControlId> checked; // check boxes and radio buttons
    std::vector<ControlId> combos;  // drop-down lists: both itemIndex and itemText
};
const SnapshotKeys& ReportSnapshotKeys();

} // namespace quendril::report
