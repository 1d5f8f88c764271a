/*
 * Writes a file under a temporary name beside its target and puts it in place under the target's
 * name on Commit. Write, WriteAt, TruncateTo and ReadBack pass through to the TempFile until a
 * Commit succeeds, and return WriteFailed after it. ReadBack flushes first, so the platform reader
 * sees what reached the medium.
 */
#include "core/platform/output_file.h"

namespace tarnwick::platform {

OutputFile::OutputFile(std::unique_ptr<TempFile> file) : file_(std::move(file)) {}

OutputFile::~OutputFile() = default;

std::unique_ptr<OutputFile> OutputFile::CreateBeside(const std::string& target, FileError& error,
                                                     std::string& detail) {
  // A link at the target is followed, so its target gets the new content and the link stays.
  auto file = TempFile::CreateFor(
      target, {.replace = true, .followLink = true, .flushAsWritten = true}, error, detail);
  if (!file)
    return nullptr;
  std::unique_ptr<OutputFile> out(new OutputFile(std::move(file)));
  // The permissions of the file it replaces (POSIX), kept unless the caller sets others.
  FileInfo info;
  // Only an existing ordinary file with nonzero mode passes its mode on; otherwise the temporary
  // file keeps the usual permissions of a new file.
  if (SystemFiles().Examine(out->TargetPath(), info) == FileError::None && info.isOrdinaryFile &&
      info.mode != 0)
    out->SetMode(info.mode);
  return out;
}

FileError OutputFile::Write(std::string_view bytes) {
  return committed_ ? FileError::WriteFailed : file_->Write(bytes);
}

FileError OutputFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  return committed_ ? FileError::WriteFailed : file_->WriteAt(offset, bytes);
}

std::uint64_t OutputFile::Position() const {
  return file_->Position();
}

FileError OutputFile::TruncateTo(std::uint64_t size) {
  return committed_ ? FileError::WriteFailed : file_->TruncateTo(size);
}

std::unique_ptr<InputFile> OutputFile::ReadBack(FileError& error) {
  error = committed_ ? FileError::WriteFailed : file_->Flush();
  if (error != FileError::None)
    return nullptr;
  return openReadBack(error);
}

FileError OutputFile::Commit(std::string* detail) {
  if (committed_)
    return FileError::WriteFailed;
  std::string why;
  FileError error = FileError::None;
  if (file_->Place(why, &error) != PlaceResult::Placed) {
    if (detail != nullptr)
      *detail = why;
    // Place can fail without setting the error (a file already discarded), so WriteFailed stands
    // in to keep a failure from reading as None.
    return error == FileError::None ? FileError::WriteFailed : error;
  }
  // Left false after a failed Place; the temporary file is already discarded then, so a second
  // Commit fails in Place.
  committed_ = true;
  return FileError::None;
}

}  // namespace tarnwick::platform
