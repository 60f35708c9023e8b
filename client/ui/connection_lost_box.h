// The notice shown while the connection is lost.
#pragma once

// 1 once its OK button was clicked, else 0.
int showConnectionLostBox(void);
