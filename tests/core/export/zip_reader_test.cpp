// The archive reader: entries listed from the directory, data streamed back with size and CRC
// checked, damage reported rather than handed out as good data; and the end records at the
// Zip64 boundary, read back.
#include <gtest/gtest.h>

#include <fstream>

#include "core/common/process_state.h"
#include "core/export/archive_writer.h"
#include "core/export/export_fixtures.h"
#include "core/export/zip_engine.h"
#include "core/export/zip_format.h"
#include "core/export/zip_reader.h"
#include "core/platform/output_file.h"

namespace tarnwick {
namespace {

using test::TempDir;
using zipformat::EntryStatus;
using zipformat::ZipReader;

// Reads entry i whole through ReadEntry's callback, appending each piece in order, and hands back
// the status through the out parameter. Each piece must be at most 256 KiB, so a large entry is
// never delivered in one call. When pieces is given, it counts the callbacks.
std::string readAll(const ZipReader& reader, std::size_t i, EntryStatus& status,
                    std::size_t* pieces = nullptr) {
  std::string data;
  status = reader.ReadEntry(i, [&](std::string_view bytes) {
    EXPECT_LE(bytes.size(), 256u * 1024u);
    data.append(bytes);
    if (pieces != nullptr)
      ++*pieces;
    return true;
  });
  return data;
}

// XOR with 0x5A always changes the byte, whatever it was. The stream is opened for reading and
// writing without truncation, so the rest of the file stays as it is.
void flipByte(const std::filesystem::path& p, std::uint64_t offset) {
  std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
  f.seekg(static_cast<std::streamoff>(offset));
  char c = 0;
  f.get(c);
  f.seekp(static_cast<std::streamoff>(offset));
  f.put(static_cast<char>(c ^ 0x5A));
}

// Each test starts from a fresh process state with three files of 3 MiB of text, 300000 random
// bytes and zero bytes, zipped with default options. An ASSERT failing in SetUp ends the test
// before its body runs.
class ZipReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    contents = {test::TextBytes(3 << 20), test::RandomBytes(300000), ""};
    for (std::size_t i = 0; i < contents.size(); ++i)
      names.push_back(dir.write("f" + std::to_string(i) + ".doc", contents[i]).string());
    ASSERT_EQ(RunZip(archive.string(), names, ZipOptions{}), kZipOk);
  }
  void TearDown() override { ResetProcessState(); }

  TempDir dir;
  std::filesystem::path archive = dir / "a.zip";
  std::vector<std::string> contents, names;
};

TEST_F(ZipReaderTest, ListsAndStreamsEveryEntryBackExactly) {
  std::string error;
  auto reader = ZipReader::OpenPath(archive.string(), error);
  ASSERT_TRUE(reader) << error;
  // Entries come back in the order the names were given to RunZip, so index i pairs with
  // contents[i].
  ASSERT_EQ(reader->Entries().size(), contents.size());
  for (std::size_t i = 0; i < contents.size(); ++i) {
    EXPECT_EQ(reader->Entries()[i].record.name, test::FullEntryName(names[i]));
    EntryStatus status{};
    std::size_t pieces = 0;
    EXPECT_EQ(readAll(*reader, i, status, &pieces), contents[i]) << i;
    EXPECT_EQ(status, EntryStatus::Ok) << i;
    if (i == 0) {
      // The first entry holds 3 << 20 = 3,145,728 bytes, and no piece may exceed 256 KiB, so at
      // least 12 callbacks are needed.
      EXPECT_GT(pieces, 10u);  // streamed in pieces, never whole
    }
  }
  // The test expects the text to be deflated and the random bytes to be stored.
  EXPECT_EQ(reader->Entries()[0].record.method, zipformat::kDeflated);
  EXPECT_EQ(reader->Entries()[1].record.method, zipformat::kStored);
}

