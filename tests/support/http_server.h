#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace vintari::test {

// A local HTTP server on 127.0.0.1 (or 127.0.0.2) for one test. Register routes on `http()`,
// then `start()`; every request's path is recorded in `hits()`.
class HttpServer {
public:
    explicit HttpServer(const char* host = "127.0.0.1");
    ~HttpServer();

    httplib::Server& http() { return *server_; }
    void start();
    QString url(const QString& path = "/") const;
    QString host() const { return host_; }
    int port() const { return port_; }
    QStringList hits() const;

private:
    std::unique_ptr<httplib::Server> server_;
    QString host_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    QStringList hits_;
};

// A site that is down (its page answers 503) until `up` is set, then names `iconPng` as its icon.
void serveSiteThatComesUp(HttpServer& server, const std::atomic<bool>& up, const QByteArray& iconPng);

} // namespace vintari::test
