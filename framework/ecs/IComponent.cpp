/*
 * Routes ordinary record allocations through RecordPool and over-aligned ones to the global
 * aligned operators.
 */
#include "framework/ecs/IComponent.hpp"

#include "framework/ecs/RecordPool.hpp"

namespace Orvane {

void* IComponent::operator new(std::size_t size) {
    return RecordPool::Instance().Allocate(size);
}

// The virtual destructor makes size that of the most derived type, so Free picks the same size
// class as Allocate did.
void IComponent::operator delete(void* block, std::size_t size) {
    RecordPool::Instance().Free(block, size);
}

void* IComponent::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void IComponent::operator delete(void* block, std::size_t size, std::align_val_t alignment) {
    (void)size;  // the unsized form exists on every toolchain
    ::operator delete(block, alignment);
}

IComponent::~IComponent() = default;

}  // namespace Orvane
