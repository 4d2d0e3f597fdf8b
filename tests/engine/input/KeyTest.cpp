/*
 * Checks that key values from 1 up to Count survive the trip to a name and back, and that
 * KeyFromName accepts other spellings.
 */
#include <gtest/gtest.h>

#include "engine/input/Key.h"

namespace {

using engine::Key;

TEST(KeyTest, NamesRoundTripForEveryKey) {
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(k)), k) << engine::KeyName(k);
    }
}

TEST(KeyTest, AcceptsCommonSpellings) {
    // Several names may share a key, as "Esc" and "back" do; an unknown name gives Key::None.
    const std::pair<const char*, Key> cases[] = {
        {"w", Key::W},         {"7", Key::Alpha7},       {"return", Key::Enter}, {"Esc", Key::Escape},
        {"back", Key::Escape}, {"up", Key::UpArrow},     {"F12", Key::F12},      {"leftshift", Key::Shift},
        {"", Key::None},       {"NoSuchKey", Key::None},
    };
    for (auto& [name, key] : cases) EXPECT_EQ(engine::KeyFromName(name), key) << name;
}

}  // namespace
