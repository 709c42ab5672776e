/*
 * Describes the animator's data to the type registry, so that a controller can be written as text
 * and read into records. Enumerations are given their authored names, the records their keys, and
 * the Animator itself a check that runs on the loaded component. The records nest: an Animator
 * holds a controller, which holds parameters and reactions, and a reaction holds tracks.
 */
#include "platform/animation/AnimationTypes.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/scene/SceneCodecs.hpp"

namespace Halden {

void RegisterAnimationTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    using P = AnimatorParameterType;
    // "Auto" stays unnamed: it means "not authored".
    registry.RegisterEnum<P>("AnimatorParameterType", {{"Bool", static_cast<int>(P::Bool)},
                                                       {"Int", static_cast<int>(P::Int)},
                                                       {"Float", static_cast<int>(P::Float)},
                                                       {"Trigger", static_cast<int>(P::Trigger)}});
    using C = AnimatorCondition;
    // Auto has no name here either. Of the named conditions, Trigger and Start are not tested
    // against a value: SetTrigger starts reactions by their parameter, and Awake starts those
    // marked Start.
    registry.RegisterEnum<C>("AnimatorCondition", {{"True", static_cast<int>(C::True)},
                                                   {"False", static_cast<int>(C::False)},
                                                   {"Equals", static_cast<int>(C::Equals)},
                                                   {"NotEquals", static_cast<int>(C::NotEquals)},
                                                   {"Greater", static_cast<int>(C::Greater)},
                                                   {"Less", static_cast<int>(C::Less)},
                                                   {"Trigger", static_cast<int>(C::Trigger)},
                                                   {"Start", static_cast<int>(C::Start)}});
    using A = AnimatorProperty;
    // These strings are the spelling used in authored data, so renaming one breaks existing
    // controllers. A new property also needs its cases in Animator::Current and Animator::Apply,
    // and in Stepped if it switches rather than blends.
    registry.RegisterEnum<A>("AnimatorProperty", {{"Position", static_cast<int>(A::Position)},
                                                  {"Rotation", static_cast<int>(A::Rotation)},
                                                  {"Scale", static_cast<int>(A::Scale)},
                                                  {"Color", static_cast<int>(A::Color)},
                                                  {"Alpha", static_cast<int>(A::Alpha)},
                                                  {"Active", static_cast<int>(A::Active)},
                                                  {"Particles", static_cast<int>(A::Particles)},
                                                  {"Sound", static_cast<int>(A::Sound)}});
    using W = AnimatorWrap;
    registry.RegisterEnum<W>("AnimatorWrap", {{"Once", static_cast<int>(W::Once)},
                                              {"Loop", static_cast<int>(W::Loop)},
                                              {"PingPong", static_cast<int>(W::PingPong)}});
    using E = EaseCurve;
    // A new curve that overshoots also has to be added to Overshoots and Calmed in the animator,
    // or reduced motion will play it unchanged.
    registry.RegisterEnum<E>("EaseCurve", {{"Linear", static_cast<int>(E::Linear)},
                                           {"SineIn", static_cast<int>(E::SineIn)},
                                           {"SineOut", static_cast<int>(E::SineOut)},
                                           {"SineInOut", static_cast<int>(E::SineInOut)},
                                           {"QuadIn", static_cast<int>(E::QuadIn)},
                                           {"QuadOut", static_cast<int>(E::QuadOut)},
                                           {"QuadInOut", static_cast<int>(E::QuadInOut)},
                                           {"CubicIn", static_cast<int>(E::CubicIn)},
                                           {"CubicOut", static_cast<int>(E::CubicOut)},
                                           {"CubicInOut", static_cast<int>(E::CubicInOut)},
                                           {"BackIn", static_cast<int>(E::BackIn)},
                                           {"BackOut", static_cast<int>(E::BackOut)},
                                           {"ElasticOut", static_cast<int>(E::ElasticOut)},
                                           {"BounceIn", static_cast<int>(E::BounceIn)},
                                           {"BounceOut", static_cast<int>(E::BounceOut)}});

    // The key is "default" while the member is defaultValue, since the former is a reserved word
    // in C++.
    registry.Register<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::name)
        .Field("type", &AnimatorParameter::type)
        .Field("default", &AnimatorParameter::defaultValue);
    // Only authored fields are listed. The numeric materialPropertyId that the animator reads is
    // left out, just as parameterIndex is left out of the reaction below.
    registry.Register<AnimatorTrack>("AnimatorTrack")
        .Field("target", &AnimatorTrack::target)
        .Field("property", &AnimatorTrack::property)
        .Field("materialProperty", &AnimatorTrack::materialProperty)
        .Field("from", &AnimatorTrack::from)
        .Field("to", &AnimatorTrack::to)
        .Field("delay", &AnimatorTrack::delay)
        .Field("duration", &AnimatorTrack::duration)
        .Field("ease", &AnimatorTrack::ease)
        .Field("wrap", &AnimatorTrack::wrap)
        .Field("loops", &AnimatorTrack::loops)
        .Field("relative", &AnimatorTrack::relative);
    registry.Register<AnimatorReaction>("AnimatorReaction")
        .Field("parameter", &AnimatorReaction::parameter)
        .Field("when", &AnimatorReaction::when)
        .Field("value", &AnimatorReaction::value)
        .Field("tracks", &AnimatorReaction::tracks);
    registry.Register<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::parameters)
        .Field("reactions", &AnimatorController::reactions);

    // The check tests each track's target while loading, so a wrong child name is reported under
    // "controller" instead of at the first use of the animator. It also reserves the run-time
    // lists up front, which works on a const Animator because ReserveRunState is const.
    registry.Register<Animator, Component>("Animator")
        .Field("controller", &Animator::controller_)
        .Check([](const Animator& animator, LoadContext& ctx) {
            if (std::string fault = animator.FindBindingFault(); !fault.empty()) {
                PathScope scope(ctx, "controller");
                ctx.Fail(fault);
            }
            animator.ReserveRunState();
        });
}

}  // namespace Halden
