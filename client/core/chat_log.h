// Chat: the chat line, its history and the chat log.
#pragma once

// Entering the game: the chat line and its state start afresh.
void resetChat(void);
