#pragma once
// The codec template without the JSON library: module headers declare their
// codec specialisations with this and <nlohmann/json_fwd.hpp>, and the
// registration sources that read files include FieldCodec.hpp (or
// TypeBuilder.hpp) for the rest.

namespace Halden {

class LoadContext;
class CloneMap;

// How one authored field of type M is read from JSON and rewired after a
// template copy. A specialisation has `MAY_REFERENCE`, `Read(M&, json,
// LoadContext&)` and, when it may reference, `Remap(M&, const CloneMap&)`.
template <class M, class Enable = void>
struct FieldCodec;

}  // namespace Halden
