#pragma once

#include "engine/store/Store.h"

namespace engine {

// Groups the store writes of one game action: everything written while it lives reaches the
// disk as one commit when it goes out of scope.
//
//   engine::StoreTransaction tx(engine::Store::Get());
//   store.SetInt("TotalGas", gas - sold);
//   store.SetInt("TotalCoins", coins + price);
class StoreTransaction {
  public:
    explicit StoreTransaction(Store& store) : store_(store) { store_.BeginTransaction(); }
    ~StoreTransaction() { store_.CommitTransaction(); }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

  private:
    Store& store_;
};

}  // namespace engine
