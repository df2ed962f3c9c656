#include "app/drop_down_lists.h"

#include "app/form_design.h"
#include "app/main_form.h"
#include "engine/paytable.h"

namespace quendril {

const std::vector<std::string>& DrillItemsFor(TypeOfPay typeOfPay)
{
    static const std::vector<std::string> perMonth(DrillItems().begin(), DrillItems().begin() + 6);
    return typeOfPay == TypeOfPay::Idt ? perMonth : DrillItems();
}

const std::vector<std::string>& DropDownItems(std::string_view control, int page)
{
    static const std::vector<std::string> none;
    const TypeOfPay t = IsTypeOfPayPage(page) ? TypeOfPayOfPage(page) : TypeOfPay::ActiveDuty;
    if (control == "cbx_Years") return YearsItemsFor(t);
    if (control == "cbx_Months") return MonthsItemsFor(t);
    if (control == "cbx_DrillDays") return DrillItemsFor(t);
    const form::ControlSpec* c = form::FindControl(std::string(control));
    return c && c->kind == form::Kind::ComboBox ? c->items : none;
}

} // namespace quendril
