/*
 * Computes reserve retirement points: the total held to its limit, the reading and padding of the
 * points text, and the creditable years of a total. CalcTotalPoints gives up current points, not
 * future points, when the total is too high. The functions share no state, so a caller has to
 * carry the corrected current points back itself.
 */
#include "engine/points.h"

#include "engine/explain.h"

namespace quendril {

int FuturePoints(int yearsUntilRetired, int pointsPerYear) { return yearsUntilRetired * pointsPerYear; }

int CurrentPointsValue(std::string_view text)
{
    // The field is a four-digit masked edit: only its digits are the value.
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c == ' ') continue;
        // Testing value before the next digit is added keeps it at 99999 or less, so the int
        // cannot overflow. A text such as "12345" still comes out as 12345, and a further digit
        // makes the result 0.
        if (c < '0' || c > '9' || value > MaxTotalPoints) return 0;
        value = value * 10 + (c - '0');
        any = true;
    }
    return any ? value : 0;
}

int SavedCurrentPoints(int saved) { return saved >= 0 && saved <= MaxTotalPoints ? saved : 0; }

TotalPointsResult CalcTotalPoints(const TotalPointsInputs& in)
{
    TotalPointsResult r;
    r.currentPoints = in.currentPoints;
    const int future = in.yearsUntilRetired * in.pointsPerYear;
    r.totalPoints = future + r.currentPoints;
    if (r.totalPoints > MaxTotalPoints) {
        r.limitExceeded = true;
        // With 20 years at 75 points and 9000 current points the total is 10500, so current points
        // drop to 9999 - 1500 = 8499.
        r.currentPoints = MaxTotalPoints - in.futurePoints;
        r.totalPoints = future + r.currentPoints;
        // The future points field always holds the product; should it ever lag behind, the
        // product decides, so the repair cannot go round for ever.
        if (r.totalPoints > MaxTotalPoints) {
            r.currentPoints = MaxTotalPoints - future;
            r.totalPoints = MaxTotalPoints;
        }
    }
    return r;
}

std::string RightAlignPoints(std::string_view text)
{
    switch (text.size()) {
    case 1: return "      " + std::string(text);
    case 2: return "    " + std::string(text);
    case 3: return "  " + std::string(text);
    default: return std::string(text);
    }
}

Extended CreditableYears(int totalPoints, Explainer* ex)
{
    Extended points = totalPoints;
    // The division runs in Extended, not in integers: 3700 points give 10.2777..., first rounded
    // to 10.278 and then to 10.28.
    Extended thousandths = Round(points / 360 * 1000);
    const Extended years = Round(thousandths / 1000 * 100) / 100;
    if (ex) {
        ex->step("total_points", "Total points (edt_TotalPoints)", std::to_string(totalPoints), Held::Integer);
        ex->value("creditable_years_thousandths", "Creditable years, points / 360", thousandths / 1000, Held::Extended,
                  "half to even, to the thousandth");
        ex->value("creditable_years", "Creditable years", years, Held::Extended, "half to even, to the hundredth");
    }
    return years;
}

} // namespace quendril
