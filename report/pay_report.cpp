#include "pay_report.h"

#include "engine/type_of_pay.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace quendril::report {

namespace {

// The column scheme: every caption line starts with the margin; the column indent is the
// margin plus one 21-character caption, so headings and underlines sit over the fields.
const std::string kMargin(8, ' ');
const std::string kColumnIndent(29, ' ');
const std::string kColumnGap(16, ' ');
const std::string kDateIndent(61, ' ');

constexpr int kMonthlyWidth = 8;
constexpr int kGrossWidth = 9;
constexpr int kAnnualWidth = 10;

// The annual field: twelve times the amount as printed in the monthly field, so the two
// columns agree to the cent.
std::string AnnualField(std::string_view monthlyText)
{
    return PadField(kAnnualWidth, AmountTextCents(12 * AmountValueExtended(monthlyText)));
}

int32_t CheckedInt32(int64_t v)
{
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("Arithmetic overflow");
    return static_cast<int32_t>(v);
}

int16_t CheckedInt16(int64_t v)
{
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw std::overflow_error("Arithmetic overflow");
    return static_cast<int16_t>(v);
}

} // namespace

std::string PadField(int width, std::string_view text)
{
    const int d = width - static_cast<int>(text.size());
    if (width > 10) {
        // The coverage form: the caller has opened a parenthesis before the field.
        return std::string(text) + ")" + std::string(static_cast<size_t>(d + 3 > 0 ? d + 3 : 0), ' ');
    }
    // Right-justified; a text wider than its field is written whole, never cut.
    return std::string(static_cast<size_t>(d > 0 ? d : 0), ' ') + std::string(text);
}

std::string ReportDateText(std::string_view shortDate)
{
    std::string s(shortDate);
    if (s.size() == 6) return s + "  ";
    if (s.size() == 7) return s + " ";
    return s;
}

PayReportWriter::PayReportWriter(const FormSnapshot& form, std::string dateText)
    : form_(form), date_(std::move(dateText))
{}

void PayReportWriter::Line(std::string text) { lines_.push_back(std::move(text)); }

void PayReportWriter::Empty(int count)
{
    for (int i = 0; i < count; ++i) lines_.emplace_back();
}

Extended PayReportWriter::Amount(ControlId control) const { return AmountValueExtended(form_.Text(control)); }

void PayReportWriter::WritePayReportHeader()
{
    static const char* const kTitles[] = {"   Active Duty Pay",     "       IDT Pay",        "       ADT Pay",
                                          "Regular Retirement Pay", " Early Retirement Pay", "Reserve Retirement Pay"};
    const TypeOfPay t = form_.page;
    const int page = PageIndexOf(t);
    const bool known = IsTypeOfPayPage(page);

    Empty(3);
    Line(kDateIndent + date_);
    Empty(2);
    if (known) Line(kColumnIndent + kTitles[page]);
    Empty(2);
    Line(kMargin + "The following pay information is based upon the 1996 pay and");
    Line(kMargin + "tax tables:");
    Empty(2);

    auto data = [&](const char* label, const std::string& value) { Line(kMargin + label + value); };
    data("Pay grade:                     ", form_.ItemText(ctl::cbx_PayGrade));
    data("Exemptions:                    ", form_.ItemText(ctl::cbx_Exemptions));
    std::string marital = form_.Checked(ctl::opt_Married)  ? "Married"
                          : form_.Checked(ctl::opt_Single) ? "Single"
                                                           : "Single (w/dependents)    ";
    data("Marital status:                ", marital);
    if (t == TypeOfPay::ReserveRetirement)
        data("Years of total service:        ",
             IntToStr(int64_t{form_.ItemIndex(ctl::cbx_Months)} + form_.ItemIndex(ctl::cbx_Years)));
    if (known && t != TypeOfPay::ReserveRetirement)
        data("Years of service:              ", form_.ItemText(ctl::cbx_Years));
    if (t == TypeOfPay::ActiveDuty || t == TypeOfPay::Adt)
        data("Living in government quarters: ", form_.Checked(ctl::chk_Quarters) ? "Yes" : "No");
    if (t == TypeOfPay::Adt) data("ADT days/year:                 ", form_.ItemText(ctl::cbx_ATDays));
    if (t == TypeOfPay::RegularRetirement || t == TypeOfPay::EarlyRetirement)
        data("Months of service:             ", form_.ItemText(ctl::cbx_Months));
    if (t == TypeOfPay::Idt) data("Drill periods/month:           ", form_.ItemText(ctl::cbx_DrillDays));
    if (known && t != TypeOfPay::ActiveDuty) data("Basic Pay for calculations:    ", form_.Text(ctl::lbl_BasicPay));
    Empty(2);
}

