// The six types of pay, one for each page of the notebook tab_TypeofPay, and the one place
// where a page index and a type of pay convert into each other. Plain C++, no Qt.
#pragma once

#include <iosfwd>
#include <string_view>

namespace quendril {

// Each value is the page index of the type's page.
enum class TypeOfPay : int {
    ActiveDuty = 0,
    Idt = 1, // inactive duty training: drill periods a month (or a year)
    Adt = 2, // active duty for training: days a year
    RegularRetirement = 3,
    EarlyRetirement = 4,
    ReserveRetirement = 5,
};

constexpr int TypeOfPayCount = 6;

// The type's name as the code spells it ("ActiveDuty"); "" for a value outside the pages.
constexpr std::string_view TypeOfPayName(TypeOfPay t)
{
    switch (t) {
    case TypeOfPay::ActiveDuty: return "ActiveDuty";
    case TypeOfPay::Idt: return "Idt";
    case TypeOfPay::Adt: return "Adt";
    case TypeOfPay::RegularRetirement: return "RegularRetirement";
    case TypeOfPay::EarlyRetirement: return "EarlyRetirement";
    case TypeOfPay::ReserveRetirement: return "ReserveRetirement";
    }
    return "";
}
// For test failures and logs: the name, or "TypeOfPay(7)" for a value outside the pages.
std::ostream& operator<<(std::ostream& os, TypeOfPay t);

// True for a page index 0 to 5 (a page that shows a type of pay).
constexpr bool IsTypeOfPayPage(int pageIndex) { return pageIndex >= 0 && pageIndex < TypeOfPayCount; }
// The type of pay of a page index. Any int converts and keeps its number, so that a value
// outside the pages reaches the rules unchanged (they treat it as "none of the named ones").
constexpr TypeOfPay TypeOfPayOfPage(int pageIndex) { return static_cast<TypeOfPay>(pageIndex); }
// The page index of a type of pay (also the saved CurrentTypeOfPay).
constexpr int PageIndexOf(TypeOfPay t) { return static_cast<int>(t); }

// Active duty, IDT and ADT: pay for duty, with basic pay, allowances and FICA.
constexpr bool IsDutyPay(TypeOfPay t) { return PageIndexOf(t) >= 0 && PageIndexOf(t) <= PageIndexOf(TypeOfPay::Adt); }
// IDT and ADT: the reserve pages, paid by the day (daily withholding table).
constexpr bool IsReservePay(TypeOfPay t) { return t == TypeOfPay::Idt || t == TypeOfPay::Adt; }
// Regular, Early and Reserve Retirement: retired pay.
constexpr bool IsRetirement(TypeOfPay t)
{
    return PageIndexOf(t) >= PageIndexOf(TypeOfPay::RegularRetirement) &&
           PageIndexOf(t) <= PageIndexOf(TypeOfPay::ReserveRetirement);
}

} // namespace quendril
