/*
 * Holds plain stat and price values for one equipment level, with no logic beyond construction.
 */
#pragma once

/// An equipment piece's figures at one level (kept for the equipment catalogue).
struct EquipmentDataLevel {
  int _iconId = 0;
  float _hp = 0;
  float _attack = 0;
  float _defend = 0;
  float _speed = 0;
  float _attackSpeed = 0;
  float _critical = 0;
  float _criticalRate = 0;
  int _priceGold = 0;
  int _priceSoul = 0;

  EquipmentDataLevel() = default;
  // Takes no values for _speed, _attackSpeed and _criticalRate, so they stay at 0 until set
  // directly on the object.
  EquipmentDataLevel(int iconId, float hp, float attack, float defend, float critical,
                     int priceGold, int priceSoul)
      : _iconId(iconId),
        _hp(hp),
        _attack(attack),
        _defend(defend),
        _critical(critical),
        _priceGold(priceGold),
        _priceSoul(priceSoul) {}
};
