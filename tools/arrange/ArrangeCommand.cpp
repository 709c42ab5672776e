/*
 * Runs one authoring command on a scene or template document, changing the JSON in place.
 * ApplyArrangeCommand builds a Command, which finds the object by its path and reads the grid
 * settings once, then calls the method that the command's name selects. Cells live in the object's
 * "children" array, while the arranger component lists them again as path strings in "targets".
 * The methods that move or reorder cells go through those strings, so the two lists have to be
 * brought back into step whenever children are made, renamed or removed. Bad input ends in an
 * ArrangeError.
 */
#include "tools/arrange/ArrangeCommand.hpp"

#include <cmath>
#include <cstdint>
#include <vector>

#include "game/field/PositionsArranger_SowablePointsGroups.hpp"
#include "game/records/PositionsArranger.hpp"

namespace Ploma::Tools {
namespace {

// The values here stand in for members the component leaves out. A missing "col" therefore reads
// as 0, which ReadGrid refuses, while a missing "row" reads as 0 and simply means no cells.
struct Grid {
    std::int32_t col = 0;
    std::int32_t row = 0;
    glm::vec2 space{1.0f, 1.0f};
    glm::vec2 offset{0.0f, 0.0f};
    glm::vec2 pivot{0.0f, 0.0f};
    std::int32_t childOrderStartIndex = 0;
    std::int32_t childOrderEveryIndex = 3;
    std::int32_t childOrderSwitchWithEveryIndex = 4;
    bool reorders = false;  // the field's arranger
};

// Empty parts are dropped, so "/Game//Field/" gives "Game" and "Field", and an empty path gives no
// parts. The loop lets start reach the path's size, which is where a trailing slash leaves it;
// that last pass adds nothing and ends the loop.
std::vector<std::string> Split(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > start) {
            parts.emplace_back(path.substr(start, end - start));
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return parts;
}

// The first child of that name wins, so a later sibling with the same name can't be reached. The
// pointer leads into the "children" array and holds only until that array is replaced or resized.
Document* FindChild(Document& object, const std::string& name) {
    if (!object.contains("children")) {
        return nullptr;
    }
    for (Document& child : object["children"]) {
        if (child.value("name", std::string()) == name) {
            return &child;
        }
    }
    return nullptr;
}

// The object at `path`, and whether the document is a template (paths from its root).
Document& FindObject(Document& document, std::string_view path, bool& isTemplate) {
    // The kind of document is told by its shape: without an "objects" member the document itself
    // is the root object.
    isTemplate = !document.contains("objects");
    const std::vector<std::string> parts = Split(path);
    Document* current = nullptr;
    std::size_t first = 0;
    if (isTemplate) {
        current = &document;
        // Both "." and an empty path stay at the root, and "./Points" means the same object as
        // "Points".
        if (!parts.empty() && parts[0] == ".") {
            first = 1;
        }
    } else {
        if (parts.empty()) {
            throw ArrangeError("a scene object path is needed, e.g. \"Game/Field\"");
        }
        for (Document& root : document["objects"]) {
            if (root.value("name", std::string()) == parts[0]) {
                current = &root;
                break;
            }
        }
        // The first part has already picked the root object, so the walk below starts at the
        // second.
        first = 1;
    }
    // A missing name turns current to null, which ends the walk and leads to the error below.
    for (std::size_t i = first; current != nullptr && i < parts.size(); ++i) {
        current = FindChild(*current, parts[i]);
    }
    if (current == nullptr) {
        throw ArrangeError("no object at \"" + std::string(path) + "\"");
    }
    return *current;
}

// If the object carries both kinds of arranger, the one that comes first in "components" is used.
Document& FindArranger(Document& object, std::string_view path) {
    if (object.contains("components")) {
        for (Document& component : object["components"]) {
            const std::string type = component.value("type", std::string());
            if (type == "PositionsArranger" || type == "PositionsArranger_SowablePointsGroups") {
                return component;
            }
        }
    }
    throw ArrangeError("the object at \"" + std::string(path) + "\" has no PositionsArranger");
}

// Only an absent key falls back. A key with the wrong shape throws, so a typing slip in the file
// isn't hidden behind a default.
glm::vec2 Vec2(const Document& component, const char* key, glm::vec2 fallback) {
    if (!component.contains(key)) {
        return fallback;
    }
    const Document& value = component[key];
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        throw ArrangeError(std::string(key) + " must be an array of 2 numbers");
    }
    return {value[0].get<float>(), value[1].get<float>()};
}

// A number written as 3.0 is refused too, because the parser stores it as floating point.
std::int32_t Int(const Document& component, const char* key, std::int32_t fallback) {
    if (!component.contains(key)) {
        return fallback;
    }
    if (!component[key].is_number_integer()) {
        throw ArrangeError(std::string(key) + " must be an integer");
    }
    return component[key].get<std::int32_t>();
}

Grid ReadGrid(const Document& component) {
    Grid grid;
    grid.reorders = component.value("type", std::string()) == "PositionsArranger_SowablePointsGroups";
    grid.col = Int(component, "col", grid.col);
    grid.row = Int(component, "row", grid.row);
    grid.space = Vec2(component, "space", grid.space);
    grid.offset = Vec2(component, "offset", grid.offset);
    grid.pivot = Vec2(component, "pivot", grid.pivot);
    grid.childOrderStartIndex = Int(component, "childOrderStartIndex", grid.childOrderStartIndex);
    grid.childOrderEveryIndex = Int(component, "childOrderEveryIndex", grid.childOrderEveryIndex);
    grid.childOrderSwitchWithEveryIndex =
        Int(component, "childOrderSwitchWithEveryIndex", grid.childOrderSwitchWithEveryIndex);
    // The row count isn't checked here, since zero or less is a valid way to have no cells.
    if (grid.col <= 0) {
        throw ArrangeError("col must be 1 or more, found " + std::to_string(grid.col));
    }
    // The plain arranger doesn't use this value, so a bad one is let through there.
    if (grid.reorders && grid.childOrderEveryIndex <= 0) {
        throw ArrangeError("childOrderEveryIndex must be 1 or more");
    }
    return grid;
}

// Works in double, so that the result prints short: 0.1f widens to about 0.100000001, becomes 1000
// after scaling and rounding, and comes back as 0.1. A tiny negative such as -0.00003 rounds to
// negative zero, which the last line turns into plain zero.
double Round(float value) {
    const double rounded = std::round(static_cast<double>(value) * 10000.0) / 10000.0;
    return rounded == 0.0 ? 0.0 : rounded;  // no "-0.0"
}

// How targets name the object's children: from the document's reference root.
std::string ChildPath(std::string_view objectPath, bool isTemplate, const std::string& childName) {
    // In a template the root has no name in its paths: child "3" of "." is "3", while child "3" of
    // "Points" is "Points/3".
    if (isTemplate && (objectPath.empty() || objectPath == ".")) {
        return childName;
    }
    return std::string(objectPath) + "/" + childName;
}

// Holds pointers into the caller's document, which must outlive it. The pointer to the object
// stays good because the commands change what is inside the object and not the array that holds
// it.
class Command {
public:
    Command(Document& document, std::string_view path) : path_(path) {
        // Has to come before the grid is read, because Arranger() searches the object found here.
        object_ = &FindObject(document, path, isTemplate_);
        grid_ = ReadGrid(Arranger());
        document_ = &document;
    }