void PayReportWriter::ColumnHeading()
{
    Empty();
    Line(kColumnIndent + " Monthly" + kColumnGap + "   Annual");
    Empty();
}

void PayReportWriter::Underline() { Line(kColumnIndent + "________" + kColumnGap + "__________"); }

void PayReportWriter::LessDeductions()
{
    Empty(2);
    Line(kMargin + "Less Deductions:");
    Empty();
}

void PayReportWriter::AmountLine(std::string_view caption, std::string_view monthlyText)
{
    Line(kMargin + std::string(caption) + PadField(kMonthlyWidth, monthlyText) + kColumnGap + AnnualField(monthlyText));
}

void PayReportWriter::ControlLine(std::string_view caption, ControlId control)
{
    AmountLine(caption, form_.Text(control));
}

void PayReportWriter::GrossLine(std::string_view grossText)
{
    Line(kMargin + "Gross Pay:          " + PadField(kGrossWidth, grossText) + kColumnGap + AnnualField(grossText));
}

// The net line uses the 8-character monthly field, not the gross line's 9.
void PayReportWriter::NetLine(std::string_view netText)
{
    std::string monthly = AmountText(netText);
    Line(kMargin + "Net Pay:             " + PadField(kMonthlyWidth, monthly) + kColumnGap + AnnualField(monthly));
}

// "SGLI:(" and the coverage form make 21 characters for coverages of 6 to 11 characters.
std::string PayReportWriter::SgliPart() const
{
    return "SGLI:(" + PadField(11, form_.Text(ctl::lbl_SGLIcoverage)) +
           PadField(kMonthlyWidth, form_.Text(ctl::lbl_SGLI));
}

void PayReportWriter::WriteActiveDutyReport()
{
    ColumnHeading();
    ControlLine("Basic Pay:           ", ctl::lbl_BasicPay);
    ControlLine("BAS:                 ", ctl::lbl_BAS);
    if (form_.Checked(ctl::chk_Quarters)) {
        // In government quarters there is neither BAQ nor VHA, whatever the labels hold.
        Line(kMargin + "BAQ:                    $0.00" + kColumnGap + "     $0.00");
        Line(kMargin + "VHA:                    $0.00" + kColumnGap + "     $0.00");
    } else {
        if (form_.Checked(ctl::opt_Single) && form_.Checked(ctl::chk_PartialBAQ))
            ControlLine("BAQ:(Partial)        ", ctl::lbl_BAQ);
        else
            ControlLine("BAQ:                 ", ctl::lbl_BAQ);
        ControlLine("VHA:                 ", ctl::lbl_VHA);
    }
    ControlLine("Add'l Pays:          ", ctl::lbl_AddlPays);
    ControlLine("Allowances:          ", ctl::lbl_AddlAllowances);
    Underline();
    GrossLine(form_.Text(ctl::lbl_TotalIncome));
    LessDeductions();
    ControlLine("Federal Taxes:       ", ctl::lbl_FITW);
    ControlLine("FICA Taxes:          ", ctl::lbl_FICA);
    const std::string& sgli = form_.Text(ctl::lbl_SGLI);
    Line(kMargin + SgliPart() + kColumnGap + AnnualField(sgli));
    const std::string& ddp = form_.Text(ctl::lbl_DDP);
    Line(kMargin + "DDP:(" + form_.Text(ctl::lbl_DDPCoverage) + ")    " + PadField(kMonthlyWidth, ddp) + kColumnGap +
         AnnualField(ddp));
    ControlLine("Allotments:          ", ctl::lbl_AddlDeductions);
    Underline();
    NetLine(FormatCents(Amount(ctl::lbl_TotalIncome) - Amount(ctl::lbl_TotalDeductions)));
}

