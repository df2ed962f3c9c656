// Reserve retirement points: future points from the years until retired, the total with its
// 9999 limit, the alignment of the points fields, and the creditable years of a total.
#pragma once

#include "engine/numeric.h"

#include <string>
#include <string_view>

namespace quendril {

class Explainer;

// Total points above this are refused (this total itself is accepted).
constexpr int MaxTotalPoints = 9999;

// The message shown when a total goes above MaxTotalPoints.
inline constexpr std::string_view TotalPointsMessage = "Invalid entry. Total points must be less than 9999. "
                                                       "Current points will be adjusted as required. "
                                                       "Please recheck your values.";

// Future points: years until retired x points per year (both item indexes, which equal the
// values). Exact integer product, at most 43 x 179 = 7697.
int FuturePoints(int yearsUntilRetired, int pointsPerYear);

// The value of the current points field: its digits, blanks ignored; a field left empty
// (or holding anything but digits and blanks) counts as 0.
int CurrentPointsValue(std::string_view text);

// The current points a saved value opens with. The four-digit field holds 0 to 9999; a value
// outside (a damaged file: negative, or five digits) opens as 0, as an empty field counts, so
// that the field, every figure computed from it and the printed report show the same value.
int SavedCurrentPoints(int saved);

struct TotalPointsInputs {
    int yearsUntilRetired = 0; // integer text of cbx_Months ("Years until retired")
    int pointsPerYear = 0;     // integer text of cbx_PointsperYear
    int futurePoints = 0;      // integer text of edt_FuturePoints
    int currentPoints = 0;     // CurrentPointsValue of edt_CurrentPoints
};

struct TotalPointsResult {
    int totalPoints = 0;        // the new text of edt_TotalPoints, as a number
    int currentPoints = 0;      // current points after the limit (also the new CurrentPoints)
    bool limitExceeded = false; // the total went above 9999: beep, TotalPointsMessage, and
                                // edt_CurrentPoints := currentPoints
};

// CalcTotalPoints: total = years until retired x points per year + current points (32-bit
// integers); above 9999 the current points are lowered to 9999 - future points.
TotalPointsResult CalcTotalPoints(const TotalPointsInputs& in);

// Right-aligns a points field text: 1, 2 or 3 characters get six, four or two leading blanks
// (two blanks take about the width of a digit); longer texts are returned unchanged.
std::string RightAlignPoints(std::string_view text);

// Creditable years of a points total: 360 points a year, rounded (half to even) first to
// thousandths and then to hundredths of a year. Extended.
Extended CreditableYears(int totalPoints, Explainer* ex = nullptr);

} // namespace quendril
