// Sending the chat line to the server.
#pragma once

struct TextInputBox;

// Sends the box's text as a chat line in the colour, with the speaking
// range and text size of the chat bar.
void sendChatLine(const TextInputBox* box, int colour);
// Gives the keyboard focus back to the chat line.
void focusChatLine(void);
