/*
 * Holds one replaceable answer behind a fixed signature, whatever kind of callable provides it.
 * Each Answer overload stores an untyped target and a function that casts it back to its real
 * type, and the call operator goes through that pair. Only a stored callable also gets a destroy
 * function, which is how Clear tells owned targets from borrowed ones.
 */
#pragma once
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/base/Check.hpp"

namespace Orvane {

namespace detail {
[[noreturn]] void FailUnansweredQuery(const char* name);
}  // namespace detail

template <class Signature>
class Query;

// A bus query: one answer slot, set by the answering system, asked by anyone.
// Asking before anyone answered is a programming error and aborts, naming
// the query. Setting an answer again replaces the previous one.
//
//   gameEvent->GetCurrentMoney.Answer([this] { return money; });
//   std::int32_t money = gameEvent->GetCurrentMoney();
template <class R, class... Args>
class Query<R(Args...)> {
public:
    // Only the pointer is kept, so the text must outlive the query; a string literal does.
    explicit Query(const char* name = "query") : name_(name) {}
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    ~Query() { Clear(); }

    // Borrows the object: destroy_ stays null after Clear, so the object must live as long as it
    // can be asked.
    template <auto Method, class C>
    void Answer(C* object) {
        Halden::Check(object != nullptr, "Query::Answer: null answering object");
        Clear();
        target_ = static_cast<void*>(object);
        invoke_ = &CallMember<Method, C>;
    }

    template <class F>
    void Answer(F&& answer) {
        using Stored = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, Stored&, Args...>, "the answer takes the query's arguments");
        // With R as const int&, a lambda returning int would leave the caller a reference to a
        // dead temporary.
        static_assert(!std::is_reference_v<R> || std::is_reference_v<std::invoke_result_t<Stored&, Args...>>,
                      "an answer that hands out a reference must return one, not a temporary");
        // Built before Clear, so if copying or moving the callable throws, the previous answer is
        // still in place.
        auto stored = std::make_unique<Stored>(std::forward<F>(answer));
        Clear();
        target_ = stored.release();
        invoke_ = &CallOwned<Stored>;
        destroy_ = &DestroyOwned<Stored>;
    }

    bool IsAnswered() const { return invoke_ != nullptr; }
    const char* name() const { return name_; }

    R operator()(Args... args) const {
        if (invoke_ == nullptr) {
            detail::FailUnansweredQuery(name_);
        }
        return invoke_(target_, args...);
    }

private:
    template <auto Method, class C>
    static R CallMember(void* target, Args... args) {
        return (static_cast<C*>(target)->*Method)(args...);
    }
    template <class F>
    static R CallOwned(void* target, Args... args) {
        return (*static_cast<F*>(target))(args...);
    }
    template <class F>
    static void DestroyOwned(void* target) {
        delete static_cast<F*>(target);
    }
    void Clear() {
        if (destroy_ != nullptr) {
            destroy_(target_);
        }
        // All three are reset together, so a later Clear cannot destroy the same target twice and
        // IsAnswered turns false.
        target_ = nullptr;
        invoke_ = nullptr;
        destroy_ = nullptr;
    }

    const char* name_;
    void* target_ = nullptr;
    R (*invoke_)(void*, Args...) = nullptr;
    void (*destroy_)(void*) = nullptr;
};

}  // namespace Orvane
