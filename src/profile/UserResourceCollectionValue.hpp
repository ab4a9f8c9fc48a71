#pragma once
#include <map>
#include <vector>

#include "gamedata/TypeMode.hpp"
#include "profile/DataPowerUp.hpp"
#include "profile/UserResource.hpp"

/// The selected hero's power-up stocks per game mode. Read only through the store.
class UserResourceCollectionValue : public UserResource {
 public:
  /// Power-up kinds: attack damage, health points, attack speed, defence.
  static constexpr int kPowerUpKinds = 4;

  UserResourceCollectionValue() : UserResource(TypeResources::PowerUp) {}

  /// Works on the hero's lists in place, filling each to one entry per power-up kind.
  void Attach(std::map<TypeMode, std::vector<DataPowerUp>*> lists);
  /// The list of a mode, or null.
  std::vector<DataPowerUp>* GetList(TypeMode mode) const;

 private:
  std::map<TypeMode, std::vector<DataPowerUp>*> lists_;
};
