#pragma once

namespace Orvant::Stat {

/// Something that turns an input figure (a raw damage, a max health) into its final form.
/// The figure is typed, so handing it anything but a number fails to compile.
class FinalValue {
 public:
  virtual ~FinalValue() = default;
  virtual float GetFinal(float param) = 0;
};

}  // namespace Orvant::Stat
