/*
 * Copies the control values named by the report's key lists, with the given page, into a
 * FormSnapshot.
 */
#include "report/form_snapshot.h"

namespace quendril::report {

FormSnapshot SnapshotOf(const FormState& form, TypeOfPay page)
{
    FormSnapshot s;
    s.page = page;
    const SnapshotKeys& keys = ReportSnapshotKeys();
    for (const auto& name : keys.text) s.text[name] = form[name].text;
    for (const auto& name : keys.checked) s.checked[name] = form[name].checked;
    for (const auto& name : keys.combos) {
        s.itemIndex[name] = form[name].itemIndex;
        s.itemText[name] = form[name].itemText();
    }
    // Visibility is recorded for everything in form.all(), independently of the key lists.
    for (const auto& c : form.all()) s.visible[c.id] = c.visible;
    return s;
}

} // namespace quendril::report
