/*
 * Reads an existing zip archive and checks its entries. Open loads the central directory through
 * ReadDirectory, and the reader then owns the file. ReadEntry hands the data of one stored or
 * deflated entry to a sink through Checked, which counts the bytes and their CRC-32 for comparison
 * with the entry's record. ReadEntryInPieces decodes an entry written as a run of separately
 * deflated pieces of a fixed uncompressed size. Every read returns an EntryStatus, which Describe
 * puts into words.
 */
#include "core/export/zip_reader.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

#include "core/common/byte_buffer.h"

namespace tarnwick::zipformat {
namespace {

// The most read from the archive at a time, and the largest chunk handed to a sink.
constexpr std::size_t kPiece = 256 * 1024;
// Deflated entries up to this size (compressed and uncompressed) are read whole and inflated in
// one call with libdeflate, about three times faster than zlib's streaming inflate; larger ones
// stream through zlib, so memory stays bounded however large an entry is.
constexpr std::uint64_t kWholeEntry = 16 << 20;

struct FreeDecompressor {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The inflate state, ended whatever way the read leaves.
class Inflater {
 public:
  // A negative window size asks zlib for raw deflate with no header, as zip data is stored; when
  // ok_ is false, inflateEnd is never called.
  Inflater() { ok_ = inflateInit2(&z_, -MAX_WBITS) == Z_OK; }
  ~Inflater() {
    if (ok_)
      inflateEnd(&z_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  bool ok() const { return ok_; }
  z_stream& z() { return z_; }

 private:
  z_stream z_{};
  bool ok_ = false;
};

// Counts and checksums what goes to the sink.
struct Checked {
  // An empty sink means the bytes are only counted and checksummed.
  const ZipReader::Sink& sink;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  bool give(std::string_view bytes) {
    size += bytes.size();
    crc = libdeflate_crc32(crc, bytes.data(), bytes.size());
    return !sink || sink(bytes);
  }
  // Hands `bytes` out in pieces of at most kPiece.
  bool giveInPieces(std::string_view bytes) {
    // substr clamps the last piece, so 600 KiB goes out as 256, 256 and 88 KiB.
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
      if (!give(bytes.substr(at, kPiece)))
        return false;
    }
    return true;
  }
};

// Inflates a whole deflate stream held in memory into exactly `size` bytes.
EntryStatus InflateWhole(std::string_view in, std::uint64_t size, Checked& out) {
  // The output buffer holds exactly `size` bytes, so a stream that decodes to more fails with too
  // little space. One that decodes to less succeeds, and the caller's size check catches it.
  const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> d(
      libdeflate_alloc_decompressor());
  if (!d)
    return EntryStatus::ReadFailed;
  const auto buffer = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(size));
  std::size_t used = 0;
  std::size_t produced = 0;
  switch (libdeflate_deflate_decompress_ex(d.get(), in.data(), in.size(), buffer.get(),
                                           static_cast<std::size_t>(size), &used, &produced)) {
    case LIBDEFLATE_SUCCESS:
      break;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
      return EntryStatus::SizeMismatch;  // it decodes to more than the directory says
    default:
      return EntryStatus::BadData;
  }
  if (used != in.size())
    return EntryStatus::BadData;  // data after the end of the stream
  if (!out.giveInPieces(std::string_view(buffer.get(), produced)))
    return EntryStatus::Stopped;
  return EntryStatus::Ok;
}

}  // namespace

const char* Describe(EntryStatus status) {
  switch (status) {
    case EntryStatus::Ok:
      return "correct";
    case EntryStatus::ReadFailed:
      return "could not be read";
    case EntryStatus::BadData:
      return "compressed data damaged";
    case EntryStatus::SizeMismatch:
      return "size does not match";
    case EntryStatus::CrcMismatch:
      return "CRC-32 does not match";
    case EntryStatus::Unsupported:
      return "compression method not supported";
    case EntryStatus::Stopped:
      return "stopped";
  }
  return "unknown";
}

// A null file or a failed directory read sets `error` and returns null.
std::unique_ptr<ZipReader> ZipReader::Open(std::unique_ptr<platform::InputFile> file,
                                           std::string& error) {
  if (!file) {
    error = "no archive";
    return nullptr;
  }
  std::vector<ExistingEntry> entries;
  if (!ReadDirectory(*file, entries, error))
    return nullptr;
  return std::unique_ptr<ZipReader>(new ZipReader(std::move(file), std::move(entries)));
}

std::unique_ptr<ZipReader> ZipReader::OpenPath(const std::string& path, std::string& error,
                                               const platform::FileSource* files) {
  // Without a FileSource, the system's files are used; the error text prefers the opener's detail.
  const platform::FileSource& source = files != nullptr ? *files : platform::SystemFiles();
  platform::OpenedFile opened = source.Open(path);
  if (!opened.file) {
    error = opened.detail.empty() ? platform::Describe(opened.error) : opened.detail;
    return nullptr;
  }
  return Open(std::move(opened.file), error);
}

EntryStatus ZipReader::ReadEntry(std::size_t index, const Sink& sink) const {
  const ExistingEntry& entry = entries_.at(index);
  const EntryRecord& r = entry.record;
  // Bit 0 of the flags marks an encrypted entry; only stored and deflated data are read.
  if ((r.flags & 0x0001) != 0 || (r.method != kStored && r.method != kDeflated))
    return EntryStatus::Unsupported;
  if (r.method == kStored && r.compressedSize != r.size)
    return EntryStatus::SizeMismatch;

  Checked out{sink};
  // Both sizes must be at most 16 MiB for the one-call path.
  if (r.method == kDeflated && r.size <= kWholeEntry && r.compressedSize <= kWholeEntry) {
    ByteBuffer in;  // not zero-filled: the read overwrites it
    in.resize(static_cast<std::size_t>(r.compressedSize));
    std::size_t got = 0;
    if (file_->ReadAt(entry.dataOffset, in.span(), got) != platform::FileError::None ||
        got != in.size()) {
      return EntryStatus::ReadFailed;
    }
    if (const EntryStatus status = InflateWhole(in.view(), r.size, out); status != EntryStatus::Ok)
      return status;
    return out.size != r.size ? EntryStatus::SizeMismatch
           : out.crc != r.crc ? EntryStatus::CrcMismatch
                              : EntryStatus::Ok;
  }
  // The input buffer is at most one piece; for an empty stored entry it is empty and the loop
  // below never runs.
  std::string in(static_cast<std::size_t>(std::min<std::uint64_t>(kPiece, r.compressedSize)), '\0');
  std::uint64_t offset = entry.dataOffset;
  std::uint64_t left = r.compressedSize;

  if (r.method == kStored) {
    while (left > 0) {
      const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
      std::size_t got = 0;
      if (file_->ReadAt(offset, std::span<char>(in.data(), want), got) !=
              platform::FileError::None ||
          got != want) {
        return EntryStatus::ReadFailed;
      }
      if (!out.give(std::string_view(in.data(), want)))
        return EntryStatus::Stopped;
      offset += want;
      left -= want;
    }
  } else {
    Inflater inflater;
    if (!inflater.ok())
      return EntryStatus::ReadFailed;
    z_stream& z = inflater.z();
    std::string buffer(kPiece, '\0');
    bool ended = false;
    while (!ended) {
      // Input is refilled only once zlib has used it all; running out of entry data before the
      // stream ends means the data is cut short.
      if (z.avail_in == 0) {
        if (left == 0)
          return EntryStatus::BadData;  // the stream needs more than the entry holds
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left, kPiece));
        std::size_t got = 0;
        if (file_->ReadAt(offset, std::span<char>(in.data(), want), got) !=
                platform::FileError::None ||
            got != want) {
          return EntryStatus::ReadFailed;
        }
        offset += want;
        left -= want;
        z.next_in = reinterpret_cast<Bytef*>(in.data());
        z.avail_in = static_cast<uInt>(want);
      }
      z.next_out = reinterpret_cast<Bytef*>(buffer.data());
      z.avail_out = static_cast<uInt>(buffer.size());
      // Z_BUF_ERROR only means no progress was possible this round, so the loop goes on and
      // refills.
      const int rc = inflate(&z, Z_NO_FLUSH);
      if (rc == Z_STREAM_END)
        ended = true;
      else if (rc != Z_OK && rc != Z_BUF_ERROR)
        return EntryStatus::BadData;
      const std::size_t produced = buffer.size() - z.avail_out;
      // Checked before handing out, so the sink never gets more than r.size bytes.
      if (out.size + produced > r.size)
        return EntryStatus::SizeMismatch;  // stop before handing out more than was promised
      if (produced > 0 && !out.give(std::string_view(buffer.data(), produced)))
        return EntryStatus::Stopped;
    }
    if (z.avail_in != 0 || left != 0)
      return EntryStatus::BadData;  // data after the end of the stream
  }
  if (out.size != r.size)
    return EntryStatus::SizeMismatch;
  if (out.crc != r.crc)
    return EntryStatus::CrcMismatch;
  return EntryStatus::Ok;
}

