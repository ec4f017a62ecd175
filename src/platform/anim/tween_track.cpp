/*
 * Implements the float and Vec3 tracks, which join a getter and a setter to a tweeny curve.
 * begin() fixes the start value, builds the curve and returns the distance that speed-based tweens
 * turn into a span. seek() then writes eased values, so it needs begin() first, while finish()
 * writes the target without the curve. The tracks don't check alive() themselves before reading or
 * writing; the caller does.
 */
#include "platform/anim/tween_track.hpp"

#include <tweeny/tweeny.h>
#include <cmath>

namespace engine {
namespace {

// tweeny measures time in whole 16-bit units; the curve runs over this many and is
// sought by progress, so the frame clock never has to be rounded to those units.
constexpr int curve_units = 60000;

using EaseFn = float (*)(float, float, float);

// Each curve is a plain function of progress, start and end, so one pointer type covers them all.
// An Ease value without a case here moves linearly.
EaseFn ease_fn(Ease e) {
    using E = tweeny::easing;
    // clang-format off
    switch (e) {
        case Ease::linear: return &E::linearEasing::run<float>;
        case Ease::in_quad: return &E::quadraticInEasing::run<float>;
        case Ease::out_quad: return &E::quadraticOutEasing::run<float>;
        case Ease::in_out_quad: return &E::quadraticInOutEasing::run<float>;
        case Ease::in_cubic: return &E::cubicInEasing::run<float>;
        case Ease::out_cubic: return &E::cubicOutEasing::run<float>;
        case Ease::in_out_cubic: return &E::cubicInOutEasing::run<float>;
        case Ease::in_quart: return &E::quarticInEasing::run<float>;
        case Ease::out_quart: return &E::quarticOutEasing::run<float>;
        case Ease::in_out_quart: return &E::quarticInOutEasing::run<float>;
        case Ease::in_sine: return &E::sinusoidalInEasing::run<float>;
        case Ease::out_sine: return &E::sinusoidalOutEasing::run<float>;
        case Ease::in_out_sine: return &E::sinusoidalInOutEasing::run<float>;
        case Ease::in_expo: return &E::exponentialInEasing::run<float>;
        case Ease::out_expo: return &E::exponentialOutEasing::run<float>;
        case Ease::in_out_expo: return &E::exponentialInOutEasing::run<float>;
        case Ease::in_back: return &E::backInEasing::run<float>;
        case Ease::out_back: return &E::backOutEasing::run<float>;
        case Ease::in_out_back: return &E::backInOutEasing::run<float>;
        case Ease::out_bounce: return &E::bounceOutEasing::run<float>;
        case Ease::out_elastic: return &E::elasticOutEasing::run<float>;
    }
    // clang-format on
    return &E::linearEasing::run<float>;
}

class FloatTrack final : public TweenTrack {
public:
    FloatTrack(Handle<GameObject> owner, std::function<float()> getter, std::function<void(float)> setter,
               std::optional<float> from, float to)
        : owner_(std::move(owner)), get_(std::move(getter)), set_(std::move(setter)), from_(from), to_(to) {}

    // The handle is tested before it is followed. An object waiting for destruction already counts
    // as gone, although it can still be reached.
    bool alive() const override { return owner_ && !owner_->destroy_pending(); }
    float begin(Ease ease) override {
        // An explicit start wins over the getter. With neither, the tween starts at its target:
        // the distance is 0, so a speed-based one completes on the step that starts it.
        float from = from_ ? *from_ : (get_ ? get_() : to_);
        curve_ = tweeny::from(from).to(to_).during(curve_units);
        // via() applies to the point added last, so it has to come after to().
        curve_.via(ease_fn(ease));
        return std::fabs(to_ - from);
    }
    // A float argument makes tweeny seek by progress, where an integer would mean a time: 0.5
    // lands on unit 30000 of 60000. Back and elastic curves pass beyond the end values, so the
    // setter must accept numbers outside the start-to-target range.
    void seek(float p) override { set_(curve_.seek(p, true)); }
    // Uses the stored target, so rounding in the curve can't leave the value slightly off.
    void finish() override { set_(to_); }

private:
    Handle<GameObject> owner_;
    std::function<float()> get_;
    std::function<void(float)> set_;
    // Empty means the start is read through get_ in begin().
    std::optional<float> from_;
    float to_;
    tweeny::tween<float> curve_;
};

class Vec3Track final : public TweenTrack {
public:
    Vec3Track(Handle<GameObject> owner, std::function<Vec3()> getter, std::function<void(Vec3)> setter,
              Vec3 to)
        : owner_(std::move(owner)), get_(std::move(getter)), set_(std::move(setter)), to_(to) {}

    bool alive() const override { return owner_ && !owner_->destroy_pending(); }
    float begin(Ease ease) override {
        // Unlike in FloatTrack there is no fallback, so the getter must not be empty.
        Vec3 from = get_();
        curve_ = tweeny::from(from.x, from.y, from.z).to(to_.x, to_.y, to_.z).during(curve_units);
        curve_.via(ease_fn(ease));
        // One length for the whole move, so x, y and z share a span and arrive together: a length
        // of 5 at 10 units per second takes 0.5 seconds.
        return distance(from, to_);
    }
    void seek(float p) override {
        // The values come back in the order given to from(): x, y, z.
        const auto& v = curve_.seek(p, true);
        set_({v[0], v[1], v[2]});
    }
    void finish() override { set_(to_); }

private:
    Handle<GameObject> owner_;
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 to_;
    tweeny::tween<float, float, float> curve_;
};

}  // namespace

// getter may be null when from is set; setter is needed in either case.
std::unique_ptr<TweenTrack> make_float_track(Handle<GameObject> owner, std::function<float()> getter,
                                             std::function<void(float)> setter, std::optional<float> from,
                                             float to) {
    return std::make_unique<FloatTrack>(std::move(owner), std::move(getter), std::move(setter), from, to);
}

std::unique_ptr<TweenTrack> make_vec3_track(Handle<GameObject> owner, std::function<Vec3()> getter,
                                            std::function<void(Vec3)> setter, Vec3 to) {
    return std::make_unique<Vec3Track>(std::move(owner), std::move(getter), std::move(setter), to);
}

}  // namespace engine
