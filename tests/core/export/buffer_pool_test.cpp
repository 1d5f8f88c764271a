// The archive writer's buffers: each block gets room for its bytes or their deflated form, no
// more than the next room up; buffers given back serve later blocks of their room, and the pool
// keeps no more than it was told to.
#include "core/export/buffer_pool.h"

#include <gtest/gtest.h>

namespace tarnwick {
namespace {

constexpr std::size_t kBlock = 8 << 20;

TEST(BufferPool, RoomFitsTheBlockAndItsDeflatedFormAndNoMore) {
  BufferPool pool(kBlock, 4);
  EXPECT_EQ(pool.RoomFor(0), 0u);
  EXPECT_TRUE(pool.Take(0).capacity() == 0);
  for (const std::size_t length : {std::size_t{1}, std::size_t{60000}, std::size_t{64 << 10},
                                   std::size_t{300000}, std::size_t{5 << 20}, kBlock}) {
    const std::size_t room = pool.RoomFor(length);
    // Worst case of the compressor: stored blocks, a few bytes for every 5,000.
    EXPECT_GE(room, length + length / 1000 + 16) << length;
    EXPECT_LE(room, std::max<std::size_t>(64 << 10, 2 * (length + length / 64 + 1024))) << length;
    EXPECT_GE(pool.Take(length).capacity(), room) << length;
  }
}

TEST(BufferPool, GivenBackBuffersServeTheirRoomUpToTheBound) {
  BufferPool pool(kBlock, 1);  // keeps at most one whole block's room
  ByteBuffer small = pool.Take(100000);
  const char* smallData = small.data();
  pool.Give(std::move(small));
  EXPECT_EQ(pool.Take(120000).data(), smallData);  // the same room
  ByteBuffer big = pool.Take(kBlock);
  ByteBuffer big2 = pool.Take(kBlock);
  const char* bigData = big.data();
  pool.Give(std::move(big));
  pool.Give(std::move(big2));  // over the bound: freed
  ByteBuffer again = pool.Take(kBlock);
  EXPECT_EQ(again.data(), bigData);
  EXPECT_NE(pool.Take(kBlock).data(), bigData);
  ByteBuffer other = pool.Take(200000);  // another room: never the kept large one
  EXPECT_LT(other.capacity(), kBlock);
}

}  // namespace
}  // namespace tarnwick
