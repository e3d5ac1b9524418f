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
