#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The components of one type that are enabled on active objects, in the order they were
// enabled. Components join in OnEnable and leave in OnDisable, which the world calls for
// every change of the component's flag or its object's activity and before removal, so the
// renderer never walks idle objects and never sees a removed one.
template <class T>
class EnabledList {
  public:
    static void Add(T* c) {
        auto& v = items();
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    static void Remove(T* c) { std::erase(items(), c); }
    static const std::vector<T*>& All() { return items(); }

  private:
    static std::vector<T*>& items() {
        static std::vector<T*> v;
        return v;
    }
};

}  // namespace engine
