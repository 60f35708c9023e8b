// The trade offer's invariant, checked by the targets that drive the offer.
#pragma once

// The offer's positions name bag slots and pets only, an item's or pet's
// mark is set exactly when a position names it, and a bag slot's busy count
// is the number of positions naming it (nothing else in a run holds an
// item). Aborts, saying what disagrees, when they do not. Returns how many
// positions name the item or pet named most: more than 1 is an item or pet
// offered twice, which the data allows and the window must not.
int fuzzCheckTradeOffer(void);
