#pragma once
#include <string>

#include "profile/Item.hpp"

/// What every inventory piece has: id, names, picture, drop weights by grade, sell price.
struct BaseItem {
  int id = 0;
  std::string _name;
  std::string localizeName;
  std::string localize;
  std::string spriteName;
  int weightCommon = 0;
  int weightElite = 0;
  int weightRare = 0;
  int weightMythical = 0;
  int weightLegendary = 0;
  Item _priceSell;
};
