#include "api/share_sweeper.h"

#include <iostream>

namespace qv::service {

ShareSweeper::ShareSweeper(Store& store, std::chrono::seconds every) : store_(store) {
  sweep();
  thread_ = std::thread([this, every] {
    std::unique_lock lock(mutex_);
    while (!stopped_.wait_for(lock, every, [&] { return stopping_; })) {
      lock.unlock();
      sweep();
      lock.lock();
    }
  });
}

ShareSweeper::~ShareSweeper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
  thread_.join();
}

// A failed sweep (the database away for a moment) is tried again at the next
// turn; nothing it would have removed is needed before then.
void ShareSweeper::sweep() {
  try {
    auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    store_.sweepShares(now.count());
  } catch (const std::exception& e) {
    std::cerr << "quorvane-service: the sweep of expired links failed: " << e.what() << std::endl;
  }
}

}  // namespace qv::service
