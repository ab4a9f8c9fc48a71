/*
 * Keeps a history of challenges that is searched either by hero or for the first entry not yet
 * ended. Ending the challenges only flags the entries, so they can still be found by hero.
 */
#pragma once
#include <vector>

#include "profile/ChallengesEventSelected.hpp"
#include "profile/TimeEvent.hpp"

/// State of the level-challenge event. Saved with the account.
struct UserDataEventLevelChallenges {
  TimeEvent timeEvent;
  std::vector<ChallengesEventSelected> historyChallenges;

  /// Sets the hero's slot, or starts an entry for that hero.
  void ChallengesLevel(int heroId, int createIndexSlot) {
    if (ChallengesEventSelected* e = GetEventData(heroId)) {
      // Only the slot changes here; an entry that has ended stays ended.
      e->createIndexSlot = createIndexSlot;
      return;
    }
    ChallengesEventSelected e;
    e.heroId = heroId;
    e.createIndexSlot = createIndexSlot;
    historyChallenges.push_back(e);
  }
  // The pointer leads into historyChallenges, so a ChallengesLevel call that adds an entry can
  // invalidate it.
  ChallengesEventSelected* GetCurrentData() {
    for (ChallengesEventSelected& e : historyChallenges)
      if (!e.isEnd) return &e;
    return nullptr;
  }
  ChallengesEventSelected* GetEventData(int heroId) {
    for (ChallengesEventSelected& e : historyChallenges)
      if (e.heroId == heroId) return &e;
    return nullptr;
  }
  void EndAllChallenges() {
    for (ChallengesEventSelected& e : historyChallenges) e.isEnd = true;
  }

  template <class V>
  void Fields(V& v) {
    v("timeEvent", timeEvent);
    v("historyChallenges", historyChallenges);
  }
};
