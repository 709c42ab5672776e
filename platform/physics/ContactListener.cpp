/*
 * Gives each contact callback an empty body, so a listener overrides just those it needs; the void
 * casts keep the unused parameters from raising warnings.
 */
#include "platform/physics/ContactListener.hpp"

namespace Halden {

ContactListener::~ContactListener() = default;

void ContactListener::OnCollisionEnter(const Collision& collision) {
    (void)collision;
}
void ContactListener::OnCollisionExit(const Collision& collision) {
    (void)collision;
}
void ContactListener::OnTriggerEnter(Collider& other) {
    (void)other;
}
void ContactListener::OnTriggerStay(Collider& other) {
    (void)other;
}
void ContactListener::OnTriggerExit(Collider& other) {
    (void)other;
}

}  // namespace Halden
