// The shop's count rules: the minus and plus buttons of each mode, the
// trade-in bag-room rules, the give counter, and choosing own items for
// the sell, appraise and repair lists. Sums of price and count are taken
// in 64 bits, so a huge price refuses instead of wrapping round.
#include "model/game_model.h"
#include "ui/item_values.h"
#include "ui_npc/shop_state.h"

#include <cstring>

namespace {

// What a press would do: ok (a change, the click sound; else the refusal
// sound), the count afterwards and the message state to set (0: keep).
struct ShopStep {
    int ok;
    // applyStep writes this even when ok is 0, so a refusal that should change nothing must carry
    // the current count. The give rules use this to wrap round on a refused press.
    int count;
    int state;
};

// Null for a position without an entry; callers test it before use.
ShopItemRecordData* recordAtPosition(int pos)
{
    int entry = shopEntryAt(pos);
    return entry >= 0 ? &ShopItemRecord[entry] : nullptr;
}

// Rounds up for a of 0 or more and b above 0: 7 by 3 gives 3, 6 by 3 gives 2, 0 gives 0.
int64_t ceilDiv(int64_t a, int64_t b)
{
    return (a + b - 1) / b;
}

// Widened here so that sums with the gold are taken in 64 bits.
int64_t gold(void)
{
    return shopGold();
}

// In trade-in, held is the number of bag slots a row's count fills, kept up to date by applyStep;
// the sum is the room the whole choice takes.
int64_t bagRoomNeeded(void)
{
    int64_t need = 0;
    for (const ShopItemRecordData& r : ShopItemRecord)
        if (r.used)
            need += r.held;
    return need;
}

// The wanted stacks in bag order: their slots; the count.
int wantedStacks(int* slots)
{
    // Bag order matters: shopUsedUp spends the stacks in this order, and tradeInPlus goes on from
    // the index where it stopped. The caller's array must hold SHOP_BAG_SLOTS entries.
    int n = 0;
    for (int i = 0; i < SHOP_BAG_SLOTS; ++i) {
        const ItemRecordData& item = ItemRecord[SHOP_BAG_FIRST + i];
        if (item.used && itemRecordId(item) == ShopState.wantedId)
            slots[n++] = SHOP_BAG_FIRST + i;
    }
    return n;
}

// Adds one unit if the wanted items carried can pay for it and the bag has room, counting slots
// freed by stacks the payment uses up. If only room is lacking, it looks for a larger count whose
// payment empties another stack.
ShopStep tradeInPlus(const ShopItemRecordData& r)
{
    int64_t p = r.price, n = r.count, s = r.limit > 0 ? r.limit : 1, h = r.held;
    int64_t t = ShopState.totalSum;
    int64_t carried = ShopState.wantedCarried;
    if (carried < t + p)
        return {0, r.count, SHOP_MESSAGE_GROUP2};
    int64_t rest = 0;
    int stop = 0;
    int64_t room = shopUsedUp(t + p, &rest, &stop) + countFreeBagSlots() - bagRoomNeeded();
    // (n + s) / s is the slots that n + 1 units fill. With stacks of 10, going from 10 to 11 gives
    // 2 against 1 held and costs a slot; going from 9 to 10 does not.
    if ((n + s) / s > h)
        --room;
    if (room >= 0)
        return {1, r.count + 1, SHOP_MESSAGE_NORMAL};
    // A price below 1 frees no stack, whatever the count.
    if (p < 1)
        return {0, r.count, SHOP_MESSAGE_GROUP3};
    int slots[SHOP_BAG_SLOTS];
    int stacks = wantedStacks(slots);
    int64_t d = -room, step = 0;
    for (int i = stop; i < stacks; ++i) {
        // On the first pass the added 1 is the unit already paid for within rest. With a stack of
        // 10, rest 4 and price 2, the 6 left need 3 more units, so u is 4.
        int64_t u = (ItemRecord[slots[i]].count - rest + p - 1) / p + 1;
        if (carried < t + p * u)
            return {0, r.count, SHOP_MESSAGE_GROUP3};
        step += u;
        // The left side is the additional slots that n + step units fill. With s 10, n 10, h 1 and
        // step 4 it is 23 / 10 - 1 = 1, which fits when d is 1.
        if ((n + s + step - 1) / s - h <= d) {
            int64_t next = n + step;
            // A count past what the row can show is refused, not kept
            // silently with the success sound.
            if (next > SHOP_SHOWN_MAX)
                return {0, r.count, SHOP_MESSAGE_GROUP3};
            return {1, (int)next, SHOP_MESSAGE_NORMAL};
        }
        ++d;
    }
    return {0, r.count, SHOP_MESSAGE_GROUP3};
}

ShopStep tradeInMinus(const ShopItemRecordData& r)
{
    int64_t p = r.price, n = r.count, s = r.limit > 0 ? r.limit : 1, h = r.held;
    int64_t t = ShopState.totalSum;
    if (n <= 0)
        return {0, r.count, SHOP_MESSAGE_NORMAL};
    int64_t free = countFreeBagSlots(), need = bagRoomNeeded();
    // Paying less can leave a wanted stack in the bag that was to be used up, so even taking a
    // unit off may lack room. need still counts this row's old slots.
    if (shopUsedUp(t - p, nullptr, nullptr) + free - need >= 0)
        return {1, r.count - 1, SHOP_MESSAGE_NORMAL};
    // Otherwise the row's last slot is emptied whole: with stacks of 10, 23 drops by 3 to 20, and
    // 20 drops by 10 to 10.
    int64_t c = n % s;
    if (c == 0)
        c = s;
    if (n < c)
        return {0, r.count, SHOP_MESSAGE_NORMAL};
    // need - h takes this row's old slots out, and the rounded-up division puts back those the
    // smaller count fills.
    if (shopUsedUp(t - p * c, nullptr, nullptr) + free >= need - h + ceilDiv(n - c, s))
        return {1, (int)(n - c), SHOP_MESSAGE_NORMAL};
    return {0, r.count, SHOP_MESSAGE_NORMAL};
}

ShopStep givePlus(void)
{
    const ShopGiveBlockData& g = ShopState.give;
    int64_t count = g.giveCount, available = ShopState.chosenSum;
    if (g.giveVariant == 0) {
        // With limitA 10, limitB 4 and enough available, a count of 5 may still rise to 6; at 6
        // the sum reaches 10 and the press is refused.
        if (available - count > 0 && (int64_t)g.limitB + count < g.limitA && count < SHOP_GIVE_COUNT_MAX)
            return {1, g.giveCount + 1, SHOP_MESSAGE_NORMAL};
        int state = 0;
        if (available - count <= 0)
            state = SHOP_MESSAGE_GROUP2;
        else if ((int64_t)g.limitB + count >= g.limitA)
            state = SHOP_MESSAGE_GROUP3;
        // A refused plus returns to 0, the counterpart of the wrap in giveMinus. When only
        // SHOP_GIVE_COUNT_MAX stopped it, state is 0 and the message stays.
        return {0, 0, state};
    }
    int64_t total = (int64_t)g.unitValue * count;
    if (count < g.ownCount && (int64_t)g.limitB - count > 0 && total < gold() && count < SHOP_GIVE_COUNT_MAX)
        return {1, g.giveCount + 1, SHOP_MESSAGE_NORMAL};
    int state = 0;
    if (count >= g.ownCount)
        state = SHOP_MESSAGE_GROUP2;
    else if ((int64_t)g.limitB - count <= 0)
        state = SHOP_MESSAGE_GROUP3;
    else if (total >= gold())
        state = SHOP_MESSAGE_GROUP4;
    return {0, 0, state};
}

ShopStep giveMinus(void)
{
    const ShopGiveBlockData& g = ShopState.give;
    if (g.giveCount > 0)
        return {1, g.giveCount - 1, 0};
    // At 0 the count wraps to the most that can be given; never below 0,
    // which a second limit above the first would give.
    int64_t most = (int64_t)g.limitA - g.limitB;
    // With limits 10 and 4 and 5 items available, the most is first 6, then 5.
    if (ShopState.chosenSum < most)
        most = ShopState.chosenSum;
    if (most > SHOP_GIVE_COUNT_MAX)
        most = SHOP_GIVE_COUNT_MAX;
    if (most < 0)
        most = 0;
    return {0, (int)most, 0};
}

// Works out the step without changing anything, which lets shopCanPlus ask the same rules that
// shopCountPlus applies.
ShopStep planPlus(int pos)
{
    if (ShopState.mode == SHOP_GIVE)
        return pos == 0 ? givePlus() : ShopStep{0, 0, 0};
    if (ShopState.mode == SHOP_BUY) {
        ShopItemRecordData* r = recordAtPosition(pos);
        if (r != nullptr && r->count < SHOP_BUY_COUNT_MAX)
            return {1, r->count + 1, 0};
        return {0, r != nullptr ? r->count : 0, 0};
    }
    ShopItemRecordData* r = recordAtPosition(pos);
    if (r == nullptr)
        return {0, 0, 0};
    if (ShopState.mode == SHOP_TRADE_IN)
        return tradeInPlus(*r);
    // Reached by sell, appraise and repair: the count stays within the record's limit, and gold,
    // total and one more price may reach the cap but not pass it.
    if (r->count < r->limit && (int64_t)r->price + ShopState.totalSum + gold() <= SHOP_GOLD_CAP)
        return {1, r->count + 1, 0};
    return {0, r->count, 0};
}

ShopStep planMinus(int pos)
{
    if (ShopState.mode == SHOP_GIVE)
        return pos == 0 ? giveMinus() : ShopStep{0, 0, 0};
    ShopItemRecordData* r = recordAtPosition(pos);
    if (r == nullptr)
        return {0, 0, SHOP_MESSAGE_NORMAL};
    if (ShopState.mode == SHOP_TRADE_IN)
        return tradeInMinus(*r);
    // Buying may go down to 0. The lists of own items stop at 1, because an entry leaves them
    // through removeShopChosenEntry instead.
    int least = ShopState.mode == SHOP_BUY ? 0 : 1;
    if (r->count > least)
        return {1, r->count - 1, SHOP_MESSAGE_NORMAL};
    return {0, r->count, SHOP_MESSAGE_NORMAL};
}

void applyStep(int pos, const ShopStep& step)
{
    if (ShopState.mode == SHOP_GIVE) {
        ShopState.give.giveCount = step.count;
    } else if (ShopItemRecordData* r = recordAtPosition(pos)) {
        r->count = step.count;
        // held must follow each count change, since bagRoomNeeded adds it up: 21 units in stacks
        // of 10 hold 3 slots. A limit of 0 or less counts as stacks of 1.
        if (ShopState.mode == SHOP_TRADE_IN)
            r->held = (int)ceilDiv(r->count, r->limit > 0 ? r->limit : 1);
    }
    if (step.state != 0)
        ShopState.messageState = step.state;
    refreshShopRows();
}

// Sell, appraise and repair: a press that leaves the gold and the total
// above the cap shows the second group.
void checkGoldCap(void)
{
    if (ShopState.mode == SHOP_SELL || ShopState.mode == SHOP_APPRAISE || ShopState.mode == SHOP_REPAIR)
        if (gold() + ShopState.totalSum > SHOP_GOLD_CAP)
            ShopState.messageState = SHOP_MESSAGE_GROUP2;
}

} // namespace

