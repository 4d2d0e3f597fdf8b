#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/OpArg.h"

namespace engine {

// One clip of an animation controller file: keyframe tracks on named child transforms and
// events that call operations by name at clip times.
//
//   {"name": "Walk", "length": 1, "loop": true,
//    "tracks": [{"path": "LeftLeg", "property": "localEulerAngles",
//                "keys": [{"time": 0, "value": [30, 0, 0]}, {"time": 0.5, "value": [-30, 0, 0]}]}],
//    "events": [{"time": 0.5, "function": "Step", "arg": 1}]}
//
// A track's path is a '/'-separated path of child names below the animated object; the empty
// path is the object itself (its root track, used for root motion). Values between keys are
// interpolated linearly; Euler angles component by component, as authored, so a swing from
// 350 to 10 degrees goes the long way round unless the keys say 350 -> 370. Clips read from
// models carry rotations as quaternions (localRotation), interpolated the short way.
class AnimationClip {
  public:
    enum class Property { LocalPosition, LocalEulerAngles, LocalScale, LocalRotation };

    struct Keyframe {
        float time = 0;
        Vec3 value{0};
        Quat rotation{1, 0, 0, 0};  // LocalRotation tracks (clips read from models)
    };
    struct Track {
        std::string path;
        Property property = Property::LocalPosition;
        std::vector<Keyframe> keys;  // ascending times, at least one
        bool IsRoot() const { return path.empty(); }
        Vec3 Sample(float clipTime) const;
        Quat SampleRotation(float clipTime) const;
    };
    struct Event {
        float time = 0;
        std::string function;
        OpArg arg;
    };

    std::string name;
    // Seconds. Defaults to the last key or event time; a clip of no duration (a held pose)
    // counts as one second, so normalized time and exit times stay meaningful.
    float length = 1;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<Event> events;  // sorted by time
    // Tracks authored in a model file instead of here: "model" names the .glb and
    // "animation" the clip in it (the clip's own name unless given). A window fills the
    // tracks in when the controller loads; headless runs keep only times and events.
    std::string model;
    std::string animation;

    // The time within the clip after `stateTime` seconds of playing it.
    float ClipTime(double stateTime, bool looping) const;

    // Events whose time falls in (from, to] of state time (or [from, to] when `includeFrom`),
    // in the order they happen; a looping clip repeats its events every loop, a clip that does
    // not loop fires each of them once. `from` <= `to`.
    void EventsBetween(double from, double to, bool includeFrom, bool looping,
                       std::vector<const Event*>& out) const;

    // Change of a root track's value over (from, to] of state time, counting whole loops.
    Vec3 RootDelta(const Track& track, double from, double to, bool looping) const;

    // Reads a clip; problems are appended to `errors` prefixed with `where`.
    static bool FromJson(const nlohmann::json& j, AnimationClip& out, const std::string& where,
                         std::vector<std::string>& errors);

    static const char* PropertyName(Property p);
};

}  // namespace engine
