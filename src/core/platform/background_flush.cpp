/*
 * Runs flush_ on a jthread whenever Request sets wanted_: run clears wanted_ and sets running_
 * under the mutex, calls flush_ unlocked, then keeps the first nonzero error and wakes Finish,
 * which waits until both flags are false.
 */
#include "core/platform/background_flush.h"

namespace tarnwick::platform {

BackgroundFlush::BackgroundFlush(std::function<int()> flush)
    : flush_(std::move(flush)), thread_([this](std::stop_token stop) { run(stop); }) {}

BackgroundFlush::~BackgroundFlush() {
  thread_.request_stop();
  cv_.notify_all();
}

void BackgroundFlush::Request() {
  {
    std::lock_guard lock(m_);
    wanted_ = true;
  }
  cv_.notify_all();
}

int BackgroundFlush::Finish() {
  std::unique_lock lock(m_);
  cv_.wait(lock, [this] { return !wanted_ && !running_; });
  return error_;
}

void BackgroundFlush::run(std::stop_token stop) {
  std::unique_lock lock(m_);
  for (;;) {
    // The stop-aware wait returns false once stop is requested, so a request still pending at
    // destruction is dropped.
    if (!cv_.wait(lock, stop, [this] { return wanted_; }) || stop.stop_requested())
      return;
    wanted_ = false;
    running_ = true;
    lock.unlock();
    const int err = flush_();
    lock.lock();
    running_ = false;
    if (err != 0 && error_ == 0)
      error_ = err;
    cv_.notify_all();
  }
}

}  // namespace tarnwick::platform
