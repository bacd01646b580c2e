#pragma once
// The desktop HTTP client: libcurl's multi interface, driven by Poll() once a frame, so every
// request finishes on the main thread and the game keeps no thread of its own. Certificates and
// host names are always verified; redirects are followed within http and https only.
#include <memory>
#include <vector>

#include "platform/http/http_client.hpp"

namespace platform {

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;  // running requests fail as cancelled
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = kNoTimeout) override;
  std::shared_ptr<HttpRequest> PostForm(std::string url, std::vector<FormField> fields,
                                        double timeoutSeconds = kNoTimeout) override;
  void Poll() override;
  size_t pending() const override { return transfers_.size(); }

  // Polls, waiting on the sockets, until nothing runs or `seconds` have passed: lets the last
  // fire-and-forget requests leave when the app quits.
  void Drain(double seconds);

  struct Transfer;  // one running request's libcurl state

 private:
  std::shared_ptr<HttpRequest> Start(HttpMethod method, std::string url, std::string form, double timeoutSeconds);
  void Finish(Transfer& transfer, int curlResult);

  void* multi_ = nullptr;  // CURLM*, kept out of this header so that only this unit sees libcurl
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
