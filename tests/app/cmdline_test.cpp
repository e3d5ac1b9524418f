// The built program refuses a second argument or an option: it prints the
// usage and ends without a window.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace
{
// Runs the program with these arguments; its exit status and what it printed.
std::pair<int, std::string> RunProgram(const std::string& args)
{
    const std::string cmd = "timeout 60 '" IRVLSE_PROGRAM "' " + args + " 2>&1";
    FILE* out = popen(cmd.c_str(), "r");
    std::string text;
    char buf[256];
    while (out && fgets(buf, sizeof buf, out))
        text += buf;
    const int status = out ? pclose(out) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}
}

TEST(CommandLine, TwoArgumentsOrAnOptionPrintTheUsage)
{
    struct Case
    {
        const char* Args;
        const char* Error;
    };
    const Case cases[] = {
        {"a.irvx b.irvx", "Unexpected parameter 'b.irvx'"},
        {"/tmp/a.irvx /tmp/b.irvx", "Unexpected parameter '/tmp/b.irvx'"},
        {"-x", "Unknown option 'x'"},
        {"--help", "Unknown long option 'help'"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Args);
        const auto [status, text] = RunProgram(c.Args);
        // Ended by itself (timeout would give 124), not successfully.
        EXPECT_NE(status, 0);
        EXPECT_NE(status, 124);
        EXPECT_NE(text.find(c.Error), std::string::npos) << text;
        EXPECT_NE(text.find("Usage: irvlse [input file]"), std::string::npos) << text;
    }
}

#include <fstream>
#include <random>

#include "savebuilder.h"

namespace
{
void WriteBytes(const std::string& path, const savebuilder::Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
}

// The built program, as a player starts it, on saves it cannot fully walk:
// it shows its boxes and keeps running, whatever its build switched off.
TEST(CommandLine, TheProgramKeepsRunningOnStrangeSaves)
{
    namespace sb = savebuilder;
    const sb::Built full = sb::Build(sb::SmallSave());
    const auto cut = [&](uint32_t n) { return sb::Bytes(full.Data.begin(), full.Data.begin() + n); };
    sb::Save heroes = sb::SmallSave();
    heroes.Sides[0].List2[0].HeroCountOverride = 0x7FFFFFFF;
    sb::Bytes noise(4096);
    std::mt19937 rng(3);
    for (uint8_t& b : noise)
        b = uint8_t(rng());

    const struct
    {
        const char* Name;
        sb::Bytes Bytes;
    } saves[] = {
        {"cut in a unit", cut(full.Sides[0].Units[1].Data + 7)},
        {"cut in the types", cut(full.Types[2].Data + 3)},
        {"hero count past the end", sb::Build(heroes).Data},
        {"noise", noise},
    };
    const std::string dir = testing::TempDir() + "irvlse_strange_" + std::to_string(getpid());
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    // All at once: each has a few seconds to crash, then timeout ends it (124).
    std::string script;
    for (size_t i = 0; i < std::size(saves); ++i)
    {
        const std::string file = dir + "/" + std::to_string(i) + ".irvx";
        WriteBytes(file, saves[i].Bytes);
        script += "(timeout 4 '" IRVLSE_PROGRAM "' '" + file + "' >/dev/null 2>&1; echo $? >'" + file +
                  ".status') & ";
    }
    ASSERT_EQ(std::system((script + "wait").c_str()), 0);
    for (size_t i = 0; i < std::size(saves); ++i)
    {
        std::ifstream in(dir + "/" + std::to_string(i) + ".irvx.status");
        int status = -1;
        in >> status;
        EXPECT_EQ(status, 124) << saves[i].Name << ": the program ended by itself or crashed";
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}
