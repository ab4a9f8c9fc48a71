/*
 * Numbers objects upward from 1 and clears their lifeline on destruction, so handles read null.
 */
#include "engine/core/Object.hpp"

namespace engine {

namespace {
int g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<Lifeline>()) { life_->target = this; }

Object::~Object() { life_->target = nullptr; }

}  // namespace engine
