#pragma once
// An allocator for objects made and dropped over and over (tween states, listener
// entries): the memory of one dropped is kept in a free list per block type and handed
// to the next, so once as many have lived at once as ever will, making one allocates
// nothing. Main thread only; the free lists (and the batches they are cut from) last for
// the whole run.
//   auto p = std::allocate_shared<Entry>(engine::Recycling<Entry>{});
#include <cstddef>
#include <new>

namespace engine {

template <class T>
struct Recycling {
  using value_type = T;
  Recycling() = default;
  template <class U>
  Recycling(const Recycling<U>&) {}  // NOLINT: rebinding
  T* allocate(std::size_t n) {
    static_assert(sizeof(T) >= sizeof(void*));
    if (n != 1) return static_cast<T*>(::operator new(n * sizeof(T)));
    if (!free_) Refill();
    Node* node = free_;
    free_ = node->next;
    return reinterpret_cast<T*>(node);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n != 1) {
      ::operator delete(p);
      return;
    }
    Node* node = reinterpret_cast<Node*>(p);
    node->next = free_;
    free_ = node;
  }
  template <class U>
  bool operator==(const Recycling<U>&) const {
    return true;
  }

 private:
  struct Node {
    Node* next;
  };
  // A batch at a time: the first ones made in a frame (a screen's listeners joining for the
  // first time) cost one allocation, not one each.
  static constexpr std::size_t kBatch = 32;
  static void Refill() {
    auto* block = static_cast<unsigned char*>(::operator new(kBatch * sizeof(T)));
    for (std::size_t i = kBatch; i-- > 0;) {
      Node* node = reinterpret_cast<Node*>(block + i * sizeof(T));
      node->next = free_;
      free_ = node;
    }
  }
  static inline Node* free_ = nullptr;
};

}  // namespace engine
