// The platform layer as it is on this system.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "appsupport.h"
#include "filefixture.h"
#include "platform.h"


// Only "/" separates folder and file. A backslash stays part of the name, and a slash at the very
// start leaves an empty folder rather than "/". For example, "/home/p/saves/game.irvx" splits at
// its last slash into "game.irvx" and "/home/p/saves".
TEST(Platform, PathsSplitAtTheLastSlash)
{
    struct Case
    {
        const char* Path;
        const char* File;
        const char* Folder;
    };
    const Case cases[] = {
        {"/home/p/saves/game.irvx", "game.irvx", "/home/p/saves"},
        {"game.irvx", "game.irvx", ""},
        {"/game.irvx", "game.irvx", ""},
        {"a\\b.irvx", "a\\b.irvx", ""},
        {"", "", ""},
    };
    // The cases below assume "/" as the separator, so it is checked first.
    EXPECT_EQ(Text(Platform::PathSep()), "/");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(Text(Platform::FileNameOf(c.Path)), c.File);
        EXPECT_EQ(Text(Platform::FolderOf(c.Path)), c.Folder);
    }
}

TEST(Platform, DefaultGameFoldersInOrder)
{
    const wxArrayString folders = Platform::DefaultGameFolders();
    // The size is asserted, not expected, so that indexing up to [3] cannot run past the end.
    ASSERT_EQ(folders.size(), 4u);
    EXPECT_EQ(Text(folders[0]), "/opt/Quillmark/Ironvale");
    EXPECT_EQ(Text(folders[1]), "/usr/local/games/Quillmark/Ironvale");
    EXPECT_EQ(Text(folders[2]), "/opt/Ironvale");
    EXPECT_EQ(Text(folders[3]), "/usr/local/games/Ironvale");
}