// Adds up all item records, while wantedStacks looks only at the bag's slots. The result stops at
// SHOP_SHOWN_MAX.
int countShopWantedCarried(void)
{
    int64_t sum = 0;
    for (const ItemRecordData& item : ItemRecord)
        if (item.used && itemRecordId(item) == ShopState.wantedId)
            sum += item.count;
    return sum > SHOP_SHOWN_MAX ? (int)SHOP_SHOWN_MAX : (int)sum;
}

// Counts the wanted stacks that paying x uses up completely. For stacks of 10, 20 and 5, an x of
// 25 uses one and leaves rest 15 and stop 1; an x of 30 uses two and leaves rest 0. Either pointer
// may be null.
int shopUsedUp(int64_t x, int64_t* rest, int* stop)
{
    int slots[SHOP_BAG_SLOTS];
    int stacks = wantedStacks(slots);
    int used = 0;
    while (used < stacks && x - ItemRecord[slots[used]].count >= 0) {
        x -= ItemRecord[slots[used]].count;
        ++used;
    }
    if (rest != nullptr)
        *rest = x;
    if (stop != nullptr)
        *stop = used;
    return used;
}

int shopCountPlus(int pos)
{
    ShopStep step = planPlus(pos);
    // A refusal without a message changes nothing, except in give mode, where the count of a
    // refused step is the wrap to 0 and must be written.
    if (step.ok || ShopState.mode == SHOP_GIVE || step.state != 0)
        applyStep(pos, step);
    checkGoldCap();
    return step.ok;
}

