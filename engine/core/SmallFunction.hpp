#pragma once
// A callable like std::function that keeps what it calls in place when it fits (a lambda
// holding a few refs and numbers), so storing a callback allocates nothing. std::function
// keeps only trivially copyable callables of up to 16 bytes in place: one holding a single
// Ref goes to the heap, every time it is made or copied. Bigger callables still work; they
// go to the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig, std::size_t Bytes = 48>
class SmallFunction;

namespace small_function_detail {
template <class T>
struct IsStdFunction : std::false_type {};
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};
template <class T>
struct IsSmall : std::false_type {};
template <class Sig, std::size_t B>
struct IsSmall<SmallFunction<Sig, B>> : std::true_type {};
}  // namespace small_function_detail

template <class R, class... A, std::size_t Bytes>
class SmallFunction<R(A...), Bytes> {
 public:
  SmallFunction() noexcept = default;
  SmallFunction(std::nullptr_t) noexcept {}  // NOLINT

  template <class F, class D = std::decay_t<F>,
            class = std::enable_if_t<!small_function_detail::IsSmall<D>::value &&
                                     std::is_invocable_r_v<R, D&, A...>>>
  SmallFunction(F&& f) {  // NOLINT: converts like std::function
    if constexpr (small_function_detail::IsStdFunction<D>::value || std::is_pointer_v<D> ||
                  std::is_member_pointer_v<D>) {
      if (!f) return;
    }
    if constexpr (kFits<D>) {
      ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
      ops_ = &kInline<D>;
    } else {
      *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
      ops_ = &kHeap<D>;
    }
  }

  SmallFunction(const SmallFunction& o) : ops_(nullptr) {
    if (o.ops_) o.ops_->copy(o.buf_, buf_);
    ops_ = o.ops_;
  }
  SmallFunction(SmallFunction&& o) noexcept : ops_(o.ops_) {
    if (ops_) {
      ops_->move(o.buf_, buf_);
      o.ops_ = nullptr;
    }
  }
  SmallFunction& operator=(const SmallFunction& o) {
    if (this != &o) {
      SmallFunction copy(o);
      *this = std::move(copy);
    }
    return *this;
  }
  SmallFunction& operator=(SmallFunction&& o) noexcept {
    if (this != &o) {
      reset();
      if (o.ops_) {
        o.ops_->move(o.buf_, buf_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
      }
    }
    return *this;
  }
  SmallFunction& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  ~SmallFunction() { reset(); }

  R operator()(A... a) const { return ops_->call(buf_, std::forward<A>(a)...); }
  explicit operator bool() const noexcept { return ops_ != nullptr; }
  bool operator==(std::nullptr_t) const noexcept { return ops_ == nullptr; }

 private:
  struct Ops {
    R (*call)(void*, A&&...);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
    void (*destroy)(void*) noexcept;
  };

  template <class D>
  static constexpr bool kFits =
      sizeof(D) <= Bytes &&
      alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D>
  static constexpr Ops kInline{
      [](void* p, A&&... a) -> R {
        return std::invoke(*static_cast<D*>(p), std::forward<A>(a)...);
      },
      [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
      [](void* from, void* to) noexcept {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* p) noexcept { static_cast<D*>(p)->~D(); }};

  template <class D>
  static constexpr Ops kHeap{
      [](void* p, A&&... a) -> R {
        return std::invoke(**static_cast<D**>(p), std::forward<A>(a)...);
      },
      [](const void* from, void* to) {
        *static_cast<D**>(to) = new D(**static_cast<D* const*>(from));
      },
      [](void* from, void* to) noexcept { *static_cast<D**>(to) = *static_cast<D**>(from); },
      [](void* p) noexcept { delete *static_cast<D**>(p); }};

  void reset() noexcept {
    if (ops_) ops_->destroy(buf_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) mutable unsigned char buf_[Bytes];
  const Ops* ops_ = nullptr;
};

}  // namespace engine