void PayReportWriter::WriteIdtReport()
{
    // The drill periods of the month: the items are "0" to "5", so the index is the number.
    const Extended periods = form_.ItemIndex(ctl::cbx_DrillDays);
    // A drill period is a thirtieth of the monthly amount; rounded once, by the format.
    auto drill = [&](ControlId control) { return AmountTextCents(Amount(control) * periods / 30); };

    ColumnHeading();
    std::string basic = drill(ctl::lbl_BasicPay);
    std::string pays = drill(ctl::lbl_AddlPays);
    std::string allowances = drill(ctl::lbl_AddlAllowances);
    AmountLine("IDT Basic Pay:       ", basic);
    AmountLine("Add'l Pays:          ", pays);
    AmountLine("Allowances:          ", allowances);
    Underline();
    std::string gross =
        FormatCents(AmountValueExtended(basic) + AmountValueExtended(pays) + AmountValueExtended(allowances));
    GrossLine(AmountText(gross));
    LessDeductions();
    ControlLine("Federal Taxes:       ", ctl::lbl_FITW);
    ControlLine("FICA Taxes:          ", ctl::lbl_FICA);
    const std::string& sgli = form_.Text(ctl::lbl_SGLI);
    Line(kMargin + SgliPart() + kColumnGap + AnnualField(sgli));
    ControlLine("Allotments:          ", ctl::lbl_AddlDeductions);
    Underline();
    // Drill pay carries no dental plan: DDP is neither shown nor subtracted.
    NetLine(FormatCents(StrToFloat(gross) - Amount(ctl::lbl_FITW) - Amount(ctl::lbl_FICA) - Amount(ctl::lbl_SGLI) -
                        Amount(ctl::lbl_AddlDeductions)));
}

void PayReportWriter::WriteAdtReport()
{
    // Annual training days: the items are "0" to "179", so the index is the number.
    const Extended days = form_.ItemIndex(ctl::cbx_ATDays);
    // The training amounts are stored as 32-bit reals and summed unrounded.
    auto training = [&](ControlId control) { return toSingle(Amount(control) * days / 30); };
    auto field = [](Single v) { return PadField(kMonthlyWidth, AmountTextCents(v)); };

    Empty();
    Line(kColumnIndent + "  Annual");
    Empty();
    Single basic = training(ctl::lbl_BasicPay);
    Single bas = training(ctl::lbl_BAS);
    Line(kMargin + "ADT Basic Pay:       " + field(basic));
    Line(kMargin + "BAS:                 " + field(bas));
    Single baq = 0;
    if (form_.Checked(ctl::chk_Quarters)) {
        Line(kMargin + "BAQ:                    $0.00");
    } else {
        baq = training(ctl::lbl_BAQ);
        Line(kMargin + "BAQ:                 " + field(baq));
    }
    Single pays = training(ctl::lbl_AddlPays);
    Single allowances = training(ctl::lbl_AddlAllowances);
    Line(kMargin + "Add'l Pays:          " + field(pays));
    Line(kMargin + "Allowances:          " + field(allowances));
    Line(kColumnIndent + "________");
    Single gross = toSingle(Extended{basic} + bas + baq + pays + allowances);
    Line(kMargin + "Gross Pay:          " + PadField(kGrossWidth, AmountTextCents(gross)));
    LessDeductions();
    Line(kMargin + "Federal Taxes:       " + PadField(kMonthlyWidth, form_.Text(ctl::lbl_FITW)));
    Line(kMargin + "FICA Taxes:          " + PadField(kMonthlyWidth, form_.Text(ctl::lbl_FICA)));
    Line(kMargin + SgliPart());
    Line(kMargin + "Allotments:          " + PadField(kMonthlyWidth, form_.Text(ctl::lbl_AddlDeductions)));
    Line(kColumnIndent + "________");
    // The window's total, whatever deductions it holds.
    Line(kMargin + "Net Pay:             " +
         PadField(kMonthlyWidth, AmountTextCents(Extended{gross} - Amount(ctl::lbl_TotalDeductions))));
}

