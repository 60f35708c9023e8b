// The field's music: the server's pending request, else the row playing or
// the field music kept over a battle.
#include "field/field_mode.h"

#include "base/options.h"
#include "base/settings.h"
#include "field/map_renderer.h"
#include "input/settings_apply.h"
#include "sound/bgm.h"

// The pending code becomes the character's music: stored in the settings
// record for its slot, saved, played and kept as the field music.
static void playPendingMusic(void)
{
    requestBgm(FieldMusicRequest.code);
    storeBgmRequest(CurrentCharacterSlot);
    saveAllSettings();
    playBgm(requestedBgmRow);
    FieldModeState.fieldMusicRow = requestedBgmRow;
    FieldMusicRequest.pending = 0;
}

void chooseFieldMusic(int step)
{
    switch (step) {
    case FIELD_STEP_FIRST_PICTURE:
        if (FieldMusicRequest.pending)
            playPendingMusic();
        else
            playBgm(requestedBgmRow);
        break;
    case FIELD_STEP_LOAD_WAIT:
        // A music marker in view has chosen already while the frame was drawn.
        if (!MapMusicMarkerSeen) {
            if (FieldMusicRequest.pending) {
                playPendingMusic();
                FieldMusicRequest.code = -1;
            } else {
                playBgm(FieldModeState.fieldMusicRow);
            }
        }
        break;
    default:
        if (FieldMusicRequest.pending)
            playPendingMusic();
        break;
    }
    MapMusicMarkerSeen = 1;
}
