/*
 * Sends nothing: each request is kept in calls_ in the order made, including those the address
 * check has already failed. Entries are never removed, so an index given to Respond or Fail stays
 * valid and pending has to count the unfinished ones.
 */
#include "platform/http/recording_http_client.hpp"

#include <algorithm>
#include <utility>

#include "platform/http/url_check.hpp"

namespace platform {

std::shared_ptr<HttpRequest> RecordingHttpClient::Get(std::string url, double timeoutSeconds) {
  return Record(HttpMethod::Get, std::move(url), {}, timeoutSeconds);
}

std::shared_ptr<HttpRequest> RecordingHttpClient::PostForm(std::string url, std::vector<FormField> fields,
                                                           double timeoutSeconds) {
  return Record(HttpMethod::Post, std::move(url), std::move(fields), timeoutSeconds);
}

std::shared_ptr<HttpRequest> RecordingHttpClient::Record(HttpMethod method, std::string url,
                                                         std::vector<FormField> fields, double timeoutSeconds) {
  // The address is copied here because the check and the recorded call still need it.
  auto request = std::make_shared<HttpRequest>(method, url);
  if (std::string why = WhyUrlIsRefused(url); !why.empty()) request->Fail(std::move(why));
  calls_.push_back({method, std::move(url), std::move(fields), timeoutSeconds, request});
  return request;
}

void RecordingHttpClient::Poll() {
  if (!answerAll) return;
  // Goes over finished calls too; they ignore a second finish, so a refused address keeps its
  // failure. The body is copied for each call.
  for (auto& call : calls_) call.request->Complete(answerAll->status, answerAll->body);
}

size_t RecordingHttpClient::pending() const {
  return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.request->done(); }));
}

std::vector<std::string> RecordingHttpClient::urls() const {
  std::vector<std::string> out;
  for (const auto& call : calls_) out.push_back(call.url);
  return out;
}

void RecordingHttpClient::Respond(size_t call, long status, std::string body) {
  // An index past the end is ignored without a sign, so a mistyped one shows up as a request still
  // pending.
  if (call < calls_.size()) calls_[call].request->Complete(status, std::move(body));
}

void RecordingHttpClient::Fail(size_t call, std::string error) {
  if (call < calls_.size()) calls_[call].request->Fail(std::move(error));
}

}  // namespace platform
