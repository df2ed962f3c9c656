// The engine's cost: one full recalculation cycle (UpdateIncomeDeductionValues then
// CalcFinalTotals) on a started form, per type of pay, and the pure calls it is made of.
// Target: a cycle under 5 us; with the software extended real (a build with
// -DQUENDRIL_SOFT_EXTENDED=ON, as on processors without the x87 real) under 25 us.
#include "app/main_form.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/shown_state.h"
#include "engine/numeric.h"
#include "engine/paytable.h"
#include "engine/retirement.h"
#include "engine/tax.h"
#include "userdata/userdata.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace quendril;

namespace {

const char* const kPageNames[] = {"Active Duty",       "IDT", "ADT", "Regular Retirement", "Early Retirement",
                                  "Reserve Retirement"};

std::vector<std::string> Shown(const MainForm& form)
{
    std::vector<std::string> texts;
    for (ControlId name : ShownTextControls()) texts.push_back(ShownText(form.controls, name));
    return texts;
}

// The new user's start-up (E-7, 10 years, 1 exemption, Single) on page range(0).
void BM_RecalculationCycle(benchmark::State& state)
{
    const int page = static_cast<int>(state.range(0));
    UserData data = DefaultUserData();
    data.CurrentTypeOfPay = page;
    RecordingMessages messages;
    MainForm form(messages);
    StartUp(form, data);
    if (PageIndexOf(form.Page()) != page) {
        state.SkipWithError("start-up did not open the requested page");
        return;
    }
    const std::vector<std::string> before = Shown(form);
    for (auto _ : state) {
        form.Recalculate();
        benchmark::DoNotOptimize(form.controls[ctl::pnl_ofPays1].text.data());
    }
    // The cycle recomputes the same state: a changed caption means the loop measured
    // something else than the window's cycle.
    if (Shown(form) != before || !messages.log.empty()) state.SkipWithError("the cycle changed the captions");
    state.SetLabel(std::string(kPageNames[page]) + (kSoftwareExtended ? ", software real" : ", x87 real"));
}
BENCHMARK(BM_RecalculationCycle)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A pay grade change through its handler: the pay grade check, then the cycle. Alternates
// E-7 and E-8 so that every caption that depends on the grade changes each time.
void BM_PayGradeChangeHandler(benchmark::State& state)
{
    RecordingMessages messages;
    MainForm form(messages);
    StartUp(form, DefaultUserData());
    int grade = form.controls[ctl::cbx_PayGrade].itemIndex;
    const int a = grade, b = grade + 1;
    std::string last = form.controls[ctl::lbl_BasicPay].text;
    bool changed = true;
    for (auto _ : state) {
        grade = grade == a ? b : a;
        form.SelectItem(ctl::cbx_PayGrade, grade);
        const std::string& now = form.controls[ctl::lbl_BasicPay].text;
        changed = changed && now != last;
        last = now;
    }
    if (!changed || !messages.log.empty()) state.SkipWithError("a pay grade change left lbl_BasicPay as it was");
}
BENCHMARK(BM_PayGradeChangeHandler)->Unit(benchmark::kMicrosecond);

// The pure calls of the Active Duty deductions: FITW and FICA of E-7 at 10 years, Single, one
// exemption ($229.28 and $149.91).
void BM_WithholdingAndFica(benchmark::State& state)
{
    const WithholdingTable& table = LoadTaxTable(TypeOfPay::ActiveDuty);
    WithholdingInputs w;
    w.basicPay = 1959.60f;
    w.exemptions = 1;
    FicaInputs fi;
    fi.basicPay = 1959.60f;
    for (auto _ : state) {
        std::string fitw = FitwCaption(TypeOfPay::ActiveDuty, WithholdingText(table, w));
        std::string fica = FicaCaption(FicaText(table, fi));
        benchmark::DoNotOptimize(fitw.data());
        benchmark::DoNotOptimize(fica.data());
    }
    if (FitwCaption(TypeOfPay::ActiveDuty, WithholdingText(table, w)) != "$229.28" ||
        FicaCaption(FicaText(table, fi)) != "$149.91")
        state.SkipWithError("withholding of the worked example is not $229.28 / $149.91");
}
BENCHMARK(BM_WithholdingAndFica)->Unit(benchmark::kNanosecond);

// Retired pay and the result panels of the Regular Retirement page (E-7 at 20 years).
void BM_RetirementPanels(benchmark::State& state)
{
    RetirementPanelInputs in;
    in.pay.years = 20;
    in.pay.basicPay = BasicPayOf(7, ServiceColumn(TypeOfPay::RegularRetirement, 0));
    if (in.pay.basicPay <= 0) {
        state.SkipWithError("no basic pay for E-7 at 20 years");
        return;
    }
    for (auto _ : state) {
        RetirementPanels p = RetirementResultPanels(TypeOfPay::RegularRetirement, in);
        benchmark::DoNotOptimize(p.month.data());
    }
}
BENCHMARK(BM_RetirementPanels)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
