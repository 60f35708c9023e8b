// The game's own name, one literal for every place that shows it: the main
// window's title, the close question, the message boxes' captions, the
// server list's names and the launcher. Readable UTF-8 like every literal of
// the source; a text joins it inside its conversion, as in
// BIG5("確定離開" TOVI_GAME_NAME "嗎？").
#pragma once

#define TOVI_GAME_NAME "玳嵐星淵"
