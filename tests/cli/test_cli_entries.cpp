// Entries without a file: `--set FIELD=VALUE` shows what a user data file holding VALUE on
// FIELD's line shows, the friendly forms are their --set, a sweep's rows are the single runs,
// refusals give one line and status 2, and `fields` lists the file's lines.
#include "cli_process.h"
#include "files/cp1252.h"
#include "userdata/userdata.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace quendril;
using namespace cli_test;

namespace {

// Cuts s at each sep, left to right. Empty parts between two separators are kept ("a,,b" gives
// "a", "", "b"), but a text that ends with sep gives no empty last part. sep must not be empty,
// since start would then never advance.
std::vector<std::string> Split(const std::string& s, const std::string& sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t p; (p = s.find(sep, start)) != std::string::npos; start = p + sep.size())
        parts.push_back(s.substr(start, p - start));
    // Without this check a text whose lines all end with sep would give one part too many, and the
    // line and row counts asserted below would be off by one. The price is that an empty last cell
    // of a CSV row is dropped too.
    if (start < s.size()) parts.push_back(s.substr(start));
    return parts;
}

// One value on one line of the file, by the line's number as the file format fixes it.
struct LineSet {
    // Used only on the command side, as the name in front of the equals sign. The file side goes
    // by the line number alone, so a field name tied to the wrong line makes the two outputs
    // differ.
    std::string field;
    // Counts from 1, as the `fields` listing does; FileWith subtracts 1 to index its vector.
    int line;
    std::string value; // UTF-8, as typed
};

// The bytes of a user data file holding data, with each value on its line (later ones win).
std::string FileWith(const UserData& data, const std::vector<LineSet>& sets)
{
    // Starts from the text the writer gives and then replaces whole lines, so the values reach the
    // file without going through the code behind --set. That makes the file an independent
    // reference for it.
    std::vector<std::string> lines = Split(UserDataText(data), "\r\n");
    // EXPECT and not ASSERT, because an ASSERT returns without a value and so works only in a
    // function returning void.
    EXPECT_EQ(lines.size(), 122u);
    for (const LineSet& s : sets) lines[static_cast<size_t>(s.line - 1)] = Utf8ToCp1252(s.value);
    std::string text;
    // Split took the separators away, so each line gets its CR LF back, the last one included.
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}

// Binary mode keeps the CR LF pairs and the Windows-1252 bytes as given. The stream is closed when
// the function returns, so a process spawned afterwards reads the complete file.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Gives each test a folder of its own, named by process id and test name, so that tests run in
// parallel processes do not see each other's User.dat. The tests pass this folder to Spawn and
// look in it for files that should not be there.
class EntriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The name of a parameterised test holds a slash before its case name, which would make a
        // nested folder out of the path.
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("quendril-entries-" + std::to_string(::getpid()) + "-" + name);
        // A folder left by an aborted run with the same process id would bring stale files into
        // Names() and perhaps a User.dat into the runs.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The names in dir: the command line must leave none behind.
    std::set<std::string> Names() const
    {
        // A set, so the order in which the directory is read does not matter. Only names are
        // compared: a file that was rewritten in place would not show up here.
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }
    fs::path dir;
};

// ---- show --set equals show of the file that holds the values ---------------------------------

struct SetCase {
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // must be unique there and made of letters and digits.
    const char* name;
    int savedPage; // CurrentTypeOfPay of the user data file (-1: no file)
    std::vector<LineSet> sets;
    // Added to both command lines after the entries. They must be switches that show accepts; the
    // report run is left out when --net is among them.
    std::vector<std::string> switches;
};

// GoogleTest finds this overload by the argument's type, so it has to stay in the type's
// namespace. Failures then print the case's name and not the bytes of the struct.
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

class SetEqualsFileTest : public EntriesTest, public ::testing::WithParamInterface<SetCase> {};

// Brings the same values in by two routes, once as lines of expected.dat and once as --set on top
// of the base, and requires equal stdout and stderr from both. No expected amounts are written
// down here: the run on the file is the reference.
TEST_P(SetEqualsFileTest, ShowWithSetPrintsWhatTheFileShows)
{
    const SetCase& c = GetParam();
    UserData base = DefaultUserData();
    std::vector<std::string> fileArgs;
    // The base is given values that differ from the defaults, so an implementation that applied
    // --set to the defaults and lost the file would give other output. With -1 neither base.dat
    // nor User.dat exists and the entries go on top of the defaults.
    if (c.savedPage >= 0) {
        base.CurrentTypeOfPay = c.savedPage;
        base.SBPBaseAmount = 1200;
        base.AllowanceItems[0] = "Housing";
        base.AllowanceItems[3] = "55.25";
        ASSERT_TRUE(FileWrite(dir / "base.dat", base).ok);
        fileArgs = {"--user-data", "base.dat"};
    }
    // Written before the names are taken, so that expected.dat is in both snapshots and only a
    // file made by the program counts as a difference.
    WriteBytes(dir / "expected.dat", FileWith(base, c.sets));
    const std::set<std::string> before = Names();

    std::vector<std::string> sets;
    // Each entry becomes two arguments in the table's order. The order matters where a field is
    // named twice, and a value with a space such as "4 exemptions" stays one argument.
    for (const LineSet& s : c.sets) {
        sets.push_back("--set");
        sets.push_back(s.field + "=" + s.value);
    }
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"show", "--json"}, std::vector<std::string>{"show"},
          std::vector<std::string>{"report", "--date", "1996-03-05"}}) {
        if (command[0] == "report" && std::find(c.switches.begin(), c.switches.end(), "--net") != c.switches.end())
            continue; // a report shows the gross amounts; --net is show's
        std::vector<std::string> withFile = command, withSets = command;
        withFile.insert(withFile.end(), {"--user-data", "expected.dat"});
        withFile.insert(withFile.end(), c.switches.begin(), c.switches.end());
        // The base file is named only on this side; expected.dat already holds the base with the
        // entries worked in.
        withSets.insert(withSets.end(), fileArgs.begin(), fileArgs.end());
        withSets.insert(withSets.end(), sets.begin(), sets.end());
        withSets.insert(withSets.end(), c.switches.begin(), c.switches.end());
        CliRun expected = Spawn(withFile, dir), got = Spawn(withSets, dir);
        // The reference has to succeed first. If both runs failed in the same way, their outputs
        // would be equal and the comparison would prove nothing.
        ASSERT_EQ(expected.status, 0) << expected.err;
        EXPECT_EQ(got.status, 0) << got.err;
        EXPECT_EQ(got.out, expected.out) << command[0];
        EXPECT_EQ(got.err, expected.err);
    }
    EXPECT_EQ(Names(), before); // nothing written
}

