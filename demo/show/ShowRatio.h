#pragma once

// The show's picture, width over height (16:9): its cameras keep it, letterboxed on any display,
// and the show's window sizes follow it.
constexpr float ShowAspect = 16.0f / 9.0f;
