// Sending the chat line to the server, and handing the keyboard back to it.
#pragma once

struct TextInputBox;

// Sends the box's text as a chat line in the colour, with the speaking
// range and text size of the chat bar (ChatColour is passed by the caller;
// SpeakingRange and ChatFontSize are read from the globals).
void sendChatLine(const TextInputBox* box, int colour);
// Gives the keyboard focus back to the chat line of the chat bar variant
// chosen by ChatBarVariant: 1 when its window is open, else 0 and nothing
// changes.
int focusChatLine(void);