    // Rebuilds the whole list from the present children, in their order. An object without
    // children gets an empty list.
    void SetChildrenAsTargets() {
        Document targets = Document::array();
        if (object_->contains("children")) {
            for (const Document& child : (*object_)["children"]) {
                targets.push_back(ChildPath(path_, isTemplate_, child.value("name", std::string())));
            }
        }
        Arranger()["targets"] = std::move(targets);
    }

    // Places as many targets as there are both cells and entries. With 3 columns, 2 rows and 8
    // targets, the first 6 are moved and the last 2 keep their positions. Targets are looked up
    // before the row test, so a bad entry throws even when there are no rows.
    void Arrange() {
        const std::vector<Document*> targets = Targets();
        if (targets.empty() || grid_.row <= 0) {
            return;
        }
        const std::int32_t cells = grid_.col * grid_.row;
        for (std::int32_t k = 0; k < cells && static_cast<std::size_t>(k) < targets.size(); ++k) {
            // Height is written as 0 whatever it was before. Adding "position" to a child can move
            // that child's own members but not the child, so the other pointers stay good.
            const glm::vec3 p = PositionsArranger::CellPosition(k, grid_.col, grid_.row, grid_.space,
                                                                grid_.offset, grid_.pivot);
            (*targets[static_cast<std::size_t>(k)])["position"] = {Round(p.x), 0.0, Round(p.z)};
        }
    }

    // The target list is emptied with the children, or its paths would name objects that are gone.
    // A component without the member isn't given one.
    void DestroyChildren() {
        object_->erase("children");
        if (Arranger().contains("targets")) {
            Arranger()["targets"] = Document::array();
        }
    }

    void InstantiateTargetBlueprints() {
        DestroyChildren();
        const Document cell = Blueprint();
        // 4 columns and 3 rows make 12 cells, named "1" to "12".
        const std::int32_t count = grid_.row > 0 ? grid_.col * grid_.row : 0;
        Document children = Document::array();
        for (std::int32_t i = 1; i <= count; ++i) {
            Document copy = cell;
            copy["name"] = std::to_string(i);
            children.push_back(std::move(copy));
        }
        (*object_)["children"] = std::move(children);
        // The order matters: Arrange finds the cells through the targets written here, and the
        // switch afterwards moves cells that already have their positions.
        SetChildrenAsTargets();
        Arrange();
        if (grid_.reorders) {
            SwitchChildrenOrder();
        }
    }