TEST_F(ZipReaderTest, ADamagedByteIsReportedNotHandedOutAsGood) {
  std::string error;
  std::uint64_t deflatedAt = 0, storedAt = 0;
  {
    auto reader = ZipReader::OpenPath(archive.string(), error);
    ASSERT_TRUE(reader);
    // The offsets come from a reader scoped to this block, so it is closed before the file is
    // changed.
    deflatedAt = reader->Entries()[0].dataOffset + 5000;
    storedAt = reader->Entries()[1].dataOffset + 1234;
  }
  flipByte(archive, deflatedAt);
  flipByte(archive, storedAt);
  auto reader = ZipReader::OpenPath(archive.string(), error);
  ASSERT_TRUE(reader) << error;
  EntryStatus status{};
  readAll(*reader, 0, status);
  // A changed byte in deflated data may stop the decoder or decode to wrong bytes or a wrong
  // length, so any of these three statuses is accepted.
  EXPECT_TRUE(status == EntryStatus::BadData || status == EntryStatus::CrcMismatch ||
              status == EntryStatus::SizeMismatch)
      << zipformat::Describe(status);
  readAll(*reader, 1, status);
  EXPECT_EQ(status, EntryStatus::CrcMismatch);
  readAll(*reader, 2, status);
  EXPECT_EQ(status, EntryStatus::Ok);
}

TEST_F(ZipReaderTest, ATruncatedArchiveDoesNotOpen) {
  // Cutting the last 10 bytes removes the end of the archive's end record, so opening must fail
  // and give a message.
  std::filesystem::resize_file(archive, std::filesystem::file_size(archive) - 10);
  std::string error;
  EXPECT_FALSE(ZipReader::OpenPath(archive.string(), error));
  EXPECT_FALSE(error.empty());
}

// A large file's entry, deflated in pieces by the writer, read back piece by piece with the
// sizes the writer reported: the same bytes as streaming gives; wrong sizes are damage, not a
// different reading.
TEST(ZipPiecesTest, AnEntryDeflatedInPiecesIsReadPieceByPiece) {
  ResetProcessState();
  TempDir dir;
  const std::size_t pieceSize = 64 * 1024;
  // This is 5 × 65536 + 777 = 328,457 bytes: five full blocks and one of 777 bytes, hence the six
  // piece sizes checked below.
  const std::string content = test::TextBytes(5 * pieceSize + 777);
  const std::string path = dir.write("big.doc", content).string();
  const std::string archive = (dir / "a.zip").string();
  std::vector<PlannedEntry> entries(1);
  entries[0].path = path;
  entries[0].record.name = "big.doc";
  WriterSettings settings;
  settings.blockSize = pieceSize;
  std::vector<std::uint64_t> pieces;
  // The writer reports each entry's deflated piece sizes. Only the last report is kept, and this
  // archive has one entry.
  settings.onEntry = [&](const EntryOutcome& o) {
    pieces.assign(o.deflatedPieces.begin(), o.deflatedPieces.end());
  };
  platform::FileError err{};
  std::string detail;
  auto out = platform::OutputFile::CreateBeside(archive, err, detail);
  ASSERT_TRUE(out) << detail;
  ASSERT_EQ(WriteArchive(entries, *out, settings).status, WriteStatus::Written);
  // The archive is committed before it is opened for reading.
  ASSERT_EQ(out->Commit(), platform::FileError::None);
  ASSERT_EQ(pieces.size(), 6u);

  std::string error;
  auto reader = ZipReader::OpenPath(archive, error);
  ASSERT_TRUE(reader) << error;
  std::string data;
  EXPECT_EQ(reader->ReadEntryInPieces(0, pieces, pieceSize,
                                      [&](std::string_view bytes) {
                                        data.append(bytes);
                                        return true;
                                      }),
            EntryStatus::Ok);
  EXPECT_TRUE(data == content);
  EntryStatus streamed{};
  EXPECT_TRUE(readAll(*reader, 0, streamed) == content);
  EXPECT_EQ(streamed, EntryStatus::Ok);

  struct Case {
    const char* what;
    std::vector<std::uint64_t> pieces;
    std::size_t pieceSize;
  };
  // Each variant keeps a valid-looking list. The shifted one moves one byte from piece 1 to piece
  // 2, so the total is unchanged. The merged one joins pieces 0 and 1, leaving five. The cut-short
  // one makes the total one byte too small.
  std::vector<std::uint64_t> shifted = pieces, merged = pieces, cutShort = pieces;
  shifted[1] -= 1;
  shifted[2] += 1;
  merged[0] += merged[1];
  merged.erase(merged.begin() + 1);
  cutShort.back() -= 1;
  const Case cases[] = {
      {"a boundary one byte early", shifted, pieceSize},
      {"two pieces taken for one", merged, pieceSize},
      {"sizes that do not add up", cutShort, pieceSize},
      {"another piece size", pieces, pieceSize - 1},
  };
  for (const Case& c : cases) {
    // An empty callback is passed, because only the status matters here.
    EXPECT_NE(reader->ReadEntryInPieces(0, c.pieces, c.pieceSize, {}), EntryStatus::Ok) << c.what;
  }
  // A damaged byte inside the third piece.
  const std::uint64_t at = reader->Entries()[0].dataOffset + pieces[0] + pieces[1] + 100;
  // The reader is closed before the byte is flipped and reopened afterwards.
  reader.reset();
  flipByte(archive, at);
  reader = ZipReader::OpenPath(archive, error);
  ASSERT_TRUE(reader) << error;
  EXPECT_NE(reader->ReadEntryInPieces(0, pieces, pieceSize, {}), EntryStatus::Ok);
  ResetProcessState();
}

