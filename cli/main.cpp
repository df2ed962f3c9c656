// quendril-cli: computes what the calculator's window shows, with the same engine and the same
// start-up, and prints it.
#include "app/session.h"
#include "app/shown_state.h"
#include "userdata/userdata.h"

#include "report/form_snapshot.h"
#include "report/pay_chart.h"
#include "report/pay_report.h"
#include "report/print_jobs.h"
#include "report/report_date.h"

#include <QByteArray>
#include <QDate>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace quendril;

namespace {

const char* kUsage =
    "usage: quendril-cli show   [--user-data FILE] [--net] [--inflation] [--pay-raise] [--json]\n"
    "       quendril-cli report [--user-data FILE] [--inflation] [--pay-raise] [--date YYYY-MM-DD] [--pdf FILE]\n"
    "       quendril-cli chart  active|reserve [--user-data FILE] [--pay-raise] [--pdf FILE]\n";

struct Options {
    std::string command;
    std::string chart;
    std::string userData = kUserDataFileName;
    std::string date;
    std::string pdf;
    bool json = false;
    StartUpChoices choices;
};

int Usage(const std::string& problem)
{
    if (!problem.empty()) std::cerr << "quendril-cli: " << problem << "\n";
    std::cerr << kUsage;
    return 2;
}

// Parses the arguments; returns false (and a problem text) on anything it does not know.
bool Parse(int argc, char** argv, Options& o, std::string& problem)
{
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.empty()) {
        problem = "no command given";
        return false;
    }
    o.command = a[0];
    if (o.command != "show" && o.command != "report" && o.command != "chart") {
        problem = "unknown command '" + o.command + "'";
        return false;
    }
    size_t i = 1;
    if (o.command == "chart") {
        if (i >= a.size() || (a[i] != "active" && a[i] != "reserve")) {
            problem = "chart needs 'active' or 'reserve'";
            return false;
        }
        o.chart = a[i++];
    }
    for (; i < a.size(); ++i) {
        const std::string& s = a[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= a.size()) {
                problem = s + " needs a value";
                return false;
            }
            target = a[++i];
            return true;
        };
        bool show = o.command == "show", report = o.command == "report";
        if (s == "--user-data") {
            if (!value(o.userData)) return false;
        } else if (s == "--json" && show) {
            o.json = true;
        } else if (s == "--net" && show) {
            o.choices.net = true;
        } else if (s == "--inflation" && (show || report)) {
            o.choices.inflation = true;
        } else if (s == "--pay-raise") {
            o.choices.payRaise = true;
        } else if (s == "--date" && report) {
            if (!value(o.date)) return false;
        } else if (s == "--pdf" && !show) {
            if (!value(o.pdf)) return false;
        } else {
            problem = "unknown option '" + s + "' for " + o.command;
            return false;
        }
    }
    return true;
}

// Messages the window would show in boxes go to the error stream, so stdout stays clean.
class StderrMessages : public MessageSink {
public:
    void beep(BeepKind) override {}
    void information(const std::string& text) override { std::cerr << text << "\n"; }
    void error(const std::string& text) override { std::cerr << text << "\n"; }
};