// The indexes count from 0 in the order of the window's lists: PayGradeIndex 20 is O-3, and
// ActiveDutyYearsIndex 5 is 8 years in <2, 2, 3, 4, 6, 8. The VHA line follows from its indexes:
// [7][2] is 58 + 2 * 7 + 1 = 73. "4 exemptions" is taken because a space ends the number, while
// the refusals below show "12abc" turned down.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetEqualsFileTest,
    ::testing::Values(
        SetCase{"GradeAndYears", -1, {{"PayGradeIndex", 43, "20"}, {"ActiveDutyYearsIndex", 114, "5"}}, {}},
        // No basic pay for an E-9 under 10 years: shown as the window shows such a file.
        SetCase{"E9UnderTenYears", -1, {{"PayGradeIndex", 43, "9"}, {"ActiveDutyYearsIndex", 114, "2"}}, {}},
        SetCase{"LastOfAFieldWins", -1, {{"PayGradeIndex", 43, "3"}, {"PayGradeIndex", 43, "24"}}, {}},
        SetCase{"ReaderSkipsAfterTheNumber", -1, {{"ExemptionsIndex", 39, "4 exemptions"}}, {}},
        SetCase{"VhaAndMarried",
                -1,
                {{"VHARates[7][2]", 73, "123.45"}, {"MaritalStatus", 41, "3"}, {"ExemptionsIndex", 39, "5"}},
                {"--net"}},
        SetCase{"AdditionalPayTexts",
                -1,
                {{"AddlPayItems[1]", 3, "Flugzulage \xc3\xa4"},
                 {"AddlPayItems[4]", 12, "150.00"},
                 {"AllotmentItems[5]", 14, "25"}},
                {}},
        SetCase{"QuartersAndSgli",
                -1,
                {{"QuartersFlag", 29, "1"}, {"SGLICoverage", 53, "4"}, {"SGLICost200", 57, "16"}},
                {}},
        SetCase{"IdtDrills",
                -1,
                {{"CurrentTypeOfPay", 52, "1"},
                 {"IDTDrillIndex", 38, "2"},
                 {"IDTActiveDutyDaysIndex", 20, "15"},
                 {"ReserveYearsIndex", 117, "8"}},
                {}},
        SetCase{
            "ReserveRetirementOnAFile",
            5,
            {{"CreditableYearsIndex", 119, "22"}, {"YearsUntilRetiredIndex", 122, "3"}, {"CurrentPoints", 33, "2500"}},
            {"--inflation"}},
        SetCase{"RegularRetirementRaise",
                3,
                {{"RegularRetirementYearsIndex", 121, "6"},
                 {"PayRaiseBasicPayIndex", 47, "29"},
                 {"SBPPremiumAmount", 51, "-1.5E+0001"}},
                {"--pay-raise"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Friendly forms are their --set ---------------------------------------------------------

struct FriendlyCase {
    const char* name;
    int savedPage; // -1: no file
    // The arguments as a user types them, including --page or --set where the case is about how
    // they act together.
    std::vector<std::string> friendly;
    // The same entries as FIELD=VALUE texts; the test puts --set in front of each.
    std::vector<std::string> sets;
};

void PrintTo(const FriendlyCase& c, std::ostream* os) { *os << c.name; }

class FriendlyFormTest : public EntriesTest, public ::testing::WithParamInterface<FriendlyCase> {};

// Runs show twice, with the friendly options and with the plain entries they stand for, and
// compares the JSON. This rests on SetEqualsFileTest, which ties --set itself to the file.
TEST_P(FriendlyFormTest, FriendlyFormsEqualTheirSet)
{
    const FriendlyCase& c = GetParam();
    std::vector<std::string> a = {"show", "--json"}, b = a;
    // Saved as User.dat, which show reads from its working folder without being told. The saved
    // page then decides which field --years and --months mean when no entry names a page.
    if (c.savedPage >= 0) {
        UserData d = DefaultUserData();
        d.CurrentTypeOfPay = c.savedPage;
        ASSERT_TRUE(FileWrite(dir / "User.dat", d).ok);
    }
    a.insert(a.end(), c.friendly.begin(), c.friendly.end());
    for (const auto& s : c.sets) b.insert(b.end(), {"--set", s});
    CliRun friendly = Spawn(a, dir), set = Spawn(b, dir);
    EXPECT_EQ(friendly.status, 0) << friendly.err;
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(friendly.out, set.out);
    // A control run without entries in the same folder. Without it the test would pass if both
    // forms were ignored, so a new case needs a value that visibly changes what is shown.
    EXPECT_NE(friendly.out, Spawn({"show", "--json"}, dir).out) << "the entries changed nothing";
}

// A friendly value is looked up in the list of the page in force and stored as its position.
// Regular retirement's list starts at 20, so "25" gives 25 - 20 = 5; the early list starts at 15,
// so "17" gives 2. --months also changes its field with the page: MonthsIndex on page 3,
// YearsUntilRetiredIndex on the reserve page.
INSTANTIATE_TEST_SUITE_P(
    Cases, FriendlyFormTest,
    ::testing::Values(
        FriendlyCase{"Grade", -1, {"--grade", "O-3"}, {"PayGradeIndex=20"}},
        FriendlyCase{"GradeE1Under4", -1, {"--grade", "E-1<4"}, {"PayGradeIndex=0"}},
        FriendlyCase{"ActiveYears", -1, {"--years", "<2"}, {"ActiveDutyYearsIndex=0"}},
        FriendlyCase{"IdtYears", -1, {"--page", "idt", "--years", "8"}, {"CurrentTypeOfPay=1", "ReserveYearsIndex=5"}},
        // --years follows the page in force wherever --page stands.
        FriendlyCase{"YearsBeforePage",
                     -1,
                     {"--years", "23", "--page", "regular"},
                     {"RegularRetirementYearsIndex=3", "CurrentTypeOfPay=3"}},
        FriendlyCase{"YearsAfterSetPage",
                     -1,
                     {"--set", "CurrentTypeOfPay=4", "--years", "17"},
                     {"CurrentTypeOfPay=4", "EarlyRetirementYearsIndex=2"}},
        FriendlyCase{"YearsOfTheSavedPage", 3, {"--years", "25"}, {"RegularRetirementYearsIndex=5"}},
        FriendlyCase{"ReserveYearsAndMonths",
                     -1,
                     {"--page", "reserve", "--years", "20", "--months", "7"},
                     {"CurrentTypeOfPay=5", "CreditableYearsIndex=20", "YearsUntilRetiredIndex=7"}},
        FriendlyCase{"MonthsOfService", 3, {"--months", "7"}, {"MonthsIndex=7"}},
        FriendlyCase{"Exemptions", -1, {"--exemptions", "3"}, {"ExemptionsIndex=3"}},
        FriendlyCase{"MaritalSingleRate", -1, {"--marital", "single-rate"}, {"MaritalStatus=2"}},
        FriendlyCase{"MaritalMarried", -1, {"--marital", "married"}, {"MaritalStatus=3"}},
        FriendlyCase{"PageAdt", -1, {"--page", "adt"}, {"CurrentTypeOfPay=2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Refusals -------------------------------------------------------------------------------

struct Refusal {
    const char* name;
    // The full argument list, starting with the command, since show, report, chart and sweep must
    // all refuse in the same manner.
    std::vector<std::string> args;
    const char* line; // the whole message, without "quendril-cli: " and the line end
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusalTest : public EntriesTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, RefusedWithOneLineAndStatusTwo)
{
    CliRun r = Spawn(GetParam().args, dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("quendril-cli: ") + GetParam().line + "\n");
    EXPECT_FALSE(fs::exists(dir / "User.dat"));
}

#define GRADES                                                                                                         \
    "\"E-1<4\", \"E-1>4\", \"E-2\", \"E-3\", \"E-4\", \"E-5\", \"E-6\", \"E-7\", \"E-8\", \"E-9\", \"W-1\", "          \
    "\"W-2\", \"W-3\", \"W-4\", \"W-5\", \"O-1E\", \"O-2E\", \"O-3E\", \"O-1\", \"O-2\", \"O-3\", \"O-4\", "           \
    "\"O-5\", \"O-6\", \"O-7\", \"O-8\", \"O-9\", \"O-10\""
#define AMOUNT_TAKES                                                                                                   \
    "takes an amount as its field in the window takes it: digits with at most one decimal point, at most "
#define PAY_GRADE_TAKES "PayGradeIndex (line 43) takes 0 to 27, the items " GRADES " of cbx_PayGrade"

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        Refusal{"UnknownField",
                {"show", "--set", "PayGradeIdx=3"},
                "--set PayGradeIdx=3: no field PayGradeIdx in the user data file; did you mean PayGradeIndex? "
                "(quendril-cli fields lists them)"},
        Refusal{"UnknownFieldCase",
                {"report", "--set", "sglicost100=9.00"},
                "--set sglicost100=9.00: no field sglicost100 in the user data file; did you mean SGLICost100? "
                "(quendril-cli fields lists them)"},
        Refusal{"ReservedLine",
                {"show", "--set", "Reserved27=1"},
                "--set Reserved27=1: no field Reserved27 in the user data file (quendril-cli fields lists them)"},
        Refusal{"ListItemOutside",
                {"show", "--set", "AllowanceItems[7]=x"},
                "--set AllowanceItems[7]=x: AllowanceItems has the items AllowanceItems[1] to AllowanceItems[6]"},
        Refusal{"VhaGradeOutside",
                {"show", "--set", "VHARates[28][1]=5"},
                "--set VHARates[28][1]=5: VHARates has the items VHARates[g][k], g = 0 to 27 in pay grade order, "
                "k = 1 without and 2 with dependents"},
        Refusal{"NoEquals", {"show", "--set", "PayGradeIndex"}, "--set PayGradeIndex: --set needs FIELD=VALUE"},
        Refusal{"NotAnInteger",
                {"show", "--set", "PayGradeIndex=12abc"},
                "--set PayGradeIndex=12abc: '12abc' is not a valid integer value; " PAY_GRADE_TAKES},
        Refusal{"MissingNumber",
                {"show", "--set", "PayGradeIndex= "},
                "--set PayGradeIndex= : a number is missing; " PAY_GRADE_TAKES},
        Refusal{
            "Beyond16Bits",
            {"show", "--set", "SBPBaseAmount=40000"},
            "--set SBPBaseAmount=40000: 40000 is outside -32768 to 32767; SBPBaseAmount (line 50) takes 0 to 32767"},
        Refusal{"IndexOutsideList",
                {"chart", "active", "--set", "PayGradeIndex=28"},
                "--set PayGradeIndex=28: " PAY_GRADE_TAKES ", not 28"},
        Refusal{"YearsIndexOfItsPage",
                {"show", "--set", "EarlyRetirementYearsIndex=5"},
                "--set EarlyRetirementYearsIndex=5: EarlyRetirementYearsIndex (line 116) takes 0 to 4, the items "
                "\"15\" to \"19\" of cbx_Years on Early Retirement, not 5"},
        Refusal{"IdtDrillIndex",
                {"show", "--set", "IDTDrillIndex=6"},
                "--set IDTDrillIndex=6: IDTDrillIndex (line 38) takes 0 to 5, the items \"0\" to \"5\" of "
                "cbx_DrillDays on IDT, not 6"},
        Refusal{"Flag",
                {"show", "--set", "QuartersFlag=2"},
                "--set QuartersFlag=2: QuartersFlag (line 29) takes 0 or 1, not 2"},
        Refusal{"BasDays",
                {"show", "--set", "BASDays=27"},
                "--set BASDays=27: BASDays (line 21) takes 0, 28, 29, 30 or 31, not 27"},
        Refusal{"Marital",
                {"show", "--set", "MaritalStatus=0"},
                "--set MaritalStatus=0: MaritalStatus (line 41) takes 1 to 3, not 0"},
        Refusal{"Sgli",
                {"show", "--set", "SGLICoverage=6"},
                "--set SGLICoverage=6: SGLICoverage (line 53) takes 1 to 5, not 6"},
        Refusal{"Ddp",
                {"show", "--set", "DDPCoverage=4"},
                "--set DDPCoverage=4: DDPCoverage (line 36) takes 1 to 3, not 4"},
        Refusal{"TypeOfPay",
                {"show", "--set", "CurrentTypeOfPay=6"},
                "--set CurrentTypeOfPay=6: CurrentTypeOfPay (line 52) takes 0 to 5, not 6"},
        Refusal{"Points",
                {"show", "--set", "CurrentPoints=10000"},
                "--set CurrentPoints=10000: CurrentPoints (line 33) takes 0 to 9999, not 10000"},
        Refusal{"SbpBase",
                {"show", "--set", "SBPBaseAmount=-1"},
                "--set SBPBaseAmount=-1: SBPBaseAmount (line 50) takes 0 to 32767, not -1"},
        Refusal{"TextTooLong",
                {"show", "--set", "SGLICost100=123456"},
                "--set SGLICost100=123456: longer than 5 characters; SGLICost100 (line 55) " AMOUNT_TAKES
                "5 characters"},
        Refusal{"TextNotWindows1252",
                {"show", "--set", "AddlPayItems[1]=\xe2\x82\xac\xe2\x98\x83"},
                "--set AddlPayItems[1]=\xe2\x82\xac\xe2\x98\x83: it holds a character that Windows-1252 cannot hold; "
                "AddlPayItems[1] (line 3) takes a text of at most 15 characters"},
        Refusal{"LineEnd",
                {"show", "--set", "AllowanceItems[1]=a\nb"},
                "--set AllowanceItems[1]=a\\nb: a line cannot hold a line end or Ctrl-Z; AllowanceItems[1] (line 1) "
                "takes a text of at most 15 characters"},
        // An amount, a cost or a rate takes what its field in the window takes.
        Refusal{"RateNotAnAmount",
                {"show", "--set", "VHARates[3][1]=1e39"},
                "--set VHARates[3][1]=1e39: '1e39' is not an amount; VHARates[3][1] (line 64) " AMOUNT_TAKES
                "7 characters"},
        Refusal{"RateLongerThanItsField",
                {"show", "--set", "VHARates[3][2]=12345678"},
                "--set VHARates[3][2]=12345678: longer than 7 characters; VHARates[3][2] (line 65) " AMOUNT_TAKES
                "7 characters"},
        Refusal{"AmountNotAnAmount",
                {"show", "--page", "early", "--set", "AddlPayItems[4]=1e39"},
                "--set AddlPayItems[4]=1e39: '1e39' is not an amount; AddlPayItems[4] (line 12) " AMOUNT_TAKES
                "15 characters"},
        Refusal{"NegativeAmount",
                {"show", "--set", "AllotmentItems[6]=-5"},
                "--set AllotmentItems[6]=-5: '-5' is not an amount; AllotmentItems[6] (line 17) " AMOUNT_TAKES
                "15 characters"},
        Refusal{"RealOutOfRange",
                {"show", "--set", "SBPPremiumAmount=1e39"},
                "--set SBPPremiumAmount=1e39: 1e39 is outside the range of a single real; SBPPremiumAmount (line 51) "
                "takes a number (a single-precision real)"},
        Refusal{"ReductionFactorOutsideItsList",
                {"show", "--page", "regular", "--set", "ReductionFactorIndex=-1"},
                "--set ReductionFactorIndex=-1: ReductionFactorIndex (line 48) takes 0 to 98, the items \"0.1\" to "
                "\"9.9\" of cbx_ReductionFactor, not -1"},
        // A comma could be a decimal comma or a thousands separator: typed, it is refused.
        Refusal{"RealWithAComma",
                {"show", "--set", "VHARates[0][1]=1,500"},
                "--set VHARates[0][1]=1,500: '1,500' has a comma: write a decimal point, as in 1.500; "
                "VHARates[0][1] (line 58) " AMOUNT_TAKES "7 characters"},
        Refusal{"UserDataFileNamedButMissing",
                {"report", "--user-data", "nope.dat"},
                "cannot read nope.dat: No such file or directory"},
        Refusal{"UserDataFileOfASweepMissing",
                {"sweep", "--grade", "all", "--user-data", "nope.dat"},
                "cannot read nope.dat: No such file or directory"},
        Refusal{"NotAReal",
                {"show", "--set", "SBPPremiumAmount=x"},
                "--set SBPPremiumAmount=x: 'x' is not a valid floating point value; SBPPremiumAmount (line 51) takes "
                "a number (a single-precision real)"},
        Refusal{"GradeText",
                {"show", "--grade", "O-11"},
                "--grade O-11: \"O-11\" is not an item of the pay grade list; the items are " GRADES},
        Refusal{
            "YearsOfThePage",
            {"show", "--page", "early", "--years", "20"},
            "--years 20: \"20\" is not an item of the years list on Early Retirement; the items are \"15\" to \"19\""},
        Refusal{"Months",
                {"show", "--months", "12"},
                "--months 12: \"12\" is not an item of the months list on Active Duty; the items are \"0\" to \"11\""},
        Refusal{"Page",
                {"show", "--page", "retired"},
                "--page retired: \"retired\" is not an item; the items are \"active\", \"idt\", \"adt\", \"regular\", "
                "\"early\", \"reserve\""},
        Refusal{
            "MaritalText",
            {"show", "--marital", "widowed"},
            "--marital widowed: \"widowed\" is not an item; the items are \"single\", \"single-rate\", \"married\""},
        Refusal{"ExemptionsText",
                {"show", "--exemptions", "31"},
                "--exemptions 31: \"31\" is not an item of the exemptions list; the items are \"0\" to \"30\""},
        Refusal{"CostTextOfAnEntry",
                {"show", "--set", "SGLICost100=abc"},
                "--set SGLICost100=abc: 'abc' is not an amount; SGLICost100 (line 55) " AMOUNT_TAKES "5 characters"},
        Refusal{"SweepValue", {"sweep", "PayGradeIndex=26..28"}, "--set PayGradeIndex=28: " PAY_GRADE_TAKES ", not 28"},
        Refusal{
            "SweepRangeOrder",
            {"sweep", "--grade", "O-10..E-1<4"},
            "--grade O-10..E-1<4: a range A..B needs two items of the list, the earlier first; the items are " GRADES},
        Refusal{"SweepRangeNotIntegers",
                {"sweep", "VHARates[3][1]=1.5..2"},
                "VHARates[3][1]=1.5..2: a range A..B needs two integers, the smaller first"},
        Refusal{"SweepEmptyValue", {"sweep", "--years", "2,,4"}, "--years 2,,4: an empty value in the list"},
        Refusal{"SweepAllWithoutList",
                {"sweep", "SGLICost50=all"},
                "SGLICost50=all: SGLICost50 has no list for all; give the values or a range A..B"},
        Refusal{"SweepUnknownField",
                {"sweep", "Grade=1,2"},
                "Grade=1,2: no field Grade in the user data file; did you mean PayGradeIndex? "
                "(quendril-cli fields lists them)"},
        Refusal{"SweepTooLarge",
                {"sweep", "CurrentPoints=0..9999", "SBPBaseAmount=0..9999"},
                "the sweep gives 100000000 states; it takes at most 100000"}),
    [](const auto& info) { return std::string(info.param.name); });

// These are faults in the shape of the command line, and unlike the refusals above they bring the
// usage text. A=1 B=2 C=3 gets it although none of the three is a field, so the number of axes is
// judged before their names are.
TEST_F(EntriesTest, EntryOptionsWithoutTheirValueAreUsageErrors)
{
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"show", "--set"}, std::vector<std::string>{"report", "--grade"},
          std::vector<std::string>{"sweep", "--years", "all", "--columns"},
          std::vector<std::string>{"sweep", "--columns", "lbl_Nothing", "--years", "all"},
          std::vector<std::string>{"sweep"}, std::vector<std::string>{"sweep", "A=1", "B=2", "C=3"},
          std::vector<std::string>{"fields", "--csv"}}) {
        CliRun r = Spawn(args, dir);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: quendril-cli"), std::string::npos) << r.err;
    }
}

// ---- Sweeps ---------------------------------------------------------------------------------

// Takes a "set" object out of a sweep's JSON line: what is left is the show --json object.
std::string WithoutSet(const std::string& line, std::string& set)
{
    // The leading comma is part of the match, so that cutting from here to the closing brace
    // leaves valid JSON with no doubled comma.
    size_t at = line.find(",\"set\":{");
    // set stays as the caller passed it. The caller passes an empty string, so a line without the
    // object fails its comparison.
    if (at == std::string::npos) return line;
    size_t end = line.find('}', at);
    // The match is 8 characters long, which puts the opening brace at at + 7. The length end - at
    // - 6 takes everything from that brace to the closing one, both included.
    set = line.substr(at + 7, end - at - 6);
    return line.substr(0, at) + line.substr(end + 1);
}

TEST_F(EntriesTest, SweepRowsAreTheSingleShows)
{
    UserData d = DefaultUserData();
    d.MaritalStatus = 3;
    ASSERT_TRUE(FileWrite(dir / "User.dat", d).ok);
    CliRun json =
        Spawn({"sweep", "--grade", "E-8,O-3", "--years", "<2..3", "--set", "ExemptionsIndex=4", "--json"}, dir);
    ASSERT_EQ(json.status, 0) << json.err;
    std::vector<std::string> lines = Split(json.out, "\n");
    ASSERT_EQ(lines.size(), 6u);
    const char* grades[] = {"8", "20"};
    const char* gradeTexts[] = {"E-8", "O-3"};
    const char* yearsTexts[] = {"<2", "2", "3"};
    for (size_t k = 0; k < lines.size(); ++k) {
        std::string set;
        std::string shown = WithoutSet(lines[k], set);
        const std::string years = std::to_string(k % 3);
        // The swept values as the CSV names and writes them.
        EXPECT_EQ(set,
                  std::string("{\"grade\":\"") + gradeTexts[k / 3] + "\",\"years\":\"" + yearsTexts[k % 3] + "\"}");
        CliRun single = Spawn({"show", "--json", "--set", "ExemptionsIndex=4", "--set",
                               std::string("PayGradeIndex=") + grades[k / 3], "--set", "ActiveDutyYearsIndex=" + years},
                              dir);
        EXPECT_EQ(shown + "\n", single.out) << k;
    }

    CliRun csv =
        Spawn({"sweep", "SGLICoverage=1..5", "--net", "--columns", "lbl_SGLI,lbl_SGLIcoverage,pnl_ofPays1"}, dir);
    ASSERT_EQ(csv.status, 0) << csv.err;
    std::vector<std::string> rows = Split(csv.out, "\n");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0], "SGLICoverage,lbl_SGLI,lbl_SGLIcoverage,pnl_ofPays1");
    for (int v = 1; v <= 5; ++v) {
        CliRun single = Spawn({"show", "--json", "--net", "--set", "SGLICoverage=" + std::to_string(v)}, dir);
        auto text = [&](const std::string& key) {
            size_t at = single.out.find("\"" + key + "\":\"") + key.size() + 4;
            return single.out.substr(at, single.out.find('"', at) - at);
        };
        // The coverage captions hold commas ("$50,000"): quoted as CSV requires.
        std::string coverage = text("lbl_SGLIcoverage");
        if (coverage.find(',') != std::string::npos) coverage = "\"" + coverage + "\"";
        EXPECT_EQ(rows[static_cast<size_t>(v)],
                  std::to_string(v) + "," + text("lbl_SGLI") + "," + coverage + "," + text("pnl_ofPays1"));
    }
    EXPECT_EQ(Names(), (std::set<std::string>{"User.dat"}));
}

