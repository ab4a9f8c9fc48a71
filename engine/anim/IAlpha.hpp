#pragma once

namespace engine {

/// Anything with an opacity a fade tween can drive (sprites, images, labels, groups).
class IAlpha {
 public:
  virtual ~IAlpha() = default;
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
