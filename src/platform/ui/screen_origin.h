#pragma once
// Where the screen the windows are placed on begins. The screen's size
// (screen.h) is the part of the primary screen that the desktop's panels
// leave free (its work area), so that a window placed against an edge stands
// wholly in sight, as on a desktop whose taskbar the screen size leaves out;
// a panel at the top or on the left moves its corner, in pixels, where a
// window placed at (0, 0) stands. 0 while tests fix the screen size.
namespace ui {

int screenLeftPixels();
int screenTopPixels();

}  // namespace ui
