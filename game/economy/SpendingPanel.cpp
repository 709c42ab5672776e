/*
 * Moves a panel's flag, its animator bool and its canvas group together, and leaves all three
 * alone when the flag already matches.
 */
#include "game/economy/SpendingPanel.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Ploma {

void SetTakesTouches(Halden::CanvasGroup& group, bool on) {
    group.interactable = on;
    group.blocksRaycasts = on;
}

bool SetPanelShown(bool& isShowing, Halden::Animator& animator, int showParameter, Halden::CanvasGroup& group,
                   bool show) {
    // Only the flag is compared; the animator and the group are not read back.
    if (isShowing == show) {
        return false;
    }
    isShowing = show;
    animator.SetBool(showParameter, show);
    SetTakesTouches(group, show);
    return true;
}

}  // namespace Ploma
