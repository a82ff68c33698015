#pragma once
// A small HTTP server on 127.0.0.1 for the transport tests: a random free
// port, its own thread, handlers set by the test. A handler that must hang
// waits on Hold() until the test releases it (or the server stops), so no
// test leaves a thread behind.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class HttpTestServer {
public:
    HttpTestServer() = default;
    ~HttpTestServer() { Stop(); }

    httplib::Server& Server() { return server_; }

    void Start()
    {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Stop()
    {
        Release();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    // Blocks a handler until Release (at most a few seconds).
    void Hold()
    {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return isReleased_; });
    }

    void Release()
    {
        {
            std::lock_guard lock(mutex_);
            isReleased_ = true;
        }
        released_.notify_all();
    }

    int Port() const { return port_; }
    std::string Url(const std::string& pathAndQuery) const
    {
        return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
};
