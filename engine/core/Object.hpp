#pragma once
#include <memory>
#include <string>

namespace engine {

class Object;

/// Shared record that outlives an engine object so handles can tell it is gone.
struct Lifeline {
  Object* target = nullptr;
};

/// Base of everything the engine owns (game objects and components): a name,
/// an instance id, and a lifeline that handles watch.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return id_; }
  const std::string& name() const { return name_; }
  void set_name(std::string n) { name_ = std::move(n); }
  /// True once Destroy was called; the object is freed at the end of the frame.
  bool IsDestroying() const { return destroying_; }
  const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

 protected:
  friend class Runtime;
  std::string name_;
  bool destroying_ = false;

 private:
  int id_;
  std::shared_ptr<Lifeline> life_;
};

/// Handle to an engine object that reads as null once the object has been freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* obj) : life_(obj ? obj->lifeline() : nullptr) {}  // NOLINT
  template <class U>
  Ref(const Ref<U>& o) : life_(o.life_) {  // NOLINT
    static_assert(std::is_base_of_v<T, U>);
  }
  T* get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { life_.reset(); }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<Lifeline> life_;
};

}  // namespace engine