// The gross, deduction and net lines shared by the three retirement reports.
void PayReportWriter::RetirementLines()
{
    // The Month panel shows retired pay net of the SBP premium (the print operation has
    // switched the window to Gross); the gross line adds the premium back.
    const Extended month = Amount(ctl::pnl_ofPays1);
    const bool sbp = form_.Checked(ctl::chk_SBPPremium);
    std::string gross = FormatCents(sbp ? Amount(ctl::edt_SBPPremium) + month : month);
    GrossLine(AmountText(gross));
    LessDeductions();
    ControlLine("Federal Taxes:       ", ctl::lbl_FITW);
    if (sbp)
        ControlLine("SBP:                 ", ctl::edt_SBPPremium);
    else
        Line(kMargin + "SBP:                 " + "   $0.00" + kColumnGap + "     $0.00");
    ControlLine("Allotments:          ", ctl::lbl_AddlDeductions);
    Underline();
    // The premium is already out of the Month panel: not subtracted again.
    NetLine(FormatCents(month - Amount(ctl::lbl_FITW) - Amount(ctl::lbl_AddlDeductions)));
}

void PayReportWriter::WriteRetirementReport()
{
    ColumnHeading();
    RetirementLines();
}

void PayReportWriter::WriteReserveRetirementReport()
{
    // On this page cbx_Years holds the creditable years and cbx_Months the years until
    // retirement, both "0" to "43"; the fields are sized so that an 8-character date puts
    // every value's end in column 60.
    const std::string date = ReportDateText(date_);
    const std::string& years = form_.ItemText(ctl::cbx_Years);
    const std::string& future = form_.ItemText(ctl::cbx_Months);
    Line(kMargin + "Years of creditable service (as of " + date + "):     " + PadField(2, years));
    Line(kMargin + "Additional future years toward retirement:        " + PadField(2, future));
    Line(kMargin + "Total years for retirement:                       " +
         IntToStr(CheckedInt32(int64_t{StrToInt(future)} + StrToInt(years))));
    Empty(2);
    const std::string& current = form_.Text(ctl::edt_CurrentPoints);
    Line(kMargin + "Currently earned points (as of " + date + "):       " + PadField(4, current));
    // Both lists start at "0": years until retirement times points per year, a 16-bit product.
    const int16_t futurePoints =
        CheckedInt16(int64_t{form_.ItemIndex(ctl::cbx_Months)} * form_.ItemIndex(ctl::cbx_PointsperYear));
    Line(kMargin + "Estimated future points (using " + PadField(3, form_.ItemText(ctl::cbx_PointsperYear)) +
         " pts/year):  " + PadField(5, IntToStr(futurePoints)));
    Line(kMargin + "Total retirement points:                        " +
         PadField(4, IntToStr(CheckedInt32(int64_t{StrToInt(current)} + futurePoints))));
    Empty(3);
    Line(kColumnIndent + " Monthly" + kColumnGap + "    Annual");
    Empty();
    RetirementLines();
}

void PayReportWriter::WritePayReport()
{
    WritePayReportHeader();
    switch (form_.page) {
    case TypeOfPay::ActiveDuty: WriteActiveDutyReport(); break;
    case TypeOfPay::Idt: WriteIdtReport(); break;
    case TypeOfPay::Adt: WriteAdtReport(); break;
    case TypeOfPay::RegularRetirement:
    case TypeOfPay::EarlyRetirement: WriteRetirementReport(); break;
    case TypeOfPay::ReserveRetirement: WriteReserveRetirementReport(); break;
    default: break;
    }
}

std::vector<std::string> ComposePayReport(const FormSnapshot& form, std::string dateText)
{
    PayReportWriter writer(form, std::move(dateText));
    writer.WritePayReport();
    return writer.Lines();
}

} // namespace quendril::report
