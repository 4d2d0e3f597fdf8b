#pragma once

#include <map>
#include <string>

namespace engine {

// Persistent map from key to 32-bit integer or text. (The SQLite store comes with the store module.)
class Store {
public:
    virtual ~Store() = default;
    virtual int GetInt(const std::string& key, int def = 0) const {
        auto it = ints_.find(key);
        return it == ints_.end() ? def : it->second;
    }
    virtual void SetInt(const std::string& key, int v) { ints_[key] = v; }
    virtual std::string GetString(const std::string& key, const std::string& def = "") const {
        auto it = strings_.find(key);
        return it == strings_.end() ? def : it->second;
    }
    virtual void SetString(const std::string& key, const std::string& v) { strings_[key] = v; }
    virtual bool HasKey(const std::string& key) const { return ints_.count(key) || strings_.count(key); }

protected:
    std::map<std::string, int> ints_;
    std::map<std::string, std::string> strings_;
};

}  // namespace engine
