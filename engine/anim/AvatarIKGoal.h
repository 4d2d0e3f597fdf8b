#pragma once

namespace engine {

// The limbs an Animator can pull toward a goal in its IK pass. Each names the bone it moves:
// the first descendant of the animated object called "LeftFoot", "RightFoot", "LeftHand" or
// "RightHand".
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

inline constexpr int kAvatarIKGoalCount = 4;

}  // namespace engine
