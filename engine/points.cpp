#include "engine/points.h"

namespace quendril {

int FuturePoints(int yearsUntilRetired, int pointsPerYear) { return yearsUntilRetired * pointsPerYear; }

int CurrentPointsValue(std::string_view text)
{
    // The field is a four-digit masked edit: only its digits are the value.
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c == ' ') continue;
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

Extended CreditableYears(int totalPoints)
{
    Extended points = totalPoints;
    Extended thousandths = Round(points / 360 * 1000);
    return Round(thousandths / 1000 * 100) / 100;
}

} // namespace quendril