int shopCountMinus(int pos)
{
    ShopStep step = planMinus(pos);
    // Applied even when refused: the step then carries the current count, or the wrapped one in
    // give mode, and outside give mode sets the normal message.
    applyStep(pos, step);
    return step.ok;
}

int shopCanPlus(int pos)
{
    return planPlus(pos).ok;
}

int shopCanMinus(int pos)
{
    // At 0 this answers no, although a give press there still wraps the count upwards.
    if (ShopState.mode == SHOP_GIVE)
        return pos == 0 && ShopState.give.giveCount > 0;
    return planMinus(pos).ok;
}

// ------------------------------------------------------------ chosen list

int canChooseShopSlot(int slot)
{
    int i = slot - SHOP_BAG_FIRST;
    // The range test must come before the shift, which is only meaningful for an index within the
    // mask. A set bit means the slot is already on the list.
    if (i < 0 || i >= SHOP_BAG_SLOTS || (ShopState.selectionMask & (1u << i)))
        return 0;
    int record = ShopState.slotMap[i];
    if (record < 0 || record >= SHOP_RECORDS || !ShopItemRecord[record].used || ShopItemRecord[record].eligible == 0)
        return 0;
    // A negative entry is a free place; with the list full, no slot can be chosen.
    for (int e = 0; e < SHOP_RECORDS; ++e)
        if (ShopState.chosenList[e] < 0)
            return 1;
    return 0;
}

