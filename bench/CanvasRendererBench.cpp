/*
 * Measures how long CanvasRenderer takes to turn a tree of UI objects into overlay entries in a
 * DrawList. The tree is built once and stays unchanged, so each iteration collects the same screen
 * again.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/DrawList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/CanvasRenderer.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiImage.hpp"

namespace {

// A busy game screen: a shop column of cards, each a rounded panel under a
// fading group with a rich-text price and a buy button with its label.
void BM_CanvasRendererCollectShop(benchmark::State& state) {
    using namespace Halden;
    const auto cards = static_cast<int>(state.range(0));
    auto scene = std::make_unique<Scene>("Bench");
    SceneObject* canvas = UiBuilder::CreateCanvas(*scene, "Canvas");
    UiBuilder::CreateText(*scene, "Money", canvas->transform(), {0, 800}, {400, 80}, "$ 12 345");
    for (int i = 0; i < cards; ++i) {
        // Cards are 100 high and placed 110 apart, which leaves a gap of 10: card 0 sits at y 600,
        // card 1 at 490. With 32 cards the last one is at -2810.
        SceneObject* card = UiBuilder::CreateObject(*scene, "Card", canvas->transform(),
                                                    {0, 600.0f - 110.0f * i}, {900, 100});
        card->AddComponent<CanvasGroup>()->alpha = 0.9f;
        UiImage* panel = card->AddComponent<UiImage>();
        panel->cornerRadius = 24.0f;
        // The index makes the price text differ from card to card, and the size and color tags add
        // rich-text work; the "Buy" label is the same on all cards.
        UiBuilder::CreateText(*scene, "Price", card->transform(), {-200, 0}, {400, 80},
                              "Lv " + std::to_string(i) + " <size=24><color=#ffcc00>$ 250</color></size>");
        UiImage* button = UiBuilder::CreateImage(*scene, "Buy", card->transform(), {300, 0}, {200, 80});
        button->cornerRadius = 40.0f;
        UiBuilder::CreateText(*scene, "Label", *button->transform(), {0, 0}, {200, 80}, "Buy");
    }
    // Reused across iterations, so it must be cleared at the start of each one or the entries
    // would pile up.
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        CanvasRenderer::Collect(*scene, list);
        benchmark::DoNotOptimize(list.overlay.data());
    }
    // The list still holds the last iteration's entries here, so one item is one overlay entry
    // rather than one card.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(list.overlay.size()));
}
BENCHMARK(BM_CanvasRendererCollectShop)->Arg(8)->Arg(32);

}  // namespace
