/*
 * Reads scene references and authored callbacks from JSON, and rewires callbacks when a template
 * is copied. A reference is resolved in two steps: reading checks the value and defers the
 * look-up, and the deferred call finds the object through the load context, so the target need not
 * exist while the field is read. EventList passes its records to the EventCall codec by way of the
 * vector codec.
 */
#include "platform/scene/SceneCodecs.hpp"

#include "platform/scene/EventList.hpp"

namespace Halden {

SceneLoadContext& detail::SceneContextOf(LoadContext& ctx) {
    auto* scene = dynamic_cast<SceneLoadContext*>(&ctx);
    if (scene == nullptr) {
        ctx.Fail("a file of this kind holds no scene objects, so it cannot refer to one");
    }
    return *scene;
}

void detail::ReadSceneReference(void* field, const nlohmann::json& value, LoadContext& ctx,
                                bool (*assign)(void* field, SceneObject* object)) {
    if (value.is_null()) {
        assign(field, nullptr);
        return;
    }
    if (!value.is_string()) {
        ctx.FailType("a scene object path", value);
    }
    // The result is unused: asking here makes a file that holds no scene objects fail at this
    // field, not later in the deferred call.
    SceneContextOf(ctx);
    // The path is copied, but field is a bare pointer: the record must stay at its address until
    // the deferred call runs.
    ctx.Defer([field, assign, path = value.get<std::string>()](LoadContext& c) {
        SceneObject* object = SceneContextOf(c).ResolveObject(path);
        if (object == nullptr) {
            c.Fail("no scene object at path \"" + path + "\"");
        }
        if (!assign(field, object)) {
            c.Fail("the object at \"" + path + "\" has no component of the referenced type");
        }
    });
}

void FieldCodec<EventCall>::Read(EventCall& field, const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_object()) {
        ctx.FailType("a callback {\"target\": path, \"operation\": name, \"argument\": text}", value);
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it.key() != "target" && it.key() != "operation" && it.key() != "argument") {
            PathScope scope(ctx, it.key());
            ctx.Fail("unknown member \"" + it.key() +
                     "\" of a callback (known: target, operation, argument)");
        }
    }
    // A null target is refused here, because ReadSceneReference itself takes null as an empty
    // reference.
    if (!value.contains("target") || value["target"].is_null()) {
        ctx.Fail("missing required reference \"target\" of a callback");
    }
    if (!value.contains("operation")) {
        ctx.Fail("missing \"operation\" of a callback");
    }
    {
        PathScope scope(ctx, "target");
        FieldCodec<SceneObject*>::Read(field.target, value["target"], ctx);
    }
    {
        PathScope scope(ctx, "operation");
        FieldCodec<std::string>::Read(field.operation, value["operation"], ctx);
        if (EventOperations::Find(field.operation) == nullptr) {
            ctx.Fail("unknown event operation \"" + field.operation + "\"");
        }
    }
    // The argument is optional, so an absent one leaves an empty text, not what the field held
    // before.
    field.argument.clear();
    if (value.contains("argument")) {
        PathScope scope(ctx, "argument");
        FieldCodec<std::string>::Read(field.argument, value["argument"], ctx);
    }
}

void FieldCodec<EventCall>::Remap(EventCall& field, const CloneMap& map) {
    map.Remap(field.target);
}

void FieldCodec<EventList>::Read(EventList& field, const nlohmann::json& value, LoadContext& ctx) {
    FieldCodec<std::vector<EventCall>>::Read(field.calls, value, ctx);
}

void FieldCodec<EventList>::Remap(EventList& field, const CloneMap& map) {
    FieldCodec<std::vector<EventCall>>::Remap(field.calls, map);
}

}  // namespace Halden
