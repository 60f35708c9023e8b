// The number box (server window type 37): the message window with one
// picture and a message; every button answers with the number the server
// gave, which is also the picture's graphic.
#pragma once

enum { NUMBER_BOX_ROWS = 30, NUMBER_BOX_ROW_SIZE = 81 };

struct NumberBoxStateData {
    int sequence;
    int object;
    int number;
    char lines[NUMBER_BOX_ROWS][NUMBER_BOX_ROW_SIZE];
};
extern NumberBoxStateData NumberBoxState;

// 1 when the window opens.
int openNumberBox(int buttons, int sequence, int object, const char* text);
// The box's answer: the pressed button's bits with the number; a close
// without an answer frees the server window.
int answerNumberBox(int bits, int row, const char* const* inputs, int inputCount);
