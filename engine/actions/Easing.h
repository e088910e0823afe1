#pragma once
// Easing curves: each maps the elapsed fraction t in [0, 1] to the eased fraction.
// f(0) = 0 and f(1) = 1 for all of them; back and elastic overshoot in between.

namespace engine::easing {

float linear(float t);

// t^rate, and its mirror images.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float exponentialIn(float t);
float exponentialOut(float t);
float exponentialInOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

// Overshoot 1.70158 (about 10 % past the end), 1.70158 × 1.525 for in-out.
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// period in units of t; 0.3 is the usual one (0.45 for in-out).
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float elasticInOut(float t, float period);

} // namespace engine::easing
