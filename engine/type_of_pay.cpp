/*
 * Prints a type of pay to a stream, using its page number when it has no name.
 */
#include "engine/type_of_pay.h"

#include <ostream>

namespace quendril {

std::ostream& operator<<(std::ostream& os, TypeOfPay t)
{
    const std::string_view name = TypeOfPayName(t);
    if (name.empty()) return os << "TypeOfPay(" << PageIndexOf(t) << ")";
    return os << name;
}

} // namespace quendril
