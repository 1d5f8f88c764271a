// A growable run of bytes whose new room is left as it is, not zero-filled. The archive writer
// reads every block of a file into such a buffer and compresses it into another; std::string and
// std::vector clear the room on every resize, and those writes of MiBs that the next read or
// the compressor overwrites at once, with the page faults they cause, came to a tenth of the
// processor time of a run.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace tarnwick {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(ByteBuffer&& other) noexcept
      : data_(std::move(other.data_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  ByteBuffer& operator=(ByteBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }

  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  char* data() { return data_.get(); }
  const char* data() const { return data_.get(); }
  std::string_view view() const { return {data_.get(), size_}; }
  std::span<char> span() { return {data_.get(), size_}; }
  operator std::string_view() const { return view(); }  // NOLINT: a buffer reads as its bytes
  char& operator[](std::size_t i) { return data_[i]; }
  char operator[](std::size_t i) const { return data_[i]; }

  // Keeps the first min(size(), n) bytes; the bytes beyond them are whatever the memory held.
  // Growing takes a little more room than asked for, so that a buffer that held a block's bytes
  // can take their compressed form, which may be slightly larger, without moving.
  void resize(std::size_t n) {
    if (n > capacity_)
      grow(n + n / 64);
    size_ = n;
  }
  void clear() { size_ = 0; }
  // Room for `n` bytes, as resize() to `n` would make it, without changing the size.
  void reserve(std::size_t n) {
    if (n > capacity_)
      grow(n + n / 64);
  }

  void append(std::string_view bytes) {
    const std::size_t at = size_;
    if (at + bytes.size() > capacity_)
      grow(std::max(at + bytes.size(), capacity_ + capacity_ / 2));
    if (!bytes.empty())
      std::memcpy(data_.get() + at, bytes.data(), bytes.size());
    size_ = at + bytes.size();
  }
  void push_back(char c) { append(std::string_view(&c, 1)); }

 private:
  void grow(std::size_t n) {
    auto bigger = std::make_unique_for_overwrite<char[]>(n);
    if (size_ != 0)
      std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = n;
  }

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace tarnwick