// A cost text in the file is any text of its length ("abc" as typed, where an entry is refused):
// the recalculation of the state that uses it stops. The rows before it are out, that state is
// named with the file's line, and none after.
TEST_F(EntriesTest, ASweepStopsAtTheStateWhoseRecalculationStops)
{
    UserData saved = DefaultUserData();
    saved.SGLICost100 = "abc";
    ASSERT_TRUE(FileWrite(dir / "User.dat", saved).ok);
    for (const char* format : {"--csv", "--json"}) {
        CliRun r = Spawn({"sweep", "SGLICost50=1.5,2", "SGLICoverage=1..5", "--columns", "lbl_SGLI", format}, dir);
        EXPECT_EQ(r.status, 2) << format;
        EXPECT_EQ(r.err, "quendril-cli: SGLICost50=1.5 SGLICoverage=2: User.dat: line 55: 'abc' is not a valid "
                         "floating point value\n");
        std::vector<std::string> rows = Split(r.out, "\n");
        const bool csv = std::string(format) == "--csv";
        ASSERT_EQ(rows.size(), csv ? 2u : 1u) << r.out; // the header, 1.5 by 1
        if (csv) {
            EXPECT_EQ(rows[0], "SGLICost50,SGLICoverage,lbl_SGLI");
            EXPECT_EQ(rows[1], "1.5,1,$1.5");
        } else {
            EXPECT_NE(rows[0].find("\"set\":{\"SGLICost50\":\"1.5\",\"SGLICoverage\":\"1\"}"), std::string::npos);
        }
    }
}

