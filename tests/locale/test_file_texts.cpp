// Number texts, User.dat and quendril-cli under a decimal-comma locale: the same bytes as in the
// C locale, and a file with decimal commas from an earlier build read as the values it meant.
#include "decimal_comma.h"

#include "engine/numeric.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale.h>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace quendril;

namespace {

// Runs f with the C locale in force on this thread, then returns to the process locale.
std::string InCLocale(const std::function<std::string()>& f)
{
    locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    locale_t before = uselocale(c);
    std::string s = f();
    uselocale(before);
    freelocale(c);
    return s;
}

std::vector<std::string> Lines(const std::string& text, const char* end = "\r\n")
{
    std::vector<std::string> v;
    size_t p = 0;
    for (size_t q; (q = text.find(end, p)) != std::string::npos; p = q + std::strlen(end))
        v.push_back(text.substr(p, q - p));
    return v;
}

// A record with a real in every real line: VHA rates of all kinds of size and the SBP premium.
UserData WithReals()
{
    UserData d = DefaultUserData();
    const float rates[] = {123.45f, 0.01f, 9999.99f, 55.0f, 1e-7f, 321.09f, 1000000.0f};
    for (int g = 0; g < 28; ++g) {
        d.VHARates[g][0] = rates[g % 7];
        d.VHARates[g][1] = rates[(g + 3) % 7] + g;
    }
    d.SBPPremiumAmount = 48.43f;
    return d;
}

const int kSbpLine = 51, kFirstVhaLine = 58, kLastVhaLine = 113;
bool IsRealLine(int line) { return line == kSbpLine || (line >= kFirstVhaLine && line <= kLastVhaLine); }

} // namespace

TEST(DecimalCommaLocale, IsInForce)
{
    EXPECT_EQ(localetest::CurrentDecimalPoint(), ",");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", 1.5); // what the process locale alone would write
    EXPECT_STREQ(buf, "1,50");
}

// Every number text of the program: the same as in the C locale, in both the fast forms and
// their reference forms (which take the values outside the fast range: tiny and huge ones).
TEST(NumberTexts, AreThoseOfTheCLocale)
{
    std::vector<Extended> values = {0.0L,    -0.0L,  0.005L,  229.27501L, -12.34L,     1959.6L, 0.0005L,
                                    1e-7L,   -1e-7L, 1.5e20L, 0x1p56L,    -0x1p60L,    1e300L,  1234.5L,
                                    0.0001L, 7.0L,   1e-30L,  1e4000L,    -123.456789L};
    std::mt19937_64 random(1996);
    std::uniform_real_distribution<double> exponent(-12.0, 24.0);
    for (int i = 0; i < 2000; ++i)
        values.push_back(Extended(std::pow(10.0L, static_cast<long double>(exponent(random)))) * (i % 2 ? -1 : 1));
    using Form = std::string (*)(const Extended&);
    const std::pair<const char*, Form> forms[] = {
        {"FormatCents", FormatCents},
        {"FormatFixed42", FormatFixed42},
        {"FormatGeneral", FormatGeneral},
        {"GeneralAmount", GeneralAmount},
        {"FormatCentsExact", detail::FormatCentsExact},
        {"FormatGeneralExact", detail::FormatGeneralExact},
    };
    for (const Extended& v : values) {
        // Plain variables, not a structured binding: clang 14 (the naming check's compiler)
        // cannot capture a binding in the lambda below.
        for (const auto& row : forms) {
            const char* name = row.first;
            const Form form = row.second;
            const std::string here = form(v);
            ASSERT_EQ(here, InCLocale([&] { return form(v); })) << name << " " << static_cast<double>(v);
            ASSERT_EQ(here.find(','), std::string::npos) << name << " " << here;
            Extended back = 0;
            ASSERT_TRUE(TryTextToFloat(here, back)) << name << " " << here;
            ASSERT_TRUE(detail::TextToFloatExact(here, back)) << name << " " << here;
        }
    }
    EXPECT_EQ(FormatGeneral(1e-7L), "1E-7");
    EXPECT_EQ(FormatGeneral(0.0005L), "0.0005");
    EXPECT_EQ(FormatGeneral(1.5e20L), "1.5E20");
    EXPECT_EQ(FormatCents(0x1p56L), "72057594037927936.00");
    EXPECT_EQ(AmountValue("$1959.60"), 1959.6f);
    // An amount with a comma is not a number in any locale: the entry fields refuse it.
    Extended x = 0;
    EXPECT_FALSE(TryTextToFloat("1959,60", x));
    EXPECT_FALSE(IsValidAmountEntry("12,50"));
}

