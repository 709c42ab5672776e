#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Check.hpp"

namespace Orvane {

// A bus notification: handlers in subscription order, all called by a raise.
// A raise calls the handlers present when it starts; one subscribed during a
// raise is first called by the next raise. Raising calls plain function
// pointers and allocates nothing.
//
//   gameEvent->onSpawnedEntity.Subscribe<&CropSystem::OnSpawned>(this);
//   gameEvent->OnMoneyIncreased.Subscribe([this](std::int32_t amount) { ... });
//   gameEvent->OnMoneyIncreased(10);
template <class... Args>
class Notification {
public:
    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;
    ~Notification() {
        for (const Handler& h : handlers_) {
            if (h.destroy != nullptr) {
                h.destroy(h.target);
            }
        }
    }

    // A member function of an object that outlives the bus (a system).
    template <auto Method, class C>
    void Subscribe(C* object) {
        Halden::Check(object != nullptr, "Notification::Subscribe: null handler object");
        handlers_.push_back(Handler{static_cast<void*>(object), &CallMember<Method, C>, nullptr});
    }

    // Any callable; the notification keeps it until it is destroyed.
    template <class F>
    void Subscribe(F&& handler) {
        using Stored = std::decay_t<F>;
        static_assert(std::is_invocable_v<Stored&, Args...>,
                      "the handler takes the notification's arguments");
        // Its own allocation, so it stays put when the handler list grows.
        auto stored = std::make_unique<Stored>(std::forward<F>(handler));
        handlers_.push_back(Handler{stored.get(), &CallOwned<Stored>, &DestroyOwned<Stored>});
        stored.release();
    }

    void operator()(Args... args) const {
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy: a handler may subscribe another, which can move the list.
            const Handler handler = handlers_[i];
            handler.invoke(handler.target, args...);
        }
    }

    std::size_t handlerCount() const { return handlers_.size(); }

private:
    using Invoke = void (*)(void*, Args...);
    struct Handler {
        void* target;
        Invoke invoke;
        void (*destroy)(void*);
    };

    template <auto Method, class C>
    static void CallMember(void* target, Args... args) {
        (static_cast<C*>(target)->*Method)(args...);
    }
    template <class F>
    static void CallOwned(void* target, Args... args) {
        (*static_cast<F*>(target))(args...);
    }
    template <class F>
    static void DestroyOwned(void* target) {
        delete static_cast<F*>(target);
    }

    std::vector<Handler> handlers_;
};

}  // namespace Orvane
