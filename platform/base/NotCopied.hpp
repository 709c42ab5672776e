#pragma once

namespace Halden {

// A member that belongs to one live object: a copy of the object (a template
// instance) gets a fresh T, and assigning leaves the target's own. Grouping a
// component's runtime-only members in one of these lets its copy
// constructor be defaulted, so the authored fields are listed once.
template <class T>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing
    NotCopied& operator=(const NotCopied&) { return *this; }

    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_{};
};

}  // namespace Halden
