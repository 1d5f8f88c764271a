// Folder enumeration on POSIX systems: openat + fdopendir + readdir. The entry kind comes from
// d_type where the file system fills it in; stat is called only for links, for entries of unknown
// kind and for the files whose size the caller asks for.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "core/platform/dir_reader.h"
#include "core/platform/unique_fd.h"

namespace tarnwick::platform {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

// Links and DT_UNKNOWN become kUnknown so that Resolve follows them with stat; any other known
// type (device, pipe, socket) is kOther. Where d_type is absent every entry is kUnknown.
EntryKind kindOf(const dirent* d) {
#if defined(DT_UNKNOWN)
  switch (d->d_type) {
    case DT_DIR:
      return EntryKind::kFolder;
    case DT_REG:
      return EntryKind::kFile;
    case DT_LNK:
    case DT_UNKNOWN:
      return EntryKind::kUnknown;
    default:
      return EntryKind::kOther;
  }
#else
  (void)d;
  return EntryKind::kUnknown;
#endif
}

std::error_code lastError() {
  return {errno, std::system_category()};
}

constexpr int kOpenFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

struct DirReader::Impl {
  std::string path;
  // Null after Detach(); Next then serves `rest`, and OpenChild and Resolve go by path.
  UniqueDir dir;  // null once detached
  FolderId id;
  std::error_code error;
  // After Detach(): the rest of the folder.
  struct Buffered {
    std::string name;
    EntryKind kind;
  };
  std::vector<Buffered> rest;
  std::size_t next = 0;
  // DirEntry::name is only a view, so in detached mode the name it points to must be kept here
  // until the next Next().
  std::string current;  // the name Next() returned last (detached mode keeps it here)

  // -1 once detached; callers test `dir` before using it.
  int fd() const { return dir ? ::dirfd(dir.get()) : -1; }

  // Opens a folder given a descriptor it is relative to (or AT_FDCWD) and its path.
  static std::unique_ptr<Impl> open(int at, const char* name, std::string path,
                                    std::error_code& error) {
    UniqueFd fd(::openat(at, name, kOpenFolderFlags));
    if (!fd) {
      error = lastError();
      return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    struct stat st {};
    // A failed fstat only leaves id.known false; the folder still opens.
    if (::fstat(fd.get(), &st) == 0) {
      impl->id = FolderId{static_cast<std::uint64_t>(st.st_dev), 0,
                          static_cast<std::uint64_t>(st.st_ino), true};
    }
    DIR* dir = ::fdopendir(fd.get());
    // On failure `fd` still owns the descriptor and closes it on return.
    if (dir == nullptr) {
      error = lastError();
      return nullptr;
    }
    fd.release();  // now owned by the DIR stream
    impl->dir.reset(dir);
    impl->path = std::move(path);
    error.clear();
    return impl;
  }
};

DirReader::DirReader() = default;
DirReader::DirReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
DirReader::DirReader(DirReader&&) noexcept = default;
DirReader& DirReader::operator=(DirReader&&) noexcept = default;
DirReader::~DirReader() = default;

DirReader DirReader::Open(std::string path, std::error_code& error) {
  // An empty path opens the current folder while Path() stays empty, so the paths built for
  // sub-folders stay relative.
  const std::string osPath = path.empty() ? std::string(".") : path;
  return DirReader(Impl::open(AT_FDCWD, osPath.c_str(), std::move(path), error));
}

DirReader DirReader::OpenChild(std::string_view name, std::error_code& error) const {
  std::string path = impl_->path;
  path.append(name);
  path += '/';
  // While the parent's stream is open the child is opened relative to its descriptor; after Detach
  // it is opened by its full path from the working folder.
  if (impl_->dir) {
    const std::string nameZ(name);
    return DirReader(Impl::open(impl_->fd(), nameZ.c_str(), std::move(path), error));
  }
  const std::string osPath = path;
  return DirReader(Impl::open(AT_FDCWD, osPath.c_str(), std::move(path), error));
}

// Sub-folders are opened relative to their parent's descriptor, which keeps working however long
// their paths grow.
const bool DirReader::kOpenChildrenAhead = false;

std::vector<DirReader::ChildRef> DirReader::FoldersAhead(
    const std::function<bool(std::string_view)>& wanted) {
  // Detach buffers the unread rest, so scanning from `next` skips entries Next() already returned.
  // Only kFolder entries are offered: kUnknown ones (links, no d_type) are left out. No impl_ is
  // set, since opening here needs only the path.
  Detach();
  std::vector<ChildRef> children;
  for (std::size_t i = impl_->next; i < impl_->rest.size(); ++i) {
    const Impl::Buffered& b = impl_->rest[i];
    if (b.kind != EntryKind::kFolder || !wanted(b.name))
      continue;
    ChildRef child;
    child.path_ = impl_->path + b.name + '/';
    children.push_back(std::move(child));
  }
  return children;
}

DirReader DirReader::Open(ChildRef child, std::error_code& error) {
  std::string path = std::move(child.path_);
  const std::string osPath = path;
  return DirReader(Impl::open(AT_FDCWD, osPath.c_str(), std::move(path), error));
}

const std::string& DirReader::Path() const {
  return impl_->path;
}

FolderId DirReader::Id() const {
  return impl_->id;
}

std::error_code DirReader::Error() const {
  return impl_->error;
}

bool DirReader::Next(DirEntry& entry) {
  Impl& s = *impl_;
  if (!s.dir) {
    if (s.next >= s.rest.size())
      return false;
    Impl::Buffered& b = s.rest[s.next++];
    // Moving the name into `current` keeps entry.name valid until the next call; the buffered name
    // is left moved-from.
    s.current = std::move(b.name);
    entry = DirEntry{s.current, b.kind, false, 0};
    return true;
  }
  // readdir returns null both at the end and on failure; only errno reset to 0 beforehand tells
  // them apart, and the end leaves error clear.
  errno = 0;
  const dirent* d = ::readdir(s.dir.get());
  if (d == nullptr) {
    if (errno != 0)
      s.error = lastError();
    return false;
  }
  // d_name points into the DIR stream and holds only until the next readdir on it.
  entry = DirEntry{d->d_name, kindOf(d), false, 0};
  return true;
}

bool DirReader::Resolve(DirEntry& entry) const {
  struct stat st {};
  int rc;
  if (impl_->dir) {
    const std::string nameZ(entry.name);
    // Flags 0 make fstatat follow a link to its target, as the header promises.
    rc = ::fstatat(impl_->fd(), nameZ.c_str(), &st, 0);
  } else {
    const std::string path = impl_->path + std::string(entry.name);
    rc = ::stat(path.c_str(), &st);
  }
  if (rc != 0)
    return false;
  if (S_ISDIR(st.st_mode)) {
    entry.kind = EntryKind::kFolder;
  } else if (S_ISREG(st.st_mode)) {
    entry.kind = EntryKind::kFile;
    // Only regular files get a size; for folders and other kinds sizeKnown stays as it was.
    entry.size = static_cast<std::uint64_t>(st.st_size);
    entry.sizeKnown = true;
  } else {
    entry.kind = EntryKind::kOther;
  }
  return true;
}

void DirReader::Detach() {
  Impl& s = *impl_;
  if (!s.dir)
    return;
  DirEntry e;
  // Next reads from the stream while it is open, so this drains it into `rest`; `next` is still 0,
  // so buffered reading starts at the first entry not yet returned.
  while (Next(e))
    s.rest.push_back({std::string(e.name), e.kind});
  // Closing the stream also closes its descriptor.
  s.dir.reset();
}

}  // namespace tarnwick::platform
