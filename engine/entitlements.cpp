/*
 * Turns a member's pay inputs into amount texts, and does the same for entered lists and coverage
 * choices. EntitlementValues drives the monthly amounts in the order basic pay, BAQ, VHA and BAS:
 * it takes a rate, raises it where a raise applies, and formats the 32-bit result. The functions
 * keep no state of their own; the optional Explainer is the one thing they write to. Its steps
 * land in the explanation begun last, so each begin must come before the steps it covers. The
 * total and coverage functions begin none and leave that to their caller.
 */
#include "engine/entitlements.h"

#include "engine/explain.h"
#include "engine/paytable.h"

namespace quendril {

// With a raise of 3 percent, 1000.00 gives 34.3333 a day, held as 34.33, and so 1029.90 rather
// than 1030.00. A raise of 0 percent is not neutral: 1000.00 becomes 33.33 x 30 = 999.90, so the
// callers here skip this function when no raise is chosen.
Single RaisedAmount(Single a, Extended p, Explainer* ex)
{
    // Scaling by 100 around Round puts the rounding at the cent. The expression stays in Extended,
    // so the narrowing to 32 bits happens once, on the result.
    const Extended daily = Round((1 + p / 100) * a / 30 * 100) / 100;
    const Single raised = toSingle(daily * 30);
    if (ex) {
        ex->value("raise_percent", "Pay raise in percent", p, Held::Extended);
        ex->value("raised_daily_rate", "Daily rate raised, (1 + raise / 100) x amount / 30", daily, Held::Cents,
                  "half to even, to the cent");
        ex->value("raised_amount", "Raised amount, daily rate x 30", raised, Held::Single);
    }
    return raised;
}

// 1996 subsistence rates. The E-1 under four months draws the lower recruit rates of the
// same sheet.
Single EnlistedBasRate(bool basNoRations, int payGrade)
{
    if (payGrade == GradeE1Under4Months) return basNoRations ? 7.43f : 6.59f;
    return basNoRations ? 8.06f : 7.15f;
}

Single OfficerBasRate() { return 149.67f; }

Single BasAmount(int payGrade, bool basNoRations, int basDays, bool payRaise, Extended basRaise, Explainer* ex)
{
    if (IsEnlistedGrade(payGrade)) {
        const Single rate = EnlistedBasRate(basNoRations, payGrade);
        if (ex) {
            // FormatCents shows the rate as 7.15; value() with Held::Single would print the same
            // 32-bit real in general format, as 7.15000009536743.
            ex->step("bas_rate",
                     std::string("1996 BAS table, enlisted daily rate") +
                         (payGrade == GradeE1Under4Months ? ", E-1 under 4 months" : "") +
                         (basNoRations ? ", rations in kind not available" : ""),
                     FormatCents(rate), Held::Single);
            ex->step("bas_days", "Days of BAS (0: not drawn)", std::to_string(basDays), Held::Integer);
        }
        if (payRaise) {
            // The rate is rounded before it meets the days: 3 percent on 7.15 gives 7.3645, held
            // as 7.36, and 30 days make 220.80. Rounding only the product would give 220.94.
            const Extended raised = Round((1 + basRaise / 100) * rate * 100) / 100;
            const Single bas = toSingle(raised * basDays);
            if (ex) {
                ex->value("raise_percent", "BAS raise in percent", basRaise, Held::Extended);
                ex->value("raised_bas_rate", "Daily rate raised, (1 + raise / 100) x rate", raised, Held::Cents,
                          "half to even, to the cent");
                ex->value("bas", "BAS, days x raised daily rate", bas, Held::Single);
            }
            return bas;
        }
        const Single bas = toSingle(Extended(basDays) * rate);
        if (ex) ex->value("bas", "BAS, days x daily rate", bas, Held::Single);
        return bas;
    }
    if (ex) ex->step("bas_rate", "1996 BAS table, officer monthly rate", FormatCents(OfficerBasRate()), Held::Single);
    if (payRaise) {
        const Extended raised = Round((1 + basRaise / 100) * OfficerBasRate() * 100) / 100;
        const Single bas = toSingle(raised);
        if (ex) {
            ex->value("raise_percent", "BAS raise in percent", basRaise, Held::Extended);
            ex->value("bas", "BAS, (1 + raise / 100) x monthly rate", bas, Held::Single, "half to even, to the cent");
        }
        return bas;
    }
    return OfficerBasRate();
}

EntitlementTexts EntitlementValues(const EntitlementInputs& in, Explainer* ex)
{
    const int g = in.payGrade;
    EntitlementTexts out;

    if (ex) {
        ex->begin("lbl_BasicPay");
        ex->step("basic_pay_column_used", "Basic pay column used", std::to_string(in.column), Held::Integer);
    }
    const Single table = BasicPayOf(g, in.column, ex);
    const Single basicPay = in.payRaise ? RaisedAmount(table, in.raiseBasicPay, ex) : table;
    out.basicPay = FormatCents(basicPay);
    if (ex) ex->step("basic_pay", "Basic pay", out.basicPay, Held::Cents, "to the cent, halves away from zero");

    if (ex) {
        ex->begin("lbl_BAQ");
        ex->step("marital_status", "Rate",
                 in.single ? (in.partialBaq ? "single, partial BAQ" : "without dependents") : "with dependents",
                 Held::Text);
    }
    // The table lookup is this lambda's argument, so it runs and records its steps before
    // RaisedAmount adds those of the raise.
    auto baq = [&](Single a) { return in.payRaise ? RaisedAmount(a, in.raiseBaq, ex) : a; };
    std::string vhaWhy;
    Single vha = 0.0f;
    // partialBaq counts only together with single; a member with dependents reaches the last
    // branch even when it is set.
    if (in.single && in.partialBaq) {
        out.baq = FormatCents(baq(PartialBaq(g, ex)));
        out.vha = FormatCents(vha); // a member on partial BAQ draws no VHA
        if (ex) vhaWhy = "No VHA with partial BAQ";
    } else if (in.single) {
        out.baq = FormatCents(baq(BaqWithoutDependents(g, ex)));
        vha = in.vha.withoutDependents;
        out.vha = FormatCents(vha);
        if (ex) vhaWhy = "VHA rate entered for the grade, without dependents (VHA panel)";
    } else {
        out.baq = FormatCents(baq(BaqWithDependents(g, ex)));
        vha = in.vha.withDependents;
        out.vha = FormatCents(vha);
        if (ex) vhaWhy = "VHA rate entered for the grade, with dependents (VHA panel)";
    }
    if (ex) {
        // This step must be recorded before the begin below moves on to lbl_VHA, or the BAQ result
        // would appear among the VHA steps.
        ex->step("baq", "BAQ", out.baq, Held::Cents, "to the cent, halves away from zero");
        ex->begin("lbl_VHA");
        ex->value("vha_rate", vhaWhy, vha, Held::Single);
        ex->step("vha", "VHA (never raised)", out.vha, Held::Cents, "to the cent, halves away from zero");
        ex->begin("lbl_BAS");
    }

    out.bas = FormatCents(BasAmount(g, in.basNoRations, in.basDays, in.payRaise, in.raiseBas, ex));
    // The key is not "bas" because BasAmount may already have recorded a step of that name in this
    // explanation.
    if (ex) ex->step("bas_text", "BAS", out.bas, Held::Cents, "to the cent, halves away from zero");
    return out;
}

// An empty or malformed text makes StrToFloat throw, so no total is returned, but steps already
// recorded for earlier items stay in ex.
std::string AddlItemsTotalText(const std::array<std::string, 3>& amountTexts, Explainer* ex)
{
    Extended sum = 0;
    for (size_t i = 0; i < amountTexts.size(); ++i) {
        const Extended v = StrToFloat(amountTexts[i]);
        if (ex)
            ex->value("item_" + std::to_string(i + 1),
                      "Amount " + std::to_string(i + 1) + " entered \"" + amountTexts[i] + "\"", v, Held::Extended);
        sum += v;
    }
    std::string total = FormatFixed42(toSingle(sum));
    if (ex) {
        ex->value("sum", "Sum of the three amounts, stored", toSingle(sum), Held::Single);
        ex->step("total", "Total", total, Held::Cents, "to the cent, halves away from zero");
    }
    return total;
}

CoverageTexts SgliTexts(int sgliCoverage, const std::array<std::string, 4>& costs, Explainer* ex)
{
    static const char* const coverages[] = {"$50,000", "$100,000", "$150,000", "$200,000"};
    CoverageTexts t{"No coverage", "$0.00"};
    if (sgliCoverage >= 1 && sgliCoverage <= 4)
        t = {coverages[sgliCoverage - 1], AmountText(costs[static_cast<size_t>(sgliCoverage - 1)])};
    if (ex) {
        ex->step("sgli_coverage", "SGLI coverage chosen (SGLI panel)", t.coverage, Held::Text);
        // The caption stands in for the range test: it differs from "No coverage" only for 1 to 4,
        // which keeps a choice of 0 from indexing costs at -1.
        if (t.coverage != "No coverage")
            ex->step("sgli_cost", "Monthly cost entered for that coverage",
                     costs[static_cast<size_t>(sgliCoverage - 1)], Held::Text);
    }
    return t;
}

CoverageTexts DdpTexts(int ddpCoverage, const std::string& singleCost, const std::string& familyCost, Explainer* ex)
{
    CoverageTexts t{"No coverage", "$0.00"};
    if (ddpCoverage == 1) t = {"Single rate", AmountText(singleCost)};
    if (ddpCoverage == 2) t = {"Family rate", AmountText(familyCost)};
    if (ex) {
        ex->step("ddp_coverage", "DDP coverage chosen (DDP panel)", t.coverage, Held::Text);
        if (ddpCoverage == 1 || ddpCoverage == 2)
            ex->step("ddp_cost", "Monthly cost entered for that rate", ddpCoverage == 1 ? singleCost : familyCost,
                     Held::Text);
    }
    return t;
}

} // namespace quendril
