/*
 * Keeps the providers in a list in the order they were added and runs them one after another on
 * the same JSON object, so a later provider sees what earlier ones wrote.
 */
#include "platform/base/StateProviders.hpp"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Check.hpp"

namespace Halden {
namespace {

struct Entry {
    StateProviders::Handle handle;
    StateProviders::Provider provider;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

// Counts up and is not reused, so a stale handle cannot remove a newer provider.
StateProviders::Handle nextHandle = 1;

}  // namespace

StateProviders::Handle StateProviders::Add(Provider provider) {
    Check(static_cast<bool>(provider), "StateProviders::Add: the provider is empty");
    const Handle handle = nextHandle++;
    Entries().push_back({handle, std::move(provider)});
    return handle;
}

void StateProviders::Remove(Handle handle) {
    std::erase_if(Entries(), [handle](const Entry& e) { return e.handle == handle; });
}

void StateProviders::Fill(nlohmann::json& snapshot) {
    Check(snapshot.is_object(), "StateProviders::Fill: the snapshot must be a JSON object");
    // A copy: a provider may add or remove providers while it runs.
    const std::vector<Entry> entries = Entries();
    // A provider removed during this loop still runs in it; one added waits for the next Fill.
    for (const Entry& e : entries) {
        e.provider(snapshot);
    }
}

}  // namespace Halden
