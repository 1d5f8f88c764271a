// Buffers for the archive writer's blocks, kept for use again. A fresh buffer of some hundred KiB
// or more costs the system a page fault per page (on Windows such a buffer comes straight from
// the system, zero-filled, every time). Buffers come in rooms of 64 KiB times a power of two, up
// to room for a whole block; a block takes the smallest room that holds its bytes or their
// deflated form, so a small file's block never holds a large buffer. Their contents are not
// cleared (`ByteBuffer`): every use overwrites what it uses. Safe to use from several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/common/byte_buffer.h"
#include "core/platform/sync.h"

namespace tarnwick {

class BufferPool {
 public:
  // Rooms up to one for `blockSize` bytes; buffers given back are kept while they take at most
  // the room of `mostBlocks` whole blocks together.
  BufferPool(std::size_t blockSize, std::size_t mostBlocks);
  BufferPool(const BufferPool&) = delete;
  BufferPool& operator=(const BufferPool&) = delete;

  // The room a block of `length` bytes takes (0 for an empty one, which needs no buffer).
  std::size_t RoomFor(std::size_t length) const;
  // An empty buffer with at least RoomFor(length) bytes of room.
  ByteBuffer Take(std::size_t length);
  // Keeps `buffer` for a later Take(), or frees it when the pool holds enough.
  void Give(ByteBuffer&& buffer);

 private:
  std::size_t classOfRoom(std::size_t capacity) const;  // the largest room within `capacity`

  std::vector<std::size_t> rooms_;  // ascending
  std::uint64_t mostKept_;
  platform::Mutex m_;
  std::vector<std::vector<ByteBuffer>> kept_;  // per room
  std::uint64_t keptBytes_ = 0;
};

}  // namespace tarnwick
