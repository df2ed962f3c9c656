// Compressed support files: names and contents restored from files made by Debian's
// mscompress, in its own form and in the COMPRESS -r form with the stored last character.
#include "fixture.h"
#include "install/lzexpand.h"
#include "install/verinstall.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

uint32_t InstallInto(const std::string& dir, const std::string& srcDir, const std::string& name, std::string& tmp)
{
    int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    uint32_t r = win::VerInstallFile(win::ViffForceInstall, name, name, srcDir, fd, "", tmp);
    close(fd);
    return r;
}

struct Form {
    const char* label;
    const char* original;   // the name before compression
    const char* compressed; // the name on the disk
    bool rForm;             // COMPRESS -r (stored character) rather than mscompress
};
void PrintTo(const Form& f, std::ostream* os) { *os << f.label; }

const Form kForms[] = {
    {"mscompress", "INSTALL1.DLL", "INSTALL1.DLL_", false},
    {"compress_r", "INSTALL1.DLL", "INSTALL1.DL_", true},
    {"compress_r_lower_case", "install1.dll", "install1.dl_", true},
};

class Expansion : public ::testing::TestWithParam<std::tuple<Form, const char*>> {};

TEST_P(Expansion, RestoresNameAndContent)
{
    const auto& [form, kind] = GetParam();
    fx::TempFolder src, dst;
    std::string payload = fx::Payload(kind);
    fx::WriteFile(src.path() + "/" + form.original, payload);
    std::string packed = form.rForm ? fx::CompressR(src.path(), form.original)
                                    : fx::MsCompress(src.path(), form.original);
    ASSERT_EQ(packed, src.path() + "/" + form.compressed);

    EXPECT_EQ(win::GetExpandedName(packed), src.path() + "/" + form.original);

    // Installed by the name it had before compression, as the bootstrap asks for it.
    std::string tmp;
    EXPECT_EQ(InstallInto(dst.path(), src.path() + "/", form.original, tmp), 0u);
    EXPECT_EQ(fx::ReadFile(dst.path() + "/" + form.original), payload);
    EXPECT_EQ(fx::ListDir(dst.path()), std::vector<std::string>{form.original});
    EXPECT_EQ(tmp, "");
}

INSTANTIATE_TEST_SUITE_P(Forms, Expansion,
                         ::testing::Combine(::testing::ValuesIn(kForms), ::testing::Values("empty", "text", "mixed")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param);
                         });

TEST(ExpandedName, OtherFilesKeepTheirNames)
{
    fx::TempFolder d;
    const std::string plain = d.path() + "/INSTAB.DL_"; // ends in "_" but is not compressed
    fx::WriteFile(plain, "SZDD but not the signature");
    EXPECT_EQ(win::GetExpandedName(plain), plain);
    EXPECT_EQ(win::GetExpandedName(d.path() + "/MISSING.DL_"), d.path() + "/MISSING.DL_");
    // Compressed, but renamed so that it no longer ends in "_": nothing to restore.
    fx::WriteFile(d.path() + "/LIB.DLL", fx::Payload("text"));
    std::string packed = fx::CompressR(d.path(), "LIB.DLL");
    std::string renamed = d.path() + "/LIBRARY.BIN";
    ASSERT_EQ(rename(packed.c_str(), renamed.c_str()), 0);
    EXPECT_EQ(win::GetExpandedName(renamed), renamed);
}

// A damaged compressed file is a source that cannot be read: nothing arrives, no temporary
// copy is left behind.
struct Damage {
    const char* label;
    size_t keep;        // bytes of the compressed file kept (0: all)
    int lengthIncrease; // added to the expanded length in the header
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsNotInstalled)
{
    const Damage& dmg = GetParam();
    fx::TempFolder src, dst;
    fx::WriteFile(src.path() + "/INSTALL1.DLL", fx::Payload("mixed"));
    std::string packed = fx::ReadFile(fx::CompressR(src.path(), "INSTALL1.DLL"));
    if (dmg.keep) packed.resize(dmg.keep);
    if (dmg.lengthIncrease) packed[10] = static_cast<char>(static_cast<unsigned char>(packed[10]) + dmg.lengthIncrease);
    fx::WriteFile(src.path() + "/INSTALL1.DL_", packed);

    std::string tmp;
    EXPECT_EQ(InstallInto(dst.path(), src.path() + "/", "INSTALL1.DLL", tmp), win::VifCannotReadSrc);
    EXPECT_EQ(fx::ListDir(dst.path()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFile,
                         ::testing::Values(Damage{"truncated_data", 5000, 0}, Damage{"header_only", 14, 0},
                                           Damage{"header_cut", 11, 0}, Damage{"length_too_long", 0, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
