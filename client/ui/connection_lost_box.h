// The notice shown while the connection is lost.
#pragma once

#include "ui/frame_box.h"

// The notice's frame box while it is shown.
extern FrameBoxRef ConnectionLostBox;

// 1 once its OK button was clicked, else 0.
int showConnectionLostBox(void);
