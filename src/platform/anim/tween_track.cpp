#include "platform/anim/tween_track.hpp"

#include <cmath>
#include <tweeny/tweeny.h>

namespace engine {
namespace {

// tweeny measures time in whole 16-bit units; the curve runs over this many and is
// sought by progress, so the frame clock never has to be rounded to those units.
constexpr int curve_units = 60000;

template <class Curve>
void apply_ease(Curve& c, Ease e) {
    using E = tweeny::easing;
    switch (e) {
        case Ease::linear: c.via(E::linear); break;
        case Ease::in_quad: c.via(E::quadraticIn); break;
        case Ease::out_quad: c.via(E::quadraticOut); break;
        case Ease::in_out_quad: c.via(E::quadraticInOut); break;
        case Ease::in_cubic: c.via(E::cubicIn); break;
        case Ease::out_cubic: c.via(E::cubicOut); break;
        case Ease::in_out_cubic: c.via(E::cubicInOut); break;
        case Ease::in_quart: c.via(E::quarticIn); break;
        case Ease::out_quart: c.via(E::quarticOut); break;
        case Ease::in_out_quart: c.via(E::quarticInOut); break;
        case Ease::in_sine: c.via(E::sinusoidalIn); break;
        case Ease::out_sine: c.via(E::sinusoidalOut); break;
        case Ease::in_out_sine: c.via(E::sinusoidalInOut); break;
        case Ease::in_expo: c.via(E::exponentialIn); break;
        case Ease::out_expo: c.via(E::exponentialOut); break;
        case Ease::in_out_expo: c.via(E::exponentialInOut); break;
        case Ease::in_back: c.via(E::backIn); break;
        case Ease::out_back: c.via(E::backOut); break;
        case Ease::in_out_back: c.via(E::backInOut); break;
        case Ease::out_bounce: c.via(E::bounceOut); break;
        case Ease::out_elastic: c.via(E::elasticOut); break;
    }
}

class FloatTrack final : public TweenTrack {
public:
    FloatTrack(Handle<GameObject> owner, std::function<float()> getter, std::function<void(float)> setter,
               std::optional<float> from, float to)
        : owner_(std::move(owner)), get_(std::move(getter)), set_(std::move(setter)), from_(from), to_(to) {}

    bool alive() const override { return owner_ && !owner_->destroy_pending(); }
    float begin(Ease ease) override {
        float from = from_ ? *from_ : (get_ ? get_() : to_);
        curve_ = tweeny::from(from).to(to_).during(curve_units);
        apply_ease(curve_, ease);
        return std::fabs(to_ - from);
    }
    void seek(float p) override { set_(curve_.seek(p, true)); }
    void finish() override { set_(to_); }

private:
    Handle<GameObject> owner_;
    std::function<float()> get_;
    std::function<void(float)> set_;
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
        Vec3 from = get_();
        curve_ = tweeny::from(from.x, from.y, from.z).to(to_.x, to_.y, to_.z).during(curve_units);
        apply_ease(curve_, ease);
        return distance(from, to_);
    }
    void seek(float p) override {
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
