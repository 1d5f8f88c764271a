// The flush that runs beside the writing of an archive: asks made while one runs are served by
// one more, and a failure is kept until the final flush asks for it.
#include "core/platform/background_flush.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace tarnwick::platform {
namespace {

TEST(BackgroundFlush, AsksWhileOneRunsAreServedOnceAndAFailureIsKept) {
  std::atomic<int> calls{0};
  std::atomic<bool> release{false};
  BackgroundFlush flush([&] {
    const int n = ++calls;
    while (n == 1 && !release.load())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return n == 1 ? EIO : 0;
  });
  EXPECT_EQ(flush.Finish(), 0) << "nothing asked: nothing to wait for";
  flush.Request();
  while (calls.load() == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  flush.Request();
  flush.Request();
  release = true;
  EXPECT_EQ(flush.Finish(), EIO);
  EXPECT_EQ(calls.load(), 2);
  flush.Request();
  EXPECT_EQ(flush.Finish(), EIO) << "the first failure is still told after a flush that worked";
  EXPECT_EQ(calls.load(), 3);
}

}  // namespace
}  // namespace tarnwick::platform
