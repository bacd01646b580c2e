#pragma once
// A real HTTP server on 127.0.0.1 for the client tests: a few fixed routes, and a record of what
// it received (the raw request target, the body and its content type).
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/http_client.hpp"

namespace testing_http {

struct Received {
  std::string method;
  std::string target;  // path and query exactly as sent
  std::string body;
  std::string contentType;
  httplib::Params params;  // decoded query and form fields
};

class TestServer {
 public:
  TestServer() {
    auto record = [this](const httplib::Request& req) {
      std::lock_guard lock(mutex_);
      received_.push_back({req.method, req.target, req.body, req.get_header_value("Content-Type"), req.params});
    };
    server_.Get("/ok", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("hello", "text/plain");
    });
    server_.Get(R"(/status/(\d+))", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.status = std::stoi(req.matches[1]);
      if (res.status != 204) res.set_content("status body", "text/plain");
    });
    server_.Get("/slow", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content("late", "text/plain");
    });
    // Under /slow/, every address is answered as the catch-all below does, as late as /slow: a
    // backend that keeps the game's start-up waiting.
    server_.Get(R"(/slow/.*)", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      res.set_content(req.target, "text/plain");
    });
    server_.Get("/big", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content(std::string(platform::HttpClient::kMaxAnswerBytes + 1, 'x'), "text/plain");
    });
    server_.Get("/redirect", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_redirect("/ok");
    });
    server_.Get("/redirect-to-file", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_redirect("file:///etc/hostname");
    });
    // Everything else: 200 with the target echoed, so any address the game builds can be checked.
    server_.Get(R"(/.*)", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content(req.target, "text/plain");
    });
    server_.Post(R"(/.*)", [record](const httplib::Request& req, httplib::Response& res) {
      record(req);
      res.set_content("posted", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping before the accept loop has begun would leave it running for ever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    server_.stop();
    thread_.join();
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Received> received_;
};

// A port on 127.0.0.1 that refuses every connection for as long as this lives: a socket bound to
// it without listening holds the number, so no other program can take it meanwhile.
class RefusingPort {
 public:
  RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port_ = ntohs(addr.sin_port);
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_;
  int port_ = 0;
};

// Polls the client until the request is done (a generous bound keeps a broken client from
// hanging the test run).
template <class Client, class Request>
void PollUntilDone(Client& client, const Request& request) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!request->done() && std::chrono::steady_clock::now() < giveUp) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace testing_http