// Workers compute states at once; what they write is what one worker writes, byte for byte,
// on every page (its own years list) and in both formats; a stopped state stops every count alike.
TEST_F(EntriesTest, AnyNumberOfWorkersWritesTheSameBytes)
{
    for (const char* page : {"active", "idt", "adt", "regular", "early", "reserve"})
        for (const char* format : {"--csv", "--json"}) {
            const std::vector<std::string> sweep = {"sweep",   "--page", page,    "--grade", "all",
                                                    "--years", "all",    "--net", format};
            auto with = [&](const char* jobs) {
                std::vector<std::string> a = sweep;
                a.insert(a.end(), {"--jobs", jobs});
                return Spawn(a, dir);
            };
            const CliRun one = with("1"), eight = with("8");
            ASSERT_EQ(one.status, 0) << page << format << one.err;
            EXPECT_EQ(eight.status, 0) << page << format;
            EXPECT_GT(one.out.size(), 400u * 10) << page << format;
            EXPECT_EQ(one.out, eight.out) << page << format;
            EXPECT_EQ(one.err, eight.err) << page << format;
        }
    // An inner axis one worker keeps read and eight workers read again for every state.
    {
        const std::vector<std::string> grid = {"sweep", "ExemptionsIndex=0,3", "SBPBaseAmount=1..3000", "--columns",
                                               "edt_SBPPremium,lbl_FITW"};
        auto with = [&](const char* jobs) {
            std::vector<std::string> a = grid;
            a.insert(a.end(), {"--jobs", jobs});
            return Spawn(a, dir);
        };
        const CliRun one = with("1"), eight = with("8");
        ASSERT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(Split(one.out, "\n").size(), 1u + 6000);
        EXPECT_EQ(one.out, eight.out);
    }
    // A bad value after a long range is refused before any row is written.
    for (const char* jobs : {"1", "8"}) {
        const CliRun r = Spawn({"sweep", "VHARates[0][1]=1..50000,x", "--jobs", jobs}, dir);
        EXPECT_EQ(r.status, 2) << jobs;
        EXPECT_EQ(r.out, "") << jobs;
        EXPECT_NE(r.err.find("--set VHARates[0][1]=x: "), std::string::npos) << r.err;
    }
    // The state that stops comes after many chunks of states; the rows before it and its line
    // are the same for one worker and eight, and nothing follows.
    UserData saved = DefaultUserData();
    saved.SGLICost100 = "abc";
    ASSERT_TRUE(FileWrite(dir / "User.dat", saved).ok);
    std::vector<CliRun> runs;
    for (const char* jobs : {"1", "8"}) {
        runs.push_back(Spawn(
            {"sweep", "SGLICoverage=1,2", "SBPBaseAmount=1..1000", "--columns", "lbl_SGLI", "--jobs", jobs}, dir));
        EXPECT_EQ(runs.back().status, 2) << jobs;
        EXPECT_EQ(Split(runs.back().out, "\n").size(), 1u + 1000) << jobs;
    }
    EXPECT_EQ(runs[0].out, runs[1].out);
    EXPECT_EQ(runs[0].err, runs[1].err);
    EXPECT_EQ(runs[0].err, "quendril-cli: SGLICoverage=2 SBPBaseAmount=1: User.dat: line 55: 'abc' is not a valid "
                           "floating point value\n");
    for (const char* bad : {"0", "x", "257", ""})
        EXPECT_EQ(Spawn({"sweep", "--grade", "all", "--jobs", bad}, dir).status, 2) << bad;
}

