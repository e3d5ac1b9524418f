// The built program as a player starts it: a second argument or an option
// prints the usage and ends it without a window; a save it cannot walk, a
// FIFO or a folder leaves it running with its message.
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

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "savebuilder.h"

namespace
{
void WriteBytes(const std::string& path, const savebuilder::Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A copy of the program named `name` in a fresh folder, with its own
// settings file, which names an existing game folder: started there, the
// program asks nothing before it opens its file. Its windows carry its name
// as their instance name. Empty when it could not be made.
std::string ProgramCopy(const std::string& folder, const std::string& name)
{
    const std::string dir = testing::TempDir() + "irvlse_" + folder + "_" + std::to_string(getpid());
    if (std::system(("mkdir -p '" + dir + "/game' && cp '" IRVLSE_PROGRAM "' '" + dir + "/" + name + "'")
                        .c_str()) != 0)
        return std::string();
    std::ofstream(dir + "/" + name + ".ini") << "MainFolder=" << dir << "/game\n";
    return dir + "/" + name;
}

// The names of the windows on the display.
std::string WindowNames()
{
    std::string names;
    FILE* out = popen("timeout 10 xwininfo -root -tree 2>/dev/null", "r");
    char line[1024];
    while (out && fgets(line, sizeof line, out))
        names += line;
    if (out)
        pclose(out);
    return names;
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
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
    const std::string program = ProgramCopy("strange", "irvlse");
    ASSERT_FALSE(program.empty());
    const std::string dir = program.substr(0, program.rfind('/'));
    // All at once: each has a few seconds to crash, then timeout ends it (124).
    std::string script;
    for (size_t i = 0; i < std::size(saves); ++i)
    {
        const std::string file = dir + "/" + std::to_string(i) + ".irvx";
        WriteBytes(file, saves[i].Bytes);
        script += "(timeout 4 '" + program + "' '" + file + "' >/dev/null 2>&1; echo $? >'" + file +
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

namespace
{
// The program started in the background on one file, its output dropped.
// Ended with the object when it still runs.
class Started
{
public:
    Started(const std::string& program, const std::string& file)
    {
        // Made before the fork: the child only opens, duplicates and execs.
        const char* const argv[] = {program.c_str(), file.c_str(), nullptr};
        Pid = fork();
        if (Pid == 0)
        {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execv(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
    }
    ~Started() { End(); }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Ok() const { return Pid > 0; }
    // Not ended since it started.
    bool Running()
    {
        if (Ok() && !Reaped && waitpid(Pid, nullptr, WNOHANG) == Pid)
            Reaped = true;
        return Ok() && !Reaped;
    }
    void End()
    {
        if (!Running())
            return;
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
        Reaped = true;
    }

private:
    pid_t Pid = -1;
    bool Reaped = false;
};
}

// Started on a FIFO or a folder, the program comes up and says that it
// cannot open it: the open neither waits for a writer nor reads a folder.
TEST(CommandLine, TheProgramStartedOnAFifoOrAFolderShowsWhyItCannotOpenIt)
{
    if (std::system("command -v xwininfo >/dev/null") != 0)
        GTEST_SKIP() << "xwininfo (x11-utils) is needed to see the program's windows";
    struct Run
    {
        const char* Program;   // the instance name of its windows
        const char* File;
    };
    const Run runs[] = {{"irvlse-fifo", "fifo.irvx"}, {"irvlse-folder", "folder.irvx"}};
    std::string dir;
    for (const Run& r : runs)
    {
        const std::string program = ProgramCopy("special", r.Program);
        ASSERT_FALSE(program.empty());
        dir = program.substr(0, program.rfind('/'));
    }
    ASSERT_EQ(mkfifo((dir + "/fifo.irvx").c_str(), 0644), 0);
    ASSERT_EQ(mkdir((dir + "/folder.irvx").c_str(), 0755), 0);

    // Both at once, each ended by the test once its windows were looked for.
    std::unique_ptr<Started> started[std::size(runs)];
    for (size_t i = 0; i < std::size(runs); ++i)
    {
        started[i] = std::make_unique<Started>(dir + "/" + runs[i].Program, dir + "/" + runs[i].File);
        ASSERT_TRUE(started[i]->Ok());
    }
    const auto box = [](const Run& r) { return std::string("\"Load error\": (\"") + r.Program + "\""; };
    // The main window is the program's one window without a title: it is
    // made with none, and a load that fails leaves it so.
    const auto window = [](const Run& r) { return std::string("(has no name): (\"") + r.Program + "\" \"IrvlSE\")"; };
    // Until both boxes show or a program ends; a program that never shows
    // its box fails the test after the last look (a minute of looks).
    std::string names;
    for (int looks = 600; looks > 0; --looks)
    {
        names = WindowNames();
        if (Count(names, box(runs[0])) && Count(names, box(runs[1])))
            break;
        if (!started[0]->Running() || !started[1]->Running())
            break;
        usleep(100000);
    }
    for (size_t i = 0; i < std::size(runs); ++i)
    {
        SCOPED_TRACE(runs[i].File);
        // The main window came up, then the box, and the program waits there.
        EXPECT_EQ(Count(names, window(runs[i])), 1u) << names;
        EXPECT_EQ(Count(names, box(runs[i])), 1u) << names;
        EXPECT_TRUE(started[i]->Running()) << "the program ended by itself or crashed";
        started[i]->End();
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}
