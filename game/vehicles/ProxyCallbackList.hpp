#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Ploma {

// One contact callback list of a ProxyCollider: callbacks in registration
// order, each registration with its own token. A callback registered twice
// runs twice; Unsubscribe takes out the one registration its token names.
// A raise runs the callbacks present when it starts: one added meanwhile
// waits for the next raise, one removed meanwhile is skipped.
template <class Arg>
class ProxyCallbackList {
public:
    using Callback = std::function<void(Arg)>;
    using Token = std::uint32_t;

    ProxyCallbackList() = default;
    // Registrations belong to one scene object: a copy starts empty.
    ProxyCallbackList(const ProxyCallbackList&) {}
    ProxyCallbackList& operator=(const ProxyCallbackList&) = delete;

    Token Subscribe(Callback callback) {
        const Token token = ++lastToken_;
        entries_.push_back(Entry{token, std::make_unique<Callback>(std::move(callback))});
        return token;
    }

    // False when the token names no live registration.
    bool Unsubscribe(Token token) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].token == token) {
                if (raising_ > 0) {
                    // Kept in place so the running raise keeps its positions.
                    entries_[i].token = 0;
                    hasRemoved_ = true;
                } else {
                    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
                }
                return true;
            }
        }
        return false;
    }

    void Raise(Arg arg) {
        const std::size_t count = entries_.size();
        ++raising_;
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i].token != 0) {
                // Held by address: a callback that subscribes may move the list.
                Callback& callback = *entries_[i].callback;
                callback(arg);
            }
        }
        if (--raising_ == 0 && hasRemoved_) {
            std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
            hasRemoved_ = false;
        }
    }

    std::size_t size() const {
        std::size_t live = 0;
        for (const Entry& e : entries_) {
            live += e.token != 0 ? 1 : 0;
        }
        return live;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        Token token;
        std::unique_ptr<Callback> callback;
    };
    std::vector<Entry> entries_;
    Token lastToken_ = 0;
    int raising_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace Ploma
