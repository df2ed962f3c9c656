// The window under a decimal-comma locale: it leaves User.dat as it found it, shows what
// quendril-cli computes in the C locale, and prints the report quendril-cli writes.
#include "decimal_comma.h"

#include "app/shown_state.h"
#include "ui/window/main_window.h"
#include "ui/window/printing.h"
#include "userdata/userdata.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <locale.h>

using namespace quendril;

Q_DECLARE_METATYPE(quendril::UserData)

namespace {

QByteArray FileBytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// quendril-cli in the C locale, in the current directory.
QByteArray CliInCLocale(const QStringList& args)
{
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    env.insert("LANG", "C");
    env.remove("LOCPATH");
    cli.setProcessEnvironment(env);
    cli.start(QUENDRIL_CLI, args);
    if (!cli.waitForFinished(20000) || cli.exitCode() != 0) return {};
    return cli.readAllStandardOutput();
}

// Writes User.dat with the C locale in force on this thread, so that the file the window finds
// does not depend on the locale it runs in.
bool WriteInCLocale(const UserData& data)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    locale_t before = uselocale(c);
    const bool ok = FileWrite("User.dat", data).ok;
    uselocale(before);
    freelocale(c);
    return ok;
}

// Rates with every kind of digits, a premium, and amounts typed into the panels.
UserData WithReals()
{
    UserData d = DefaultUserData();
    const float rates[] = {123.45f, 0.01f, 999.99f, 55.0f, 1e-7f, 321.09f, 47.5f};
    for (int g = 0; g < 28; ++g) {
        d.VHARates[g][0] = rates[g % 7];
        d.VHARates[g][1] = rates[(g + 3) % 7] + g;
    }
    d.SBPPremiumAmount = 48.43f;
    d.AddlPayItems[0] = "Flight pay";
    d.AddlPayItems[3] = "150.25";
    d.AllotmentItems[4] = "12.5";
    d.AllowanceItems[5] = "7.75";
    return d;
}

// The report's date is the one text in the user's short date format: the text of the report's
// fourth line, marked wherever it appears so that two reports compare.
QString WithoutDates(QString s)
{
    const QStringList lines = s.split('\n');
    const QString date = lines.size() > 3 ? lines[3].trimmed() : QString();
    return date.isEmpty() ? s : s.replace(date, "<date>");
}

} // namespace

