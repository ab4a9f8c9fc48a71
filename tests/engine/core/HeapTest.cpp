// What the game frees leaves its footprint: big blocks (pictures) as they are freed, even
// after a bigger one came and went, and smaller ones once a frame gives free pages back.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Heap.hpp"

namespace {

long ResidentKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Case {
  const char* what;
  size_t firstBig;  // a block freed before the others (0: none)
  size_t blockBytes;
  int blocks;
  bool giveBack;
};

void FreedBlocksBetweenKeptOnesLeaveTheFootprint() {
  const Case cases[] = {
      {"pictures", 0, 300 * 1024, 40, false},
      {"pictures after a bigger one went", 4 << 20, 300 * 1024, 40, false},
      {"just over the bar", 4 << 20, engine::Heap::kMapApartBytes + 4096, 120, false},
      {"small blocks, given back", 0, 24 * 1024, 400, true},
  };
  engine::Heap::Configure();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.firstBig) {
      void* p = std::malloc(c.firstBig);
      ASSERT_NE(p, nullptr);
      std::memset(p, 1, c.firstBig);
      std::free(p);
    }
    // Each block with a small one kept after it, so the heap cannot give them back from
    // its top.
    std::vector<void*> blocks, kept;
    blocks.reserve(static_cast<size_t>(c.blocks));
    kept.reserve(static_cast<size_t>(c.blocks));
    for (int i = 0; i < c.blocks; ++i) {
      blocks.push_back(std::malloc(c.blockBytes));
      kept.push_back(std::malloc(64));
      ASSERT_NE(blocks.back(), nullptr);
      std::memset(blocks.back(), 1, c.blockBytes);
    }
    const long held = ResidentKb();
    for (void* p : blocks) std::free(p);
    if (c.giveBack) {
      EXPECT_TRUE(engine::Heap::GiveBack());
    }
    const long after = ResidentKb();
    const long total = static_cast<long>(c.blockBytes) * c.blocks / 1024;
    EXPECT_LE(after, held - total * 3 / 4) << "held " << held << " kB, after " << after << " kB";
    for (void* p : kept) std::free(p);
  }
}

// A block may be cut from a hole earlier tests left in the heap instead of being mapped
// apart, so the cases run in a fresh copy of the test program: a heap as the game's starts.
TEST(Heap, FreedBlocksBetweenKeptOnesLeaveTheFootprint) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        // The copy's failures are told through its error output.
        ::testing::TestPartResultArray failures;
        {
          ::testing::ScopedFakeTestPartResultReporter catcher(&failures);
          FreedBlocksBetweenKeptOnesLeaveTheFootprint();
        }
        for (int i = 0; i < failures.size(); ++i) {
          const ::testing::TestPartResult& r = failures.GetTestPartResult(i);
          std::fprintf(stderr, "%s:%d: %s\n", r.file_name(), r.line_number(), r.message());
        }
        std::exit(failures.size() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
