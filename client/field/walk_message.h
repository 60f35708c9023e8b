// The walk message: the steps of one batch, or a turn, from a cell.
#pragma once

// Sends W (x, y, letters) on the game connection; letters are 'a' +
// direction for a step, 'A' + direction for a turn.
void sendWalkMessage(int x, int y, const char* letters);
