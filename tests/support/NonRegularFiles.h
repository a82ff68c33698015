#pragma once
// Things that are no regular file, put in a file's place (a folder, a named
// pipe, a socket, a device), and a guard for a call that must not wait at a
// named pipe. Should the call wait (the fault these tests catch), the guard
// fails the test and opens the pipe for writing until the call returns: a
// waiting open then completes and a read behind it meets the pipe's end, so
// the test ends instead of hanging.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

enum class NonFile { Folder, Pipe, Socket, Device };

inline const char* NameOf(NonFile kind)
{
    switch (kind) {
    case NonFile::Folder:
        return "a folder";
    case NonFile::Pipe:
        return "a named pipe";
    case NonFile::Socket:
        return "a socket";
    case NonFile::Device:
        return "a device";
    }
    return "";
}

inline constexpr NonFile kNonFiles[] = {NonFile::Folder, NonFile::Pipe, NonFile::Socket, NonFile::Device};

// Puts the thing at the path; a device is reached through a link to
// /dev/null, which reads as empty to a read that does not look first.
inline void PlaceNonFile(NonFile kind, const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    switch (kind) {
    case NonFile::Folder:
        std::filesystem::create_directory(path);
        break;
    case NonFile::Pipe:
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path << ": " << std::strerror(errno);
        break;
    case NonFile::Socket: {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        ASSERT_LT(path.native().size(), sizeof address.sun_path) << path;
        std::strcpy(address.sun_path, path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::close(fd);
        ASSERT_EQ(bound, 0) << path << ": " << std::strerror(errno);
        break;
    }
    case NonFile::Device:
        std::filesystem::create_symlink("/dev/null", path);
        break;
    }
}

// True while the same kind of thing still stands at the path.
inline bool StillThere(NonFile kind, const std::filesystem::path& path)
{
    std::error_code ec;
    switch (kind) {
    case NonFile::Folder:
        return std::filesystem::is_directory(path, ec);
    case NonFile::Pipe:
        return std::filesystem::is_fifo(path, ec);
    case NonFile::Socket:
        return std::filesystem::is_socket(path, ec);
    case NonFile::Device:
        return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) &&
               std::filesystem::is_character_file(path, ec);
    }
    return false;
}

// Runs the call and fails the test when it waited at the named pipe (see
// above). The guard's wait is far beyond any call that does not wait there.
template <class Call>
void ExpectReturnsDespitePipe(const std::filesystem::path& pipe, Call&& call)
{
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    bool waited = false;
    std::thread guard([&] {
        std::unique_lock lock(mutex);
        if (returned.wait_for(lock, std::chrono::seconds(30), [&] { return done; }))
            return;
        waited = true;
        while (!done) {
            lock.unlock();
            const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            lock.lock();
            returned.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; });
        }
    });
    call();
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    returned.notify_all();
    guard.join();
    EXPECT_FALSE(waited) << "the call waited at the named pipe " << pipe;
}
