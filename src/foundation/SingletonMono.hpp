#pragma once
#include <concepts>
#include <mutex>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

/// A singleton type states its own name, used for object names and template paths:
///   class EventDispatcher : public SingletonMono<EventDispatcher> {
///    public: static constexpr const char* kTypeName = "EventDispatcher"; ... };
template <class T>
concept NamedSingleton = requires {
  { T::kTypeName } -> std::convertible_to<const char*>;
};

/// Scene singleton: one live T per scene, found or created on first use, gone with its scene.
/// A second T created later destroys its own object. A derived Awake must call
/// SingletonMono<T>::Awake() first and stop when IsDestroying() is then true.
template <class T>
class SingletonMono : public engine::Component {
 public:
  /// The live T; finds one in the loaded scenes or creates an object named after T.
  static T* Instance() {
    static_assert(NamedSingleton<T>, "singleton types declare static constexpr kTypeName");
    std::lock_guard guard(syncRoot_);
    if (T* live = instance_.get()) return live;
    if (T* found = engine::FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    engine::GameObject* go = engine::GameObject::Create(T::kTypeName);
    T* made = go->AddComponent<T>();
    instance_ = made;
    return made;
  }

  /// True when no live instance is registered.
  static bool IsNull() { return instance_.get() == nullptr; }

  void Awake() override {
    T* live = instance_.get();
    // One that is already being destroyed gives way to its replacement.
    if (live && !live->IsDestroying() && live->GetInstanceID() != GetInstanceID()) {
      engine::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
  }

 protected:
  SingletonMono() = default;

 private:
  static inline engine::Ref<T> instance_;
  static inline std::recursive_mutex syncRoot_;
};
