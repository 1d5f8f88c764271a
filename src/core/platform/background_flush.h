// Flushes a file that is being written to its medium on a thread of its own, so that the final
// flush before the file is read back finds little left to do. A flush makes the disk (and, on a
// virtual machine, the host below it) write everything handed to it so far; done once at the end
// of an archive of some hundred MiB it took a third of a second during which nothing else could
// happen, while done every so often as the file grows it costs the writer nothing.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tarnwick::platform {

class BackgroundFlush {
 public:
  // `flush` flushes the file and returns 0, or the system's error code. It runs on the
  // background thread, while the owner goes on writing the file.
  explicit BackgroundFlush(std::function<int()> flush);
  // Waits for a flush under way; one only asked for is not made.
  ~BackgroundFlush();
  BackgroundFlush(const BackgroundFlush&) = delete;
  BackgroundFlush& operator=(const BackgroundFlush&) = delete;

  // Asks for a flush of what was written up to now and returns at once. Asks made while one
  // runs are served by a single flush after it.
  void Request();
  // Waits until no flush is under way or asked for; the error code of the first that failed
  // (0 when none did). A failure may be reported by one flush only, so it is kept for this.
  int Finish();

 private:
  void run(std::stop_token stop);

  std::function<int()> flush_;
  std::mutex m_;
  std::condition_variable_any cv_;
  bool wanted_ = false;
  bool running_ = false;
  int error_ = 0;
  std::jthread thread_;  // last: started once the rest is in place, stopped first
};

}  // namespace tarnwick::platform