int addShopChosenSlot(int slot)
{
    if (!canChooseShopSlot(slot))
        return 0;
    int i = slot - SHOP_BAG_FIRST;
    int record = ShopState.slotMap[i];
    ShopItemRecordData& r = ShopItemRecord[record];
    if (ShopState.mode == SHOP_SELL && gold() + ShopState.totalSum + r.price > SHOP_GOLD_CAP) {
        ShopState.messageState = SHOP_MESSAGE_GROUP2;
        return 0;
    }
    for (int e = 0; e < SHOP_RECORDS; ++e) {
        if (ShopState.chosenList[e] >= 0)
            continue;
        ShopState.chosenList[e] = (int8_t)record;
        // A stack starts with its full limit chosen, to be lowered with minus: limit 5 starts at
        // 5, limit 0 or 1 at 1.
        r.count = r.limit > 1 ? r.limit : 1;
        // The bit mirrors the entry in chosenList; removeShopChosenEntry must clear it, or the
        // slot could not be chosen again.
        ShopState.selectionMask |= 1u << i;
        refreshShopRows();
        return 1;
    }
    return 0;
}

void removeShopChosenEntry(int pos)
{
    if (pos < 0 || pos >= SHOP_RECORDS)
        return;
    int record = ShopState.chosenList[pos];
    if (record >= 0 && record < SHOP_RECORDS) {
        ShopItemRecordData& r = ShopItemRecord[record];
        r.count = 0;
        int i = r.bagSlot - SHOP_BAG_FIRST;
        if (i >= 0 && i < SHOP_BAG_SLOTS)
            ShopState.selectionMask &= ~(1u << i);
    }
    // The place is marked free, not closed up here; addShopChosenSlot fills the first free one.
    ShopState.chosenList[pos] = -1;
    // Clamped after the entry is gone, so the range is that of the changed list; the second test
    // catches a range below 0.
    if (ShopState.scroll > shopScrollRange())
        ShopState.scroll = shopScrollRange();
    if (ShopState.scroll < 0)
        ShopState.scroll = 0;
    refreshShopRows();
    ShopState.messageState = SHOP_MESSAGE_NORMAL;
}

void swapShopChosenEntries(int a, int b)
{
    if (a < 0 || a >= SHOP_RECORDS || b < 0 || b >= SHOP_RECORDS)
        return;
    // Only the order changes. Counts and mask bits belong to the records and their slots, so they
    // need no update, and an empty place may be swapped as well.
    int8_t kept = ShopState.chosenList[a];
    ShopState.chosenList[a] = ShopState.chosenList[b];
    ShopState.chosenList[b] = kept;
    refreshShopRows();
}

int anyShopSlotChoosable(void)
{
    for (int i = 0; i < SHOP_BAG_SLOTS; ++i)
        if (canChooseShopSlot(SHOP_BAG_FIRST + i))
            return 1;
    return 0;
}
