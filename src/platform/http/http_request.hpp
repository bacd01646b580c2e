#pragma once
// One HTTP request as the game sees it: made by an HttpClient, finished by it on the main thread
// while the client is polled. A routine waits for it with
//   auto req = http.Get(url);
//   co_await engine::WaitUntil([&req] { return req->done(); });
// Capture by reference there: GCC 12 destroys a closure that is a temporary inside a co_await
// expression twice, so a closure holding a copy of the shared pointer corrupts its count.
#include <string>

namespace platform {

enum class HttpMethod { Get, Post };

class HttpRequest {
 public:
  HttpRequest(HttpMethod method, std::string url);

  HttpMethod method() const { return method_; }
  const std::string& url() const { return url_; }

  bool done() const { return done_; }
  // Finished with a 2xx status and the whole answer.
  bool succeeded() const { return succeeded_; }
  // The answer's status code; 0 when no answer came.
  long status() const { return status_; }
  const std::string& body() const { return body_; }
  // Why the request failed; empty on success.
  const std::string& error() const { return error_; }

  // For the client that runs the request. Only the first finish counts.
  void Complete(long status, std::string body);
  void Fail(std::string error);

 private:
  HttpMethod method_;
  std::string url_;
  bool done_ = false;
  bool succeeded_ = false;
  long status_ = 0;
  std::string body_;
  std::string error_;
};

}  // namespace platform
