// Saved values a line cannot hold, on every number line of the file, through real quendril-cli
// processes on every page: a value beyond a single real, an index outside a list whose item is
// converted, and other damage. No run ends by a signal; a value that cannot be held is a range
// error of its line, which then shows what its default shows; an entry of the command line is
// refused as the window's field refuses it, naming the field.
#include "cli_process.h"
#include "engine/numeric.h"
#include "files/cp1252.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quendril;
using namespace cli_test;

namespace {

const std::vector<std::string> kValues = {"3.5e38", "-3.5e38", "1e309",  "1e39", "3e38",
                                          "-1",     "32767",   "-32768", "99",   "40000",
                                          "NaN",    "INF",     "1e5000", "abc",  "99999999999999999999"};
// Beyond a single real, yet numbers: on a real, amount or cost line each is a range error.
const std::vector<std::string> kBeyondSingle = {"3.5e38", "-3.5e38", "1e309", "1e39"};

// Every line whose value is a number or is converted to one: the integers, the reals, and the
// amount and cost texts.
std::vector<int> NumberLines()
{
    std::vector<int> lines;
    for (const UserDataField& f : UserDataFields())
        if (f.kind != UserDataField::Text || f.accepts->rule == FieldAccepts::Amount) lines.push_back(f.line);
    return lines;
}

// What a run prints, in the commands a user runs on a saved file: the six pages shown (plain and
// with every option), the report of each page and both charts.
std::vector<std::vector<std::string>> Commands(const std::string& file)
{
    std::vector<std::vector<std::string>> c = {
        {"sweep", "CurrentTypeOfPay=0..5", "--json", "--user-data", file},
        {"sweep", "CurrentTypeOfPay=0..5", "--json", "--net", "--inflation", "--pay-raise", "--user-data", file},
        {"chart", "active", "--pay-raise", "--user-data", file},
        {"chart", "reserve", "--pay-raise", "--user-data", file},
    };
    for (const char* page : {"active", "idt", "adt", "regular", "early", "reserve"})
        c.push_back(
            {"report", "--page", page, "--pay-raise", "--inflation", "--date", "1996-06-30", "--user-data", file});
    return c;
}

std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t p; (p = s.find('\n', start)) != std::string::npos; start = p + 1)
        out.push_back(s.substr(start, p - start));
    if (start < s.size()) out.push_back(s.substr(start));
    return out;
}

class SavedValueTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("quendril-saved-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The default file with text on line n.
    void WriteWith(const fs::path& file, int n, const std::string& text)
    {
        std::string bytes = UserDataText(DefaultUserData());
        size_t at = 0;
        for (int k = 1; k < n; ++k) at = bytes.find("\r\n", at) + 2;
        bytes.replace(at, bytes.find("\r\n", at) - at, Utf8ToCp1252(text));
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path dir;
};

} // namespace

TEST_P(SavedValueTest, NoValueStopsARunAndOneThatCannotBeHeldIsARangeErrorOfItsLine)
{
    const int n = GetParam();
    const UserDataField& f = UserDataFields()[static_cast<size_t>(n - 1)];
    const std::string line = "line " + std::to_string(n);
    const bool number = f.kind == UserDataField::Real || f.accepts->rule == FieldAccepts::Amount;

    // What the line's default shows: a value that cannot be held shows the same.
    std::vector<std::string> expected;
    WriteWith(dir / "default.dat", n, f.defaultText);
    for (const auto& args : Commands("default.dat")) {
        CliRun r = Spawn(args, dir);
        ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
        expected.push_back(r.out);
    }

    for (const std::string& value : kValues) {
        SCOPED_TRACE(f.name + "=" + value);
        WriteWith(dir / "User.dat", n, value);
        // What the line holds of it (a text is cut to its length): beyond a single real or not.
        const std::string held = f.kind == UserDataField::Text ? value.substr(0, f.maxLength) : value;
        const bool beyond = number &&
                            std::find(kBeyondSingle.begin(), kBeyondSingle.end(), held) != kBeyondSingle.end();
        const std::vector<std::vector<std::string>> commands = Commands("User.dat");
        for (size_t c = 0; c < commands.size(); ++c) {
            SCOPED_TRACE(commands[c][0] + " " + commands[c][1]);
            CliRun r = Spawn(commands[c], dir);
            const std::vector<std::string> err = Lines(r.err);
            ASSERT_TRUE(r.status == 0 || r.status == 2) << r.status << ": " << r.err;
            ASSERT_LE(err.size(), 1u) << r.err;
            if (r.status == 2) {
                // A value that is no number of its kind: the file cannot be read; a cost that is no
                // number stops the recalculation that converts it. Either way the line is named.
                ASSERT_EQ(err.size(), 1u);
                EXPECT_TRUE(err[0].find("the user data file cannot be read (" + line + ": ") != std::string::npos ||
                            err[0].find(": User.dat: " + line + ": ") != std::string::npos)
                    << err[0];
                EXPECT_FALSE(beyond);
            } else if (!err.empty()) {
                EXPECT_EQ(err[0].rfind("Range check error in User.dat: " + line + " holds ", 0), 0u) << err[0];
                EXPECT_NE(err[0].find("; the default value is used for that line."), std::string::npos) << err[0];
                EXPECT_EQ(r.out, expected[c]);
            } else {
                EXPECT_FALSE(beyond) << "taken as it is";
            }
        }
    }
}

// The same values as entries of the command line: refused as the window's entry refuses them,
// with one line naming the field, or taken; never a signal.
TEST_P(SavedValueTest, AnEntryTheWindowRefusesIsRefusedNamingItsField)
{
    const UserDataField& f = UserDataFields()[static_cast<size_t>(GetParam() - 1)];
    if (f.name.empty()) return; // a reserved line takes no entry
    for (const std::string& value : kValues) {
        for (const char* page : {"idt", "regular"}) {
            CliRun r = Spawn({"show", "--page", page, "--set", f.name + "=" + value}, dir);
            SCOPED_TRACE(f.name + "=" + value + " on " + page);
            ASSERT_TRUE(r.status == 0 || r.status == 2) << r.status << ": " << r.err;
            if (f.accepts->rule == FieldAccepts::Amount && !IsValidAmountEntry(value)) {
                EXPECT_EQ(r.status, 2);
            }
            if (r.status == 2) {
                ASSERT_EQ(Lines(r.err).size(), 1u) << r.err;
                EXPECT_EQ(r.err.rfind("quendril-cli: --set " + f.name, 0), 0u) << r.err;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryNumberLine, SavedValueTest, ::testing::ValuesIn(NumberLines()),
                         [](const ::testing::TestParamInfo<int>& i) {
                             const std::string& name = UserDataFields()[static_cast<size_t>(i.param - 1)].name;
                             std::string id = "Line" + std::to_string(i.param);
                             for (char c : name) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) id += c;
                             }
                             return id;
                         });