// "all" has to be expanded anew for each page: the lists have 15, 5 and 44 items, so a list taken
// from one page alone would give a wrong number of rows.
TEST_F(EntriesTest, TheYearsOfASweptPageAreThatPagesList)
{
    CliRun r =
        Spawn({"sweep", "--page", "active,early,reserve", "--years", "all", "--columns", "cbx_Years,lbl_Years"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> rows = Split(r.out, "\n");
    // The heading is row 0, active takes rows 1 to 15, early 16 to 20 and reserve 21 to 64. The
    // rows looked at below are the first of each page and the very last.
    ASSERT_EQ(rows.size(), 1u + 15 + 5 + 44);
    EXPECT_EQ(rows[0], "page,years,cbx_Years,lbl_Years");
    EXPECT_EQ(rows[1], "active,<2,<2,Years of service");
    EXPECT_EQ(rows[16], "early,15,15,Years of service");
    EXPECT_EQ(rows[21], "reserve,0,0,Creditable years");
    EXPECT_EQ(rows[64], "reserve,43,43,Creditable years");
}

// Only --grade and --years are axes here. --page has a single value, so it is an ordinary entry
// and gets no column, and the sweep has 28 * 15 = 420 states.
TEST_F(EntriesTest, TheBasicPayTableComesOutOfOneSweep)
{
    CliRun r = Spawn({"sweep", "--grade", "all", "--years", "all", "--page", "active", "--columns",
                      "cbx_PayGrade,cbx_Years,lbl_BasicPay", "--csv"},
                     dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> rows = Split(r.out, "\n");
    ASSERT_EQ(rows.size(), 1u + 28 * 15);
    EXPECT_EQ(rows[0], "grade,years,cbx_PayGrade,cbx_Years,lbl_BasicPay");
    std::map<std::string, std::string> cell;
    for (size_t k = 1; k < rows.size(); ++k) {
        // Splitting at commas works because the amounts have no thousands separator ("$9016.80").
        // The count of five catches a row where that no longer holds, or whose pay cell is empty.
        std::vector<std::string> f = Split(rows[k], ",");
        ASSERT_EQ(f.size(), 5u) << rows[k];
        // The typed item and the text the window's list then shows must agree, which proves that
        // each item was turned into its own index.
        EXPECT_EQ(f[0], f[2]);
        EXPECT_EQ(f[1], f[3]);
        cell[f[0] + " " + f[1]] = f[4];
    }
    EXPECT_EQ(cell["E-1<4 <2"], "$809.10");
    EXPECT_EQ(cell["E-7 10"], "$1959.60");
    EXPECT_EQ(cell["O-3 8"], "$3176.70");
    EXPECT_EQ(cell["O-10 26"], "$9016.80");
    EXPECT_EQ(cell["W-5 20"], "$3848.10");
    // The missing cells, as the window shows them for such a file.
    EXPECT_EQ(cell["E-9 <2"], "$0.00");
    EXPECT_EQ(cell["E-9 8"], "$0.00");
    EXPECT_EQ(cell["E-9 10"], "$2623.20");
    EXPECT_EQ(cell["O-1E 3"], "$0.00");
    // The same missing cell asked for with a single show, so that the two commands cannot drift
    // apart.
    EXPECT_EQ(Spawn({"show", "--grade", "E-9", "--years", "8", "--json"}, dir).out.find("\"lbl_BasicPay\":\"$0.00\"") !=
                  std::string::npos,
              true);
}

// ---- fields ---------------------------------------------------------------------------------

TEST_F(EntriesTest, FieldsListsEveryLineButTheReservedOnes)
{
    // The listing is tab separated and checked in both directions: each row against a new file's
    // line, then the set of lines against all 122 but the reserved three.
    CliRun r = Spawn({"fields"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> rows = Split(r.out, "\n");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "name\tline\tkind\taccepted\tdefault\tmeaning");
    const std::vector<std::string> newFile = Split(UserDataText(DefaultUserData()), "\r\n");
    std::set<int> lines;
    std::map<std::string, int> lineOf;
    for (size_t k = 1; k < rows.size(); ++k) {
        std::vector<std::string> f = Split(rows[k], "\t");
        ASSERT_EQ(f.size(), 6u) << rows[k];
        const int line = std::stoi(f[1]);
        // insert reports false for a line that is already there, so two fields claiming one line
        // are caught here and not only as a gap elsewhere.
        EXPECT_TRUE(lines.insert(line).second) << line;
        lineOf[f[0]] = line;
        std::string def = f[4];
        // Defaults of the text kinds are printed in quotes, so that an empty one shows as "". The
        // quotes come off before the comparison; numbers are printed bare.
        if (f[2].rfind("text", 0) == 0) def = def.substr(1, def.size() - 2);
        // The listing is UTF-8 and the file's lines are Windows-1252, so the default is converted
        // before it is compared with the line as written.
        EXPECT_EQ(Utf8ToCp1252(def), newFile[static_cast<size_t>(line - 1)]) << f[0];
        EXPECT_FALSE(f[3].empty() || f[5].empty()) << f[0];
    }
    std::set<int> expected;
    // 122 lines less these three leaves 119 fields. A line that becomes a field has to leave this
    // condition, or the comparison below fails.
    for (int line = 1; line <= 122; ++line)
        if (line != 27 && line != 49 && line != 115) expected.insert(line);
    EXPECT_EQ(lines, expected);
    // Names and lines as the file format fixes them.
    EXPECT_EQ(lineOf["AllowanceItems[1]"], 1);
    EXPECT_EQ(lineOf["AddlPayItems[4]"], 12);
    EXPECT_EQ(lineOf["PayGradeIndex"], 43);
    EXPECT_EQ(lineOf["SGLICost100"], 55);
    EXPECT_EQ(lineOf["VHARates[0][1]"], 58);
    EXPECT_EQ(lineOf["VHARates[12][2]"], 83);
    EXPECT_EQ(lineOf["YearsUntilRetiredIndex"], 122);

    CliRun json = Spawn({"fields", "--json"}, dir);
    ASSERT_EQ(json.status, 0);
    size_t objects = 0;
    // Counts objects by their name key, space after the colon included. A change in the JSON's
    // spacing would therefore bring this count to 0.
    for (size_t p = json.out.find("\"name\": "); p != std::string::npos; p = json.out.find("\"name\": ", p + 1))
        ++objects;
    EXPECT_EQ(objects, expected.size());
    EXPECT_NE(json.out.find("\"length\": 5,"), std::string::npos);
    EXPECT_NE(json.out.find("\"accepted\": \"0, 28, 29, 30 or 31\""), std::string::npos);
}

// ---- The README's examples run as printed -----------------------------------------------------

TEST_F(EntriesTest, TheReadmeExamplesRunAsPrinted)
{
    std::string readme = ReadAll(fs::path(QUENDRIL_SOURCE_DIR) / "README.md");
    size_t section = readme.find("## The command line");
    ASSERT_NE(section, std::string::npos);
    std::string text = readme.substr(section, readme.find("\n## ", section + 1) - section);
    std::vector<std::vector<std::string>> examples;
    for (const std::string& line : Split(text, "\n")) {
        if (line.rfind("    quendril-cli ", 0) != 0 || line.find_first_of("[|") != std::string::npos) continue;
        std::vector<std::string> words = Split(line.substr(4), " ");
        words.erase(words.begin());
        examples.push_back(words);
    }
    ASSERT_EQ(examples.size(), 4u);
    for (const auto& args : examples) {
        CliRun r = Spawn(args, dir);
        EXPECT_EQ(r.status, 0) << args[0] << " " << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out, "");
    }
    EXPECT_NE(Spawn(examples[0], dir).out.find("Pay grade O-3, Years of service 8"), std::string::npos);
    EXPECT_NE(Spawn(examples[1], dir).out.find("\"lbl_BasicPay\":\"$3176.70\""), std::string::npos);
    EXPECT_EQ(Split(Spawn(examples[2], dir).out, "\n").size(), 1u + 28 * 15);
    EXPECT_EQ(Spawn(examples[3], dir).out.rfind("FITW Taxes (lbl_FITW): $229.28\n", 0), 0u);

    // The help's page on the command line and the manual page show the same four.
    const std::string help = ReadAll(fs::path(QUENDRIL_SOURCE_DIR) / "help/topics/command-line.html");
    std::string manual = ReadAll(fs::path(QUENDRIL_SOURCE_DIR) / "cli/quendril-cli.1");
    for (size_t at = 0; (at = manual.find("\\-", at)) != std::string::npos; ++at) manual.replace(at, 2, "-");
    for (const auto& args : examples) {
        std::string line = "quendril-cli";
        for (const std::string& a : args) line += " " + a;
        EXPECT_NE(help.find("<pre>" + line + "</pre>"), std::string::npos) << line;
        EXPECT_NE(manual.find(".B " + line + "\n"), std::string::npos) << line;
    }
}

} // namespace
