// The program's command line: what it starts, what it refuses, and that the
// help and a refused command line leave the device root alone.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

// Puts a program name in front, because argv[0] is never an option. The pointer array ends with
// this call, so the returned CommandLine must not refer to it.
CommandLine Parse(std::initializer_list<const char*> args)
{
    std::vector<const char*> argv = {"tmate"};
    argv.insert(argv.end(), args);
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// An unknown option is refused even next to --help, while --help wins over running and over
// setting the password. --device-root takes the next argument as it is but refuses an empty one,
// in both spellings. Option names must match in full, so a longer name that merely begins like a
// known one is unknown.
TEST(CommandLineTest, TakesItsOptionsAndRefusesEverythingElse)
{
    struct Case {
        std::initializer_list<const char*> args;
        Action action;
        std::string problem;
    };
    const Case cases[] = {
        {{}, Action::Run, ""},
        {{"--device-root", "/tmp/d"}, Action::Run, ""},
        {{"--device-root=/tmp/d"}, Action::Run, ""},
        {{"--device-root", "--help"}, Action::Run, ""},  // a folder may be called anything
        {{"--device-root", "/tmp/d", "--set-settings-password"}, Action::SetSettingsPassword, ""},
        {{"--help"}, Action::Help, ""},
        {{"-h", "--device-root", "/tmp/d"}, Action::Help, ""},
        {{"--set-settings-password", "--help"}, Action::Help, ""},
        {{"--bogus"}, Action::Refuse, "unknown option --bogus"},
        {{"--help", "--bogus"}, Action::Refuse, "unknown option --bogus"},
        {{"-platform", "offscreen"}, Action::Refuse, "unknown option -platform"},
        {{"--device-root"}, Action::Refuse, "--device-root needs a folder"},
        {{"--device-root", ""}, Action::Refuse, "--device-root needs a folder"},
        {{"--device-root="}, Action::Refuse, "--device-root needs a folder"},
        {{"/tmp/d"}, Action::Refuse, "unexpected argument /tmp/d"},
        {{"--set-settings-password-x"}, Action::Refuse, "unknown option --set-settings-password-x"},
    };
    for (const Case& c : cases) {
        // Joins the arguments into one line, so that a failure shows which case it belongs to.
        std::string line;
        for (const char* arg : c.args)
            line += std::string(" ") + arg;
        const CommandLine parsed = Parse(c.args);
        EXPECT_EQ(parsed.GetAction(), c.action) << line;
        EXPECT_EQ(parsed.Problem(), c.problem) << line;
    }
}

TEST(CommandLineTest, TheHelpNamesEveryOption)
{
    const std::string help = CommandLine::HelpText();
    for (const char* option : {"--device-root DIR", "--set-settings-password", "--help", "TMATE_DEVICE_ROOT"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The program itself, started as a user would start it, on a home folder of
// its own.
class ProgramCommandLineTest : public ::testing::Test {
protected:
    // An exit code of -1 stands for a program that crashed or didn't end in time.
    struct Run {
        int exitCode = -1;
        std::string out, err;
    };

    // Runs the real program with HOME and XDG_DATA_HOME inside the temporary folder, so it can't
    // touch the user's own data. TMATE_DEVICE_ROOT is removed, so that a value set on the test
    // machine can't steer the result.
    Run Start(const QStringList& args, bool withDisplay = true)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.remove("TMATE_DEVICE_ROOT");
        // All three variables go first, so that a run without a display can't find the desktop of
        // the test machine. The offscreen platform is then put back for the other runs.
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(display);
        if (withDisplay)
            env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(TMATE_PROGRAM_PATH, args);
        Run run;
        // After a minute the program is killed. The second wait lets it really end before the
        // QProcess object is destroyed.
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return run;
        }
        // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned
        // into -1.
        run.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        run.out = program.readAllStandardOutput().toStdString();
        run.err = program.readAllStandardError().toStdString();
        return run;
    }

    // Nothing was made in the home folder: no device root, no settings.
    void ExpectHomeUntouched(const std::string& what) const
    {
        EXPECT_TRUE(std::filesystem::is_empty(home.path().toStdString())) << what;
    }

    // Each test gets its own folder, deleted with the fixture. Runs within one test share it,
    // which is why it is checked after each of them.
    QTemporaryDir home;
};

// Both spellings print exactly HelpText() and exit with 0. With a device root named as well, the
// folder "device" must not be created either.
TEST_F(ProgramCommandLineTest, HelpPrintsTheOptionsAndChangesNothing)
{
    for (const QString help : {"--help", "-h"}) {
        const Run run = Start({help});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, CommandLine::HelpText());
        ExpectHomeUntouched(help.toStdString());
    }
    const Run rooted = Start({"--device-root", home.filePath("device"), "--help"});
    EXPECT_EQ(rooted.exitCode, 0);
    ExpectHomeUntouched("--help with a device root");
}

// The problem and the help go to the error stream, and standard output stays empty. In the last
// case the device root is valid and only the extra argument is wrong, yet nothing may be created.
TEST_F(ProgramCommandLineTest, AWrongCommandLineIsRefusedWithTheHelp)
{
    struct Case {
        QStringList args;
        std::string problem;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--device-root"}, "--device-root needs a folder"},
        {{"--device-root", home.filePath("device"), "extra"}, "unexpected argument extra"},
    };
    for (const Case& c : cases) {
        const Run run = Start(c.args);
        EXPECT_NE(run.exitCode, 0) << c.problem;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(CommandLine::HelpText()), std::string::npos) << c.problem;
        EXPECT_EQ(run.out, "") << c.problem;
        ExpectHomeUntouched(c.problem);
    }
}

// Exit code 2, with a message that gives an xvfb-run command containing the path the program was
// started by. The named device root must not have been created by then.
TEST_F(ProgramCommandLineTest, WithoutADisplayItSaysHowToStartIt)
{
    const Run run = Start({"--device-root", home.filePath("device")}, false);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("needs a graphical display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::string("xvfb-run -a ") + TMATE_PROGRAM_PATH), std::string::npos) << run.err;
    ExpectHomeUntouched("no display");
}

}  // namespace