TEST(UserDataFile, RealsAreWrittenWithAPointAndReadBack)
{
    const std::pair<float, const char*> cases[] = {
        {123.45f, " 1.23449996948242E+0002"}, {-48.43f, "-4.84300003051758E+0001"}, {0.01f, " 9.99999977648258E-0003"},
        {1e-7f, " 1.00000001168610E-0007"},   {3.4e38f, " 3.39999995214436E+0038"}, {0.0f, " 0.00000000000000E+0000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FileRealText(value), text) << value;

    const UserData d = WithReals();
    const std::string text = UserDataText(d);
    EXPECT_EQ(text, InCLocale([&] { return UserDataText(d); }));
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), size_t(kUserDataLines));
    EXPECT_EQ(lines[kFirstVhaLine - 1], " 1.23449996948242E+0002");
    EXPECT_EQ(lines[kSbpLine - 1], " 4.84300003051758E+0001");
    for (int line = 1; line <= kUserDataLines; ++line)
        if (IsRealLine(line)) {
            EXPECT_EQ(lines[line - 1].find(','), std::string::npos) << line;
        }

    ReadResult back = ReadUserData(text);
    ASSERT_EQ(back.outcome, ReadOutcome::Read) << back.reason;
    EXPECT_EQ(back.data, d);
}

// A file saved by an earlier build under such a locale: its reals have a decimal comma. They
// read as the values they meant; the next save writes them with a point.
TEST(UserDataFile, RealsWithADecimalCommaReadAsTheValuesTheyMeant)
{
    const UserData d = WithReals();
    std::string commas;
    std::vector<std::string> lines = Lines(UserDataText(d));
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string l = lines[i];
        if (IsRealLine(int(i) + 1))
            for (char& c : l)
                if (c == '.') c = ',';
        commas += l + "\r\n";
    }
    ASSERT_NE(commas.find(" 1,23449996948242E+0002\r\n"), std::string::npos);

    const fs::path dir = fs::temp_directory_path() / ("quendril-comma-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "User.dat", std::ios::binary) << commas;
    UserDataSession session = OpenUserData(dir);
    EXPECT_TRUE(session.messages.empty());
    EXPECT_FALSE(fs::exists(dir / "user95.dat"));
    EXPECT_EQ(session.data, d);
    EXPECT_FALSE(SaveUserData(session).has_value());
    std::ifstream in(dir / "User.dat", std::ios::binary);
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_EQ(saved.str(), UserDataText(d));
    fs::remove_all(dir);
}

// Only a real line takes a comma for the point, and only in the one form such a build wrote.
TEST(UserDataFile, OtherCommasStayUnreadable)
{
    const std::string good = UserDataText(WithReals());
    auto withLine = [&](int line, const std::string& value) {
        std::vector<std::string> lines = Lines(good);
        lines[line - 1] = value;
        std::string s;
        for (const auto& l : lines) s += l + "\r\n";
        return ReadUserData(s);
    };
    struct Case {
        int line;
        const char* value;
        bool readable;
        float real;
    } cases[] = {
        {kFirstVhaLine, " 1,5", true, 1.5f},
        {kFirstVhaLine, "-2,25E+0001", true, -22.5f},
        {kSbpLine, " 1,23449996948242E+0002", true, 123.45f},
        {kFirstVhaLine, " 1,2,3", false, 0},
        {kFirstVhaLine, " 1,2.3", false, 0},
        {kFirstVhaLine, " ,5", false, 0},
        {kFirstVhaLine, " 5,", false, 0},
        {kFirstVhaLine, " 1,E+0002", false, 0},
        {19, "1,5", false, 0}, // an integer line
        {43, "7,0", false, 0},
    };
    for (const Case& c : cases) {
        ReadResult r = withLine(c.line, c.value);
        EXPECT_EQ(r.outcome == ReadOutcome::Read, c.readable) << c.line << " '" << c.value << "' " << r.reason;
        if (!c.readable) continue;
        EXPECT_EQ(c.line == kSbpLine ? r.data.SBPPremiumAmount : r.data.VHARates[0][0], c.real) << c.value;
    }
    // A text line keeps its comma as typed.
    ReadResult name = withLine(1, "Flight, sea");
    ASSERT_EQ(name.outcome, ReadOutcome::Read);
    EXPECT_EQ(name.data.AllowanceItems[0], "Flight, sea");
}

