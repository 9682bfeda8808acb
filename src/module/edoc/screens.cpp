// The Manager eDoc client has no screen of its own: the parameter editor
// uses it without showing anything.
#include "framework/screen_registry.h"

void rg_register_edoc_screens(rg::framework::ScreenRegistry& registry)
{
    (void)registry;
}
