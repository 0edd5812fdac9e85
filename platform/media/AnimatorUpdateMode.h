#pragma once
// Which clock advances an Animation or Animator: game time (stops at time scale 0) or real
// time (menus that animate while the game is frozen).
enum class AnimatorUpdateMode { Normal, UnscaledTime };
