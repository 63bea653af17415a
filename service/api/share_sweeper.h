#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "store/store.h"

namespace qv::service {

// Sweeps expired links (Store::sweepShares) once as it starts and then on a
// timer until it is destroyed. Every process may sweep: the sweep is one
// transaction, and a second one finds nothing left to do.
class ShareSweeper {
 public:
  ShareSweeper(Store& store, std::chrono::seconds every);
  ~ShareSweeper();
  ShareSweeper(const ShareSweeper&) = delete;
  ShareSweeper& operator=(const ShareSweeper&) = delete;

 private:
  void sweep();

  Store& store_;
  std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qv::service
