#pragma once
#include <vector>

#include "profile/UserResource.hpp"

/// Skins: the kind exists, but nothing is attached and nothing changes it.
class UserResourceCollection : public UserResource {
 public:
  explicit UserResourceCollection(TypeResources t) : UserResource(t) {}
  std::vector<int> list;
};
