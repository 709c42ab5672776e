/*
 * Collects one frame's drawing into flat arrays, grouping mesh instances by mesh id and copying
 * every string into one shared buffer. Instances and overlay items refer to their data by index
 * and strings by offset, so the arrays may grow while they are filled. Clear ends the life of all
 * those references at once.
 */
#include "platform/render/DrawList.hpp"

#include "platform/base/Check.hpp"

namespace Halden {

// The camera is not reset, so its settings carry over until they are overwritten.
void DrawList::Clear() {
    meshBatches.clear();
    meshInstances.clear();
    shadows.clear();
    particles.clear();
    sprites.clear();
    rects.clear();
    texts.clear();
    overlay.clear();
    strings_.clear();
    lastBatch_ = 0;
}

std::uint32_t DrawList::BatchFor(const MeshView& mesh) {
    // Callers tend to add runs of the same mesh, so try the last one first.
    if (lastBatch_ < meshBatches.size() && meshBatches[lastBatch_].mesh.id == mesh.id) {
        return lastBatch_;
    }
    for (std::uint32_t i = 0; i < meshBatches.size(); ++i) {
        if (meshBatches[i].mesh.id == mesh.id) {
            lastBatch_ = i;
            return i;
        }
    }
    // Checked only when an id is first seen; later calls with that id reuse the batch and the mesh
    // view stored with it.
    Check(mesh.positions.size() == mesh.normals.size(), "a mesh needs one normal per position");
    meshBatches.push_back({mesh, 0});
    lastBatch_ = static_cast<std::uint32_t>(meshBatches.size() - 1);
    return lastBatch_;
}

// Instances stay in the order added and only name their batch: meshes A, B, A give instances with
// batches 0, 1, 0 and counts 2 and 1.
void DrawList::AddMesh(std::uint32_t batch, const glm::mat4& model, const glm::vec4& colour,
                       SurfaceKind surface) {
    Check(batch < meshBatches.size(), "mesh batch index out of range");
    meshInstances.push_back({model, colour, batch, surface});
    ++meshBatches[batch].instanceCount;
}

void DrawList::AddMesh(const MeshView& mesh, const glm::mat4& model, const glm::vec4& colour,
                       SurfaceKind surface) {
    AddMesh(BatchFor(mesh), model, colour, surface);
}

void DrawList::AddSprite(const WorldSprite& sprite, std::string_view texture) {
    WorldSprite& added = sprites.emplace_back(sprite);
    added.texture = Store(texture);
}

void DrawList::AddRect(const OverlayRect& rect, std::string_view texture) {
    OverlayRect& added = rects.emplace_back(rect);
    added.texture = Store(texture);
    // Rects and texts live in separate arrays, so this entry is what keeps their mutual order:
    // rect, text, rect becomes Rect 0, Text 0, Rect 1.
    overlay.push_back({OverlayItem::Kind::Rect, static_cast<std::uint32_t>(rects.size() - 1)});
}

void DrawList::AddText(const OverlayText& style, std::string_view text, std::string_view font) {
    OverlayText& added = texts.emplace_back(style);
    added.text = Store(text);
    added.font = Store(font);
    overlay.push_back({OverlayItem::Kind::Text, static_cast<std::uint32_t>(texts.size() - 1)});
}

StringRef DrawList::Store(std::string_view text) {
    // Taken before the append, so the old size is where the new text starts: two bytes added after
    // five give offset 5, length 2.
    const StringRef ref{static_cast<std::uint32_t>(strings_.size()), static_cast<std::uint32_t>(text.size())};
    strings_.append(text);
    return ref;
}

// The view points into the shared buffer, so a later Store or Clear can invalidate it; keep the
// StringRef instead.
std::string_view DrawList::Str(StringRef ref) const {
    Check(std::size_t{ref.offset} + ref.length <= strings_.size(), "string reference outside the draw list");
    return std::string_view(strings_).substr(ref.offset, ref.length);
}

}  // namespace Halden
