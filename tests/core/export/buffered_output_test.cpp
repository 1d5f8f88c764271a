// The archive writer's gathered output against a plain string: whatever mix of appends, rewrites
// of earlier bytes and cuts back, in memory or past what was already passed to the file, the file
// ends up with exactly the bytes the string has.
#include "core/export/buffered_output.h"

#include <gtest/gtest.h>

#include <random>

#include "support/temp_dir.h"

namespace tarnwick {
namespace {

TEST(BufferedOutput, EndsWithTheBytesOfTheSameWritesMadeDirectly) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    test::TempDir dir;
    const std::string target = (dir / "out.bin").string();
    platform::FileError err{};
    std::string detail;
    auto file = platform::OutputFile::CreateBeside(target, err, detail);
    ASSERT_TRUE(file) << detail;
    std::string model;
    {
      // A small capacity, so that writes fall inside, across and past what is gathered.
      BufferedOutput out(*file, 64);
      std::mt19937 rng(seed);
      const auto bytes = [&](std::size_t n) {
        std::string b(n, '\0');
        for (char& c : b)
          c = static_cast<char>('a' + rng() % 26);
        return b;
      };
      for (int step = 0; step < 300; ++step) {
        switch (rng() % 4) {
          case 0:
          case 1: {
            const std::string b = bytes(rng() % 3 == 0 ? rng() % 200 : rng() % 20);
            ASSERT_EQ(out.Write(b), platform::FileError::None);
            model += b;
            break;
          }
          case 2:
            if (!model.empty()) {
              const std::size_t at = rng() % model.size();
              const std::string b = bytes(std::min<std::size_t>(rng() % 30, model.size() - at));
              ASSERT_EQ(out.WriteAt(at, b), platform::FileError::None);
              model.replace(at, b.size(), b);
            }
            break;
          default:
            if (!model.empty() && rng() % 3 == 0) {
              const std::size_t size =
                  model.size() - rng() % std::min<std::size_t>(model.size(), 90);
              ASSERT_EQ(out.TruncateTo(size), platform::FileError::None);
              model.resize(size);
            }
        }
        ASSERT_EQ(out.Position(), model.size()) << "seed " << seed << " step " << step;
      }
      ASSERT_EQ(out.Flush(), platform::FileError::None);
    }
    ASSERT_EQ(file->Commit(), platform::FileError::None);
    EXPECT_EQ(test::TempDir::read(target), model) << "seed " << seed;
  }
}

}  // namespace
}  // namespace tarnwick
