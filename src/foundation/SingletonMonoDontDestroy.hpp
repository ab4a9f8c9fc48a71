#pragma once
#include <mutex>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "foundation/SingletonMono.hpp"
#include "foundation/SingletonQuitFlags.hpp"

/// Persistent singleton: found in the loaded scenes or built once from the template
/// "Managers/" + T::kTypeName, kept across scene loads. Once its instance is destroyed,
/// Instance() answers null for the rest of the run. A derived OnDestroy must call
/// SingletonMonoDontDestroy<T>::OnDestroy().
template <class T>
class SingletonMonoDontDestroy : public engine::Component {
 public:
  /// The live T, or null when its template is missing or the run is ending.
  static T* Instance() {
    static_assert(NamedSingleton<T>, "singleton types declare static constexpr kTypeName");
    std::lock_guard guard(lock_);
    if (applicationIsQuitting_) return nullptr;
    if (T* live = instance_.get()) return live;
    // With several live copies the first one found serves.
    if (T* found = engine::FindObjectOfType<T>()) {
      instance_ = found;
      return found;
    }
    const std::string name = T::kTypeName;
    const engine::Template* tmpl = engine::Resources::Load("Managers/" + name);
    if (!tmpl) return nullptr;
    engine::GameObject* go = engine::Instantiate(tmpl);
    T* made = go ? go->GetComponent<T>() : nullptr;
    if (!made) {
      // A template without the manager must not leave a stray object behind.
      engine::Debug::LogError("template Managers/" + name + " has no " + name);
      if (go) engine::DestroyImmediate(go);
      return nullptr;
    }
    instance_ = made;
    go->set_name("(singleton) " + name);
    engine::DontDestroyOnLoad(go);
    return made;
  }

  static bool IsNull() { return instance_.get() == nullptr; }
  /// True once this type's instance has been destroyed (the run is ending).
  static bool IsQuitting() { return applicationIsQuitting_; }

  std::string GetClassName() const { return className_; }

  void OnDestroy() override {
    // Only the serving instance ends the type's life; a stray copy going away does not,
    // nor does a copy that went before anyone asked for the instance.
    if (instance_.get() != static_cast<T*>(this)) return;
    applicationIsQuitting_ = true;
    SingletonQuitFlags::Track(&applicationIsQuitting_);
  }

 protected:
  SingletonMonoDontDestroy() : className_(T::kTypeName) {}

 private:
  std::string className_;
  static inline engine::Ref<T> instance_;
  static inline std::recursive_mutex lock_;
  static inline bool applicationIsQuitting_ = false;
};
