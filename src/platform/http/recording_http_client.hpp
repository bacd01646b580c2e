#pragma once
// A test double for the HTTP client: records every request and leaves it running until the test
// answers it. Addresses are refused the same way as by the real client.
#include <optional>
#include <vector>

#include "platform/http/http_client.hpp"

namespace platform {

class RecordingHttpClient final : public HttpClient {
 public:
  struct Call {
    HttpMethod method;
    std::string url;
    std::vector<FormField> fields;
    double timeoutSeconds;
    std::shared_ptr<HttpRequest> request;
  };

  struct Answer {
    long status = 200;
    std::string body;
  };
  // When set, every accepted request is answered with it at the next Poll().
  std::optional<Answer> answerAll;

  std::shared_ptr<HttpRequest> Get(std::string url, double timeoutSeconds = kNoTimeout) override;
  std::shared_ptr<HttpRequest> PostForm(std::string url, std::vector<FormField> fields,
                                        double timeoutSeconds = kNoTimeout) override;
  void Poll() override;
  size_t pending() const override;

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<std::string> urls() const;
  void Respond(size_t call, long status, std::string body);
  void Fail(size_t call, std::string error);

 private:
  std::shared_ptr<HttpRequest> Record(HttpMethod method, std::string url, std::vector<FormField> fields,
                                      double timeoutSeconds);
  std::vector<Call> calls_;
};

}  // namespace platform
