#pragma once
// Timed routines: C++20 coroutines owned by a component. A routine function returns `Routine`
// and suspends with `co_await` on one of the waits below; the engine resumes it once a frame, after
// the updates, when its wait is over. Routines that wake in the same frame resume in start order.
//
//   Routine GameManager::Countdown() {
//     while (true) { co_await WaitForSeconds(1); Tick(); }
//   }
//   StartRoutine(Countdown());
//
// The first segment (up to the first wait) runs at once inside StartRoutine. Every wait yields at
// least one frame, a wait of 0 s included. Deactivating or destroying the owner stops its routines
// and frees their frames.
//
// Toolchain note: GCC 12 destroys a lambda temporary twice when it is written inside a co_await
// expression and captures something with a destructor (a string, a shared_ptr, a std::function).
// Build such a wait in a named local first:
//   auto loaded = WaitUntil([op] { return op->isDone(); });  // op is a shared_ptr
//   co_await loaded;
// Lambdas that capture only pointers and references (this, &x) are safe inline.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, While };
  Kind kind = Kind::NextFrame;
  double seconds = 0;     // length of a timed wait
  double startedAt = 0;   // clock reading when the wait began
  uint64_t frame = 0;     // frame in which the wait began
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// A handle on a started routine, for stopping it or asking whether it still runs.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
RoutineWait MakeWait(RoutineWait::Kind kind, double seconds, std::function<bool()> condition);
// Notes the frame and the clock reading at the moment a routine starts waiting.
void StampWait(RoutineWait& wait);

struct WaitAwaiter {
  RoutineWait wait;
  // Condition waits test their condition at once and do not yield when it already allows going on;
  // every other wait yields at least one frame.
  bool await_ready() const {
    if (wait.kind == RoutineWait::Kind::Until) return wait.condition && wait.condition();
    if (wait.kind == RoutineWait::Kind::While) return !wait.condition || !wait.condition();
    return false;
  }
  // The wait is copied and timed from the moment of suspension, so that one wait object can be
  // kept and awaited again (each await then waits the full length again).
  void await_suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().wait;
    w = wait;
    StampWait(w);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (scaled by the time scale).
detail::WaitAwaiter WaitForSeconds(double seconds);
// Waits `seconds` of real time, whatever the time scale.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// Waits one frame.
detail::WaitAwaiter NextFrame();
// Waits until the condition holds: tested at once, then once a frame.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
// Waits as long as the condition holds.
detail::WaitAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace engine