class WindowInDecimalCommaLocale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QApplication took the locale of the environment, as the program does at start.
        QVERIFY2(localetest::CurrentDecimalPoint() == ",",
                 qPrintable("decimal point '" + QString::fromStdString(localetest::CurrentDecimalPoint()) +
                            "': the decimal-comma locale is not in force"));
    }

    void init()
    {
        dir_.reset(new QTemporaryDir);
        QDir::setCurrent(dir_->path());
    }

    void startAndCloseLeaveUserDatAsItWas_data()
    {
        QTest::addColumn<UserData>("data");
        // A row: a file with reals in every real field, and the fields that `change` sets.
        auto row = [](const QString& name, const std::function<void(UserData&)>& change) {
            UserData d = WithReals();
            change(d);
            QTest::newRow(qPrintable(name)) << d;
        };
        for (int t = 0; t <= 5; ++t) {
            row(QString("page %1").arg(t), [t](UserData& d) {
                d.CurrentTypeOfPay = t;
                d.SBPEnrolledFlag = t >= 3;
            });
        }
        row("married officer, adjusted tax, in quarters", [](UserData& d) {
            d.MaritalStatus = 3;
            d.PayGradeIndex = 21;
            d.TaxAdjustmentFlag = 1;
            d.QuartersFlag = 1;
            d.SGLICoverage = 4;
            d.DDPCoverage = 2;
        });
        row("early retirement, break, SBP", [](UserData& d) {
            d.CurrentTypeOfPay = 4;
            d.SBPEnrolledFlag = 1;
            d.SBPPremiumAmount = 123.45f;
            d.BreakYearsFlag = 1;
            d.Jul86Flag = 1;
            d.Sep80Flag = 1;
            d.ReduceFontFlag = 1;
        });
        // Not entered through the panel, but a real all the same.
        row("negative rate", [](UserData& d) { d.VHARates[7][0] = -12.34f; });
        QTest::newRow("new user") << DefaultUserData();
    }

    void startAndCloseLeaveUserDatAsItWas()
    {
        QFETCH(UserData, data);
        QVERIFY(WriteInCLocale(data));
        const QByteArray before = FileBytes("User.dat");
        const QList<QByteArray> lines = before.split('\n');
        QCOMPARE(lines.size(), kUserDataLines + 1);
        for (int line : {51, 58, 59, 113}) // the reals: a point, whatever the locale
            QVERIFY2(lines[line - 1].contains('.') && !lines[line - 1].contains(','), lines[line - 1].constData());
        const QJsonObject cli =
            QJsonDocument::fromJson(CliInCLocale({"show", "--json", "--user-data", "User.dat"})).object();
        QVERIFY(!cli.isEmpty());

        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(!window.core().controls.timerReserveEnabled);
        QCoreApplication::processEvents();
        QVERIFY2(messages.texts().empty(), messages.texts().empty() ? "" : messages.texts()[0].c_str());
        QCOMPARE(PageIndexOf(window.core().Page()), cli.value("page").toInt());
        const QJsonObject text = cli.value("text").toObject();
        for (ControlId name : ShownTextControls())
            QCOMPARE(window.shownText(name), text.value(QString::fromLatin1(ctl::CString(name))).toString());

        QVERIFY(window.close()); // the close event saves
        QVERIFY(!QFile::exists("user95.dat"));
        QCOMPARE(FileBytes("User.dat"), before);
    }

    // A file with decimal commas, from an earlier build run in this locale, keeps its entries:
    // the window shows the rates and writes them back with a point.
    void fileWithDecimalCommasKeepsItsEntries()
    {
        UserData d = WithReals();
        d.CurrentTypeOfPay = 3;
        d.SBPEnrolledFlag = 1;
        QVERIFY(FileWrite("User.dat", d).ok);
        const QByteArray points = FileBytes("User.dat");
        QList<QByteArray> lines = points.split('\n');
        for (int line = 58; line <= 113; ++line) lines[line - 1].replace('.', ',');
        lines[50].replace('.', ',');
        {
            QFile f("User.dat");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(lines.join('\n'));
        }
        QVERIFY(FileBytes("User.dat").contains(" 4,84300003051758E+0001\r\n"));

        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QCoreApplication::processEvents();
        QVERIFY(messages.texts().empty());
        QCOMPARE(window.shownText(ctl::edt_SBPPremium), QString("$48.43"));
        QVERIFY(window.close());
        QVERIFY(!QFile::exists("user95.dat"));
        QCOMPARE(FileBytes("User.dat"), points);
    }

    // The printed report: Print.pge and the PDF's text hold the lines quendril-cli prints in
    // the C locale, the date apart.
    void printedReportIsTheOneOfTheCLocale_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Active Duty") << 0;
        QTest::newRow("IDT") << 1;
        QTest::newRow("Regular Retirement") << 3;
        QTest::newRow("Reserve Retirement") << 5;
    }

    void printedReportIsTheOneOfTheCLocale()
    {
        QFETCH(int, page);
        UserData d = WithReals();
        d.CurrentTypeOfPay = page;
        d.SBPEnrolledFlag = page >= 3;
        QVERIFY(FileWrite("User.dat", d).ok);
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        const QString cli = QString::fromUtf8(CliInCLocale({"report", "--user-data", "User.dat", "--date", today}));
        QVERIFY(!cli.isEmpty());

        RecordingMessages messages;
        Tfrm_Main window(OpenUserData("."), &messages);
        window.show();
        QTRY_VERIFY(!window.core().controls.timerReserveEnabled);
        QPrinter& printer = window.printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("report.pdf");
        window.core().SetChecked(ctl::opt_Print3, true);
        window.printing().Print();
        QVERIFY2(messages.texts().empty(), messages.texts().empty() ? "" : messages.texts()[0].c_str());

        QString pge = QString::fromLatin1(FileBytes("Print.pge"));
        pge.replace("\r\n", "\n");
        QCOMPARE(pge.split('\n').value(3).trimmed(),
                 QLocale(QLocale::German, QLocale::Germany).toString(QDate::currentDate(), QLocale::ShortFormat));
        QCOMPARE(WithoutDates(pge), WithoutDates(cli));

        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", "report.pdf", "-"});
        QVERIFY(pdftotext.waitForFinished(20000));
        const QString pdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
        const QRegularExpression amount("\\$-?[0-9]+\\.[0-9]{2}(?![0-9])");
        int amounts = 0;
        for (auto m = amount.globalMatch(pge); m.hasNext(); ++amounts) {
            const QString a = m.next().captured();
            QVERIFY2(pdf.contains(a), qPrintable(a));
        }
        QVERIFY(amounts > 0);
        QVERIFY(window.close());
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_MAIN(WindowInDecimalCommaLocale)
#include "test_window_texts.moc"
