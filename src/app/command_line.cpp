/*
 * Turns the argument list into an Options value in one left-to-right pass, and holds the usage
 * text. An option that takes a value consumes the next argument through a shared lambda, checks it
 * and stores it. The first bad argument prints a message to standard error and ends the parse with
 * false; what was stored before it stays set. A repeated option overwrites its earlier value,
 * except --games-fail, whose switches add up.
 */
#include "command_line.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/http/url_check.hpp"

namespace app {
namespace {

constexpr size_t kMaxArgument = 4096;

// The whole text must be the number: for "12x" from_chars stops at the x, short of the end, so the
// result is false although out already holds 12.
bool ParseLong(std::string_view s, long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// from_chars also reads "inf" and "nan", hence the finite check: a NaN would slip through a
// caller's range test, since each comparison with it is false.
bool ParseDouble(std::string_view s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// A language code as a locale names it: "ru", "pt-PT", "de_DE.UTF-8".
bool IsLanguageCode(std::string_view s) {
  // Only length and characters are checked, so a well-formed code of no known language passes.
  if (s.empty() || s.size() > 16) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'))
      return false;
  return true;
}

bool Fail(const char* option, const char* why) {
  std::fprintf(stderr, "choptap: %s %s\n", option, why);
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
    // Moves i on to the value, so the loop does not read it again as an option. Whatever follows
    // is taken, even text that starts with dashes; an empty or overlong value counts as missing.
    auto value = [&] {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return !v.empty() && v.size() <= kMaxArgument;
    };
    long n = 0;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad argument later in the line still fails the call.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value() || !ParseLong(v, n) || n < 0) return Fail("--frames", "needs a whole number of frames");
      o.frames = n;
    } else if (a == "--startup-limit") {
      double seconds = 0;
      if (!value() || !ParseDouble(v, seconds) || seconds <= 0 || seconds > 86400)
        return Fail("--startup-limit", "needs a number of seconds, above 0 and at most a day");
      o.startUpLimit = seconds;
    } else if (a == "--data-dir") {
      if (!value()) return Fail("--data-dir", "needs a folder");
      o.dataDir = std::string(v);
    } else if (a == "--backend") {
      if (!value()) return Fail("--backend", "needs an address");
      // An empty reason means the address is accepted; otherwise the reason itself completes the
      // error message.
      if (const std::string why = platform::WhyUrlIsRefused(v); !why.empty()) return Fail("--backend", why.c_str());
      o.backend = std::string(v);
    } else if (a == "--referrer") {
      if (!value()) return Fail("--referrer", "needs a text");
      o.referrer = std::string(v);
    } else if (a == "--games-fail") {
      if (!value()) return Fail("--games-fail", "needs sign-in, open, read or commit");
      if (v == "sign-in") o.gamesFail.failSignIn = true;
      else if (v == "open") o.gamesFail.failOpen = true;
      else if (v == "read") o.gamesFail.failRead = true;
      else if (v == "commit") o.gamesFail.failCommit = true;
      else return Fail("--games-fail", "needs sign-in, open, read or commit");
    } else if (a == "--seed") {
      // The bounds keep the cast to int exact where long is wider: 3000000000 is refused there,
      // not wrapped.
      if (!value() || !ParseLong(v, n) || n < INT_MIN || n > INT_MAX) return Fail("--seed", "needs a whole number");
      o.seed = int(n);
      // Tells an explicit --seed 0 from no seed at all, as seed is 0 in both.
      o.seedSet = true;
    } else if (a == "--lang") {
      if (!value() || !IsLanguageCode(v)) return Fail("--lang", "needs a language code such as en or ru");
      o.language = std::string(v);
    } else if (a == "--script") {
      if (!value()) return Fail("--script", "needs a file");
      o.scriptFile = std::string(v);
    } else if (a == "--screenshot") {
      if (!value()) return Fail("--screenshot", "needs a file");
      o.screenshotFile = std::string(v);
    } else {
      std::fprintf(stderr, "choptap: unknown option %.200s\n%s", argv[i], kUsage);
      return false;
    }
  }
  return true;
}

}  // namespace app
