#pragma once
// The connections of one Store, shared by the threads that call it: a call
// borrows one for its whole length and gives it back. At most `limit` are
// open at once; a call beyond that waits for one to come back.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "store/store.h"

namespace qv::service {

template <class Connection>
class ConnectionPool {
 public:
  using Open = std::function<std::unique_ptr<Connection>()>;

  // A borrowed connection, given back when it goes out of scope.
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() { pool_.giveBack(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    Connection& operator*() { return *connection_; }
    Connection* operator->() { return connection_.get(); }
    Connection* get() { return connection_.get(); }
    // Closes a connection found broken and opens another in its place.
    void replace() {
      connection_.reset();
      connection_ = pool_.open_();
    }
    // Closes a connection left in a state the next call must not meet.
    void discard() { connection_.reset(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<Connection> connection_;
  };

  ConnectionPool(Open open, std::size_t limit) : open_(std::move(open)), limit_(limit) {}
  ~ConnectionPool() { close(); }
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  Lease borrow() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || !idle_.empty() || open_count_ < limit_; });
    if (closed_) throw StoreError("The store is closed.");
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
    ++open_count_;
    lock.unlock();
    try {
      return Lease(*this, open_());
    } catch (...) {
      lock.lock();
      --open_count_;
      changed_.notify_all();
      throw;
    }
  }

  void close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    changed_.notify_all();
    changed_.wait(lock, [&] { return idle_.size() == open_count_; });
    idle_.clear();
    open_count_ = 0;
  }

 private:
  void giveBack(std::unique_ptr<Connection> connection) {
    std::lock_guard lock(mutex_);
    // After close() too: close() waits for it here and closes it itself.
    if (connection) {
      idle_.push_back(std::move(connection));
    } else {
      --open_count_;
    }
    changed_.notify_all();
  }

  Open open_;
  std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::size_t open_count_ = 0;
  bool closed_ = false;
};

}  // namespace qv::service
