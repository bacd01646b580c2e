/*
 * Settles a request once: the first Complete or Fail sets done_, and later ones change nothing. A
 * 404 keeps its status and body but counts as failed, with an error text.
 */
#include "platform/http/http_request.hpp"

#include <utility>

namespace platform {

HttpRequest::HttpRequest(HttpMethod method, std::string url) : method_(method), url_(std::move(url)) {}

void HttpRequest::Complete(long status, std::string body) {
  if (done_) return;
  done_ = true;
  status_ = status;
  body_ = std::move(body);
  succeeded_ = status >= 200 && status < 300;
  if (!succeeded_) error_ = "HTTP status " + std::to_string(status);
}

void HttpRequest::Fail(std::string error) {
  if (done_) return;
  done_ = true;
  error_ = error.empty() ? std::string("request failed") : std::move(error);
}

}  // namespace platform