int Show(MainForm& form, const Options& o)
{
    if (o.json) {
        QJsonObject text, visible;
        for (const auto& name : ShownTextControls())
            text.insert(QString::fromStdString(name), QString::fromStdString(ShownText(form.f, name)));
        for (const auto& name : ShownVisibilityControls())
            visible.insert(QString::fromStdString(name), form.f[name].visible);
        QJsonObject root;
        root.insert("page", form.Page());
        root.insert("text", text);
        root.insert("visible", visible);
        QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Compact);
        std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
        std::fputc('\n', stdout);
        return 0;
    }
    static const char* kPages[] = {"Active Duty", "IDT", "ADT", "Regular Retirement", "Early Retirement",
                                   "Reserve Retirement"};
    const FormState& f = form.f;
    auto line = [&](const char* caption, const char* name) {
        if (!f[name].visible) return;
        std::printf("  %-22s %12s\n", caption, f[name].text.c_str());
    };
    std::printf("Quendril - %s pay\n", kPages[form.Page()]);
    std::printf("  Pay grade %s, %s %s, %s %s, %s exemptions\n", f["cbx_PayGrade"].itemText().c_str(),
                f["lbl_Years"].text.c_str(), f["cbx_Years"].itemText().c_str(), f["lbl_Months"].text.c_str(),
                f["cbx_Months"].itemText().c_str(), f["cbx_Exemptions"].itemText().c_str());
    std::printf("Entitlements\n");
    line(f["lbl_BasicPayName"].text.c_str(), "lbl_BasicPay");
    line(f["lbl_BAQName"].text.c_str(), "lbl_BAQ");
    line("VHA", "lbl_VHA");
    line("BAS", "lbl_BAS");
    line("Additional pays", "lbl_AddlPays");
    line("Allowances", "lbl_AddlAllowances");
    line("Total Entitlements", "lbl_TotalIncome");
    std::printf("Deductions\n");
    line("FITW Taxes", "lbl_FITW");
    line("FICA Taxes", "lbl_FICA");
    line("SGLI", "lbl_SGLI");
    line("DDP", "lbl_DDP");
    line("Allotments", "lbl_AddlDeductions");
    line("Total Deductions", "lbl_TotalDeductions");
    std::printf("%s\n", f["opt_Net"].checked ? "Net" : "Gross");
    line(f["lbl_ofPays1"].text.c_str(), "pnl_ofPays1");
    line(f["lbl_ofPays2"].text.c_str(), "pnl_ofPays2");
    line(f["lbl_ofPays3"].text.c_str(), "pnl_ofPays3");
    return 0;
}

void PrintLines(const std::vector<std::string>& lines)
{
    for (const auto& l : lines) std::printf("%s\n", l.c_str());
}

// PDF output needs fonts, so a GUI application; without a display it runs offscreen.
std::unique_ptr<QGuiApplication> GuiForPdf(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

int Report(MainForm& form, const Options& o, int& argc, char** argv)
{
    // Printing a report shows the gross amounts, as the window does when it prints.
    if (form.f["opt_Net"].checked) form.SetChecked("opt_Gross", true);
    QDate today = report::SystemClock().Today();
    if (!o.date.empty()) {
        today = QDate::fromString(QString::fromStdString(o.date), Qt::ISODate);
        if (!today.isValid()) return Usage("--date needs a date YYYY-MM-DD, not '" + o.date + "'");
    }
    std::vector<std::string> lines = report::ComposePayReport(report::SnapshotOf(form.f, form.Page()), today);
    PrintLines(lines);
    if (!o.pdf.empty()) {
        auto gui = GuiForPdf(argc, argv);
        QString error;
        if (!report::WriteReportPdf(QString::fromStdString(o.pdf), lines, form.f["chk_ReduceFont"].checked, &error)) {
            std::cerr << "quendril-cli: " << error.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}

int Chart(MainForm& form, const Options& o, int& argc, char** argv)
{
    auto kind = o.chart == "active" ? report::ChartKind::ActiveDuty : report::ChartKind::ReserveDrill;
    report::PayChart chart = report::ComposePayChart(kind, report::SnapshotOf(form.f, form.Page()));
    std::printf("%s\n", chart.title.c_str());
    PrintLines(chart.body);
    for (int i = 0; i < report::FooterEmptyLines; ++i) std::printf("\n");
    PrintLines(report::FooterLines());
    if (!o.pdf.empty()) {
        auto gui = GuiForPdf(argc, argv);
        QString error;
        if (!report::WriteChartPdf(QString::fromStdString(o.pdf), chart, form.f["chk_ReduceFont"].checked, &error)) {
            std::cerr << "quendril-cli: " << error.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Options o;
    std::string problem;
    if (!Parse(argc, argv, o, problem)) return Usage(problem);

    ReadOnlyResult data = LoadUserDataReadOnly(o.userData);
    if (!data.ok) {
        std::cerr << "quendril-cli: " << data.error << "\n";
        return 2;
    }
    for (const auto& m : data.messages) std::cerr << m.text << "\n";

    StderrMessages messages;
    MainForm form(messages);
    StartUp(form, data.data);
    ApplyChoices(form, o.choices);

    try {
        if (o.command == "show") return Show(form, o);
        if (o.command == "report") return Report(form, o, argc, argv);
        return Chart(form, o, argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "quendril-cli: " << e.what() << "\n";
        return 1;
    }
}
