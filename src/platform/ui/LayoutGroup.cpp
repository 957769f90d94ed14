/*
 * Marks the layout dirty when a group is switched, since EnabledComponent skips disabled groups.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/Game.h"
#include "platform/ui/UIHost.h"

namespace isle {

void LayoutGroup::OnEnable() { UIHost::Of(game()).MarkLayoutDirty(); }
void LayoutGroup::OnDisable() { UIHost::Of(game()).MarkLayoutDirty(); }

}  // namespace isle
