/*
 * Reads animation clips from JSON and answers what a clip does at a time or over a stretch of
 * time. FromJson sets up what the other methods rely on: key times that strictly increase, events
 * sorted by time and a length above zero. Callers work in state time, which counts seconds since
 * the state began and keeps growing over loops. ClipTime, EventsBetween and RootDelta turn it into
 * clip time, and the two Track samplers turn clip time into a value.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// When the cap applies, EventsBetween drops the oldest loops and keeps the latest ones.
constexpr int kMaxLoopsPerStep = 64;  // a huge step through a tiny loop fires no more than this

// On failure `v` may already hold some components, so callers must discard it.
bool ReadVec3(const nlohmann::json& j, Vec3& v) {
    if (!j.is_array() || j.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        v[i] = j[i].get<float>();
        if (!std::isfinite(v[i])) return false;
    }
    return true;
}

bool ReadTime(const nlohmann::json& j, float& t) {
    if (!j.is_number()) return false;
    t = j.get<float>();
    return std::isfinite(t) && t >= 0;
}

}  // namespace

// Apart from localRotation, these are the spellings FromJson accepts, so its messages use the
// file's own words.
const char* AnimationClip::PropertyName(Property p) {
    switch (p) {
        case Property::LocalPosition:
            return "localPosition";
        case Property::LocalEulerAngles:
            return "localEulerAngles";
        case Property::LocalScale:
            return "localScale";
        case Property::LocalRotation:
            return "localRotation";
    }
    return "?";
}

// Holds the first value before the first key and the last value after the last key. With keys 30
// at 0 s and -30 at 0.5 s, t = 0.125 gives f = 0.25 and so 15.
Vec3 AnimationClip::Track::Sample(float t) const {
    if (keys.empty()) return Vec3(0);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The first key later than `t`. The two returns above guarantee that a key exists on either
    // side, so `hi - 1` is valid and `hi` is not the end. A `t` exactly on an inner key makes that
    // key `lo`, with f = 0.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0 ? (t - lo->time) / span : 1.0f;
    return glm::mix(lo->value, hi->value, f);
}

// Same search as Sample, but on the quaternions; a track without keys gives the identity rotation.
Quat AnimationClip::Track::SampleRotation(float t) const {
    if (keys.empty()) return Quat(1, 0, 0, 0);
    if (t <= keys.front().time) return keys.front().rotation;
    if (t >= keys.back().time) return keys.back().rotation;
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float f = span > 0 ? (t - lo->time) / span : 1.0f;
    return glm::slerp(lo->rotation, hi->rotation, f);
}

// With a length of 1, state time 2.5 gives 0.5 when looping and 1 when not. The arithmetic stays
// in double so that a state played for a long time keeps its precision.
float AnimationClip::ClipTime(double stateTime, bool looping) const {
    if (looping) {
        double t = std::fmod(stateTime, static_cast<double>(length));
        // fmod keeps the sign of its input: -0.25 in a clip of 1 s comes back as -0.25 and must
        // become 0.75.
        if (t < 0) t += length;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(stateTime, 0.0, static_cast<double>(length)));
}

// Leaving `from` out keeps an event on the border of two steps from firing in both; `includeFrom`
// lets the first step catch an event at time 0. The pointers refer into `events`, so they hold
// only while that vector is unchanged.
void AnimationClip::EventsBetween(double from, double to, bool includeFrom, bool looping,
                                  std::vector<const Event*>& out) const {
    if (events.empty() || to < from) return;
    auto inWindow = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
    if (!looping) {
        for (const Event& e : events)
            if (inWindow(e.time)) out.push_back(&e);
        return;
    }
    const double L = length;
    // Each loop k shifts the events by k * L. With L = 1, an event at 0.5 and a step from 0.4 to
    // 2.6, loops 0 to 2 give hits at 0.5, 1.5 and 2.5.
    long long first = static_cast<long long>(std::floor(from / L));
    long long last = static_cast<long long>(std::floor(to / L));
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
    for (long long k = first; k <= last; ++k)
        for (const Event& e : events)
            if (inWindow(static_cast<double>(k) * L + e.time)) out.push_back(&e);
}

// A looping track jumps back at each wrap, so a plain difference of samples would undo the
// distance covered. For 0 to 2 over a 1 s clip, from 0.75 to 2.25: two wraps give 4, plus 0.5,
// minus 1.5, which is 3.
Vec3 AnimationClip::RootDelta(const Track& track, double from, double to, bool looping) const {
    if (!looping) return track.Sample(ClipTime(to, false)) - track.Sample(ClipTime(from, false));
    const double L = length;
    double kFrom = std::floor(from / L), kTo = std::floor(to / L);
    float tFrom = static_cast<float>(from - kFrom * L), tTo = static_cast<float>(to - kTo * L);
    Vec3 perLoop = track.Sample(length) - track.Sample(0);
    return perLoop * static_cast<float>(kTo - kFrom) + track.Sample(tTo) - track.Sample(tFrom);
}

// Goes on after most problems so that one run reports many of them. `out` may be partly filled
// when this returns false, and tracks and events are appended, so pass a fresh clip.
bool AnimationClip::FromJson(const nlohmann::json& j, AnimationClip& out, const std::string& where,
                             std::vector<std::string>& errors) {
    const size_t errorsBefore = errors.size();
    auto error = [&](const std::string& m) { errors.push_back(where + ": " + m); };
    if (!j.is_object()) {
        error("a clip must be an object");
        return false;
    }
    for (auto& [key, value] : j.items())
        if (key != "name" && key != "length" && key != "loop" && key != "tracks" && key != "events" &&
            key != "model" && key != "animation")
            error("unknown key \"" + key + "\"");
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
        error("a clip needs a name");
        return false;
    }
    out.name = j["name"].get<std::string>();
    for (const char* key : {"model", "animation"})
        if (j.contains(key)) {
            if (!j[key].is_string() || j[key].get<std::string>().empty())
                error(std::string(key) + " must be a name");
            else
                (std::string(key) == "model" ? out.model : out.animation) = j[key].get<std::string>();
        }
    // Must come after both names are read: a clip "Walk" with only a model looks for "Walk" in it.
    if (!out.model.empty() && out.animation.empty()) out.animation = out.name;
    if (j.contains("loop")) {
        if (j["loop"].is_boolean())
            out.loop = j["loop"].get<bool>();
        else
            error("loop must be true or false");
    }

    // The latest key or event seen; it becomes the default length, or is checked against the given
    // one.
    float lastTime = 0;
    if (j.contains("tracks")) {
        const auto& tracks = j["tracks"];
        if (!tracks.is_array())
            error("tracks must be an array");
        else
            for (size_t i = 0; i < tracks.size(); ++i) {
                const auto& t = tracks[i];
                std::string item = "tracks[" + std::to_string(i) + "]";
                if (!t.is_object()) {
                    error(item + " must be an object");
                    continue;
                }
                Track track;
                if (t.contains("path")) {
                    if (t["path"].is_string())
                        track.path = t["path"].get<std::string>();
                    else
                        error(item + ".path must be a text");
                }
                std::string prop = t.value("property", std::string());
                // localRotation is refused here because keys in this format carry only a
                // three-part `value`, and SampleRotation would read untouched identity rotations.
                if (prop == "localPosition")
                    track.property = Property::LocalPosition;
                else if (prop == "localEulerAngles")
                    track.property = Property::LocalEulerAngles;
                else if (prop == "localScale")
                    track.property = Property::LocalScale;
                else {
                    error(item + ": property must be localPosition, localEulerAngles or localScale, not \"" +
                          prop + "\"");
                    continue;
                }
                // An empty key list is refused because `keys.back()` is read further down.
                if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
                    error(item + " needs at least one key");
                    continue;
                }
                // One bad key drops the whole track; the flag carries that out of the inner loop.
                bool ok = true;
                for (size_t k = 0; k < t["keys"].size(); ++k) {
                    const auto& kj = t["keys"][k];
                    Keyframe key;
                    if (!kj.is_object() || !kj.contains("time") || !ReadTime(kj["time"], key.time) ||
                        !kj.contains("value") || !ReadVec3(kj["value"], key.value)) {
                        error(item + ".keys[" + std::to_string(k) +
                              "] must be {\"time\": seconds >= 0, \"value\": [x, y, z]}");
                        ok = false;
                        break;
                    }
                    // Equal times are refused too, since the samplers search by time and divide by
                    // the span between keys.
                    if (!track.keys.empty() && key.time <= track.keys.back().time) {
                        error(item + ".keys[" + std::to_string(k) + "]: key times must increase");
                        ok = false;
                        break;
                    }
                    track.keys.push_back(key);
                }
                if (!ok) continue;
                // A repeated track is still added, but the error makes the whole read fail.
                for (auto& other : out.tracks)
                    if (other.path == track.path && other.property == track.property)
                        error(item + ": " + PropertyName(track.property) + " of \"" + track.path +
                              "\" is animated twice");
                lastTime = std::max(lastTime, track.keys.back().time);
                out.tracks.push_back(std::move(track));
            }
    }

    if (j.contains("events")) {
        const auto& events = j["events"];
        if (!events.is_array())
            error("events must be an array");
        else
            for (size_t i = 0; i < events.size(); ++i) {
                const auto& e = events[i];
                std::string item = "events[" + std::to_string(i) + "]";
                Event ev;
                if (!e.is_object() || !e.contains("time") || !ReadTime(e["time"], ev.time) ||
                    !e.contains("function") || !e["function"].is_string() ||
                    e["function"].get<std::string>().empty()) {
                    error(item + " must be {\"time\": seconds >= 0, \"function\": name, \"arg\": optional}");
                    continue;
                }
                ev.function = e["function"].get<std::string>();
                if (e.contains("arg")) {
                    const auto& a = e["arg"];
                    // The order matters: is_number is also true for integers, so 1 must be caught
                    // as an int before 1.5 is taken as a float.
                    if (a.is_boolean())
                        ev.arg = a.get<bool>();
                    else if (a.is_number_integer())
                        ev.arg = a.get<int>();
                    else if (a.is_number())
                        ev.arg = a.get<float>();
                    else if (a.is_string())
                        ev.arg = a.get<std::string>();
                    else
                        error(item + ".arg must be a number, true/false or a text");
                }
                lastTime = std::max(lastTime, ev.time);
                out.events.push_back(std::move(ev));
            }
        // EventsBetween reports events in vector order. The stable sort keeps events of equal time
        // in the order the file lists them.
        std::stable_sort(out.events.begin(), out.events.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }

    if (j.contains("length")) {
        float len = 0;
        if (!ReadTime(j["length"], len) || len <= 0)
            error("length must be a number of seconds above 0");
        else {
            out.length = len;
            // The small allowance absorbs rounding of decimal times.
            if (lastTime > len + 1e-5f) error("a key or event lies after the clip's length");
        }
    } else {
        // A single key at time 0 gives a length of 1, never 0, which ClipTime and the loop
        // arithmetic could not divide by.
        out.length = lastTime > 0 ? lastTime : 1.0f;
    }
    // Compares counts because `errors` may already hold problems from earlier reads.
    return errors.size() == errorsBefore;
}

}  // namespace engine
