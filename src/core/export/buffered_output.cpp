/*
 * Write gathers bytes until capacity_ would be passed, then flushes; WriteAt and TruncateTo work
 * in memory when their range lies within the gathered bytes, which always start at
 * out_.Position(), and otherwise reach the file.
 */
#include "core/export/buffered_output.h"

#include <cstring>

namespace tarnwick {

using platform::FileError;

BufferedOutput::BufferedOutput(platform::OutputFile& out, std::size_t capacity)
    : out_(out), capacity_(capacity) {}

FileError BufferedOutput::Flush() {
  if (pending_.empty())
    return FileError::None;
  const FileError err = out_.Write(pending_.view());
  // Cleared even on error, so the bytes of a failed write are not tried again.
  pending_.clear();
  return err;
}

FileError BufferedOutput::Write(std::string_view bytes) {
  if (pending_.size() + bytes.size() <= capacity_) {
    pending_.append(bytes);
    return FileError::None;
  }
  if (const FileError err = Flush(); err != FileError::None)
    return err;
  // After the flush, a write of at least capacity_ goes straight to the file instead of being
  // copied.
  if (bytes.size() >= capacity_)
    return out_.Write(bytes);
  pending_.append(bytes);
  return FileError::None;
}

FileError BufferedOutput::WriteAt(std::uint64_t offset, std::string_view bytes) {
  const std::uint64_t start = out_.Position();
  // The whole range must lie inside pending_; a range reaching back into the file is written there
  // after a flush.
  if (offset >= start && offset - start + bytes.size() <= pending_.size()) {
    std::memcpy(pending_.data() + (offset - start), bytes.data(), bytes.size());
    return FileError::None;
  }
  if (const FileError err = Flush(); err != FileError::None)
    return err;
  return out_.WriteAt(offset, bytes);
}

FileError BufferedOutput::TruncateTo(std::uint64_t size) {
  const std::uint64_t start = out_.Position();
  if (size >= start && size - start <= pending_.size()) {
    pending_.resize(static_cast<std::size_t>(size - start));
    return FileError::None;
  }
  // Otherwise the cut is made in the file, and the gathered bytes are dropped.
  pending_.clear();
  return out_.TruncateTo(size);
}

}  // namespace tarnwick
