#pragma once

// Timed routines as C++20 coroutines:
//
//   engine::Routine Fade() {
//       co_await engine::WaitForSeconds(2);        // scaled game time
//       co_await engine::WaitForSecondsRealtime(1); // real time, runs on while paused
//       co_await engine::NextFrame();
//       co_await engine::WaitUntil([&] { return done; });
//       co_await Other();                           // runs another routine to its end
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, Until } kind = Kind::None;
    double until = 0;  // for the time kinds: resume when the clock reaches this
    std::function<bool()> predicate;
};

class Scheduler;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineWait* wait = nullptr;                 // the running entry's wait slot
        std::coroutine_handle<>* current = nullptr;  // the running entry's innermost frame
        std::coroutine_handle<> parent;              // awaiting routine, for nested ones

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto& p = h.promise();
                if (p.parent) {
                    if (p.current) *p.current = p.parent;
                    return p.parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it inside the awaiting one until it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) {
        auto& parent = awaiting.promise();
        auto& child = h_.promise();
        child.wait = parent.wait;
        child.current = parent.current;
        child.parent = awaiting;
        if (child.current) *child.current = h_;
        return h_;
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait w;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        if (p.wait) *p.wait = std::move(w);
    }
    void await_resume() const noexcept {}
};
double NowGame();
double NowReal();
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {{RoutineWait::Kind::GameTime, detail::NowGame() + seconds, {}}};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {{RoutineWait::Kind::RealTime, detail::NowReal() + seconds, {}}};
}
inline detail::WaitAwaiter NextFrame() {
    return {{RoutineWait::Kind::NextFrame, 0, {}}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {{RoutineWait::Kind::Until, 0, std::move(pred)}};
}

}  // namespace engine
