#pragma once

namespace Halden {
class Animator;
class CanvasGroup;
}  // namespace Halden

namespace Ploma {

// Lets `group` take touches, or not.
void SetTakesTouches(Halden::CanvasGroup& group, bool on);

// Slides a spending panel (the plot panel, the upgrade panel) in or out
// through its animator's `showParameter` and lets it take touches only while
// shown. `isShowing` is the panel's own flag; false when the panel already
// was as asked.
bool SetPanelShown(bool& isShowing, Halden::Animator& animator, int showParameter, Halden::CanvasGroup& group,
                   bool show);

}  // namespace Ploma
