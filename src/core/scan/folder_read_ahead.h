// Opens and reads the folders a walk is about to enter, on a thread of its own, while the walk
// goes through the folders before them. The walk still decides everything in its own order (which
// folders it enters, the loop guard, what it reports); only the reading of listings moves ahead.
// Where every folder open is a round trip to the system (Windows; under Wine one to its server),
// the two threads together list a tree in about two thirds of the time.
//
// The walk hands in, for each folder it enters, the sub-folders it will enter (`Enter`), and
// gives the batch up when it leaves the folder (`Leave`); the reader works on the deepest batch
// first, since the walk needs those folders soonest, each batch in order, and never holds more
// than a set number of folders read and not yet taken.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/platform/dir_reader.h"
#include "core/platform/sync.h"

namespace tarnwick {

class FolderReadAhead {
 public:
  explicit FolderReadAhead(std::size_t mostAhead = 64);
  // Stops reading ahead; waits for a folder being opened.
  ~FolderReadAhead();
  FolderReadAhead(const FolderReadAhead&) = delete;
  FolderReadAhead& operator=(const FolderReadAhead&) = delete;

  // The walk entered a folder whose sub-folders it will enter are `children`, in order.
  void Enter(std::vector<platform::DirReader::ChildRef> children);
  // The walk left the folder it entered last: what is left of its batch is dropped.
  void Leave();

  // The sub-folder at `path`, read ahead (waiting while it is being read), with the error its
  // opening gave; nothing when it was not handed in or not started yet (the walk opens it itself).
  std::optional<platform::DirReader> Take(const std::string& path, std::error_code& error);

 private:
  enum class State { Waiting, Reading, Read, Gone };
  struct Slot {
    std::string path;
    platform::DirReader::ChildRef child;  // until it is being read
    State state = State::Waiting;
    platform::DirReader reader;
    std::error_code error;
  };
  using Batch = std::vector<std::shared_ptr<Slot>>;

  void run();
  std::shared_ptr<Slot> nextToRead();  // under the lock
  void forget(Slot& slot);             // under the lock

  const std::size_t mostAhead_;
  // The slim lock on Windows: the walk and the reader hand over every folder.
  platform::Mutex m_;
  platform::ConditionVariable readerCv_;  // the reader waits for work
  platform::ConditionVariable walkCv_;    // the walk waits for a folder being read
  bool stop_ = false;
  std::vector<Batch> batches_;  // one per folder the walk is in, the deepest last
  std::unordered_map<std::string, std::shared_ptr<Slot>> byPath_;
  std::size_t readNotTaken_ = 0;
  std::jthread thread_;  // last: started once the rest is in place
};

}  // namespace tarnwick
