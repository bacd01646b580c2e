#pragma once
// The one place where the app installs an outside service and the game finds it again. The app
// (or a test) owns the service object and installs it for as long as it lives; the game reads
// `ServiceSlot<T>::get()` and treats null as "not available".
namespace platform {

template <class T>
class ServiceSlot {
 public:
  static T* get() { return current_; }
  static void set(T* service) { current_ = service; }

  // Installs a service for the lifetime of this guard and restores the previous one after.
  class Scope {
   public:
    explicit Scope(T& service) : previous_(current_) { current_ = &service; }
    ~Scope() { current_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    T* previous_;
  };

 private:
  static inline T* current_ = nullptr;
};

}  // namespace platform
