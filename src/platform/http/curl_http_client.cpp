/*
 * Runs HTTP requests on one libcurl multi handle. Start checks the address, builds a Transfer
 * holding the buffers libcurl points into, and queues it; Poll drives the transfers, and Finish
 * settles the request and destroys its Transfer. The caller and the Transfer share the
 * HttpRequest, so the caller may drop its pointer while the request runs. A refused request comes
 * back already failed and never enters transfers_.
 */
#include "platform/http/curl_http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <utility>

#include "platform/http/url_check.hpp"

namespace platform {

// libcurl holds raw pointers to this struct and its buffers, so it must not move while running;
// the unique_ptr in transfers_ keeps its address fixed when the vector grows.
struct CurlHttpClient::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpRequest> request;
  std::string form;  // the post body; libcurl reads it in place, so it lives as long as the transfer
  std::string answer;
  bool answerTooLarge = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// The library's global set-up is shared by every client in the process, hence the once flag.
void InitLibraryOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this for each piece of the body. Returning fewer bytes than given ends the
// transfer with a general write error, so answerTooLarge keeps the real reason for Finish. An
// answer of exactly 4194304 bytes passes; one byte more does not.
size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<CurlHttpClient::Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer.answer.size() + bytes > HttpClient::kMaxAnswerBytes) {
    transfer.answerTooLarge = true;
    return 0;  // aborts the transfer
  }
  transfer.answer.append(data, bytes);
  return bytes;
}

std::shared_ptr<HttpRequest> Failed(HttpMethod method, std::string url, std::string why) {
  auto request = std::make_shared<HttpRequest>(method, std::move(url));
  request->Fail(std::move(why));
  return request;
}

const std::string kTooLarge = "answer larger than " + std::to_string(HttpClient::kMaxAnswerBytes) + " bytes";

}  // namespace

CurlHttpClient::CurlHttpClient() {
  InitLibraryOnce();
  multi_ = curl_multi_init();
}

// Easy handles leave the multi handle before they are cleaned up, and the multi handle goes last.
CurlHttpClient::~CurlHttpClient() {
  for (auto& transfer : transfers_) {
    curl_multi_remove_handle(Multi(multi_), transfer->easy);
    curl_easy_cleanup(transfer->easy);
    transfer->request->Fail("cancelled");
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(Multi(multi_));
}

std::shared_ptr<HttpRequest> CurlHttpClient::Get(std::string url, double timeoutSeconds) {
  return Start(HttpMethod::Get, std::move(url), {}, timeoutSeconds);
}

std::shared_ptr<HttpRequest> CurlHttpClient::PostForm(std::string url, std::vector<FormField> fields,
                                                      double timeoutSeconds) {
  std::string form = FormEncode(fields);
  // Measured after escaping, where a blank counts as three bytes.
  if (form.size() > kMaxFormBytes) return Failed(HttpMethod::Post, std::move(url), "form body too large");
  return Start(HttpMethod::Post, std::move(url), std::move(form), timeoutSeconds);
}

std::shared_ptr<HttpRequest> CurlHttpClient::Start(HttpMethod method, std::string url, std::string form,
                                                   double timeoutSeconds) {
  if (std::string why = WhyUrlIsRefused(url); !why.empty()) return Failed(method, std::move(url), std::move(why));
  if (!multi_) return Failed(method, std::move(url), "HTTP client could not start");
  CURL* easy = curl_easy_init();
  if (!easy) return Failed(method, std::move(url), "HTTP client could not start a request");

  auto transfer = std::make_unique<Transfer>();
  transfer->easy = easy;
  // The address is copied, not moved, because the option below and the late failure path still use
  // it.
  transfer->request = std::make_shared<HttpRequest>(method, url);
  transfer->form = std::move(form);

  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // Refuses an answer whose announced length is too large; CollectAnswer covers those that
  // announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxAnswerBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectAnswer);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  // Lets Poll get from a finished easy handle back to its Transfer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (timeoutSeconds > 0) {
    // Rounded up because libcurl takes 0 as no time-out: 0.0004 seconds becomes 1 ms.
    const double ms = std::ceil(std::min(timeoutSeconds, 86400.0 * 365) * 1000);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
  }
  if (method == HttpMethod::Post) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // Taken after the form has moved into the Transfer: a short string keeps its characters inside
    // the object, so an earlier pointer would dangle.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->form.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->form.size()));
  }

  if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    return Failed(method, std::move(url), "HTTP client could not queue the request");
  }
  auto request = transfer->request;
  transfers_.push_back(std::move(transfer));
  return request;
}

void CurlHttpClient::Poll() {
  if (!multi_ || transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // The result is passed by value, as removing the handle in Finish makes `message` invalid.
    if (transfer) Finish(*transfer, message->data.result);
  }
}

void CurlHttpClient::Finish(Transfer& transfer, int curlResult) {
  const auto result = static_cast<CURLcode>(curlResult);
  // CURLE_OK means an answer arrived whole, whatever its status; a 404 comes this way and Complete
  // marks it as failed.
  if (result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    transfer.request->Complete(status, std::move(transfer.answer));
  } else if (transfer.answerTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    transfer.request->Fail(kTooLarge);
  } else {
    std::string why = curl_easy_strerror(result);
    if (transfer.errorText[0] != '\0') why += std::string(": ") + transfer.errorText;
    transfer.request->Fail(std::move(why));
  }
  curl_multi_remove_handle(Multi(multi_), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  // Destroys `transfer`, so nothing may use the reference after this.
  std::erase_if(transfers_, [&](const auto& t) { return t.get() == &transfer; });
}

void CurlHttpClient::Drain(double seconds) {
  using Clock = std::chrono::steady_clock;
  // Zero or negative seconds still give one Poll. Requests left at the deadline stay in
  // transfers_.
  const auto deadline = Clock::now() + std::chrono::duration<double>(std::max(seconds, 0.0));
  Poll();
  while (!transfers_.empty() && Clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Sleeps 1 to 100 ms, less if a socket wakes it: with 250 ms left it waits at most 100, and a
    // remainder below 1 ms is raised to 1 so the loop does not spin.
    curl_multi_poll(Multi(multi_), nullptr, 0, static_cast<int>(std::clamp<long long>(left.count(), 1, 100)), nullptr);
    Poll();
  }
}

}  // namespace platform