// Every piece but the last must decode to exactly pieceSize bytes, and the last to the rest. With
// a size of 10 and a pieceSize of 4 that is three pieces of 4, 4 and 2; given only two, the last
// one sees 6 bytes left and fails.
EntryStatus ZipReader::ReadEntryInPieces(std::size_t index,
                                         std::span<const std::uint64_t> deflatedSizes,
                                         std::size_t pieceSize, const Sink& sink) const {
  const ExistingEntry& entry = entries_.at(index);
  const EntryRecord& r = entry.record;
  if ((r.flags & 0x0001) != 0 || r.method != kDeflated || deflatedSizes.empty() || pieceSize == 0)
    return EntryStatus::Unsupported;
  std::uint64_t total = 0;
  for (const std::uint64_t n : deflatedSizes)
    total += n;
  // The pieces' deflated sizes must add up to the entry's compressed size.
  if (total != r.compressedSize)
    return EntryStatus::SizeMismatch;
  const std::unique_ptr<libdeflate_decompressor, FreeDecompressor> d(
      libdeflate_alloc_decompressor());
  if (!d)
    return EntryStatus::ReadFailed;
  // A final empty stored block: appended to a piece that is not the last, after the empty
  // stored block that ends it on a byte boundary, it makes the piece a whole stream.
  static constexpr std::string_view kEnd("\x01\x00\x00\xff\xff", 5);
  Checked out{sink};
  ByteBuffer in;
  ByteBuffer raw;
  std::uint64_t offset = entry.dataOffset;
  for (std::size_t i = 0; i < deflatedSizes.size(); ++i) {
    const bool last = i + 1 == deflatedSizes.size();
    const std::uint64_t left = r.size - out.size;
    // A piece that is not last needs more than pieceSize bytes still due, and the last one needs
    // at most pieceSize.
    if (last ? left > pieceSize : left <= pieceSize)
      return EntryStatus::SizeMismatch;  // more pieces than the size needs, or fewer
    const std::size_t expect = last ? static_cast<std::size_t>(left) : pieceSize;
    const std::size_t n = static_cast<std::size_t>(deflatedSizes[i]);
    // The same buffers are reused for every piece.
    in.resize(n);
    std::size_t got = 0;
    if (file_->ReadAt(offset, in.span(), got) != platform::FileError::None || got != n)
      return EntryStatus::ReadFailed;
    offset += n;
    if (!last)
      in.append(kEnd);
    raw.resize(expect);
    std::size_t used = 0;
    std::size_t produced = 0;
    switch (libdeflate_deflate_decompress_ex(d.get(), in.data(), in.size(), raw.data(), expect,
                                             &used, &produced)) {
      case LIBDEFLATE_SUCCESS:
        break;
      case LIBDEFLATE_INSUFFICIENT_SPACE:
        return EntryStatus::SizeMismatch;
      default:
        return EntryStatus::BadData;
    }
    // A piece must use all its input, including the appended end block, and fill exactly its
    // expected size.
    if (used != in.size() || produced != expect)
      return EntryStatus::BadData;  // it ends elsewhere than its size says
    if (!out.giveInPieces(raw.view()))
      return EntryStatus::Stopped;
  }
  if (out.size != r.size)
    return EntryStatus::SizeMismatch;
  if (out.crc != r.crc)
    return EntryStatus::CrcMismatch;
  return EntryStatus::Ok;
}

// On any status other than Ok the text is cleared, so a failed read always returns an empty
// string.
std::string ZipReader::ReadEntryText(std::size_t index, EntryStatus& status) const {
  std::string text;
  status = ReadEntry(index, [&text](std::string_view bytes) {
    text.append(bytes);
    return true;
  });
  if (status != EntryStatus::Ok)
    text.clear();
  return text;
}

}  // namespace tarnwick::zipformat
