/*
 * Runs an HTTP server on a background thread for a test. The constructor already binds a free
 * port, so url() is valid before start(); the destructor stops the server and joins the thread.
 */
#include "support/http_server.h"

#include <httplib.h>

#include <chrono>

namespace vintari::test {

HttpServer::HttpServer(const char* host) : server_(std::make_unique<httplib::Server>()), host_(host)
{
    // Recorded on arrival, before the answer goes out, so the order is the clients' order.
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
        // Requests arrive on the server's threads while the test reads hits().
        std::lock_guard lock(mutex_);
        hits_ << QString::fromStdString(req.path);
        // Unhandled passes the request on to the registered routes.
        return httplib::Server::HandlerResponse::Unhandled;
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
    // Returns only once the server is running.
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

void serveSiteThatComesUp(HttpServer& server, const std::atomic<bool>& up, const QByteArray& iconPng)
{
    // `up` is held by reference and must outlive the server; the icon's bytes are copied.
    server.http().Get("/", [&up](const httplib::Request&, httplib::Response& res) {
        if (!up)
            res.status = 503;
        else
            res.set_content("<link rel=icon href=/icon.png>", "text/html");
    });
    server.http().Get("/icon.png", [iconPng](const httplib::Request&, httplib::Response& res) {
        res.set_content(iconPng.toStdString(), "image/png");
    });
}

} // namespace vintari::test
