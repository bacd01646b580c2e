#pragma once
// The HTTP client the game sends its backend requests through. Requests never block: they are
// started at once and finished while the client is polled, once a frame, on the main thread.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/http/http_request.hpp"
#include "platform/http/url_escape.hpp"

namespace platform {

class HttpClient {
 public:
  // Larger answers are refused: the biggest the game expects is the content document.
  static constexpr size_t kMaxAnswerBytes = size_t{4} << 20;
  // Longer addresses and form bodies are refused before anything is sent.
  static constexpr size_t kMaxUrlBytes = size_t{16} << 10;
  static constexpr size_t kMaxFormBytes = size_t{1} << 20;
  // A time-out of 0 means the request has no time-out of its own.
  static constexpr double kNoTimeout = 0;

  virtual ~HttpClient() = default;

  // An address that is not http:// or https:// (an unset backend among them) fails at once: the
  // request comes back already done.
  virtual std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = kNoTimeout) = 0;
  // Posts the fields form-encoded (application/x-www-form-urlencoded).
  virtual std::shared_ptr<HttpRequest> PostForm(std::string url, std::vector<FormField> fields,
                                                double timeoutSeconds = kNoTimeout) = 0;
  // Moves running requests on and finishes those that ended. Called once a frame.
  virtual void Poll() = 0;
  // Requests started and not yet finished.
  virtual size_t pending() const = 0;
};

}  // namespace platform
