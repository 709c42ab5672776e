// A small WebGL2 program that exercises the web backend from the page's side,
// on an engine without a scene: it clears to the field colour, keeps a square
// under the finger or mouse, remembers where it was last put down across
// visits, and reports its state to the browser tests through
// window.plomaState().
#include "ProbeQuad.hpp"

#include "platform/backends/web/LocalStoragePreferencesStore.hpp"
#include "platform/backends/web/WebBackend.hpp"
#include "platform/backends/web/WebVibrator.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/runtime/EngineHost.hpp"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// A different key would make positions saved on earlier visits unreachable.
constexpr const char* LAST_TOUCH_KEY = "ploma.probe.lastTouch";
// Wait first, as the game's haptics play their patterns.
constexpr std::int64_t LIFT_PATTERN[] = {0, 60, 50, 60};

// Holds the defaults; LoadSettings overwrites just the entries it can read, so a partial file
// still gives a usable set.
struct ProbeSettings {
    float field[3] = {0.35f, 0.62f, 0.24f};
    float quad[3] = {0.86f, 0.12f, 0.10f};
    // In CSS pixels; Draw multiplies it by the pixel ratio, so 48 at a ratio of 2 covers 96
    // framebuffer pixels.
    float quadSizeCss = 48.0f;
    // Set only once the file has parsed as a JSON object, and reported to the page as "assets".
    bool fromAssets = false;
};

struct ProbeState {
    float x = 0.0f;  // the square's centre in framebuffer pixels, origin bottom-left
    float y = 0.0f;
    // Meaningful only while touching is true; it names the pointer that leads.
    int pointerId = 0;
    bool touching = false;
    bool restored = false;
    int saves = 0;
    // Points at string literals, so nothing has to be freed. The text goes into the state JSON
    // unescaped and must hold no quotes or backslashes.
    const char* lastSave = "";
    unsigned long touchEvents = 0;
};

// Declared early because ProbeHost::Render calls it, while its body needs the globals defined
// below.
void Draw();

// The probe's host: the web backend's input, and its own drawing in place of
// the scene renderer.
struct ProbeHost final : Halden::EngineHost {
    void PollInput() override;
    void Render(Halden::Scene*) override { Draw(); }
};

Halden::WebBackend backend;
ProbeHost host;
// Globals in one source file are constructed in the order written, so the host exists before the
// engine receives it.
Halden::Engine engine(host);
Halden::LocalStoragePreferencesStore storage;
Halden::WebVibrator vibrator;
ProbeQuad quad;
ProbeSettings settings;
ProbeState state;
char stateJson[512];

int Width() {
    return backend.screenSize().x;
}

int Height() {
    return backend.screenSize().y;
}

// An entry that is missing or not a three-element array leaves the whole colour alone. Inside a
// proper array a non-number skips just its own component: [0.1, "x", 0.3] changes the first and
// third.
void ReadColour(const nlohmann::json& object, const char* name, float out[3]) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_array() || it->size() != 3) {
        std::fprintf(
            stderr, "probe: /assets/probe.json: \"%s\" should be three numbers; keeping the default\n", name);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if ((*it)[i].is_number()) {
            out[i] = (*it)[i].get<float>();
        }
    }
}

void LoadSettings() {
    std::FILE* file = std::fopen("/assets/probe.json", "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "probe: /assets/probe.json is missing from the data package; using defaults\n");
        return;
    }
    std::string text;
    char buffer[512];
    // Reads until fread returns 0; a 1200-byte file arrives as 512, 512 and 176 bytes.
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text.append(buffer, read);
    }
    std::fclose(file);
    // The false turns off exceptions, so malformed text comes back as a discarded value that the
    // next test catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        std::fprintf(stderr, "probe: /assets/probe.json is not a JSON object; using defaults\n");
        return;
    }
    ReadColour(json, "fieldColor", settings.field);
    ReadColour(json, "quadColor", settings.quad);
    if (auto it = json.find("quadSizeCss"); it != json.end() && it->is_number()) {
        settings.quadSizeCss = it->get<float>();
    }
    settings.fromAssets = true;
}

// Saved as fractions of the canvas so the place survives a different screen.
void RestoreLastTouch() {
    // The centre is set before anything can fail, so each early return below leaves the square
    // there.
    state.x = Width() * 0.5f;
    state.y = Height() * 0.5f;
    const Halden::StoreRead read = storage.GetString(LAST_TOUCH_KEY);
    if (!read.ok()) {
        std::fprintf(stderr, "probe: %s\n", read.error.c_str());
        return;
    }
    // Nothing stored yet is normal on a first visit, so it passes without a message.
    if (!read.value) {
        return;
    }
    const std::string* saved = &*read.value;
    float fx = 0.0f;
    float fy = 0.0f;
    // Both numbers must parse and lie in 0 to 1, which keeps the square's centre on the canvas.
    // "0.25,0.5" on an 800 by 600 canvas becomes (200, 300).
    if (std::sscanf(saved->c_str(), "%f,%f", &fx, &fy) != 2 || fx < 0.0f || fx > 1.0f || fy < 0.0f ||
        fy > 1.0f) {
        std::fprintf(stderr, "probe: ignoring a damaged saved position \"%s\"\n", saved->c_str());
        return;
    }
    state.x = fx * Width();
    state.y = fy * Height();
    state.restored = true;
}

