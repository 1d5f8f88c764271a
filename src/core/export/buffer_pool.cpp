/*
 * Take rounds a length up to a room class and reuses a kept buffer of that class under the lock,
 * or else reserves a fresh one; Give files a buffer under the largest class its capacity covers,
 * while the kept total stays within the cap set at construction.
 */
#include "core/export/buffer_pool.h"

#include <algorithm>
#include <mutex>

namespace tarnwick {
namespace {

constexpr std::size_t kSmallestRoom = 64 << 10;

// Room for `length` bytes or their deflated form, which may be slightly larger (stored blocks'
// headers, a few bytes per 5,000), with some to spare.
std::size_t needFor(std::size_t length) {
  // For a block of 8 MiB: 8,388,608 + 131,072 + 1,024 = 8,520,704 bytes of room.
  return length + length / 64 + 1024;
}

}  // namespace

BufferPool::BufferPool(std::size_t blockSize, std::size_t mostBlocks) {
  const std::size_t largest = needFor(blockSize);
  for (std::size_t room = kSmallestRoom; room < largest; room *= 2)
    rooms_.push_back(room);
  // With 8 MiB blocks the rooms run 64 KiB, 128 KiB, up to 8 MiB, then 8,520,704; the last is
  // exactly needFor(blockSize), not a power of two.
  rooms_.push_back(largest);
  kept_.resize(rooms_.size());
  mostKept_ = static_cast<std::uint64_t>(mostBlocks) * largest;
}

std::size_t BufferPool::RoomFor(std::size_t length) const {
  if (length == 0)
    return 0;
  const auto it = std::lower_bound(rooms_.begin(), rooms_.end(), needFor(length));
  // A length beyond the block size gets its exact need: Take then reserves a fresh buffer, and
  // Give later files it under the largest room.
  return it == rooms_.end() ? needFor(length) : *it;
}

std::size_t BufferPool::classOfRoom(std::size_t capacity) const {
  const auto it = std::upper_bound(rooms_.begin(), rooms_.end(), capacity);
  // Requires capacity of at least rooms_.front(), which Give checks before calling.
  return static_cast<std::size_t>(it - rooms_.begin()) - 1;
}

ByteBuffer BufferPool::Take(std::size_t length) {
  const std::size_t room = RoomFor(length);
  if (room == 0)
    return {};
  if (room <= rooms_.back()) {
    const std::size_t k = classOfRoom(room);
    std::lock_guard lock(m_);
    if (!kept_[k].empty()) {
      ByteBuffer b = std::move(kept_[k].back());
      kept_[k].pop_back();
      keptBytes_ -= rooms_[k];
      b.clear();
      return b;
    }
  }
  ByteBuffer b;
  b.reserve(room);
  return b;
}

void BufferPool::Give(ByteBuffer&& buffer) {
  const std::size_t capacity = buffer.capacity();
  // Smaller buffers, including the empty one Take returns for length 0, are not kept.
  if (capacity < rooms_.front())
    return;
  const std::size_t k = classOfRoom(capacity);
  std::lock_guard lock(m_);
  // The kept total counts each buffer by its room class, not by its actual capacity.
  if (keptBytes_ + rooms_[k] > mostKept_)
    return;
  keptBytes_ += rooms_[k];
  kept_[k].push_back(std::move(buffer));
}

}  // namespace tarnwick
