// A PDF file the user named is replaced only by a complete printout: refused targets are left
// alone before anything is opened, a failed job or write leaves the old file as it was, and
// nothing of the attempt stays behind in the folder.
#include "report/pay_chart.h"
#include "report/print_jobs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quendril::report {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, which goes away with the fixture. The helpers read
// names, content and mode straight from the file system, so a test compares what is really on disk
// with what it put there and does not rely on what WritePdfFile returned.
class PdfFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string Path(const std::string& name) const
    {
        return dir_.filePath(QString::fromStdString(name)).toStdString();
    }
    // Every name in the folder, hidden ones included (a temporary file would be hidden).
    QStringList Entries() const
    {
        // QDir::System is needed for the FIFO and the dangling link, which Qt otherwise leaves out
        // of a listing. Sorting by name makes two listings comparable with ==.
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    static std::string Content(const std::string& file)
    {
        QFile f(QString::fromStdString(file));
        // The marker keeps a file that cannot be opened apart from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<unreadable>");
    }
    // Returns void because ASSERT_* needs that; a failure here ends only this helper, not the
    // calling test. The explicit chmod after writing makes the mode exact whatever the umask is.
    static void Write(const std::string& file, const std::string& text, mode_t mode)
    {
        QFile f(QString::fromStdString(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), qint64(text.size()));
        f.close();
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    }
    static mode_t Mode(const std::string& file)
    {
        struct stat st {};
        // Masking with 07777 drops the file type bits, so a regular file's 0100640 compares as
        // 0640. stat follows links, and a path that cannot be examined gives 0.
        return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    // The returned job keeps the pointer, so the bool must outlive it. The flag is set before
    // printing starts: it tells that the job was called, not that it succeeded.
    static PrintJob Chart(bool* ran = nullptr)
    {
        return [ran](QPagedPaintDevice& d, QString* e) {
            if (ran) *ran = true;
            return PrintPayChart(d, ComposePayChart(ChartKind::ActiveDuty, false, ""), false, e);
        };
    }

    QTemporaryDir dir_;
};

struct Refused {
    const char* name;
    // A function rather than a path, because the folder exists only once the fixture has been
    // built.
    std::function<std::string(const std::string& dir)> make; // makes the target, returns its path
    const char* reason;
    // Compared without following links, so a link has to be listed as symlink whatever it leads
    // to.
    fs::file_type left; // what the path still is afterwards
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refused;
// without it a failing case would be shown as raw bytes.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedTargetTest : public PdfFileTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedTargetTest, IsLeftAloneAndNothingIsWritten)
{
    const std::string dir = dir_.path().toStdString();
    const std::string target = GetParam().make(dir);
    // Taken after make, so the target itself is in both listings and only something added or
    // removed by WritePdfFile makes them differ.
    const QStringList before = Entries();
    bool ran = false;
    QString error;
    EXPECT_FALSE(WritePdfFile(QString::fromStdString(target), LetterSheet(), Chart(&ran), &error));
    // The refusal has to come before the job is called, not after a printout has been made and
    // thrown away.
    EXPECT_FALSE(ran);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write the PDF file"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << error.toStdString();
    EXPECT_EQ(Entries(), before);
    // An empty name is no path to look up, so the left value of that case is not compared.
    if (!target.empty()) {
        EXPECT_EQ(fs::symlink_status(target).type(), GetParam().left);
    }
    // fs::status looks at the device itself. Run as root, a writer that renamed its finished file
    // over the link's destination would have turned /dev/null into a regular file.
    EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character);
}

// The lambda at the end turns each name into part of the test's name, so names must be unique and
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Targets, RefusedTargetTest,
                         ::testing::Values(Refused{"EmptyName", [](const std::string&) { return std::string(); },
                                                   "no file name given", fs::file_type::none},
                                           Refused{"Folder",
                                                   [](const std::string& d) {
                                                       fs::create_directory(d + "/out.pdf");
                                                       return d + "/out.pdf";
                                                   },
                                                   "it is a folder", fs::file_type::directory},
                                           Refused{"NameEndingInASlash",
                                                   [](const std::string& d) { return d + "/new/"; },
                                                   "it names a folder", fs::file_type::not_found},
                                           Refused{"Fifo",
                                                   [](const std::string& d) {
                                                       ::mkfifo((d + "/out.pdf").c_str(), 0600);
                                                       return d + "/out.pdf";
                                                   },
                                                   "pipe (FIFO)", fs::file_type::fifo},
                                           Refused{"LinkToADevice",
                                                   [](const std::string& d) {
                                                       fs::create_symlink("/dev/null", d + "/out.pdf");
                                                       return d + "/out.pdf";
                                                   },
                                                   "it is a device", fs::file_type::symlink},
                                           Refused{"LinkToNothing",
                                                   [](const std::string& d) {
                                                       // gone.pdf is never created, so the link dangles;
                                                       // symlink_status still reports the link itself.
                                                       fs::create_symlink(d + "/gone.pdf", d + "/out.pdf");
                                                       return d + "/out.pdf";
                                                   },
                                                   "leads to no file", fs::file_type::symlink}),
                         [](const auto& info) { return std::string(info.param.name); });

