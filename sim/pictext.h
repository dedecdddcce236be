// The simulator's text and PNG files on pictures (sim/pictext.cpp): what the
// host draws with its fonts and writes with its image library.
#pragma once

#include "picengine.h"

// A TrueType font file loaded for /drawtext.
struct font;
font* fontload(const std::string& path);                       // null if unreadable or not a font
void fontfree(font* f);
struct textbox {
  long long w, h;                                              // cell width and height in pixels
};
// Draws text with its cell's top-left corner at x y, in a font of the given
// size (positive: cell height in pixels; negative: points). With back, the
// cell is filled first; with clip, nothing lands outside cx cy cw ch.
textbox drawtext(pic& p, font* f, paint c, bool back, uint32_t backcol, int size, long long x,
                 long long y, bool clip, long long cx, long long cy, long long cw, long long ch,
                 const std::string& text);

// An image file (BMP, PNG or JPEG) as a picture of its size. False if it
// cannot be read.
bool picload(const std::string& path, pic& img);

// A PNG file of the region x y w h (inside the picture). False if the file
// cannot be written.
bool savepng(const pic& p, int x, int y, int w, int h, const std::string& path);
