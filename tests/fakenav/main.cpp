// A stand-in for the outside navigation program, for the tests and for
// trying the program by hand. It watches the exchange folder, answers the
// requests there as the navigation program does, and speaks our notification
// channel: it announces itself in "navigator.pid" and reads (and deletes)
// "currentstate.msg".
//
//   tmate_fakenav --exchange DIR [KEY=VALUE ...]
//
// To try the program by hand, copy it to the device root as
// "Program Files/fleet navigator 5/Navigator.exe"; the program starts it
// with the exchange folder "My Documents/tb-navi.remote" of that root.
//
// Its answers come from "fakenav.conf" (KEY=VALUE lines) in its own folder,
// then from the KEY=VALUE arguments:
//   StartNavigationResult      number, or "none" for never answering (0)
//   StartNavigationResultDesc  text ("Navigation started")
//   GPSResult                  number, or "none" for never answering (1)
//   GPSResultDesc              text ("OK")
//   Latitude, Longitude        millionths of a degree (50111855, 8652527)
//   DistanceToTarget           number, or "none" to leave the line out (120)
//   TimeToTarget               number (5)
//   Presence                   "N": never announce itself (Y)
//   Log                        a file that gets one line per request/message
//   LifetimeMs                 ends itself after this long (600000)
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int)
{
    g_stop = true;
}

using Settings = std::map<std::string, std::string>;

void AddSetting(Settings& settings, const std::string& line)
{
    const std::size_t eq = line.find('=');
    if (eq != std::string::npos && eq > 0)
        settings[line.substr(0, eq)] = line.substr(eq + 1);
}

Settings LoadSettings(int argc, char** argv, fs::path& exchange)
{
    Settings settings{{"StartNavigationResult", "0"},   {"StartNavigationResultDesc", "Navigation started"},
                      {"GPSResult", "1"},               {"GPSResultDesc", "OK"},
                      {"Latitude", "50111855"},         {"Longitude", "8652527"},
                      {"DistanceToTarget", "120"},      {"TimeToTarget", "5"},
                      {"Presence", "Y"},                {"LifetimeMs", "600000"}};
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    std::ifstream conf(self.parent_path() / "fakenav.conf");
    for (std::string line; std::getline(conf, line);)
        AddSetting(settings, line);
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--exchange" && i + 1 < argc)
            exchange = argv[++i];
        else
            AddSetting(settings, arg);
    }
    return settings;
}

class FakeNavigator {
public:
    FakeNavigator(fs::path exchange, Settings settings) : dir_(std::move(exchange)), settings_(std::move(settings)) {}

    int Run()
    {
        if (settings_["Presence"] != "N")
            WriteWhole(dir_ / "navigator.pid", std::to_string(::getpid()) + "\n");
        Log("started");
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::stol(settings_["LifetimeMs"]));
        while (!g_stop && std::chrono::steady_clock::now() < end) {
            if (!Poll())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::error_code ec;
        fs::remove(dir_ / "navigator.pid", ec);
        Log("ended");
        return 0;
    }

private:
    // False when the end request came.
    bool Poll()
    {
        const fs::path message = dir_ / "currentstate.msg";
        if (fs::exists(message)) {
            std::string text = ReadWhole(message);
            std::error_code ec;
            fs::remove(message, ec);
            for (char& c : text)
                if (c == '\n')
                    c = ' ';
            Log("message " + text);
        }
        if (Take("gps.in"))
            AnswerPosition();
        if (Take("setting.in"))
            AnswerStart();
        Take("StopNav.in");
        return !Take("stop.in");
    }

    // Takes up a request: renamed to "<name>.done" as the navigation program
    // does.
    bool Take(const std::string& name)
    {
        std::error_code ec;
        fs::rename(dir_ / name, dir_ / (name + ".done"), ec);
        if (ec)
            return false;
        Log("request " + name);
        return true;
    }

    void AnswerPosition()
    {
        if (settings_["GPSResult"] == "none")
            return;
        std::string text = "Longitude=" + settings_["Longitude"] + "\nLatitude=" + settings_["Latitude"] +
                           "\nGPSResult=" + settings_["GPSResult"] + "\nGPSResultDesc=" + settings_["GPSResultDesc"] +
                           "\n";
        if (settings_["DistanceToTarget"] != "none")
            text += "DistanceToTarget=" + settings_["DistanceToTarget"] + "\n";
        text += "TimeToTarget=" + settings_["TimeToTarget"] + "\n";
        WriteWhole(dir_ / "gps.out", text);
        WriteWhole(dir_ / "gps.done", "");
    }

    void AnswerStart()
    {
        if (settings_["StartNavigationResult"] == "none")
            return;
        WriteWhole(dir_ / "setting.out", "StartNavigationResult=" + settings_["StartNavigationResult"] +
                                             "\nStartNavigationResultDesc=" +
                                             settings_["StartNavigationResultDesc"] + "\n");
    }

    // Through a temporary name and a rename, so a reader never sees half.
    static void WriteWhole(const fs::path& path, const std::string& text)
    {
        const fs::path temp = path.parent_path() / ("." + path.filename().string() + ".fakenav-tmp");
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text;
        }
        std::error_code ec;
        fs::rename(temp, path, ec);
    }

    static std::string ReadWhole(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void Log(const std::string& line)
    {
        const std::string& log = settings_["Log"];
        if (log.empty())
            return;
        std::ofstream out(log, std::ios::app);
        out << line << "\n";
    }

    fs::path dir_;
    Settings settings_;
};

}  // namespace

int main(int argc, char** argv)
{
    fs::path exchange;
    Settings settings = LoadSettings(argc, argv, exchange);
    if (exchange.empty() || !fs::is_directory(exchange)) {
        std::cerr << "usage: tmate_fakenav --exchange DIR [KEY=VALUE ...]\n";
        return 2;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    return FakeNavigator(exchange, std::move(settings)).Run();
}
