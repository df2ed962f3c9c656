#include "engine/type_of_pay.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

// A failed page comparison names the pages; a page index and its type convert both ways.
TEST(TypeOfPay, PrintsItsNameAndEachPageConvertsBack)
{
    EXPECT_EQ(testing::PrintToString(TypeOfPay::ActiveDuty), "ActiveDuty");
    EXPECT_EQ(testing::PrintToString(TypeOfPay::ReserveRetirement), "ReserveRetirement");
    EXPECT_EQ(testing::PrintToString(TypeOfPayOfPage(7)), "TypeOfPay(7)");
    for (int page = 0; page < TypeOfPayCount; ++page) {
        EXPECT_EQ(PageIndexOf(TypeOfPayOfPage(page)), page);
        EXPECT_FALSE(TypeOfPayName(TypeOfPayOfPage(page)).empty()) << page;
    }
    EXPECT_FALSE(IsTypeOfPayPage(-1));
    EXPECT_FALSE(IsTypeOfPayPage(TypeOfPayCount));
}

} // namespace
} // namespace quendril
