// The real window started from a User.dat whose number line holds a value it cannot hold (beyond
// a single real, beyond its field, an index outside a list whose item is converted), for every
// number line of the file: the window opens with the line's default and the range error box
// naming the line, every tab clicked shows its page without a box, and the close saves the default.
// A conversion error that a saved text still gives is its box, and the window goes on.
#include "ui/window/main_window.h"
#include "userdata/userdata.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using namespace quendril;

namespace {

// User.dat of the defaults with these texts on their lines.
void WriteUserDat(const std::vector<std::pair<int, std::string>>& lines)
{
    std::string bytes = UserDataText(DefaultUserData());
    for (const auto& [n, text] : lines) {
        size_t at = 0;
        for (int k = 1; k < n; ++k) at = bytes.find("\r\n", at) + 2;
        bytes.replace(at, bytes.find("\r\n", at) - at, text);
    }
    std::ofstream("User.dat", std::ios::binary) << bytes;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& t : texts) all += t + "\n";
    return all;
}

void ClickTab(Tfrm_Main& window, int page)
{
    QTabBar* bar = qobject_cast<QTabWidget*>(window.control(ctl::tab_TypeofPay))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
}

} // namespace

class SavedValuesTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dir_.reset(new QTemporaryDir);
        QDir::setCurrent(dir_->path());
    }

    void valueALineCannotHoldOpensWithItsDefault_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("held"); // the line holds the value: no box at all
        for (const UserDataField& f : UserDataFields()) {
            const bool amount = f.accepts->rule == FieldAccepts::Amount;
            std::vector<std::pair<const char*, bool>> values;
            if (amount || f.kind == UserDataField::Real) {
                // A cost line keeps 5 characters: "3.5e3" is a cost it holds.
                values = {{"1e39", false},
                          {"1e309", false},
                          {"3.5e38", f.maxLength == 5},
                          {"-1e37", f.kind == UserDataField::Real && !amount}};
            } else if (f.kind == UserDataField::Integer) {
                const bool narrowed = f.low != -32768 || f.high != 32767;
                values = {{"-1", !narrowed}, {"32767", !narrowed}, {"40000", false}};
            }
            for (const auto& [value, held] : values) {
                const std::string name = "line " + std::to_string(f.line) + " " + f.name + "=" + value;
                QTest::newRow(name.c_str()) << f.line << QString(value) << held;
            }
        }
    }

    void valueALineCannotHoldOpensWithItsDefault()
    {
        QFETCH(int, line);
        QFETCH(QString, value);
        QFETCH(bool, held);
        // The saved page goes round the six pages from line to line.
        WriteUserDat({{52, std::to_string(line % 6)}, {line, value.toStdString()}});

        RecordingMessages messages;
        {
            Tfrm_Main window(OpenUserData("."), &messages);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const std::vector<std::string> boxes = messages.texts();
            if (held) {
                QVERIFY2(boxes.empty(), Joined(boxes).c_str());
            } else {
                QCOMPARE(boxes.size(), size_t(1));
                const std::string expected = "Range check error in User.dat: line " + std::to_string(line) + " holds " +
                                             value.toStdString() + ", outside ";
                QVERIFY2(boxes[0].rfind(expected, 0) == 0, boxes[0].c_str());
                QVERIFY(boxes[0].ends_with("; the default value is used for that line."));
            }
            messages.log.clear();
            for (int page : {0, 1, 2, 3, 4, 5, 0}) {
                ClickTab(window, page);
                QCOMPARE(PageIndexOf(window.core().Page()), page);
                QVERIFY2(messages.texts().empty(), Joined(messages.texts()).c_str());
            }
            QVERIFY(window.close());
        }
        const UserData saved = FileRead("User.dat").data;
        if (!held) {
            QCOMPARE(QString::fromStdString(UserDataLineText(saved, line)),
                     QString::fromStdString(UserDataLineText(DefaultUserData(), line)));
        }
    }

    // A cost that is no number ("abc", as an older file may hold it) stops each recalculation
    // that converts it: the conversion box, and the window goes on, whatever page is clicked.
    void conversionErrorGivesItsBoxAndTheWindowGoesOn()
    {
        WriteUserDat({{52, "1"}, {55, "abc"}});
        RecordingMessages messages;
        {
            Tfrm_Main window(OpenUserData("."), &messages);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(window.core().Page(), TypeOfPay::Idt);
            auto* notebook = qobject_cast<QTabWidget*>(window.control(ctl::tab_TypeofPay));
            for (int page : {0, 1, 2, 3, 4, 5, 2}) {
                ClickTab(window, page);
                QCOMPARE(PageIndexOf(window.core().Page()), page);
                QCOMPARE(notebook->currentIndex(), page); // the page shown is the page computed
            }
            QVERIFY(!messages.texts().empty());
            for (const auto& e : messages.log) {
                QCOMPARE(int(e.kind), int(RecordingMessages::Entry::Error));
                QCOMPARE(QString::fromStdString(e.text), QString("'abc' is not a valid floating point value"));
            }
            QVERIFY(window.close());
        }
        const UserData saved = FileRead("User.dat").data;
        QCOMPARE(saved.CurrentTypeOfPay, 2);
        QCOMPARE(QString::fromStdString(saved.SGLICost100), QString("abc"));
    }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

QTEST_MAIN(SavedValuesTest)
#include "test_saved_values.moc"
