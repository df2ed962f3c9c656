/*
 * Picks the items for a drop-down list: years, months and drills follow the type of pay, other
 * combo boxes take their design items, and anything else gets an empty list.
 */
#include "app/drop_down_lists.h"

#include "app/form_design.h"
#include "app/main_form.h"
#include "engine/paytable.h"

namespace quendril {

const std::vector<std::string>& DrillItemsFor(TypeOfPay typeOfPay)
{
    // Copies the first six items, "0" to "5", on the first call; DrillItems() must hold at least
    // six.
    static const std::vector<std::string> perMonth(DrillItems().begin(), DrillItems().begin() + 6);
    return typeOfPay == TypeOfPay::Idt ? perMonth : DrillItems();
}

const std::vector<std::string>& DropDownItems(ControlId control, int page)
{
    static const std::vector<std::string> none;
    if (control == ctl::none) return none;
    // Pages without a type of pay count as active duty.
    const TypeOfPay t = IsTypeOfPayPage(page) ? TypeOfPayOfPage(page) : TypeOfPay::ActiveDuty;
    if (control == ctl::cbx_Years) return YearsItemsFor(t);
    if (control == ctl::cbx_Months) return MonthsItemsFor(t);
    if (control == ctl::cbx_DrillDays) return DrillItemsFor(t);
    const form::ControlSpec* c = form::FindControl(control);
    return c && c->kind == form::Kind::ComboBox ? c->items.list() : none;
}

} // namespace quendril
