// The reserve retirement points of the Reserve Retirement page: future points from the years
// until retired, the total with its 9999 limit, the right alignment of the points fields and
// the first computation after the page is first shown in a run.
#include "app/main_form.h"
#include "engine/points.h"

#include <algorithm>

namespace quendril {

namespace {

// What the four-digit mask lets through: the digits, at most four of them; a field with no
// digit at all shows 0.
std::string CurrentPointsDigits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9' && digits.size() < 4) digits += c;
    return digits.empty() ? "0" : digits;
}

} // namespace

void MainForm::WriteText(ControlId edit, std::string text)
{
    auto& c = controls[edit];
    if (c.text == text) return;
    c.text = std::move(text);
    // As in the 1996 toolkit, a text written by code fires the edit's change event. A
    // conversion error goes on to the event that wrote the text.
    if (const Handler& h = Handlers().change[edit]) Run(h, edit);
}

void MainForm::RightAlignPointsField(ControlId edit) { WriteText(edit, RightAlignPoints(controls[edit].text)); }

void MainForm::cbx_PointsperYearChange()
{
    // Both lists start at "0", so their item indexes are the values.
    const int yearsUntilRetired = std::max(0, controls[ctl::cbx_Months].itemIndex);
    const int pointsPerYear = std::max(0, controls[ctl::cbx_PointsperYear].itemIndex);
    WriteText(ctl::edt_FuturePoints, IntToStr(FuturePoints(yearsUntilRetired, pointsPerYear)));
    entries.PointsPerYearIndex = controls[ctl::cbx_PointsperYear].itemIndex;
}

void MainForm::edt_FuturePointsChange()
{
    controls.focus = ctl::edt_FuturePoints;
    RightAlignPointsField(ctl::edt_FuturePoints);
    CalcTotalPoints(ctl::edt_FuturePoints);
}

void MainForm::edt_TotalPointsChange() { Recalculate(); }

TotalPointsInputs MainForm::TotalPointsState() const
{
    TotalPointsInputs in;
    in.yearsUntilRetired = controls[ctl::cbx_Months].selectedInt();
    in.pointsPerYear = controls[ctl::cbx_PointsperYear].selectedInt();
    int32_t future = 0;
    in.futurePoints = TryStrToInt(controls[ctl::edt_FuturePoints].text, future) ? future : 0;
    in.currentPoints = CurrentPointsValue(controls[ctl::edt_CurrentPoints].text);
    return in;
}

void MainForm::CalcTotalPoints(ControlId sender)
{
    const TotalPointsInputs in = TotalPointsState();
    const TotalPointsResult r = quendril::CalcTotalPoints(in);
    if (r.limitExceeded) {
        // The total above the limit is shown (and computed with) while the message is up.
        const int64_t over = int64_t(in.yearsUntilRetired) * in.pointsPerYear + in.currentPoints;
        WriteText(ctl::edt_TotalPoints, IntToStr(over));
        Refuse(std::string(TotalPointsMessage));
        WriteText(ctl::edt_CurrentPoints, IntToStr(r.currentPoints));
        entries.CurrentPoints = r.currentPoints;
    }
    WriteText(ctl::edt_TotalPoints, IntToStr(r.totalPoints)); // runs the recalculation cycle
    controls.focus = ctl::edt_TotalPoints;
    RightAlignPointsField(ctl::edt_TotalPoints);
    controls.focus = sender == ctl::edt_CurrentPoints ? ctl::btn_SBP : ctl::cbx_PointsperYear;
}

void MainForm::edt_CurrentPointsExit()
{
    // Only digits can be typed; an empty or blank field counts as 0 and shows it.
    WriteText(ctl::edt_CurrentPoints, CurrentPointsDigits(controls[ctl::edt_CurrentPoints].text));
    RightAlignPointsField(ctl::edt_CurrentPoints);
    entries.CurrentPoints = CurrentPointsValue(controls[ctl::edt_CurrentPoints].text);
    CalcTotalPoints(ctl::edt_CurrentPoints);
}

int MainForm::CurrentPointsAtExit() const
{
    // The digits the field keeps, then the limit of the total, as the exit takes them.
    const int typed = CurrentPointsValue(RightAlignPoints(CurrentPointsDigits(controls[ctl::edt_CurrentPoints].text)));
    try {
        TotalPointsInputs in = TotalPointsState();
        in.currentPoints = typed;
        const TotalPointsResult r = quendril::CalcTotalPoints(in);
        return r.limitExceeded ? r.currentPoints : typed;
    } catch (const ConversionError&) {
        return typed; // the exit has stored them when the total cannot be computed
    }
}

void MainForm::edt_CurrentPointsKeyUp(int key)
{
    if (key == ReturnKey) edt_CurrentPointsExit();
}

void MainForm::tmr_ReserveTimer()
{
    // One shot: stopped first, so that a failure cannot make it fire again.
    controls.timerReserveEnabled = false;
    // Switched to another page before it fired: the years-until-retired list is then the
    // months list, so nothing is computed and the next visit starts the timer again.
    if (Page() != TypeOfPay::ReserveRetirement) return;
    ReservePointsPrimed = true;
    cbx_PointsperYearChange();
    CalcTotalPoints(ctl::tmr_Reserve);
}

} // namespace quendril