// Writes past this many bytes fail with EFBIG, as on a full disk, for the calls made while it
// lives (root included: the limit binds every process).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process. It has to be ignored before the limit is lowered,
        // so that an oversized write returns an error instead.
        savedSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit goes down. The hard limit stays, which lets the destructor raise the
        // soft one again without privileges.
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        // Last, once the old limit is back, so that no write can meet the low limit with the
        // signal active.
        std::signal(SIGXFSZ, savedSignal_);
    }
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    void (*savedSignal_)(int) = nullptr;
    bool ok_ = false;
};

TEST_F(PdfFileTest, AFailedWriteOrJobLeavesTheOldFileAsItWas)
{
    const std::string pdf = Path("report.pdf");
    Write(pdf, "the old printout", 0640);
    QString error;
    {
        // The block ends the limit before the checks below. The chart's PDF must be larger than
        // 2048 bytes for the write to fail.
        FileSizeLimit limit(2048);
        // Without the limit in force the write would succeed and the test would say nothing about
        // failures.
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(WritePdfFile(QString::fromStdString(pdf), LetterSheet(), Chart(), &error));
    }
    // This is the system's text for EFBIG, so the reason comes from the failed write itself.
    EXPECT_TRUE(error.contains(QStringLiteral("File too large"))) << error.toStdString();
    EXPECT_EQ(Content(pdf), "the old printout");
    EXPECT_EQ(Mode(pdf), mode_t(0640));
    EXPECT_EQ(Entries(), QStringList{"report.pdf"});

    // A job that fails on its own (here before printing anything) gives its own reason.
    EXPECT_FALSE(WritePdfFile(
        QString::fromStdString(pdf), LetterSheet(),
        [](QPagedPaintDevice&, QString* e) {
            *e = QStringLiteral("Cannot create Print.pge");
            return false;
        },
        &error));
    // error still held the text of the failed write, so equality also shows that the job's reason
    // replaced it with nothing added.
    EXPECT_EQ(error, QStringLiteral("Cannot create Print.pge"));
    EXPECT_EQ(Content(pdf), "the old printout");
    EXPECT_EQ(Entries(), QStringList{"report.pdf"});

    // A new file that cannot be written completely is not left behind either.
    {
        FileSizeLimit limit(2048);
        EXPECT_FALSE(WritePdfFile(QString::fromStdString(Path("new.pdf")), LetterSheet(), Chart(), &error));
    }
    EXPECT_EQ(Entries(), QStringList{"report.pdf"});
}

TEST_F(PdfFileTest, ACompletePrintoutReplacesTheFileAndKeepsItsPermissions)
{
    const std::string pdf = Path("report.pdf");
    // 0604 is an unlikely default: neither 0600, as temporary files often have, nor the common
    // 0644 would pass the check below.
    Write(pdf, "the old printout", 0604);
    QString error;
    ASSERT_TRUE(WritePdfFile(QString::fromStdString(pdf), LetterSheet(), Chart(), &error)) << error.toStdString();
    EXPECT_EQ(Content(pdf).substr(0, 5), "%PDF-");
    EXPECT_EQ(Mode(pdf), mode_t(0604));
    EXPECT_EQ(Entries(), QStringList{"report.pdf"});

    // A new file gets the permissions any new file gets.
    const mode_t mask = ::umask(027);
    // EXPECT rather than ASSERT, so that the umask, which belongs to the whole process, is put
    // back even when this fails.
    EXPECT_TRUE(WritePdfFile(QString::fromStdString(Path("new.pdf")), LetterSheet(), Chart(), &error));
    ::umask(mask);
    // 0666 without the bits of umask 027 leaves 0640.
    EXPECT_EQ(Mode(Path("new.pdf")), mode_t(0640));
}

TEST_F(PdfFileTest, ALinkIsFollowedAndStaysALink)
{
    fs::create_directory(Path("real"));
    const std::string real = Path("real/report.pdf");
    Write(real, "the old printout", 0600);
    fs::create_symlink(real, Path("latest.pdf"));
    QString error;
    ASSERT_TRUE(WritePdfFile(QString::fromStdString(Path("latest.pdf")), LetterSheet(), Chart(), &error))
        << error.toStdString();
    // Renaming the new file onto the link's own path would have left a regular file here and the
    // old printout in real/.
    EXPECT_TRUE(fs::is_symlink(Path("latest.pdf")));
    EXPECT_EQ(fs::read_symlink(Path("latest.pdf")), fs::path(real));
    EXPECT_EQ(Content(real).substr(0, 5), "%PDF-");
    EXPECT_EQ(Mode(real), mode_t(0600));
    // The real file's folder is listed too, since leftovers beside the link's destination would
    // not show in the outer folder.
    const QDir realFolder(QString::fromStdString(Path("real")));
    EXPECT_EQ(realFolder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"report.pdf"});
}

} // namespace
} // namespace quendril::report
