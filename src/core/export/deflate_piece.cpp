#include "core/export/deflate_piece.h"

#include <libdeflate.h>

namespace tarnwick {

void PieceDeflater::Free::operator()(libdeflate_compressor* c) const {
  libdeflate_free_compressor(c);
}

int LibdeflateLevel(int zipLevel) {
  // Measured on the bench corpus's documents (compressed size over size):
  //   zip (zlib) 1-9: .320 .312 .301 .283 .271 .266 .264 .263 .263
  //   libdeflate 1-9: .290 .276 .271 .267 .264 .261 .257 .254 .253
  static constexpr int kLevels[10] = {1, 1, 1, 2, 2, 4, 5, 6, 7, 9};
  return kLevels[zipLevel < 1 ? 1 : zipLevel > 9 ? 9 : zipLevel];
}

PieceDeflater::PieceDeflater(int level)
    : compressor_(libdeflate_alloc_compressor(LibdeflateLevel(level))) {}

bool PieceDeflater::Run(std::string_view input, bool last, ByteBuffer& out) {
  if (!compressor_)
    return false;
  // Room for the worst case, plus the few bytes that make a piece joinable; what the buffer
  // held is not kept.
  out.clear();
  out.resize(libdeflate_deflate_compress_bound(compressor_.get(), input.size()) + 8);
  const std::size_t n = libdeflate_deflate_compress(compressor_.get(), input.data(), input.size(),
                                                    out.data(), out.size());
  if (n == 0)
    return false;
  out.resize(n);
  return last || joiner_.MakeJoinable(out);
}

std::uint32_t Crc32(std::uint32_t crc, std::string_view data) {
  return libdeflate_crc32(crc, data.data(), data.size());
}

}  // namespace tarnwick
