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

void MainForm::WriteText(std::string_view edit, std::string text)
{
    auto& c = f[edit];
    if (c.text == text) return;
    c.text = std::move(text);
    // As in the 1996 toolkit, a text written by code fires the edit's change event. A
    // conversion error goes on to the event that wrote the text.
    auto it = change_.find(std::string(edit));
    if (it != change_.end()) it->second();
}

void MainForm::RightAlignPointsField(std::string_view edit) { WriteText(edit, RightAlignPoints(f[edit].text)); }

void MainForm::cbx_PointsperYearChange()
{
    // Both lists start at "0", so their item indexes are the values.
    const int yearsUntilRetired = std::max(0, f["cbx_Months"].itemIndex);
    const int pointsPerYear = std::max(0, f["cbx_PointsperYear"].itemIndex);
    WriteText("edt_FuturePoints", IntToStr(FuturePoints(yearsUntilRetired, pointsPerYear)));
    ud.PointsPerYearIndex = f["cbx_PointsperYear"].itemIndex;
}

void MainForm::edt_FuturePointsChange()
{
    f.focus = "edt_FuturePoints";
    RightAlignPointsField("edt_FuturePoints");
    CalcTotalPoints("edt_FuturePoints");
}

void MainForm::edt_TotalPointsChange() { Recalculate(); }

void MainForm::CalcTotalPoints(std::string_view sender)
{
    TotalPointsInputs in;
    in.yearsUntilRetired = f["cbx_Months"].selectedInt();
    in.pointsPerYear = f["cbx_PointsperYear"].selectedInt();
    int32_t future = 0;
    in.futurePoints = TryStrToInt(f["edt_FuturePoints"].text, future) ? future : 0;
    in.currentPoints = CurrentPointsValue(f["edt_CurrentPoints"].text);
    const TotalPointsResult r = quendril::CalcTotalPoints(in);
    if (r.limitExceeded) {
        // The total above the limit is shown (and computed with) while the message is up.
        const int64_t over = int64_t(in.yearsUntilRetired) * in.pointsPerYear + in.currentPoints;
        WriteText("edt_TotalPoints", IntToStr(over));
        Refuse(std::string(TotalPointsMessage));
        WriteText("edt_CurrentPoints", IntToStr(r.currentPoints));
        ud.CurrentPoints = r.currentPoints;
    }
    WriteText("edt_TotalPoints", IntToStr(r.totalPoints)); // runs the recalculation cycle
    f.focus = "edt_TotalPoints";
    RightAlignPointsField("edt_TotalPoints");
    f.focus = sender == "edt_CurrentPoints" ? "btn_SBP" : "cbx_PointsperYear";
}

void MainForm::edt_CurrentPointsExit()
{
    // Only digits can be typed; an empty or blank field counts as 0 and shows it.
    WriteText("edt_CurrentPoints", CurrentPointsDigits(f["edt_CurrentPoints"].text));
    RightAlignPointsField("edt_CurrentPoints");
    ud.CurrentPoints = CurrentPointsValue(f["edt_CurrentPoints"].text);
    CalcTotalPoints("edt_CurrentPoints");
}

void MainForm::edt_CurrentPointsKeyUp(int key)
{
    if (key == ReturnKey) edt_CurrentPointsExit();
}

void MainForm::tmr_ReserveTimer()
{
    // One shot: stopped first, so that a failure cannot make it fire again.
    f.timerReserveEnabled = false;
    // Switched to another page before it fired: the years-until-retired list is then the
    // months list, so nothing is computed and the next visit starts the timer again.
    if (TypeOfPayShown() != TypeOfPay::ReserveRetirement) return;
    ReservePointsPrimed = true;
    cbx_PointsperYearChange();
    CalcTotalPoints("tmr_Reserve");
}

} // namespace quendril
