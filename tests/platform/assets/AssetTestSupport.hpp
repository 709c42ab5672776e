#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/reflect/Asset.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/EventList.hpp"

namespace AssetTest {

struct Kind : Halden::Asset {
    int value = 0;
    Kind* next = nullptr;
    Halden::SceneObject* blueprint = nullptr;
};

struct Mover : Halden::ComponentBase<Mover> {
    float speed = 1.0f;
    Halden::Transform* target = nullptr;
    Kind* kind = nullptr;
    std::vector<Halden::SceneObject*> stops;
    Halden::EventList onArrive;
};

struct Anchor : Halden::ComponentBase<Anchor> {
    Halden::SceneObject* anchor = nullptr;
};

// Notes in Awake whether the whole scene was there already.
struct Waker : Halden::ComponentBase<Waker, Halden::Behaviour> {
    static inline std::vector<std::string> log;
    void Awake() override;
};

void RegisterTypes();

// A fresh asset root under the temp folder, removed again at the end.
class TempAssets {
public:
    TempAssets();
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;
    ~TempAssets();

    const std::filesystem::path& root() const { return root_; }
    // `relative` like "scenes/Main.scene.json".
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path root_;
};

}  // namespace AssetTest
