// The archive writer's output, gathered in memory before it reaches the file: an archive of many
// small files is a run of small writes (each entry's header, its data, its header again once CRC
// and sizes are known), each a system call, and under Wine more. Bytes are passed on in pieces
// of about a MiB; a header rewritten while it is still gathered is changed in memory, and a cut
// back to where an entry began drops gathered bytes without touching the file. Large writes go
// straight through once what was gathered is written.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/common/byte_buffer.h"
#include "core/platform/output_file.h"

namespace tarnwick {

class BufferedOutput {
 public:
  explicit BufferedOutput(platform::OutputFile& out, std::size_t capacity = 1 << 20);
  BufferedOutput(const BufferedOutput&) = delete;
  BufferedOutput& operator=(const BufferedOutput&) = delete;

  // As OutputFile's, with the gathered bytes counted as written; an error may belong to bytes
  // gathered earlier.
  platform::FileError Write(std::string_view bytes);
  platform::FileError WriteAt(std::uint64_t offset, std::string_view bytes);
  platform::FileError TruncateTo(std::uint64_t size);
  std::uint64_t Position() const { return out_.Position() + pending_.size(); }

  // Writes what is gathered to the file.
  platform::FileError Flush();

 private:
  platform::OutputFile& out_;
  std::size_t capacity_;
  ByteBuffer pending_;  // the bytes after out_.Position()
};

}  // namespace tarnwick
