#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "core/platform/output_file.h"
#include "core/platform/utf16_win.h"

namespace tarnwick::platform {
namespace {

// Reads a file opened with FILE_FLAG_NO_BUFFERING, which takes only offsets, sizes and buffers
// that are multiples of the sector size: each read goes through an aligned buffer of whole
// sectors (4096 bytes covers every sector size in use), only as many as the bytes asked for
// span, since the check reads every entry's small local header on its own. The buffers are
// taken from a pool, so that the threads of the check read at once.
class UnbufferedFile final : public InputFile {
 public:
  UnbufferedFile(HANDLE h, FileInfo info) : h_(h), info_(info) {}
  ~UnbufferedFile() override { CloseHandle(h_); }
  UnbufferedFile(const UnbufferedFile&) = delete;
  UnbufferedFile& operator=(const UnbufferedFile&) = delete;

  const FileInfo& Info() const override { return info_; }
  FileError Restat(FileInfo& info) override {
    info = info_;
    return FileError::None;
  }
  FileError ReadAt(std::uint64_t offset, std::span<char> buffer, std::size_t& got) override {
    got = 0;
    if (buffer.size() <= kSmall)
      return readSmall(offset, buffer, got);
    Buffer aligned = take();
    if (!aligned)
      return FileError::ReadFailed;
    FileError result = FileError::None;
    while (got < buffer.size() && offset < info_.size) {
      const std::uint64_t start = offset & ~(kAlign - 1);
      const std::size_t skip = static_cast<std::size_t>(offset - start);
      const std::uint64_t end = std::min<std::uint64_t>(offset + (buffer.size() - got), info_.size);
      const std::size_t span = static_cast<std::size_t>(
          std::min<std::uint64_t>(((end - start) + kAlign - 1) & ~(kAlign - 1), kBuffer));
      OVERLAPPED ov{};
      ov.Offset = static_cast<DWORD>(start);
      ov.OffsetHigh = static_cast<DWORD>(start >> 32);
      DWORD n = 0;
      if (!ReadFile(h_, aligned.get(), static_cast<DWORD>(span), &n, &ov) &&
          GetLastError() != ERROR_HANDLE_EOF) {
        result = FileError::ReadFailed;
        break;
      }
      if (n <= skip)
        break;
      const std::size_t copied = std::min<std::size_t>(n - skip, buffer.size() - got);
      std::memcpy(buffer.data() + got, static_cast<char*>(aligned.get()) + skip, copied);
      got += copied;
      offset += copied;
    }
    give(std::move(aligned));
    return result;
  }

 private:
  static constexpr std::uint64_t kAlign = 4096;
  static constexpr std::size_t kBuffer = 1 << 20;
  static constexpr std::size_t kSmall = 64 * 1024;
  struct Free {
    void operator()(void* p) const { VirtualFree(p, 0, MEM_RELEASE); }
  };
  using Buffer = std::unique_ptr<void, Free>;

  // A small read is served from a window of the file kept from the last one: the check reads
  // the local headers one after the other (and small entries next to them), each of which would
  // otherwise be a read of the medium of its own (under Wine each waits for the disk).
  FileError readSmall(std::uint64_t offset, std::span<char> buffer, std::size_t& got) {
    std::lock_guard lock(windowLock_);
    if (!window_) {
      window_ = Buffer(VirtualAlloc(nullptr, kBuffer, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
      if (!window_)
        return FileError::ReadFailed;
    }
    const std::uint64_t want =
        std::min<std::uint64_t>(buffer.size(), info_.size - std::min(offset, info_.size));
    if (offset < windowStart_ || offset + want > windowStart_ + windowSize_) {
      windowStart_ = offset & ~(kAlign - 1);
      windowSize_ = 0;
      OVERLAPPED ov{};
      ov.Offset = static_cast<DWORD>(windowStart_);
      ov.OffsetHigh = static_cast<DWORD>(windowStart_ >> 32);
      DWORD n = 0;
      if (!ReadFile(h_, window_.get(), static_cast<DWORD>(kBuffer), &n, &ov) &&
          GetLastError() != ERROR_HANDLE_EOF) {
        return FileError::ReadFailed;
      }
      windowSize_ = n;
    }
    if (offset >= windowStart_ + windowSize_)
      return FileError::None;
    got = static_cast<std::size_t>(
        std::min<std::uint64_t>(want, windowStart_ + windowSize_ - offset));
    std::memcpy(buffer.data(), static_cast<char*>(window_.get()) + (offset - windowStart_), got);
    return FileError::None;
  }

  Buffer take() {
    {
      std::lock_guard lock(m_);
      if (!spare_.empty()) {
        Buffer b = std::move(spare_.back());
        spare_.pop_back();
        return b;
      }
    }
    return Buffer(VirtualAlloc(nullptr, kBuffer, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  }
  void give(Buffer b) {
    std::lock_guard lock(m_);
    spare_.push_back(std::move(b));
  }

  HANDLE h_;
  FileInfo info_;
  std::mutex m_;
  std::vector<Buffer> spare_;  // one per thread that has read at once
  std::mutex windowLock_;
  Buffer window_;  // of readSmall: the file from windowStart_, windowSize_ bytes
  std::uint64_t windowStart_ = 0;
  std::uint64_t windowSize_ = 0;
};

}  // namespace

std::unique_ptr<InputFile> OutputFile::openReadBack(FileError& error) {
  HANDLE h = CreateFileW(LongPath(file_->TemporaryPath()).c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_NO_BUFFERING, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = FileError::ReadFailed;
    return nullptr;
  }
  FileInfo info;
  info.size = file_->Position();
  info.isOrdinaryFile = true;
  return std::make_unique<UnbufferedFile>(h, info);
}

}  // namespace tarnwick::platform
