// The framed draw procedure of the small boxes: the controls, then a frame
// box of graphic set 245310 over the whole window.
#pragma once

enum { BATTLE_FRAME_BOX_SET = 245310 };

int drawBattleFrameBox(int arg);
