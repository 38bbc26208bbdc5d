#include "support/http_server.h"

#include <httplib.h>

#include <chrono>

namespace vintari::test {

HttpServer::HttpServer(const char* host) : server_(std::make_unique<httplib::Server>()), host_(host)
{
    server_->set_logger([this](const httplib::Request& req, const httplib::Response&) {
        std::lock_guard lock(mutex_);
        hits_ << QString::fromStdString(req.path);
    });
    port_ = server_->bind_to_any_port(host);
}

HttpServer::~HttpServer()
{
    server_->stop();
    if (thread_.joinable())
        thread_.join();
}

void HttpServer::start()
{
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QString HttpServer::url(const QString& path) const
{
    return QStringLiteral("http://%1:%2%3").arg(host_).arg(port_).arg(path);
}

QStringList HttpServer::hits() const
{
    std::lock_guard lock(mutex_);
    return hits_;
}

} // namespace vintari::test