// ---- quendril-cli --------------------------------------------------------------------------

namespace {

struct CliRun {
    int status = -1;
    std::string out;
};

// Runs quendril-cli in dir, in this test's locale or, with cLocale, in the C locale.
CliRun Cli(const std::string& args, const fs::path& dir, bool cLocale)
{
    std::string cmd = "cd '" + dir.string() + "' && " + std::string(cLocale ? "LC_ALL=C LANG=C LOCPATH= " : "") +
                      "'" QUENDRIL_CLI "' " + args + " 2>&1";
    CliRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The report's date is the one text shown in the user's short date format. It is the text of
// the report's fourth line; every place it appears in is marked, so that two reports compare.
std::string DateOf(const std::string& report)
{
    std::vector<std::string> lines = Lines(report, "\n");
    if (lines.size() < 4) return {};
    const size_t start = lines[3].find_first_not_of(' ');
    return start == std::string::npos ? std::string() : lines[3].substr(start);
}

std::string WithoutDates(std::string s)
{
    const std::string date = DateOf(s);
    if (date.empty()) return s;
    for (size_t p; (p = s.find(date)) != std::string::npos;) s.replace(p, date.size(), "<date>");
    return s;
}

class CliInBothLocales : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("quendril-cli-locale-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        UserData d = WithReals();
        d.CurrentTypeOfPay = GetParam();
        d.SBPEnrolledFlag = 1;
        d.AddlPayItems[3] = "150.25";
        d.AllotmentItems[4] = "12.5";
        ASSERT_TRUE(FileWrite(dir / "User.dat", d).ok);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

} // namespace

TEST_P(CliInBothLocales, PrintsTheSameAsInTheCLocale)
{
    for (const char* args : {"show --json", "show", "show --net --json", "show --inflation --pay-raise", "chart active",
                             "chart reserve"}) {
        const std::string withUserData = std::string(args) + " --user-data User.dat";
        CliRun c = Cli(withUserData, dir, true);
        CliRun here = Cli(withUserData, dir, false);
        EXPECT_EQ(c.status, 0) << args << "\n" << c.out;
        EXPECT_EQ(here.status, c.status) << args;
        EXPECT_EQ(here.out, c.out) << args;
        EXPECT_NE(c.out.find_first_of(".,"), std::string::npos) << args; // amounts were printed
    }
    CliRun c = Cli("report --date 1996-03-15 --user-data User.dat", dir, true);
    CliRun here = Cli("report --date 1996-03-15 --user-data User.dat", dir, false);
    ASSERT_EQ(c.status, 0) << c.out;
    ASSERT_EQ(here.status, 0) << here.out;
    EXPECT_EQ(DateOf(here.out), "15.03.96"); // the German short date
    EXPECT_EQ(WithoutDates(here.out), WithoutDates(c.out));
}

INSTANTIATE_TEST_SUITE_P(EveryPage, CliInBothLocales, ::testing::Range(0, 6));

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!localetest::EnterDecimalCommaLocale()) {
        std::fprintf(stderr, "the decimal-comma locale is not in force (LANG=%s, LOCPATH=%s): decimal point '%s'\n",
                     std::getenv("LANG") ? std::getenv("LANG") : "",
                     std::getenv("LOCPATH") ? std::getenv("LOCPATH") : "", localetest::CurrentDecimalPoint().c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
