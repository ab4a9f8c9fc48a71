#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SmallFunction.hpp"

/// A selection group: which member is chosen (`index`, −1 for none), the one chosen
/// before, and a text the chosen member hands over. Members (ItemEquip) listen to it.
class DataIndex : public engine::Component {
 public:
  int index = 0;
  int lastIndex = 0;
  std::string valueDisplay;

  int Index() const { return index; }
  /// A different value moves the old one to lastIndex and tells every listener, in the
  /// order they joined; the same value changes nothing.
  void SetIndex(int value);

  using Call = engine::SmallFunction<void()>;
  /// Returns an id for RemoveListener.
  int AddListener(Call onChangeIndex);
  void RemoveListener(int id);
  void RemoveAllListeners();
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

 private:
  struct Listener {
    int id;
    Call call;
  };
  std::vector<Listener> listeners_;
  int nextId_ = 1;
};
