#pragma once

class QWidget;

// Places a window of its current size in the middle of its screen, so it
// opens there rather than over its parent.
void centreOnScreen(QWidget& window);
