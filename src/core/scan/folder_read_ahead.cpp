#include "core/scan/folder_read_ahead.h"

#include <mutex>

namespace tarnwick {

using platform::DirReader;

FolderReadAhead::FolderReadAhead(std::size_t mostAhead)
    : mostAhead_(mostAhead), thread_([this] { run(); }) {}

FolderReadAhead::~FolderReadAhead() {
  {
    std::lock_guard lock(m_);
    stop_ = true;
  }
  readerCv_.notify_all();
  thread_.join();
}

void FolderReadAhead::Enter(std::vector<DirReader::ChildRef> children) {
  Batch batch;
  batch.reserve(children.size());
  {
    std::lock_guard lock(m_);
    for (auto& child : children) {
      auto slot = std::make_shared<Slot>();
      slot->path = child.Path();
      slot->child = std::move(child);
      byPath_[slot->path] = slot;
      batch.push_back(std::move(slot));
    }
    batches_.push_back(std::move(batch));
  }
  if (!children.empty())
    readerCv_.notify_one();
}

void FolderReadAhead::Leave() {
  std::lock_guard lock(m_);
  if (batches_.empty())
    return;
  for (const auto& slot : batches_.back())
    forget(*slot);
  batches_.pop_back();
}

// Takes the slot out of the index; a folder read and not taken is closed.
void FolderReadAhead::forget(Slot& slot) {
  if (slot.state == State::Gone)
    return;
  byPath_.erase(slot.path);
  if (slot.state == State::Read) {
    --readNotTaken_;
    slot.reader = DirReader();
  }
  // One being read is left to the reader, which sees it gone when done.
  slot.state = State::Gone;
}

std::optional<DirReader> FolderReadAhead::Take(const std::string& path, std::error_code& error) {
  std::unique_lock lock(m_);
  const auto it = byPath_.find(path);
  if (it == byPath_.end())
    return std::nullopt;
  std::shared_ptr<Slot> slot = it->second;
  if (slot->state == State::Waiting) {
    forget(*slot);
    return std::nullopt;
  }
  walkCv_.wait(lock, [&] { return slot->state != State::Reading; });
  byPath_.erase(it);
  slot->state = State::Gone;
  if (readNotTaken_-- == mostAhead_)
    readerCv_.notify_one();  // room for another
  error = slot->error;
  return std::move(slot->reader);
}

std::shared_ptr<FolderReadAhead::Slot> FolderReadAhead::nextToRead() {
  if (readNotTaken_ >= mostAhead_)
    return nullptr;
  for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
    for (const auto& slot : *batch) {
      if (slot->state == State::Waiting)
        return slot;
    }
  }
  return nullptr;
}

void FolderReadAhead::run() {
  std::unique_lock lock(m_);
  for (;;) {
    std::shared_ptr<Slot> slot;
    readerCv_.wait(lock, [&] { return stop_ || (slot = nextToRead()) != nullptr; });
    if (stop_)
      return;
    slot->state = State::Reading;
    // Only this thread touches a slot while it is being read.
    lock.unlock();
    std::error_code error;
    DirReader reader;
    try {
      reader = DirReader::Open(std::move(slot->child), error);
      // The whole listing now, and its handle given back: the walk then only goes through it.
      if (reader)
        reader.Detach();
    } catch (const std::bad_alloc&) {
      reader = DirReader();
      error = std::make_error_code(std::errc::not_enough_memory);
    } catch (...) {
      // Nothing may leave this thread; the walk reports the folder as unreadable.
      reader = DirReader();
      error = std::make_error_code(std::errc::io_error);
    }
    lock.lock();
    if (slot->state == State::Gone) {
      // The walk left its folder meanwhile: closed, outside the lock.
      lock.unlock();
      reader = DirReader();
      lock.lock();
      continue;
    }
    slot->reader = std::move(reader);
    slot->error = error;
    slot->state = State::Read;
    ++readNotTaken_;
    walkCv_.notify_all();
  }
}

}  // namespace tarnwick