// Builds an archive of `count` empty stored entries straight from the header functions.
std::string archiveOfEmptyEntries(std::uint64_t count) {
  // Local headers are laid end to end, and each entry's offset is taken before its header is
  // appended. The central headers are gathered apart and placed after all of them, followed by the
  // end records built from the count, the directory offset and the directory size.
  std::string bytes, directory;
  for (std::uint64_t i = 0; i < count; ++i) {
    zipformat::EntryRecord e;
    e.name = "e" + std::to_string(i);
    e.localHeaderOffset = bytes.size();
    bytes += zipformat::LocalHeader(e);
    directory += zipformat::CentralHeader(e);
  }
  const std::uint64_t dirOffset = bytes.size();
  bytes += directory;
  bytes += zipformat::EndRecords(count, dirOffset, directory.size());
  return bytes;
}

// The classic end record holds at most 65,534 entries; 65,535 (its "see Zip64" value) and more
// need the Zip64 end record and its locator.
TEST(ZipEndRecordsTest, Zip64FromExactly65535Entries) {
  // Both the Zip64 end record's signature and its locator's signature must appear.
  const auto hasZip64 = [](const std::string& end) {
    return end.find(std::string("PK\x06\x06", 4)) != std::string::npos &&
           end.find(std::string("PK\x06\x07", 4)) != std::string::npos;
  };
  EXPECT_FALSE(hasZip64(zipformat::EndRecords(65534, 1000, 1000)));
  EXPECT_TRUE(hasZip64(zipformat::EndRecords(65535, 1000, 1000)));
  EXPECT_TRUE(hasZip64(zipformat::EndRecords(65536, 1000, 1000)));
  // With only three entries, a directory offset or size of 0xFFFFFFFF also needs Zip64.
  EXPECT_TRUE(hasZip64(zipformat::EndRecords(3, 0xFFFFFFFFull, 10)));
  EXPECT_TRUE(hasZip64(zipformat::EndRecords(3, 10, 0xFFFFFFFFull)));

  TempDir dir;
  // The archives on each side of the boundary are read back by ZipReader and also by unzip. The
  // last line of unzip -l gives the entry count followed by "file".
  for (const std::uint64_t count : {65534u, 65535u}) {
    const auto path = dir.write("n" + std::to_string(count) + ".zip", archiveOfEmptyEntries(count));
    std::string error;
    auto reader = ZipReader::OpenPath(path.string(), error);
    ASSERT_TRUE(reader) << error;
    EXPECT_EQ(reader->Entries().size(), count);
    EXPECT_EQ(reader->Entries().back().record.name, "e" + std::to_string(count - 1));
    const auto listed = test::RunCommand("unzip -l " + test::Quote(path.string()) + " | tail -1");
    EXPECT_NE(listed.output.find(std::to_string(count) + " file"), std::string::npos)
        << listed.output;
  }
}

}  // namespace
}  // namespace tarnwick
