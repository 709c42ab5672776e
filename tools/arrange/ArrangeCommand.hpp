#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Ploma::Tools {

// An authored file as it is read and written back: members keep their order.
using Document = nlohmann::ordered_json;

// What went wrong with a command, said for the author.
class ArrangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The grid arranger's authoring commands, applied to the file's JSON the way
// the game applies them to scene objects: "SetChildrenAsTargets", "Arrange",
// "InstantiateTargetBlueprints", "DestroyChildren", and for the field's
// arranger also "SwitchChildrenOrder" and "AutoSet". The object is named by
// its path: in a scene from a root object ("Game/Managers/Field/Plots"), in a
// template from its root ("." or "Points"); it must carry a PositionsArranger
// or PositionsArranger_SowablePointsGroups. Made cells are instances of the
// template named by targetBlueprint ("prefab:SowablePoint"), or copies of the
// scene object it names, or empty objects.
void ApplyArrangeCommand(Document& document, std::string_view objectPath, std::string_view command);

// The stable form the tool writes: two-space indentation, one member or
// element per line, a final newline; numbers it computed are rounded to four
// decimals so that they read as authored.
std::string WriteStable(const Document& document);

}  // namespace Ploma::Tools
