/*
 * Walks the arguments once from left to right and fills an Options record. An option that needs a
 * value takes the next argument through a shared lambda, checks it, and stores it only once it
 * passes. The first bad argument prints one message and ends the walk with false, leaving whatever
 * earlier arguments had set. A repeated option replaces its earlier value, except --games-fail,
 * whose switches add up.
 */
#include "command_line.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/application.hpp"
#include "platform/http/url_check.hpp"
#include "platform/referrer/install_referrer.hpp"

namespace app {
namespace {

constexpr size_t kMaxArgument = 4096;

// The whole text must be a number: for "12x" from_chars stops at the x, short of the end, and the
// result is false although out already holds 12. A leading plus or space is refused, and a number
// too large for long gives an error, not a wrapped value.
bool ParseLong(std::string_view s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The finite check is needed because from_chars also reads "inf" and "nan" as numbers.
bool ParseDouble(std::string_view s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A language code as a locale names it: "ru", "pt-PT", "de_DE.UTF-8".
bool IsLanguageCode(std::string_view s) {
  // Only length and characters are judged here, so an unknown code such as "xx" passes.
  if (s.empty() || s.size() > 16) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'))
      return false;
  return true;
}

// The result is false every time, so a caller can report and leave in one return statement.
bool Fail(const char* option, const char* why) {
  std::fprintf(stderr, "choptap: %s %s\n", option, why);
  return false;
}

bool FailTooLong(const char* option, size_t limit, size_t size) {
  std::fprintf(stderr, "choptap: %s takes at most %zu bytes; this one has %zu\n", option, limit, size);
  return false;
}

}  // namespace

const char* const kUsage =
    "usage: choptap [options]\n"
    "  --headless         run without a window\n"
    "  --frames N         run N frames after the start-up, then quit (headless default 600)\n"
    "  --startup-limit S  fail a run that ends by itself when the start-up takes over S seconds (default 30)\n"
    "  --data-dir DIR     keep the save and the cached content in DIR\n"
    "  --backend URL      the game's backend, http:// or https:// (none by default: the game plays offline)\n"
    "  --referrer TEXT    the install referrer the app reports (none by default)\n"
    "  --games-fail STEP  make the games service fail at sign-in, open, read or commit (repeatable)\n"
    "  --seed N           seed every random source of the game: the same input replays the same run\n"
    "  --lang CODE        play as if the system language were CODE (en, fr, de, it, pt, ru, es)\n"
    "  --script FILE      play the timed input in FILE (see README), then quit\n"
    "  --screenshot FILE  write a PNG of the last frame to FILE\n"
    "  --help             show this text\n";

bool ParseCommandLine(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    std::string_view v;
    bool tooLong = false;
    // Moving i past the value keeps the loop from reading it as an option. The next argument is
    // taken even when it starts with dashes, which lets --seed accept -5.
    auto value = [&] {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      tooLong = v.size() > kMaxArgument;
      return !v.empty() && !tooLong;
    };
    // Says what the option needs, or that its value is too long when that was the fault.
    auto refuse = [&](const char* option, const char* needs) {
      // Reads what value() left in tooLong and v, so value() has to run first.
      return tooLong ? FailTooLong(option, kMaxArgument, v.size()) : Fail(option, needs);
    };
    long n = 0;
    if (a == "--help" || a == "-h") {
      // The walk goes on after --help, so a bad argument later still fails the parse.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      // Zero is accepted and ends the run as soon as the start-up is over.
      if (!value() || !ParseLong(v, n) || n < 0) return refuse("--frames", "needs a whole number of frames");
      o.frames = n;
    } else if (a == "--startup-limit") {
      double seconds = 0;
      if (!value() || !ParseDouble(v, seconds) || seconds <= 0 || seconds > 86400)
        return refuse("--startup-limit", "needs a number of seconds, above 0 and at most a day");
      o.startUpLimit = seconds;
    } else if (a == "--data-dir") {
      if (!value()) return refuse("--data-dir", "needs a folder");
      o.dataDir = std::string(v);
    } else if (a == "--backend") {
      if (!value()) return refuse("--backend", "needs an address");
      // An empty reason means the address is accepted.
      if (const std::string why = platform::WhyUrlIsRefused(v); !why.empty()) {
        std::fprintf(stderr, "choptap: --backend %.*s is refused: %s\n", int(v.size()), v.data(), why.c_str());
        return false;
      }
      o.backend = std::string(v);
    } else if (a == "--referrer") {
      if (!value()) return refuse("--referrer", "needs a text");
      // The install referrer service answers no referrer at all beyond its limit.
      if (v.size() > platform::InstallReferrer::kMaxReferrerBytes)
        return FailTooLong("--referrer", platform::InstallReferrer::kMaxReferrerBytes, v.size());
      // Empty text was refused above, so a referrer that is set has text.
      o.referrer = std::string(v);
    } else if (a == "--games-fail") {
      if (!value()) return refuse("--games-fail", "needs sign-in, open, read or commit");
      if (v == "sign-in") o.gamesFail.failSignIn = true;
      else if (v == "open") o.gamesFail.failOpen = true;
      else if (v == "read") o.gamesFail.failRead = true;
      else if (v == "commit") o.gamesFail.failCommit = true;
      else return refuse("--games-fail", "needs sign-in, open, read or commit");
    } else if (a == "--seed") {
      // The range is checked before narrowing: where long has 64 bits, 3000000000 parses but does
      // not fit an int.
      if (!value() || !ParseLong(v, n) || n < INT_MIN || n > INT_MAX) return refuse("--seed", "needs a whole number");
      o.seed = int(n);
      // Tells --seed 0 from no seed at all, which draws a random one.
      o.seedSet = true;
    } else if (a == "--lang") {
      if (!value() || !IsLanguageCode(v)) return refuse("--lang", "needs a language code such as en or ru");
      o.language = std::string(v);
      // An unsupported language only warns; the code stays stored and parsing continues.
      if (engine::LanguageFromLocale(v) == engine::SystemLanguage::Other)
        std::fprintf(stderr,
                     "choptap: the game has no language %.*s (only en, fr, de, it, pt, ru, es); it starts as if the "
                     "system language were English\n",
                     int(v.size()), v.data());
    } else if (a == "--script") {
      if (!value()) return refuse("--script", "needs a file");
      o.scriptFile = std::string(v);
    } else if (a == "--screenshot") {
      if (!value()) return refuse("--screenshot", "needs a file");
      o.screenshotFile = std::string(v);
    } else {
      std::fprintf(stderr, "choptap: unknown option %.200s\n%s", argv[i], kUsage);
      return false;
    }
  }
  return true;
}

}  // namespace app