// Registered as the backend's save handler. The division by the canvas size is the inverse of the
// scaling in RestoreLastTouch, so the two must change together.
void SaveLastTouch(Halden::WebSaveReason reason) {
    char value[64];
    std::snprintf(value, sizeof value, "%.5f,%.5f", state.x / Width(), state.y / Height());
    if (const Halden::StoreStatus saved = storage.SetString(LAST_TOUCH_KEY, value); !saved.ok()) {
        std::fprintf(stderr, "probe: %s\n", saved.error.c_str());
        return;
    }
    // Counted only after the store accepted the value, so the page can tell a completed save from
    // an attempt.
    ++state.saves;
    state.lastSave = reason == Halden::WebSaveReason::Hidden ? "hidden" : "pagehide";
}

void HandlePointer(const Halden::RawInputEvent& event) {
    using Kind = Halden::RawInputEvent::Kind;
    // Counted before the filtering below, so ignored pointers and other event kinds are included.
    ++state.touchEvents;
    switch (event.kind) {
        case Kind::PointerDown:
            if (state.touching) {
                return;  // the first finger down leads; others are ignored
            }
            state.touching = true;
            state.pointerId = event.pointerId;
            vibrator.Vibrate(8);
            break;
        case Kind::PointerMove:
            if (!state.touching || event.pointerId != state.pointerId) {
                return;
            }
            break;
        case Kind::PointerUp:
        case Kind::PointerCancel:
            if (!state.touching || event.pointerId != state.pointerId) {
                return;
            }
            state.touching = false;
            vibrator.Vibrate(LIFT_PATTERN, -1);
            break;
        default:
            return;
    }
    // Reached by the leading pointer's down, move, up and cancel; the cases that return leave the
    // square where it was.
    state.x = event.position.x;
    state.y = event.position.y;
}

void ProbeHost::PollInput() {
    backend.PollInput();
}

void Draw() {
    // Set on each draw so that the viewport follows a change of canvas size.
    glViewport(0, 0, Width(), Height());
    glClearColor(settings.field[0], settings.field[1], settings.field[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const float size = settings.quadSizeCss * static_cast<float>(backend.pixelRatio());
    quad.Draw(state.x, state.y, size, Width(), Height(), settings.quad);
}

// clang-format off
EM_JS(void, ploma_probe_install_hook, (), {
    window.plomaState = function() { return JSON.parse(UTF8ToString(_ploma_probe_state())); };
});
// clang-format on

}  // namespace

// C linkage keeps the exported name plain for the page hook's call, and EMSCRIPTEN_KEEPALIVE stops
// the linker from dropping a function no C++ code calls. The text lives in a shared buffer that
// the next call overwrites; the hook parses it at once. New fields must still fit in stateJson, as
// snprintf cuts longer text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ploma_probe_state() {
    std::snprintf(stateJson, sizeof stateJson,
                  "{\"frame\":%lu,\"quad\":{\"x\":%.2f,\"y\":%.2f},\"touching\":%s,\"touchEvents\":%lu,"
                  "\"canvas\":{\"width\":%d,\"height\":%d},\"pixelRatio\":%.3f,\"restored\":%s,"
                  "\"saves\":%d,\"lastSave\":\"%s\",\"assets\":%s,\"canVibrate\":%s}",
                  backend.presentedFrames(), state.x, state.y, state.touching ? "true" : "false",
                  state.touchEvents, Width(), Height(), backend.pixelRatio(),
                  state.restored ? "true" : "false", state.saves, state.lastSave,
                  settings.fromAssets ? "true" : "false",
                  Halden::WebVibrator::IsSupported() ? "true" : "false");
    return stateJson;
}

// The order matters: the backend starts first because restoring needs its screen size, and the
// position is restored before the save handler is set, so a save cannot store the initial (0, 0).
int main() {
    if (!backend.Start()) {
        return 1;
    }
    if (!quad.Create()) {
        std::fprintf(stderr, "probe: cannot draw; stopping\n");
        return 1;
    }
    LoadSettings();
    RestoreLastTouch();
    backend.SetSaveHandler(SaveLastTouch);
    backend.SetInputSink(HandlePointer);
    ploma_probe_install_hook();
    // The lambda needs no captures because the backend and engine are globals, which also outlive
    // main's own scope.
    backend.Run([] { backend.RunFrame(engine); });
    return 0;
}
