/*
 * Keeps a process-wide list of snapshot callbacks, each tied to a Registration by a numeric
 * handle. Add appends an entry and returns its Registration, whose reset, destruction or
 * reassignment erases the entry again. Fill walks a copy of the list, and the shared_ptr entries
 * keep a provider alive even if it removes itself while running.
 */
#include "platform/base/StateProviders.hpp"

#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Check.hpp"

namespace Halden {
namespace {

struct Entry {
    std::uint64_t handle;
    StateProviders::Provider provider;
    bool removed = false;
};

std::vector<std::shared_ptr<Entry>>& Entries() {
    static std::vector<std::shared_ptr<Entry>> entries;
    return entries;
}

// Starts at 1 because handle 0 marks an inactive Registration.
std::uint64_t nextHandle = 1;

void Remove(std::uint64_t handle) {
    std::erase_if(Entries(), [handle](const std::shared_ptr<Entry>& e) {
        if (e->handle != handle) {
            return false;
        }
        // Fill may hold this entry in its copy of the list, where erasing it here has no effect;
        // the flag is what makes Fill skip it.
        e->removed = true;
        return true;
    });
}

}  // namespace

StateProviders::Registration::Registration(Registration&& other) noexcept
    : handle_(std::exchange(other.handle_, 0)) {}

StateProviders::Registration& StateProviders::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The provider held so far is removed first, since overwriting its handle would leave it
        // in the list with nothing to remove it.
        Reset();
        handle_ = std::exchange(other.handle_, 0);
    }
    return *this;
}

StateProviders::Registration::~Registration() {
    Reset();
}

void StateProviders::Registration::Reset() {
    if (handle_ != 0) {
        // The handle is zeroed before the removal, so a repeated Reset does nothing.
        Remove(std::exchange(handle_, 0));
    }
}

StateProviders::Registration StateProviders::Add(Provider provider) {
    Check(static_cast<bool>(provider), "StateProviders::Add: the provider is empty");
    const std::uint64_t handle = nextHandle++;
    Entries().push_back(std::make_shared<Entry>(Entry{handle, std::move(provider)}));
    return Registration(handle);
}

void StateProviders::Fill(nlohmann::json& snapshot) {
    Check(snapshot.is_object(), "StateProviders::Fill: the snapshot must be a JSON object");
    // The providers as they stand: one may add or remove providers while it
    // runs, and one removed by an earlier one is skipped.
    const std::vector<std::shared_ptr<Entry>> entries = Entries();
    for (const std::shared_ptr<Entry>& e : entries) {
        if (!e->removed) {
            e->provider(snapshot);
        }
    }
}

std::size_t StateProviders::count() {
    return Entries().size();
}

}  // namespace Halden
