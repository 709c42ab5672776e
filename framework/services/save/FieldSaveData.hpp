#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane {

// What stands on the field and lies on the trailer, kept beside the progress
// under a key of its own, so that the progress record keeps its form. It
// belongs to one level (`levelName`); the game checks it against the field
// it is given to before using any of it.
struct FieldCropSaveData {
    std::int32_t plot = 0;   // the plot's place in the field's generation order
    std::int32_t point = 0;  // the sowable point's place in its plot
    std::string kind;        // the crop kind's asset name
    float growth = 0.0f;     // seconds of game time it has grown
    std::string unknownMembers;
    friend bool operator==(const FieldCropSaveData&, const FieldCropSaveData&) = default;
};

struct FieldLoadSaveData {
    std::string kind;  // the crop kind's asset name
    std::int32_t count = 0;
    std::string unknownMembers;
    friend bool operator==(const FieldLoadSaveData&, const FieldLoadSaveData&) = default;
};

// Stored as one line of JSON, e.g.
//   {"levelName":"Sunny Meadow","driven":"SowingTractor","x":0.5,"z":3.0,
//    "heading":90.0,"crops":[{"plot":0,"point":12,"kind":"Wheat","growth":2.5}],
//    "load":[{"kind":"Wheat","count":15}]}
class FieldSaveData {
public:
    static constexpr std::size_t MAX_DEPTH = 16;

    std::string levelName;
    std::string driven;  // the driven vehicle's scene object; the other stands in its bay
    float x = 0.0f;      // where it stands on the ground, and its heading in degrees
    float z = 0.0f;
    float heading = 0.0f;
    std::vector<FieldCropSaveData> crops;
    std::vector<FieldLoadSaveData> load;
    std::string unknownMembers;

    friend bool operator==(const FieldSaveData&, const FieldSaveData&) = default;

    // Into `out`, replacing what it held; a buffer kept from one save to the
    // next is not allocated again.
    void WriteJson(std::string& out) const;

    struct ParseResult;
    // A record is used whole or not at all: a text that is no JSON object, or
    // any known member of the wrong type, is refused with the first fault
    // (the field then starts fresh; the progress is another record).
    static ParseResult Parse(std::string_view text);
};

struct FieldSaveData::ParseResult {
    FieldSaveData data;
    std::string error;  // empty when the text was read
    bool ok() const { return error.empty(); }
};

}  // namespace Orvane
