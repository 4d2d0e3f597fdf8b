/*
 * Keeps integers and strings in one map, where a setter replaces the old value whatever its type
 * and a getter never converts: after SetInt("score", 3), GetString("score", "none") gives "none"
 * although HasKey is true.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

int MemoryStore::GetInt(const std::string& key, int def) const {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : def;
}

void MemoryStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& def) const {
    const Value* v = Find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : def;
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool MemoryStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void MemoryStore::DeleteAll() {
    values_.clear();
}

// The pointer leads into the map: setting the key again changes the value behind it, and DeleteAll
// leaves it dangling.
const MemoryStore::Value* MemoryStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::Set(const std::string& key, Value value) {
    values_[key] = std::move(value);
}

}  // namespace engine
