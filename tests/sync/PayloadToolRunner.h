#pragma once
// Runs a command of the system's own tools (gzip, base64) on bytes through a
// temporary file, so the tests check the codec against an implementation
// other than its own.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline std::string RunTool(const std::string& command, const std::string& input)
{
    char pattern[] = "/tmp/tmate-tool-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0)
        return {};
    close(fd);
    std::ofstream(pattern, std::ios::binary) << input;
    std::string output;
    if (FILE* pipe = popen(("< " + std::string(pattern) + " " + command).c_str(), "r")) {
        char buffer[65536];
        std::size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    std::filesystem::remove(pattern);
    return output;
}
