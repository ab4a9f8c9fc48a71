#pragma once
// Counts the test program's heap allocations (operator new) between Begin and End.

namespace testing_alloc {

void Begin();
/// The allocations since Begin.
long End();

}  // namespace testing_alloc