TEST(Platform, TheSettingsFileIsNamedAfterTheProgram)
{
    struct Case
    {
        const char* Program;
        const char* Settings;
    };
    // Only the extension of the file name is replaced. "irvlse" has no dot and gets ".ini" added,
    // while "irv.lse.bin" loses only ".bin" and becomes "irv.lse.ini".
    const Case cases[] = {
        {"/usr/bin/irvlse", "/usr/bin/irvlse.ini"},
        {"/opt/ed.v2/irvlse", "/opt/ed.v2/irvlse.ini"},   // the folder's dot is not cut
        {"/opt/ed/irvlse.bin", "/opt/ed/irvlse.ini"},
        {"/opt/ed/irv.lse.bin", "/opt/ed/irv.lse.ini"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(Platform::SettingsPathFor(c.Program)), c.Settings) << c.Program;

    // The running program's real path, not argv[0].
    char real[PATH_MAX];
    // realpath resolves the /proc link to the running executable, so the expected settings path
    // follows the binary itself.
    ASSERT_TRUE(realpath("/proc/self/exe", real));
    EXPECT_EQ(Text(Platform::SettingsPath()), std::string(real) + ".ini");
}

// SetSwitchChars leaves "-" as the only option start, so an absolute path parses as the one
// optional parameter. "-x" fails as an unknown option, and "a b" fails because only one parameter
// is described.
TEST(Platform, OnlyADashStartsAnOption)
{
    static const wxCmdLineEntryDesc desc[] = {
        {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
         wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    struct Case
    {
        const char* Line;
        int Result;   // 0: parsed
        const char* Param;
    };
    const Case cases[] = {
        {"/home/p/game.irvx", 0, "/home/p/game.irvx"},
        {"", 0, nullptr},
        {"-x", 1, nullptr},
        {"a b", 1, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Line);
        wxCmdLineParser parser(wxString(c.Line));
        parser.SetDesc(desc);
        Platform::SetSwitchChars(parser);
        const int result = parser.Parse(false);
        // Any nonzero result from Parse is folded to 1, so the cases need only say parsed or not.
        EXPECT_EQ(result == 0 ? 0 : 1, c.Result);
        // A null Param skips the parameter checks, so the count is asserted only where a parameter
        // is expected.
        if (c.Param)
        {
            ASSERT_EQ(parser.GetParamCount(), 1u);
            EXPECT_EQ(Text(parser.GetParam(0)), c.Param);
        }
    }
}

TEST(Platform, TheHelpControllerKeepsItsFileAndSucceeds)
{
    CHelpController help;
    EXPECT_TRUE(help.Initialize("IrvlSE"));
    EXPECT_EQ(Text(help.GetFile()), "IrvlSE");
}

TEST(Platform, AWholeRegularFileIsReadUpToTheLimit)
{
    TempDir dir;
    const wxString file = dir / "ten";
    const savebuilder::Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xff};
    ASSERT_TRUE(WriteBytesTo(file, ten));
    ASSERT_TRUE(WriteBytesTo(dir / "empty", {}));

    // The vector is pre-filled so that a success is seen to replace its contents rather than
    // append to them.
    std::vector<unsigned char> bytes = {7};
    // The limit is inclusive: a 10-byte file with limit 10 is read whole, and an empty file with
    // limit 0 succeeds and leaves the vector empty.
    EXPECT_TRUE(Platform::ReadRegularFile(file, 10, bytes));
    EXPECT_EQ(bytes, ten);
    EXPECT_TRUE(Platform::ReadRegularFile(dir / "empty", 0, bytes));
    EXPECT_TRUE(bytes.empty());

    // One byte more than allowed, no file and no regular file: nothing.
    struct Case
    {
        wxString Path;
        int Error;
    };
    const SpecialFiles special(dir.Path(), "folder");
    ASSERT_TRUE(special.Made);
    // The 10-byte file with limit 9 gives EFBIG. Each failure must also leave the vector empty.
    const Case refused[] = {
        {file, EFBIG}, {dir / "none", ENOENT}, {special.Fifo, EINVAL}, {special.Folder, EISDIR},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(Text(c.Path));
        // bytes and errno are reset on every pass, so each expectation reflects this call alone.
        bytes = {7};
        errno = 0;
        HangGuard guard(2);
        EXPECT_FALSE(Platform::ReadRegularFile(c.Path, 9, bytes));
        EXPECT_EQ(errno, c.Error);
        EXPECT_TRUE(bytes.empty());
    }
}

TEST(Platform, AFileIsReadToItsEndWhateverLengthItTells)
{
    // sysfs tells 4096 bytes and holds fewer, /proc tells 0 and holds more.
    std::string notRun;
    for (const char* path : {"/sys/devices/system/cpu/online", "/proc/version"})
    {
        SCOPED_TRACE(path);
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A path that is missing or empty here is collected and reported in the skip at the end,
        // instead of failing the test.
        if (!in.is_open() || whole.empty())
        {
            notRun += std::string("\n  ") + path;
            continue;
        }
        std::vector<unsigned char> bytes;
        errno = 0;
        EXPECT_TRUE(Platform::ReadRegularFile(path, 1 << 20, bytes)) << std::strerror(errno);
        EXPECT_EQ(bytes, whole);
        // One that tells more than the limit is refused unread; one that
        // tells less is bounded by what it holds.
        struct stat st = {};
        ASSERT_EQ(stat(path, &st), 0);
        // A sysfs file may report 4096 bytes while holding only a few. A limit equal to what it
        // holds is then refused by the reported size, so that check is only made when the reported
        // size fits.
        if (uint64_t(st.st_size) <= whole.size())
        {
            EXPECT_TRUE(Platform::ReadRegularFile(path, whole.size(), bytes));
            EXPECT_EQ(bytes, whole);
        }
        bytes = {7};
        // whole is known to be non-empty at this point, so subtracting one cannot wrap. A /proc
        // file reports size 0, so its EFBIG must come from the bytes actually read.
        EXPECT_FALSE(Platform::ReadRegularFile(path, whole.size() - 1, bytes));
        EXPECT_EQ(errno, EFBIG);
        EXPECT_TRUE(bytes.empty());
    }
    if (!notRun.empty())
        GTEST_SKIP() << "not readable here:" << notRun;
}

TEST(Platform, AFailedReadGivesTheSystemsReason)
{
    TempDir dir;
    const wxString file = dir / "ten";
    ASSERT_TRUE(WriteBytesTo(file, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    for (const int error : {EIO, ENXIO})
    {
        SCOPED_TRACE(error);
        std::vector<unsigned char> bytes = {7};
        // The 0 lets no Read step through before the injected failure. The check at 470 then
        // confirms that the failure was consumed.
        Platform::FailFileStep(Platform::EFileStep::Read, 0, error);
        errno = 0;
        EXPECT_FALSE(Platform::ReadRegularFile(file, 100, bytes));
        EXPECT_EQ(errno, error);
        EXPECT_TRUE(bytes.empty());
        EXPECT_FALSE(Platform::FileStepFailurePending());
    }
    // Clears any armed failure, so it cannot reach later calls or tests.
    Platform::ClearFileStepFailure();

    // A file the system fails to read: its own memory from address 0.
    if (!wxFileExists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem";
    std::vector<unsigned char> bytes = {7};
    errno = 0;
    EXPECT_FALSE(Platform::ReadRegularFile("/proc/self/mem", 100, bytes));
    EXPECT_EQ(errno, EIO);
    EXPECT_TRUE(bytes.empty());
}
