#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/store/Store.h"

namespace engine {

// A store that lives only as long as the process: the default of headless worlds and tests,
// and the read cache of the SQLite store.
class MemoryStore : public Store {
  public:
    using Value = std::variant<int, std::string>;

    int GetInt(const std::string& key, int def = 0) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteAll() override;

    // The stored value, if any; lets a writer skip a write that changes nothing.
    const Value* Find(const std::string& key) const;
    void Set(const std::string& key, Value value);
    size_t size() const { return values_.size(); }

  private:
    std::map<std::string, Value> values_;
};

}  // namespace engine
