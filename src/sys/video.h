#pragma once
// Full-screen videos: the display switches to 640 x 480 while a video plays and back to
// 800 x 600 afterwards, whatever happened in between. Videos are "Video\<name>.avi" below
// the root of the game's disc, the working directory.

// Switches to the video mode (640 x 480, 8 bits) / back to the game's 800 x 600.
void VideoModeOn();
void VideoModeOff();
// Plays "Video\<name>.avi" and moves the music on; 1 when it played or was tried, 0 when
// the disc root is not available (on this platform it always is).
int PlayVideo(const char* name);
// The four videos of the programme start, then the music.
void PlayStartupVideos();
// The error text of the last video played (empty when it played without one).
const char* LastVideoError();
