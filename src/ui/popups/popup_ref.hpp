#pragma once
// One slot of the popup registry. It holds its popup through the popup's base class, so the
// registry and everything that only opens or closes popups need nothing but a declaration of the
// concrete class: `base()` works anywhere. Code that includes the concrete class's header reaches
// the popup as that class through `get()` and `->`, which compile only where they are used.
//
// The slot is filled by `PopupManager::File` alone, always with a `T`, so reading it back as a
// `T` is sound. Like `engine::Ref`, it reads as empty once its popup is destroyed.
#include <type_traits>

#include "engine/ref.hpp"
#include "ui/popups/ui_popup.hpp"

namespace game {

class PopupManager;

template <class T, class Base = UIPopup>
class PopupRef {
 public:
  // The popup as its base class, or null when nothing was filed or the popup is gone.
  Base* base() const { return ref_.get(); }

  // The popup as its own class; needs `T` complete.
  T* get() const {
    static_assert(std::is_base_of_v<Base, T>, "a popup slot holds a class derived from its base");
    return static_cast<T*>(ref_.get());
  }
  // Throws engine::NullReference when the slot is empty, as engine::Ref does.
  T* operator->() const {
    T* popup = get();
    if (!popup) throw engine::NullReference("no popup is filed in this slot, or it has been destroyed");
    return popup;
  }

  explicit operator bool() const { return base() != nullptr; }

 private:
  friend class PopupManager;
  engine::Ref<Base> ref_;
};

}  // namespace game
