#pragma once
// Weak handles to engine objects. A `Ref<T>` reads as null once the object it names has been
// destroyed, so managers, pools and screens can keep references to scene objects without dangling.
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {

// Thrown when code goes through a handle whose object is gone; the engine's callback boundary
// catches it, logs it and goes on with the frame.
class NullReference : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Base of everything a `Ref` can name. The anchor lives exactly as long as the object is alive.
class Object {
 public:
  Object() : anchor_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::weak_ptr<void> anchor() const { return anchor_; }
  bool alive() const { return anchor_ != nullptr; }

 protected:
  // After this call every handle to the object reads as null.
  void ReleaseAnchor() { anchor_.reset(); }

 private:
  std::shared_ptr<void> anchor_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object) anchor_ = static_cast<const Object*>(object)->anchor();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  // The object, or null once it is destroyed.
  T* get() const { return anchor_.expired() ? nullptr : object_; }
  T* operator->() const {
    T* p = get();
    if (!p) throw NullReference("the referenced object has been destroyed or was never set");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<void> anchor_;
};

}  // namespace engine
