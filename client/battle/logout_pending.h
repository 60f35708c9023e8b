// The logout the player asked for while the game runs: the settings
// window's logout sets it; an encounter is then answered at once with "EO" 0
// and a running battle leaves with the logout's transition.
#pragma once

extern int LogoutPending;
