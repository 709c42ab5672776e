/*
 * Converts the field record to and from one JSON object. The member tables drive both directions,
 * so a key and its field are paired in one place, while the two lists are handled separately under
 * their own keys. Parse gathers faults from all parts before deciding whether to keep the data.
 */
#include "framework/services/save/FieldSaveData.hpp"

#include "framework/services/save/SaveFields.hpp"

namespace Orvane {
namespace {

using namespace SaveFields;

const Member<FieldSaveData> FIELD[] = {
    {"levelName", &FieldSaveData::levelName},
    {"driven", &FieldSaveData::driven},
    {"x", &FieldSaveData::x},
    {"z", &FieldSaveData::z},
    {"heading", &FieldSaveData::heading},
};
const Member<FieldCropSaveData> CROP[] = {
    {"plot", &FieldCropSaveData::plot},
    {"point", &FieldCropSaveData::point},
    {"kind", &FieldCropSaveData::kind},
    {"growth", &FieldCropSaveData::growth},
};
const Member<FieldLoadSaveData> LOAD[] = {
    {"kind", &FieldLoadSaveData::kind},
    {"count", &FieldLoadSaveData::count},
};
constexpr const char* CROPS_KEY = "crops";
constexpr const char* LOAD_KEY = "load";

template <class Record, std::size_t N>
void WriteList(std::string& out, const std::vector<Record>& list, const Member<Record> (&members)[N]) {
    // An empty list is still written, as [].
    out += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        WriteRecord(out, list[i], members);
    }
    out += ']';
}

template <class Record, std::size_t N>
void ReadList(const Json& root, const char* key, std::vector<Record>& list,
              const Member<Record> (&members)[N], std::vector<std::string>& faults) {
    Reader reader(root, "", faults);
    const Json* array = reader.Array(key);
    if (array == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < array->size(); ++i) {
        const Json& element = (*array)[i];
        // The index goes into the path so a fault names its element: the second crop's path ends
        // in /1.
        const std::string path = reader.PathOf(key) + "/" + std::to_string(i);
        if (!element.is_object()) {
            faults.push_back(path + ": expected an object, found " + element.type_name());
            continue;
        }
        // The record is appended with its defaults and filled in place. One left half read by a
        // fault does not survive, since Parse then discards all the data.
        ReadRecord(element, path, list.emplace_back(), members, faults);
    }
}

}  // namespace

void FieldSaveData::WriteJson(std::string& out) const {
    out.clear();
    ObjectWriter root(out);
    WriteMembers(root, *this, FIELD);
    // WriteList appends straight to the buffer that root writes to, so it must directly follow its
    // key, before End closes the object.
    root.Key(CROPS_KEY);
    WriteList(out, crops, CROP);
    root.Key(LOAD_KEY);
    WriteList(out, load, LOAD);
    root.End(unknownMembers);
}

FieldSaveData::ParseResult FieldSaveData::Parse(std::string_view text) {
    ParseResult result;
    Json json;
    if (!ParseObject(text, MAX_DEPTH, json, result.error)) {
        return result;
    }
    std::vector<std::string> faults;
    ReadRecord(json, "", result.data, FIELD, faults);
    ReadList(json, CROPS_KEY, result.data.crops, CROP, faults);
    ReadList(json, LOAD_KEY, result.data.load, LOAD, faults);
    // The arrays are the record's own, not a newer version's.
    std::vector<std::string_view> known;
    for (const Member<FieldSaveData>& member : FIELD) {
        known.emplace_back(member.key);
    }
    // Left out of this list, the arrays would count as unknown members, and WriteJson would write
    // them a second time through End.
    known.insert(known.end(), {CROPS_KEY, LOAD_KEY});
    result.data.unknownMembers = UnknownMembers(json, known);
    // Faults are in reading order: plain members, then crops, then load. With one in each list,
    // the crops fault is reported.
    if (!faults.empty()) {
        result.error = faults.front();
        result.data = FieldSaveData();
    }
    return result;
}

}  // namespace Orvane