    // Entry k of the order is the old index of the cell that takes place k. With an order of 0, 2,
    // 1, the old third cell becomes the second and is renamed "2". A cell takes its position
    // along, so what changes is its place in the list and its name. Children that no target names
    // are dropped.
    void SwitchChildrenOrder() {
        RequireReordering("SwitchChildrenOrder");
        const std::vector<Document*> targets = Targets();
        const std::vector<std::int32_t> order = PositionsArranger_SowablePointsGroups::SwitchedOrder(
            static_cast<std::int32_t>(targets.size()), grid_.childOrderStartIndex, grid_.childOrderEveryIndex,
            grid_.childOrderSwitchWithEveryIndex);
        // The targets are the children here; the new list is their new order.
        std::vector<Document> switched;
        // The cells are copied out first, because the pointers lead into the array that is
        // replaced below.
        for (const std::int32_t old : order) {
            switched.push_back(*targets[static_cast<std::size_t>(old)]);
        }
        Document children = Document::array();
        for (std::size_t k = 0; k < switched.size(); ++k) {
            switched[k]["name"] = std::to_string(k + 1);
            children.push_back(std::move(switched[k]));
        }
        (*object_)["children"] = std::move(children);
        SetChildrenAsTargets();
    }

    // The type is checked first, so a plain arranger is refused before its children are destroyed.
    // The reordering itself happens inside the call.
    void AutoSet() {
        RequireReordering("AutoSet");
        InstantiateTargetBlueprints();
    }

private:
    void RequireReordering(const char* command) const {
        if (!grid_.reorders) {
            throw ArrangeError(std::string(command) + " belongs to PositionsArranger_SowablePointsGroups");
        }
    }

    // The target entries, which must be children of the object.
    std::vector<Document*> Targets() {
        std::vector<Document*> found;
        if (!Arranger().contains("targets")) {
            return found;
        }
        for (const Document& target : Arranger()["targets"]) {
            const std::string path = target.is_string() ? target.get<std::string>() : std::string();
            const std::size_t slash = path.rfind('/');
            const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            // Rebuilding the path from its last part shows whether the target sits directly under
            // this object: for "Game/Field", "Game/Field/3" passes and "Game/Other/3" doesn't. The
            // comparison is by text, so the object must be spelled as it was when the targets were
            // written.
            Document* child =
                ChildPath(path_, isTemplate_, name) == path ? FindChild(*object_, name) : nullptr;
            if (child == nullptr) {
                throw ArrangeError("target \"" + path + "\" is not a child of \"" + path_ +
                                   "\" (run SetChildrenAsTargets first)");
            }
            found.push_back(child);
        }
        return found;
    }

    // No reference, or a null one, gives an empty object; "prefab:Name" gives an instance of that
    // template; other text is taken as an object path from the document's root.
    Document Blueprint() {
        if (!Arranger().contains("targetBlueprint") || Arranger()["targetBlueprint"].is_null()) {
            return Document::object();
        }
        const std::string reference = Arranger()["targetBlueprint"].get<std::string>();
        if (reference.rfind("prefab:", 0) == 0) {
            const std::string name = reference.substr(7);
            if (name.empty() || name.find('/') != std::string::npos) {
                throw ArrangeError("targetBlueprint \"" + reference +
                                   "\": the tool copies whole templates (\"prefab:Name\") only");
            }
            return Document{{"prefab", name}};
        }
        bool unused = false;
        // A deep copy, with the object's children and components. The caller replaces its name.
        Document copy = FindObject(*document_, reference, unused);
        return copy;
    }

    // Found again at every use: adding a member to the object may move its
    // other members (ordered objects copy their entries when they grow).
    Document& Arranger() { return FindArranger(*object_, path_); }

    std::string path_;
    bool isTemplate_ = false;
    Document* document_ = nullptr;
    Document* object_ = nullptr;
    Grid grid_;
};

}  // namespace

// The object and its grid are read before the command's name is compared, so a bad path is
// reported ahead of an unknown command. An error can come after part of the change is made, for
// instance once the old children are gone, so a caller should discard the document when this
// throws.
void ApplyArrangeCommand(Document& document, std::string_view objectPath, std::string_view command) {
    Command run(document, objectPath);
    if (command == "SetChildrenAsTargets") {
        run.SetChildrenAsTargets();
    } else if (command == "Arrange") {
        run.Arrange();
    } else if (command == "InstantiateTargetBlueprints") {
        run.InstantiateTargetBlueprints();
    } else if (command == "DestroyChildren") {
        run.DestroyChildren();
    } else if (command == "SwitchChildrenOrder") {
        run.SwitchChildrenOrder();
    } else if (command == "AutoSet") {
        run.AutoSet();
    } else {
        throw ArrangeError("unknown command \"" + std::string(command) +
                           "\" (known: SetChildrenAsTargets, Arrange, InstantiateTargetBlueprints, "
                           "DestroyChildren, SwitchChildrenOrder, AutoSet)");
    }
}

std::string WriteStable(const Document& document) {
    return document.dump(2) + "\n";
}

}  // namespace Ploma::Tools
